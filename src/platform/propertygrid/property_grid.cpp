/*
 * Keeps typed values, addressed by string id, in a two-column item model and shows them under
 * categories or as one alphabetical list. The value in StoredRole is the truth; text, icon and
 * tick are derived from it. Typing, pickers, the Delete key and ticks end in commitValue, which
 * stores, redraws and emits propertyChanged, while setValue writes without that signal. m_updating
 * is held during the code's own model writes so that itemChanged ignores them; it does not count
 * nesting, so refreshText and paintValue run after a caller has cleared it. Refused text travels
 * from refuseTyped through closeEditor to keepRefusedItem.
 */
#include "platform/propertygrid/property_grid.h"

#include "db/decimal_round.h"
#include "platform/propertygrid/property_delegate.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QHeaderView>
#include <QMouseEvent>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>

namespace orv {

namespace {
constexpr int kCaptionColumn = 0;
constexpr int kValueColumn = 1;
// Fifteen significant digits are what a double is sure to hold: 0.1 prints as 0.1, where seventeen
// would print 0.10000000000000001.
constexpr int kNumberDigits = 15;
constexpr int kThumbnail = 16;

bool isPicked(PropertyKind kind)
{
    return kind == PropertyKind::Colour || kind == PropertyKind::Font || kind == PropertyKind::Picture;
}

// Category rows carry KindRole on their first cell, while item rows carry it on the value cell
// only. The isValid test matters because a missing role would read as kind 0.
bool isCategoryRow(const QStandardItem* caption)
{
    return caption && caption->data(PropertyGrid::KindRole).isValid() && PropertyKind(caption->data(PropertyGrid::KindRole).toInt()) == PropertyKind::Category;
}
} // namespace

PropertyGrid::PropertyGrid(QWidget* parent) : QTreeView(parent)
{
    m_model = new QStandardItemModel(0, 2, this);
    // The view gets its selection model here, so the currentChanged connection below has to come
    // after this call.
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
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { emit currentItemChanged(currentId()); });
    m_askColour = [this](const QColor& current) -> std::optional<QColor> {
        const QColor chosen = QColorDialog::getColor(current, this);
        // A cancelled dialog returns an invalid colour, which becomes nullopt so that pickValue
        // leaves the stored value alone.
        return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
    };
    m_askFont = [this](const QFont& current) -> std::optional<QFont> {
        bool ok = false;
        // On cancel getFont hands back the font it was given, so only the ok flag tells a cancel
        // from a choice.
        const QFont chosen = QFontDialog::getFont(&ok, current, this);
        return ok ? std::optional<QFont>(chosen) : std::nullopt;
    };
    // The window that holds the grid says how a picture file is chosen (setPictureAsk), through
    // the program's file dialogs; until it does, a picture item offers no file.
    m_askPicture = []() -> std::optional<QByteArray> { return std::nullopt; };
}

// Searches the top-level rows. In alphabetical order there are no category rows, so the result is
// null even for a category that was added.
QStandardItem* PropertyGrid::categoryItem(const QString& id) const
{
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (isCategoryRow(m_model->item(r)) && m_model->item(r)->data(IdRole).toString() == id)
            return m_model->item(r);
    return nullptr;
}

// Finds an item by id in either layout: a top-level row that is no category is itself an item,
// otherwise the category's children are searched. The scan is linear, and with a duplicate id the
// first row in display order wins. Most methods here go through it and treat null as an unknown
// id.
QStandardItem* PropertyGrid::valueItem(const QString& id) const
{
    for (int r = 0; r < m_model->rowCount(); ++r) {
        QStandardItem* top = m_model->item(r);
        if (!isCategoryRow(top)) {
            if (QStandardItem* v = m_model->item(r, kValueColumn); v && v->data(IdRole).toString() == id)
                return v;
            continue;
        }
        for (int c = 0; c < top->rowCount(); ++c)
            if (QStandardItem* v = top->child(c, kValueColumn); v && v->data(IdRole).toString() == id)
                return v;
    }
    return nullptr;
}

