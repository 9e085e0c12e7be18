#pragma once
#include <QColor>
#include <QDate>
#include <QFont>
#include <QHash>
#include <optional>
#include <QList>
#include <QPersistentModelIndex>
#include <QTreeView>
#include <QVariant>
#include <functional>

#include "platform/grid/typed_value.h"

class QStandardItem;
class QStandardItemModel;

namespace orv {

enum class PropertyKind { Category, Text, Number, Date, List, Check, Button, Colour, Font, Picture };
// How the items stand: under their categories, or in one list sorted by caption.
enum class PropertyOrder { Categorized, Alphabetical };

// One entry of a list item: what it shows and what it stores.
struct PropertyChoice {
    QString shown;
    QVariant stored;
};

// A property grid: items in categories, a caption column and a value column edited in place.
// Text, number (typed with either decimal separator), date, list (shows a text, stores a value),
// check and button items; colour (a QColor, shown with its swatch), font (a QFont) and picture
// (an image file's bytes) items, each set by its dialog from its in-place " ... " button (a
// picture is taken away with Delete). An item may be read-only, hidden, list-only (its value is
// picked from its list or set by its in-place " ... " button, never typed), be a list that also
// takes a typed value (a text no entry shows is kept as the value itself), have its caption or
// value in bold, and have a description, which the grid tells of its current item. Items are
// known by their id; a reader may also find one by its shown caption. Categories stand in the
// order they were added, or the items in one list by caption (the order outlives clearItems).
// A typed value (text, number, date) first passes the after-edit check, which may refuse it.
// Every edit that changes a stored value raises propertyChanged once, with the item's id and
// the stored value; a button item's button and an in-place button raise buttonClicked.
class PropertyGrid : public QTreeView {
    Q_OBJECT
public:
    enum Role { IdRole = Qt::UserRole + 1, KindRole, StoredRole, ChoicesRole, ReadOnlyRole, ListOnlyRole, InplaceButtonRole, InplaceButtonTextRole, ValueColorRole,
                DescriptionRole, CategoryRole, AddedRole, HiddenRole, TypedListRole };
    // Answers whether a typed value may be taken.
    using AfterEdit = std::function<bool(const QString& id, const QVariant& value)>;

    explicit PropertyGrid(QWidget* parent = nullptr);

    // The width the values shown need to read whole.
    int valuesWidthHint() const { return sizeHintForColumn(1); }

    void addCategory(const QString& id, const QString& caption);
    void addText(const QString& category, const QString& id, const QString& caption, const QString& value);
    void addNumber(const QString& category, const QString& id, const QString& caption, double value);
    void addDate(const QString& category, const QString& id, const QString& caption, const QDate& value);
    void addList(const QString& category, const QString& id, const QString& caption, const QList<PropertyChoice>& choices,
                 const QVariant& stored);
    void addCheck(const QString& category, const QString& id, const QString& caption, bool value);
    void addButton(const QString& category, const QString& id, const QString& caption, const QString& text);
    void addColour(const QString& category, const QString& id, const QString& caption, const QColor& value);
    void addFont(const QString& category, const QString& id, const QString& caption, const QFont& value);
    void addPicture(const QString& category, const QString& id, const QString& caption, const QByteArray& value);
    void clearItems();

    void setOrder(PropertyOrder order);
    PropertyOrder order() const { return m_order; }
    // The categories' ids in the order they were added.
    QStringList categories() const { return m_categoryOrder; }
    // The items' ids as they stand.
    QStringList itemIds() const;

    void setDescription(const QString& id, const QString& text);
    QString description(const QString& id) const;
    // The id of the current item; "" on a category or none.
    QString currentId() const;
    void setCurrentItem(const QString& id);

    // The dialogs of the colour, font and picture items (a picture's is the bytes of a chosen
    // file); none when cancelled. Replaceable for the tests.
    using ColourAsk = std::function<std::optional<QColor>(const QColor& current)>;
    using FontAsk = std::function<std::optional<QFont>(const QFont& current)>;
    using PictureAsk = std::function<std::optional<QByteArray>()>;
    void setColourAsk(ColourAsk ask) { m_askColour = std::move(ask); }
    void setFontAsk(FontAsk ask) { m_askFont = std::move(ask); }
    void setPictureAsk(PictureAsk ask) { m_askPicture = std::move(ask); }
    // Opens the dialog of a colour, font or picture item and stores what it gives.
    void pickValue(const QString& id);

