// The spa activity: layout, tool bar paging, the tools' touch handling and the face effects.
#include "Classes/Spa_Girl.h"

#include "Classes/ActivityFrame.h"
#include "Classes/GameState.h"
#include "Classes/SceneKit.h"
#include "engine/actions/animate.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/input/touch.h"
#include "engine/platform/director.h"
#include "engine/platform/services.h"
#include "engine/render/renderer.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu.h"

using namespace lume;

namespace {

// Timings, in seconds.
constexpr float kDropSlideSeconds = 10.0f;
constexpr float kSprayFrameSeconds = 0.1f;
constexpr float kBottomPanelGateSeconds = 1.2f;
constexpr float kPimpleWipeSeconds = 0.1f;  // tools 1 and 2 brush a pimple away for a while
constexpr float kPimplePopSeconds = 1.0f;
constexpr float kPimpleReturnSeconds = 1.5f;
constexpr float kPumpkinRestSeconds = 3.0f;
constexpr float kPumpkinDropSeconds = 2.0f;
constexpr float kHairFallSeconds = 2.0f;
constexpr float kTweezersOpenDelay = 0.2f;
constexpr float kSprayerHomeSeconds = 1.0f;
constexpr float kTweezersHomeSeconds = 1.0f;
constexpr float kPimpleRemoverHomeSeconds = 0.5f;

// Design-space distances, in points.
constexpr float kDropSlidePoints = 15.0f;
constexpr float kStampLiftPoints = 50.0f;  // the stamp lands this far above the stroke point
constexpr float kOffPageLeftX = -416.0f;
constexpr float kOffPageRightX = 1200.0f;
constexpr float kNextControlInX = 700.0f;
constexpr float kPumpkinDropY = -100.0f;
constexpr float kHairFallY = -50.0f;

// Opacities.
constexpr std::uint8_t kArrowDimmed = 150;
constexpr std::uint8_t kArrowFull = 255;
constexpr std::uint8_t kDirtAfterOneMask = 150;
// Each shower move takes 1 off a mask's opacity until it is at 9, and the next move sets it to 0.
// From 255 that is 246 moves down to 9 and a 247th that clears the mask.
constexpr std::uint8_t kMaskFadeFloor = 9;    // at or below it the next wash clears the mask
// The rise stays inside a byte only because of this threshold: the highest opacity that still gets
// the step is 249, and 249 + 3 is 252. A threshold above 253 would let the sum wrap round to
// nearly transparent.
constexpr std::uint8_t kDropsFullFrom = 250;  // above 249 the drops stand at full opacity
constexpr std::uint8_t kDropsRise = 3;
constexpr std::uint8_t kDropsFall = 2;
// Must stay at least kDropsFall - 1, or the subtraction in dryStep could go below 0 and wrap to a
// nearly opaque drop. As set, the lowest opacity still reduced is 51, which becomes 49 and is
// cleared by the next step.
constexpr std::uint8_t kDropsDryAt = 50;  // at or below it a dry step clears the drops

// Scales, as fractions of the mean scale or of the per-axis scale.
constexpr float kArrowPressedScale = 0.9f;
constexpr float kPumpkinInHandScale = 1.5f;
constexpr float kBrushScale = 3.0f;
constexpr float kMarkerRestScale = 0.5f;
constexpr float kMarkerTweezersScale = 0.3f;
constexpr float kMarkerPimpleScale = 0.2f;

// z-orders.
constexpr int kZMaskHidden = 1;
constexpr int kZMaskStamped = 2;
constexpr int kZCanvas = 3;
constexpr int kZHairs = 9;
constexpr int kZFace = 10;
constexpr int kZInHandAbove = 11;
constexpr int kZHomeMenu = 12;
constexpr int kZEffects = 20;
constexpr int kZShowerInUse = 21;
// Below the background at z 0, so the picture covers these nodes. They stay ordinary visible
// nodes, because what counts is their bounding box, which the overlap tests read.
constexpr int kZNeverSeen = -100;
constexpr int kZBehindParent = -1;

// Slot 0 is a filler in each of these tables: pimples, hairs and drops are counted from 1, like
// the sprite arrays and flags they go with.
const Vec2 kPimpleAt[7] = {{}, {398, 566}, {217, 421}, {292, 364}, {331, 260}, {535, 406}, {514, 324}};
const Vec2 kHair1At[5] = {{}, {296, 553}, {233, 569}, {482, 550}, {535, 567}};
const Vec2 kHair2At[5] = {{}, {507, 582}, {445, 562}, {213, 584}, {266, 582}};
const Vec2 kDropAt[11] = {{},         {313, 640}, {444, 628}, {240, 469}, {286, 331}, {349, 447},
                          {463, 435}, {531, 381}, {449, 309}, {381, 571}, {215, 395}};

// Far outside the view: where tools wait when no finger holds them.
const Vec2 kParkedParticle{1000000, 100000};
const Vec2 kParkedShower{1200280, 75};
// The names ending in Unscaled go to setPosition as they stand, while the other parking places
// pass through scaled() first. Keep the two kinds apart when moving one.
const Vec2 kParkedTool1Unscaled{100000, 1000000};
const Vec2 kParkedTowelUnscaled{1000000, 1000000};
const Vec2 kParkedTool2{1500, 85};
const Vec2 kParkedSteamerUnscaled{10000, 100000};
const Vec2 kParkedMarkerUnscaled{1000000, 10000000};
const Vec2 kParkedBrushUnscaled{1000000, 100000};

const Vec2 kLeftEyeAt{282, 486};
const Vec2 kGuideFaceAt{397, 420};  // where the guide carries a tool: the middle of the face
const Vec2 kRightEyeAt{512, 486};
const Vec2 kSprayerHome{618, 125};
const Vec2 kTweezersHome{244, 52};
const Vec2 kPimpleRemoverHome{552, 60};
const Vec2 kSparkleAt{370, 446};

bool overlaps(const Node* a, const Node* b) { return a->getBoundingBox().intersectsRect(b->getBoundingBox()); }

}  // namespace

