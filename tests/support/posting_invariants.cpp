#include "support/posting_invariants.h"

#include "common/partners/partner_balances.h"
#include "db/connection.h"
#include "db/cursor.h"
#include "schema/document_type.h"
#include "workstation/session.h"

#include <cmath>

namespace orv::test {

namespace {

constexpr double kTolerance = 1e-6;

bool differ(double a, double b)
{
    return std::fabs(a - b) > kTolerance;
}

double number(const Cursor& c, int column)
{
    const QVariant v = c.value(column);
    return v.isNull() ? 0.0 : v.toDouble();
}

// The signed quantity of a journal row: receipts count up, issues down.
const QString kSigned = QStringLiteral("case when m.rash_prih <> 0 then m.kol else -m.kol end");

void batches(Connection& c, QStringList& out)
{
    Cursor rows = c.query(QStringLiteral("select r.reestr_number, r.kol, (select sum(%1) from jrn m where m.reestr_number = r.reestr_number)"
                                         " from reestr r left join tovar t on t.tovar_number = r.tovar_number"
                                         " where coalesce(t.tovar_type, 0) <> 2 order by r.reestr_number")
                              .arg(kSigned));
    while (rows.next())
        if (differ(number(rows, 1), number(rows, 2)))
            out << QStringLiteral("batch %1 holds %2, its journal gives %3").arg(rows.value(0).toInt()).arg(number(rows, 1)).arg(number(rows, 2));
}

void incomingLines(Connection& c, QStringList& out)
{
    const QString incoming = QStringLiteral("%1, %2, %3, %4, %5")
                                 .arg(code(DocType::PurchaseInvoice))
                                 .arg(code(DocType::TransferReceipt))
                                 .arg(code(DocType::ReturnReport))
                                 .arg(code(DocType::ProductionAct))
                                 .arg(code(DocType::ReverseProductionAct));
    Cursor rows = c.query(QStringLiteral("select l.list_number, l.kol_current, (select sum(%1) from jrn m where m.list_prih_number = l.list_number)"
                                         " from list l where exists (select 1 from jrn i where i.list_number = l.list_number"
                                         " and i.list_prih_number = l.list_number and i.rash_prih <> 0 and i.nakl_type in (%2))"
                                         " order by l.list_number")
                              .arg(kSigned, incoming));
    while (rows.next())
        if (differ(number(rows, 1), number(rows, 2)))
            out << QStringLiteral("incoming line %1 holds %2, the journal leaves %3").arg(rows.value(0).toInt()).arg(number(rows, 1)).arg(number(rows, 2));
}

void settlements(Connection& c, QStringList& out)
{
    Cursor rows = c.query(QStringLiteral("select n.nakl_number, n.sum_vzr, n.sum_opl, n.sum_vzr_dol, n.sum_opl_dol,"
                                         " (select sum(j.sum_opl) from jrn_opl j where j.nakl1_number = n.nakl_number or j.nakl2_number = n.nakl_number),"
                                         " (select sum(j.sum_opl_dol) from jrn_opl j where j.nakl1_number = n.nakl_number or j.nakl2_number = n.nakl_number)"
                                         " from nakl n where n.utv <> 0 order by n.nakl_number"));
    while (rows.next()) {
        const double settled = number(rows, 1) - number(rows, 2);
        const double settledDol = number(rows, 3) - number(rows, 4);
        if (differ(settled, number(rows, 5)) || differ(settledDol, number(rows, 6)))
            out << QStringLiteral("document %1 has %2 (%3) settled, its settlement rows give %4 (%5)")
                       .arg(rows.value(0).toInt())
                       .arg(settled)
                       .arg(settledDol)
                       .arg(number(rows, 5))
                       .arg(number(rows, 6));
    }
}

void balances(Session& session, QStringList& out)
{
    Cursor rows = session.mainConnection().query(QStringLiteral("select point_number, saldo, saldo_dol from point where post <> 0 order by point_number"));
    while (rows.next()) {
        const int partner = rows.value(0).toInt();
        const double national = CliSaldoCalc(session, partner, false);
        const double second = CliSaldoCalc(session, partner, true);
        if (differ(number(rows, 1), national) || differ(number(rows, 2), second))
            out << QStringLiteral("partner %1 stores %2 (%3), its documents give %4 (%5)")
                       .arg(partner)
                       .arg(number(rows, 1))
                       .arg(number(rows, 2))
                       .arg(national)
                       .arg(second);
    }
}

void reservations(Connection& c, QStringList& out)
{
    Cursor rows = c.query(QStringLiteral("select r.reestr_number, r.kol_rezerv, (select sum(l.kol_current) from list l"
                                         " inner join nakl n on n.nakl_number = l.nakl_number"
                                         " where l.reestr_number = r.reestr_number and n.nakl_type = ? and n.utv <> 0 and n.order_rezerved <> 0)"
                                         " from reestr r order by r.reestr_number"),
                          {code(DocType::ClientOrder)});
    while (rows.next())
        if (differ(number(rows, 1), number(rows, 2)))
            out << QStringLiteral("batch %1 has %2 reserved, the client orders hold %3").arg(rows.value(0).toInt()).arg(number(rows, 1)).arg(number(rows, 2));
}

} // namespace

QStringList postingInvariantBreaches(Session& session)
{
    Connection& c = session.mainConnection();
    QStringList out;
    batches(c, out);
    incomingLines(c, out);
    settlements(c, out);
    balances(session, out);
    reservations(c, out);
    return out;
}

QStringList settlementBreaches(Session& session)
{
    QStringList out;
    settlements(session.mainConnection(), out);
    return out;
}

namespace {

::testing::AssertionResult noBreaches(const QStringList& breaches)
{
    if (breaches.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << breaches.join(QLatin1Char('\n')).toStdString();
}

} // namespace

::testing::AssertionResult postingInvariantsHold(Session& session)
{
    return noBreaches(postingInvariantBreaches(session));
}

::testing::AssertionResult settlementsHold(Session& session)
{
    return noBreaches(settlementBreaches(session));
}

} // namespace orv::test
