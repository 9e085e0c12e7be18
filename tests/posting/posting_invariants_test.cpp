#include "posting/receipt_approval.h"
#include "session/posting_transaction.h"
#include "support/posting_fixture.h"
#include "support/posting_invariants.h"

using namespace orv;
using namespace orv::test;

namespace {

class PostingInvariants : public PostingTest {};

// The check passes on books a posting made, and names the row of each kind of breach.
TEST_P(PostingInvariants, HoldAfterAReceiptAndNameEachBreach)
{
    const int flour = goods(QStringLiteral("Flour"));
    const int doc = document(DocType::PurchaseInvoice);
    line(doc, flour, 5, 10, {{QStringLiteral("cena_zak"), 8.0}, {QStringLiteral("cena_zak_dol"), 8.0}});
    ASSERT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("NaklPrihodUtv"), [&] { return NaklPrihodUtv(ctx(), {doc, m_user, true, false}); }));
    ASSERT_TRUE(postingInvariantsHold(ctx()));

    const int batchNumber = scalar(QStringLiteral("select reestr_number from reestr")).toInt();
    const int lineNumber = scalar(QStringLiteral("select list_number from list where nakl_number = ?"), {doc}).toInt();
    struct Breach {
        const char* change;
        const char* undo;
        QString named;
    } breaches[] = {
        {"update reestr set kol = kol + 1", "update reestr set kol = kol - 1", QStringLiteral("batch %1 holds 6").arg(batchNumber)},
        {"update list set kol_current = kol_current - 2", "update list set kol_current = kol_current + 2",
         QStringLiteral("incoming line %1 holds 3").arg(lineNumber)},
        {"update nakl set sum_opl = sum_opl - 1", "update nakl set sum_opl = sum_opl + 1", QStringLiteral("document %1").arg(doc)},
        {"update point set saldo = saldo + 7 where post <> 0", "update point set saldo = saldo - 7 where post <> 0",
         QStringLiteral("partner %1").arg(m_partner)},
        {"update reestr set kol_rezerv = 2", "update reestr set kol_rezerv = 0", QStringLiteral("batch %1 has 2 reserved").arg(batchNumber)},
    };
    for (const Breach& b : breaches) {
        db().execute(QLatin1String(b.change));
        const QStringList found = postingInvariantBreaches(ctx());
        ASSERT_EQ(found.size(), 1) << b.change << ": " << found.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(found.first().startsWith(b.named)) << b.change << ": " << found.first().toStdString();
        db().execute(QLatin1String(b.undo));
    }
    EXPECT_TRUE(postingInvariantsHold(ctx()));
}

} // namespace

ORV_ON_BOTH_ENGINES(PostingInvariants);
