/*
 * Checks that the partner balances kept in cli_saldo_calc agree with the sums of the approved
 * documents in nakl. The tests write documents through doc() or plain SQL, so the database's
 * triggers must follow each change. differences() then compares the kept figures with freshly
 * summed ones for every point known to either table. The second test drops the table or a trigger
 * and expects base_updater to restore both the triggers and the figures.
 */
#include "common/partners/partner_balances.h"
#include "db/cursor.h"
#include "schema/kept_balances.h"
#include "support/main_schema_fixture.h"

#include <QSet>
#include <algorithm>

using namespace orv;
using namespace orv::test;

namespace {

// The balance a roll-back reads is kept by the database as documents change, whoever writes
// them: after every kind of change to the documents each point's kept row is what summing its
// approved documents gives (CliSaldoCalc), in both currencies.
class KeptBalancesTest : public MainSchemaTest {
protected:
    void SetUp() override
    {
        MainSchemaTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function; without this check
        // the departments would still be added.
        if (IsSkipped() || HasFatalFailure())
            return;
        shop = addDepartment(QStringLiteral("Shop"));
        anna = addDepartment(QStringLiteral("Anna"), 1);
        boris = addDepartment(QStringLiteral("Boris"), 1);
    }

    int doc(int partner, int rashPrih, const QVariant& sum, bool approved, const QVariant& sumDol = QVariant())
    {
        return addRow(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                      {{QStringLiteral("nakl_type"), rashPrih ? 7 : 0},
                       {QStringLiteral("point1_number"), shop},
                       {QStringLiteral("point2_number"), partner},
                       {QStringLiteral("rash_prih"), rashPrih},
                       {QStringLiteral("utv"), approved ? 1 : 0},
                       {QStringLiteral("sum_vzr"), sum},
                       {QStringLiteral("sum_vzr_dol"), sumDol.isValid() ? sumDol : (sum.isNull() ? sum : QVariant(sum.toDouble() / 10))}});
    }

    // Every point the documents name or the table keeps: "point: kept (kept second) / summed
    // (summed second)" where the two differ.
    QStringList differences()
    {
        // Points come from both tables, so a kept row whose documents are gone is compared too, as
        // is a document whose point has no kept row.
        QSet<int> points;
        Cursor kept = db().query(QStringLiteral("select distinct point_number from cli_saldo_calc"));
        while (kept.next())
            points << kept.value(0).toInt();
        // Null partners are left out because toInt would turn them into point 0.
        Cursor named = db().query(QStringLiteral("select distinct point2_number from nakl where point2_number is not null"));
        while (named.next())
            points << named.value(0).toInt();
        QList<int> sorted(points.cbegin(), points.cend());
        std::sort(sorted.begin(), sorted.end());
        QStringList out;
        for (const int point : sorted) {
            const PartnerBalances read = CliSaldoCalcs(ctx(), point);
            const double summed = CliSaldoCalc(ctx(), point, false);
            const double summedDol = CliSaldoCalc(ctx(), point, true);
            // The comparison is exact on purpose: the kept figure must equal the summed one to the
            // last bit, even after many additions of 0.1, which binary doubles cannot hold
            // exactly.
            if (read.saldo != summed || read.saldoDol != summedDol)
                out << QStringLiteral("%1: %2 (%3) / %4 (%5)").arg(point).arg(read.saldo).arg(read.saldoDol).arg(summed).arg(summedDol);
        }
        return out;
    }

