#pragma once
#include <QDate>

namespace orv {

class Context;

// Where the sales of a goods item are counted: the departments of a client group when it is
// above 0, else one department when it is above 0, else every department. Transfer issues count
// as sales only at one department and only when asked for.
struct SalesScope {
    int pointNumber = 0;
    int clientGroup = 0;
    bool includeTransfers = false;
};

// How much of a goods item was sold in the days from `first` to `last` (both whole days), net of
// what clients returned, from the stock movements: the quantity, or with `values` the value at
// the movements' purchase prices. 0 when nothing moved. A goods item that does not exist shows
// Msg::GoodsCardToUpdateNotFound with its number and gives 0. A failure raises, naming
// "GetTovarSales".
double GetTovarSales(Context& ctx, int tovarNumber, const SalesScope& scope, const QDate& first, const QDate& last, bool values);

} // namespace orv
