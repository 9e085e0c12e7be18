/*
 * Builds a table of suppliers' latest imported prices for chosen goods, marks the best and latest
 * of them, and lists one goods item's price history. comparePrices works in steps: supplier
 * columns, goods rows, then the newest journal row for each pair. It leaves the marks cleared, so
 * markComparison has to run on its result before they mean anything. An item's prices and marks
 * are parallel lists indexed by supplier column and must keep the same length. priceHistory reads
 * the fields of priceHistorySql by position, so the two change together.
 */
#include "import/price_comparison.h"

#include "db/connection.h"
#include "db/decimal_round.h"
#include "db/value.h"

#include <QHash>
#include <cmath>

namespace orv {

namespace {

// "?, ?, ..." for the values, and the values bound.
QString marks(int count)
{
    QStringList m;
    for (int i = 0; i < count; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

// The list must be as long as the count given to marks(), and lists are joined in the order their
// marks stand in the statement.
QVariantList bound(const QList<int>& numbers)
{
    QVariantList out;
    for (const int n : numbers)
        out << n;
    return out;
}

// A price as the view shows it: to the cent, by its absolute value.
qint64 shownCents(double price)
{
    // Whole cents make the equality tests in markBest exact: 12.5 and -12.5 both give 1250.
    return std::llround(roundCents(std::fabs(price)) * 100);
}

// Marks one currency's best cell: the lowest positive price, of equal ones the most recent,
// of equal dates the leftmost; the lowest cells chosen on the way stay italic (national only).
void markBest(ComparedItem& item, bool dol)
{
    // Reads through the optional cell without a check, so dated(i) has to be tested first wherever
    // this is called.
    const auto price = [&](int i) { return shownCents(dol ? item.prices[i]->priceDol : item.prices[i]->price); };
    const auto dated = [&](int i) { return item.prices[i] && item.prices[i]->date; };
    // Zero stands for "nothing found yet", which works because only positive prices are let in.
    qint64 lowest = 0;
    for (int i = 0; i < item.prices.size(); ++i)
        if (dated(i) && price(i) > 0 && (lowest == 0 || price(i) < lowest))
            lowest = price(i);
    if (lowest == 0)
        return;
    int chosen = -1;
    for (int i = 0; i < item.prices.size(); ++i) {
        if (!dated(i) || price(i) != lowest)
            continue;
        // The strict comparison keeps the leftmost of equal dates. With one lowest price dated 1,
        // 3 and 2 May, the first two cells are chosen in turn and turn italic, the third is passed
        // over; the second then becomes best and loses its italic.
        if (chosen < 0 || *item.prices[i]->date > *item.prices[chosen]->date) {
            if (!dol)
                item.marks[i].italic = true;
            chosen = i;
        }
    }
    if (dol) {
        // A cell has been chosen by now, since the lowest price came from a dated cell that the
        // second loop meets again.
        item.marks[chosen].bestDol = true;
    } else {
        item.marks[chosen].italic = false;
        item.marks[chosen].best = true;
    }
}

} // namespace

PriceComparison comparePrices(Connection& db, const QList<int>& goods, const QDateTime& since)
{
    PriceComparison out;
    {
        // The left join keeps a supplier without a point row, whose name then becomes "". Rows
        // without a date fail the comparison and bring in no supplier.
        Cursor q = db.query(QStringLiteral("select distinct j.point_number, p.name_point from price_import_jrn j left join point p on p.point_number = j.point_number"
                                           " where j.tovar_last_update_date > ? and j.point_number <> 0 order by j.point_number"),
                            {since});
        while (q.next()) {
            out.suppliers << q.value(0).toInt();
            out.supplierNames << NzValue(q.value(1), QString()).toString();
        }
    }
    QList<int> unique;
    for (const int g : goods)
        if (g != 0 && !unique.contains(g))
            unique << g;
    // Returning here also keeps an empty "in ()" out of the statements below.
    if (unique.isEmpty())
        return out;
    QHash<int, QString> names;
    {
        Cursor q = db.query(QStringLiteral("select tovar_number, tovar_name from tovar where tovar_number in (%1)").arg(marks(int(unique.size()))), bound(unique));
        while (q.next())
            names.insert(q.value(0).toInt(), NzValue(q.value(1), QString()).toString());
    }
    QHash<int, int> column;
    for (int i = 0; i < out.suppliers.size(); ++i)
        column.insert(out.suppliers[i], i);
    QHash<int, int> row;
    for (const int g : unique) {
        row.insert(g, int(out.items.size()));
        ComparedItem item;
        item.tovarNumber = g;
        item.name = names.value(g);
        item.prices.resize(out.suppliers.size());
        item.marks.resize(out.suppliers.size());
        out.items << item;
    }
    // The items go back named but with empty price lists.
    if (out.suppliers.isEmpty())
        return out;
    // Newest first per goods item and supplier; the first row read is the latest price.
    Cursor q = db.query(QStringLiteral("select tovar_number, point_number, cena_price1, cena_price1_dol, tovar_last_update_date from price_import_jrn"
                                       " where tovar_number in (%1) and point_number in (%2)"
                                       " order by tovar_number, point_number, case when tovar_last_update_date is null then 1 else 0 end,"
                                       " tovar_last_update_date desc, price_import_jrn_number")
                            .arg(marks(int(unique.size())), marks(int(out.suppliers.size()))),
                        bound(unique) + bound(out.suppliers));
    while (q.next()) {
        // Both lookups find their key, because the statement is limited to the same goods and
        // suppliers the two hashes were filled from.
        std::optional<SupplierPrice>& cell = out.items[row.value(q.value(0).toInt())].prices[column.value(q.value(1).toInt())];
        // Undated rows sort last within a pair, so one fills the cell only when the pair has no
        // dated row.
        if (cell)
            continue;
        SupplierPrice p;
        p.price = NzValue(q.value(2), 0).toDouble();
        p.priceDol = NzValue(q.value(3), 0).toDouble();
        if (!q.value(4).isNull())
            p.date = q.value(4).toDateTime();
        cell = p;
    }
    return out;
}

void markComparison(PriceComparison& comparison)
{
    for (ComparedItem& item : comparison.items) {
        // Clearing first lets the marking be repeated on the same comparison without old marks
        // staying behind.
        for (PriceMarks& m : item.marks)
            m = {};
        markBest(item, false);
        markBest(item, true);
        int latest = -1;
        // Any dated price counts here, a zero one too, so the latest cell need not be one that
        // could be best.
        for (int i = 0; i < item.prices.size(); ++i)
            if (item.prices[i] && item.prices[i]->date && (latest < 0 || *item.prices[i]->date > *item.prices[latest]->date))
                latest = i;
        if (latest >= 0)
            item.marks[latest].latest = true;
    }
}

QString priceHistorySql()
{
    return QStringLiteral("select j.price_import_jrn_number, p.name_point, j.ext_tovar_name, j.tovar_last_update_date,"
                          " j.cena_price1, j.cena_price1_dol, j.cena_price2, j.cena_price3, j.cena_price4, j.cena_price5,"
                          " j.cena_price2_dol, j.cena_price3_dol, j.cena_price4_dol, j.cena_price5_dol, j.tovar_present"
                          " from price_import_jrn j inner join point p on j.point_number = p.point_number"
                          " where j.tovar_number = ? order by j.tovar_last_update_date desc, j.price_import_jrn_number");
}

QList<PriceHistoryRow> priceHistory(Connection& db, int tovarNumber)
{
    QList<PriceHistoryRow> out;
    Cursor q = db.query(priceHistorySql(), {tovarNumber});
    while (q.next()) {
        PriceHistoryRow r;
        r.number = q.value(0).toInt();
        r.supplier = NzValue(q.value(1), QString()).toString();
        r.extName = NzValue(q.value(2), QString()).toString();
        r.date = q.value(3).toDateTime();
        r.prices[0] = NzValue(q.value(4), 0).toDouble();
        r.pricesDol[0] = NzValue(q.value(5), 0).toDouble();
        // National discounts are fields 6 to 9 and dollar ones 10 to 13: for i = 1 the fields are
        // 6 and 10, for i = 4 they are 9 and 13.
        for (int i = 1; i < 5; ++i) {
            r.prices[i] = NzValue(q.value(5 + i), 0).toDouble();
            r.pricesDol[i] = NzValue(q.value(9 + i), 0).toDouble();
        }
        r.present = NzValue(q.value(14), 0).toInt() != 0;
        out << r;
    }
    return out;
}

} // namespace orv
