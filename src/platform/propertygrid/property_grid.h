#pragma once
#include <QDate>
#include <optional>
#include <QList>
#include <QTreeView>
#include <QVariant>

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
// check and button items; an item may be read-only. Every edit that changes a stored value
// raises propertyChanged once, with the item's id and the stored value; a button item's button
// raises buttonClicked.
class PropertyGrid : public QTreeView {
    Q_OBJECT
public:
    enum Role { IdRole = Qt::UserRole + 1, KindRole, StoredRole, ChoicesRole, ReadOnlyRole };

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

    // The shown text of a stored value of the item (its list entry's, a number in the locale).
    QString textOf(const QString& id, const QVariant& stored) const;
    // Stores a value from an editor; raises propertyChanged when it differs.
    void commitValue(const QModelIndex& valueIndex, const QVariant& stored);
    void clickButton(const QString& id);

signals:
    void propertyChanged(const QString& id, const QVariant& value);
    void buttonClicked(const QString& id);

private:
    QStandardItem* categoryItem(const QString& id) const;
    QStandardItem* valueItem(const QString& id) const;
    QStandardItem* addItem(const QString& category, const QString& id, const QString& caption, PropertyKind kind,
                           const QVariant& stored);
    void refreshText(QStandardItem* item);
    void itemChanged(QStandardItem* item);

    QStandardItemModel* m_model = nullptr;
    bool m_updating = false;
};

// A number typed with either decimal separator ("2,5" and "2.5"); none when it is no number.
std::optional<double> propertyNumber(const QString& text);

} // namespace orv