// What tells tool 1 from tool 2: their sprites, their offsets from the finger and the mask each rubs on.
struct Spa_Girl::Scrubber {
    Sprite* inHand;
    Sprite* icon;
    Sprite* mask;
    Sprite* otherMask;
    // A reference to the scene's own mask1Applied or mask2Applied, so that what a rub sets here is
    // still known to showermethod after this short-lived struct is gone.
    std::int32_t& applied;
    Vec2 inHandOffset;  // unscaled
    Vec2 markerOffset;  // unscaled for the marker, scaled for where the brush waits after a stamp
};

Scene* Spa_Girl::createScene() { return kit::sceneWith<Spa_Girl>(); }

Spa_Girl* Spa_Girl::create() { return createAutoreleased<Spa_Girl>(); }

Vec2 Spa_Girl::scaled(Vec2 designPoint) const { return {designPoint.x * scaleX, designPoint.y * scaleY}; }

bool Spa_Girl::init() {
    if (!Layer::init()) return false;
    bottomPanelBusy = 0;
    touchCount = 0;
    tool1Active = showerActive = tool2Active = shower2Active = plateActive = dotRemoverActive = 0;
    pimpleRemoverActive = eyebrowRemoverActive = towelActive = towel2Active = steamerActive = 0;
    pumpkin1Placed = 0;
    particleShown = 0;
    dropsWet = 0;
    washStarted = 0;
    pumpkin2Blocked = 1;

    const kit::DesignSpace ds = kit::readAndLogDesignSpace();
    // The scale factors must be stored before the create methods run, since scaled() and the
    // sprite helpers read the members.
    visibleSize = ds.visibleSize;
    scaleX = ds.scaleX;
    scaleY = ds.scaleY;

    setTouchEnabled(true);

    setKeypadEnabled(true);

    // The order of these four calls matters. The effects hang the smoke on steamerInHand and the
    // spray on dotRemover, both made by the tool bar, and fill the canvas from the background, the
    // eyes and the body, made by createFace.
    createFace();
    createBlemishesAndDrops();
    createToolBar();
    createEffectsAndControls();
    return true;
}

void Spa_Girl::createFace() {
    const kit::DesignSpace ds = kit::readDesignSpace();
    auto face = [&](const char* file, float x, float y, int z) {
        return kit::addSprite(this, file, ds.at(x, y), scaleX, scaleY, z);
    };
    bgSprite = face("Spa_bg.jpg", 384, 512, 0);
    charSprite = face("Spa_Girl_char.png", 384, 512, 0);
    whiteEyesSprite = face("spa_whiteeye.png", 384, 510, kZFace);
    lipsSprite = face("spa_girl_lips.png", 384, 512, kZFace);
    eyeballSprite = face("spa_eyeball.png", 384, 512, kZFace);
    eyelinerSprite = face("spa_eyeliner.png", 384, 512, kZFace);
    eyebrowSprite = face("spa_eye_brow.png", 384, 512, kZFace);
    // Above the eyes and brows so the tools that close her eyes are seen to; open eyes at the start.
    closedEyes = face("spa_close_eyes.png", 390, 497, kZFace);
    closedEyes->setVisible(false);
    dirtyFace = face("Dirty_face.png", 384, 512, kZFace);
    // The masks start under the canvas, which lies at z 3, and under the face parts at z 10. The
    // first stamp lifts both from 1 to 2, still below the canvas.
    mask1Sprite = face("mask1.png", 395, 491, kZMaskHidden);
    mask1Sprite->setVisible(false);
    mask2Sprite = face("mask2.png", 395, 491, kZMaskHidden);
    mask2Sprite->setVisible(false);
    headTowel = face("head_towel.png", 384, 512, kZFace);
}

void Spa_Girl::createBlemishesAndDrops() {
    for (int i = 1; i <= 6; ++i)
        pimples[i] = kit::addSprite(this, "spa_pimple.png", scaled(kPimpleAt[i]), scaleX, scaleY, kZFace);
    for (int i = 1; i <= 4; ++i)
        hairs1[i] = kit::addSprite(this, "extra_hair1.png", scaled(kHair1At[i]), scaleX, scaleY, kZHairs);
    for (int i = 1; i <= 4; ++i)
        hairs2[i] = kit::addSprite(this, "extra_hair2.png", scaled(kHair2At[i]), scaleX, scaleY, kZHairs);
    for (int i = 1; i <= 10; ++i) {
        drops[i] = kit::addSprite(this, "Drops.png", scaled(kDropAt[i]), scaleX, scaleY, kZFace);
        // Drops start transparent. Their opacity is the only record of how wet each one is:
        // showermethod raises it and dryStep lowers it.
        drops[i]->setOpacity(0);
        drops[i]->runAction(Sequence::create(MoveBy::create(kDropSlideSeconds, Vec2(0, -kDropSlidePoints * scaleY))));
    }
}

