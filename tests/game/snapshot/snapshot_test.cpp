// The snapshot flow on a small scene of its own: numbering, the panel and its buttons, what a panel blocks,
// the camera fading back, sound off, what the saved picture holds, and a picture that could not be saved.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Classes/ActivityFrame.h"
#include "Classes/CatalogueGrid.h"
#include "Classes/GameState.h"
#include "Classes/SnapshotKeeper.h"
#include "engine/platform/director.h"
#include "engine/input/touch.h"
#include "engine/base/file_utils.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu.h"
#include "tests/support/harness.h"

using namespace lume;

namespace {

// Both colours are opaque ARGB, with 0xff in the top byte, so a pixel read back from a saved
// picture can be compared with them exactly.
constexpr std::uint32_t kBlue = 0xff2040c0;
constexpr std::uint32_t kRed = 0xffe01010;
const Vec2 kCameraAt{700, 870};
const Vec2 kControlAt{600, 500};  // the centre of a 100 x 100 red control in the hide list
// The grid's lower left corner: with its 130 x 550 size the grid covers x 640 to 770 and y 200 to
// 750, and the picture test leaves out that same rectangle.
const Vec2 kGridAt{640, 200};

// Every pixel gets the same ARGB value, and the buffer's ownership moves into the texture.
Texture2D* solid(int w, int h, std::uint32_t argb) {
    auto px = std::make_unique<std::uint32_t[]>(static_cast<std::size_t>(w * h));
    for (int i = 0; i < w * h; ++i) px[static_cast<std::size_t>(i)] = argb;
    return Texture2D::createWithPixels(w, h, std::move(px));
}

// A blue screen, a red control the capture hides, a grid, a home control and the keeper.
class SnapScene : public Layer, public TableViewDataSource, public TableViewDelegate {
public:
    static SnapScene* create() { return createAutoreleased<SnapScene>(); }
    bool init() override {
        if (!Layer::init()) return false;
        // Numbering starts from what the folder holds when the scene is built, so a later visit in
        // the same folder goes on from the earlier one's pictures.
        SNAP = SnapshotKeeper::lastSavedNumber();
        const kit::DesignSpace ds = kit::readDesignSpace();
        Texture2D* blue = solid(768, 1024, kBlue);
        Sprite* background = Sprite::createWithTexture(blue);
        background->setPosition(ds.at(384, 512));
        addChild(background);
        Texture2D* red = solid(100, 100, kRed);
        control = Sprite::createWithTexture(red);
        control->setPosition(kControlAt);
        addChild(control, 5);
        home = frame::addHomeControl(this, ds, Vec2(82, 800), 12, [this] { homePresses += 1; });
        grid = catalogue::addGrid(this, this, {7, Size(130, 550), kGridAt, 12});
        camera = snapshot.addCameraControl(this, ds, kCameraAt, 12);
        snapshot.addPhotoFrame(this, ds);
        snapshot.addFlash(this, ds);
        SnapshotKeeper::Differences d;
        d.cameraPress = 0.9f;
        // The list is built when the callback is called, not here, so it reads the members as they
        // are then. The grid is left out on purpose: it stays in the picture, and the pixel test
        // has to skip its area.
        d.hides = [this] { return std::vector<Node*>{control, camera, home.menu, snapshot.flash()}; };
        d.thirdButtonFile = "next_btn.png";
        d.thirdButtonAction = [this] { thirdPresses += 1; };
        // The delay runs on this layer's scheduler, so the panel sprite appears once a test has
        // advanced time past it, not during the tap itself.
        d.scheduleSnap = [this] { scheduleOnce(&SnapScene::snap, SnapshotKeeper::kSnapDelay); };
        // The home menu and the grid are handed over here, so both have to be built before this
        // call; the keeper switches them off while a panel is up and on again at cancel.
        snapshot.setUp(this, home.menu, {grid}, d);
        setTouchEnabled(true, true);
        return true;
    }
    bool onTouchBegan(Touch* touch, Event*) override {
        const Vec2 t = touch->getLocation();
        // A showing panel takes the touch before anything else is looked at, so a finger over the
        // camera can't start a second snapshot under it. Without a panel the camera still needs
        // isIdle(), which keeps taps during the fade back from starting one.
        if (snapshot.isShowing()) {
            snapshot.panelTouch(t);
            return true;
        }
        if (kit::hits(camera, t) && snapshot.isIdle()) snapshot.start();
        return true;
    }
    void snap(float) { snapshot.snap(); }