// Lists the ids in display order, so the result changes with setOrder. Hidden items are included.
QStringList PropertyGrid::itemIds() const
{
    QStringList out;
    for (int r = 0; r < m_model->rowCount(); ++r) {
        QStandardItem* top = m_model->item(r);
        if (!isCategoryRow(top)) {
            out << m_model->item(r, kValueColumn)->data(IdRole).toString();
            continue;
        }
        for (int c = 0; c < top->rowCount(); ++c)
            out << top->child(c, kValueColumn)->data(IdRole).toString();
    }
    return out;
}

// The first caption given for an id stays; a second call with that id does nothing. In
// alphabetical order the category is only remembered, and placeItemRows makes its row when the
// order changes back.
void PropertyGrid::addCategory(const QString& id, const QString& caption)
{
    if (m_categoryOrder.contains(id))
        return;
    m_categoryOrder << id;
    m_categoryCaptions.insert(id, caption);
    if (m_order == PropertyOrder::Categorized)
        appendCategoryRow(id);
}

void PropertyGrid::appendCategoryRow(const QString& id)
{
    auto* item = new QStandardItem(m_categoryCaptions.value(id, id));
    item->setData(id, IdRole);
    item->setData(int(PropertyKind::Category), KindRole);
    item->setEditable(false);
    QFont f = font();
    f.setBold(true);
    item->setFont(f);
    auto* filler = new QStandardItem;
    filler->setEditable(false);
    m_model->appendRow({item, filler});
    // Spanning is a property of the view's row, so it can be set only once the row is in the
    // model.
    setFirstColumnSpanned(m_model->rowCount() - 1, QModelIndex(), true);
    expand(item->index());
}

// Puts a row into the flat alphabetical list, before the first caption that sorts after it,
// ignoring case. With Left and Top present, Name passes Left, stops at Top and goes in at 1. Equal
// captions are passed over, so they stay in the order they were inserted.
void PropertyGrid::insertSorted(const QList<QStandardItem*>& row)
{
    const QString caption = row.first()->text();
    int at = m_model->rowCount();
    for (int r = 0; r < m_model->rowCount(); ++r) {
        if (QString::compare(m_model->item(r)->text(), caption, Qt::CaseInsensitive) > 0) {
            at = r;
            break;
        }
    }
    m_model->insertRow(at, row);
    // The view keeps hiding per row and knows nothing of a newly inserted one, so it is set again
    // from HiddenRole.
    if (row.at(kValueColumn)->data(HiddenRole).toBool())
        setRowHidden(at, QModelIndex(), true);
}

// Empties the model and hands the item rows, with their ownership, to the caller. The layout is
// read from the rows themselves and not from m_order, so it works for both.
QList<QList<QStandardItem*>> PropertyGrid::takeItemRows()
{
    QList<QList<QStandardItem*>> rows;
    while (m_model->rowCount() > 0) {
        QList<QStandardItem*> top = m_model->takeRow(0);
        if (!isCategoryRow(top.first())) {
            rows << top;
            continue;
        }
        while (top.first()->rowCount() > 0)
            rows << top.first()->takeRow(0);
        // The category cells are deleted only after their children are taken out, since a
        // QStandardItem deletes the children it still holds.
        qDeleteAll(top);
    }
    // Rows come out category by category or by caption, so the order of adding is restored. Items
    // numbered 1 and 3 in one category and 2 in the next are gathered as 1, 3, 2 and sorted to 1,
    // 2, 3.
    std::sort(rows.begin(), rows.end(), [](const QList<QStandardItem*>& a, const QList<QStandardItem*>& b) {
        return a.first()->data(AddedRole).toInt() < b.first()->data(AddedRole).toInt();
    });
    return rows;
}

