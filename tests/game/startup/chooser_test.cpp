// The activity chooser: the ad and the size lines, each picture opening its activity once when the finger
// lifts on it, drags that open nothing, silence with sound off, and the home control against the back key.
#include "Classes/Level_Screen.h"
#include "engine/platform/director.h"
#include "engine/ui/button.h"
#include "engine/ui/menu.h"
#include "engine/ui/scroll_view.h"
#include "tests/game/startup/startup_fixture.h"

using namespace lume;

namespace startup_test {
namespace {

// Drives the activity chooser through the test harness: a scene is started, touches or keys are
// sent in, and the outcome is read back from recorded traces, logs and sound effects. Touches go
// to world points, so a picture inside the scrolling strip is looked up by its image file,
// scrolled into view if needed and measured there, while the two menu controls sit at fixed
// points. A scene change is recorded when its fade begins; a test that needs the new scene must
// then finish the fade. The globals are set before the scene starts.
const Vec2 kHome{692, 877}, kMore{82, 877};
// The pictures sit at y 1536 in a container 2048 high, shown through a strip 1024 high with the
// container's top in view: 1536 - 1024 = 512.
constexpr float kStripY = 512;       // the pictures' middle on screen
constexpr float kBesideStripY = 300;  // low on the strip; a drag there scrolls, whatever it starts on
constexpr float kSettleSeconds = 3;  // enough for a fling and a bounce to come to rest

class ChooserTest : public StartupTest {
protected:
    void start() { h.run(Level_Screen::createScene()); }
    // Finds the first button in the scene that shows this image, or null; the file name is the
    // only key, so two buttons with one image could not be told apart.
    ui::Button* picture(const std::string& file) const {
        for (Node* n : h.all())
            if (auto* b = dynamic_cast<ui::Button*>(n); b && b->getNormalFile() == file) return b;
        return nullptr;
    }
    // Converts the button's own middle to world points, so the result follows the scroll offset
    // and is stale after any scroll. The button must not be null.
    Vec2 onScreen(const ui::Button* b) const {
        const Size s = b->getContentSize();
        return b->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
    }
    // Drags the strip to the left until the picture's middle is well inside the screen.
    Vec2 bringIntoView(const std::string& file) {
        ui::Button* b = picture(file);
        // EXPECT, not ASSERT, because ASSERT can only be used in a function returning void. A
        // missing picture yields an empty point, which the caller's x > 0 check then rejects.
        EXPECT_NE(b, nullptr) << file;
        if (!b) return {};
        // The spa picture, at 350, needs no drag. The dress-up, at 2080, can come as far as 280,
        // since a container 2700 wide scrolls at most 1800 in a strip 900 wide. The limit of six
        // drags ends the loop if the strip does not move.
        for (int i = 0; i < 6 && onScreen(b).x > 600; ++i) {
            h.drag(700, kBesideStripY, 200, kBesideStripY, 0.5f);
            h.advance(kSettleSeconds);
        }
        return onScreen(b);
    }
    void tap(Vec2 p) { h.tap(p.x, p.y); }
    // Same search as for the pictures, but for menu items, which are a different class and are
    // placed through their parent menu.
    MenuItemImage* item(const std::string& file) const {
        for (Node* n : h.all())
            if (auto* i = dynamic_cast<MenuItemImage*>(n); i && i->getNormalFile() == file) return i;
        return nullptr;
    }
};

TEST_F(ChooserTest, StripPicturesAndControlsWhereTheyBelong) {
    start();
    ui::ScrollView* strip = h.find<ui::ScrollView>();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getContentSize(), Size(900, 1024));
    EXPECT_EQ(strip->getPosition(), Vec2(0, 0));
    // In the container's own points, above its middle.
    const std::vector<std::pair<const char*, float>> pictures = {
        {"ls_spaview.png", 350}, {"ls_makeupview.png", 1180}, {"ls_dressupview.png", 2080}};
    for (const auto& [file, x] : pictures) {
        ui::Button* b = picture(file);
        ASSERT_NE(b, nullptr) << file;
        EXPECT_EQ(b->getPosition(), Vec2(x, 2048 / 2 + 512)) << file;
        EXPECT_EQ(b->getContentSize(), Size(100, 100)) << file;
    }
    struct Control {
        const char* file;
        Vec2 menuAt;
        float scale;
    };
    for (const Control& c : {Control{"home_btn.png", {692, 877}, 0.8f}, Control{"more_btn.png", {82, 877}, 1}}) {
        MenuItemImage* i = item(c.file);
        ASSERT_NE(i, nullptr) << c.file;
        EXPECT_FLOAT_EQ(i->getScaleX(), c.scale) << c.file;
        ASSERT_NE(i->getParent(), nullptr);
        // The position and the z-order belong to the menu, the scale to the item inside it.
        EXPECT_EQ(i->getParent()->getPosition(), c.menuAt) << c.file;
        EXPECT_EQ(i->getParent()->getLocalZOrder(), 50) << c.file;
    }
}

// Only a lift on a picture counts; began, moved and cancelled, or a sender that is no picture, open nothing.
TEST_F(ChooserTest, PicturesActOnlyOnTheEndedEvent) {
    using Type = ui::Widget::TouchEventType;
    start();
    // Lets the scene become the running one before it is asked for.
    h.step();
    auto* chooser = running<Level_Screen>();
    ASSERT_NE(chooser, nullptr);
    ui::Button* makeup = picture("ls_makeupview.png");
    for (Type ignored : {Type::Began, Type::Moved, Type::Cancelled}) chooser->event(makeup, ignored);
    // The right event with a wrong sender: first a widget that is no picture, then none at all.
    chooser->event(h.find<ui::ScrollView>(), Type::Ended);
    chooser->event(nullptr, Type::Ended);
    EXPECT_TRUE(replaces().empty());
    EXPECT_EQ(allEffects(), 0);
    chooser->event(makeup, Type::Ended);
    // The click is heard within the call itself, while the scene change is looked for after the
    // next frame.
    EXPECT_EQ(effects("Button.mp3"), 1);
    h.step();
    EXPECT_EQ(replaces(), std::vector<std::string>{"[scene] replace MakeUp_Girl 1"});
}

TEST_F(ChooserTest, EveryVisitAsksForAFullScreenAdAndLogsTheVisibleSize) {
    start();
    EXPECT_EQ(h.countTrace("[ads] fullscreen show"), 1);
    // The whole log is compared, so an extra line or another order fails too.
    EXPECT_EQ(h.logLines(), (std::vector<std::string>{"WIDTH==768.000000", "HEIGHT==1024.000000"}));
    ui::ScrollView* strip = h.find<ui::ScrollView>();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getDirection(), ui::ScrollView::Direction::Horizontal);
    EXPECT_EQ(strip->getInnerContainerSize(), Size(2700, 2048));
}