    Size tableCellSizeForIndex(TableView*, ssize_t) override { return {85, 110}; }
    // Eight cells of 110 points make 880, more than the grid's height of 550, so the grid has
    // something to scroll and a drag that leaves its offset alone proves that it was blocked.
    ssize_t numberOfCellsInTableView(TableView*) override { return 8; }
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t) override {
        return catalogue::pictureCell(table, "next_btn.png", {});
    }
    void tableCellTouched(TableView*, TableViewCell*) override { cellTouches += 1; }

    SnapshotKeeper snapshot;
    Sprite* control = nullptr;
    Sprite* camera = nullptr;
    frame::HomeControl home;
    GridView* grid = nullptr;
    int homePresses = 0, thirdPresses = 0, cellTouches = 0;
};

// Holds one harness, and so one writable folder, for the whole test, while start() can replace the
// scene in it. The harness is declared first because the constructor body already runs a scene on
// it.
struct Fixture {
    test::Harness h;
    SnapScene* scene = nullptr;
    explicit Fixture(Size framePixels = Size(768, 1024)) : h(framePixels) { start(); }
    // Calling this again plays a second visit: a new scene with a new keeper, over the pictures
    // already in the folder. Sprites and keepers fetched before the call belong to the old scene,
    // so fetch them again through keeper().
    void start() {
        // init() sets SNAP, so the reset comes before create(); after it, it could undo that
        // number.
        resetGameState();
        Scene* s = Scene::create();
        scene = SnapScene::create();
        s->addChild(scene);
        h.run(s);
        h.step();
    }
    SnapshotKeeper& keeper() { return scene->snapshot; }
    // The panel button's centre in scene points, once the panel has grown.
    Vec2 at(Sprite* button) { return scene->snapshot.snapshotSprite()->convertToWorldSpace(button->getPosition()); }
    // Needs an idle keeper: while a panel shows or the camera is fading back, the tap starts
    // nothing and SNAP stays as it was.
    void takeSnapshot() {
        h.tap(kCameraAt.x, kCameraAt.y);
        h.advance(0.7f);  // snap after 0.1 s, the panel grown by 0.5 s more
    }
    // Needs a panel on screen, since at() goes through the panel sprite. The 0.7 s covers the
    // shrinking and the camera's fade, so a new snapshot can follow directly.
    void cancel() {
        const Vec2 c = at(keeper().cancelButton());
        h.tap(c.x, c.y);
        h.advance(0.7f);
    }
    // Built from the harness's own folder, so it doesn't follow a test that points FileUtils at
    // another writable path.
    std::string picture(int n) const { return h.writableDir() + "/screenshot" + std::to_string(n) + ".png"; }
};

DecodedImage load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration. A file that can't be opened gives an empty vector, which the decode check below
    // then reports.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DecodedImage image;
    std::string error;
    // EXPECT and not ASSERT, because gtest's fatal checks can't be used in a function that returns
    // a value; callers check the image's size themselves.
    EXPECT_TRUE(decodeImage(bytes, image, error)) << path << ": " << error;
    return image;
}

std::uint32_t pixelAt(const DecodedImage& image, Vec2 designPoint) {
    // Picture rows run from the top and design points from the bottom. In a picture 1024 high,
    // point (600, 500) is column 600 of row 1024 - 1 - 500 = 523. This holds for pictures of one
    // pixel a point.
    const int x = static_cast<int>(designPoint.x), y = image.height - 1 - static_cast<int>(designPoint.y);
    return image.pixels[static_cast<std::size_t>(y * image.width + x)];
}

}  // namespace