// Rebuilds the layout m_order asks for and gives the rows back to the model. Rows are expected in
// order of adding, which then decides the order inside each category and among equal captions.
void PropertyGrid::placeItemRows(QList<QList<QStandardItem*>> rows)
{
    if (m_order == PropertyOrder::Alphabetical) {
        for (const QList<QStandardItem*>& row : rows)
            insertSorted(row);
        return;
    }
    for (const QString& id : m_categoryOrder)
        appendCategoryRow(id);
    for (const QList<QStandardItem*>& row : rows) {
        // The parent is used without a null check: addItem registers each item's category, and the
        // loop above has just made a row for every registered one.
        QStandardItem* parent = categoryItem(row.first()->data(CategoryRole).toString());
        parent->appendRow(row);
        if (row.at(kValueColumn)->data(HiddenRole).toBool())
            setRowHidden(parent->rowCount() - 1, parent->index(), true);
    }
    for (const QString& id : m_categoryOrder)
        expand(categoryItem(id)->index());
}

void PropertyGrid::setOrder(PropertyOrder order)
{
    if (order == m_order)
        return;
    m_updating = true;
    QList<QList<QStandardItem*>> rows = takeItemRows();
    // Set between the two steps because placeItemRows reads it to choose the layout.
    m_order = order;
    placeItemRows(std::move(rows));
    m_updating = false;
}

