#pragma once
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

#include "catalog/selector_apply.h"
#include "db/recordset.h"

namespace orv {

class Context;

// A department's type (column point_type); a restaurant hall keeps tables and names, per goods
// item, the department that receives the hall's orders of it.
enum class PointType { Inventory = 0, WorkShop = 1, RestaurantHall = 2 };

// The tables of a hall (rows of delive_point whose point_number is the hall; delive_address is
// the table's name), open for editing.
RecordsetPtr OpenHallTables(Context& ctx, int hall);
// Deletes those tables of the hall in one transaction.
void DeleteHallTables(Context& ctx, int hall, const QList<int>& tableNumbers);

// The other own departments in name order (point_number, name_point): where a hall's orders
// may go.
RecordsetPtr OpenDestinationPoints(Context& ctx, int hall);

// The hall's order redirection through the named query OrdersRedirectionQuery, written to table
// OrdersRedirection only. A missing named query raises.
RecordsetPtr OpenOrdersRedirection(Context& ctx, int hall);
// Deletes those redirection rows of the hall in one transaction.
void DeleteRedirections(Context& ctx, int hall, const QList<int>& rowNumbers);
// The department becomes the destination of those redirection rows of the hall, in one
// transaction. It must be another own department.
void SetRedirectionDestination(Context& ctx, int hall, const QList<int>& rowNumbers, int point);

// What the goods selector fills for the department card: one redirection row per chosen goods
// item that the hall does not redirect yet, sent to the first other department by name. The
// first item goes into the row the grid stands on (its goods item is replaced), every other
// into a new row; a hall without another department refuses (saying so), an item the hall
// redirects already is passed over (saying so). Rows are written at once, inside whatever
// transaction is open: the selector opens one for its whole Apply.
class RedirectionTarget : public GoodsSelectorTarget {
public:
    struct Grid {
        std::function<int()> hall;
        // The key and goods item of the row the grid stands on; 0 for a new row.
        std::function<QPair<int, int>()> currentRow;
        std::function<void(bool)> setVisible;
        // Reads the redirection again.
        std::function<void()> requery;
    };

    RedirectionTarget(Context& ctx, Grid grid);

    ApplyWords applyWords() const override { return ApplyWords::Order; }
    bool appliesAsOneUnit() const override { return true; }
    int newTovarKey() const override { return m_newTovarKey; }
    void setNewTovarKey(int key) { m_newTovarKey = key; }
    void clearNewTovarKey() override { m_newTovarKey = 0; }

    bool refusesGoods() override;
    QVariant currentRowValue() const override;
    // An item the hall redirects already is refused (524).
    bool takesItem(const SelectedGoods& item) override;
    void addRow() override { m_adding = true; }
    void fillRow(const SelectedGoods& item) override;
    void commitRow() override;
    void setGridVisible(bool visible) override;
    void refetch() override;
    void requestNewGoods(const QString& name) override { m_requestedName = name; }

    // The name the user asked a new goods item to be made under, taken once.
    std::optional<QString> takeNewGoodsRequest() { return std::exchange(m_requestedName, std::nullopt); }

private:
    Context& m_ctx;
    Grid m_grid;
    int m_newTovarKey = 0;
    bool m_adding = false;
    int m_destination = 0;
    QSet<int> m_redirected;
    SelectedGoods m_item;
    int m_replacing = 0;
    std::optional<QString> m_requestedName;
};

} // namespace orv
