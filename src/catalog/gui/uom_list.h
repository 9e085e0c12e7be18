#pragma once
#include "catalog/gui/in_grid_list.h"

namespace orv {

// The units of measure "uom_list", an in-grid list over izmer: names edited in place, new units
// typed into the bottom line, the list read again at every activation. Delete (the key in the
// grid, or the command) removes the selected units after a question, stopping at the first
// unit that goods use.
class UomList : public InGridList {
    Q_OBJECT
public:
    explicit UomList(Context& ctx, QWidget* parent = nullptr);

    void DeleteRow();
};

} // namespace orv
