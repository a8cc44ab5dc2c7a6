// Image menu items in a menu: when the callback fires, what a disabled menu does, what a dump shows.
#include <gtest/gtest.h>

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/platform/director.h"
#include "engine/ui/menu.h"
#include "tests/engine/ui/ui_fixture.h"

namespace lume::test {
namespace {

class MenuTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        const std::string file = picture("btn.png", 100, 60);
        item = MenuItemImage::create(file, file, [this](Ref*) { ++fired; });
        menu = Menu::create(item, nullptr);
        menu->setPosition({300, 400});  // the item spans 250..350 x 370..430 in the scene
        scene->addChild(menu);
    }
    int fired = 0;
    MenuItemImage* item = nullptr;
    Menu* menu = nullptr;
};

TEST_F(MenuTest, FiresOnceWhenTheTouchEndsOnTheItem) {
    harness->tap(300, 400);
    EXPECT_EQ(fired, 1);
    harness->drag(340, 420, 260, 380, 0.3f);  // wanders but stays on the item
    EXPECT_EQ(fired, 2);
}

TEST_F(MenuTest, ShowsSelectedOnlyWhileTheFingerIsOnTheItem) {
    harness->down(300, 400);
    harness->step();
    EXPECT_TRUE(item->isSelected());
    harness->move(500, 400);
    harness->step();
    EXPECT_FALSE(item->isSelected());
    harness->up(500, 400);
    harness->step();
    EXPECT_EQ(fired, 0) << "lifted outside the item";
}

TEST_F(MenuTest, ATouchThatBeginsOffTheItemNeverFires) {
    harness->drag(500, 400, 300, 400, 0.2f);
    EXPECT_EQ(fired, 0);
}

TEST_F(MenuTest, DisabledMenuClaimsNothing) {
    bool layerSaw = false;
    auto* behind = EventListenerTouchOneByOne::create();
    behind->onTouchBegan = [&](Touch*, Event*) { return layerSaw = true; };
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(behind, scene);
    menu->setEnabled(false);
    harness->tap(300, 400);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(layerSaw) << "a disabled menu must not swallow";
    layerSaw = false;
    menu->setEnabled(true);
    harness->tap(300, 400);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(layerSaw) << "an enabled menu swallows what it claims";
}

TEST_F(MenuTest, DumpFields) {
    EXPECT_EQ(menu->describeForDump(), " enabled=1");
    EXPECT_EQ(item->describeForDump(), " file=" + item->getNormalFile() + " enabled=1");
    EXPECT_EQ(menu->getKindName(), "Menu");
    EXPECT_EQ(item->getKindName(), "MenuItemImage");
}

}  // namespace
}  // namespace lume::test

namespace lume::test {
namespace {

// A menu that goes while its item is pressed (its scene replaced, or itself removed) must not keep the item.
TEST_F(MenuTest, AMenuThatGoesWhileAnItemIsPressedLetsGoOfIt) {
    const RefPtr<MenuItemImage> held(item);
    const RefPtr<Menu> heldMenu(menu);
    harness->down(300, 400);
    harness->step();
    ASSERT_TRUE(item->isSelected());
    const unsigned pressed = item->getReferenceCount();
    menu->removeFromParent();
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(item->getReferenceCount(), pressed - 1) << "the menu still holds the pressed item";
    harness->up(300, 400);
    harness->step();
    EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace lume::test
