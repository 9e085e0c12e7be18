#include "common/money/cash_rests.h"

#include "common/lookup.h"
#include "db/error.h"
#include "schema/document_type.h"

namespace orv {

namespace {

// The cash documents, as a condition on nakl_type with its values.
const QString kCashTypes = QStringLiteral("nakl.nakl_type in (?, ?, ?, ?)");
const QVariantList kCashTypeCodes{code(DocType::PayInSlip), code(DocType::PaymentOrder), code(DocType::CashTransferIssue), code(DocType::LegacyCash)};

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
// Each condition comes with the values of its marks.
struct PointTests {
    QString own;        // the document belongs to the cash point
    QVariantList ownParams;
    QString receiver;   // the document is a transfer to the cash point
    QVariantList receiverParams;
    QString scope;      // the documents to read at all
    QVariantList scopeParams;
};

PointTests pointTests(int cashPoint)
{
    const QString transfer = QStringLiteral("nakl.nakl_type = ? and nakl.rash_prih = 0");
    const int transferCode = code(DocType::CashTransferIssue);
    if (cashPoint == 0)
        return {QStringLiteral("1 = 1"), {}, transfer, {transferCode}, QString(), {}};
    return {QStringLiteral("nakl.point1_number = ?"), {cashPoint},
            transfer + QStringLiteral(" and nakl.point2_number = ?"), {transferCode, cashPoint},
            QStringLiteral(" and (nakl.point1_number = ? or nakl.point2_number = ?)"), {cashPoint, cashPoint}};
}

} // namespace

CashMovements cashMovementsByPoint()
{
    const QString columns = QStringLiteral("nakl.date_utv, nakl.r_dol, nakl.sum_rozn, nakl.sum_dol");
    return {QStringLiteral("select nakl.point1_number as cash_point, %1, case when nakl.rash_prih <> 0 then 1 when nakl.rash_prih = 0 then -1 end as dir"
                           " from nakl where %2 and nakl.utv <> 0"
                           " union all select nakl.point2_number as cash_point, %1, 1 as dir"
                           " from nakl where nakl.nakl_type = ? and nakl.rash_prih = 0 and nakl.utv <> 0")
                .arg(columns, kCashTypes),
            kCashTypeCodes + QVariantList{code(DocType::CashTransferIssue)}};
}

double RestKassa(Session& session, int cashPoint, const QDateTime& onDate, bool secondCurrency, bool allCurrencies)
{
    return inProcedure("RestKassa", [&] {
        const PointTests p = pointTests(cashPoint);
        const QString a = amount(secondCurrency);
        // Received counts +1, paid out -1: abs(rash_prih) * 2 - 1 of a direction stored as 1, -1 or 0.
        const QString sql = QStringLiteral("select sum(case when %1 then %3 * (abs(nakl.rash_prih) * 2 - 1) else 0 end)"
                                           " + sum(case when %2 then %3 else 0 end) as rest_kassa"
                                           " from nakl where %4 and nakl.utv <> 0 and nakl.date_utv <= ?%5%6")
                                .arg(p.own, p.receiver, a, kCashTypes, allCurrencies ? QString() : currencyTest(secondCurrency), p.scope);
        const QVariantList params = p.ownParams + p.receiverParams + kCashTypeCodes + QVariantList{onDate} + p.scopeParams;
        return lookup::firstValue(session, sql, params, QStringLiteral("rest_kassa"), 0.0).toDouble();
    });
}

double InpaymentKassa(Session& session, int cashPoint, const QDateTime& firstDate, const QDateTime& lastDate, bool secondCurrency)
{
    return inProcedure("InpaymentKassa", [&] {
        const PointTests p = pointTests(cashPoint);
        const QString sql = QStringLiteral("select sum(case when %1 and nakl.rash_prih <> 0 then %3 else 0 end)"
                                           " + sum(case when %2 then %3 else 0 end) as prih_kassa"
                                           " from nakl where %4 and nakl.utv <> 0 and nakl.date_utv >= ? and nakl.date_utv <= ?%5%6")
                                .arg(p.own, p.receiver, amount(secondCurrency), kCashTypes, currencyTest(secondCurrency), p.scope);
        const QVariantList params = p.ownParams + p.receiverParams + kCashTypeCodes + QVariantList{firstDate, lastDate} + p.scopeParams;
        return lookup::firstValue(session, sql, params, QStringLiteral("prih_kassa"), 0.0).toDouble();
    });
}

double OutpaymentKassa(Session& session, int cashPoint, const QDateTime& firstDate, const QDateTime& lastDate, bool secondCurrency)
{
    return inProcedure("OutpaymentKassa", [&] {
        QString sql = QStringLiteral("select sum(%1) as rash_kassa from nakl where %2 and nakl.rash_prih = 0 and nakl.utv <> 0"
                                     " and nakl.date_utv >= ? and nakl.date_utv <= ?%3")
                          .arg(amount(secondCurrency), kCashTypes, currencyTest(secondCurrency));
        QVariantList params = kCashTypeCodes + QVariantList{firstDate, lastDate};
        if (cashPoint != 0) {
            sql += QStringLiteral(" and nakl.point1_number = ?");
            params << cashPoint;
        }
        return lookup::firstValue(session, sql, params, QStringLiteral("rash_kassa"), 0.0).toDouble();
    });
}

} // namespace orv
