// The dress-up activity: the layout, the wardrobe grids' cells and choices, and the touch handling that opens
// a category's grid; the six categories are one table.
#include "Classes/Dreesup_View.h"

#include "Classes/ActivityFrame.h"
#include "Classes/CatalogueGrid.h"
#include "Classes/GameState.h"
#include "Classes/GridView.h"
#include "Classes/Navigation.h"
#include "Classes/SceneKit.h"
#include "engine/base/log.h"
#include "engine/input/touch.h"
#include "engine/platform/director.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu.h"

using namespace lume;

namespace {

// Must match the size of Family in the header, which is a fixed 8: createWornItems writes slots 0
// to kItemsPerCategory - 1, so a larger value here alone would run past the end of the array.
constexpr int kItemsPerCategory = 8;
const Size kCellSize{85, 150};  // points, not scaled: the grid's view is

// Timings, in seconds.
constexpr float kSidePanelGateSeconds = 1.1f;
constexpr float kEndlessSparkleSeconds = 0.25f;  // only if the sparkle's file ever forgets its own duration
constexpr float kCameraPressScale = 0.7f;        // of the mean scale

// Design X of the slides.
constexpr float kGridInX = 640;   // a grid's left edge when open
constexpr float kPanelInX = 692;  // the panel's centre when in
constexpr float kOutX = 1000;     // past the right edge
constexpr float kParkedX = 1200;  // where the panel and grids wait at the start

// Scales, as fractions of the per-axis or mean scale.
constexpr float kMakeupScale = 0.19f;  // the makeup's face overlays on the smaller dress-up figure
constexpr float kToolBeatScale = 1.1f;

// z-orders.
constexpr int kZFigure = 0;
constexpr int kZWhiteEyes = 1;
constexpr int kZTools = 2;
constexpr int kZEyeliner = 3;
constexpr int kZHair = 4;
constexpr int kZPanel = 10;
constexpr int kZCamera = 10;
constexpr int kZMore = 10;
constexpr int kZHomeMenu = 12;
constexpr int kZSparkle = 150;

const Vec2 kCentre{384, 512};
const Vec2 kEyesAt{411, 840};
const Vec2 kPanelAt{kParkedX, 473};
const Vec2 kGridBottomLeft{kParkedX, 156};
// Opened at kGridInX, the grid spans 640 to 770 and so fills the strip up to the right edge of the
// 768-wide design. At scale 1 its height shows 550 / 150, about three and two thirds, of the eight
// rows.
const Size kGridView{130, 550};
const Vec2 kHomeMenuAt{180, 875};
const Vec2 kCameraAt{702, 875};
const Vec2 kMoreAt{82, 875};
const Vec2 kClosedEyesAt{407, 837};  // the closed eyes' picture is drawn around her eyes here
constexpr const char* kClosedEyesImage = "closed_eyes_dress.png";

}  // namespace

// The constants of one wardrobe category.
struct Dreesup_View::Wardrobe {
    const char* toolFile;
    Vec2 toolAt;
    // Has to differ between categories, since kindOfGrid tells the grids apart by it alone.
    int gridTag;
    const char* wornFormat;
    Vec2 wornAt;
    int wornZ;
    const char* thumbnailFormat;
    Vec2 thumbnailAt;  // in the cell
    const char* openSound;
    const char* chooseSound;
    Vec2 sparkleAt;

    // By Kind: hair, dress, necklace, bracelet, purse, shoes (the order the tools are made in).
    static const Wardrobe kAll[6];
    // The orders the documents give for making the worn items and the grids, and for testing the tools.
    static const Kind kWornOrder[6];
    static const Kind kGridOrder[6];
    static const Kind kToolTestOrder[6];
};

