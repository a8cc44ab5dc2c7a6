// GridView: row and column arithmetic over the table view, the live-row update and the cell under a touch.
#include "Classes/GridView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/base/log.h"

using namespace lume;

namespace {

// Float to int, truncating toward zero; values beyond int (or not a number) are held at the ends.
int truncToInt(double value) {
    // Both range tests below are false for NaN, and casting NaN to int is undefined, so it has to
    // leave here.
    if (std::isnan(value)) return 0;
    const double t = std::trunc(value);
    // The bounds are compared as doubles, before the cast, because casting a value outside int is
    // undefined. Otherwise 2.9 gives 2 and -0.5 gives 0.
    if (t >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (t <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

}  // namespace

GridView* GridView::create(TableViewDataSource* dataSource, Size size, Node* container) {
    return createWith<GridView>(dataSource, size, container);
}

GridView* GridView::create(TableViewDataSource* dataSource, Size size) { return create(dataSource, size, nullptr); }

GridView* GridView::create() { return create(nullptr, Size()); }

GridView::~GridView() {
    // The set is an inherited member, so the base destructor, which runs after this one, can still
    // reach it; nulling it leaves no dangling pointer there.
    delete _indices;
    _indices = nullptr;
    _cellPositions.clear();
    _cellPositions.shrink_to_fit();
}

void GridView::refreshCellMetrics() {
    if (!_dataSource) {
        _cellSize = Size();
        _cellsCount = 0;
        return;
    }
    // Index 0 is asked for its size before the count is known, so a data source must answer for it
    // even when it has no cells.
    _cellSize = _dataSource->tableCellSizeForIndex(this, 0);
    const ssize_t count = _dataSource->numberOfCellsInTableView(this);
    _cellsCount = static_cast<int>(std::clamp<ssize_t>(count, 0, std::numeric_limits<int>::max()));
}

// Only the count of the current direction is tested: a vertical grid passes with _rowNum at 0. The
// result is the asserted condition itself, so callers can branch on it.
bool GridView::checkLineCount() const {
    return isHorizontal() ? LUME_ASSERT(_rowNum != 0) : LUME_ASSERT(_colNum != 0);
}

// Integer ceiling: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows, the last one part filled.
int GridView::rowsOfContent() const { return _colNum == 0 ? 0 : (_cellsCount + _colNum - 1) / _colNum; }
int GridView::colsOfContent() const { return _rowNum == 0 ? 0 : (_cellsCount + _rowNum - 1) / _rowNum; }

// --- layout ---

void GridView::_updateContentSize() {
    if (!_dataSource) return;
    refreshCellMetrics();
    // With neither count set the container keeps its size and no assertion is logged; with only
    // the wrong one set, checkLineCount logs and the size becomes zero.
    if (_rowNum == 0 && _colNum == 0) return;
    Size size;  // a zero count for the direction (asserted) sizes the grid as one with no cells
    // Along the scroll direction the content is at least as long as the view: 3 rows of 100 in a
    // 500-point view give a height of 500, not 300.
    if (_cellsCount > 0 && checkLineCount()) {
        if (isHorizontal())
            size = Size(std::max(colsOfContent() * _cellSize.width, _viewSize.width), _cellSize.height * _rowNum);
        else
            size = Size(_cellSize.width * _colNum, std::max(rowsOfContent() * _cellSize.height, _viewSize.height));
    }
    setContainerSize(size);
    // The offset is reset only when the direction has changed since the last call, so an ordinary
    // reload does not jump back to the start here.
    if (_direction != _oldDirection) {
        if (isHorizontal()) setContentOffset({0, 0});
        else setContentOffset({0, minContainerOffset().y});  // the top edge of the content
        _oldDirection = _direction;
    }
}

void GridView::_updateCellPositions() {
    if (!_dataSource) return;
    refreshCellMetrics();
    const int n = _cellsCount;
    // Resized ahead of the early returns because __offsetFromIndex uses the vector's length as its
    // bounds check.
    _cellPositions.resize(static_cast<std::size_t>(n), Vec2());
    if ((_rowNum == 0 && _colNum == 0) || n <= 0) return;
    if (!checkLineCount()) return;
    // Cells per line, a line being a column when horizontal and a row when vertical. With 3
    // columns of 100 by 80 cells, index 3 starts a new line at (0, 80) and index 4 lands at (100,
    // 80).
    const int lineCount = isHorizontal() ? _rowNum : _colNum;
    float x = 0, y = 0;
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            const bool newLine = i % lineCount == 0;
            if (isHorizontal()) {
                if (newLine) { y = 0; x += _cellSize.width; }
                else y += _cellSize.height;
            } else {
                if (newLine) { x = 0; y += _cellSize.height; }
                else x += _cellSize.width;
            }
        }
        _cellPositions[static_cast<std::size_t>(i)] = Vec2(x, y);
    }
}

Vec2 GridView::__offsetFromIndex(ssize_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _cellPositions.size()) return Vec2();
    return _cellPositions[static_cast<std::size_t>(index)];
}

