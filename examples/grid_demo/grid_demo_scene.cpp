// The grid demo: two grids fed from generated swatches, so it needs no art files.
#include "examples/grid_demo/grid_demo_scene.h"

#include <memory>

#include "Classes/CatalogueGrid.h"
#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

using namespace lume;

namespace {
// Shows two grids side by side, a one-column list and three-column tiles, with one layer as data
// source and delegate for both. The table's tag selects the cell size, and that size together with
// the index selects a coloured swatch for the cell. Swatches are built on first request and then
// shared by all cells of the same colour and size.
constexpr Size kListCell{85, 150};
constexpr Size kTileCell{60, 60};
constexpr std::uint32_t kPalette[] = {0xffe05a7a, 0xfff2a541, 0xff5ab06e, 0xff4a90d9, 0xff9b6ad6, 0xff35c4c4};
}  // namespace

GridDemo* GridDemo::create() { return createAutoreleased<GridDemo>(); }

Scene* GridDemo::createScene() {
    Scene* scene = Scene::create();
    scene->addChild(create());
    return scene;
}

GridDemo::~GridDemo() = default;

bool GridDemo::init() {
    if (!Layer::init()) return false;
    list = addGrid(kListTag, 1, {600, 200});
    tiles = addGrid(kTilesTag, 3, {100, 200});
    return true;
}

GridView* GridDemo::addGrid(int tag, int columns, Vec2 position) {
    catalogue::Layout layout;
    layout.tag = tag;
    // Three 60-point tiles fill the 180 width exactly.
    layout.viewSize = Size(columns == 1 ? 130 : 180, 550);
    layout.bottomLeft = position;
    layout.z = 12;
    layout.columns = columns;
    layout.bounce = columns != 1;  // the catalogue list has no bounce; the tiles show it
    return catalogue::addGrid(this, this, layout);
}

Size GridDemo::tableCellSizeForIndex(TableView* table, ssize_t) {
    // Any tag other than kListTag gets the tile size.
    return table->getTag() == kListTag ? kListCell : kTileCell;
}

Texture2D* GridDemo::swatch(ssize_t idx, Size size) {
    const std::size_t colour = static_cast<std::size_t>(idx) % std::size(kPalette);
    // List swatches take keys 0 to 5 and tile swatches 6 to 11. Index 13 has colour 1, so its key
    // is 1 in the list and 7 in the tiles.
    const std::size_t key = colour + (size == kListCell ? 0 : std::size(kPalette));
    if (swatches_.size() <= key) swatches_.resize(key + 1);
    if (!swatches_[key]) {
        // An 85 x 150 cell gets a 79 x 144 picture, a 60 x 60 tile one of 54 x 54.
        const int w = static_cast<int>(size.width) - 6, h = static_cast<int>(size.height) - 6;  // a gap between cells
        auto pixels = std::make_unique<std::uint32_t[]>(static_cast<std::size_t>(w * h));
        for (int i = 0; i < w * h; ++i) pixels[static_cast<std::size_t>(i)] = kPalette[colour];
        swatches_[key].reset(Texture2D::createWithPixels(w, h, std::move(pixels)));
    }
    // The caller gets a plain pointer; swatches_ keeps the reference for the layer's lifetime.
    return swatches_[key].get();
}

TableViewCell* GridDemo::tableCellAtIndex(TableView* table, ssize_t idx) {
    return catalogue::pictureCell(table, swatch(idx, tableCellSizeForIndex(table, idx)), {{3, 3}});
}

void GridDemo::tableCellTouched(TableView* table, TableViewCell* cell) {
    log("grid %d cell==%zd", table->getTag(), cell->getIdx());
}
