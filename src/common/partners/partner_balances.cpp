#include "common/partners/partner_balances.h"

#include "common/lookup.h"
#include "session/error_report.h"

namespace orv {

namespace {

QString amountColumn(bool secondCurrency)
{
    return secondCurrency ? QStringLiteral("nakl.sum_vzr_dol") : QStringLiteral("nakl.sum_vzr");
}

// The signed settlement amount of a document: received from the partner plus, given minus.
QString signedAmount(bool secondCurrency)
{
    const QString c = amountColumn(secondCurrency);
    return QStringLiteral("case when nakl.rash_prih <> 0 then %1 else -%1 end").arg(c);
}

double debtOrCredit(Context& ctx, const QDateTime& onDate, bool secondCurrency, bool debts)
{
    const QString sql = QStringLiteral(
                            "select sum(case when debt_sql.sum_saldo %1 0 then debt_sql.sum_saldo else 0 end) as debt_summa"
                            " from (select nakl.point2_number, sum(%2) as sum_saldo"
                            " from nakl inner join point on nakl.point2_number = point.point_number"
                            " where nakl.utv <> 0 and point.post <> 0 and nakl.date_utv <= ?"
                            " group by nakl.point2_number) debt_sql")
                            .arg(debts ? QStringLiteral("<") : QStringLiteral(">"), signedAmount(secondCurrency));
    return lookup::firstValue(ctx, sql, {onDate}, QStringLiteral("debt_summa"), 0.0).toDouble();
}

double turnover(Context& ctx, int partner, const QDateTime& first, const QDateTime& last, bool secondCurrency,
                const PartnerDocFilter& filter, bool incoming)
{
    QVariantList params{partner, first, last};
    const QString sql = QStringLiteral("select sum(%1) as sum_turnover from nakl%2"
                                       " where nakl.point2_number = ? and nakl.rash_prih %3 0"
                                       " and nakl.date_utv >= ? and nakl.date_utv <= ?%4")
                            .arg(amountColumn(secondCurrency), filter.joins(),
                                 incoming ? QStringLiteral("<>") : QStringLiteral("="), filter.condition(params));
    return lookup::firstValue(ctx, sql, params, QStringLiteral("sum_turnover"), 0.0).toDouble();
}

} // namespace

double CliSaldo(Context& ctx, int pointNumber, bool secondCurrency)
{
    try {
        return lookup::firstValue(ctx, QStringLiteral("select saldo, saldo_dol from point where point_number = ?"), {pointNumber},
                                 secondCurrency ? QStringLiteral("saldo_dol") : QStringLiteral("saldo"), 0.0).toDouble();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("CliSaldo"), -1, e);
        return 0;
    }
}

double CliSaldoCalc(Context& ctx, int partnerNumber, bool secondCurrency)
{
    try {
        const QString sql =
            QStringLiteral("select sum(%1) as sum_saldo from nakl where nakl.point2_number = ? and nakl.utv <> 0").arg(signedAmount(secondCurrency));
        return lookup::firstValue(ctx, sql, {partnerNumber}, QStringLiteral("sum_saldo"), 0.0).toDouble();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("CliSaldoCalc"), -1, e);
        return 0;
    }
}

double CliSaldoCalcOnDate(Context& ctx, int partnerNumber, const QDateTime& onDate, bool secondCurrency, const PartnerDocFilter& filter)
{
    try {
        QVariantList params{partnerNumber, onDate};
        const QString sql = QStringLiteral("select sum(%1) as sum_saldo from nakl%2"
                                           " where nakl.point2_number = ? and nakl.utv <> 0 and nakl.date_utv <= ?%3")
                                .arg(signedAmount(secondCurrency), filter.joins(), filter.condition(params));
        return lookup::firstValue(ctx, sql, params, QStringLiteral("sum_saldo"), 0.0).toDouble();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("CliSaldoCalcOnDate"), -1, e);
        return 0;
    }
}

double ClientDebtSumma(Context& ctx, const QDateTime& onDate, bool secondCurrency)
{
    try {
        return debtOrCredit(ctx, onDate, secondCurrency, true);
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("ClientDebtSumma"), -1, e);
        return 0;
    }
}

double ClientCreditSumma(Context& ctx, const QDateTime& onDate, bool secondCurrency)
{
    try {
        return debtOrCredit(ctx, onDate, secondCurrency, false);
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("ClientCreditSumma"), -1, e);
        return 0;
    }
}

double ClientSumPost(Context& ctx, int partnerNumber, const QDateTime& firstDate, const QDateTime& lastDate, bool secondCurrency,
                     const PartnerDocFilter& filter)
{
    try {
        return turnover(ctx, partnerNumber, firstDate, lastDate, secondCurrency, filter, true);
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("ClientSumPost"), -1, e);
        return 0;
    }
}

double ClientSumRash(Context& ctx, int partnerNumber, const QDateTime& firstDate, const QDateTime& lastDate, bool secondCurrency,
                     const PartnerDocFilter& filter)
{
    try {
        return turnover(ctx, partnerNumber, firstDate, lastDate, secondCurrency, filter, false);
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("ClientSumRash"), -1, e);
        return 0;
    }
}

} // namespace orv
