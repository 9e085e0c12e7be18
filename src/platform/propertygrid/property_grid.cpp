#include "platform/propertygrid/property_grid.h"

#include "db/decimal_round.h"
#include "platform/propertygrid/property_delegate.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>

namespace orv {

namespace {
constexpr int kCaptionColumn = 0;
constexpr int kValueColumn = 1;
constexpr int kNumberDigits = 15;
} // namespace

PropertyGrid::PropertyGrid(QWidget* parent) : QTreeView(parent)
{
    m_model = new QStandardItemModel(0, 2, this);
    setModel(m_model);
    setItemDelegate(new PropertyDelegate(*this));
    setRootIsDecorated(true);
    setAlternatingRowColors(false);
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::SelectedClicked);
    header()->hide();
    header()->setStretchLastSection(true);
    header()->setSectionResizeMode(kCaptionColumn, QHeaderView::Interactive);
    connect(m_model, &QStandardItemModel::itemChanged, this, &PropertyGrid::itemChanged);
}

QStandardItem* PropertyGrid::categoryItem(const QString& id) const
{
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (m_model->item(r)->data(IdRole).toString() == id)
            return m_model->item(r);
    return nullptr;
}

QStandardItem* PropertyGrid::valueItem(const QString& id) const
{
    for (int r = 0; r < m_model->rowCount(); ++r) {
        QStandardItem* category = m_model->item(r);
        for (int c = 0; c < category->rowCount(); ++c)
            if (QStandardItem* v = category->child(c, kValueColumn); v && v->data(IdRole).toString() == id)
                return v;
    }
    return nullptr;
}

void PropertyGrid::addCategory(const QString& id, const QString& caption)
{
    auto* item = new QStandardItem(caption);
    item->setData(id, IdRole);
    item->setData(int(PropertyKind::Category), KindRole);
    item->setEditable(false);
    QFont f = font();
    f.setBold(true);
    item->setFont(f);
    auto* filler = new QStandardItem;
    filler->setEditable(false);
    m_model->appendRow({item, filler});
    setFirstColumnSpanned(m_model->rowCount() - 1, QModelIndex(), true);
    expand(item->index());
}

QStandardItem* PropertyGrid::addItem(const QString& category, const QString& id, const QString& caption, PropertyKind kind,
                                     const QVariant& stored)
{
    QStandardItem* parent = categoryItem(category);
    if (!parent) {
        addCategory(category, category);
        parent = categoryItem(category);
    }
    auto* name = new QStandardItem(caption);
    name->setEditable(false);
    name->setData(id, IdRole);
    auto* value = new QStandardItem;
    value->setData(id, IdRole);
    value->setData(int(kind), KindRole);
    value->setData(stored, StoredRole);
    value->setData(false, ReadOnlyRole);
    m_updating = true;
    if (kind == PropertyKind::Check) {
        value->setCheckable(true);
        value->setEditable(false);
        value->setCheckState(stored.toBool() ? Qt::Checked : Qt::Unchecked);
    }
    parent->appendRow({name, value});
    m_updating = false;
    expand(parent->index());
    return value;
}

void PropertyGrid::addText(const QString& category, const QString& id, const QString& caption, const QString& value)
{
    refreshText(addItem(category, id, caption, PropertyKind::Text, value));
}

void PropertyGrid::addNumber(const QString& category, const QString& id, const QString& caption, double value)
{
    refreshText(addItem(category, id, caption, PropertyKind::Number, value));
}

void PropertyGrid::addDate(const QString& category, const QString& id, const QString& caption, const QDate& value)
{
    refreshText(addItem(category, id, caption, PropertyKind::Date, value));
}

void PropertyGrid::addList(const QString& category, const QString& id, const QString& caption, const QList<PropertyChoice>& choices,
                           const QVariant& stored)
{
    QVariantList list;
    for (const PropertyChoice& c : choices)
        list << QVariant(QVariantList{c.shown, c.stored});
    QStandardItem* item = addItem(category, id, caption, PropertyKind::List, stored);
    item->setData(list, ChoicesRole);
    refreshText(item);
}

