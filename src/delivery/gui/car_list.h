#pragma once
#include "catalog/gui/in_grid_list.h"

namespace orv {

// The car list "car_list", an in-grid list over car: cars added in the bottom line and changed
// in place, a weight typed empty or below 0 kept as 0, the list read again at every activation.
// Delete (the key in the grid, or the command) removes the selected cars after a question,
// stopping at the first car a route waybill names.
class CarList : public InGridList {
    Q_OBJECT
public:
    explicit CarList(Context& ctx, QWidget* parent = nullptr);

    void DeleteRow();
};

} // namespace orv
