/*
 * Reads and changes two lists that belong to a restaurant hall, its tables and its goods
 * redirections, and lets the goods selector add redirections. The functions that change several
 * rows share executeForEach, so a failure part way commits none of the keys. RedirectionTarget
 * keeps state between calls: refusesGoods must run first, since it picks the destination and loads
 * the set of goods already redirected. After that takesItem tests the set, fillRow decides between
 * update and insert, and commitRow writes the row and brings the set up to date.
 */
#include "clients/hall_redirection.h"

#include "common/lookup.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/query_runner.h"
#include "db/transaction.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "session/named_sql.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

namespace orv {

namespace {

const QString kRedirectionQuery = QStringLiteral("OrdersRedirectionQuery");
const QString kRedirectionTable = QStringLiteral("OrdersRedirection");
const QString kRedirectionKey = QStringLiteral("OrdersRedirection_number");

// Runs the statement once per key, all or nothing.
void executeForEach(Context& ctx, const QString& sql, const QList<int>& keys, const std::function<QVariantList(int key)>& params)
{
    // An empty selection ends here, before a transaction is opened.
    if (keys.isEmpty())
        return;
    Connection& db = ctx.mainConnection();
    Transaction unit(db);
    for (const int key : keys)
        db.execute(sql, params(key));
    // Reached only when no statement raised, so the rows change together.
    unit.commit();
}

} // namespace

RecordsetPtr OpenHallTables(Context& ctx, int hall)
{
    return lookup::open(ctx, QStringLiteral("select * from delive_point where point_number=? order by delive_point_number"), {hall},
                        LockType::Optimistic);
}

void DeleteHallTables(Context& ctx, int hall, const QList<int>& tableNumbers)
{
    // The values follow the order of the question marks, key first and then hall. Because the hall
    // is tested too, a key that belongs to another hall deletes nothing.
    executeForEach(ctx, QStringLiteral("delete from delive_point where delive_point_number=? and point_number=?"), tableNumbers,
                   [hall](int key) { return QVariantList{key, hall}; });
}

RecordsetPtr OpenDestinationPoints(Context& ctx, int hall)
{
    return lookup::open(ctx, QStringLiteral("select point_number, name_point from point where post=0 and point_number<>? order by name_point"),
                        {hall});
}

RecordsetPtr OpenOrdersRedirection(Context& ctx, int hall)
{
    const QString text = GetSql(ctx, kRedirectionQuery);
    if (text.isEmpty())
        throw Error(ErrorNumber::ItemNotFound, QStringLiteral("The named query %1 is missing.").arg(kRedirectionQuery));
    // The condition is appended to the stored text, so the named query must end where a where
    // clause can follow, with no where or order by of its own.
    RecordsetPtr rows = OpenRecordset(ctx.mainConnection(), text + QStringLiteral(" where (OrdersRedirection.restaurant_number=?)"), {hall},
                                      LockType::Optimistic);
    rows->setUpdateTable(kRedirectionTable, {kRedirectionKey});
    return rows;
}

void DeleteRedirections(Context& ctx, int hall, const QList<int>& rowNumbers)
{
    executeForEach(ctx, QStringLiteral("delete from OrdersRedirection where OrdersRedirection_number=? and restaurant_number=?"), rowNumbers,
                   [hall](int key) { return QVariantList{key, hall}; });
}

void SetRedirectionDestination(Context& ctx, int hall, const QList<int>& rowNumbers, int point)
{
    // Checked before the rows are touched, so a bad destination raises even when rowNumbers is
    // empty.
    if (point == hall || !lookup::anyRow(ctx, QStringLiteral("select point_number from point where point_number=? and post=0"), {point}))
        throw errors::itemNotFound(QStringLiteral("department %1").arg(point));
    executeForEach(ctx, QStringLiteral("update OrdersRedirection set point_number=? where OrdersRedirection_number=? and restaurant_number=?"),
                   rowNumbers, [hall, point](int key) { return QVariantList{point, key, hall}; });
}

RedirectionTarget::RedirectionTarget(Context& ctx, Grid grid) : m_ctx(ctx), m_grid(std::move(grid)) {}

bool RedirectionTarget::refusesGoods()
{
    m_adding = false;
    m_replacing = 0;
    const int hall = m_grid.hall();
    if (hall < 1)
        return true;
    RecordsetPtr destinations = OpenDestinationPoints(m_ctx, hall);
    if (destinations->isEmpty()) {
        ShowMessage(m_ctx, Msg::NoDestinationDepartment);
        return true;
    }
    // Column 0 is point_number. commitRow sends the rows it writes to this department until
    // refusesGoods runs again.
    m_destination = destinations->value(0).toInt();
    m_redirected.clear();
    RecordsetPtr existing = lookup::open(m_ctx, QStringLiteral("select tovar_number from OrdersRedirection where restaurant_number=?"), {hall});
    for (; !existing->eof(); existing->moveNext())
        m_redirected.insert(NzValue(existing->value(0), 0).toInt());
    return false;
}

QVariant RedirectionTarget::currentRowValue() const
{
    const int tovar = m_grid.currentRow().second;
    return tovar > 0 ? QVariant(tovar) : QVariant();
}

void RedirectionTarget::fillRow(const SelectedGoods& item)
{
    m_item = item;
    // Key 0 makes commitRow insert. With the grid on row 12 and no addRow before, m_replacing
    // becomes 12 and that row is updated. The mark set by addRow is used up here, so each further
    // new row needs its own addRow.
    m_replacing = m_adding ? 0 : m_grid.currentRow().first;
    m_adding = false;
}

bool RedirectionTarget::takesItem(const SelectedGoods& item)
{
    // commitRow adds what it writes to this set, so an item chosen twice in one Apply is refused
    // the second time.
    if (!m_redirected.contains(item.tovarNumber))
        return true;
    ShowMessage(m_ctx, Msg::GoodsAlreadyRedirected, {item.tovarName});
    return false;
}

void RedirectionTarget::commitRow()
{
    const int tovar = m_item.tovarNumber;
    const int hall = m_grid.hall();
    Connection& db = m_ctx.mainConnection();
    if (m_replacing > 0) {
        // The goods item being replaced becomes free to be chosen again. It is taken from the
        // grid, which must still stand on the row that fillRow saw.
        m_redirected.remove(m_grid.currentRow().second);
        db.execute(QStringLiteral("update OrdersRedirection set tovar_number=?, point_number=? where OrdersRedirection_number=? and restaurant_number=?"),
                   {tovar, m_destination, m_replacing, hall});
    } else {
        db.execute(QStringLiteral("insert into OrdersRedirection (restaurant_number, point_number, tovar_number) values (?, ?, ?)"),
                   {hall, m_destination, tovar});
    }
    m_replacing = 0;
    m_redirected.insert(tovar);
}

void RedirectionTarget::setGridVisible(bool visible)
{
    if (m_grid.setVisible)
        m_grid.setVisible(visible);
}

void RedirectionTarget::refetch()
{
    if (m_grid.requery)
        m_grid.requery();
}

} // namespace orv