// Common part of the add methods: builds the caption and value cells and places them in the
// current layout. The text is still empty on return, so callers pass the result to refreshText.
// The model owns the returned item.
QStandardItem* PropertyGrid::addItem(const QString& category, const QString& id, const QString& caption, PropertyKind kind,
                                     const QVariant& stored)
{
    // A category not yet known gets its id as caption; one added earlier keeps its own. This also
    // guarantees the row that categoryItem looks up below.
    addCategory(category, category);
    auto* name = new QStandardItem(caption);
    name->setEditable(false);
    name->setData(id, IdRole);
    name->setData(category, CategoryRole);
    // A running number, starting at 1 after clearItems, by which takeItemRows restores the order
    // of adding.
    name->setData(++m_added, AddedRole);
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
    // Colours, fonts and pictures come from a picker, so typeValue has to refuse typed text for
    // them.
    if (isPicked(kind))
        value->setData(true, ListOnlyRole);
    if (m_order == PropertyOrder::Alphabetical) {
        insertSorted({name, value});
    } else {
        QStandardItem* parent = categoryItem(category);
        parent->appendRow({name, value});
        expand(parent->index());
    }
    m_updating = false;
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
    // Each choice is kept as a pair, the shown text at 0 and the stored value at 1; textOf and
    // choices read them by these positions.
    for (const PropertyChoice& c : choices)
        list << QVariant(QVariantList{c.shown, c.stored});
    QStandardItem* item = addItem(category, id, caption, PropertyKind::List, stored);
    item->setData(list, ChoicesRole);
    // Only now can the text be found, since textOf looks the stored value up among the choices
    // just set.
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

void PropertyGrid::addColour(const QString& category, const QString& id, const QString& caption, const QColor& value)
{
    refreshText(addItem(category, id, caption, PropertyKind::Colour, value));
}

void PropertyGrid::addFont(const QString& category, const QString& id, const QString& caption, const QFont& value)
{
    refreshText(addItem(category, id, caption, PropertyKind::Font, value));
}

void PropertyGrid::addPicture(const QString& category, const QString& id, const QString& caption, const QByteArray& value)
{
    refreshText(addItem(category, id, caption, PropertyKind::Picture, value));
}

// Forgets the categories along with the rows, as addCategory would otherwise take a reused id for
// present and make no row. The chosen order stays.
void PropertyGrid::clearItems()
{
    m_model->removeRows(0, m_model->rowCount());
    m_categoryOrder.clear();
    m_categoryCaptions.clear();
    m_added = 0;
}

void PropertyGrid::setDescription(const QString& id, const QString& text)
{
    QStandardItem* v = valueItem(id);
    if (!v)
        return;
    m_updating = true;
    v->setData(text, DescriptionRole);
    // The description is the tip of the caption cell; the tip of the value cell belongs to
    // refreshText, which puts the full value there.
    if (QStandardItem* c = captionItem(id))
        c->setToolTip(text);
    m_updating = false;
}

QString PropertyGrid::description(const QString& id) const
{
    const QStandardItem* v = valueItem(id);
    return v ? v->data(DescriptionRole).toString() : QString();
}

QString PropertyGrid::currentId() const
{
    const QModelIndex at = currentIndex();
    if (!at.isValid())
        return {};
    // The caption cell may be the current one, so the id is read from the value cell of the same
    // row. The filler cell of a category has no KindRole and gives an empty id.
    const QStandardItem* v = m_model->itemFromIndex(at.sibling(at.row(), kValueColumn));
    if (!v || !v->data(KindRole).isValid() || PropertyKind(v->data(KindRole).toInt()) == PropertyKind::Category)
        return {};
    return v->data(IdRole).toString();
}

void PropertyGrid::setCurrentItem(const QString& id)
{
    const QModelIndex at = valueIndex(id);
    if (at.isValid())
        setCurrentIndex(at);
}

// Asks the picker that fits the item's kind, starting from the stored colour or font, and commits
// the answer. Read-only items, other kinds and a cancelled picker change nothing.
void PropertyGrid::pickValue(const QString& id)
{
    QStandardItem* v = valueItem(id);
    if (!v || v->data(ReadOnlyRole).toBool())
        return;
    const QVariant stored = v->data(StoredRole);
    // Empty means cancelled. A picker that answers with an empty byte array still fills it, so
    // such an answer is committed as a value.
    std::optional<QVariant> chosen;
    switch (PropertyKind(v->data(KindRole).toInt())) {
    case PropertyKind::Colour:
        if (m_askColour)
            if (const std::optional<QColor> c = m_askColour(stored.value<QColor>()))
                chosen = QVariant(*c);
        break;
    case PropertyKind::Font:
        if (m_askFont)
            if (const std::optional<QFont> f = m_askFont(stored.value<QFont>()))
                chosen = QVariant(*f);
        break;
    case PropertyKind::Picture:
        if (m_askPicture)
            if (const std::optional<QByteArray> b = m_askPicture())
                chosen = QVariant(*b);
        break;
    default:
        return;
    }
    if (!chosen)
        return;
    // The editor that holds the button shows the old value: it goes before the new one is stored.
    if (QWidget* editor = indexWidget(v->index()))
        QTreeView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    commitValue(v->index(), *chosen);
}

void PropertyGrid::mousePressEvent(QMouseEvent* event)
{
    QTreeView::mousePressEvent(event);
    // An item's " ... " button is there at the first click into its value, not at a second.
    if (event->button() != Qt::LeftButton || state() == EditingState)
        return;
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && at.column() == kValueColumn && at == currentIndex() && at.data(InplaceButtonRole).toBool())
        edit(at);
}

