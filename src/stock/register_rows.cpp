/*
 * Sorts quantities and receipt lines into looks, sums the register's footer and puts together the
 * receipt and reservation reads of one batch. The looks and the footer work on values already read
 * and pass them through numberOf, so a Null weighs as 0. The two batch reads append a where clause
 * and an order to a named query, so that query's text must end where " where" can follow.
 */
#include "stock/register_rows.h"

#include "common/lookup.h"
#include "db/error.h"
#include "db/recordset.h"
#include "session/named_sql.h"
#include "workstation/context.h"

#include <QDateTime>
#include <QStringList>

namespace orv {

namespace {

constexpr double kEmptyWithin = 0.000001;
// Below this a receipt line's used part counts as none.
constexpr double kUsedWithin = 0.0000000005;

double numberOf(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

QString namedQuery(Context& ctx, const QString& name)
{
    const QString sql = GetSql(ctx, name).trimmed();
    // Stops here because the callers append " where ..." to this text, and that tail alone is no
    // statement.
    if (sql.isEmpty())
        throw errors::statementFailed(QStringLiteral("The named query %1 is missing.").arg(name));
    return sql;
}

QString dateText(const QVariant& v)
{
    // A value that is no date keeps its own text; a Null gives an empty one.
    const QDateTime at = v.toDateTime();
    return at.isValid() ? at.toString(QStringLiteral("yyyy-MM-dd hh:mm")) : v.toString();
}

} // namespace

QuantityLook quantityLook(const QVariant& kol)
{
    const double k = numberOf(kol);
    // The sign is tested before the tolerance: -0.0000001 is Negative, 0.0000001 is Empty.
    if (k < 0)
        return QuantityLook::Negative;
    if (k < kEmptyWithin)
        return QuantityLook::Empty;
    return QuantityLook::Plain;
}

ReceiptLook receiptLook(const QVariant& kol, const QVariant& kolCurrent)
{
    const double c = numberOf(kolCurrent);
    // No tolerance here: with 0.0000001 left of 5 the line is PartlyUsed, not UsedUp.
    if (c == 0)
        return ReceiptLook::UsedUp;
    if (c < 0)
        return ReceiptLook::Negative;
    // The difference counts both ways: 10 received with 7 left gives 3, 7 with 10 left gives -3,
    // and both are PartlyUsed.
    const double used = numberOf(kol) - c;
    if (used > kUsedWithin || used < -kUsedWithin)
        return ReceiptLook::PartlyUsed;
    return ReceiptLook::Plain;
}

RegisterTotals registerTotals(Recordset& rows)
{
    RegisterTotals t;
    if (rows.isEmpty())
        return t;
    const int kol = rows.fieldIndex(QStringLiteral("kol"));
    const int rozn = rows.fieldIndex(QStringLiteral("cena_rozn"));
    const int dol = rows.fieldIndex(QStringLiteral("cena_dol"));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const double k = numberOf(rows.value(kol));
        t.kol += k;
        t.sumRozn += k * numberOf(rows.value(rozn));
        t.sumDol += k * numberOf(rows.value(dol));
        ++t.rows;
    }
    return t;
}

StockStatement receiptsOfBatch(Context& ctx, int reestrNumber)
{
    // The number is bound twice, once for each side of the "or". The test reestr2_number>0 keeps a
    // batch number of 0 from matching lines whose second batch is 0.
    return {namedQuery(ctx, QStringLiteral("ReceiptGridQuery")) +
                QStringLiteral(" where ((reestr_number=? and nakl_type in (1, 16, 17)) or (reestr2_number=? and reestr2_number>0)) order by date_utv, list_number"),
            {reestrNumber, reestrNumber}};
}

QString reservationTip(Context& ctx, int reestrNumber)
{
    const QString sql = namedQuery(ctx, QStringLiteral("RezervedGoods")) +
                        QStringLiteral(" where nakl.nakl_type=18 and list.reestr_number=? and nakl.utv<>0 and nakl.order_rezerved<>0 and "
                                       "list.kol_current>0 order by nakl.date_utv, nakl.nakl_number, list.list_number");
    RecordsetPtr rows = lookup::open(ctx, sql, {reestrNumber});
    QStringList lines;
    for (rows->moveFirst(); !rows->eof(); rows->moveNext())
        lines << rows->value(QStringLiteral("client_name")).toString().trimmed() + QStringLiteral("; ") +
                     dateText(rows->value(QStringLiteral("date_utv"))) + QStringLiteral("; ") +
                     rows->value(QStringLiteral("kol_current")).toString();
    // Without reservations the list is empty and so is the tip.
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace orv
