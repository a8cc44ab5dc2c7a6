// A small scene to scroll a grid by hand: 30 numbered-by-colour cells in the catalogue's 130 x 550 grid,
// a second three-column grid beside it; a tapped cell logs "cell==N". Used by a test and by the grid demo window.
#pragma once
#include "Classes/GridView.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/texture.h"
#include "engine/scene/layer.h"

namespace lume {
class Scene;
class Texture2D;
}  // namespace lume

class GridDemo : public lume::Layer, public lume::TableViewDataSource, public lume::TableViewDelegate {
public:
    static constexpr int kListTag = 1;
    static constexpr int kTilesTag = 2;
    static constexpr ssize_t kCells = 30;

    static GridDemo* create();
    static lume::Scene* createScene();
    ~GridDemo() override;
    bool init() override;

    lume::Size tableCellSizeForIndex(lume::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(lume::TableView* table) override { return kCells; }
    lume::TableViewCell* tableCellAtIndex(lume::TableView* table, ssize_t idx) override;
    void tableCellTouched(lume::TableView* table, lume::TableViewCell* cell) override;

    GridView* list = nullptr;
    GridView* tiles = nullptr;

private:
    GridView* addGrid(int tag, int columns, lume::Vec2 position);
    // One solid swatch per colour, made once.
    lume::Texture2D* swatch(ssize_t idx, lume::Size size);
    std::vector<lume::RefPtr<lume::Texture2D>> swatches_;
};
