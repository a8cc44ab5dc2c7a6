// The catalogue grid of the makeup and the wardrobe grids of the dress-up: how such a grid is laid out, and
// the cell that shows one picture (tag 123), made once and only re-pictured when the grid recycles it.
#pragma once
#include <string>

#include "Classes/GridView.h"

namespace lume {
class Node;
class Texture2D;
}  // namespace lume

namespace catalogue {

constexpr int kPictureTag = 123;

struct Layout {
    int tag = 0;
    lume::Size viewSize;     // points, already scaled
    lume::Vec2 bottomLeft;   // points, already scaled
    int z = 0;
    int columns = 1;
    bool bounce = false;
};

// A vertical, top-down grid with source and delegate, placed, added to parent at its z and reloaded.
GridView* addGrid(lume::Node* parent, lume::TableViewDataSource* source, lume::TableViewDelegate* delegate,
                  const Layout& layout);
// The same for a scene that is both the grid's data source and its delegate.
template <class Owner>
GridView* addGrid(lume::Node* parent, Owner* owner, const Layout& layout) {
    return addGrid(parent, static_cast<lume::TableViewDataSource*>(owner), static_cast<lume::TableViewDelegate*>(owner),
                   layout);
}

// Where the picture sits in a new cell (its bottom-left corner, scaled) and its scale; a recycled cell keeps both.
struct PicturePlace {
    lume::Vec2 at;
    float scaleX = 1, scaleY = 1;
};
// A recycled cell of grid with its picture changed, or a new cell holding the picture at place.
lume::TableViewCell* pictureCell(lume::TableView* grid, const std::string& file, const PicturePlace& place);
lume::TableViewCell* pictureCell(lume::TableView* grid, lume::Texture2D* picture, const PicturePlace& place);

// The first cell's picture, or the grid itself while that cell is scrolled out of view (what to point at
// when suggesting a pick).
lume::Node* firstPicture(GridView* grid);

}  // namespace catalogue
