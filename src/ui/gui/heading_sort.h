#pragma once

namespace orv {

class DataGrid;
class Recordset;

// The sort a picker's list keeps by its headings: a click sorts ascending by the column's field,
// a second click on the same column the other way; the heading carries the mark.
class HeadingSort {
public:
    int column = 1;
    bool descending = false;

    // Starts ascending by the column (its heading marked while the list holds no rows).
    void reset(DataGrid& grid, int startColumn);
    // Sorts the rows (none: only the mark) as kept.
    void apply(DataGrid& grid, Recordset* rows) const;
    // A click on the heading of a column that has a field.
    void click(DataGrid& grid, Recordset* rows, int clicked);
};

} // namespace orv
