/*
 * Adds labelled rows to a card's form and names each label after its field, so a field needs its
 * object name before its row is added.
 */
#include "cash/gui/card_form.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace orv {


void addCardRow(QFormLayout* form, QWidget* frame, QWidget* field, const char* caption)
{
    auto* label = new QLabel(QLatin1String(caption), frame);
    // mid(3) drops the prefix: txtCode gives lblCode.
    label->setObjectName(QStringLiteral("lbl") + field->objectName().mid(3));
    form->addRow(label, field);
}

QLineEdit* addCardLine(QFormLayout* form, QWidget* frame, const char* name, const char* caption, bool readOnly)
{
    auto* field = new QLineEdit(frame);
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(readOnly);
    addCardRow(form, frame, field, caption);
    return field;
}

} // namespace orv