void PropertyGrid::addCheck(const QString& category, const QString& id, const QString& caption, bool value)
{
    refreshText(addItem(category, id, caption, PropertyKind::Check, value));
}

void PropertyGrid::addButton(const QString& category, const QString& id, const QString& caption, const QString& text)
{
    refreshText(addItem(category, id, caption, PropertyKind::Button, text));
}

void PropertyGrid::clearItems()
{
    m_model->removeRows(0, m_model->rowCount());
}

bool PropertyGrid::contains(const QString& id) const
{
    return valueItem(id) != nullptr;
}

PropertyKind PropertyGrid::kind(const QString& id) const
{
    const QStandardItem* v = valueItem(id);
    return v ? PropertyKind(v->data(KindRole).toInt()) : PropertyKind::Category;
}

QVariant PropertyGrid::value(const QString& id) const
{
    const QStandardItem* v = valueItem(id);
    return v ? v->data(StoredRole) : QVariant();
}

void PropertyGrid::setValue(const QString& id, const QVariant& value)
{
    QStandardItem* v = valueItem(id);
    if (!v)
        return;
    m_updating = true;
    v->setData(value, StoredRole);
    if (PropertyKind(v->data(KindRole).toInt()) == PropertyKind::Check)
        v->setCheckState(value.toBool() ? Qt::Checked : Qt::Unchecked);
    m_updating = false;
    refreshText(v);
}

QString PropertyGrid::shownText(const QString& id) const
{
    const QStandardItem* v = valueItem(id);
    return v ? v->text() : QString();
}

bool PropertyGrid::isReadOnly(const QString& id) const
{
    const QStandardItem* v = valueItem(id);
    return v && v->data(ReadOnlyRole).toBool();
}

void PropertyGrid::setReadOnly(const QString& id, bool readOnly)
{
    QStandardItem* v = valueItem(id);
    if (!v)
        return;
    m_updating = true;
    v->setData(readOnly, ReadOnlyRole);
    if (PropertyKind(v->data(KindRole).toInt()) == PropertyKind::Check)
        v->setFlags(readOnly ? v->flags() & ~Qt::ItemIsUserCheckable : v->flags() | Qt::ItemIsUserCheckable);
    else
        v->setEditable(!readOnly || v->data(InplaceButtonRole).toBool());
    m_updating = false;
    paintValue(v);
}

void PropertyGrid::paintValue(QStandardItem* item)
{
    const QColor own = item->data(ValueColorRole).value<QColor>();
    m_updating = true;
    if (own.isValid())
        item->setForeground(own);
    else
        item->setForeground(item->data(ReadOnlyRole).toBool() ? palette().brush(QPalette::Disabled, QPalette::Text) : palette().brush(QPalette::Text));
    m_updating = false;
}

void PropertyGrid::setValueColor(const QString& id, const QColor& color)
{
    QStandardItem* v = valueItem(id);
    if (!v)
        return;
    m_updating = true;
    v->setData(color.isValid() ? QVariant(color) : QVariant(), ValueColorRole);
    m_updating = false;
    paintValue(v);
}

QColor PropertyGrid::valueColor(const QString& id) const
{
    const QStandardItem* v = valueItem(id);
    return v ? v->data(ValueColorRole).value<QColor>() : QColor();
}

void PropertyGrid::setInplaceButtonText(const QString& id, const QString& text)
{
    if (QStandardItem* v = valueItem(id)) {
        m_updating = true;
        v->setData(text, InplaceButtonTextRole);
        m_updating = false;
    }
}

QModelIndex PropertyGrid::valueIndex(const QString& id) const
{
    const QStandardItem* v = valueItem(id);
    return v ? v->index() : QModelIndex();
}

