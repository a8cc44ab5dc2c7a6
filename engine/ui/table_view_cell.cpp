// Table view cell factory.
#include "engine/ui/table_view_cell.h"

namespace lume {

TableViewCell* TableViewCell::create() { return createAutoreleased<TableViewCell>(); }

}  // namespace lume