void Spa_Girl::createToolBar() {
    const kit::DesignSpace ds = kit::readDesignSpace();
    auto bar = [&](const char* file, float x, float y, int z = kZFace) {
        return kit::addSprite(this, file, ds.at(x, y), scaleX, scaleY, z);
    };
    bottomPanel = bar("Spa_girl_bottom_panel.png", 384, 80);
    prevArrow = bar("next_previous.png", 45, 55);
    prevArrow->setOpacity(kArrowDimmed);
    nextArrow = bar("next_previous.png", 715, 55);
    nextArrow->setFlippedX(true);
    tool1Base = bar("panel_tool1.png", 178, 80);
    tool1Icon = bar("panel_tool1_1.png", 230, 80);
    tool1InHand = bar("use_tool1.png", 1280, 75);
    showerIcon = bar("panel_shower.png", 385, 53);
    towelIcon = bar("panel_towel.png", 595, 55);
    // The tools of the later pages are created at x 1200, right of the 768-point design width, and
    // wait there until the pager brings their page in.
    tool2Base = bar("panel_tool2.png", 1200, 97);
    tool2Icon = bar("panel_soap.png", 1200, 84);
    tool2InHand = bar("use_tool2.png", 1260, 85);
    shower2Icon = bar("panel_shower.png", 1200, 53);
    towel2Icon = bar("panel_towel.png", 1200, 55);
    plate = bar("spa_plate.png", 1200, 50);
    // The pumpkin pieces are children of the plate, so they travel with it when the page turns.
    // Their positions are in the plate's own space and their scale is 1, because the plate's scale
    // already applies to them.
    pumpkin1OnPlate = kit::addSprite(plate, "plate_pumpkin.png", Vec2(68, 84), 1, 1, 0);
    pumpkin2OnPlate = kit::addSprite(plate, "plate_pumpkin.png", Vec2(150, 76), 1, 1, 0);
    steamerIcon = bar("panel_steamer.png", 1200, 80);
    dotRemover = bar("dot_remover_m4.png", 1200, 125);
    eyebrowRemover = bar("eyebrw_remover.png", 1200, 52);
    pimpleRemover = bar("pimple_remover.png", 1200, 60);
    showerInHand = bar("use_shower.png", 1200, 70);
    const float pumpkinScale = kPumpkinInHandScale * ds.avg();
    pumpkin1InHand = kit::addSprite(this, "use_pumpkin.png", ds.at(1200, 70), pumpkinScale, pumpkinScale, kZFace);
    pumpkin2InHand = kit::addSprite(this, "use_pumpkin.png", ds.at(1200, 70), pumpkinScale, pumpkinScale, kZFace);
    steamerInHand = bar("use_steamer.png", 1200, 53, kZInHandAbove);
    towelInHand = bar("usel_towel.png", 1200, 70, kZInHandAbove);
    // Built only now because it keeps the sprites made above. Each inner list is one page, and
    // each number is the design x at which that tool rests while its page is shown. A new tool
    // needs an entry here, a branch in pickUpTool and a place in guideTools.
    pager.emplace(std::array<std::vector<frame::ToolBarPager::Tool>, frame::ToolBarPager::kPages>{{
                      {{tool1Base, 178}, {tool1Icon, 230}, {showerIcon, 385}, {towelIcon, 595}},
                      {{tool2Base, 166}, {tool2Icon, 177}, {shower2Icon, 385}, {towel2Icon, 595}},
                      {{plate, 210}, {steamerIcon, 445}, {dotRemover, 618}},
                      {{eyebrowRemover, 244}, {pimpleRemover, 552}},
                  }},
                  kOffPageLeftX, kOffPageRightX, scaleX, true);
}