struct PictureCase {
    const char* file;
    const char* opens;
};

class ChooserPicture : public ChooserTest, public ::testing::WithParamInterface<PictureCase> {};

// The globals get values that a reset would visibly change, so a picture that wrote to LEVEL or
// N_lips on the way out would be caught.
TEST_P(ChooserPicture, LiftingOnItOpensItsActivityOnceTouchesNoGlobalAndTheBackKeyReturnsHere) {
    LEVEL = 2;
    SNAP = 4;
    N_lips = 6;
    start();
    const Vec2 at = bringIntoView(GetParam().file);
    // The tap must land on the visible screen, 768 wide, although the strip itself is 900 wide.
    ASSERT_GT(at.x, 0);
    ASSERT_LT(at.x, 768);
    EXPECT_FLOAT_EQ(at.y, kStripY);
    EXPECT_TRUE(replaces().empty()) << "scrolling opened something";

    tap(at);
    tap(at);  // the fade has begun: nothing more is dispatched
    EXPECT_EQ(effects("Button.mp3"), 1);
    EXPECT_EQ(replaces(), std::vector<std::string>{std::string("[scene] replace ") + GetParam().opens + " 1"});
    finishFade(1);
    // Stops here on an empty scene, because front() on an empty list is undefined.
    ASSERT_GT(h.scene()->getChildrenCount(), 0u);
    EXPECT_EQ(h.scene()->getChildren().front()->getKindName(), GetParam().opens);
    EXPECT_EQ(LEVEL, 2);
    EXPECT_EQ(N_lips, 6);
    if (std::string(GetParam().opens) == "Spa_Girl") {
        EXPECT_EQ(SNAP, 4);  // the makeup and the dress-up start their own count
    }

    h.keyBack();
    h.step();
    // The change that opened the activity is still on record, so only the last entry is the back
    // key's.
    EXPECT_EQ(replaces().back(), "[scene] replace Level_Screen 0.5");
}

