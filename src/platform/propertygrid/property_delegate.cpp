#include "platform/propertygrid/property_delegate.h"

#include "platform/propertygrid/property_grid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace orv {

namespace {
constexpr int kRowPadding = 6;
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

PropertyKind kindOf(const QModelIndex& index)
{
    return PropertyKind(index.data(PropertyGrid::KindRole).toInt());
}
} // namespace

PropertyDelegate::PropertyDelegate(PropertyGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

QWidget* PropertyDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.data(PropertyGrid::ReadOnlyRole).toBool())
        return nullptr;
    switch (kindOf(index)) {
    case PropertyKind::Text:
        return new QLineEdit(parent);
    case PropertyKind::Number: {
        auto* box = new QLineEdit(parent);
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+]?[0-9]*([.,][0-9]*)?")), box));
        return box;
    }
    case PropertyKind::Date: {
        auto* box = new QDateEdit(parent);
        box->setDisplayFormat(kDateFormat);
        box->setCalendarPopup(true);
        return box;
    }
    case PropertyKind::List: {
        auto* box = new QComboBox(parent);
        for (const QVariant& c : index.data(PropertyGrid::ChoicesRole).toList())
            box->addItem(c.toList().value(0).toString(), c.toList().value(1));
        return box;
    }
    case PropertyKind::Button: {
        auto* button = new QPushButton(QStringLiteral("..."), parent);
        const QString id = index.data(PropertyGrid::IdRole).toString();
        connect(button, &QPushButton::clicked, &m_grid, [this, id] { m_grid.clickButton(id); });
        return button;
    }
    default:
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
}

void PropertyDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant stored = index.data(PropertyGrid::StoredRole);
    if (auto* box = qobject_cast<QDateEdit*>(editor))
        box->setDate(stored.toDate().isValid() ? stored.toDate() : QDate::currentDate());
    else if (auto* list = qobject_cast<QComboBox*>(editor))
        list->setCurrentIndex(list->findData(stored));
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(index.data(Qt::DisplayRole).toString());
}

void PropertyDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    switch (kindOf(index)) {
    case PropertyKind::Text:
        m_grid.commitValue(index, qobject_cast<QLineEdit*>(editor)->text());
        break;
    case PropertyKind::Number:
        // Text that is no number leaves the stored number as it was.
        if (const auto d = propertyNumber(qobject_cast<QLineEdit*>(editor)->text()))
            m_grid.commitValue(index, *d);
        break;
    case PropertyKind::Date:
        m_grid.commitValue(index, qobject_cast<QDateEdit*>(editor)->date());
        break;
    case PropertyKind::List: {
        auto* list = qobject_cast<QComboBox*>(editor);
        if (list->currentIndex() >= 0)
            m_grid.commitValue(index, list->currentData());
        break;
    }
    default:
        break;
    }
}

QSize PropertyDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(std::max(s.height(), option.fontMetrics.height() + kRowPadding));
    return s;
}

} // namespace orv