    bool contains(const QString& id) const;
    PropertyKind kind(const QString& id) const;
    QVariant value(const QString& id) const;
    // Sets the stored value without raising propertyChanged.
    void setValue(const QString& id, const QVariant& value);
    QString shownText(const QString& id) const;
    bool isReadOnly(const QString& id) const;
    void setReadOnly(const QString& id, bool readOnly);
    // The value cell of an item (for the keyboard and the tests).
    QModelIndex valueIndex(const QString& id) const;

    void setHidden(const QString& id, bool hidden);
    bool isHidden(const QString& id) const;
    void setListOnly(const QString& id, bool listOnly);
    bool isListOnly(const QString& id) const;
    // A list item whose value may also be typed: its editor is a list box that takes text, and
    // a typed text that no entry shows is stored (and shown) as it is.
    void setTypedList(const QString& id, bool typed);
    bool isTypedList(const QString& id) const;
    void setInplaceButton(const QString& id, bool shown);
    bool hasInplaceButton(const QString& id) const;
    // The caption of the item's in-place button (" ... " until set).
    void setInplaceButtonText(const QString& id, const QString& text);
    // The colour of the item's value text, over the read-only grey; an invalid colour gives
    // the grid's own again.
    void setValueColor(const QString& id, const QColor& color);
    QColor valueColor(const QString& id) const;
    void setCaptionBold(const QString& id, bool bold);
    void setValueBold(const QString& id, bool bold);
    bool isCaptionBold(const QString& id) const;
    bool isValueBold(const QString& id) const;
    QString caption(const QString& id) const;
    void setChoices(const QString& id, const QList<PropertyChoice>& choices);
    QList<PropertyChoice> choices(const QString& id) const;
    void setCategoryExpanded(const QString& id, bool expanded);
    // The id of the item whose caption is that text (letter case ignored); "" when none.
    QString findByCaption(const QString& caption) const;
    // The check every typed value passes before it is taken; none takes every value.
    void setAfterEdit(AfterEdit check) { m_afterEdit = std::move(check); }
    // A value typed into an item's editor: the after-edit check, then commitValue. False when
    // it was refused.
    bool typeValue(const QString& id, const QVariant& stored);

    // The shown text of a stored value of the item (its list entry's, a number in the locale).
    QString textOf(const QString& id, const QVariant& stored) const;
    // Stores a value from an editor; raises propertyChanged when it differs.
    void commitValue(const QModelIndex& valueIndex, const QVariant& stored);
    void clickButton(const QString& id);
    // A number item's typed text its item cannot hold: the editor is opened again with the text
    // once it closes, and the user is told why.
    void refuseTyped(const QModelIndex& valueIndex, const QString& text, TypedRefusal why);
    // While the user is told of a refused text, the editor stays open when it loses the focus.
    bool reportingRefusal() const { return m_reportingRefusal; }

signals:
    void propertyChanged(const QString& id, const QVariant& value);
    void buttonClicked(const QString& id);
    // The current item changed ("" on a category or none).
    void currentItemChanged(const QString& id);

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Refused {
        QPersistentModelIndex index;
        QString text;
        TypedRefusal why = TypedRefusal::None;
    };
    void keepRefusedItem(const Refused& refused);

    QStandardItem* categoryItem(const QString& id) const;
    QStandardItem* valueItem(const QString& id) const;
    QStandardItem* addItem(const QString& category, const QString& id, const QString& caption, PropertyKind kind,
                           const QVariant& stored);
    void refreshText(QStandardItem* item);
    void paintValue(QStandardItem* item);
    void itemChanged(QStandardItem* item);

    QStandardItem* captionItem(const QString& id) const;
    QModelIndex parentIndexOf(const QStandardItem* item) const;
    // Every item row (caption, value), taken out of the model, then put back as the order says.
    QList<QList<QStandardItem*>> takeItemRows();
    void placeItemRows(QList<QList<QStandardItem*>> rows);
    void appendCategoryRow(const QString& id);
    void insertSorted(const QList<QStandardItem*>& row);

    QStandardItemModel* m_model = nullptr;
    PropertyOrder m_order = PropertyOrder::Categorized;
    QStringList m_categoryOrder;
    QHash<QString, QString> m_categoryCaptions;
    int m_added = 0;
    ColourAsk m_askColour;
    FontAsk m_askFont;
    PictureAsk m_askPicture;
    bool m_updating = false;
    AfterEdit m_afterEdit;
    std::optional<Refused> m_refused;
    bool m_reportingRefusal = false;
};


} // namespace orv
