// GridView: a table view that lays its cells out in rows and columns. Vertically the cells fill _colNum columns
// row after row; horizontally they fill _rowNum rows column after column. The grid decides which rows are live
// while scrolling and which cell a touch hits; the table view does the recycling and the touch flow, and its
// reload and single-cell update place cells and size the content through the grid's own rules (the overrides).
// A zero count for the direction is logged as an assertion and the grid then acts as one with no cells.
#pragma once
#include <vector>

#include "engine/ui/table_view.h"

class GridView : public lume::TableView {
public:
    static GridView* create(lume::TableViewDataSource* dataSource, lume::Size size, lume::Node* container);
    static GridView* create(lume::TableViewDataSource* dataSource, lume::Size size);
    // No data source and a zero view: nothing is laid out until a data source is set and the grid reloaded.
    static GridView* create();
    ~GridView() override;
    // initWithViewSize is the table view's: a new shown-index set, bottom-up, vertical, its own scroll listener.

    // Stored only; the owner reloads afterwards.
    void setColNum(int colNum) { _colNum = colNum; }
    int getColNum() const { return _colNum; }
    // The horizontal direction needs a row count; stored only, like the column count.
    void setRowNum(int rowNum) { _rowNum = rowNum; }
    int getRowNum() const { return _rowNum; }

    // From the cached cell count and cell size.
    int rowOfIndex(long index) const;
    int colOfIndex(long index) const;
    int maxRowIdx() const;
    int maxColIdx() const;
    // Rows counted from the top of the content; both clamp into the grid.
    int rowFromOffset(lume::Vec2 offset) const;
    int colFromOffset(lume::Vec2 offset) const;

    // Decides which rows (columns) are live.
    void scrollViewDidScroll(lume::ScrollView* view) override;
    void scrollViewDidZoom(lume::ScrollView* view) override {}

protected:
    GridView() = default;
    friend class lume::TableView;  // builds it through createWith

    ssize_t _indexFromOffset(lume::Vec2 offset) override;
    ssize_t __indexFromOffset(lume::Vec2 offset) override;
    lume::Vec2 _offsetFromIndex(ssize_t index) override;
    lume::Vec2 __offsetFromIndex(ssize_t index) override;
    void _setIndexForCell(ssize_t index, lume::TableViewCell* cell) override;
    void _updateCellPositions() override;
    void _updateContentSize() override;

    // Bottom-left corner of each cell in the bottom-up frame.
    std::vector<lume::Vec2> _cellPositions;
    // The size the data source gives index 0; every cell is treated as this size.
    lume::Size _cellSize;
    int _cellsCount = 0;
    int _rowNum = 0;
    int _colNum = 0;

private:
    bool isHorizontal() const { return _direction == Direction::Horizontal; }
    // Refreshes _cellSize and _cellsCount from the data source.
    void refreshCellMetrics();
    // The count of the current direction is set; otherwise logs the assertion and the grid acts as empty.
    bool checkLineCount() const;
    int rowsOfContent() const;  // ceil(n / C)
    int colsOfContent() const;  // ceil(n / R)
    void updateVisibleRows(int maxRow);
    void updateVisibleColumns(int maxCol);
};