// At the dense set a picture of 1536 x 2048 holds 12 MB: the flash and the photo frame hold them only while they show.
TEST(Snapshot, TheFlashAndThePhotoFrameAreDecodedOnlyWhileTheyShow) {
    // Two pixels a point, yet the taps below keep their design coordinates.
    Fixture f(Size(1536, 2048));
    SnapshotKeeper& k = f.keeper();
    Director* d = Director::getInstance();
    // One frame is drawn first, so the check covers a flash that has been through a draw at
    // opacity 0, not one that was never reached.
    d->drawFrame();
    EXPECT_FALSE(k.flash()->getTexture()->isDecoded());  // waiting at opacity 0
    f.h.tap(kCameraAt.x, kCameraAt.y);
    EXPECT_FALSE(k.photoFrame()->getTexture()->isDecoded());  // drawn into the picture alone
    d->drawFrame();
    EXPECT_TRUE(k.flash()->getTexture()->isDecoded());
    f.h.advance(0.6f);
    EXPECT_EQ(k.flash()->getOpacity(), 0);
    EXPECT_FALSE(k.flash()->getTexture()->isDecoded());
    EXPECT_FALSE(k.photoFrame()->getTexture()->isDecoded());
}

TEST(Snapshot, ATapCapturesFlashesAndThePanelGrowsWithItsButtons) {
    Fixture f;
    f.h.clearLines();
    f.h.tap(kCameraAt.x, kCameraAt.y);
    SnapshotKeeper& k = f.keeper();
    EXPECT_TRUE(k.isShowing());
    // The picture is written during the tap itself, before any time has passed; the sound and the
    // panel come with the delayed snap.
    EXPECT_EQ(f.h.countTrace("[file] screenshot1.png"), 1);
    EXPECT_EQ(SNAP, 1);
    EXPECT_FALSE(f.scene->home.menu->isEnabled());
    EXPECT_FALSE(f.scene->grid->isTouchEnabled());
    EXPECT_FALSE(k.photoFrame()->isVisible());
    // The control was hidden for the capture alone and is back by the time the tap returns.
    EXPECT_TRUE(f.scene->control->isVisible());
    EXPECT_TRUE(k.flash()->isVisible());
    EXPECT_EQ(k.snapshotSprite(), nullptr);  // not before snap
    EXPECT_EQ(f.h.tracesStartingWith("[audio] effect play click.mp3").size(), 1u);

    f.h.advance(0.1f);
    ASSERT_NE(k.snapshotSprite(), nullptr);
    EXPECT_EQ(f.h.tracesStartingWith("[audio] effect play camera_sound.mp3").size(), 1u);
    Sprite* panel = k.snapshotSprite();
    EXPECT_EQ(panel->getLocalZOrder(), 100);
    EXPECT_EQ(panel->getPosition(), Vec2(384, 512));
    const Size size = panel->getContentSize();
    EXPECT_EQ(size, Size(768, 1024));
    // Button places are in the panel's own points, measured from its unscaled size: for 768 x 1024
    // the cancel button is at (748, 1004), share at (259, 38) and the third at (509, 38).
    EXPECT_EQ(k.cancelButton()->getPosition(), Vec2(size.width - 20, size.height - 20));
    EXPECT_EQ(k.shareButton()->getPosition(), Vec2(size.width / 2 - 125, 38));
    EXPECT_EQ(k.thirdButton()->getPosition(), Vec2(size.width / 2 + 125, 38));
    EXPECT_FALSE(k.unsavedMark()->isVisible());
    f.h.advance(0.6f);
    EXPECT_NEAR(panel->getScaleX(), 0.7f, 1e-4);
    EXPECT_EQ(k.flash()->getOpacity(), 0);
    EXPECT_EQ(k.cancelButton()->getScaleX(), 1.0f);
}

