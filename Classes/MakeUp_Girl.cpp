// The makeup activity: layout, the tool bar and its pages, the catalogues, painting by uncovering and the
// canvas rebuilds, and the snapshot wired to the shared keeper.
#include "Classes/MakeUp_Girl.h"

#include "Classes/ActivityFrame.h"
#include "Classes/CatalogueGrid.h"
#include "Classes/GameState.h"
#include "Classes/SceneKit.h"
#include "engine/base/log.h"
#include "engine/input/touch.h"
#include "engine/platform/services.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu.h"
#include "engine/ui/table_view_cell.h"

using namespace lume;

namespace {

// Timings, in seconds.
constexpr float kToolGateSeconds = 1.2f;   // side panel: picking up tools
constexpr float kArrowGateSeconds = 1.2f;  // bottom panel: the page arrows
constexpr float kToolHomeSeconds = 0.5f;

// Design points.
const Vec2 kFaceCentre{384, 512};
const Vec2 kFeaturesAt{368, 456};  // every overlay family but the eyes' sits here
const Vec2 kEyesAt{365, 456};
const Vec2 kDefaultLipsAt{377, 566};
const Vec2 kBottomPanelAt{384, 190};
const Vec2 kSidePanelAt{1000, 529};
const Vec2 kGridBottomLeft{1000, 215};
const Size kGridViewSize{130, 550};
constexpr float kGridOpenX = 660;
constexpr float kSidePanelInX = 700;
// The same x at which the side panel and the grids are created, so view_out brings a panel back to
// where it started.
constexpr float kOutX = 1000;  // past the right edge of the design width
constexpr float kOffPageLeftX = -416;
constexpr float kOffPageRightX = 1000;
const Vec2 kHomeMenuAt{82, 800};
const Vec2 kNextButtonAt{1000, 870};
const Vec2 kPrevArrowAt{50, 75};
const Vec2 kNextArrowAt{720, 75};
const Vec2 kShareButtonAt{-82, 710};
const Vec2 kCameraAt{710, 870};
const Vec2 kMoreAt{82, 890};
// The guide subtracts the same lift when it aims the finger: for the brow spot at y 620 the hint
// ends at y 570, and the stamp lands 50 higher.
constexpr float kStampLiftPoints = 50;  // the stamp lands this far above the stroke point
const Vec2 kClosedEyesAt{368, 548};     // the closed eyes' picture is drawn around the girl's eyes here
constexpr const char* kClosedEyesImage = "closed_eyes_makeup.png";

// Where the guide carries each painted tool's stamp: brow, upper lid, lashes, lips, cheek (design points).
struct FaceSpot {
    int tag;
    Vec2 at;
};

// Points, used as they are.
const Vec2 kBrushParkedAtStart{1000000, 100000};
const Vec2 kBrushParkedAfterTouch{10000, 10000};
const Vec2 kWandParked{10000, 10000};

// Scales and opacities.
constexpr float kArrowPressedScale = 1.1f;  // of (scaleX, scaleY)
constexpr float kEyebrowPictureScale = 0.6f;
constexpr std::uint8_t kArrowDimmed = 150;
constexpr std::uint8_t kArrowFull = 255;

// z-orders.
constexpr int kZFace = 0;
constexpr int kZMaskara = 1;
// The canvas lies above the face parts and the painted styles (z 0 and 1), so making one of those
// visible changes nothing on view until the brush uncovers it or a rebuild draws it in. Hair (11)
// and earrings (12) lie above the canvas and show directly.
constexpr int kZCanvas = 3;
constexpr int kZBar = 10;
constexpr int kZHair = 11;
constexpr int kZPanel = 12;  // earrings, side panel, grids and the frame controls
constexpr int kZTools = 13;
// Behind the background at z 0: the brush is a child of the scene but is seen through the stamps
// it leaves on the canvas, not as a sprite.
constexpr int kZNeverSeen = -100;

// Catalogues.
constexpr ssize_t kStylesPerCategory = 8;
const Size kCellSize{85, 110};  // points, not scaled

// The grid tags; 105 was never used.
constexpr int kEyeballTag = 101;
constexpr int kEyebrowTag = 102;
constexpr int kEyeshadowTag = 103;
constexpr int kMaskaraTag = 104;
constexpr int kEarringTag = 106;
constexpr int kBlushTag = 107;
constexpr int kLipsTag = 108;

// Painted cosmetics alone need a spot. Lenses and earrings show as soon as they are chosen, and
// guideHint leaves its loop before it would look one up for them.
constexpr FaceSpot kFaceSpots[] = {{kEyebrowTag, {269, 620}}, {kEyeshadowTag, {269, 562}}, {kMaskaraTag, {269, 548}},
                                   {kLipsTag, {368, 402}},    {kBlushTag, {248, 467}}};

// Styles count from 1 and the array from 0, so style 3 shows family[2]. With 0, or anything above
// 8, the whole family ends up hidden.
void showOnly(const std::array<Sprite*, 8>& family, std::int32_t style) {
    for (Sprite* s : family) s->setVisible(false);
    if (style >= 1 && style <= 8) family[static_cast<std::size_t>(style - 1)]->setVisible(true);
}

}  // namespace

