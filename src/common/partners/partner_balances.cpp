/*
 * Gives partner balances and turnovers from three sources: the balances stored in point, sums over
 * the documents in nakl, and the table of kept balances. The sums over nakl share the column
 * choice of amountColumn, and those that need a sign take it from signedAmount, so a positive
 * balance means more was received from the partner than given. Results that were summed pass
 * through roundNoise, while stored balances are returned as read. Nothing is kept between calls.
 */
#include "common/partners/partner_balances.h"

#include "common/lookup.h"
#include "db/decimal_round.h"
#include "db/error.h"
#include "db/value.h"
#include "schema/kept_balances.h"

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
    // Receiving 100 and giving 30 sums to 70. A document whose rash_prih is Null falls into the
    // else branch and is subtracted.
    return QStringLiteral("case when nakl.rash_prih <> 0 then %1 else -%1 end").arg(c);
}

// Nets each partner first and only then adds up the partners on one side of zero. With balances of
// -300, 50 and -20, the debts give -320 and the credits 50, so a debt total is never positive.
// Without the inner grouping, single documents would be sorted by sign and a settled partner would
// count on both sides. Only partners with post set take part.
double debtOrCredit(Session& session, const char* procedure, const QDateTime& onDate, bool secondCurrency, bool debts)
{
    return inProcedure(procedure, [&] {
        const QString sql = QStringLiteral(
                                "select sum(case when debt_sql.sum_saldo %1 0 then debt_sql.sum_saldo else 0 end) as debt_summa"
                                " from (select nakl.point2_number, sum(%2) as sum_saldo"
                                " from nakl inner join point on nakl.point2_number = point.point_number"
                                " where nakl.utv <> 0 and point.post <> 0 and nakl.date_utv <= ?"
                                " group by nakl.point2_number) debt_sql")
                                .arg(debts ? QStringLiteral("<") : QStringLiteral(">"), signedAmount(secondCurrency));
        return roundNoise(lookup::firstValue(session, sql, {onDate}, QStringLiteral("debt_summa"), 0.0).toDouble());
    });
}

// Adds up one direction of a partner's documents without a sign, so outgoing turnover comes out
// positive for positive amounts. Both ends of the period are included.
double turnover(Session& session, const char* procedure, int partner, const QDateTime& first, const QDateTime& last, bool secondCurrency,
                const PartnerDocFilter& filter, bool incoming)
{
    return inProcedure(procedure, [&] {
        // These three values belong to the marks before the filter's text, so their order is
        // fixed. The join text stands ahead of them and must hold no marks of its own.
        QVariantList params{partner, first, last};
        const QString sql = QStringLiteral("select sum(%1) as sum_turnover from nakl%2"
                                           " where nakl.point2_number = ? and nakl.rash_prih %3 0"
                                           " and nakl.date_utv >= ? and nakl.date_utv <= ?%4")
                                .arg(amountColumn(secondCurrency), filter.joins(),
                                     incoming ? QStringLiteral("<>") : QStringLiteral("="), filter.condition(params));
        // Must stay after the statement is built, because filter.condition is handed params while
        // the text is put together.
        return roundNoise(lookup::firstValue(session, sql, params, QStringLiteral("sum_turnover"), 0.0).toDouble());
    });
}

} // namespace

double CliSaldo(Session& session, int pointNumber, bool secondCurrency)
{
    return inProcedure("CliSaldo", [&] {
        // Both columns are read whatever the currency; only the name passed as the wanted column
        // differs.
        return lookup::firstValue(session, QStringLiteral("select saldo, saldo_dol from point where point_number = ?"), {pointNumber},
                                  secondCurrency ? QStringLiteral("saldo_dol") : QStringLiteral("saldo"), 0.0)
            .toDouble();
    });
}

// Takes both currencies from one row in one read, so they belong to the same moment, which two
// calls of CliSaldo would not ensure. Failures carry the same name as there.
PartnerBalances CliSaldos(Session& session, int pointNumber)
{
    return inProcedure("CliSaldo", [&] {
        RecordsetPtr rs = lookup::open(session, QStringLiteral("select saldo, saldo_dol from point where point_number = ?"), {pointNumber});
        if (rs->eof())
            return PartnerBalances{};
        return PartnerBalances{NzValue(rs->value(QStringLiteral("saldo")), 0.0).toDouble(),
                               NzValue(rs->value(QStringLiteral("saldo_dol")), 0.0).toDouble()};
    });
}