TEST(Snapshot, WhileThePanelIsUpOnlyItsButtonsActAndShareCanBePressedAgain) {
    Fixture f;
    f.takeSnapshot();
    f.h.clearLines();
    // Outside the buttons, on the home control, on the grid (tap and drag): nothing happens.
    f.h.tap(100, 100);
    f.h.tap(82, 800);
    const Vec2 offset = f.scene->grid->getContentOffset();
    f.h.tap(kGridAt.x + 40, kGridAt.y + 500);
    // From (680, 300) to (680, 700), wholly inside the grid, so a grid that still took touches
    // would scroll.
    f.h.drag(kGridAt.x + 40, kGridAt.y + 100, kGridAt.x + 40, kGridAt.y + 500, 0.3f);
    // A second of time lets any late scrolling or sound show up before the checks.
    f.h.advance(1);
    EXPECT_EQ(f.scene->homePresses, 0);
    EXPECT_EQ(f.scene->cellTouches, 0);
    EXPECT_EQ(f.scene->grid->getContentOffset(), offset);
    EXPECT_TRUE(f.h.traceLines().empty());

    for (int i = 0; i < 3; ++i) {
        // at() converts through the panel's present transform, so the tap lands on the button as
        // drawn at scale 0.7, not at its unscaled panel point.
        const Vec2 s = f.at(f.keeper().shareButton());
        f.h.tap(s.x, s.y);
        f.h.advance(0.3f);
    }
    EXPECT_EQ(f.h.countTrace("[share] Starlume|https://play.google.com/store/apps/details?id=org.starlume.game|||"), 3);
    EXPECT_EQ(f.h.tracesStartingWith("[audio] effect play Bottoms.mp3").size(), 3u);
    EXPECT_TRUE(f.keeper().isShowing());

    const Vec2 n = f.at(f.keeper().thirdButton());
    f.h.tap(n.x, n.y);
    EXPECT_EQ(f.scene->thirdPresses, 1);
}

TEST(Snapshot, CancelShrinksThePanelAndTheCameraFadesBackBeforeANewSnapshotCanStart) {
    Fixture f;
    f.takeSnapshot();
    const Vec2 c = f.at(f.keeper().cancelButton());
    // Tapped directly instead of through cancel(), whose 0.7 s would run past the fade this test
    // looks into.
    f.h.tap(c.x, c.y);
    EXPECT_TRUE(f.scene->home.menu->isEnabled());
    EXPECT_TRUE(f.scene->grid->isTouchEnabled());
    f.h.advance(0.3f);
    const std::uint8_t fading = f.keeper().cameraButton()->getOpacity();
    // Strictly between 250 and 255: nearly opaque but not finished, which is the moment when a
    // camera that looks ready must still refuse.
    EXPECT_GT(fading, 250);
    EXPECT_LT(fading, 255);
    // Fading back: the scene works again but the camera starts nothing.
    f.h.tap(kCameraAt.x, kCameraAt.y);
    EXPECT_EQ(SNAP, 1);
    f.h.advance(0.5f);
    // The old panel sprite is still there at scale 0, so a non-null snapshotSprite() doesn't mean
    // that a panel is showing.
    EXPECT_EQ(f.keeper().snapshotSprite()->getScaleX(), 0.0f);
    EXPECT_TRUE(f.keeper().isIdle());
    // A panel shrunk to nothing is not there for a finger: its button places are plain scene points again.
    f.takeSnapshot();
    EXPECT_EQ(SNAP, 2);
    EXPECT_TRUE(std::filesystem::exists(f.picture(2)));
    EXPECT_NEAR(f.keeper().snapshotSprite()->getScaleX(), 0.7f, 1e-4);
}

TEST(Snapshot, WithSoundOffTheWholeFlowIsSilent) {
    Fixture f;
    // Set after the fixture is built, because start() resets the game state.
    MUSIC = 1;
    f.takeSnapshot();
    const Vec2 s = f.at(f.keeper().shareButton());
    f.h.tap(s.x, s.y);
    f.cancel();
    EXPECT_TRUE(f.h.tracesStartingWith("[audio] effect play").empty());
    // The saved file proves that the flow ran, so the silence isn't that of a tap that did
    // nothing.
    EXPECT_EQ(f.h.countTrace("[file] screenshot1.png"), 1);
}