// The references point into the scene (or at the shared N_ values), so a copy of a Category still
// writes to the real fields. The plain sprite pointers are taken when categories() runs, so call
// it only after the tools and the face exist, and do not keep an entry beyond the scene.
struct MakeUp_Girl::Category {
    int tag;
    GridView*& grid;
    Family& styles;
    // Picking the tool up.
    Sprite* tool;
    Sprite* otherTool;      // the mascara wand picks the mascara up too
    const char* toolSound;  // nullptr: silent
    // Null for lenses and earrings: touching their tool opens the catalogue but leaves nothing in
    // the hand to paint with.
    bool* active;           // the painted categories' flag
    // The catalogue.
    const char* pictureFormat;
    float pictureX;                    // the picture's left edge in its cell, design points
    std::optional<float> pictureScale; // of (scaleX, scaleY); none: the picture's natural size
    // Choosing a style.
    std::int32_t& global;
    // init sets these to 0 but leaves the N_ values alone, so a new visit starts with no style in
    // hand even when an earlier choice is still recorded globally.
    std::int32_t* sceneIndex;  // the painted categories' own index
    bool shownAtOnce;          // lenses and earrings are not painted on
    Sprite* hiddenByChoice;    // the default eyes give way to a lens
    const char* choiceSound;
    void (MakeUp_Girl::*rebuild)();  // nullptr: the canvas stays as it is
};

// active and index are references, so a Painter passed as const still reads and clears the scene's
// own flag. styles and index together name the one sprite that is shown under the canvas during a
// stroke.
struct MakeUp_Girl::Painter {
    bool& active;
    Sprite* follower;
    Vec2 followOffset;  // from the finger, unscaled
    Family& styles;
    const std::int32_t& index;
    // The first move of a stroke therefore stamps wherever the brush was parked, out of view. At
    // scale 1, a finger at (300, 400) leaves the brush at (425, 440), and the next stamp goes
    // there.
    bool stampsWhereLeft;     // the eyeshadow stamps where the previous move left the brush
    // Matters to the canvas for the eyeshadow alone: the other tools move the brush to the stroke
    // point again before they stamp.
    Vec2 brushLeftAt;         // from the finger after the stamp, design points
    Sprite* hiddenWhileHeld;  // the mascara tube, while its wand paints
    std::optional<Vec2> home; // design point the follower slides back to; none: it is parked off view
};

// In the order the tool block tests the tools; the first five are painted.
std::array<MakeUp_Girl::Category, 7> MakeUp_Girl::categories() {
    // The order also decides which tool the guide offers first on a page. The eyeshadow is picked
    // up by its box, while its painter moves eyeshadowTool, the applicator lying beside it. The
    // mascara is listed with both tube and wand.
    return {{
        {kEyebrowTag, eyebrowGrid, eyebrowStyles, eyebrowTool, nullptr, "EyeBrow1.mp3", &eyebrowActive,
         "Girl_Makeup_Side_Eyebrow_%zd.png", 5, kEyebrowPictureScale, N_eyebrow, &eyebrowIndex, false, nullptr,
         "eyebrow.mp3", &MakeUp_Girl::eyebrwoclear},
        {kEyeshadowTag, eyeshadowGrid, eyeshadowStyles, eyeshadowBox, nullptr, "Eyeshadow (1).mp3",
         &eyeshadowActive, "Girl_Makeup_Side_Eyeshadow_%zd.png", 10, std::nullopt, N_eyeshadow, &eyeshadowIndex,
         false, nullptr, "Eyeshadow.mp3", &MakeUp_Girl::eyeshadowoclear},
        {kMaskaraTag, maskaraGrid, maskaraStyles, maskaraPanelTool, maskaraTool, nullptr, &maskaraActive,
         "Girl_Makeup_Side_Maskara_%zd.png", 5, std::nullopt, N_maskara, &maskaraIndex, false, nullptr,
         "Necklace.mp3", &MakeUp_Girl::maskaraclear},
        {kLipsTag, lipsGrid, lipsStyles, lipsTool, nullptr, "Lipstick (2).mp3", &lipsActive,
         "Girl_Makeup_Side_Lips_%zd.png", 0, std::nullopt, N_lips, &lipsIndex, false, nullptr, "Lips.mp3",
         &MakeUp_Girl::lipsclear},
        {kBlushTag, blushGrid, blushStyles, blusherTool, nullptr, "Blush (1).mp3", &blusherActive,
         "Girl_Makeup_Side_Blush_%zd.png", 10, std::nullopt, N_blusher, &blusherIndex, false, nullptr,
         "Blush.mp3", &MakeUp_Girl::blusherclear},
        {kEyeballTag, eyeballGrid, eyeballStyles, eyeballTool, nullptr, "Eyelens (2).mp3", nullptr,
         "Girl_Makeup_Side_Eyeball_%zd.png", 10, std::nullopt, N_eyeball, nullptr, true, defaultEyeball,
         "iball1.mp3", &MakeUp_Girl::eyeballclear},
        {kEarringTag, earringGrid, earringStyles, earringTool, nullptr, "Earings (4).mp3", nullptr,
         "Girl_Makeup_Side_Earring_%zd.png", 5, std::nullopt, N_earring, nullptr, true, nullptr, "Hair.mp3",
         nullptr},
    }};
}