void Spa_Girl::createEffectsAndControls() {
    const kit::DesignSpace ds = kit::readDesignSpace();
    const float m = ds.avg();

    waterParticle = ParticleSystem::create("Water_Shawer.plist");
    waterParticle->setScale(scaleX, scaleY);
    // The water is shown and hidden by its place alone: moveShower carries it along with the
    // finger and endShower parks it out here again.
    waterParticle->setPosition(scaled(kParkedParticle));
    addChild(waterParticle, kZEffects);

    // The steam runs all the time and is seen only where the steamer is.
    smokeParticle = ParticleSystem::create("Smoke.plist");
    smokeParticle->setPosition(Vec2(100, 200));
    steamerInHand->addChild(smokeParticle, kZBehindParent);

    spraySprite = kit::addSprite(dotRemover, "V3_spray_1.png", Vec2(-114, 173), 1, 1, kZBehindParent);
    // The three frames loop every 0.3 s from here on. Picking the tool up or letting it go only
    // switches the sprite's visibility, and as a child of dotRemover it follows the tool without
    // being moved itself.
    spraySprite->runAction(RepeatForever::create(Animate::create(
        Animation::create({"V3_spray_1.png", "V3_spray_2.png", "V3_spray_3.png"}, kSprayFrameSeconds))));
    spraySprite->setVisible(false);

    // Only ever shown on screen: at the frame's own pixels, so a small screen draws it as a plain copy.
    faceCanvas =
        canvasKeeper.createCanvas(this, visibleSize, ds.at(384, 512), kZCanvas, UncoverCanvas::Pixels::AsShown);
    // Needs the canvas just created; from here the canvas carries the untouched face that the
    // scrubbing tools work on.
    clearTexture();
    brush = canvasKeeper.createBrush(this, "Main_Brush_1.png", kBrushScale * m, kParkedBrushUnscaled, kZNeverSeen);

    const float marker = kMarkerRestScale;
    // The marker stands for the working tip of whatever tool is held. Its scale sets how near a
    // tip must come to count as touching: 0.5 at rest, 0.3 for the tweezers and 0.2 for the pimple
    // remover.
    hitMarker =
        kit::addSprite(this, "CloseNormal.png", ds.at(1000000, 10000), marker * scaleX, marker * scaleY, kZNeverSeen);
    // The two eye targets are the places where dragPumpkin lets a piece land; the size of their
    // boxes sets how close the finger has to come.
    leftEyeTarget =
        kit::addSprite(this, "CloseNormal.png", scaled(kLeftEyeAt), marker * scaleX, marker * scaleY, kZNeverSeen);
    rightEyeTarget =
        kit::addSprite(this, "CloseNormal.png", scaled(kRightEyeAt), marker * scaleX, marker * scaleY, kZNeverSeen);

    const frame::HomeControl home =
        frame::addHomeControl(this, ds, Vec2(82, 800), kZHomeMenu, [this] { replay_method(); });
    homeItem = home.item;
    homeMenu = home.menu;
    // Waits off screen to the right until panel_scroll is asked to go past the last page, which
    // slides it in to x 700.
    nextButton = kit::addSprite(this, "next_btn.png", ds.at(1700, 800), m, m, kZFace);
    moreButton = frame::addMoreControl(this, ds, Vec2(82, 890), kZFace);
}

// ---------------------------------------------------------------- activity frame

void Spa_Girl::replay_method() { frame::openChooser(); }

void Spa_Girl::nxt_method() {
    // The banner is hidden before the scene is left. In nav::forLevel, level 2 stands for the
    // makeup.
    AdsShare::getInstance().hideBanner(1);
    frame::goOnThroughLoading(2);
}

// Runs when the gate's 1.2 s are over, so that the arrows answer again.
void Spa_Girl::bottom_panel_t(float) { bottomPanelBusy = 0; }

void Spa_Girl::onKeyReleased(KeyCode keyCode, Event*) { frame::backKeyToChooser(keyCode); }

void Spa_Girl::onEnter() {
    Layer::onEnter();
    // The renderer belongs to the Director and outlives this scene, so the setting is switched off
    // on entering and must be switched back in onExit, or it would carry over to the next scene.
    Director::getInstance()->getRenderer().setSettledCopies(false);
}

void Spa_Girl::onExit() {
    Director::getInstance()->getRenderer().setSettledCopies(true);
    Layer::onExit();
}

// ---------------------------------------------------------------- tool bar

bool Spa_Girl::onTouchBegan(Touch* touch, Event*) {
    const Vec2 t = touch->getLocation();
    const float m = (scaleX + scaleY) / 2;
    touchCount += 1;
    if (kit::hits(nextButton, t)) {
        frame::pressNext(nextButton, m);
        nxt_method();
    }
    if (kit::hits(moreButton, t)) frame::pressMore(moreButton, m);
    // The gate is tried before the arrows are tested, and it keeps a second page turn from
    // starting while the first is still sliding. Picking up a tool below does not depend on it.
    if (frame::closeGate(bottomPanelBusy, this, &Spa_Girl::bottom_panel_t, kBottomPanelGateSeconds)) {
        if (kit::hits(nextArrow, t)) {
            nextArrow->runAction(kit::pressAnimation(kArrowPressedScale * m, m));
            // Direction 2 goes to the next page and 1 to the previous one; panel_scroll tests for
            // these two values.
            panel_scroll(2);
        }
        if (kit::hits(prevArrow, t)) {
            prevArrow->runAction(kit::pressAnimation(kArrowPressedScale * m, m));
            panel_scroll(1);
        }
    }
    pickUpTool(t);
    return true;
}

void Spa_Girl::pickUpTool(Vec2 t) {
    // One touch picks up at most one tool, and where boxes overlap the earlier branch wins. Only a
    // flag is set here: the tool itself moves in onTouchMoved, so a tap without a move leaves it
    // on the bar, and onTouchEnded clears the flag.
    if (kit::hits(tool1Icon, t)) {
        tool1Active = 1;
    } else if (kit::hits(showerIcon, t)) {
        showerActive = 1;
    } else if (kit::hits(towelIcon, t)) {
        towelActive = 1;
    } else if (kit::hits(tool2Base, t)) {
        tool2Active = 1;
    } else if (kit::hits(shower2Icon, t)) {
        shower2Active = 1;
    } else if (kit::hits(towel2Icon, t)) {
        towel2Active = 1;
    } else if (kit::hits(plate, t)) {
        leftEyeTarget->setPosition(scaled(kLeftEyeAt));
        rightEyeTarget->setPosition(scaled(kRightEyeAt));
        plateActive = 1;
    } else if (kit::hits(steamerIcon, t)) {
        steamerActive = 1;
    } else if (kit::hits(dotRemover, t)) {
        dotRemoverActive = 1;
    } else if (kit::hits(eyebrowRemover, t)) {
        // These two tools sound once as they are picked up, while the scrubbers, showers, towels
        // and sprayer start their sounds from a move.
        kit::playEffect("Twizzer (3).mp3");
        eyebrowRemoverActive = 1;
    } else if (kit::hits(pimpleRemover, t)) {
        kit::playEffect("pimple remover (1).mp3");
        pimpleRemoverActive = 1;
    }
}