TEST(Snapshot, ThePictureHoldsTheFrameAndTheSceneButNothingOfTheHideList) {
    Fixture f;
    f.takeSnapshot();
    const DecodedImage saved = load(f.picture(1));
    // Fatal checks, because the loops below index the saved pixels by the frame art's width and
    // height.
    ASSERT_EQ(saved.width, 768);
    ASSERT_EQ(saved.height, 1024);
    EXPECT_NE(pixelAt(saved, kControlAt), kRed);
    // Everything but the grid is hidden or blue: where the photo frame is opaque the picture shows the frame,
    // where it is clear the blue scene, so neither the control, the camera, the home control nor the flash.
    Texture2D* frameArt = f.keeper().photoFrame()->getTexture();
    ASSERT_NE(frameArt, nullptr);
    const int w = frameArt->getPixelsWide(), h = frameArt->getPixelsHigh();
    ASSERT_EQ(w, 768);
    ASSERT_EQ(h, 1024);
    int framePixels = 0, scenePixels = 0;
    // Every seventh pixel each way gives 110 columns by 147 rows, 16170 samples, enough to cover
    // the picture without comparing all of it.
    for (int y = 0; y < h; y += 7)
        for (int x = 0; x < w; x += 7) {
            const std::uint32_t art = frameArt->pixels()[y * w + x];
            const std::uint32_t got = saved.pixels[static_cast<std::size_t>(y * w + x)];
            // The top byte is alpha. Opaque art must come through unchanged and clear art must
            // show the blue scene; partly clear pixels are a blend of the two and aren't compared.
            if (art >> 24 == 255) {
                framePixels += 1;
                EXPECT_EQ(got, art) << x << "," << y;
            } else if (art >> 24 == 0 && !Rect(kGridAt.x, kGridAt.y, 130, 550).containsPoint(Vec2(x, 1023 - y))) {
                scenePixels += 1;
                EXPECT_EQ(got, kBlue) << x << "," << y;
            }
        }
    // Guards against a frame with hardly any opaque or clear pixels, with which the loops would
    // pass having compared almost nothing.
    EXPECT_GT(framePixels, 100);
    EXPECT_GT(scenePixels, 100);
}

TEST(Snapshot, APictureThatCannotBeSavedIsStillShownFromMemoryWithAMarkThatSaysSo) {
    Fixture f;
    const std::string locked = f.h.writableDir() + "/locked/";
    std::filesystem::create_directory(locked);
    // Mode 0500 lets the owner list and enter the folder but not create files in it.
    chmod(locked.c_str(), 0500);
    // Creating a file is the direct way to learn whether the mode binds this process, since root
    // is not held by it.
    std::ofstream probe(locked + "probe");
    const bool rootWritesAnyway = probe.good();
    probe.close();
    if (rootWritesAnyway) {
        // As root a read-only folder is still writable: a folder that does not exist is the unwritable one.
        std::filesystem::remove(locked + "probe");
        FileUtils::getInstance().setWritablePath(f.h.writableDir() + "/no-such-folder/");
    } else {
        FileUtils::getInstance().setWritablePath(locked);
    }
    f.h.clearLines();
    f.takeSnapshot();
    EXPECT_EQ(f.h.countTrace("[file] screenshot1.png"), 0);
    ASSERT_NE(f.keeper().snapshotSprite(), nullptr);
    EXPECT_EQ(f.keeper().snapshotSprite()->getContentSize(), Size(768, 1024));
    EXPECT_FALSE(f.h.errorLines().empty());
    bool named = false;
    for (const std::string& e : f.h.errorLines()) named = named || e.find("screenshot1.png") != std::string::npos;
    // The errors must name the picture that failed; an unrelated error line wouldn't do.
    EXPECT_TRUE(named);
    EXPECT_TRUE(f.keeper().unsavedMark()->isVisible());
    EXPECT_FALSE(f.keeper().unsavedMark()->getTexture()->isEmpty());
    // Once pictures can be saved again, the mark goes with the next one.
    chmod(locked.c_str(), 0700);
    FileUtils::getInstance().setWritablePath(f.h.writableDir());
    f.cancel();
    f.takeSnapshot();
    // The failed save used up number 1, so the next picture is 2.
    EXPECT_TRUE(std::filesystem::exists(f.picture(2)));
    EXPECT_FALSE(f.keeper().unsavedMark()->isVisible());
}