// In the order a move runs them.
std::array<MakeUp_Girl::Painter, 5> MakeUp_Girl::painters() {
    // The home points repeat the places createToolBar gives the same tools, and their x the
    // pager's page positions; change them together, or a tool will come to rest away from its
    // place in the bar. The mascara wand has no home, since it belongs to no page.
    return {{
        {eyebrowActive, eyebrowTool, {0, 60}, eyebrowStyles, eyebrowIndex, false, {0, 110}, nullptr,
         Vec2(170, 82)},
        {eyeshadowActive, eyeshadowTool, {50, 25}, eyeshadowStyles, eyeshadowIndex, true, {125, 40}, nullptr,
         Vec2(568, 75)},
        {maskaraActive, maskaraTool, {-50, 0}, maskaraStyles, maskaraIndex, false, {-120, 10}, maskaraPanelTool,
         std::nullopt},
        {lipsActive, lipsTool, {0, 50}, lipsStyles, lipsIndex, false, {0, 120}, nullptr, Vec2(555, 100)},
        {blusherActive, blusherTool, {-50, 50}, blushStyles, blusherIndex, false, {-90, 110}, nullptr,
         Vec2(286, 67)},
    }};
}

// Gives nothing for a null grid or an unknown tag, and the table callbacks then do nothing. The
// copy returned still refers to the scene's fields, so tableCellTouched can write through it.
std::optional<MakeUp_Girl::Category> MakeUp_Girl::categoryOfGrid(const TableView* grid) {
    for (const Category& c : categories())
        if (grid && c.tag == grid->getTag()) return c;
    return std::nullopt;
}

Scene* MakeUp_Girl::createScene() { return kit::sceneWith<MakeUp_Girl>(); }

MakeUp_Girl* MakeUp_Girl::create() { return createAutoreleased<MakeUp_Girl>(); }

bool MakeUp_Girl::init() {
    if (!Layer::init()) return false;
    // Never 0: a later visit must not overwrite the pictures of an earlier one.
    SNAP = SnapshotKeeper::lastSavedNumber();
    eyebrowActive = eyeshadowActive = maskaraActive = lipsActive = blusherActive = false;
    eyebrowIndex = eyeshadowIndex = maskaraIndex = lipsIndex = blusherIndex = 0;
    bottomPanelBusy = sidePanelBusy = 0;
    touchCount = 0;

    const kit::DesignSpace ds = kit::readAndLogDesignSpace();
    visibleSize = ds.visibleSize;
    // The scales must be set before the create functions below, which size and place everything
    // with them.
    scaleX = ds.scaleX;
    scaleY = ds.scaleY;

    setTouchEnabled(true, true);
    setKeypadEnabled(true);

    // These four run in dependency order: the canvas made in createControls is filled from the
    // face sprites, and the snapshot setup after them is handed the home menu and the grids by
    // value.
    createFace();
    createToolBar();
    createCatalogues();
    createControls();

    SnapshotKeeper::Differences differences;
    differences.cameraPress = 0.9f;
    // The list of nodes to hide is built when the keeper asks for it, so it reads the fields as
    // they are then, not as they were during init.
    differences.hides = [this] {
        return std::vector<Node*>{nextButton,  cameraButton,  shareButton,   moreButton, homeMenu,
                                  sidePanel,   eyeballGrid,   eyebrowGrid,   eyeshadowGrid, maskaraGrid,
                                  earringGrid, blushGrid,     lipsGrid,      flash};
    };
    differences.thirdButtonFile = "next_btn.png";
    differences.thirdButtonAction = [this] { nxt_method(); };
    differences.pulseCancelEverySnapshot = true;
    // The snapshot goes through the scene's own snap, not straight to the keeper, so that the
    // scene's pointers to the panel's sprites are refreshed afterwards.
    differences.scheduleSnap = [this] { scheduleOnce(&MakeUp_Girl::snap, SnapshotKeeper::kSnapDelay); };
    snapshot.setUp(this, homeMenu,
                   {eyeballGrid, eyebrowGrid, eyeshadowGrid, maskaraGrid, earringGrid, blushGrid, lipsGrid},
                   std::move(differences));
    return true;
}