INSTANTIATE_TEST_SUITE_P(Pictures, ChooserPicture,
                         ::testing::Values(PictureCase{"ls_spaview.png", "Spa_Girl"},
                                           PictureCase{"ls_makeupview.png", "MakeUp_Girl"},
                                           PictureCase{"ls_dressupview.png", "Dreesup_View"}));

TEST_F(ChooserTest, DraggingAcrossAPictureOrLiftingElsewhereOpensNothing) {
    start();
    const Vec2 spa = onScreen(picture("ls_spaview.png"));
    h.drag(spa.x, spa.y, spa.x - 250, spa.y, 0.4f);  // becomes a scroll
    h.advance(kSettleSeconds);
    // Measured again because the scroll has moved the picture.
    const Vec2 now = onScreen(picture("ls_spaview.png"));
    h.down(now.x, now.y);
    h.step();
    // The picture is 100 points high, so a lift 200 below its middle is well outside it.
    h.up(now.x, now.y - 200);  // lifted off the picture
    h.step();
    h.advance(1);
    EXPECT_TRUE(replaces().empty());
    EXPECT_EQ(allEffects(), 0);
}

TEST_F(ChooserTest, WithSoundOffPicturesHomeAndMoreAreSilent) {
    MUSIC = 1;
    start();
    tap(kMore);
    // The spa picture is on screen from the start, so no scrolling is needed.
    tap(onScreen(picture("ls_spaview.png")));
    finishFade(1);
    EXPECT_EQ(replaces(), std::vector<std::string>{"[scene] replace Spa_Girl 1"});
    // A fresh chooser, since the first one has been left through the picture. The silence check at
    // the end therefore covers both visits.
    h.run(Level_Screen::createScene());
    h.step();
    tap(kHome);
    EXPECT_EQ(h.countTrace("[scene] replace HelloWorld 1"), 1);
    EXPECT_EQ(allEffects(), 0);
}

TEST_F(ChooserTest, HomeControlFadesHomeInOneSecondTheBackKeyInHalfASecond) {
    start();
    tap(kHome);
    EXPECT_EQ(effects("Button.mp3"), 1);
    EXPECT_EQ(replaces(), std::vector<std::string>{"[scene] replace HelloWorld 1"});

    h.run(Level_Screen::createScene());
    h.step();
    // Drops the first half's traces and click, so the checks below count only what the keys cause.
    h.clearLines();
    // The key code next to Back, to show that the handler tests which key was released.
    Director::getInstance()->queueKeyReleased(static_cast<int>(KeyCode::Back) + 1);
    h.step();
    EXPECT_TRUE(h.logLines().empty()) << "another key acted";
    EXPECT_TRUE(replaces().empty()) << "another key acted";
    h.keyBack();
    h.step();
    EXPECT_EQ(h.countLog("you pressed keyback"), 1);
    EXPECT_EQ(replaces(), std::vector<std::string>{"[scene] replace HelloWorld 0.5"});
    EXPECT_EQ(allEffects(), 0);
}

TEST_F(ChooserTest, MoreShowsAFullScreenAdEachTimeAndTheChooserStays) {
    start();
    tap(kMore);
    h.advance(0.3f);
    tap(kMore);
    EXPECT_EQ(effects("Bottoms.mp3"), 2);
    EXPECT_EQ(h.countTrace("[ads] fullscreen show"), 3);  // one on entry, one per press
    // Gives a delayed scene change time to show up before its absence is checked.
    h.advance(1);
    EXPECT_TRUE(replaces().empty());
}

}  // namespace
}  // namespace startup_test