QString PropertyGrid::textOf(const QString& id, const QVariant& stored) const
{
    const QStandardItem* v = valueItem(id);
    if (!v)
        return {};
    switch (PropertyKind(v->data(KindRole).toInt())) {
    case PropertyKind::Number:
        // Without the noise of the arithmetic that made it: a share of 0.05 shows 5, not 4.9999999999.
        return locale().toString(roundNoise(stored.toDouble()), 'g', kNumberDigits);
    case PropertyKind::Date:
        return locale().toString(stored.toDate(), QLocale::ShortFormat);
    case PropertyKind::List:
        for (const QVariant& c : v->data(ChoicesRole).toList())
            if (c.toList().value(1) == stored)
                return c.toList().value(0).toString();
        return {};
    case PropertyKind::Check:
        return {};
    default:
        return stored.toString();
    }
}

void PropertyGrid::refreshText(QStandardItem* item)
{
    m_updating = true;
    const QString text = textOf(item->data(IdRole).toString(), item->data(StoredRole));
    item->setText(text);
    // A value wider than its cell still reads whole under the mouse.
    item->setToolTip(text);
    m_updating = false;
}

void PropertyGrid::commitValue(const QModelIndex& valueIndex, const QVariant& stored)
{
    QStandardItem* item = m_model->itemFromIndex(valueIndex);
    if (!item || item->data(ReadOnlyRole).toBool() || item->data(StoredRole) == stored)
        return;
    m_updating = true;
    item->setData(stored, StoredRole);
    m_updating = false;
    refreshText(item);
    emit propertyChanged(item->data(IdRole).toString(), stored);
}

void PropertyGrid::refuseTyped(const QModelIndex& valueIndex, const QString& text, TypedRefusal why)
{
    m_refused = Refused{valueIndex, text, why};
}

void PropertyGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (!m_refused) {
        QTreeView::closeEditor(editor, hint);
        return;
    }
    const Refused refused = *std::exchange(m_refused, std::nullopt);
    QTreeView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    keepRefusedItem(refused);
}

void PropertyGrid::keepRefusedItem(const Refused& refused)
{
    // A grid going away (its window closing) drops the text.
    if (!isVisible() || !refused.index.isValid())
        return;
    const QModelIndex at = refused.index;
    setCurrentIndex(at);
    edit(at);
    auto* line = qobject_cast<QLineEdit*>(indexWidget(at));
    if (!line && indexWidget(at))
        line = indexWidget(at)->findChild<QLineEdit*>();
    if (line) {
        line->setText(refused.text);
        line->selectAll();
        line->setFocus();
    }
    const QString caption = at.sibling(at.row(), kCaptionColumn).data(Qt::DisplayRole).toString();
    m_reportingRefusal = true;
    reportTypedRefusal(this, {caption, refused.text, refused.why, cellKindOf(ColumnType::Double).range});
    m_reportingRefusal = false;
    if (line)
        line->setFocus();
}

void PropertyGrid::clickButton(const QString& id)
{
    if ((!isReadOnly(id) && kind(id) == PropertyKind::Button) || hasInplaceButton(id))
        emit buttonClicked(id);
}

QStandardItem* PropertyGrid::captionItem(const QString& id) const
{
    const QStandardItem* v = valueItem(id);
    return v ? v->parent()->child(v->row(), kCaptionColumn) : nullptr;
}

void PropertyGrid::setHidden(const QString& id, bool hidden)
{
    if (const QStandardItem* v = valueItem(id))
        setRowHidden(v->row(), v->parent()->index(), hidden);
}

bool PropertyGrid::isHidden(const QString& id) const
{
    const QStandardItem* v = valueItem(id);
    return v && isRowHidden(v->row(), v->parent()->index());
}

void PropertyGrid::setListOnly(const QString& id, bool listOnly)
{
    if (QStandardItem* v = valueItem(id)) {
        m_updating = true;
        v->setData(listOnly, ListOnlyRole);
        m_updating = false;
    }
}