void MakeUp_Girl::createFace() {
    const kit::DesignSpace ds = kit::readDesignSpace();
    auto face = [&](const char* file, Vec2 at, int z) {
        return kit::addSprite(this, file, ds.at(at.x, at.y), scaleX, scaleY, z);
    };
    bgSprite = kit::addSprite(this, "Girl_Makeup_BG.jpg", Vec2(visibleSize.width / 2, visibleSize.height / 2), scaleX,
                              scaleY, kZFace);
    charSprite = face("Girl_Makeup_char.png", kFaceCentre, kZFace);
    hairSprite = face("girl_makeup_dflt_hair.png", kFaceCentre, kZHair);
    whiteEyesSprite = face("girl_makeup_dflt_white_eyes.png", kFaceCentre, kZFace);
    defaultEyebrow = face("Girl_Makeup_Use_Eyebrow_4.png", kFeaturesAt, kZFace);
    defaultEyeball = face("Girl_Makeup_Use_Eyeball_2.png", kEyesAt, kZFace);
    defaultLips = face("girl_makeup_dflt_lips.png", kDefaultLipsAt, kZFace);
    defaultMaskara = face("Girl_Makeup_Use_Maskara_1.png", kFeaturesAt, kZMaskara);
    bottomPanel = face("makeup_bottom_panel.png", kBottomPanelAt, kZBar);

    // Loads pictures 1 to 8 into slots 0 to 7, all hidden. From then on a visible sprite means
    // that the style has been put on, which is how guideHint tells whether the girl wears
    // anything.
    auto family = [&](Family& styles, const char* format, Vec2 at, int z) {
        for (int i = 1; i <= 8; ++i) {
            Sprite* s = face(kit::numbered(format, i).c_str(), at, z);
            s->setVisible(false);
            styles[static_cast<std::size_t>(i - 1)] = s;
        }
    };
    family(eyebrowStyles, "Girl_Makeup_Use_Eyebrow_%d.png", kFeaturesAt, kZFace);
    family(eyeshadowStyles, "Girl_Makeup_Use_Eyeshadow_%d.png", kFeaturesAt, kZFace);
    family(eyeballStyles, "Girl_Makeup_Use_Eyeball_%d.png", kEyesAt, kZFace);
    family(maskaraStyles, "Girl_Makeup_Use_Maskara_%d.png", kFeaturesAt, kZMaskara);
    family(blushStyles, "Girl_Makeup_Use_Blush_%d.png", kFeaturesAt, kZFace);
    family(lipsStyles, "Girl_Makeup_Use_Lips_%d.png", kFeaturesAt, kZFace);
    family(earringStyles, "Girl_Makeup_Use_Earring_%d.png", kFeaturesAt, kZPanel);
}

// The first page's three tools are created in place; the rest wait past the right edge at their
// final height, so that turning a page has only to move them sideways.
void MakeUp_Girl::createToolBar() {
    const kit::DesignSpace ds = kit::readDesignSpace();
    auto tool = [&](const char* file, float x, float y) {
        return kit::addSprite(this, file, ds.at(x, y), scaleX, scaleY, kZTools);
    };
    eyebrowTool = tool("eyebrow_tool.png", 170, 82);
    eyeshadowBox = tool("eyeshadow_box.png", 540, 97);
    eyeshadowTool = tool("use_eyeshadow_tool.png", 568, 75);
    maskaraPanelTool = tool("panel_maskara_tool.png", kOffPageRightX, 100);
    maskaraTool = tool("use_maskara_tool.png", kOffPageRightX, 102);
    lipsTool = tool("lips_tool.png", kOffPageRightX, 100);
    blusherBox = tool("blusher_box.png", kOffPageRightX, 65);
    blusherTool = tool("blusher_tool.png", kOffPageRightX, 67);
    eyeballTool = tool("eyeball_tool.png", kOffPageRightX, 62);
    earringTool = tool("earring_tool.png", kOffPageRightX, 126);
    // One list per page, each tool with its design x when that page is showing. The mascara wand
    // is left out on purpose: it comes into view by following the finger and is parked far away
    // afterwards. The lists copy the sprite pointers, so the pager can be made only once all tools
    // exist.
    pager.emplace(std::array<std::vector<frame::ToolBarPager::Tool>, frame::ToolBarPager::kPages>{{
                      {{eyebrowTool, 170}, {eyeshadowBox, 540}, {eyeshadowTool, 568}},
                      {{maskaraPanelTool, 197}, {lipsTool, 555}},
                      {{blusherBox, 210}, {blusherTool, 286}, {eyeballTool, 562}},
                      {{earringTool, 380}},
                  }},
                  kOffPageLeftX, kOffPageRightX, scaleX, false);
}

