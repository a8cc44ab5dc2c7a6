// Table view: the list layout, cell recycling as the offset changes, and tap recognition on cells.
#include "engine/ui/table_view.h"

#include <algorithm>

#include "engine/input/touch.h"
#include "engine/ui/ui_helpers.h"

namespace lume {

// Shows a long list with only the cells near the view alive. reloadData measures the cells into
// _vCellsPositions and sizes the container; each scroll then turns the visible edges into an index
// range, recycles cells outside it and asks the data source for missing ones. _cellsUsed and
// _indices describe the same live cells and change together, while _cellsFreed keeps recycled
// cells for dequeueCell. Touches go to the base scroll view too, and a touch that does not become
// a scroll can end as a tap on a cell.
TableView* TableView::create(TableViewDataSource* dataSource, Size size) { return create(dataSource, size, nullptr); }

TableView* TableView::create(TableViewDataSource* dataSource, Size size, Node* container) {
    return createWith<TableView>(dataSource, size, container);
}

bool TableView::initWithViewSize(Size size, Node* container) {
    if (!ScrollView::initWithViewSize(size, container)) return false;
    // Deleting first keeps a repeated init from leaking the earlier set.
    delete _indices;
    _indices = new std::set<ssize_t>();
    _vordering = VerticalFillOrder::BottomUp;
    setDirection(Direction::Vertical);
    // The table takes the base class's delegate slot for itself and passes scroll notices on to
    // _tableViewDelegate from scrollViewDidScroll.
    ScrollView::setDelegate(this);
    return true;
}

TableView::~TableView() {
    delete _indices;
    _indices = nullptr;
    // Each list owns one reference to each of its cells, and a cell moves between them without a
    // retain or release, so one release per entry is right.
    for (TableViewCell* cell : _cellsUsed) cell->release();
    for (TableViewCell* cell : _cellsFreed) cell->release();
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == _vordering) return;
    _vordering = order;
    // The live cells are placed for the old order, so they must be laid out again. With none
    // alive, the next layout picks up the new order.
    if (!_cellsUsed.empty()) reloadData();
}

ssize_t TableView::numberOfCells() { return _dataSource ? _dataSource->numberOfCellsInTableView(this) : 0; }

// Recycles every live cell and rebuilds the layout from the data source. Call it when the number
// or sizes of cells change, since the stored positions are measured only here.
void TableView::reloadData() {
    // Show the top again, as a fresh table does.
    _oldDirection = Direction::None;
    for (TableViewCell* cell : _cellsUsed) {
        if (_tableViewDelegate) _tableViewDelegate->tableCellWillRecycle(this, cell);
        _cellsFreed.push_back(cell);  // the reference moves from one list to the other
        cell->reset();
        if (cell->getParent() == _container) _container->removeChild(cell, true);
    }
    if (_indices) _indices->clear();
    _cellsUsed.clear();
    _isUsedCellsDirty = false;
    _touchedCell = nullptr;
    // Positions come first because the content size is read from their last entry.
    _updateCellPositions();
    _updateContentSize();
    if (numberOfCells() > 0) scrollViewDidScroll(this);
}

// Hands out the cell that was recycled longest ago, or null when there is none and the data source
// has to create one.
TableViewCell* TableView::dequeueCell() {
    if (_cellsFreed.empty()) return nullptr;
    TableViewCell* cell = _cellsFreed.front();
    _cellsFreed.erase(_cellsFreed.begin());
    cell->autorelease();  // hands the list's reference to the pool: the data source keeps it by adding it
    return cell;
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) {
    // The index set answers for cells that are not live without walking the list.
    if (!_indices || _indices->find(idx) == _indices->end()) return nullptr;
    for (TableViewCell* cell : _cellsUsed)
        if (cell->getIdx() == idx) return cell;
    return nullptr;
}