// In the order the tools are picked up.
std::vector<const Node*> Spa_Girl::guideTools() {
    return {tool1Icon, showerIcon,   towelIcon, tool2Base,      shower2Icon,  towel2Icon,
            plate,     steamerIcon, dotRemover, eyebrowRemover, pimpleRemover};
}

guide::Hint Spa_Girl::guideHint(const guide::Seen& seen) {
    // Finds the first tool not yet tried. If it lies off screen, the hint is the arrow on its
    // side: with a width of 768, a tool waiting at x 1200 leads to the next arrow and one at -416
    // to the previous arrow.
    for (const Node* tool : guideTools()) {
        if (seen.tried(tool)) continue;
        if (!guide::onScreen(tool, visibleSize))
            return guide::tapOn(guide::centreOf(tool).x > visibleSize.width ? nextArrow : prevArrow);
        // The plate leads to the left eye rather than the middle of the face, because movePumpkins
        // lets the first piece land only there.
        const Vec2 onFace = scaled(tool == plate ? kLeftEyeAt : kGuideFaceAt);
        return guide::Hint::drag(guide::centreOf(tool), onFace);
    }
    // With every tool tried, the next button is the goal. Until it has slid in, the hint stays on
    // the next arrow, since pressing that past the last page is what brings the button.
    return guide::tapOn(guide::onScreen(nextButton, visibleSize) ? nextButton : nextArrow);
}

void Spa_Girl::panel_scroll(int direction) {
    // The page before the turn has to be saved first, because turn() updates toolPage and the
    // canvas rule below needs both.
    const std::int32_t from = toolPage;
    if (pager->turn(direction, toolPage) == frame::ToolBarPager::Turn::PastLast) {
        nextArrow->setOpacity(kArrowDimmed);
        // Stopping the running actions first keeps repeated presses from stacking several slides
        // on the button.
        nextButton->stopAllActions();
        frame::slideToX(nextButton, kNextControlInX, scaleX, true);
        return;
    }
    if (direction != 1 && direction != 2) return;
    if (direction == 2 && toolPage == 1) prevArrow->setOpacity(kArrowFull);
    if (direction == 1 && toolPage == 0) prevArrow->setOpacity(kArrowDimmed);
    // The next arrow is dimmed only by a press past the last page, so coming back from page 3 to
    // page 2 is where it has to be brightened again.
    if (direction == 1 && toolPage == 2) nextArrow->setOpacity(kArrowFull);
    // Pages 0 and 1 hold the scrubbing tools: leaving or reaching one starts the canvas anew and brings
    // back the pimples not yet popped.
    if (from <= 1 || toolPage <= 1) {
        // For example, 1 to 2 and 2 to 1 both start anew, while turning between 2 and 3 keeps the
        // canvas and the pimples as they are.
        clearTexture();
        show_all();
    }
}

// ---------------------------------------------------------------- tools

void Spa_Girl::onTouchMoved(Touch* touch, Event*) {
    const Vec2 t = touch->getLocation();
    // The struct is filled anew for each move; only the applied flag it refers to outlives the
    // call. Tool 2 passes the same two masks the other way round, so rubbing with one tool shows
    // its mask and hides the other's.
    if (tool1Active)
        moveScrubber({tool1InHand, tool1Icon, mask1Sprite, mask2Sprite, mask1Applied, {55, 60}, {80, 110}}, t);
    if (showerActive) moveShower(showerIcon, t);
    if (towelActive) moveTowel(towelIcon, t);
    if (tool2Active)
        moveScrubber({tool2InHand, tool2Icon, mask2Sprite, mask1Sprite, mask2Applied, {30, 50}, {50, 100}}, t);
    if (shower2Active) moveShower(shower2Icon, t);
    if (towel2Active) moveTowel(towel2Icon, t);
    if (plateActive) movePumpkins(t);
    if (steamerActive) {
        steamerIcon->setVisible(false);
        steamerInHand->setPosition(t + Vec2(0, 80));
    }
    if (dotRemoverActive) {
        // Lets the loop start once per hold instead of on each move. onTouchEnded stops it by the
        // id kept here and clears the flag for the next hold.
        if (washStarted == 0) {
            washStarted = 1;
            washEffectId = kit::playEffect("wash1.mp3", true);  // 0, and nothing to stop, with sound off
        }
        dotRemover->setPosition(t);
        spraySprite->setVisible(true);
    }
    if (eyebrowRemoverActive) pluckHairs(t);
    if (pimpleRemoverActive) popPimples(t);
}