// All seven grids share one closed position and one open position, which is why openCatalogue has
// to send the other six away.
void MakeUp_Girl::createCatalogues() {
    const kit::DesignSpace ds = kit::readDesignSpace();
    sidePanel = kit::addSprite(this, "side_panel.png", ds.at(kSidePanelAt.x, kSidePanelAt.y), scaleX, scaleY, kZPanel);
    auto grid = [&](int tag) {
        return catalogue::addGrid(
            this, this,
            catalogue::Layout{tag, Size(kGridViewSize.width * scaleX, kGridViewSize.height * scaleY),
                              ds.at(kGridBottomLeft.x, kGridBottomLeft.y), kZPanel});
    };
    eyeballGrid = grid(kEyeballTag);
    eyebrowGrid = grid(kEyebrowTag);
    eyeshadowGrid = grid(kEyeshadowTag);
    maskaraGrid = grid(kMaskaraTag);
    earringGrid = grid(kEarringTag);
    blushGrid = grid(kBlushTag);
    lipsGrid = grid(kLipsTag);
}

void MakeUp_Girl::createControls() {
    const kit::DesignSpace ds = kit::readDesignSpace();
    // The average of the two scales keeps these buttons in proportion where scaleX and scaleY
    // differ; at 1.0 and 1.2 both sides are drawn at 1.1.
    const float m = ds.avg();
    const frame::HomeControl home = frame::addHomeControl(this, ds, kHomeMenuAt, kZPanel, [this] { replay_method(); });
    homeItem = home.item;
    homeMenu = home.menu;
    nextButton = kit::addSprite(this, "next_btn.png", ds.at(kNextButtonAt.x, kNextButtonAt.y), m, m, kZBar);
    prevArrow = kit::addSprite(this, "next_previous.png", ds.at(kPrevArrowAt.x, kPrevArrowAt.y), scaleX, scaleY, kZBar);
    // The bar opens on page 0, where there is nothing to go back to. Both arrows use one picture,
    // flipped for the forward one.
    prevArrow->setOpacity(kArrowDimmed);
    nextArrow = kit::addSprite(this, "next_previous.png", ds.at(kNextArrowAt.x, kNextArrowAt.y), scaleX, scaleY, kZBar);
    nextArrow->setFlippedX(true);
    nextArrow->setOpacity(kArrowFull);

    // Drawn into the snapshots at the design size: as sharp as the art.
    faceCanvas = canvasKeeper.createCanvas(this, visibleSize, ds.at(kFaceCentre.x, kFaceCentre.y), kZCanvas,
                                           UncoverCanvas::Pixels::ArtDensity);
    // Fills the new canvas with the default face, so that it looks like the layers it covers. It
    // needs the canvas from the line above and the sprites from createFace.
    clearTexture();
    brush = canvasKeeper.createBrush(this, "Main_Brush_1.png", scaleX + scaleY, kBrushParkedAtStart, kZNeverSeen);

    shareButton = kit::addSprite(this, "share_btn.png", ds.at(kShareButtonAt.x, kShareButtonAt.y), m, m, kZPanel);
    cameraButton = snapshot.addCameraControl(this, ds, kCameraAt, kZPanel);
    moreButton = frame::addMoreControl(this, ds, kMoreAt, kZPanel);
    photoFrame = snapshot.addPhotoFrame(this, ds);
    flash = snapshot.addFlash(this, ds);
}

// ---------------------------------------------------------------- activity frame

void MakeUp_Girl::replay_method() { frame::openChooser(); }

void MakeUp_Girl::nxt_method() {
    AdsShare::getInstance().showFullScreenAd();
    frame::goOnThroughLoading(3);
}

// Every caller slides the side panel itself in, whatever it passes.
void MakeUp_Girl::view_in(Node*) { frame::slideToX(sidePanel, kSidePanelInX, scaleX, false); }

void MakeUp_Girl::view_out(Node* node) { frame::slideToX(node, kOutX, scaleX, false); }

// The two callbacks reopen the touch gates: closeGate is given one of them with a delay, and a
// count of 0 lets the next touch through.
void MakeUp_Girl::side_panel_t(float) { sidePanelBusy = 0; }

void MakeUp_Girl::bottom_panel_t(float) { bottomPanelBusy = 0; }