// Replaces or creates the cell for one index. A live cell is recycled before the data source is
// asked, so the data source can get that same cell back from dequeueCell.
void TableView::updateCellAtIndex(ssize_t idx) {
    if (idx < 0 || !_dataSource) return;
    const ssize_t count = numberOfCells();
    if (count == 0 || idx >= count) return;
    if (TableViewCell* live = cellAtIndex(idx)) _moveCellOutOfSight(live);
    TableViewCell* cell = _dataSource->tableCellAtIndex(this, idx);
    // With no cell supplied, the index stays out of _indices, so the next scroll notice that
    // covers it asks again.
    if (!cell) return;
    // The index must be set before the cell is added, because adding records cell->getIdx() in
    // _indices.
    _setIndexForCell(idx, cell);
    _addCellIfNecessary(cell);
}

void TableView::_moveCellOutOfSight(TableViewCell* cell) {
    // The touched cell scrolled away under the finger (a flick whose first move already takes its row out of
    // the view): the delegate hears the unhighlight while the cell still shows its index.
    if (_touchedCell == cell) dropTouchedCell();
    if (_tableViewDelegate) _tableViewDelegate->tableCellWillRecycle(this, cell);
    auto it = std::find(_cellsUsed.begin(), _cellsUsed.end(), cell);
    if (it == _cellsUsed.end()) return;
    _cellsUsed.erase(it);
    _cellsFreed.push_back(cell);  // the used list's reference moves to the recycle list
    _isUsedCellsDirty = true;
    // Must run before reset(), while the cell still has the index it was stored under.
    if (_indices) _indices->erase(cell->getIdx());
    cell->reset();
    // The recycle list's reference keeps the cell alive once the container lets go of it.
    if (cell->getParent() == _container) _container->removeChild(cell, true);
}

void TableView::_addCellIfNecessary(TableViewCell* cell) {
    if (cell->getParent() != _container) _container->addChild(cell);
    // Retaining only on first entry keeps one reference per list entry, even if the data source
    // returns a cell that is already in use.
    if (std::find(_cellsUsed.begin(), _cellsUsed.end(), cell) == _cellsUsed.end()) {
        cell->retain();
        _cellsUsed.push_back(cell);
    }
    if (_indices) _indices->insert(cell->getIdx());
    _isUsedCellsDirty = true;
}

// scrollViewDidScroll trims from both ends of the list, which works only when the lowest index is
// in front and the highest at the back.
void TableView::_sortUsedCellsIfNeeded() {
    if (!_isUsedCellsDirty) return;
    _isUsedCellsDirty = false;
    std::sort(_cellsUsed.begin(), _cellsUsed.end(),
              [](const TableViewCell* a, const TableViewCell* b) { return a->getIdx() < b->getIdx(); });
}

// --- the list rule ---

void TableView::_updateCellPositions() {
    const ssize_t count = numberOfCells();
    // One entry more than there are cells: each cell's start, then the total length. Heights 40,
    // 60 and 50 give 0, 40, 100, 150. An empty table holds a single 0.
    _vCellsPositions.assign(static_cast<std::size_t>(std::max<ssize_t>(count, 0)) + 1, 0.0f);
    float along = 0;
    for (ssize_t i = 0; i < count; ++i) {
        _vCellsPositions[static_cast<std::size_t>(i)] = along;
        const Size size = _dataSource->tableCellSizeForIndex(this, i);
        along += _direction == Direction::Horizontal ? size.width : size.height;
    }
    _vCellsPositions.back() = along;
}

void TableView::_updateContentSize() {
    const float length = _vCellsPositions.empty() ? 0 : _vCellsPositions.back();
    setContainerSize(_direction == Direction::Horizontal ? Size(length, _viewSize.height)
                                                         : Size(_viewSize.width, length));
    // The offset is reset only for a new direction or after reloadData cleared _oldDirection. A
    // vertical list then goes to its minimum offset, where the container's top edge shows.
    if (_direction != _oldDirection) {
        if (_direction == Direction::Horizontal) setContentOffset({0, 0});
        else setContentOffset({0, minContainerOffset().y});
        _oldDirection = _direction;
    }
}