void Spa_Girl::moveScrubber(const Scrubber& s, Vec2 t) {
    closedEyes->setVisible(true);
    s.inHand->setPosition(t + s.inHandOffset);
    // With tool 1 and the finger at (400, 500), the tool stands at (455, 560) and the marker at
    // (480, 610), whatever the screen's scale.
    hitMarker->setPosition(t + s.markerOffset);
    s.icon->setVisible(false);
    s.mask->setVisible(true);
    s.otherMask->setVisible(false);
    // The sounds wait until the finger itself is over the mask. The flag holds for the rest of the
    // touch and is cleared by endScrubber; without it each move would start another loop.
    if (kit::hits(s.mask, t) && MUSIC == 0 && scrubSoundOn == 0) {
        scrubSoundOn = 1;
        kit::playEffect("Scrubber (1).mp3");
        kit::playEffect("Scrubber.mp3", true);
    }
    // The brush still stands where the previous move left it (parked on a touch's first move).
    if (overlaps(brush, s.mask)) s.applied = 1;
    strokeEnd = t;
    // A move that yields no stroke point stamps nothing and leaves the brush where it was.
    if (auto at = UncoverCanvas::strokePoint(strokeStart, strokeEnd, Vec2(0, kStampLiftPoints * scaleY))) {
        // The brush is at the stroke point only for the stamp. It then waits beside the finger at
        // the scaled marker offset, for tool 1 at scale 2 that is (160, 220) away, and the overlap
        // test of the next move reads that waiting place. Moving the test or the last setPosition
        // changes when a mask counts as applied.
        brush->setPosition(*at);
        drawTexture();
        brush->setPosition(t + Vec2(s.markerOffset.x * scaleX, s.markerOffset.y * scaleY));
    }
    // A wiped pimple is only faded: pimplePopped stays 0, so show_all brings it back. Only
    // popPimples removes one for good.
    for (int i = 1; i <= 6; ++i)
        if (overlaps(hitMarker, pimples[i])) pimples[i]->runAction(FadeOut::create(kPimpleWipeSeconds));
}

void Spa_Girl::moveShower(Sprite* icon, Vec2 t) {
    closedEyes->setVisible(true);
    if (MUSIC == 0 && showerStarted == 0) {
        show_all();
        showerStarted = 1;
        kit::playEffect("Shower (5).mp3");
        kit::playEffect("Shower.mp3", true);
    }
    // Lifts the shower to 21, just above the water at 20; endShower puts it back to 10.
    showerInHand->setLocalZOrder(kZShowerInUse);
    // At scale 1 with the finger at (400, 500), the shower's picture is placed at (455, 50) and
    // the water at (340, 630).
    showerInHand->setPosition(t + Vec2(55 * scaleX, -450 * scaleY));
    waterParticle->setPosition(t + Vec2(-60 * scaleX, 130 * scaleY));
    showerInHand->setVisible(true);
    icon->setVisible(false);
    // One step of washing for each move event: the masks fade and the drops grow with movement,
    // not with the time the shower is held still.
    showermethod();
}

void Spa_Girl::moveTowel(Sprite* icon, Vec2 t) {
    closedEyes->setVisible(true);
    icon->setVisible(false);
    towelInHand->setPosition(t);
    if (MUSIC == 0 && towelSoundOn == 0) {
        towelSoundOn = 1;
        kit::playEffect("towel rub.mp3", true);
    }
    // Drying likewise goes one step per move event.
    dryStep();
}

void Spa_Girl::movePumpkins(Vec2 t) {
    closedEyes->setVisible(true);
    // The left eye comes first, and laying its piece unblocks the second. dragPumpkin clears
    // plateActive as it lays a piece, so the test of plateActive below fails in that same move;
    // otherwise the second piece would jump to the finger at once. It takes a new touch on the
    // plate to fetch it.
    if (pumpkin1Placed == 0 && plateActive && dragPumpkin(pumpkin1InHand, pumpkin1OnPlate, leftEyeTarget, t)) {
        pumpkin1Placed = 1;
        pumpkin2Blocked = 0;
    }
    if (pumpkin2Blocked == 0 && plateActive && dragPumpkin(pumpkin2InHand, pumpkin2OnPlate, rightEyeTarget, t))
        pumpkin2Blocked = 1;
}

// Drags one piece; true when it has just been laid on its eye, where it rests and then drops off the screen.
bool Spa_Girl::dragPumpkin(Sprite* inHand, Sprite* onPlate, Sprite* target, Vec2 t) {
    inHand->setPosition(t);
    hitMarker->setPosition(t);
    onPlate->setVisible(false);
    if (!overlaps(hitMarker, target)) return false;
    // Ends the drag although the finger is still down. onTouchEnded then skips its plate branch
    // and does not pull the laid piece back to the plate.
    plateActive = 0;
    kit::playEffect("Eyemask (4).mp3");
    const Vec2 eye = target == leftEyeTarget ? kLeftEyeAt : kRightEyeAt;
    // Snaps the piece from the finger to the exact eye position. It rests there for 3 s and falls
    // for 2 s, so it is gone 5 s after landing.
    inHand->setPosition(scaled(eye));
    inHand->runAction(
        Sequence::create(DelayTime::create(kPumpkinRestSeconds),
                         MoveTo::create(kPumpkinDropSeconds, Vec2(inHand->getPositionX(), kPumpkinDropY * scaleY))));
    return true;
}