void MakeUp_Girl::snap(float) {
    // The keeper must take the snapshot first; the getters are read after it, so the fields name
    // the sprites of the current panel. From here on shareButton means the keeper's button, not
    // the one createControls placed off the left edge.
    snapshot.snap();
    snapshotSprite = snapshot.snapshotSprite();
    cancelButton = snapshot.cancelButton();
    shareButton = snapshot.shareButton();
    panelNextButton = snapshot.thirdButton();
}

void MakeUp_Girl::onKeyReleased(KeyCode keyCode, Event*) { frame::backKeyToChooser(keyCode); }

// ---------------------------------------------------------------- tool bar and catalogues

void MakeUp_Girl::panel_scroll(int direction) {
    kit::playEffect("Button.mp3");
    // The tests below look at toolPage after the turn. Going forward from 0 to 1 brightens the
    // back arrow, and from 2 to 3 dims the forward one; going back from 3 to 2 and from 1 to 0
    // undoes this.
    if (pager->turn(direction, toolPage) == frame::ToolBarPager::Turn::PastLast) return;
    if (direction == 2 && toolPage == 1) prevArrow->setOpacity(kArrowFull);
    if (direction == 2 && toolPage == 3) nextArrow->setOpacity(kArrowDimmed);
    if (direction == 1 && toolPage == 0) prevArrow->setOpacity(kArrowDimmed);
    if (direction == 1 && toolPage == 2) nextArrow->setOpacity(kArrowFull);
}

// The chosen grid stops at 660 and the panel at 700, both design x. The other grids are sent out
// without asking which one was open, so at most one catalogue stays in view.
void MakeUp_Girl::openCatalogue(GridView* grid) {
    frame::slideToX(grid, kGridOpenX, scaleX, false);
    view_in(sidePanel);
    for (GridView* other : {eyeballGrid, eyebrowGrid, eyeshadowGrid, maskaraGrid, earringGrid, blushGrid, lipsGrid})
        if (other != grid) view_out(other);
}

ssize_t MakeUp_Girl::numberOfCellsInTableView(TableView*) { return kStylesPerCategory; }

Size MakeUp_Girl::tableCellSizeForIndex(TableView*, ssize_t) { return kCellSize; }

TableViewCell* MakeUp_Girl::tableCellAtIndex(TableView* table, ssize_t idx) {
    // The table asks by index from 0 while the pictures are numbered from 1: row 0 of the lips
    // grid shows Girl_Makeup_Side_Lips_1.png.
    const std::optional<Category> c = categoryOfGrid(table);
    if (!c) return nullptr;
    const std::string file = kit::numbered(c->pictureFormat, static_cast<int>(idx + 1));
    catalogue::PicturePlace place{Vec2(c->pictureX * scaleX, 0)};
    if (c->pictureScale) {
        // Of the seven, the eyebrow pictures alone set this: at a scale of 1.5 they are drawn at
        // 0.6 * 1.5 = 0.9.
        place.scaleX = *c->pictureScale * scaleX;
        place.scaleY = *c->pictureScale * scaleY;
    }
    return catalogue::pictureCell(table, file, place);
}

void MakeUp_Girl::tableCellTouched(TableView* table, TableViewCell* cell) {
    const ssize_t i = cell->getIdx();
    lume::log("cell==%zd", i);
    const std::optional<Category> c = categoryOfGrid(table);
    // The range check keeps the style within 1 to 8, the range showOnly and the style arrays can
    // take.
    if (!c || i < 0 || i >= kStylesPerCategory) return;
    const std::int32_t style = static_cast<std::int32_t>(i + 1);
    c->global = style;
    if (c->sceneIndex) *c->sceneIndex = style;
    // This has to come before the rebuild: a lens lies under the canvas, so eyeballclear must find
    // the new one already visible. Earrings lie above the canvas and need no rebuild.
    if (c->shownAtOnce) {
        if (c->hiddenByChoice) c->hiddenByChoice->setVisible(false);
        showOnly(c->styles, style);
    }
    // For a painted cosmetic the rebuild leaves out its own family, so the old style goes and the
    // default look returns until the new one is stroked on. Choosing lips 5 after painting lips 2
    // clears the mouth at once; lips 5 is made visible under the canvas by the next stroke.
    if (c->rebuild) (this->*c->rebuild)();
    kit::playEffect(c->choiceSound);
}

// ---------------------------------------------------------------- the guide