PartnerState ReadPartnerState(Session& session, int pointNumber)
{
    // A failure is reported as GetClientClosed, the lookup of the closed mark that this read
    // includes.
    return inProcedure("GetClientClosed", [&] {
        RecordsetPtr rs =
            lookup::open(session, QStringLiteral("select point_number, closed, saldo, saldo_dol from point where point_number=?"), {pointNumber});
        if (rs->eof())
            return PartnerState{};
        return PartnerState{NzValue(rs->value(QStringLiteral("closed")), false).toBool(),
                            {NzValue(rs->value(QStringLiteral("saldo")), 0.0).toDouble(), NzValue(rs->value(QStringLiteral("saldo_dol")), 0.0).toDouble()}};
    });
}

// Recomputes the balance from all approved documents of the partner, without a date limit, so its
// cost grows with the partner's history. CliSaldo returns the stored figure instead.
double CliSaldoCalc(Session& session, int partnerNumber, bool secondCurrency)
{
    return inProcedure("CliSaldoCalc", [&] {
        const QString sql =
            QStringLiteral("select sum(%1) as sum_saldo from nakl where nakl.point2_number = ? and nakl.utv <> 0").arg(signedAmount(secondCurrency));
        return roundNoise(lookup::firstValue(session, sql, {partnerNumber}, QStringLiteral("sum_saldo"), 0.0).toDouble());
    });
}

SqlStatement partnerBalancesCalcRead(int partnerNumber)
{
    // The database keeps the recomputation as documents change (schema/kept_balances.h): a
    // few rows by the partner's key, whatever its history.
    return {QStringLiteral("select sum(saldo) as sum_saldo, sum(saldo_dol) as sum_saldo_dol from %1 where point_number = ?").arg(keptBalancesTable()),
            {partnerNumber}};
}

// Runs the statement of partnerBalancesCalcRead, so a read sent ahead and this one cannot drift
// apart. A partner without kept rows gives Null sums, which become 0 before the rounding.
PartnerBalances CliSaldoCalcs(Session& session, int partnerNumber)
{
    return inProcedure("CliSaldoCalc", [&] {
        const SqlStatement read = partnerBalancesCalcRead(partnerNumber);
        RecordsetPtr rs = lookup::open(session, read.sql, read.params);
        if (rs->eof())
            return PartnerBalances{};
        return PartnerBalances{roundNoise(NzValue(rs->value(QStringLiteral("sum_saldo")), 0.0).toDouble()),
                               roundNoise(NzValue(rs->value(QStringLiteral("sum_saldo_dol")), 0.0).toDouble())};
    });
}

// The same sum as CliSaldoCalc, limited to documents dated up to and including onDate and narrowed
// by the filter.
double CliSaldoCalcOnDate(Session& session, int partnerNumber, const QDateTime& onDate, bool secondCurrency, const PartnerDocFilter& filter)
{
    return inProcedure("CliSaldoCalcOnDate", [&] {
        // The partner and the date fill the first two marks; the filter's condition comes last in
        // the text, so any values it adds must follow them.
        QVariantList params{partnerNumber, onDate};
        const QString sql = QStringLiteral("select sum(%1) as sum_saldo from nakl%2"
                                           " where nakl.point2_number = ? and nakl.utv <> 0 and nakl.date_utv <= ?%3")
                                .arg(signedAmount(secondCurrency), filter.joins(), filter.condition(params));
        return roundNoise(lookup::firstValue(session, sql, params, QStringLiteral("sum_saldo"), 0.0).toDouble());
    });
}

double ClientDebtSumma(Session& session, const QDateTime& onDate, bool secondCurrency)
{
    // The last argument picks the side: true keeps the partners whose balance is below 0, false
    // those above. A balance of exactly 0 is in neither total.
    return debtOrCredit(session, "ClientDebtSumma", onDate, secondCurrency, true);
}

double ClientCreditSumma(Session& session, const QDateTime& onDate, bool secondCurrency)
{
    return debtOrCredit(session, "ClientCreditSumma", onDate, secondCurrency, false);
}

double ClientSumPost(Session& session, int partnerNumber, const QDateTime& firstDate, const QDateTime& lastDate, bool secondCurrency,
                     const PartnerDocFilter& filter)
{
    // The last argument picks the direction: true takes documents with rash_prih not 0, false
    // those with 0.
    return turnover(session, "ClientSumPost", partnerNumber, firstDate, lastDate, secondCurrency, filter, true);
}

double ClientSumRash(Session& session, int partnerNumber, const QDateTime& firstDate, const QDateTime& lastDate, bool secondCurrency,
                     const PartnerDocFilter& filter)
{
    return turnover(session, "ClientSumRash", partnerNumber, firstDate, lastDate, secondCurrency, filter, false);
}

} // namespace orv
