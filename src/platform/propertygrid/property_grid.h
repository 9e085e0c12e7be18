#pragma once
#include <QColor>
#include <QDate>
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

enum class PropertyKind { Category, Text, Number, Date, List, Check, Button };

// One entry of a list item: what it shows and what it stores.
struct PropertyChoice {
    QString shown;
    QVariant stored;
};

// A property grid: items in categories, a caption column and a value column edited in place.
// Text, number (typed with either decimal separator), date, list (shows a text, stores a value),
// check and button items; an item may be read-only, hidden, list-only (its value is picked from
// its list or set by its in-place " ... " button, never typed) and have its caption or value in
// bold. Items are known by their id; a reader may also find one by its shown caption. A typed
// value (text, number, date) first passes the after-edit check, which may refuse it. Every
// edit that changes a stored value raises propertyChanged once, with the item's id and the
// stored value; a button item's button and an in-place button raise buttonClicked.
class PropertyGrid : public QTreeView {
    Q_OBJECT
public:
    enum Role { IdRole = Qt::UserRole + 1, KindRole, StoredRole, ChoicesRole, ReadOnlyRole, ListOnlyRole, InplaceButtonRole, InplaceButtonTextRole, ValueColorRole };
    // Answers whether a typed value may be taken.
    using AfterEdit = std::function<bool(const QString& id, const QVariant& value)>;

    explicit PropertyGrid(QWidget* parent = nullptr);

    void addCategory(const QString& id, const QString& caption);
    void addText(const QString& category, const QString& id, const QString& caption, const QString& value);
    void addNumber(const QString& category, const QString& id, const QString& caption, double value);
    void addDate(const QString& category, const QString& id, const QString& caption, const QDate& value);
    void addList(const QString& category, const QString& id, const QString& caption, const QList<PropertyChoice>& choices,
                 const QVariant& stored);
    void addCheck(const QString& category, const QString& id, const QString& caption, bool value);
    void addButton(const QString& category, const QString& id, const QString& caption, const QString& text);
    void clearItems();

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

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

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

    QStandardItemModel* m_model = nullptr;
    bool m_updating = false;
    AfterEdit m_afterEdit;
    std::optional<Refused> m_refused;
    bool m_reportingRefusal = false;
};


} // namespace orv
