// The table view: a scroll view that shows a list of cells from a data source, keeps only the visible ones live,
// recycles the rest, and tells a delegate which cell a tap touched. Subclasses may replace which cells are live,
// where they sit and which one a touch hits (the grid view does).
#pragma once
#include <sys/types.h>

#include <new>
#include <set>
#include <vector>

#include "engine/ui/content_scroll_view.h"
#include "engine/ui/table_view_cell.h"

namespace lume {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // The size of the cell at an index; by default every cell is cellSizeForTable.
    virtual Size tableCellSizeForIndex(TableView* table, ssize_t idx) { return cellSizeForTable(table); }
    virtual Size cellSizeForTable(TableView* table) { return Size(); }
    // A cell for the index: dequeue one from the table first, create one only when none is free.
    virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    // A touch began on the cell, did not scroll, and ended inside the table.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) {}
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) {}
    // The cell leaves the view for the recycle list.
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) {}
};

class TableView : public ScrollView, public ScrollViewDelegate {
public:
    enum class VerticalFillOrder { TopDown, BottomUp };

    static TableView* create(TableViewDataSource* dataSource, Size size);
    static TableView* create(TableViewDataSource* dataSource, Size size, Node* container);
    ~TableView() override;
    bool initWithViewSize(Size size, Node* container = nullptr) override;

    void setDataSource(TableViewDataSource* source) { _dataSource = source; }
    TableViewDataSource* getDataSource() const { return _dataSource; }
    // The table's delegate (cells touched, highlighted, recycled; scrolls forwarded).
    void setDelegate(TableViewDelegate* delegate) { _tableViewDelegate = delegate; }
    TableViewDelegate* getDelegate() const { return _tableViewDelegate; }

    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return _vordering; }

    // Drops every live cell to the recycle list, recomputes the layout, shows the top and fills the view.
    void reloadData();
    // A recycled cell (autoreleased), or null when none is free.
    TableViewCell* dequeueCell();
    // The live cell with the index, or null.
    TableViewCell* cellAtIndex(ssize_t idx);
    // Asks the data source again for the cell at the index; ignores -1 and indices past the last cell.
    void updateCellAtIndex(ssize_t idx);

    // The scroll listener: decides which cells are live.
    void scrollViewDidScroll(ScrollView* view) override;
    void scrollViewDidZoom(ScrollView* view) override {}

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    // Live cells, for tests and dumps.
    std::size_t liveCellCount() const { return _cellsUsed.size(); }
    std::size_t recycledCellCount() const { return _cellsFreed.size(); }

protected:
    TableView() = default;
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);

    // Builds a table of kind T: view, data source, then the first layout through T's own rules.
    template <class T>
    static T* createWith(TableViewDataSource* dataSource, Size size, Node* container) {
        T* table = new (std::nothrow) T();
        if (!table || !table->initWithViewSize(size, container)) {
            delete table;
            return nullptr;
        }
        table->autorelease();
        table->setDataSource(dataSource);
        table->_updateCellPositions();
        table->_updateContentSize();
        return table;
    }

    // Layout, in the table's list rule: cells one after another along the direction.
    virtual ssize_t _indexFromOffset(Vec2 offset);
    virtual ssize_t __indexFromOffset(Vec2 offset);
    virtual Vec2 _offsetFromIndex(ssize_t index);
    virtual Vec2 __offsetFromIndex(ssize_t index);
    virtual void _setIndexForCell(ssize_t index, TableViewCell* cell);
    virtual void _updateCellPositions();
    virtual void _updateContentSize();

    void _moveCellOutOfSight(TableViewCell* cell);
    void _addCellIfNecessary(TableViewCell* cell);
    void _sortUsedCellsIfNeeded();
    ssize_t numberOfCells();
    // The point in container coordinates under a touch.
    Vec2 touchInContainer(Touch* touch) const;
    // Touch pieces shared with subclasses that replace the handlers:
    // after the scroll view's began: one touch in progress picks the live cell under it (highlighted),
    // any other count drops the touched cell.
    void pickTouchedCell(Touch* touch);
    // Unhighlights the touched cell (when there is a delegate) and forgets it.
    void dropTouchedCell();
    // The touch ends: a touched cell inside the table's box is unhighlighted and touched; it is forgotten either way.
    void finishTouchedCell(Touch* touch);

    TableViewCell* _touchedCell = nullptr;
    VerticalFillOrder _vordering = VerticalFillOrder::TopDown;
    std::set<ssize_t>* _indices = nullptr;     // indices of the live cells
    std::vector<float> _vCellsPositions;       // list rule: start of cell i along the direction, n + 1 entries
    std::vector<TableViewCell*> _cellsUsed;    // live cells, retained
    std::vector<TableViewCell*> _cellsFreed;   // the recycle list, retained
    TableViewDataSource* _dataSource = nullptr;
    TableViewDelegate* _tableViewDelegate = nullptr;
    Direction _oldDirection = Direction::None;
    bool _isUsedCellsDirty = false;
};

}  // namespace lume
