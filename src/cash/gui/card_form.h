#pragma once

class QFormLayout;
class QLabel;
class QLineEdit;
class QString;
class QWidget;

namespace orv {

// The parts the account cards are laid out from.

// A row of the card's properties: `field` with its label "lbl" and the field's name after its
// three-letter prefix.
void addCardRow(QFormLayout* form, QWidget* frame, QWidget* field, const char* caption);
// A one-line field `name` in such a row.
QLineEdit* addCardLine(QFormLayout* form, QWidget* frame, const char* name, const char* caption, bool readOnly);

} // namespace orv
