#pragma once
#include <QString>

class QAbstractItemView;
class QWidget;

namespace orv {

class Context;

// Puts a window into the interface language from its load step: rebuilds the number display
// format NewValueFormat, translates the window title (field name "Caption") and the captions of
// its named controls, menus, actions and tabs (with the control's name as field name), gives
// labels, buttons, frames, text, combo and tab controls and tree views the label font of the
// workstation (LabelFontName, LabelFontItalic), translates grid headings (trans_RowSource) and
// sets number boxes to the display format. Controls without an object name (Qt's own parts)
// are left alone. Every grid, drop-down and combo first takes its stored column layout (under
// the layout name) and its look. Every failure is passed over; the result is always true.
bool TranslateForm(Context& ctx, QWidget* window, const QString& layoutName = QString());

// Translates the column headings of a grid with the window name and the grid name; columns
// bound to a reserve attribute of stock batches ("rezerv1".., "rez_list1"..) take the
// attribute's name and are shown only when it is in use. A data grid's texts for its stored
// codes are translated the same way, but for its document flag and check-point columns. A
// failure is reported and ends the grid's translation at the failing column.
void trans_RowSource(Context& ctx, QAbstractItemView* grid, const QString& formName, const QString& fieldName);

// Adds the captions of a window's controls to the base-language word rows of the main
// database (when it has a trans_table_word), each caption once, with the caption as its own
// translation. Raises when the rows cannot be read or written.
void CollectFormWords(Context& ctx, QWidget* window);

// The last step of a window's translation; there is nothing left to do in it.
void FinishFormTranslation(QWidget* window);

// The name a window is translated under: its object name, else its class name.
QString formNameOf(const QWidget* window);

} // namespace orv
