// CustomTableViewCell: draws as a plain node; its pictures are its children.
#include "Classes/CustomTableViewCell.h"

#include <new>

using namespace lume;

CustomTableViewCell::~CustomTableViewCell() = default;

CustomTableViewCell* CustomTableViewCell::create() {
    auto* cell = new (std::nothrow) CustomTableViewCell();
    if (cell) cell->autorelease();
    return cell;
}

void CustomTableViewCell::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Node::draw(renderer, nodeToWorld);
}
