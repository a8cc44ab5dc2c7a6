// The makeup activity: the girl's face with its default makeup, the paged tool bar of seven cosmetics, their
// catalogues in the side panel, painting a chosen style on by uncovering the face canvas, and the snapshot.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "Classes/ActivityFrame.h"
#include "Classes/GridView.h"
#include "Classes/GuideSource.h"
#include "Classes/SnapshotKeeper.h"
#include "Classes/UncoverCanvas.h"
#include "engine/base/geometry.h"
#include "engine/scene/layer.h"
#include "engine/ui/table_view.h"

namespace lume {
class Event;
class Menu;
class MenuItemImage;
class Node;
class RenderTexture;
class Scene;
class Sprite;
class Touch;
}  // namespace lume

class MakeUp_Girl : public lume::Layer,
                    public lume::TableViewDataSource,
                    public lume::TableViewDelegate,
                    public GuideSource {
public:
    static lume::Scene* createScene();
    static MakeUp_Girl* create();
    bool init() override;

    bool onTouchBegan(lume::Touch* touch, lume::Event* event) override;
    void onTouchMoved(lume::Touch* touch, lume::Event* event) override;
    void onTouchEnded(lume::Touch* touch, lume::Event* event) override;
    // A touch the system takes away must still put its tool back, or the next touch would paint with it.
    void onTouchCancelled(lume::Touch* touch, lume::Event* event) override { onTouchEnded(touch, event); }
    void onKeyReleased(lume::KeyCode keyCode, lume::Event* event) override;

    // The catalogues: eight pictures a grid, one per style.
    lume::Size tableCellSizeForIndex(lume::TableView* table, ssize_t idx) override;
    lume::TableViewCell* tableCellAtIndex(lume::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(lume::TableView* table) override;
    void tableCellTouched(lume::TableView* table, lume::TableViewCell* cell) override;

    // Activity frame.
    void replay_method();
    void nxt_method();
    void view_in(lume::Node* panel);
    void view_out(lume::Node* node);
    void side_panel_t(float dt);
    void bottom_panel_t(float dt);
    void snap(float dt);

    // Tool bar: 2 pages forward, 1 pages back.
    void panel_scroll(int direction);

    // A tool, then a style in its open catalogue, then the face; the camera once anything is on her face;
    // the panel's buttons while it is up. She blinks while nothing covers her face.
    guide::Hint guideHint(const guide::Seen& seen) override;
    guide::Blink guideBlink() override;

    // The canvas: the default face, and one rebuild per category chosen.
    void clearTexture();
    void eyebrwoclear();
    void eyeshadowoclear();
    void maskaraclear();
    void blusherclear();
    void lipsclear();
    void eyeballclear();
    void drawTexture();

private:
    friend struct MakeUpGirlProbe;  // tests read the state fields

    using Family = std::array<lume::Sprite*, 8>;
    // What tells the seven cosmetics apart, from the tool touched to the style chosen.
    struct Category;
    // What tells the five painting tools apart while the finger holds one.
    struct Painter;
    std::array<Category, 7> categories();
    std::array<Painter, 5> painters();
    std::optional<Category> categoryOfGrid(const lume::TableView* grid);

    void createFace();
    void createToolBar();
    void createCatalogues();
    void createControls();
    void pickUpTools(lume::Vec2 t);
    void openCatalogue(GridView* grid);
    void paint(const Painter& p, lume::Vec2 t);
    void putDown(const Painter& p);
    // The layers every rebuild but the mascara's starts with.
    std::array<lume::Node*, 7> baseLayers() const;

    std::int32_t touchCount = 0;
    lume::Size visibleSize;
    float scaleX = 1;
    float scaleY = 1;
    lume::Vec2 strokeStart;
    lume::Vec2 strokeEnd;
    lume::Sprite* bgSprite = nullptr;
    lume::Sprite* charSprite = nullptr;
    lume::Sprite* whiteEyesSprite = nullptr;
    lume::Sprite* defaultEyebrow = nullptr;
    lume::Sprite* defaultEyeball = nullptr;
    lume::Sprite* defaultLips = nullptr;
    lume::Sprite* hairSprite = nullptr;
    lume::Sprite* defaultMaskara = nullptr;
    lume::Sprite* bottomPanel = nullptr;
    lume::Sprite* prevArrow = nullptr;
    lume::Sprite* nextArrow = nullptr;
    Family eyebrowStyles{};
    Family eyeballStyles{};
    Family eyeshadowStyles{};
    Family maskaraStyles{};
    Family earringStyles{};
    Family blushStyles{};
    Family lipsStyles{};
    lume::Sprite* sidePanel = nullptr;
    lume::Sprite* eyebrowTool = nullptr;
    lume::Sprite* eyeshadowBox = nullptr;
    lume::Sprite* eyeshadowTool = nullptr;
    lume::Sprite* maskaraPanelTool = nullptr;
    lume::Sprite* maskaraTool = nullptr;
    lume::Sprite* lipsTool = nullptr;
    lume::Sprite* blusherBox = nullptr;
    lume::Sprite* blusherTool = nullptr;
    lume::Sprite* eyeballTool = nullptr;
    lume::Sprite* earringTool = nullptr;
    std::int32_t toolPage = 0;
    bool eyebrowActive = false;
    bool eyeshadowActive = false;
    bool maskaraActive = false;
    bool lipsActive = false;
    bool blusherActive = false;
    std::int32_t eyebrowIndex = 0;
    std::int32_t eyeshadowIndex = 0;
    std::int32_t maskaraIndex = 0;
    std::int32_t lipsIndex = 0;
    std::int32_t blusherIndex = 0;
    GridView* eyeballGrid = nullptr;
    GridView* eyebrowGrid = nullptr;
    GridView* eyeshadowGrid = nullptr;
    GridView* maskaraGrid = nullptr;
    GridView* earringGrid = nullptr;
    GridView* blushGrid = nullptr;
    GridView* lipsGrid = nullptr;
    lume::RenderTexture* faceCanvas = nullptr;
    lume::Sprite* brush = nullptr;
    std::int32_t bottomPanelBusy = 0;
    std::int32_t sidePanelBusy = 0;
    lume::Sprite* moreButton = nullptr;
    lume::MenuItemImage* homeItem = nullptr;
    lume::Menu* homeMenu = nullptr;
    lume::Sprite* nextButton = nullptr;
    lume::Sprite* shareButton = nullptr;
    lume::Sprite* photoFrame = nullptr;
    lume::Sprite* cameraButton = nullptr;
    lume::Sprite* flash = nullptr;
    // The snapshot panel, empty until the first snapshot of the visit.
    lume::Sprite* snapshotSprite = nullptr;
    lume::Sprite* cancelButton = nullptr;
    lume::Sprite* panelNextButton = nullptr;

    // Keeps faceCanvas and brush alive for the scene's whole life.
    UncoverCanvas canvasKeeper;
    SnapshotKeeper snapshot;
    // Moves the tools of the four tool-bar pages; made once the tools exist.
    std::optional<frame::ToolBarPager> pager;
};