// Row n belongs to the Kind whose value is n, because category() uses the enum as the index;
// reordering one without the other gives a category another's pictures. The z values layer the
// worn items: dress 2, necklace and purse 3, hair 4, shoes 5, so hair falls over a necklace and a
// necklace over a dress.
const Dreesup_View::Wardrobe Dreesup_View::Wardrobe::kAll[6] = {
    {"dhair_tool.png", {80, 750}, 2010, "duse_hair%d.png", {384, 512}, 4, "dpanel_hair%zd.png", {0, 0},
     "hairstyle (1).mp3", "iliner.mp3", {409, 845}},
    {"ddress_tool.png", {80, 630}, 2020, "duse_dress%d.png", {384, 512}, 2, "dpanel_dress%zd.png", {0, 45},
     "Dres up (2).mp3", "Dress.mp3", {412, 572}},
    {"dneckless_tool.png", {80, 510}, 2030, "duse_neckless%d.png", {415, 738}, 3, "dpanel_neckless%zd.png", {10, 50},
     "Necklace (2).mp3", "Necklace.mp3", {415, 753}},
    {"dbracelate_tool.png", {80, 390}, 2040, "duse_bracelate%d.png", {267, 630}, 0, "dpanel_bracelate%zd.png",
     {20, 50}, "Bracelet.mp3", "iliner.mp3", {260, 630}},
    {"dpurse_tool.png", {80, 270}, 2050, "duse_purse%d.png", {520, 493}, 3, "dpanel_purse%zd.png", {10, 50},
     "Purse.mp3", "Shoes.mp3", {525, 514}},
    {"dshoes_tool.png", {80, 150}, 2060, "duse_shoes%d.png", {400, 145}, 5, "dpanel_shoes%zd.png", {10, 50},
     "Purse.mp3", "Shoes.mp3", {404, 156}},
};
const Dreesup_View::Kind Dreesup_View::Wardrobe::kWornOrder[6] = {Kind::Dress,    Kind::Hair,  Kind::Necklace,
                                                                   Kind::Bracelet, Kind::Purse, Kind::Shoes};
const Dreesup_View::Kind Dreesup_View::Wardrobe::kGridOrder[6] = {Kind::Hair,     Kind::Dress, Kind::Necklace,
                                                                   Kind::Bracelet, Kind::Shoes, Kind::Purse};
const Dreesup_View::Kind Dreesup_View::Wardrobe::kToolTestOrder[6] = {Kind::Shoes,    Kind::Dress, Kind::Hair,
                                                                       Kind::Necklace, Kind::Purse, Kind::Bracelet};

// Rebuilt on each call and holding references, so assigning c.tool or c.grid through it fills the
// scene's own field. wornUntilChosen is the exception: it copies the pointer of that moment, and
// would be null in a Category made before createFigure has set defaultHair.
Dreesup_View::Category Dreesup_View::category(Kind kind) {
    const Wardrobe& is = Wardrobe::kAll[static_cast<int>(kind)];
    switch (kind) {
        case Kind::Hair: return {is, hairTool, hairGrid, hairItems, defaultHair};
        case Kind::Dress: return {is, dressTool, dressGrid, dressItems, nullptr};
        case Kind::Necklace: return {is, necklaceTool, necklaceGrid, necklaceItems, nullptr};
        case Kind::Bracelet: return {is, braceletTool, braceletGrid, braceletItems, nullptr};
        case Kind::Purse: return {is, purseTool, purseGrid, purseItems, nullptr};
        case Kind::Shoes: break;
    }
    return {is, shoesTool, shoesGrid, shoesItems, nullptr};
}

// Compares tags, not pointers, in the order of kGridOrder: a table tagged 2060 matches the fifth
// entry, Kind::Shoes. A null table or an unknown tag gives null, which callers must check before
// calling category().
const Dreesup_View::Kind* Dreesup_View::kindOfGrid(const TableView* table) const {
    if (!table) return nullptr;
    for (const Kind& kind : Wardrobe::kGridOrder)
        if (Wardrobe::kAll[static_cast<int>(kind)].gridTag == table->getTag()) return &kind;
    return nullptr;
}

Scene* Dreesup_View::createScene() { return kit::sceneWith<Dreesup_View>(); }

Dreesup_View* Dreesup_View::create() { return createAutoreleased<Dreesup_View>(); }

Dreesup_View::~Dreesup_View() = default;

bool Dreesup_View::init() {
    if (!Layer::init()) return false;
    Director::getInstance()->getTextureCache().removeUnusedTextures();
    // A later visit must never overwrite a picture an earlier one saved.
    SNAP = SnapshotKeeper::lastSavedNumber();
    const kit::DesignSpace ds = kit::readDesignSpace();
    // These fields must be filled before the create methods run: createWardrobePanel reloads each
    // grid, and tableCellAtIndex then places its thumbnails with scaleX and scaleY, which would
    // still be 1.
    visibleSize = ds.visibleSize;
    scaleX = ds.scaleX;
    scaleY = ds.scaleY;
    setTouchEnabled(true, true);
    setKeypadEnabled(true);

    // The figure goes first: the background, the girl, the bracelets and several makeup overlays
    // share z 0, so among them only the order of adding can decide which is in front.
    createFigure();
    createMakeup();
    createWornItems();
    createWardrobePanel();
    createFrameControls();

    std::vector<GridView*> grids;
    for (Kind kind : Wardrobe::kGridOrder) grids.push_back(category(kind).grid);
    // Comes after the create methods because homeMenu and the grids are handed over as they stand
    // now and would be null earlier. The lambdas capture this and read the fields when they are
    // called.
    snapshot.setUp(this, homeMenu, grids,
                   SnapshotKeeper::Differences{
                       kCameraPressScale,
                       [this] {
                           return std::vector<Node*>{moreButton,   homeMenu,   cameraButton, hairTool,  dressTool,
                                                     necklaceTool, braceletTool, purseTool,  shoesTool, sidePanel,
                                                     hairGrid,     dressGrid,  necklaceGrid, braceletGrid,
                                                     shoesGrid,    purseGrid,  flash};
                       },
                       "home_btn.png",
                       [] { nav::open(nav::Destination::Home, frame::kSceneFadeSeconds); },
                       false,
                       [this] { scheduleOnce(&Dreesup_View::snap, SnapshotKeeper::kSnapDelay); },
                   });
    return true;
}

