// The dress-up activity: the girl in the makeup chosen before, six wardrobe tools, the wardrobe panel with
// one grid per category, the worn items, and the frame's home, more and camera controls with the snapshot.
#pragma once
#include <array>
#include <cstdint>

#include "Classes/GuideSource.h"
#include "Classes/SnapshotKeeper.h"
#include "engine/base/geometry.h"
#include "engine/scene/layer.h"
#include "engine/ui/table_view.h"

namespace lume {
class Event;
class Menu;
class MenuItemImage;
class Scene;
class Sprite;
class Touch;
}  // namespace lume
class GridView;

class Dreesup_View : public lume::Layer,
                     public lume::TableViewDataSource,
                     public lume::TableViewDelegate,
                     public GuideSource {
public:
    static lume::Scene* createScene();
    static Dreesup_View* create();
    ~Dreesup_View() override;
    bool init() override;

    bool onTouchBegan(lume::Touch* touch, lume::Event* event) override;
    void onTouchMoved(lume::Touch* touch, lume::Event* event) override;
    void onTouchEnded(lume::Touch* touch, lume::Event* event) override;
    void onKeyReleased(lume::KeyCode keyCode, lume::Event* event) override;

    // The wardrobe grids' delegate and data source.
    void scrollViewDidScroll(lume::ScrollView* view) override {}
    void scrollViewDidZoom(lume::ScrollView* view) override {}
    void tableCellTouched(lume::TableView* table, lume::TableViewCell* cell) override;
    lume::Size tableCellSizeForIndex(lume::TableView* table, ssize_t idx) override;
    lume::TableViewCell* tableCellAtIndex(lume::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(lume::TableView* table) override;

    // Activity frame.
    void replay_method();
    void view_in(lume::Node* panel);
    void view_out(lume::Node* node);
    void side_panel_t(float dt);
    void snap(float dt);

    // A category, then an item in its open grid, then the camera; the panel's buttons while it is up.
    // She blinks while nothing covers her face.
    guide::Hint guideHint(const guide::Seen& seen) override;
    guide::Blink guideBlink() override;

private:
    friend struct DressupProbe;  // tests read the scene's fields

    using Family = std::array<lume::Sprite*, 8>;
    enum class Kind { Hair, Dress, Necklace, Bracelet, Purse, Shoes };
    static constexpr Kind kFirstSuggested = Kind::Dress;  // the guide's first category: the look's biggest part
    struct Wardrobe;
    // What tells one wardrobe category from another: its constants and the scene's fields it works on.
    struct Category {
        const Wardrobe& is;
        lume::Sprite*& tool;
        GridView*& grid;
        Family& items;
        lume::Sprite* wornUntilChosen;  // the default hair, for the hair only
    };
    Category category(Kind kind);
    // The category whose grid carries this tag, if any.
    const Kind* kindOfGrid(const lume::TableView* table) const;

    void createFigure();
    void createMakeup();
    void createWornItems();
    void createWardrobePanel();
    void createFrameControls();
    void openCategory(const Category& c);
    void putOn(const Category& c, int number);

    lume::Size visibleSize;
    float scaleX = 1, scaleY = 1;
    lume::Sprite* moreButton = nullptr;
    std::int32_t touchCount = 0;
    lume::Sprite* background = nullptr;
    lume::Sprite* girl = nullptr;
    lume::Sprite* whiteEyes = nullptr;
    lume::Sprite* defaultLips = nullptr;
    lume::Sprite* defaultEyeball = nullptr;
    lume::Sprite* eyeliner = nullptr;
    lume::Sprite* defaultHair = nullptr;
    lume::Sprite* defaultEyebrow = nullptr;
    lume::Sprite* shoesTool = nullptr;
    lume::Sprite* dressTool = nullptr;
    lume::Sprite* hairTool = nullptr;
    lume::Sprite* necklaceTool = nullptr;
    lume::Sprite* purseTool = nullptr;
    lume::Sprite* braceletTool = nullptr;
    lume::Sprite* sidePanel = nullptr;
    lume::Sprite* cameraButton = nullptr;
    GridView* hairGrid = nullptr;
    GridView* dressGrid = nullptr;
    GridView* necklaceGrid = nullptr;
    GridView* braceletGrid = nullptr;
    GridView* shoesGrid = nullptr;
    GridView* purseGrid = nullptr;
    Family hairItems{};
    Family dressItems{};
    Family necklaceItems{};
    Family shoesItems{};
    Family purseItems{};
    Family braceletItems{};
    std::int32_t sidePanelBusy = 0;
    lume::Sprite* eyeballLayer = nullptr;
    lume::Sprite* eyebrowLayer = nullptr;
    lume::Sprite* lipsLayer = nullptr;
    lume::Sprite* eyeshadowLayer = nullptr;
    lume::Sprite* maskaraLayer = nullptr;
    lume::Sprite* blushLayer = nullptr;
    lume::Sprite* earringLayer = nullptr;
    lume::MenuItemImage* homeItem = nullptr;
    lume::Menu* homeMenu = nullptr;
    lume::Sprite* photoFrame = nullptr;
    lume::Sprite* flash = nullptr;

    // The snapshot panel, made by the first snapshot of the visit.
    lume::Sprite* snapshotSprite = nullptr;
    lume::Sprite* cancelButton = nullptr;
    lume::Sprite* shareButton = nullptr;
    lume::Sprite* panelHomeButton = nullptr;
    SnapshotKeeper snapshot;
};