// Stored corners count upward from the bottom, so top-down order mirrors them in the container.
// The cell's own height comes off as well because the result is its bottom-left corner: height
// 500, y 80 and cell height 80 give 340. Positions and content size must both be up to date before
// this is called.
Vec2 GridView::_offsetFromIndex(ssize_t index) {
    Vec2 offset = __offsetFromIndex(index);
    const Size size = _dataSource ? _dataSource->tableCellSizeForIndex(this, index) : Size();
    if (_vordering == VerticalFillOrder::TopDown) offset.y = getContainerSize().height - offset.y - size.height;
    return offset;
}

void GridView::_setIndexForCell(ssize_t index, TableViewCell* cell) {
    // The computed offset is a bottom-left corner, so the anchor has to be that corner too.
    cell->setAnchorPoint({0, 0});
    cell->setPosition(_offsetFromIndex(index));
    cell->setIdx(index);
}

// --- the cell under a point (container coordinates) ---

ssize_t GridView::__indexFromOffset(Vec2 offset) {
    // maxColIdx below works from the cached count, so the refresh comes first. Without a data
    // source it zeroes the cell size, and the size test then returns -1 instead of dividing by
    // zero.
    refreshCellMetrics();
    if (!checkLineCount()) return -1;
    if (_cellSize.width <= 0 || _cellSize.height <= 0) return -1;
    // A point right of the last column belongs to that column, as in colFromOffset (horizontally also a point
    // above or below the rows belongs to the nearest row), so it never slides into the next line's cells.
    const int col = std::clamp(truncToInt(offset.x / _cellSize.width), 0, maxColIdx());
    const int row = truncToInt(offset.y / _cellSize.height);
    if (isHorizontal()) return std::clamp(row, 0, _rowNum - 1) + static_cast<ssize_t>(_rowNum) * col;
    return static_cast<ssize_t>(_colNum) * row + col;
}

// The inverse of _offsetFromIndex: top-down order flips y before the lookup. In a 500-point
// container with 3 columns of 100 by 80 cells, (250, 410) becomes (250, 90), column 2 of row 1,
// index 5. With 7 cells, a touch on the empty slot 7 exceeds the last index 6 and gives -1.
ssize_t GridView::_indexFromOffset(Vec2 offset) {
    const ssize_t last = (_dataSource ? _dataSource->numberOfCellsInTableView(this) : 0) - 1;
    if (_vordering == VerticalFillOrder::TopDown) offset.y = getContainerSize().height - offset.y;
    ssize_t index = __indexFromOffset(offset);
    if (index != -1) {
        index = std::max<ssize_t>(index, 0);
        if (index > last) index = -1;
    }
    return index;
}

// --- queries ---

int GridView::rowOfIndex(long index) const {
    // Horizontal cells run down a column first: with 2 rows, index 5 is row 1 of column 2. The
    // vertical case swaps the two operations.
    if (isHorizontal()) return LUME_ASSERT(_rowNum != 0) ? static_cast<int>(index % _rowNum) : 0;
    return _colNum == 0 ? 0 : static_cast<int>(index / _colNum);
}

int GridView::colOfIndex(long index) const {
    if (isHorizontal()) return LUME_ASSERT(_rowNum != 0) ? static_cast<int>(index / _rowNum) : 0;
    return _colNum == 0 ? 0 : static_cast<int>(index % _colNum);
}

int GridView::maxRowIdx() const {
    if (!checkLineCount()) return 0;
    if (isHorizontal()) return _rowNum - 1;
    // Covers the empty grid too, where rowsOfContent() - 1 would be -1 and break the clamps that
    // use this as their upper bound.
    return _cellsCount < _colNum ? 0 : rowsOfContent() - 1;
}

int GridView::maxColIdx() const {
    if (!checkLineCount()) return 0;
    if (!isHorizontal()) return _colNum - 1;
    return _cellsCount < _rowNum ? 0 : colsOfContent() - 1;
}

int GridView::rowFromOffset(Vec2 offset) const {
    if (_cellSize.height <= 0) return 0;
    // The same minimum height as in _updateContentSize, so rows are measured from the same top
    // edge when the content is shorter than the view. At content height 500 and cell height 100, y
    // 420 gives (500 - 420) / 100, row 0.
    const int contentHeight = truncToInt(std::max(rowsOfContent() * _cellSize.height, _viewSize.height));
    const int row = truncToInt((contentHeight - offset.y) / _cellSize.height);
    return std::clamp(row, 0, std::max(maxRowIdx(), 0));
}