guide::Hint MakeUp_Girl::guideHint(const guide::Seen& seen) {
    if (snapshot.isShowing()) return snapshot.guideHint(seen.hintsInRow);
    // Between the press on the camera and the panel the keeper is neither showing nor idle, and no
    // hint is given.
    if (!snapshot.isIdle()) return {};
    const std::array<Category, 7> all = categories();
    bool painted = false;
    // Visibility is the test here, not the index: a style that was chosen but not yet stroked on
    // does not count.
    for (const Category& c : all) painted = painted || kit::anyVisible(c.styles);
    for (const Category& c : all) {
        if (!guide::onScreen(c.grid, visibleSize)) continue;
        // Lenses and earrings have no index of their own, so a visible sprite stands for the
        // choice.
        const bool chosen = c.sceneIndex ? *c.sceneIndex != 0 : kit::anyVisible(c.styles);
        if (!chosen) return guide::tapOn(catalogue::firstPicture(c.grid));
        // Past this point the open catalogue's style is on her face, so painted is true and the
        // camera hint follows. A painted cosmetic that was chosen but has no visible sprite goes
        // on to the drag hint instead.
        if (!c.sceneIndex || kit::anyVisible(c.styles)) break;
        for (const FaceSpot& spot : kFaceSpots)
            if (spot.tag == c.tag)
                return guide::Hint::drag(guide::centreOf(c.tool),
                                         Vec2(spot.at.x * scaleX, (spot.at.y - kStampLiftPoints) * scaleY));
    }
    if (painted) return guide::tapOn(cameraButton);
    // Reached while she wears nothing and no catalogue gives a hint: the first tool in view is
    // offered, or the forward arrow if no tool is on screen.
    for (const Category& c : all)
        if (guide::onScreen(c.tool, visibleSize)) return guide::tapOn(c.tool);
    return guide::tapOn(nextArrow);
}

guide::Blink MakeUp_Girl::guideBlink() {
    // The last value permits the blink only while no snapshot is under way, so closed eyes do not
    // get into a picture.
    return {kClosedEyesImage, Vec2(kClosedEyesAt.x * scaleX, kClosedEyesAt.y * scaleY), Vec2(scaleX, scaleY),
            snapshot.isIdle()};
}

// ---------------------------------------------------------------- touches

bool MakeUp_Girl::onTouchBegan(Touch* touch, Event*) {
    const Vec2 t = touch->getLocation();
    touchCount += 1;
    // While the panel is up it takes the whole touch, so the tools, arrows and camera behind it
    // cannot react.
    if (snapshot.isShowing()) {
        snapshot.panelTouch(t);
        return true;
    }
    if (kit::hits(moreButton, t)) frame::pressMore(moreButton, (scaleX + scaleY) / 2);
    if (kit::hits(cameraButton, t) && snapshot.isIdle()) snapshot.start();
    // Both gates are asked before any hit test, so they are not told whether the touch lands on an
    // arrow or a tool. Each has its own count, which lets an arrow press and a tool pick-up wait
    // independently.
    if (frame::closeGate(bottomPanelBusy, this, &MakeUp_Girl::bottom_panel_t, kArrowGateSeconds)) {
        const Vec2 rest(scaleX, scaleY);
        const Vec2 pressed(kArrowPressedScale * scaleX, kArrowPressedScale * scaleY);
        if (kit::hits(nextArrow, t)) {
            nextArrow->runAction(kit::pressAnimation(pressed, rest));
            panel_scroll(2);
        }
        if (kit::hits(prevArrow, t)) {
            prevArrow->runAction(kit::pressAnimation(pressed, rest));
            panel_scroll(1);
        }
    }
    if (frame::closeGate(sidePanelBusy, this, &MakeUp_Girl::side_panel_t, kToolGateSeconds)) pickUpTools(t);
    return true;
}

void MakeUp_Girl::pickUpTools(Vec2 t) {
    // The loop does not stop at the first hit. Where two tools overlap both are picked up, and the
    // later one in the list has its catalogue left open, because openCatalogue sends the earlier
    // grid out.
    for (const Category& c : categories()) {
        if (!kit::hits(c.tool, t) && !kit::hits(c.otherTool, t)) continue;
        if (c.toolSound) kit::playEffect(c.toolSound);
        // The flag lasts until the finger is lifted. Painting thus takes a fresh touch on the tool
        // after the style is chosen, dragged from the bar to the face without letting go.
        if (c.active) *c.active = true;
        openCatalogue(c.grid);
    }
}

void MakeUp_Girl::onTouchMoved(Touch* touch, Event*) {
    const Vec2 t = touch->getLocation();
    for (const Painter& p : painters())
        if (p.active) paint(p, t);
}

