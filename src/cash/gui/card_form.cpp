#include "cash/gui/card_form.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace orv {

QLabel* makeCardTitle(QWidget* card, const QString& caption, const char* name)
{
    auto* title = new QLabel(caption, card);
    title->setObjectName(QLatin1String(name));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    title->setFont(big);
    return title;
}

void addCardRow(QFormLayout* form, QWidget* frame, QWidget* field, const char* caption)
{
    auto* label = new QLabel(QLatin1String(caption), frame);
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