int GridView::colFromOffset(Vec2 offset) const {
    if (_cellSize.width <= 0) return 0;
    const int col = truncToInt(offset.x / _cellSize.width);
    return std::clamp(col, 0, std::max(maxColIdx(), 0));
}

// --- which cells are live ---

void GridView::scrollViewDidScroll(ScrollView*) {
    if (!_dataSource || _dataSource->numberOfCellsInTableView(this) == 0) return;
    // A zero line count acts as an empty grid: logged, and nobody hears of the scroll.
    if (!checkLineCount()) return;
    // The trimming loops look only at the front and back of _cellsUsed, which finds the outlying
    // cells only while the list is in index order.
    _sortUsedCellsIfNeeded();
    // The delegate hears of the scroll before cells are recycled or added, and the row and column
    // limits are read after it returns.
    if (_tableViewDelegate) _tableViewDelegate->scrollViewDidScroll(this);
    const int maxRow = maxRowIdx();
    const int maxCol = maxColIdx();
    if (isHorizontal()) updateVisibleColumns(maxCol);
    else updateVisibleRows(maxRow);
}

void GridView::updateVisibleRows(int maxRow) {
    Vec2 p = getContentOffset() * -1;  // the container point under the view's bottom-left corner
    // Converts the view's height to container points: at scale 2 only half as many are visible.
    const float viewHeight = _viewSize.height / _container->getScaleY();
    int r0, r1;
    if (_vordering == VerticalFillOrder::TopDown) {
        // Rows count from the top of the content: the view's bottom edge gives the lower (larger) row.
        r0 = rowFromOffset(p);
        // At content height 500, cell height 100 and view height 200, a bottom edge at 250 gives
        // row 2 and the top edge at 450 gives row 0; the swap then makes r0 the smaller.
        p.y += viewHeight;
        r1 = rowFromOffset(p);
        std::swap(r0, r1);
    } else {
        // Bottom-up, row k spans k*h to (k+1)*h from the container's bottom edge.
        const float h = _cellSize.height;
        r0 = h > 0 ? std::clamp(truncToInt(p.y / h), 0, maxRow) : 0;
        r1 = h > 0 ? std::clamp(truncToInt((p.y + viewHeight) / h), 0, maxRow) : 0;
    }
    // Each pass relies on _moveCellOutOfSight taking the cell off the list; otherwise the loop
    // would not end.
    while (!_cellsUsed.empty() && rowOfIndex(_cellsUsed.front()->getIdx()) < r0)
        _moveCellOutOfSight(_cellsUsed.front());
    while (!_cellsUsed.empty()) {
        const int row = rowOfIndex(_cellsUsed.back()->getIdx());
        if (row > maxRow || row <= r1) break;
        _moveCellOutOfSight(_cellsUsed.back());
    }
    for (int row = r0; row <= r1; ++row)
        for (int col = 0; col < _colNum; ++col) {
            const ssize_t i = static_cast<ssize_t>(_colNum) * row + col;
            // Indices already live are skipped, so a small scroll touches only the rows that have
            // just come into view.
            if (_indices->find(i) == _indices->end()) updateCellAtIndex(i);
        }
}

void GridView::updateVisibleColumns(int maxCol) {
    Vec2 p = getContentOffset() * -1;
    // Columns count from the left in either vertical order, so no flip or swap is needed: the left
    // edge gives the smaller column.
    const int c0 = colFromOffset(p);
    p.x += _viewSize.width / _container->getScaleX();
    const int c1 = colFromOffset(p);
    while (!_cellsUsed.empty() && colOfIndex(_cellsUsed.front()->getIdx()) < c0)
        _moveCellOutOfSight(_cellsUsed.front());
    while (!_cellsUsed.empty()) {
        const int col = colOfIndex(_cellsUsed.back()->getIdx());
        if (col > maxCol || col <= c1) break;
        _moveCellOutOfSight(_cellsUsed.back());
    }
    for (int row = 0; row < _rowNum; ++row)
        for (int col = c0; col <= c1; ++col) {
            // Column-major index: with 2 rows, row 1 of column 3 is 2 * 3 + 1 = 7. It has to agree
            // with rowOfIndex and colOfIndex, which the trimming above uses.
            const ssize_t i = static_cast<ssize_t>(_rowNum) * col + row;
            if (_indices->find(i) == _indices->end()) updateCellAtIndex(i);
        }
}
