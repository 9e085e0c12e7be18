/*
 * Compares stored figures and references in a main database with the rows behind them and returns
 * one text for each disagreement. Each check queries the stored value beside one recomputed from
 * other rows and appends its texts to a shared list, which the public functions return or turn
 * into a gtest result. Small helpers build the SQL conditions for receipts, so that several checks
 * split the journal the same way. No check uses another's result.
 */
#include "support/posting_invariants.h"

#include "common/partners/partner_balances.h"
#include "db/connection.h"
#include "db/cursor.h"
#include "schema/document_type.h"
#include "workstation/session.h"

#include <cmath>

namespace orv::test {

namespace {

// One absolute bound for quantities and money alike. Sums of doubles leave tiny remainders: 0.1 +
// 0.2 misses 0.3 by about 6e-17, which must pass, while a gap of 0.00001 must not.
constexpr double kTolerance = 1e-6;

bool differ(double a, double b)
{
    return std::fabs(a - b) > kTolerance;
}

// A sum over no rows is null in SQL. Read as 0, it lets an empty batch without journal rows pass,
// while one that holds 5 is still reported.
double number(const Cursor& c, int column)
{
    const QVariant v = c.value(column);
    return v.isNull() ? 0.0 : v.toDouble();
}

// The signed quantity of a journal row: receipts count up, issues down.
const QString kSigned = QStringLiteral("case when m.rash_prih <> 0 then m.kol else -m.kol end");

void batches(Connection& c, QStringList& out)
{
    // kSigned names the journal as m, so the subselect must use that alias. Receipts of 10 and 2
    // with an issue of 3 give 9. The left join keeps a batch whose tovar row is missing: its null
    // type becomes 0 and it is checked.
    Cursor rows = c.query(QStringLiteral("select r.reestr_number, r.kol, (select sum(%1) from jrn m where m.reestr_number = r.reestr_number)"
                                         " from reestr r left join tovar t on t.tovar_number = r.tovar_number"
                                         " where coalesce(t.tovar_type, 0) <> 2 order by r.reestr_number")
                              .arg(kSigned));
    while (rows.next())
        if (differ(number(rows, 1), number(rows, 2)))
            out << QStringLiteral("batch %1 holds %2, its journal gives %3").arg(rows.value(0).toInt()).arg(number(rows, 1)).arg(number(rows, 2));
}

// The document types whose lines bring stock in, and the row types that do (a transfer's
// receiving half writes its rows as a transfer receipt).
QString receivingDocuments()
{
    // ReverseProductionAct is left out because only some of its lines bring stock in;
    // approvedLines picks those with componentLine.
    return QStringLiteral("%1, %2, %3, %4")
        .arg(code(DocType::PurchaseInvoice))
        .arg(code(DocType::TransferIssue))
        .arg(code(DocType::ReturnReport))
        .arg(code(DocType::ProductionAct));
}
QString receiptRows(const QString& alias)
{
    // The type list matters as much as the sign: a correction's incoming row also has rash_prih <>
    // 0 but is no receipt, so incomingLines counts it among the rows drawing on a source. The
    // outer parentheses let a caller put "not" in front.
    return QStringLiteral("(%1.rash_prih <> 0 and %1.nakl_type in (%2, %3, %4, %5, %6))")
        .arg(alias)
        .arg(code(DocType::PurchaseInvoice))
        .arg(code(DocType::TransferReceipt))
        .arg(code(DocType::ReturnReport))
        .arg(code(DocType::ProductionAct))
        .arg(code(DocType::ReverseProductionAct));
}
// A reverse production act's component line names the act's own product line it came from.
QString componentLine(const QString& line)
{
    return QStringLiteral("exists (select 1 from list p where p.list_number = %1.list_prih_number and p.nakl_number = %1.nakl_number"
                          " and p.list_number <> %1.list_number)")
        .arg(line);
}

// An incoming line holds what its receipt row brought and what every other row naming it as
// their source (issues out, a correction's pairs out and in) left of it. The stock a receipt
// row brought sits on the row's own line, whichever line the row names as its source.
void incomingLines(Connection& c, QStringList& out)
{
    // A line with a receipt row of 10, an issue of 4 and a correction pair of 6 out and 5 in must
    // hold 10 - 4 - 6 + 5 = 5. The second sum leaves receipt rows out, so one that names its own
    // line as source is not counted twice. Each sum needs its own coalesce, because null plus a
    // number is null and would read as 0.
    Cursor rows = c.query(QStringLiteral("select l.list_number, l.kol_current,"
                                         " coalesce((select sum(r.kol) from jrn r where r.list_number = l.list_number and %1), 0)"
                                         " + coalesce((select sum(%2) from jrn m where m.list_prih_number = l.list_number and not %3), 0)"
                                         " from list l where exists (select 1 from jrn r where r.list_number = l.list_number and %1)"
                                         " or exists (select 1 from jrn m where m.list_prih_number = l.list_number and not %3)"
                                         " order by l.list_number")
                              .arg(receiptRows(QStringLiteral("r")), kSigned, receiptRows(QStringLiteral("m"))));
    while (rows.next())
        if (differ(number(rows, 1), number(rows, 2)))
            out << QStringLiteral("incoming line %1 holds %2, the journal leaves %3").arg(rows.value(0).toInt()).arg(number(rows, 1)).arg(number(rows, 2));
}

// Every journal row names a document, a line and a batch that are there, and what it names as
// its source too; and its document is approved: rows of a document no posting holds are half a
// posting. The same for the reservation and settlement rows.
void journalRowsStand(Connection& c, QStringList& out)
{
    // Each query returns the journal row's number and then the number it names, in the order the
    // shared message below prints them. Sources are checked only above 0, since a row may have
    // none; a null document, line or batch is reported.
    struct Named {
        const char* what;
        const char* sql;
    } named[] = {
        {"its document", "select m.jrn_number, m.nakl_number from jrn m where not exists (select 1 from nakl n where n.nakl_number = m.nakl_number)"},
        {"its line", "select m.jrn_number, m.list_number from jrn m where not exists (select 1 from list l where l.list_number = m.list_number)"},
        {"its batch", "select m.jrn_number, m.reestr_number from jrn m where not exists (select 1 from reestr r where r.reestr_number = m.reestr_number)"},
        {"the incoming line it draws on",
         "select m.jrn_number, m.list_prih_number from jrn m where m.list_prih_number > 0"
         " and not exists (select 1 from list l where l.list_number = m.list_prih_number)"},
        {"the receipt it draws on",
         "select m.jrn_number, m.nakl_prih_number from jrn m where m.nakl_prih_number > 0"
         " and not exists (select 1 from nakl n where n.nakl_number = m.nakl_prih_number)"},
    };
    for (const Named& n : named) {
        Cursor rows = c.query(QLatin1String(n.sql));
        while (rows.next())
            out << QStringLiteral("journal row %1 names %2 %3, which is not there").arg(rows.value(0).toInt()).arg(QLatin1String(n.what)).arg(rows.value(1).toInt());
    }
    Cursor rows = c.query(QStringLiteral("select m.jrn_number, m.nakl_number from jrn m inner join nakl n on n.nakl_number = m.nakl_number where n.utv = 0"
                                         " order by m.jrn_number"));
    while (rows.next())
        out << QStringLiteral("journal row %1 stands for document %2, which is not approved").arg(rows.value(0).toInt()).arg(rows.value(1).toInt());
    // This looks at the source's document, not the row's own: an approved issue that draws on a
    // line of an unapproved receipt passes the check above and is caught here.
    Cursor drawn = c.query(QStringLiteral("select m.jrn_number, m.list_prih_number, n.nakl_number from jrn m"
                                          " inner join list l on l.list_number = m.list_prih_number inner join nakl n on n.nakl_number = l.nakl_number"
                                          " where n.utv = 0 order by m.jrn_number"));
    while (drawn.next())
        out << QStringLiteral("journal row %1 draws on line %2 of document %3, which is not approved")
                   .arg(drawn.value(0).toInt())
                   .arg(drawn.value(1).toInt())
                   .arg(drawn.value(2).toInt());
    // The coalesce turns the null of a missing line or document into 0, so it is reported like an
    // unapproved one; inner joins would drop such rows unseen.
    Cursor uses = c.query(QStringLiteral("select u.jrn_rezerv_number, u.list_number from jrn_rezerv u left join list l on l.list_number = u.list_number"
                                         " left join nakl n on n.nakl_number = l.nakl_number where coalesce(n.utv, 0) = 0 order by u.jrn_rezerv_number"));
    while (uses.next())
        out << QStringLiteral("reservation use %1 stands for line %2, whose document is not approved or not there")
                   .arg(uses.value(0).toInt())
                   .arg(uses.value(1).toInt());
    Cursor settled = c.query(QStringLiteral("select j.jrn_opl_number from jrn_opl j"
                                            " where not exists (select 1 from nakl n where n.nakl_number = j.nakl1_number and n.utv <> 0)"
                                            " or not exists (select 1 from nakl n where n.nakl_number = j.nakl2_number and n.utv <> 0)"
                                            " order by j.jrn_opl_number"));
    while (settled.next())
        out << QStringLiteral("settlement row %1 names a document that is not approved or not there").arg(settled.value(0).toInt());
}

// A document that brings stock in holds none while it is not approved.
void unapprovedLines(Connection& c, QStringList& out)
{
    // The type list is needed because kol_current is not stock on every document: on a client
    // order's line it is the quantity still reserved, as reservations() reads it.
    Cursor rows = c.query(QStringLiteral("select l.list_number, n.nakl_number, l.kol_current from list l inner join nakl n on n.nakl_number = l.nakl_number"
                                         " where n.utv = 0 and n.nakl_type in (%1) and coalesce(l.kol_current, 0) <> 0 order by l.list_number")
                              .arg(receivingDocuments()));
    while (rows.next())
        out << QStringLiteral("line %1 of document %2, which is not approved, holds %3").arg(rows.value(0).toInt()).arg(rows.value(1).toInt()).arg(number(rows, 2));
}

// Each line of an approved posting has the rows its quantity says: a line that issued, rows out
// of its batch for its quantity; a line that brought stock in, one receipt row of its quantity
// into its batch; a correction, rows that change its batch by the count less the book quantity.
void approvedLines(Connection& c, QStringList& out)
{
    // TransferIssue is here and in receivingDocuments: a transfer line has both an outgoing row
    // and an incoming one, and the first two queries below check one each.
    const QString issuing = QStringLiteral("%1, %2, %3").arg(code(DocType::SalesInvoice)).arg(code(DocType::ReturnToVendor)).arg(code(DocType::TransferIssue));
    // The rash_prih = 0 filter keeps a transfer's incoming row out of the sum. componentLine
    // splits a reverse production act: lines that match are checked as received below, the others
    // here.
    Cursor issued = c.query(QStringLiteral("select l.list_number, n.nakl_number, l.kol,"
                                           " (select sum(m.kol) from jrn m where m.list_number = l.list_number and m.rash_prih = 0),"
                                           " (select count(*) from jrn m where m.list_number = l.list_number and m.rash_prih = 0 and m.reestr_number <> l.reestr_number)"
                                           " from list l inner join nakl n on n.nakl_number = l.nakl_number"
                                           " where n.utv <> 0 and (n.nakl_type in (%1) or (n.nakl_type = %2 and not %3)) order by l.list_number")
                                .arg(issuing)
                                .arg(code(DocType::ReverseProductionAct))
                                .arg(componentLine(QStringLiteral("l"))));
    while (issued.next()) {
        if (differ(number(issued, 2), number(issued, 3)))
            out << QStringLiteral("line %1 of document %2 issues %3, its journal rows %4")
                       .arg(issued.value(0).toInt())
                       .arg(issued.value(1).toInt())
                       .arg(number(issued, 2))
                       .arg(number(issued, 3));
        if (issued.value(4).toInt() > 0)
            out << QStringLiteral("line %1 of document %2 issues from another batch than its own").arg(issued.value(0).toInt()).arg(issued.value(1).toInt());
    }
    // The receipt condition sits in the join and not in the where, so a line without a receipt row
    // still comes back, with a count of 0. The last sum counts rows that went into a wrong batch;
    // a transfer's receipt belongs in reestr2_number, not reestr_number. Without a row the
    // comparison is null and falls to else, so that sum is 1.
    Cursor received = c.query(QStringLiteral("select l.list_number, n.nakl_number, l.kol, count(r.jrn_number), sum(r.kol),"
                                             " sum(case when r.reestr_number = (case when n.nakl_type = %1 then l.reestr2_number else l.reestr_number end)"
                                             " then 0 else 1 end)"
                                             " from list l inner join nakl n on n.nakl_number = l.nakl_number"
                                             " left join jrn r on r.list_number = l.list_number and %2"
                                             " where n.utv <> 0 and (n.nakl_type in (%3) or (n.nakl_type = %4 and %5))"
                                             " group by l.list_number, n.nakl_number, l.kol order by l.list_number")
                                  .arg(code(DocType::TransferIssue))
                                  .arg(receiptRows(QStringLiteral("r")), receivingDocuments())
                                  .arg(code(DocType::ReverseProductionAct))
                                  .arg(componentLine(QStringLiteral("l"))));
    while (received.next()) {
        // Exactly one receipt row is required, unlike on the issuing side: rows of 3 and 2 for a
        // line of 5 match in sum and are still reported.
        if (received.value(3).toInt() != 1 || differ(number(received, 2), number(received, 4)) || received.value(5).toInt() != 0)
            out << QStringLiteral("line %1 of document %2 brought in %3, its receipt rows are %4 of %5%6")
                       .arg(received.value(0).toInt())
                       .arg(received.value(1).toInt())
                       .arg(number(received, 2))
                       .arg(received.value(3).toInt())
                       .arg(number(received, 4))
                       .arg(received.value(5).toInt() != 0 ? QStringLiteral(", not all into its batch") : QString());
    }
    // A count of 5 against a book quantity of 8 gives -3, and rows of 8 out and 5 in give the
    // same. An unchanged line without rows passes as 0 against 0.
    Cursor counted = c.query(QStringLiteral("select l.list_number, n.nakl_number, coalesce(l.kol_after, 0) - coalesce(l.kol, 0),"
                                            " (select sum(%1) from jrn m where m.list_number = l.list_number)"
                                            " from list l inner join nakl n on n.nakl_number = l.nakl_number where n.utv <> 0 and n.nakl_type = %2"
                                            " order by l.list_number")
                                 .arg(kSigned)
                                 .arg(code(DocType::Correction)));
    while (counted.next())
        if (differ(number(counted, 2), number(counted, 3)))
            out << QStringLiteral("line %1 of correction act %2 changes its batch by %3, its journal rows by %4")
                       .arg(counted.value(0).toInt())
                       .arg(counted.value(1).toInt())
                       .arg(number(counted, 2))
                       .arg(number(counted, 3));
}

// Unapproved documents are skipped here. A settlement row that names one is found by
// journalRowsStand, which settlementBreaches does not run.
void settlements(Connection& c, QStringList& out)
{
    // A settlement row counts in full for both documents it names, whichever column names them.
    // The "or" counts a row once even if both columns name the same document.
    Cursor rows = c.query(QStringLiteral("select n.nakl_number, n.sum_vzr, n.sum_opl, n.sum_vzr_dol, n.sum_opl_dol,"
                                         " (select sum(j.sum_opl) from jrn_opl j where j.nakl1_number = n.nakl_number or j.nakl2_number = n.nakl_number),"
                                         " (select sum(j.sum_opl_dol) from jrn_opl j where j.nakl1_number = n.nakl_number or j.nakl2_number = n.nakl_number)"
                                         " from nakl n where n.utv <> 0 order by n.nakl_number"));
    while (rows.next()) {
        // With sum_vzr 100 and sum_opl 40, 60 is settled, so rows of 35 and 25 must make it up.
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
    // This loop picks points by their post flag and the second one by the documents, so one
    // partner can be reported by both.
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
    // The balance the database keeps for a roll-back to read, of every point that documents name.
    Cursor named = session.mainConnection().query(QStringLiteral("select distinct point2_number from nakl where point2_number is not null order by point2_number"));
    while (named.next()) {
        const int point = named.value(0).toInt();
        const PartnerBalances kept = CliSaldoCalcs(session, point);
        const double national = CliSaldoCalc(session, point, false);
        const double second = CliSaldoCalc(session, point, true);
        // Compared exactly, not through differ: a kept 0.3 against a computed 0.1 + 0.2 is a
        // breach here. Both functions must give the very same doubles, so a changed order of
        // summing in one can break this check.
        if (kept.saldo != national || kept.saldoDol != second)
            out << QStringLiteral("point %1 is kept at %2 (%3), its documents give %4 (%5)").arg(point).arg(kept.saldo).arg(kept.saldoDol).arg(national).arg(second);
    }
}

void reservations(Connection& c, QStringList& out)
{
    // Approved reserving orders that still hold 4 and 3 of a batch ask for a kol_rezerv of 7. The
    // select starts from reestr, so a reserved quantity with no order behind it is reported too.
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
    // One fault can give several texts, since no check stops the next. If an issue row of 4 is
    // missing, the batch, the incoming line and the issuing line are each off by 4.
    batches(c, out);
    incomingLines(c, out);
    journalRowsStand(c, out);
    unapprovedLines(c, out);
    approvedLines(c, out);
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
