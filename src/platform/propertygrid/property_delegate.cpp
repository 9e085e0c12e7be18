#include "platform/propertygrid/property_delegate.h"

#include "platform/grid/typed_value.h"
#include "platform/propertygrid/property_grid.h"

#include <QComboBox>
#include <QAbstractItemModel>
#include <QAction>
#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolButton>

namespace orv {

namespace {
constexpr int kRowPadding = 6;
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

const char* const kValueEditor = "propertyValueEditor";
const char* const kDateEditor = "propertyDateEditor";
const QString kInplaceButton = QStringLiteral("inplaceButton");

PropertyKind kindOf(const QModelIndex& index)
{
    return PropertyKind(index.data(PropertyGrid::KindRole).toInt());
}

// A colour, font or picture is set by its dialog, never typed.
bool isPicked(const QModelIndex& index)
{
    const PropertyKind k = kindOf(index);
    return k == PropertyKind::Colour || k == PropertyKind::Font || k == PropertyKind::Picture;
}

// The editor that holds the value: the editor itself, or the one inside an editor that also
// holds an in-place button; null when the value is not edited there.
QWidget* valueEditor(QWidget* editor)
{
    if (!editor->property(kValueEditor).isValid())
        return editor;
    return editor->property(kValueEditor).value<QWidget*>();
}
} // namespace

PropertyDelegate::PropertyDelegate(PropertyGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

QWidget* PropertyDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool readOnly = index.data(PropertyGrid::ReadOnlyRole).toBool();
    if (isPicked(index) && readOnly)
        return nullptr;
    if (!index.data(PropertyGrid::InplaceButtonRole).toBool() && !isPicked(index)) {
        if (readOnly)
            return nullptr;
        return createValueEditor(parent, option, index);
    }
    // The value's own editor (none when it is not typed) with the " ... " button at its right.
    auto* box = new QWidget(parent);
    // The editor covers the cell's own text, which would otherwise show through beside it.
    box->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const bool typed = !readOnly && !(index.data(PropertyGrid::ListOnlyRole).toBool() && kindOf(index) != PropertyKind::List);
    QWidget* value = typed ? createValueEditor(box, option, index) : nullptr;
    if (!value) {
        auto* shown = new QLabel(index.data(Qt::DisplayRole).toString(), box);
        // The value a button sets (a partner picked) shows at once, not once the row is left.
        const QPersistentModelIndex item(index);
        connect(index.model(), &QAbstractItemModel::dataChanged, shown, [shown, item](const QModelIndex& from, const QModelIndex& to) {
            if (item.isValid() && item.parent() == from.parent() && item.row() >= from.row() && item.row() <= to.row() &&
                item.column() >= from.column() && item.column() <= to.column())
                shown->setText(item.data(Qt::DisplayRole).toString());
        });
        value = shown;
    }
    layout->addWidget(value, 1);
    box->setProperty(kValueEditor, QVariant::fromValue(typed ? value : static_cast<QWidget*>(nullptr)));
    auto* button = new QToolButton(box);
    button->setObjectName(kInplaceButton);
    const QString caption = index.data(PropertyGrid::InplaceButtonTextRole).toString();
    button->setText(caption.isEmpty() ? QStringLiteral(" ... ") : caption);
    layout->addWidget(button);
    const QString id = index.data(PropertyGrid::IdRole).toString();
    connect(button, &QToolButton::clicked, &m_grid, [this, id] { m_grid.clickButton(id); });
    box->setFocusProxy(value);
    return box;
}

QWidget* PropertyDelegate::createValueEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if ((index.data(PropertyGrid::ListOnlyRole).toBool() && kindOf(index) != PropertyKind::List) || isPicked(index))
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
        // Typed as text and read the one way every cell reads a date, so a day that does not
        // exist is refused rather than moved to another; the calendar still picks one.
        auto* box = new QLineEdit(parent);
        box->setProperty(kDateEditor, true);
        QAction* pick = box->addAction(box->style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
        connect(pick, &QAction::triggered, box, [box] {
            auto* calendar = new QCalendarWidget(box);
            calendar->setWindowFlags(Qt::Popup);
            calendar->setAttribute(Qt::WA_DeleteOnClose);
            const QDate shown = QDate::fromString(box->text(), kDateFormat);
            calendar->setSelectedDate(shown.isValid() ? shown : QDate::currentDate());
            connect(calendar, &QCalendarWidget::clicked, box, [box, calendar](const QDate& day) {
                box->setText(day.toString(kDateFormat));
                calendar->close();
                box->setFocus();
            });
            calendar->move(box->mapToGlobal(QPoint(0, box->height())));
            calendar->show();
        });
        return box;
    }
    case PropertyKind::List: {
        auto* box = new QComboBox(parent);
        for (const QVariant& c : index.data(PropertyGrid::ChoicesRole).toList())
            box->addItem(c.toList().value(0).toString(), c.toList().value(1));
        if (index.data(PropertyGrid::TypedListRole).toBool()) {
            // What is typed stays as typed: no entry is added for it, and no entry completes
            // it into another (a column "Summa" typed where the list has "Summa2").
            box->setEditable(true);
            box->setInsertPolicy(QComboBox::NoInsert);
            box->setCompleter(nullptr);
        }
        // A choice takes effect when it is made, not when the row is left: what the choice
        // changes elsewhere in the pane shows at once.
        connect(box, &QComboBox::activated, this, [this, box] {
            QWidget* holder = box->parentWidget();
            QWidget* editor = holder && holder->property(kValueEditor).isValid() ? holder : box;
            emit const_cast<PropertyDelegate*>(this)->commitData(editor);
        });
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

void PropertyDelegate::setEditorData(QWidget* wrapper, const QModelIndex& index) const
{
    QWidget* editor = valueEditor(wrapper);
    if (!editor)
        return;
    const QVariant stored = index.data(PropertyGrid::StoredRole);
    if (editor->property(kDateEditor).toBool())
        qobject_cast<QLineEdit*>(editor)->setText(stored.toDate().isValid() ? stored.toDate().toString(kDateFormat) : QString());
    else if (auto* list = qobject_cast<QComboBox*>(editor)) {
        list->setCurrentIndex(list->findData(stored));
        if (list->isEditable() && list->currentIndex() < 0)
            list->setEditText(stored.toString());
    }
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(index.data(Qt::DisplayRole).toString());
}

void PropertyDelegate::setModelData(QWidget* wrapper, QAbstractItemModel*, const QModelIndex& index) const
{
    QWidget* editor = valueEditor(wrapper);
    if (!editor)
        return;
    const QString id = index.data(PropertyGrid::IdRole).toString();
    switch (kindOf(index)) {
    case PropertyKind::Text: {
        const QString text = qobject_cast<QLineEdit*>(editor)->text();
        if (text != index.data(PropertyGrid::StoredRole).toString())
            m_grid.typeValue(id, text);
        break;
    }
    case PropertyKind::Number: {
        // A number the item cannot hold leaves the stored one as it was, and the user is told.
        const QString text = qobject_cast<QLineEdit*>(editor)->text();
        const CellKind kind = cellKindOf(ColumnType::Double);
        const TypedValue typed = valueOfTypedText(text, kind, m_grid.locale());
        if (typed.refused()) {
            m_grid.refuseTyped(index, text, typed.refusal);
            break;
        }
        // An item without a value (objects that differ) takes any number, 0 as well.
        const QVariant stored = index.data(PropertyGrid::StoredRole);
        if (!typed.value.isNull() && (!stored.isValid() || typed.value.toDouble() != stored.toDouble()))
            m_grid.typeValue(id, typed.value.toDouble());
        break;
    }
    case PropertyKind::Date: {
        const QString text = qobject_cast<QLineEdit*>(editor)->text().trimmed();
        const TypedValue typed = valueOfTypedText(text, CellKind{TypedKind::Date}, m_grid.locale());
        if (typed.refused()) {
            m_grid.refuseTyped(index, text, typed.refusal);
            break;
        }
        // An emptied date keeps the stored one: a date item always holds a day.
        const QDate date = typed.value.toDate().isValid() ? typed.value.toDate() : typed.value.toDateTime().date();
        if (date.isValid() && date != index.data(PropertyGrid::StoredRole).toDate())
            m_grid.typeValue(id, date);
        break;
    }
    case PropertyKind::List: {
        auto* list = qobject_cast<QComboBox*>(editor);
        if (list->isEditable()) {
            // An entry's text stores the entry's value; any other text is the value itself.
            const QString text = list->currentText().trimmed();
            const int entry = list->findText(text, Qt::MatchFixedString);
            if (entry >= 0)
                m_grid.commitValue(index, list->itemData(entry));
            else if (text != index.data(PropertyGrid::StoredRole).toString())
                m_grid.typeValue(id, text);
            break;
        }
        if (list->currentIndex() >= 0)
            m_grid.commitValue(index, list->currentData());
        break;
    }
    default:
        break;
    }
}

bool PropertyDelegate::eventFilter(QObject* object, QEvent* event)
{
    // The editor of a refused text stays open while the user is told why.
    if (event->type() == QEvent::FocusOut && m_grid.reportingRefusal())
        return false;
    return QStyledItemDelegate::eventFilter(object, event);
}

QSize PropertyDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(std::max(s.height(), option.fontMetrics.height() + kRowPadding));
    return s;
}

} // namespace orv