void PropertyGrid::keyPressEvent(QKeyEvent* event)
{
    // Delete takes a picture away.
    const QString id = currentId();
    if (event->key() == Qt::Key_Delete && !id.isEmpty() && kind(id) == PropertyKind::Picture && !isReadOnly(id) && state() != EditingState) {
        commitValue(valueIndex(id), QByteArray());
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

bool PropertyGrid::contains(const QString& id) const
{
    return valueItem(id) != nullptr;
}

// An unknown id gives Category, a kind that valueItem's items do not have when added through the
// add methods, so callers can compare without checking contains first.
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

// Sets a value from the program: read-only does not stop it and propertyChanged is not emitted.
void PropertyGrid::setValue(const QString& id, const QVariant& value)
{
    QStandardItem* v = valueItem(id);
    if (!v)
        return;
    // Without the flag, storing true in an unticked check item would reach itemChanged while the
    // tick is still off, and commitValue would write false back and emit.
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
    // A check item is ticked in its cell and opens no editor for that, so only its tick is locked.
    // Other kinds lose their editor, unless an in-place button needs it.
    if (PropertyKind(v->data(KindRole).toInt()) == PropertyKind::Check)
        v->setFlags(readOnly ? v->flags() & ~Qt::ItemIsUserCheckable : v->flags() | Qt::ItemIsUserCheckable);
    else
        v->setEditable(!readOnly || v->data(InplaceButtonRole).toBool());
    m_updating = false;
    paintValue(v);
}

// Colours the value text: an own colour from setValueColor wins, also over the grey of a read-only
// item.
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
    // An invalid colour clears the role, and paintValue then falls back to the palette.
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

// Formats a given value by the kind of the item, without reading the item's own stored value, so
// it can also format one that is not stored. An unknown id gives an empty text.
QString PropertyGrid::textOf(const QString& id, const QVariant& stored) const
{
    const QStandardItem* v = valueItem(id);
    if (!v)
        return {};
    switch (PropertyKind(v->data(KindRole).toInt())) {
    case PropertyKind::Number:
        // No value (objects that differ) shows empty, not 0.
        if (!stored.isValid())
            return {};
        // A total handed in already formatted (grouped, with the program's decimals) shows as
        // it was given: read back as a number it would lose its decimals, and its grouping
        // would make it no number at all.
        if (stored.typeId() == QMetaType::QString)
            return stored.toString();
        // Without the noise of the arithmetic that made it: a share of 0.05 shows 5, not 4.9999999999.
        return locale().toString(roundNoise(stored.toDouble()), 'g', kNumberDigits);
    case PropertyKind::Date:
        return locale().toString(stored.toDate(), QLocale::ShortFormat);
    case PropertyKind::List:
        // The first choice whose stored value equals this one gives the text, so with duplicates
        // the earlier wins.
        for (const QVariant& c : v->data(ChoicesRole).toList())
            if (c.toList().value(1) == stored)
                return c.toList().value(0).toString();
        // A typed value shows as it was typed.
        return v->data(TypedListRole).toBool() ? stored.toString() : QString();
    case PropertyKind::Check:
        return {};
    case PropertyKind::Colour: {
        const QColor c = stored.value<QColor>();
        return c.isValid() ? QStringLiteral("RGB(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue()) : QString();
    }
    case PropertyKind::Font: {
        const QFont f = stored.value<QFont>();
        // Styles are added only when set: a bold 9 point font of family Sans reads "Sans, 9pt,
        // Bold".
        QStringList parts{f.family(), locale().toString(f.pointSizeF(), 'g', kNumberDigits) + QStringLiteral("pt")};
        if (f.bold())
            parts << QStringLiteral("Bold");
        if (f.italic())
            parts << QStringLiteral("Italic");
        if (f.underline())
            parts << QStringLiteral("Underline");
        if (f.strikeOut())
            parts << QStringLiteral("Strikeout");
        return parts.join(QStringLiteral(", "));
    }
    case PropertyKind::Picture: {
        // Empty bytes and bytes that are no readable image both give a null image and show as
        // (None).
        const QImage image = QImage::fromData(stored.toByteArray());
        return image.isNull() ? QStringLiteral("(None)") : QStringLiteral("(Picture %1 x %2)").arg(image.width()).arg(image.height());
    }
    default:
        return stored.toString();
    }
}

// Derives text, icon and tip again from StoredRole. It has to follow each change of the value or
// of what textOf depends on, such as the choices.
void PropertyGrid::refreshText(QStandardItem* item)
{
    m_updating = true;
    const QString text = textOf(item->data(IdRole).toString(), item->data(StoredRole));
    item->setText(text);
    // A colour shows its swatch, a picture a small copy of itself.
    switch (PropertyKind(item->data(KindRole).toInt())) {
    case PropertyKind::Colour: {
        // The swatch framed, so that a white one shows on the white grid.
        const QColor colour = item->data(StoredRole).value<QColor>();
        QPixmap swatch(kThumbnail, kThumbnail);
        swatch.fill(colour.isValid() ? colour : QColor(Qt::transparent));
        QPainter frame(&swatch);
        frame.setPen(palette().color(QPalette::Mid));
        // drawRect draws its right and bottom lines at x plus width and y plus height, so 15 puts
        // them on the last pixel of a swatch 16 wide.
        frame.drawRect(0, 0, kThumbnail - 1, kThumbnail - 1);
        // Painting has to end before the pixmap is copied into the icon.
        frame.end();
        item->setData(colour.isValid() ? QVariant(QIcon(swatch)) : QVariant(), Qt::DecorationRole);
        break;
    }
    case PropertyKind::Picture: {
        const QImage image = QImage::fromData(item->data(StoredRole).toByteArray());
        // Scaled to fit a 16 pixel square with its proportions kept: a picture of 64 x 32 becomes
        // 16 x 8.
        item->setData(image.isNull() ? QVariant() : QVariant(QIcon(QPixmap::fromImage(image.scaled(kThumbnail, kThumbnail, Qt::KeepAspectRatio, Qt::SmoothTransformation)))),
                      Qt::DecorationRole);
        break;
    }
    default: break;
    }
    // A value wider than its cell still reads whole under the mouse.
    item->setToolTip(text);
    m_updating = false;
}

// Stores an edited value. Nothing happens, and no signal goes out, when the index has no item, the
// item is read-only or the value is the same. The signal comes last, so a listener that asks for
// value or shownText gets the new state.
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

// Only notes the refusal. The editor is still open at this point, and closeEditor acts on the note
// when it closes.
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
    // The note is taken out before the editor closes, so a further close, including that of the
    // editor reopened below, takes the plain path.
    const Refused refused = *std::exchange(m_refused, std::nullopt);
    // The caller's hint is dropped because it could move on to the next item, while the refused
    // one has to stay current.
    QTreeView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    keepRefusedItem(refused);
}

// Opens a new editor on the refused item, puts the rejected text back selected, and then reports
// why it was refused.
void PropertyGrid::keepRefusedItem(const Refused& refused)
{
    // A grid going away (its window closing) drops the text.
    if (!isVisible() || !refused.index.isValid())
        return;
    const QModelIndex at = refused.index;
    setCurrentIndex(at);
    edit(at);
    // The editor is either the line edit itself or a widget that contains one, so both are tried;
    // without one the refusal is still reported.
    auto* line = qobject_cast<QLineEdit*>(indexWidget(at));
    if (!line && indexWidget(at))
        line = indexWidget(at)->findChild<QLineEdit*>();
    if (line) {
        line->setText(refused.text);
        line->selectAll();
        line->setFocus();
    }
    const QString caption = at.sibling(at.row(), kCaptionColumn).data(Qt::DisplayRole).toString();
    // Set only while the report runs, so that code called during it can tell.
    m_reportingRefusal = true;
    reportTypedRefusal(this, {caption, refused.text, refused.why, cellKindOf(ColumnType::Double).range});
    m_reportingRefusal = false;
    if (line)
        line->setFocus();
}

// Items with a picker open it and emit nothing. A Button item emits unless it is read-only; an
// in-place button emits even then. An unknown id does nothing.
void PropertyGrid::clickButton(const QString& id)
{
    if (isPicked(kind(id))) {
        pickValue(id);
        return;
    }
    if ((!isReadOnly(id) && kind(id) == PropertyKind::Button) || hasInplaceButton(id))
        emit buttonClicked(id);
}

// QStandardItem gives no parent for a top-level item, and the invalid index returned then is how
// the view names its root.
QModelIndex PropertyGrid::parentIndexOf(const QStandardItem* item) const
{
    return item && item->parent() ? item->parent()->index() : QModelIndex();
}

// The caption is the first cell of the value's row. In alphabetical order the value has no parent
// item, so the model itself is asked.
QStandardItem* PropertyGrid::captionItem(const QString& id) const
{
    const QStandardItem* v = valueItem(id);
    if (!v)
        return nullptr;
    return v->parent() ? v->parent()->child(v->row(), kCaptionColumn) : m_model->item(v->row(), kCaptionColumn);
}

void PropertyGrid::setHidden(const QString& id, bool hidden)
{
    if (QStandardItem* v = valueItem(id)) {
        m_updating = true;
        // Kept in the model besides the view, because setOrder takes the rows out and the view
        // forgets their hiding.
        v->setData(hidden, HiddenRole);
        m_updating = false;
        setRowHidden(v->row(), parentIndexOf(v), hidden);
    }
}

bool PropertyGrid::isHidden(const QString& id) const
{
    const QStandardItem* v = valueItem(id);
    return v && isRowHidden(v->row(), parentIndexOf(v));
}

void PropertyGrid::setListOnly(const QString& id, bool listOnly)
{
    if (QStandardItem* v = valueItem(id)) {
        m_updating = true;
        v->setData(listOnly, ListOnlyRole);
        m_updating = false;
    }
}

void PropertyGrid::setTypedList(const QString& id, bool typed)
{
    if (QStandardItem* v = valueItem(id)) {
        m_updating = true;
        v->setData(typed, TypedListRole);
        m_updating = false;
        // The switch decides what a value outside the choices shows: a stored 7 with no matching
        // choice is empty when off and "7" when on.
        refreshText(v);
    }
}

bool PropertyGrid::isTypedList(const QString& id) const
{
    const QStandardItem* v = valueItem(id);
    return v && v->data(TypedListRole).toBool();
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
// Accepts null, so callers can pass the result of a lookup directly. Setting the font changes the
// item, which is why they hold m_updating around it.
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
    // The stored value is kept even if the new choices lack it; its text is then empty unless the
    // list is typed.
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
    // Without category rows, in alphabetical order, this finds nothing and does nothing.
    if (const QStandardItem* c = categoryItem(id))
        setExpanded(c->index(), expanded);
}

// Compares captions without regard to case and returns the first match in display order, hidden
// items included. Category captions are not searched.
QString PropertyGrid::findByCaption(const QString& caption) const
{
    for (const QString& id : itemIds())
        if (const QStandardItem* name = captionItem(id); name && name->text().compare(caption, Qt::CaseInsensitive) == 0)
            return id;
    return {};
}

// Takes a value entered by the user. False means it was refused; true means it was accepted, even
// if it equals the stored one and commitValue therefore emits nothing.
bool PropertyGrid::typeValue(const QString& id, const QVariant& stored)
{
    QStandardItem* v = valueItem(id);
    if (!v || v->data(ReadOnlyRole).toBool() || v->data(ListOnlyRole).toBool())
        return false;
    // The hook is asked before anything is stored, so after a refusal refreshText brings back the
    // text of the old value.
    if (m_afterEdit && !m_afterEdit(id, stored)) {
        refreshText(v);
        return false;
    }
    commitValue(v->index(), stored);
    return true;
}

// Turns a tick by the user into a stored bool. Other changes are left out by the flag or by the
// kind, since the remaining kinds are committed by their editors and pickers.
void PropertyGrid::itemChanged(QStandardItem* item)
{
    if (m_updating || PropertyKind(item->data(KindRole).toInt()) != PropertyKind::Check)
        return;
    commitValue(item->index(), item->checkState() == Qt::Checked);
}

} // namespace orv