// Gives the distance from the start of the list, before any fill order is applied. The index must
// lie within _vCellsPositions, which is not checked.
Vec2 TableView::__offsetFromIndex(ssize_t index) {
    const float along = _vCellsPositions[static_cast<std::size_t>(index)];
    return _direction == Direction::Horizontal ? Vec2(along, 0) : Vec2(0, along);
}

Vec2 TableView::_offsetFromIndex(ssize_t index) {
    Vec2 offset = __offsetFromIndex(index);
    const Size size = _dataSource->tableCellSizeForIndex(this, index);
    // Positions are bottom-left corners with y pointing up, so top-down order mirrors them. With
    // heights 40, 60, 50 and a container 150 high, cell 1 lands at 150 - 40 - 60 = 50.
    if (_vordering == VerticalFillOrder::TopDown) offset.y = getContainerSize().height - offset.y - size.height;
    return offset;
}

// Finds the cell at a distance along the list. A point before the start gives 0, and one past the
// end gives -1, which callers must handle.
ssize_t TableView::__indexFromOffset(Vec2 offset) {
    const ssize_t count = numberOfCells();
    if (count <= 0 || _vCellsPositions.size() < 2) return -1;
    const float search = _direction == Direction::Horizontal ? offset.x : offset.y;
    if (search < 0) return 0;
    if (search > _vCellsPositions.back()) return -1;
    // The last start at or before the point: a point on a boundary belongs to the later cell.
    auto it = std::upper_bound(_vCellsPositions.begin(), _vCellsPositions.end() - 1, search);
    // With starts 0, 40 and 100, a search for 39 stops at entry 1 and gives cell 0, while 100 runs
    // to the end and gives cell 2. The total is left out of the search, so the far edge still
    // belongs to the last cell.
    return std::min<ssize_t>(static_cast<ssize_t>(it - _vCellsPositions.begin()) - 1, count - 1);
}

ssize_t TableView::_indexFromOffset(Vec2 offset) {
    const ssize_t maxIdx = numberOfCells() - 1;
    // Turns a height above the container's bottom into a distance from its top, the direction in
    // which top-down cells are measured.
    if (_vordering == VerticalFillOrder::TopDown) offset.y = getContainerSize().height - offset.y;
    ssize_t index = __indexFromOffset(offset);
    if (index != -1) {
        index = std::max<ssize_t>(0, index);
        if (index > maxIdx) index = -1;
    }
    return index;
}

void TableView::_setIndexForCell(ssize_t index, TableViewCell* cell) {
    // With the anchor in the corner, the position is the cell's bottom-left, as _offsetFromIndex
    // computes it.
    cell->setAnchorPoint({0, 0});
    cell->setPosition(_offsetFromIndex(index));
    cell->setIdx(index);
}

// --- which cells are live ---