void Spa_Girl::pluckHairs(Vec2 t) {
    eyebrowRemover->setPosition(t + Vec2(-70, 20));
    // The marker sits up and to the left of the finger, further out than the tool itself, and is
    // made smaller so that hairs close together can be plucked apart.
    hitMarker->setPosition(t + Vec2(-150, 50));
    hitMarker->setScale(kMarkerTweezersScale * scaleX, kMarkerTweezersScale * scaleY);
    auto pluck = [this](Sprite* hair, std::int32_t& plucked) {
        // A hair falls for 2 s and may pass the marker again on the way. The flag keeps it from
        // being plucked, and heard, a second time.
        if (!overlaps(hair, hitMarker) || plucked != 0) return;
        plucked = 1;
        hair->runAction(MoveTo::create(kHairFallSeconds, Vec2(hair->getPositionX(), kHairFallY * scaleY)));
        eyebrowRemover->setTexture("eyebrw_remover1.png");
        // The second picture stays on the tweezers for 0.2 s, then eyebrow_anim puts the first one
        // back.
        scheduleOnce(&Spa_Girl::eyebrow_anim, kTweezersOpenDelay);
        kit::playEffect("Twizzer.mp3");
    };
    for (int i = 1; i <= 4; ++i) {
        pluck(hairs1[i], hairs1Plucked[i]);
        pluck(hairs2[i], hairs2Plucked[i]);
    }
}

void Spa_Girl::popPimples(Vec2 t) {
    pimpleRemover->setPosition(t + Vec2(-50, 20));
    hitMarker->setPosition(t + Vec2(-140, 50));
    hitMarker->setScale(kMarkerPimpleScale * scaleX, kMarkerPimpleScale * scaleY);
    for (int i = 1; i <= 6; ++i) {
        if (!overlaps(pimples[i], hitMarker) || pimplePopped[i] != 0) continue;
        // Marks the pimple as gone for good: the flag stops a second pop during the 1 s fade and
        // makes show_all pass it over.
        pimplePopped[i] = 1;
        pimples[i]->runAction(FadeOut::create(kPimplePopSeconds));
        kit::playEffect("Pimple Burst.mp3");
    }
}

void Spa_Girl::onTouchEnded(Touch* touch, Event*) {
    const Vec2 t = touch->getLocation();
    lume::log("%d==%.f %.f", touchCount, t.x, t.y);
    if (tool1Active) {
        // Each branch clears its own flag and puts its tool away, so the next touch starts with
        // nothing in hand.
        tool1Active = 0;
        endScrubber(tool1Icon, tool1InHand, kParkedTool1Unscaled);
    }
    if (showerActive) {
        showerActive = 0;
        endShower(showerIcon);
    }
    if (towelActive) {
        towelActive = 0;
        endTowel(towelIcon);
    }
    if (tool2Active) {
        tool2Active = 0;
        endScrubber(tool2Icon, tool2InHand, scaled(kParkedTool2));
    }
    if (shower2Active) {
        shower2Active = 0;
        endShower(shower2Icon);
    }
    if (towel2Active) {
        towel2Active = 0;
        endTowel(towel2Icon);
    }
    if (plateActive) {
        plateActive = 0;
        // A piece let go anywhere but on its eye goes back to the plate.
        auto backToPlate = [this](Sprite* inHand, Sprite* onPlate) {
            inHand->setPosition(scaled(kParkedShower));
            hitMarker->setPosition(scaled(kParkedShower));
            onPlate->setVisible(true);
        };
        // Only the piece whose turn it is goes back. Before the first is laid, the second is still
        // blocked and untouched; afterwards the first is left to rest or fall, and once both are
        // laid neither is moved here.
        if (pumpkin1Placed == 0) backToPlate(pumpkin1InHand, pumpkin1OnPlate);
        if (pumpkin2Blocked == 0) backToPlate(pumpkin2InHand, pumpkin2OnPlate);
    }
    if (steamerActive) {
        steamerActive = 0;
        steamerIcon->setVisible(true);
        steamerInHand->setPosition(kParkedSteamerUnscaled);
    }
    if (dotRemoverActive) {
        dotRemoverActive = 0;
        // Stops the wash loop alone, by its id, so other effects play on. The scrubbers, showers
        // and towels keep no id for their loops, so they end by stopping every effect.
        AudioEngine::getInstance().stopEffect(washEffectId);
        washStarted = 0;
        frame::sendHome(dotRemover, scaled(kSprayerHome), kSprayerHomeSeconds);
        spraySprite->setVisible(false);
    }
    if (eyebrowRemoverActive) {
        eyebrowRemoverActive = 0;
        frame::sendHome(eyebrowRemover, scaled(kTweezersHome), kTweezersHomeSeconds);
    }
    if (pimpleRemoverActive) {
        pimpleRemoverActive = 0;
        frame::sendHome(pimpleRemover, scaled(kPimpleRemoverHome), kPimpleRemoverHomeSeconds);
    }
    // The tweezers and the pimple remover have shrunk the marker; the scrubbers and the pumpkins
    // count on its resting size.
    hitMarker->setScale(kMarkerRestScale * scaleX, kMarkerRestScale * scaleY);
    hitMarker->setPosition(kParkedMarkerUnscaled);
    // Parked away from the face so that the first move of the next touch cannot find the brush
    // over a mask and count it as applied.
    brush->setPosition(kParkedMarkerUnscaled);
}

