// A table view cell: a node that knows which index of the table it shows (-1 while recycled).
#pragma once
#include <sys/types.h>

#include "engine/scene/node.h"

namespace lume {

class TableViewCell : public Node {
public:
    static TableViewCell* create();
    ssize_t getIdx() const { return _idx; }
    void setIdx(ssize_t idx) { _idx = idx; }
    // Back to "no index" when the cell goes to the recycle list.
    virtual void reset() { _idx = -1; }

protected:
    TableViewCell() = default;
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);

private:
    ssize_t _idx = -1;
};

}  // namespace lume