void Dreesup_View::createFigure() {
    const kit::DesignSpace ds = kit::readDesignSpace();
    const Vec2 middle(visibleSize.width / 2, visibleSize.height / 2);
    background = kit::addSprite(this, "dbg3.jpg", middle, scaleX, scaleY, kZFigure);
    girl = kit::addSprite(this, "dressup_character.png", middle, scaleX, scaleY, kZFigure);
    whiteEyes = kit::addSprite(this, "d_white_eyes.png", ds.at(kEyesAt.x, kEyesAt.y), scaleX, scaleY, kZWhiteEyes);
    eyeliner = kit::addSprite(this, "d_deflt_eyeliner.png", ds.at(kEyesAt.x, kEyesAt.y), scaleX, scaleY, kZEyeliner);
    // The same picture as the eighth hair item, but a sprite of its own outside hairItems. So she
    // starts with hair on while anyVisible still reports no hair chosen, and putOn hides this
    // sprite at the first choice.
    defaultHair = kit::addSprite(this, "duse_hair8.png", ds.at(kCentre.x, kCentre.y), scaleX, scaleY, kZHair);
    for (int k = 0; k < 6; ++k) {
        const Category c = category(static_cast<Kind>(k));
        // c.tool refers to the scene's field, so this fills hairTool, dressTool and so on. Both
        // axes take the mean scale, which keeps a tool's proportions when scaleX and scaleY
        // differ.
        c.tool = kit::addSprite(this, c.is.toolFile, ds.at(c.is.toolAt.x, c.is.toolAt.y), ds.avg(), ds.avg(), kZTools);
    }
}

void Dreesup_View::createMakeup() {
    const kit::DesignSpace ds = kit::readDesignSpace();
    // One cosmetic carried over: its overlay when chosen, else a default picture at full scale or nothing.
    struct Carried {
        std::int32_t chosen;
        const char* format;
        Vec2 at;
        int z;
        Sprite*& overlay;
        const char* defaultFile;
        Vec2 defaultAt;
        Sprite** defaultSprite;
    };
    // With N_lips at 3 the girl gets Girl_Makeup_Use_Lips_3.png at (409, 820), shrunk to 0.19;
    // with 0 she gets d_lips.png at (366, 777) at full scale. N_blusher at 0 adds nothing. The
    // eyeball's z of 2 puts it over the white eyes at 1 and under the eyeliner at 3.
    const Carried carried[] = {
        {N_eyeball, "Girl_Makeup_Use_Eyeball_%d.png", {407, 820}, 2, eyeballLayer, "d_dfl_eyeball.png", {410, 840},
         &defaultEyeball},
        {N_eyebrow, "Girl_Makeup_Use_Eyebrow_%d.png", {408, 820}, 0, eyebrowLayer, "d_eye_brow.png", {367, 819},
         &defaultEyebrow},
        {N_lips, "Girl_Makeup_Use_Lips_%d.png", {409, 820}, 0, lipsLayer, "d_lips.png", {366, 777}, &defaultLips},
        {N_eyeshadow, "Girl_Makeup_Use_Eyeshadow_%d.png", {407, 820}, 0, eyeshadowLayer, nullptr, {}, nullptr},
        {N_maskara, "Girl_Makeup_Use_Maskara_%d.png", {407, 820}, 0, maskaraLayer, nullptr, {}, nullptr},
        {N_blusher, "Girl_Makeup_Use_Blush_%d.png", {407, 820}, 0, blushLayer, nullptr, {}, nullptr},
        {N_earring, "Girl_Makeup_Use_Earring_%d.png", {407, 820}, 5, earringLayer, nullptr, {}, nullptr},
    };
    for (const Carried& c : carried) {
        if (c.chosen != 0) {
            c.overlay = kit::addSprite(this, kit::numbered(c.format, c.chosen), ds.at(c.at.x, c.at.y),
                                       kMakeupScale * scaleX, kMakeupScale * scaleY, c.z);
        } else if (c.defaultSprite) {
            *c.defaultSprite =
                kit::addSprite(this, c.defaultFile, ds.at(c.defaultAt.x, c.defaultAt.y), scaleX, scaleY, c.z);
        }
    }
}