TEST(Snapshot, NumberingGoesOnFromTheHighestPictureInTheFolder) {
    Fixture f;
    EXPECT_EQ(SnapshotKeeper::lastSavedNumber(), 0);
    // Only names made of "screenshot", digits and ".png" count, here 3 and 12. The highest is
    // taken by value: sorted as text, 3 would come after 12.
    for (const char* name : {"screenshot3.png", "screenshot12.png", "screenshot.png", "screenshot7.png.tmp",
                             "screenshotx.png", "other40.png"})
        std::ofstream(f.h.writableDir() + "/" + name) << "x";
    EXPECT_EQ(SnapshotKeeper::lastSavedNumber(), 12);
    // A second visit goes on after the first, and never writes over its pictures.
    f.start();
    // SNAP is the last number used, not the next one: two snapshots from 12 save 13 and 14, and
    // the third visit begins at 14.
    EXPECT_EQ(SNAP, 12);
    f.takeSnapshot();
    f.cancel();
    f.h.advance(0.7f);
    f.takeSnapshot();
    EXPECT_EQ(SNAP, 14);
    f.start();
    f.takeSnapshot();
    EXPECT_EQ(SNAP, 15);
    EXPECT_TRUE(std::filesystem::exists(f.picture(15)));
}

TEST(Snapshot, PicturesAnotherCopySavedAfterTheVisitBeganAreKeptAndTheNewOneTakesTheNextNumber) {
    Fixture f;
    EXPECT_EQ(SNAP, 0);
    // These files appear after init() has read the folder, so SNAP still says 0. The capture has
    // to find 1 and 2 taken and move on to 3.
    for (int n : {1, 2}) std::ofstream(f.picture(n)) << "another copy's picture";
    f.h.clearLines();
    f.takeSnapshot();
    EXPECT_EQ(SNAP, 3);
    EXPECT_EQ(f.h.countTrace("[file] screenshot3.png"), 1);
    EXPECT_EQ(load(f.picture(3)).width, 768);
    for (int n : {1, 2}) {
        std::ifstream in(f.picture(n));
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "another copy's picture");
    }
    EXPECT_EQ(f.keeper().snapshotSprite()->getContentSize(), Size(768, 1024));
    EXPECT_TRUE(f.h.errorLines().empty());
}

TEST(Snapshot, NumbersOfAnyLengthAreReadAndNoneIsWrittenOver) {
    Fixture f;
    std::ofstream(f.h.writableDir() + "/screenshot999999999.png") << "x";
    std::ofstream(f.h.writableDir() + "/screenshot1000000000.png") << "x";
    // Ten digits beat nine by value, though as text "999999999" would sort after "1000000000".
    EXPECT_EQ(SnapshotKeeper::lastSavedNumber(), 1000000000);
    f.start();
    f.takeSnapshot();
    EXPECT_EQ(SNAP, 1000000001);
    // Past what SNAP can count, the number is held there, and the claim still finds a free name.
    std::ofstream(f.h.writableDir() + "/screenshot99999999999999.png") << "x";
    std::ofstream(f.h.writableDir() + "/screenshot2147483647.png") << "x";
    // 99999999999999 doesn't fit in an int, so the result is held at the largest one, 2147483647.
    EXPECT_EQ(SnapshotKeeper::lastSavedNumber(), 2147483647);
    f.start();
    f.h.clearLines();
    f.takeSnapshot();
    // The file name counts on past the int range to the first free number, 2147483648, while SNAP
    // stays at its limit.
    EXPECT_EQ(f.h.countTrace("[file] screenshot2147483648.png"), 1);
    EXPECT_EQ(SNAP, 2147483647);
    // Still the single byte "x" written above, so the existing picture at the limit was not
    // replaced.
    EXPECT_EQ(std::filesystem::file_size(f.h.writableDir() + "/screenshot2147483647.png"), 1u);
}
