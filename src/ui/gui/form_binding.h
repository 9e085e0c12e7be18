#pragma once

#include <QString>
#include <QVariant>

class QDateEdit;
class QWidget;

namespace orv {

class Recordset;

// A card window's controls and the row of an open recordset, matched by each control's
// "DataField" property (empty or absent: not bound), in the window's control order. Line edits
// carry their text (a read-only one is never saved), data combos their bound text, check boxes
// their state (0 unchecked, 1 checked, 2 grayed), other controls their user property. The
// recordset stays on its row. Each answers false, touching no control, when the recordset has
// no rows. A date box made for it by allowEmptyDate shows a Null date as empty and saves an
// empty box as Null.

// Makes the date box one that may stay empty: its least date, shown blank, stands for no date.
// It shows empty until a date is set.
void allowEmptyDate(QDateEdit* box);
// The date a box shows; Null for an empty one.
QVariant dateOfBox(const QDateEdit* box);

// Binds the controls to the recordset's current row: they show it, and SaveFieldsToRecordset
// writes what was edited back.
bool BindControlsToRecordset(QWidget* window, Recordset& recordset);
// Shows the current row in the controls; a Null value, or one a control does not take, leaves
// the control as it was.
bool LoadFieldsFromRecordset(QWidget* window, Recordset& recordset);
// Writes every control whose value differs from its column into the row and saves the row.
// A text differing only in letter case or surrounding blanks is a change and is saved. Raises,
// naming SaveFieldsToRecordset, when a value cannot be written or the row cannot be saved; the
// row keeps its unsaved values then.
bool SaveFieldsToRecordset(QWidget* window, Recordset& recordset);

// Shows the current row in the controls as stored, a Null as an empty or unticked control (a
// card showing what another workstation stored over the user's typing).
bool ShowStoredFields(QWidget* window, Recordset& recordset);
// The control bound to the field, none when no control is.
QWidget* boundControl(QWidget* window, const QString& field);
// Puts the value into the control bound to the field as the user would type it; false when no
// control is bound to it.
bool putIntoBoundControl(QWidget* window, const QString& field, const QVariant& value);
// What the window calls the field: the label of its control in a form layout, else the field.
QString boundFieldCaption(QWidget* window, const QString& field);
// What the window calls a control: its label in a form layout, a check box's own text; "" else.
QString controlCaption(QWidget* window, QWidget* control);

} // namespace orv