void Dreesup_View::createWornItems() {
    const kit::DesignSpace ds = kit::readDesignSpace();
    // All 48 sprites are made up front and hidden, so putting an item on is only a change of
    // visibility and creates no sprite.
    for (Kind kind : Wardrobe::kWornOrder) {
        const Category c = category(kind);
        for (int n = 1; n <= kItemsPerCategory; ++n) {
            Sprite* item = kit::addSprite(this, kit::numbered(c.is.wornFormat, n), ds.at(c.is.wornAt.x, c.is.wornAt.y),
                                          scaleX, scaleY, c.is.wornZ);
            item->setVisible(false);
            // File numbers start at 1 and slots at 0: duse_dress8.png goes into dressItems[7].
            c.items[static_cast<std::size_t>(n - 1)] = item;
        }
    }
}

void Dreesup_View::createWardrobePanel() {
    const kit::DesignSpace ds = kit::readDesignSpace();
    sidePanel = kit::addSprite(this, "d_panel.png", ds.at(kPanelAt.x, kPanelAt.y), scaleX, scaleY, kZPanel);
    for (Kind kind : Wardrobe::kGridOrder) {
        const Category c = category(kind);
        const Size view(kGridView.width * scaleX, kGridView.height * scaleY);
        // The field is assigned only after addGrid has returned, and addGrid has already reloaded
        // the grid by then. A data source callback made during that reload still sees a null
        // field, so it can recognise the grid by its tag but not by comparing pointers.
        c.grid = catalogue::addGrid(
            this, this, catalogue::Layout{c.is.gridTag, view, ds.at(kGridBottomLeft.x, kGridBottomLeft.y), kZPanel});
    }
}

void Dreesup_View::createFrameControls() {
    const kit::DesignSpace ds = kit::readDesignSpace();
    const frame::HomeControl home =
        frame::addHomeControl(this, ds, kHomeMenuAt, kZHomeMenu, [this] { replay_method(); });
    homeItem = home.item;
    homeMenu = home.menu;
    cameraButton = snapshot.addCameraControl(this, ds, kCameraAt, kZCamera);
    moreButton = frame::addMoreControl(this, ds, kMoreAt, kZMore);
    photoFrame = snapshot.addPhotoFrame(this, ds);
    flash = snapshot.addFlash(this, ds);
}

// ---------------------------------------------------------------- wardrobe grids

ssize_t Dreesup_View::numberOfCellsInTableView(TableView*) { return kItemsPerCategory; }

Size Dreesup_View::tableCellSizeForIndex(TableView*, ssize_t) { return kCellSize; }

TableViewCell* Dreesup_View::tableCellAtIndex(TableView* table, ssize_t idx) {
    const Kind* kind = kindOfGrid(table);
    if (!kind) return table ? table->dequeueCell() : nullptr;
    const Wardrobe& is = category(*kind).is;
    const catalogue::PicturePlace place{Vec2(is.thumbnailAt.x * scaleX, is.thumbnailAt.y * scaleY)};
    // Cell 0 of the hair grid shows picture 1; tableCellTouched adds the same 1, so a thumbnail
    // and its worn item keep the same number.
    return catalogue::pictureCell(table, kit::numbered(is.thumbnailFormat, static_cast<int>(idx) + 1), place);
}

void Dreesup_View::tableCellTouched(TableView* table, TableViewCell* cell) {
    const Kind* kind = kindOfGrid(table);
    if (!kind || !cell) return;
    const ssize_t idx = cell->getIdx();
    // Keeps the number passed to putOn within 1 to 8, which putOn relies on without checking.
    if (idx < 0 || idx >= kItemsPerCategory) return;
    putOn(category(*kind), static_cast<int>(idx) + 1);
}

void Dreesup_View::putOn(const Category& c, int number) {
    // Hiding all eight first leaves at most one item per category on her, with no need to remember
    // the previous choice. Tapping the item she already wears keeps it on and repeats the sound
    // and sparkle.
    for (Sprite* item : c.items) item->setVisible(false);
    if (c.wornUntilChosen) c.wornUntilChosen->setVisible(false);
    c.items[static_cast<std::size_t>(number - 1)]->setVisible(true);
    kit::playEffect(c.is.chooseSound);
    kit::addBurst(this, "star_1.plist", Vec2(c.is.sparkleAt.x * scaleX, c.is.sparkleAt.y * scaleY), kZSparkle,
                  kEndlessSparkleSeconds);
}

