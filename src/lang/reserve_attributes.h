#pragma once
#include <QString>
#include <array>

namespace orv {

class Context;

// What grids show of the eight reserve attributes of stock batches: each one's display name
// and whether it is in use (global parameters rez_name1..8 and rez_on1..8).
struct ReserveAttribute {
    bool on = false;
    QString name;
};
using ReserveAttributes = std::array<ReserveAttribute, 8>;

// Reads the eight attributes with one query on the main database. A parameter without a row
// leaves its attribute unused and unnamed; a failure is shown and reported by the query runner
// and gives what was read.
ReserveAttributes readReserveAttributes(Context& ctx);

// The reserve attribute number a grid column's data field names ("rezerv3", "rez_list3"):
// 0 for a field of neither kind; 1 to 9 for the digit after the prefix. Raises orv::Error
// when the character after the prefix is no digit.
int reserveAttributeOfField(const QString& dataField);

} // namespace orv