// One step of a stroke: the tool follows the finger, the chosen style is made visible under the
// canvas, and the brush uncovers it there. The tool moves even when no stamp is due.
void MakeUp_Girl::paint(const Painter& p, Vec2 t) {
    if (p.hiddenWhileHeld) p.hiddenWhileHeld->setVisible(false);
    p.follower->setPosition(t + p.followOffset);
    // With no style chosen yet the family is left as it is; the tool still follows and the brush
    // still stamps.
    if (p.index != 0) showOnly(p.styles, p.index);
    strokeEnd = t;
    // An empty result means this move makes no stamp, and the brush stays where it was.
    const std::optional<Vec2> at =
        UncoverCanvas::strokePoint(strokeStart, strokeEnd, Vec2(0, kStampLiftPoints * scaleY));
    if (!at) return;
    // The brush must be in place before drawTexture, which stamps it at its current position. The
    // eyeshadow skips this step and uses the position set at the end of its last stamp.
    if (!p.stampsWhereLeft) brush->setPosition(*at);
    drawTexture();
    brush->setPosition(t + Vec2(p.brushLeftAt.x * scaleX, p.brushLeftAt.y * scaleY));
}

void MakeUp_Girl::onTouchEnded(Touch* touch, Event*) {
    const Vec2 t = touch->getLocation();
    lume::log("%d==%.f %.f", static_cast<int>(touchCount), t.x, t.y);
    // onTouchCancelled comes through here too, so each held tool is put down however the touch
    // ends.
    for (const Painter& p : painters())
        if (p.active) putDown(p);
    // Without this the eyeshadow's next stroke would begin with a stamp where the last one ended.
    brush->setPosition(kBrushParkedAfterTouch);
}

void MakeUp_Girl::putDown(const Painter& p) {
    p.active = false;
    if (p.hiddenWhileHeld) p.hiddenWhileHeld->setVisible(true);
    // Homes are design points and are scaled here: at scale 0.5 the eyebrow tool slides back to
    // (85, 41). The wand has none and is moved out of view at once, just after its tube is shown
    // again.
    if (p.home) {
        frame::sendHome(p.follower, Vec2(p.home->x * scaleX, p.home->y * scaleY), kToolHomeSeconds);
    } else {
        p.follower->setPosition(kWandParked);
    }
}

// ---------------------------------------------------------------- the canvas

std::array<Node*, 7> MakeUp_Girl::baseLayers() const {
    // The order is the order in which the parts are handed to the canvas, from the background up:
    // the white of the eyes comes before the eyeball, and the default lips come last.
    return {bgSprite, charSprite, defaultEyebrow, whiteEyesSprite, defaultEyeball, defaultMaskara, defaultLips};
}

// Leaves out all the style families, so the canvas shows the bare default face.
void MakeUp_Girl::clearTexture() { canvasKeeper.rebuildFrom(baseLayers()); }

// The rule for the painted cosmetics' rebuilds: pass every family that belongs in the canvas
// except the one just chosen, so that its old style disappears and the rest of the makeup stays.
// Earrings are in none of them, as they are drawn above the canvas.
void MakeUp_Girl::eyebrwoclear() {
    canvasKeeper.rebuildFrom(baseLayers(), eyeshadowStyles, eyeballStyles, maskaraStyles, blushStyles, lipsStyles);
}

void MakeUp_Girl::eyeshadowoclear() {
    canvasKeeper.rebuildFrom(baseLayers(), eyebrowStyles, eyeballStyles, maskaraStyles, blushStyles, lipsStyles);
}

// The mascara's own order: its default lashes go on after the eyeshadow, not before the lips.
void MakeUp_Girl::maskaraclear() {
    // Lists the layers one by one because baseLayers would put the default lashes too early. A new
    // base layer has to be added here as well as there.
    canvasKeeper.rebuildFrom(bgSprite, charSprite, defaultEyebrow, whiteEyesSprite, defaultEyeball, defaultLips,
                             eyebrowStyles, eyeballStyles, eyeshadowStyles, defaultMaskara, blushStyles, lipsStyles);
}

void MakeUp_Girl::blusherclear() {
    canvasKeeper.rebuildFrom(baseLayers(), eyebrowStyles, eyeshadowStyles, eyeballStyles, maskaraStyles, lipsStyles);
}

void MakeUp_Girl::lipsclear() {
    canvasKeeper.rebuildFrom(baseLayers(), eyebrowStyles, eyeshadowStyles, eyeballStyles, maskaraStyles, blushStyles);
}

// Lenses are not painted: the chosen one goes into the canvas with every other shown overlay.
void MakeUp_Girl::eyeballclear() {
    // Unlike the painted cosmetics, this one passes its own family too; without it the chosen lens
    // would stay hidden beneath the canvas.
    canvasKeeper.rebuildFrom(baseLayers(), eyebrowStyles, eyeshadowStyles, eyeballStyles, maskaraStyles, lipsStyles,
                             blushStyles);
}

// Stamps the brush wherever it stands, so the caller has to position it first.
void MakeUp_Girl::drawTexture() { canvasKeeper.stamp(); }
