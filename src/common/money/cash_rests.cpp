#include "common/money/cash_rests.h"

#include "common/lookup.h"
#include "session/error_report.h"

namespace orv {

namespace {

const QString kCashTypes = QStringLiteral("nakl.nakl_type in (7, 8, 9, 11)");

QString amount(bool secondCurrency)
{
    return secondCurrency ? QStringLiteral("nakl.sum_dol") : QStringLiteral("nakl.sum_rozn");
}

QString currencyTest(bool secondCurrency)
{
    return secondCurrency ? QStringLiteral(" and nakl.r_dol <> 0") : QStringLiteral(" and nakl.r_dol = 0");
}

// The parts of a cash point's money in one pass over its documents: what a document moves at
// its own cash point (signed or by direction) and what a transfer brings to its receiver.
// For all cash points (0) every cash document is read and a transfer counts at both ends.
struct PointTests {
    QString own;        // the document belongs to the cash point
    QString receiver;   // the document is a transfer to the cash point
    QString scope;      // the documents to read at all
    QVariantList params;
};

PointTests pointTests(int cashPoint)
{
    const QString transfer = QStringLiteral("nakl.nakl_type = 9 and nakl.rash_prih = 0");
    if (cashPoint == 0)
        return {QStringLiteral("1 = 1"), transfer, QString(), {}};
    return {QStringLiteral("nakl.point1_number = ?"), transfer + QStringLiteral(" and nakl.point2_number = ?"),
            QStringLiteral(" and (nakl.point1_number = ? or nakl.point2_number = ?)"), {cashPoint, cashPoint}};
}

} // namespace

double RestKassa(Context& ctx, int cashPoint, const QDateTime& onDate, bool secondCurrency, bool allCurrencies)
{
    try {
        const PointTests p = pointTests(cashPoint);
        const QString a = amount(secondCurrency);
        // Received counts +1, paid out -1: abs(rash_prih) * 2 - 1 of a direction stored as 1, -1 or 0.
        const QString sql = QStringLiteral("select sum(case when %1 then %3 * (abs(nakl.rash_prih) * 2 - 1) else 0 end)"
                                           " + sum(case when %2 then %3 else 0 end) as rest_kassa"
                                           " from nakl where %4 and nakl.utv <> 0 and nakl.date_utv <= ?%5%6")
                                .arg(p.own, p.receiver, a, kCashTypes, allCurrencies ? QString() : currencyTest(secondCurrency), p.scope);
        QVariantList params;
        if (cashPoint != 0)
            params << cashPoint << cashPoint;
        params << onDate << p.params;
        return lookup::firstValue(ctx, sql, params, QStringLiteral("rest_kassa"), 0.0).toDouble();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("RestKassa"), -1, e);
        return 0;
    }
}

double InpaymentKassa(Context& ctx, int cashPoint, const QDateTime& firstDate, const QDateTime& lastDate, bool secondCurrency)
{
    try {
        const PointTests p = pointTests(cashPoint);
        const QString sql = QStringLiteral("select sum(case when %1 and nakl.rash_prih <> 0 then %3 else 0 end)"
                                           " + sum(case when %2 then %3 else 0 end) as prih_kassa"
                                           " from nakl where %4 and nakl.utv <> 0 and nakl.date_utv >= ? and nakl.date_utv <= ?%5%6")
                                .arg(p.own, p.receiver, amount(secondCurrency), kCashTypes, currencyTest(secondCurrency), p.scope);
        QVariantList params;
        if (cashPoint != 0)
            params << cashPoint << cashPoint;
        params << firstDate << lastDate << p.params;
        return lookup::firstValue(ctx, sql, params, QStringLiteral("prih_kassa"), 0.0).toDouble();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("InpaymentKassa"), -1, e);
        return 0;
    }
}

double OutpaymentKassa(Context& ctx, int cashPoint, const QDateTime& firstDate, const QDateTime& lastDate, bool secondCurrency)
{
    try {
        QString sql = QStringLiteral("select sum(%1) as rash_kassa from nakl where %2 and nakl.rash_prih = 0 and nakl.utv <> 0"
                                     " and nakl.date_utv >= ? and nakl.date_utv <= ?%3")
                          .arg(amount(secondCurrency), kCashTypes, currencyTest(secondCurrency));
        QVariantList params{firstDate, lastDate};
        if (cashPoint != 0) {
            sql += QStringLiteral(" and nakl.point1_number = ?");
            params << cashPoint;
        }
        return lookup::firstValue(ctx, sql, params, QStringLiteral("rash_kassa"), 0.0).toDouble();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("OutpaymentKassa"), -1, e);
        return 0;
    }
}

} // namespace orv