// ---------------------------------------------------------------- the guide

guide::Hint Dreesup_View::guideHint(const guide::Seen& seen) {
    // The snapshot panel's own hints come first. If the panel is neither showing nor idle, a
    // snapshot is under way and the empty hint points at nothing.
    if (snapshot.isShowing()) return snapshot.guideHint(seen.hintsInRow);
    if (!snapshot.isIdle()) return {};
    bool worn = false;
    for (Kind kind : Wardrobe::kGridOrder) {
        const Category c = category(kind);
        worn = worn || kit::anyVisible(c.items);
        // Parked and closed grids lie off screen, so this picks the open one, and only while its
        // category has nothing chosen. Once it has, the loop runs to its end and the camera is
        // suggested; with nothing worn and no grid open, it is the dress tool.
        if (guide::onScreen(c.grid, visibleSize) && !kit::anyVisible(c.items))
            return guide::tapOn(catalogue::firstPicture(c.grid));
    }
    return guide::tapOn(worn ? cameraButton : category(kFirstSuggested).tool);
}

guide::Blink Dreesup_View::guideBlink() {
    return {kClosedEyesImage, Vec2(kClosedEyesAt.x * scaleX, kClosedEyesAt.y * scaleY), Vec2(scaleX, scaleY),
            snapshot.isIdle()};
}

// ---------------------------------------------------------------- touches

bool Dreesup_View::onTouchBegan(Touch* touch, Event*) {
    touchCount += 1;
    const Vec2 t = touch->getLocation();
    if (snapshot.isShowing()) {
        snapshot.panelTouch(t);
        return true;
    }
    if (kit::hits(moreButton, t)) frame::pressMore(moreButton, (scaleX + scaleY) / 2);
    if (kit::hits(cameraButton, t) && snapshot.isIdle()) snapshot.start();
    // The gate closes on any touch that gets this far, whether or not it hits a tool, and a touch
    // within the next 1.1 s skips the tools. That outlasts the 1 s slides, so the panel and grids
    // have arrived before a new choice moves them; slideToX does not stop a slide still running.
    if (frame::closeGate(sidePanelBusy, this, &Dreesup_View::side_panel_t, kSidePanelGateSeconds)) {
        for (Kind kind : Wardrobe::kToolTestOrder) {
            const Category c = category(kind);
            if (kit::hits(c.tool, t)) openCategory(c);
        }
    }
    return true;
}

void Dreesup_View::onTouchMoved(Touch*, Event*) {}

void Dreesup_View::onTouchEnded(Touch* touch, Event*) {
    const Vec2 t = touch->getLocation();
    lume::log("%d==%f %f", touchCount, t.x, t.y);
}

void Dreesup_View::openCategory(const Category& c) {
    const float m = (scaleX + scaleY) / 2;
    c.tool->runAction(kit::pressAnimation(kToolBeatScale * m, m));
    kit::playEffect(c.is.openSound);
    frame::slideToX(c.grid, kGridInX, scaleX, false);
    view_in(sidePanel);
    // The other five are sent out without asking which was open. At the first choice they move
    // from 1200 to 1000, still past the right edge; later only a grid that was open has any
    // distance to travel.
    for (Kind kind : Wardrobe::kGridOrder) {
        GridView* other = category(kind).grid;
        if (other != c.grid) view_out(other);
    }
}

// ---------------------------------------------------------------- activity frame

void Dreesup_View::replay_method() { nav::open(nav::Destination::Home, frame::kSceneFadeSeconds); }

void Dreesup_View::onKeyReleased(KeyCode keyCode, Event*) { frame::backKeyToChooser(keyCode); }

// Every caller hands the side panel itself; the slide is always the panel's.
void Dreesup_View::view_in(Node*) { frame::slideToX(sidePanel, kPanelInX, scaleX, false); }

void Dreesup_View::view_out(Node* node) { frame::slideToX(node, kOutX, scaleX, false); }

// Reopens the gate that closeGate shut and scheduled this for; until it runs, no tool responds.
void Dreesup_View::side_panel_t(float) { sidePanelBusy = 0; }

void Dreesup_View::snap(float) {
    // The panel's sprites are copied after snap(), since the first snapshot makes them; until then
    // the four fields stay null.
    snapshot.snap();
    snapshotSprite = snapshot.snapshotSprite();
    cancelButton = snapshot.cancelButton();
    shareButton = snapshot.shareButton();
    panelHomeButton = snapshot.thirdButton();
}
