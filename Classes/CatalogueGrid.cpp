// Catalogue grids and their picture cells.
#include "Classes/CatalogueGrid.h"

#include "Classes/CustomTableViewCell.h"
#include "engine/scene/sprite.h"

using namespace lume;

namespace catalogue {

// The reload comes last, once the grid has its tag, column count and parent. Dreesup_View's
// tableCellAtIndex finds the category by that tag, so cells asked for before setTag would match no
// category and get no picture.
GridView* addGrid(Node* parent, TableViewDataSource* source, TableViewDelegate* delegate, const Layout& layout) {
    GridView* grid = GridView::create(source, layout.viewSize);
    grid->setTag(layout.tag);
    grid->setDirection(ScrollView::Direction::Vertical);
    grid->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
    grid->setPosition(layout.bottomLeft);
    grid->setColNum(layout.columns);
    grid->setDelegate(delegate);
    grid->setBounceable(layout.bounce);
    parent->addChild(grid, layout.z);
    grid->reloadData();
    return grid;
}

namespace {

// The two overloads let cellWith take either a file name or a texture; setTexture is called with
// both kinds as well.
Sprite* spriteOf(const std::string& file) { return Sprite::create(file); }
Sprite* spriteOf(Texture2D* picture) { return Sprite::createWithTexture(picture); }

// Both kinds of picture take the same way; only how a sprite is made from them and re-pictured differs.
template <class Picture>
TableViewCell* cellWith(TableView* grid, const Picture& picture, const PicturePlace& place) {
    // A recycled cell keeps the position and scale its sprite got when it was made, so place has
    // no effect here and one grid must use the same place for all its cells.
    if (TableViewCell* cell = grid->dequeueCell()) {
        if (auto* sprite = dynamic_cast<Sprite*>(cell->getChildByTag(kPictureTag))) sprite->setTexture(picture);
        return cell;
    }
    CustomTableViewCell* cell = CustomTableViewCell::create();
    if (!cell) return nullptr;
    Sprite* sprite = spriteOf(picture);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(place.at);
    sprite->setScale(place.scaleX, place.scaleY);
    sprite->setTag(kPictureTag);
    cell->addChild(sprite);
    return cell;
}

}  // namespace

TableViewCell* pictureCell(TableView* grid, const std::string& file, const PicturePlace& place) {
    return cellWith(grid, file, place);
}

TableViewCell* pictureCell(TableView* grid, Texture2D* picture, const PicturePlace& place) {
    return cellWith(grid, picture, place);
}

Node* firstPicture(GridView* grid) {
    if (!grid) return nullptr;
    // cellAtIndex can give null for the first cell, and then the grid stands in; only a null grid
    // gives a null result.
    if (TableViewCell* cell = grid->cellAtIndex(0))
        if (Node* picture = cell->getChildByTag(kPictureTag)) return picture;
    return grid;
}

}  // namespace catalogue