void TableView::scrollViewDidScroll(ScrollView*) {
    const ssize_t count = numberOfCells();
    if (count == 0) return;
    // Sorting comes before the trimming below, which looks only at the front and back cells.
    _sortUsedCellsIfNeeded();
    if (_tableViewDelegate) _tableViewDelegate->scrollViewDidScroll(this);

    // Dividing the view size by the scale gives the stretch of container that the view covers.
    const float sx = _container->getScaleX(), sy = _container->getScaleY();
    const ssize_t maxIdx = std::max<ssize_t>(count - 1, 0);
    Vec2 offset = getContentOffset() * -1;  // the container point under the view's bottom-left corner
    // Top-down lists begin at the view's upper edge, so the start is looked up there and the end
    // at the lower edge. With 20 rows of 50 in a 200 high view at offset -800, the edges are 1000
    // and 800, or distances 0 and 200, which gives rows 0 to 4.
    if (_vordering == VerticalFillOrder::TopDown) offset.y += _viewSize.height / sy;
    ssize_t startIdx = _indexFromOffset(offset);
    // A start past the end of the list, as when the content is pulled beyond it, keeps the last
    // cell live.
    if (startIdx == -1) startIdx = count - 1;
    if (_vordering == VerticalFillOrder::TopDown) offset.y -= _viewSize.height / sy;
    else offset.y += _viewSize.height / sy;
    offset.x += _viewSize.width / sx;
    ssize_t endIdx = _indexFromOffset(offset);
    if (endIdx == -1) endIdx = count - 1;

    while (!_cellsUsed.empty() && _cellsUsed.front()->getIdx() < startIdx) _moveCellOutOfSight(_cellsUsed.front());
    while (!_cellsUsed.empty()) {
        const ssize_t idx = _cellsUsed.back()->getIdx();
        if (idx <= maxIdx && idx > endIdx) _moveCellOutOfSight(_cellsUsed.back());
        else break;
    }
    // Filling comes after trimming, so the data source can reuse the cells that have just left the
    // view.
    for (ssize_t i = startIdx; i <= endIdx; ++i)
        if (_indices->find(i) == _indices->end()) updateCellAtIndex(i);
}

// --- touches ---

Vec2 TableView::touchInContainer(Touch* touch) const { return _container->convertToNodeSpace(touch->getLocation()); }

void TableView::pickTouchedCell(Touch* touch) {
    // Only a lone finger can pick a cell; a second one takes the highlight away, so a two-finger
    // gesture does not end as a tap.
    if (_touches.size() == 1) {
        const ssize_t index = _indexFromOffset(touchInContainer(touch));
        _touchedCell = index == -1 ? nullptr : cellAtIndex(index);
        if (_touchedCell && _tableViewDelegate) _tableViewDelegate->tableCellHighlight(this, _touchedCell);
    } else {
        dropTouchedCell();
    }
}

void TableView::dropTouchedCell() {
    if (!_touchedCell) return;
    if (_tableViewDelegate) _tableViewDelegate->tableCellUnhighlight(this, _touchedCell);
    _touchedCell = nullptr;
}

void TableView::finishTouchedCell(Touch* touch) {
    if (!_touchedCell) return;
    TableViewCell* cell = _touchedCell;
    // Cleared before the delegate is called, so a reload or recycle inside the callback does not
    // unhighlight the cell a second time.
    _touchedCell = nullptr;
    Rect box = getBoundingBox();
    // The bounding box is in the parent's space while the touch location is in world space, so the
    // origin is converted before the test.
    if (getParent()) box.origin = getParent()->convertToWorldSpace(box.origin);
    if (box.containsPoint(touch->getLocation()) && _tableViewDelegate) {
        _tableViewDelegate->tableCellUnhighlight(this, cell);
        _tableViewDelegate->tableCellTouched(this, cell);
    }
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
    if (!isShownInTree(this)) return false;
    // The base class goes first because pickTouchedCell counts the fingers in _touches, which must
    // already include this one.
    const bool claimed = ScrollView::onTouchBegan(touch, event);
    pickTouchedCell(touch);
    return claimed;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
    ScrollView::onTouchMoved(touch, event);
    // Checked after the base class has handled the move, so the highlight goes as soon as the
    // touch turns into a scroll.
    if (isTouchMoved()) dropTouchedCell();
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
    if (!isVisible()) {
        // A hidden table ignores the end, but must not keep counting the finger as down.
        _touchedCell = nullptr;
        forgetTouch(touch);
        return;
    }
    finishTouchedCell(touch);
    ScrollView::onTouchEnded(touch, event);
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
    ScrollView::onTouchCancelled(touch, event);
    // A cancelled touch only unhighlights the cell; tableCellTouched is not sent.
    dropTouchedCell();
}

}  // namespace lume
