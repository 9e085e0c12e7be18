#pragma once
#include <QString>

#include "platform/grid/typed_value.h"

class QComboBox;
class QWidget;

namespace orv {

class Context;
class DataGrid;
class Session;
class Workstation;
struct CellStyle;

// While a cell of a document line grid is typed into: a number field's text is kept a number
// in the system's decimal separator, a text or whole-number field loses pasted line breaks.
// `lastAccepted` is the cell's text the window keeps between keystrokes. Never raises.
void GridChange(Workstation& workstation, DataGrid& grid, QString& lastAccepted);
// The number correction of the current cell. Raises, naming GridValueCorrect.
void GridValueCorrect(Workstation& workstation, DataGrid& grid, QString& lastAccepted);
// The line-break removal of the current cell. Raises, naming GridTextCorrect.
void GridTextCorrect(DataGrid& grid, QString& lastAccepted);
// A name box without line breaks; the clean text in `text`. Raises, naming SpravNameCorrect,
// when the box holds no text.
bool SpravNameCorrect(QWidget* textBox, QString& text);

// Tells the user, for every grid of the program, why a typed text was not stored (the column,
// the text and what the column holds), in the interface language, while it lives: the teller
// before it comes back when it goes, so no grid reaches a context that is gone.
class TypedRefusalMessages {
public:
    explicit TypedRefusalMessages(Context& ctx);
    ~TypedRefusalMessages();
    TypedRefusalMessages(const TypedRefusalMessages&) = delete;
    TypedRefusalMessages& operator=(const TypedRefusalMessages&) = delete;

private:
    TypedRefusalReporter m_before;
};

// The document type codes (column nakl_type) and goods kinds (column tovar_type) shown by name,
// in the interface language; a grid without the column is left alone.
void AddNaklTypeToGrid(Context& ctx, DataGrid& grid);
void AddTovarTypeToGrid(Context& ctx, DataGrid& grid);

// The goods name cell in the goods item's own font and colours (tovar_font_name, _bold, _italic,
// _size, tovar_forecolor, tovar_backcolor of the row); a selected row keeps the selection
// colours, both colours 0 keep the grid's. What cannot be read is skipped.
void TovarRowStyle(const DataGrid& grid, int row, CellStyle& style);

// Fills a combo with the client groups (or department groups) by name, each holding its
// number, and selects the group; a group not in the list becomes 0 with nothing selected; an
// empty list leaves the number as it was. Raises when the groups cannot be read.
void FillCliGroupCombo(Session& session, QComboBox* combo, int& groupNumber, bool clientGroups);

} // namespace orv