    int shop = 0, anna = 0, boris = 0;
};

TEST_P(KeptBalancesTest, EveryChangeToTheDocumentsKeepsEachPointsBalanceTheSumOfItsDocuments)
{
    // Filled in by the early cases and read by later ones through the reference captures, so the
    // cases depend on their order.
    int sale = 0, payment = 0, draft = 0;
    QList<int> tenths;
    const struct {
        const char* what;
        std::function<void()> change;
        // First currency only; the second is covered by differences(). The figures run on from
        // case to case: -40, then -1040 once the draft of 1000 is approved, -290.55 when its sum
        // becomes 250.55, and 210.55 when its direction turns.
        double anna;   // what Anna's balance is then
    } cases[] = {
        {"a sale written approved", [&] { sale = doc(anna, 0, 100.0, true); }, -100},
        {"a payment written approved", [&] { payment = doc(anna, 1, 60.0, true); }, -40},
        {"a sale written unapproved with its amount", [&] { draft = doc(anna, 0, 1000.0, false); }, -40},
        {"it is approved", [&] { db().execute(QStringLiteral("update nakl set utv = 1 where nakl_number = ?"), {draft}); }, -1040},
        {"its amount changes", [&] { db().execute(QStringLiteral("update nakl set sum_vzr = 250.55 where nakl_number = ?"), {draft}); }, -290.55},
        {"its direction turns", [&] { db().execute(QStringLiteral("update nakl set rash_prih = 1 where nakl_number = ?"), {draft}); }, 210.55},
        {"it moves to another partner", [&] { db().execute(QStringLiteral("update nakl set point2_number = ? where nakl_number = ?"), {boris, draft}); }, -40},
        {"its approval is taken back", [&] { db().execute(QStringLiteral("update nakl set utv = 0 where nakl_number = ?"), {draft}); }, -40},
        {"an approved document loses its amounts", [&] { db().execute(QStringLiteral("update nakl set sum_vzr = null, sum_vzr_dol = null where nakl_number = ?"), {payment}); }, -100},
        {"its amounts come back", [&] { db().execute(QStringLiteral("update nakl set sum_vzr = 60, sum_vzr_dol = 6 where nakl_number = ?"), {payment}); }, -40},
        {"the second currency alone moves", [&] { db().execute(QStringLiteral("update nakl set sum_vzr_dol = 7.5 where nakl_number = ?"), {payment}); }, -40},
        {"an unapproved document without a direction", [&] { doc(anna, 0, 5.0, false); db().execute(QStringLiteral("update nakl set rash_prih = null where utv = 0")); }, -40},
        {"a document of a partner no point names", [&] { doc(4242, 1, 12.0, true); }, -40},
        {"a document of no partner", [&] { doc(0, 1, 1.0, true); db().execute(QStringLiteral("update nakl set point2_number = null where point2_number = 0")); }, -40},
        {"thirty tenths, one by one", [&] { for (int i = 0; i < 30; ++i) tenths << doc(anna, 1, 0.1, true, 0.7); }, -37},
        {"all of them at once doubled",
         [&] { db().execute(QStringLiteral("update nakl set sum_vzr = sum_vzr * 2, sum_vzr_dol = sum_vzr_dol * 3 where sum_vzr = 0.1")); }, -34},
        {"the sale deleted", [&] { db().execute(QStringLiteral("delete from nakl where nakl_number = ?"), {sale}); }, 66},
        {"the tenths deleted at once", [&] { db().execute(QStringLiteral("delete from nakl where sum_vzr = 0.2")); }, 60},
        {"every document deleted", [&] { db().execute(QStringLiteral("delete from nakl")); }, 0},
    };
    for (const auto& c : cases) {
        c.change();
        EXPECT_EQ(differences(), QStringList()) << c.what;
        // Here anna is the point's number and c.anna the expected balance. EXPECT_DOUBLE_EQ allows
        // a few units in the last place, as sums like 250.55 are not exact in binary.
        EXPECT_DOUBLE_EQ(CliSaldoCalcs(ctx(), anna).saldo, c.anna) << c.what;
    }
}

// A database whose documents were written before the balances were kept (or with a trigger
// gone) gets them at its next upgrade: the triggers made again and every point's row summed
// afresh, and from then on kept.
TEST_P(KeptBalancesTest, TheUpgradeSumsTheBalancesOfADatabaseThatHadNoneKept)
{
    const auto dropTrigger = [&](const char* name) {
        // PostgreSQL needs the table named when a trigger is dropped, while SQLite's syntax has no
        // such clause.
        db().execute(QStringLiteral("drop trigger %1%2").arg(QLatin1String(name), isPostgres() ? QStringLiteral(" on nakl") : QString()));
    };
    const struct {
        const char* what;
        std::function<void()> drop;
    } cases[] = {
        {"no table",
         [&] {
             // The triggers go before the table: left on nakl, they would still try to write to
             // the dropped table when the next document is saved.
             for (const char* t : {"cli_saldo_calc_on_insert", "cli_saldo_calc_on_update", "cli_saldo_calc_on_delete"})
                 dropTrigger(t);
             db().execute(QStringLiteral("drop table cli_saldo_calc"));
         }},
        {"a trigger missing", [&] { dropTrigger("cli_saldo_calc_on_update"); }},
    };
    for (const auto& c : cases) {
        // Runs before the drop, while the triggers are still in place, so each case starts with no
        // documents and balances to match.
        db().execute(QStringLiteral("delete from nakl"));
        c.drop();
        // The table and triggers were dropped by plain SQL, so what the connection remembers of
        // the schema may be out of date.
        db().forgetSchemaCache();
        doc(anna, 0, 100.0, true);
        // Written unapproved and approved by an update, so it needs the update trigger. With only
        // that one missing, the insert of 100 is still counted but this 30 is not: the kept row
        // says -100 where the documents give -70, until the upgrade sums them again.
        const int later = doc(anna, 1, 30.0, false);
        db().execute(QStringLiteral("update nakl set utv = 1 where nakl_number = ?"), {later});
        doc(boris, 1, 0.3, true);
        ASSERT_NO_THROW(base_updater(ctx(), db())) << c.what;
        EXPECT_TRUE(keptBalancesTriggersInPlace(db())) << c.what;
        EXPECT_EQ(differences(), QStringList()) << c.what;
        EXPECT_DOUBLE_EQ(CliSaldoCalcs(ctx(), anna).saldo, -70) << c.what;
        // Written after the upgrade, so the 0.7 below needs both parts: 0.3 from the fresh summing
        // and 0.4 from the restored insert trigger.
        doc(boris, 1, 0.4, true);
        EXPECT_DOUBLE_EQ(CliSaldoCalcs(ctx(), boris).saldo, 0.7) << c.what;
        EXPECT_EQ(differences(), QStringList()) << c.what;
    }
}

} // namespace

ORV_ON_BOTH_ENGINES(KeptBalancesTest);
