#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <QVariant>

namespace orv {

// How the current cell or row is marked; a grid with the floating editor is an editor grid
// (document lines), any other a list grid.
enum class MarqueeStyle {
    DottedCellBorder = 0,
    SolidCellBorder = 1,
    HighlightCell = 2,
    HighlightRow = 3,
    HighlightRowRaiseCell = 4,
    NoMarquee = 5,
    FloatingEditor = 6,
    DottedRowBorder = 7,
};

// Which rows the user may select: none, one click toggles a row, or ctrl and shift extend.
enum class MultiSelect { None = 0, Simple = 1, Extended = 2 };

// Lines between rows and between columns.
enum class DividerStyle {
    None = 0,
    BlackLine = 1,
    DarkGrayLine = 2,
    Raised = 3,
    Inset = 4,
    ForeColor = 5,
    LightGrayLine = 6,
    CustomColor = 7,
};

// Where Enter moves after a cell of an editor grid is written.
enum class EnterDirection { NextRow = 1, NextColumn = 2 };

// A stored code and the text its cell shows.
struct GridValueItem {
    QVariant value;
    QString displayValue;
};

// The look of one cell or row that a style callback may change; unset colours keep the grid's.
struct CellStyle {
    QFont font;
    QColor foreColor;
    QColor backColor;
};

} // namespace orv
