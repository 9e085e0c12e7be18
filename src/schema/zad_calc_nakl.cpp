#include "schema/zad_calc_nakl.h"

#include "db/connection.h"
#include "db/error.h"
#include "db/transaction.h"

namespace orv {

namespace {

// Scratch tables of the migration, private to the session.
void dropScratch(Connection& c)
{
    const QString schema = c.isPostgres() ? QStringLiteral("pg_temp.") : QStringLiteral("temp.");
    for (const char* t : {"orv_zad_walk", "orv_zad_balance", "orv_zad_docs"})
        c.execute(QStringLiteral("DROP TABLE IF EXISTS ") + schema + QLatin1String(t));
}

// The documents that can take a partner's balance, numbered newest first: for a balance above
// 0 the approved incoming purchase invoices, return reports and pay-in slips; for a balance
// below 0 the approved outgoing sales invoices, currency revaluations and returns to vendor.
// Only documents with nothing outstanding yet, of parties that are not own departments.
const char* const kDocuments =
    "CREATE TEMP TABLE orv_zad_docs AS "
    "SELECT n.point2_number AS partner, n.nakl_number AS nakl_number, "
    "COALESCE(n.sum_vzr, 0) AS v, COALESCE(n.sum_vzr_dol, 0) AS w, "
    "ROW_NUMBER() OVER (PARTITION BY n.point2_number ORDER BY n.date_utv DESC NULLS LAST, n.nakl_number DESC) AS rn "
    "FROM nakl n JOIN point p ON p.point_number = n.point2_number "
    "WHERE p.post <> 0 AND n.utv <> 0 AND n.sum_opl = 0 AND ("
    "(p.saldo > 0 AND n.rash_prih <> 0 AND n.nakl_type IN (1, 16, 7)) OR "
    "(p.saldo < 0 AND n.rash_prih = 0 AND n.nakl_type IN (0, 6, 23)))";

// Each partner's balance as a remainder to spread: r the national one (its size), q the
// second-currency one, signed so that spreading always subtracts from it.
const char* const kBalances =
    "CREATE TEMP TABLE orv_zad_balance AS "
    "SELECT point_number AS partner, ABS(saldo) AS r, "
    "COALESCE(saldo_dol, 0) * (CASE WHEN saldo > 0 THEN 1 ELSE -1 END) AS q "
    "FROM point WHERE post <> 0 AND saldo <> 0";

// Walks each partner's documents newest first while the national remainder is not 0: a
// document takes its whole settlement sum, or what is left when that is less, in each
// currency; the second currency follows the documents the national balance chose.
const char* const kWalk =
    "CREATE TEMP TABLE orv_zad_walk AS "
    "WITH RECURSIVE walk(partner, rn, nakl_number, opl, opl_dol, r, q) AS ("
    " SELECT d.partner, d.rn, d.nakl_number,"
    "  CASE WHEN b.r > d.v THEN d.v ELSE b.r END,"
    "  CASE WHEN ABS(b.q) > d.w THEN d.w ELSE ABS(b.q) END,"
    "  b.r - (CASE WHEN b.r > d.v THEN d.v ELSE b.r END),"
    "  b.q - (CASE WHEN ABS(b.q) > d.w THEN d.w ELSE ABS(b.q) END)"
    " FROM orv_zad_docs d JOIN orv_zad_balance b ON b.partner = d.partner WHERE d.rn = 1"
    " UNION ALL"
    " SELECT d.partner, d.rn, d.nakl_number,"
    "  CASE WHEN w.r > d.v THEN d.v ELSE w.r END,"
    "  CASE WHEN ABS(w.q) > d.w THEN d.w ELSE ABS(w.q) END,"
    "  w.r - (CASE WHEN w.r > d.v THEN d.v ELSE w.r END),"
    "  w.q - (CASE WHEN ABS(w.q) > d.w THEN d.w ELSE ABS(w.q) END)"
    " FROM walk w JOIN orv_zad_docs d ON d.partner = w.partner AND d.rn = w.rn + 1"
    " WHERE w.r <> 0)"
    " SELECT nakl_number, opl, opl_dol FROM walk";

const char* const kWrite =
    "UPDATE nakl SET sum_opl = z.opl, sum_opl_dol = z.opl_dol FROM orv_zad_walk z WHERE z.nakl_number = nakl.nakl_number";

} // namespace

void ZadCalcNakl(Connection& connection)
{
    inProcedure("ZadCalcNakl", [&] {
        // Its scratch tables go with a failure as well.
        Transaction t(connection);
        dropScratch(connection);
        connection.execute(QLatin1String(kDocuments));
        connection.execute(QStringLiteral("CREATE INDEX orv_zad_docs_ix ON orv_zad_docs (partner, rn)"));
        connection.execute(QLatin1String(kBalances));
        connection.execute(QLatin1String(kWalk));
        connection.execute(QLatin1String(kWrite));
        dropScratch(connection);
        t.commit();
    });
}

} // namespace orv
