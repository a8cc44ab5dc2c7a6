// The activity chooser: the ad and the size lines, each picture opening its activity once when the finger
// lifts on it, drags that open nothing, silence with sound off, and the home control against the back key.
#include "Classes/Level_Screen.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "tests/game/startup/startup_fixture.h"

using namespace lume;

namespace startup_test {
namespace {

const Vec2 kHome{692, 877}, kMore{82, 877};
constexpr float kStripY = 512;       // the pictures' middle on screen
constexpr float kBesideStripY = 300;  // below the pictures' touch areas, still on the strip
constexpr float kSettleSeconds = 3;  // enough for a fling and a bounce to come to rest

class ChooserTest : public StartupTest {
protected:
    void start() { h.run(Level_Screen::createScene()); }
    ui::Button* picture(const std::string& file) const {
        for (Node* n : h.all())
            if (auto* b = dynamic_cast<ui::Button*>(n); b && b->getNormalFile() == file) return b;
        return nullptr;
    }
    Vec2 onScreen(const ui::Button* b) const {
        const Size s = b->getContentSize();
        return b->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
    }
    // Drags the strip to the left until the picture's middle is well inside the screen.
    Vec2 bringIntoView(const std::string& file) {
        ui::Button* b = picture(file);
        EXPECT_NE(b, nullptr) << file;
        if (!b) return {};
        for (int i = 0; i < 6 && onScreen(b).x > 600; ++i) {
            h.drag(700, kBesideStripY, 200, kBesideStripY, 0.5f);
            h.advance(kSettleSeconds);
        }
        return onScreen(b);
    }
    void tap(Vec2 p) { h.tap(p.x, p.y); }
};

TEST_F(ChooserTest, EveryVisitAsksForAFullScreenAdAndLogsTheVisibleSize) {
    start();
    EXPECT_EQ(h.countTrace("[ads] fullscreen show"), 1);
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

TEST_P(ChooserPicture, LiftingOnItOpensItsActivityOnceTouchesNoGlobalAndTheBackKeyReturnsHere) {
    LEVEL = 2;
    SNAP = 4;
    N_lips = 6;
    start();
    const Vec2 at = bringIntoView(GetParam().file);
    ASSERT_GT(at.x, 0);
    ASSERT_LT(at.x, 768);
    EXPECT_FLOAT_EQ(at.y, kStripY);
    EXPECT_TRUE(replaces().empty()) << "scrolling opened something";

    tap(at);
    tap(at);  // the fade has begun: nothing more is dispatched
    EXPECT_EQ(effects("Button.mp3"), 1);
    EXPECT_EQ(replaces(), std::vector<std::string>{std::string("[scene] replace ") + GetParam().opens + " 1"});
    finishFade(1);
    ASSERT_GT(h.scene()->getChildrenCount(), 0u);
    EXPECT_EQ(h.scene()->getChildren().front()->getKindName(), GetParam().opens);
    EXPECT_EQ(LEVEL, 2);
    EXPECT_EQ(N_lips, 6);
    if (std::string(GetParam().opens) == "Spa_Girl") {
        EXPECT_EQ(SNAP, 4);  // the makeup and the dress-up start their own count
    }

    h.keyBack();
    h.step();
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
    const Vec2 now = onScreen(picture("ls_spaview.png"));
    h.down(now.x, now.y);
    h.step();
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
    tap(onScreen(picture("ls_spaview.png")));
    finishFade(1);
    EXPECT_EQ(replaces(), std::vector<std::string>{"[scene] replace Spa_Girl 1"});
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
    h.clearLines();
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
    h.advance(1);
    EXPECT_TRUE(replaces().empty());
}

}  // namespace
}  // namespace startup_test
