// The cell the catalogue and wardrobe grids are filled with: a plain table cell with no state of its own.
#pragma once
#include "engine/ui/table_view_cell.h"

class CustomTableViewCell : public lume::TableViewCell {
public:
    // Data sources allocate with new (std::nothrow), then autorelease.
    CustomTableViewCell() = default;
    ~CustomTableViewCell() override;
    static CustomTableViewCell* create();

    void draw(lume::Renderer& renderer, const lume::AffineTransform& nodeToWorld) override;
};
