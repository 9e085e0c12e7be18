/*
 * Builds the SQL statements behind the client settlement lists and works out one client's balances
 * around a period. The statement functions do not run what they build: each extends or wraps a
 * stored named query and returns the text with its values in the order of the question marks. The
 * balances come from CliSaldoCalcOnDate, asked for two moments.
 */
#include "cash/settlements.h"

#include "db/error.h"
#include "session/named_sql.h"
#include "workstation/context.h"

#include <QDateTime>

namespace orv {

namespace {

QString named(Context& ctx, const QString& name)
{
    const QString sql = GetSql(ctx, name).trimmed();
    // Blanks count as missing too. Without this check the wrapped text would become "select
    // main_query.* from ()" and fail as a syntax error far from its cause.
    if (sql.isEmpty())
        throw errors::statementFailed(QStringLiteral("The named query %1 is missing.").arg(name));
    return sql;
}

QDateTime dayStart(const QDate& day)
{
    return QDateTime(day, QTime(0, 0));
}

// The first moment after the day: a period's end day is whole whatever time a document carries.
QDateTime after(const QDate& day)
{
    return QDateTime(day.addDays(1), QTime(0, 0));
}

QDateTime lastMoment(const QDate& day)
{
    return QDateTime(day, QTime(23, 59, 59));
}

// Its one placeholder comes last in the text, so the user number must close the value list. With
// exists, several rights rows for one department do not repeat a document.
const QString kUserDepartments = QStringLiteral(" and exists (select 1 from user_rights where user_rights.point_number=main_query.point1_number "
                                                "and user_rights.user_number=?)");

} // namespace

CashStatement settlementClients(Context& ctx, bool noNullSaldo)
{
    QString sql = named(ctx, QStringLiteral("CliListQueryFull"));
    // The condition opens with "and", so the named query must end where a where clause can go on.
    // A client with 10.00 in one currency and 0.004 in the other is left out.
    if (noNullSaldo)
        // What rounds to zero at two decimals counts as zero; a comparison both engines make alike.
        sql += QStringLiteral(" and (abs(point.saldo)>=0.005)and(abs(point.saldo_dol)>=0.005)");
    return {sql, {}};
}

CashStatement settlementDocuments(Context& ctx, int client, const QDate& start, const QDate& end, int userNumber)
{
    // For 1 to 31 March the upper bound is 1 April 00:00, itself excluded.
    return {QStringLiteral("select main_query.* from (") + named(ctx, QStringLiteral("vzr_query")) +
                QStringLiteral(") main_query where main_query.date_utv >= ? and main_query.date_utv < ? and main_query.nakl_type<>18 "
                               "and main_query.point2_number=?") +
                kUserDepartments + QStringLiteral(" order by main_query.date_utv, main_query.nakl_number"),
            {dayStart(start), after(end), client, userNumber}};
}

CashStatement settlementReservations(Context& ctx, int client, const QDate& start, const QDate& end, int userNumber)
{
    return {QStringLiteral("select main_query.* from (") + named(ctx, QStringLiteral("RezervVzrQuery")) +
                QStringLiteral(") main_query where main_query.date_utv >= ? and main_query.date_utv < ? and main_query.nakl_type=18 "
                               "and main_query.kol_current>0 and main_query.utv<>0 and main_query.order_rezerved<>0 "
                               "and main_query.point2_number=?") +
                kUserDepartments + QStringLiteral(" order by main_query.date_utv, main_query.nakl_number, main_query.list_number"),
            {dayStart(start), after(end), client, userNumber}};
}

SettlementBalances settlementBalances(Context& ctx, int client, const QDate& start, const QDate& end)
{
    SettlementBalances b;
    // With a start of 10 March this is 9 March 23:59:59, so the first day's documents fall inside
    // the period and not in the opening balance.
    const QDateTime before = lastMoment(start.addDays(-1));
    b.in = {CliSaldoCalcOnDate(ctx, client, before, false), CliSaldoCalcOnDate(ctx, client, before, true)};
    b.out = {CliSaldoCalcOnDate(ctx, client, lastMoment(end), false), CliSaldoCalcOnDate(ctx, client, lastMoment(end), true)};
    return b;
}

} // namespace orv