void Spa_Girl::endScrubber(Sprite* icon, Sprite* inHand, Vec2 parkedAt) {
    closedEyes->setVisible(false);
    // Only the tool is put away. The mask it rubbed on stays visible, for the shower to wash off.
    icon->setVisible(true);
    inHand->setPosition(parkedAt);
    scrubSoundOn = 0;
    AudioEngine::getInstance().stopAllEffects();
}

void Spa_Girl::endShower(Sprite* icon) {
    closedEyes->setVisible(false);
    showerInHand->setLocalZOrder(kZFace);
    waterParticle->setPosition(scaled(kParkedParticle));
    showerInHand->setVisible(false);
    // The shower's picture holds the spray's whole fall (7 MB at the dense art): hidden until the shower is
    // picked up again, it goes back to its file, and is decoded again in the frame that shows it.
    letGoOfPictures(showerInHand, nullptr);
    icon->setVisible(true);
    showerInHand->setPosition(scaled(kParkedShower));
    showerStarted = 0;
    AudioEngine::getInstance().stopAllEffects();
}

void Spa_Girl::endTowel(Sprite* icon) {
    closedEyes->setVisible(false);
    icon->setVisible(true);
    towelInHand->setPosition(kParkedTowelUnscaled);
    towelSoundOn = 0;
    AudioEngine::getInstance().stopAllEffects();
}

// ---------------------------------------------------------------- effects

void Spa_Girl::clearTexture() { canvasKeeper.rebuild({bgSprite, whiteEyesSprite, charSprite}); }

void Spa_Girl::drawTexture() {
    // Setting the same z-order again changes nothing, so later stamps leave the masks' order alone.
    for (Sprite* mask : {mask1Sprite, mask2Sprite}) mask->setLocalZOrder(kZMaskStamped);
    // Stamps with the brush where it stands now, so the caller has to place it at the stroke point
    // first.
    canvasKeeper.stamp();
}

void Spa_Girl::showermethod() {
    auto fadeMask = [](Sprite* mask) {
        const std::uint8_t o = mask->getOpacity();
        mask->setOpacity(o > kMaskFadeFloor ? static_cast<std::uint8_t>(o - 1) : 0);
    };
    // Only a mask that was rubbed on is washed. One alone brings the dirt down to 150, and it
    // takes both to clear it.
    if (mask1Applied == 1) {
        dirtyFace->setOpacity(kDirtAfterOneMask);
        fadeMask(mask1Sprite);
    }
    if (mask2Applied == 1) {
        dirtyFace->setOpacity(kDirtAfterOneMask);
        fadeMask(mask2Sprite);
    }
    // Has to come after the two blocks above, which have just set the dirt to 150 in this same
    // call; placed earlier, its 0 would be overwritten on every move.
    if (mask1Applied == 1 && mask2Applied == 1) {
        // Washed off for good: the dirt draws nothing from now on, so its picture goes back to its file.
        dirtyFace->setOpacity(0);
        letGoOfPictures(dirtyFace, nullptr);
    }
    for (int i = 1; i <= 10; ++i) {
        const std::uint8_t o = drops[i]->getOpacity();
        // From 0 a drop gains 3 per move: 84 moves bring it to 252, and the 85th sets it to 255.
        if (o >= kDropsFullFrom) {
            drops[i]->setOpacity(255);
        } else {
            drops[i]->setOpacity(static_cast<std::uint8_t>(o + kDropsRise));
            // Tells dryStep that there is water to dry, which is what allows the sparkle.
            dropsWet = 1;
        }
    }
}

void Spa_Girl::dryStep() {
    for (int i = 1; i <= 10; ++i) {
        const std::uint8_t o = drops[i]->getOpacity();
        // A full drop goes from 255 to 49 in 103 moves and is cleared by the 104th. A short shower
        // dries at once: 10 moves give 30, which the first towel move sets to 0.
        if (o <= kDropsDryAt) {
            drops[i]->setOpacity(0);
            // The sparkle comes with the first drop found dry, and both guards are needed.
            // dropsWet keeps a towel on a dry face from setting it off, and particleShown allows
            // one sparkle until show_all clears it.
            if (particleShown == 0 && dropsWet == 1) {
                particleShown = 1;
                show_particle();
            }
        } else {
            drops[i]->setOpacity(static_cast<std::uint8_t>(o - kDropsFall));
        }
    }
}

void Spa_Girl::show_all() {
    // Opens a new round, so that washing and drying again can end in another sparkle.
    particleShown = 0;
    for (int i = 1; i <= 6; ++i)
        if (pimplePopped[i] == 0) pimples[i]->runAction(FadeIn::create(kPimpleReturnSeconds));
}

void Spa_Girl::show_particle() {
    ParticleSystem* sparkle = ParticleSystem::create("MV_ToolCompleteParticle.plist");
    sparkle->setScale(scaleX, scaleY);
    sparkle->setPosition(scaled(kSparkleAt));
    addChild(sparkle, kZEffects);
    // The water that earned this sparkle is used up; the next one needs the shower to wet the
    // drops again.
    dropsWet = 0;
}

void Spa_Girl::eyebrow_anim(float) { eyebrowRemover->setTexture("eyebrw_remover.png"); }