bool PropertyGrid::isListOnly(const QString& id) const
{
    const QStandardItem* v = valueItem(id);
    return v && v->data(ListOnlyRole).toBool();
}

void PropertyGrid::setInplaceButton(const QString& id, bool shown)
{
    if (QStandardItem* v = valueItem(id)) {
        m_updating = true;
        v->setData(shown, InplaceButtonRole);
        // The button lives in the editor: an item with one opens it even when its value is not typed.
        if (shown)
            v->setEditable(true);
        else
            v->setEditable(!v->data(ReadOnlyRole).toBool() && PropertyKind(v->data(KindRole).toInt()) != PropertyKind::Check);
        m_updating = false;
    }
}

bool PropertyGrid::hasInplaceButton(const QString& id) const
{
    const QStandardItem* v = valueItem(id);
    return v && v->data(InplaceButtonRole).toBool();
}

namespace {
void setItemBold(QStandardItem* item, bool bold)
{
    if (!item)
        return;
    QFont f = item->font();
    f.setBold(bold);
    item->setFont(f);
}
} // namespace

void PropertyGrid::setCaptionBold(const QString& id, bool bold)
{
    m_updating = true;
    setItemBold(captionItem(id), bold);
    m_updating = false;
}

void PropertyGrid::setValueBold(const QString& id, bool bold)
{
    m_updating = true;
    setItemBold(valueItem(id), bold);
    m_updating = false;
}

bool PropertyGrid::isCaptionBold(const QString& id) const
{
    const QStandardItem* c = captionItem(id);
    return c && c->font().bold();
}

bool PropertyGrid::isValueBold(const QString& id) const
{
    const QStandardItem* v = valueItem(id);
    return v && v->font().bold();
}

QString PropertyGrid::caption(const QString& id) const
{
    const QStandardItem* c = captionItem(id);
    return c ? c->text() : QString();
}

void PropertyGrid::setChoices(const QString& id, const QList<PropertyChoice>& choices)
{
    QStandardItem* v = valueItem(id);
    if (!v)
        return;
    QVariantList list;
    for (const PropertyChoice& c : choices)
        list << QVariant(QVariantList{c.shown, c.stored});
    m_updating = true;
    v->setData(list, ChoicesRole);
    m_updating = false;
    refreshText(v);
}

QList<PropertyChoice> PropertyGrid::choices(const QString& id) const
{
    QList<PropertyChoice> out;
    if (const QStandardItem* v = valueItem(id))
        for (const QVariant& c : v->data(ChoicesRole).toList())
            out << PropertyChoice{c.toList().value(0).toString(), c.toList().value(1)};
    return out;
}

void PropertyGrid::setCategoryExpanded(const QString& id, bool expanded)
{
    if (const QStandardItem* c = categoryItem(id))
        setExpanded(c->index(), expanded);
}

QString PropertyGrid::findByCaption(const QString& caption) const
{
    for (int r = 0; r < m_model->rowCount(); ++r) {
        const QStandardItem* category = m_model->item(r);
        for (int c = 0; c < category->rowCount(); ++c)
            if (const QStandardItem* name = category->child(c, kCaptionColumn);
                name && name->text().compare(caption, Qt::CaseInsensitive) == 0)
                return name->data(IdRole).toString();
    }
    return {};
}

bool PropertyGrid::typeValue(const QString& id, const QVariant& stored)
{
    QStandardItem* v = valueItem(id);
    if (!v || v->data(ReadOnlyRole).toBool() || v->data(ListOnlyRole).toBool())
        return false;
    if (m_afterEdit && !m_afterEdit(id, stored)) {
        refreshText(v);
        return false;
    }
    commitValue(v->index(), stored);
    return true;
}

void PropertyGrid::itemChanged(QStandardItem* item)
{
    if (m_updating || PropertyKind(item->data(KindRole).toInt()) != PropertyKind::Check)
        return;
    commitValue(item->index(), item->checkState() == Qt::Checked);
}

} // namespace orv
