#pragma once

class QTableView;

namespace orv {

// Sizes the shown columns of a table so that no heading is cut: a heading wraps at its blanks
// over as many lines as it needs, a column is never narrower than the longest word of its
// heading or its widest cell, the width the table has beyond that goes to the columns whose
// headings want more to stand on fewer lines, and the heading row is as high as the tallest
// heading. Where even the least widths do not fit, the table scrolls sideways rather than cut.
// The width counted is the table's own, less its frame and a vertical scroll bar.
void fitWrappedHeadings(QTableView& table);

} // namespace orv
