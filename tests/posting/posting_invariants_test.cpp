/*
 * Approves one purchase invoice through the real posting procedure, then damages the resulting
 * rows one way at a time and checks that the invariant check reports that damage and nothing else.
 * The test reads back the batch, line and journal numbers first, because the expected messages are
 * built from them. A table of breaches pairs each damaging update with the update that reverses
 * it, and the loop applies, checks and reverses them in turn. All breaches share the same database
 * rows, so each one relies on the one before having been undone.
 */
#include "posting/waybills/receipt_approval.h"
#include "session/posting_transaction.h"
#include "support/posting_fixture.h"
#include "support/posting_invariants.h"

using namespace orv;
using namespace orv::test;

namespace {

class PostingInvariants : public PostingTest {};

// The check passes on books a posting made, and names the row of each kind of breach: a receipt
// that stands and an invoice never approved.
TEST_P(PostingInvariants, HoldAfterAReceiptAndNameEachBreach)
{
    const int flour = goods(QStringLiteral("Flour"));
    const int doc = document(DocType::PurchaseInvoice);
    line(doc, flour, 5, 10, {{QStringLiteral("cena_zak"), 8.0}, {QStringLiteral("cena_zak_dol"), 8.0}});
    ASSERT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("NaklPrihodUtv"), [&] { return NaklPrihodUtv(ctx(), {doc, m_user, true, false}); }));
    ASSERT_TRUE(postingInvariantsHold(ctx()));

    // No filter is needed here or for the journal row below: the single approved line of 5 left
    // one batch and one journal row.
    const int batchNumber = scalar(QStringLiteral("select reestr_number from reestr")).toInt();
    const int lineNumber = scalar(QStringLiteral("select list_number from list where nakl_number = ?"), {doc}).toInt();
    const int rowNumber = scalar(QStringLiteral("select jrn_number from jrn")).toInt();
    // A second invoice, never approved.
    const int draft = document(DocType::PurchaseInvoice);
    // The quantity 3 differs from the received 5, so updates filtered on kol = 5 pass this line
    // by.
    const int draftLine = line(draft, flour, 3);
    // The byte arrays are named locals because the table keeps only raw pointers into them; a
    // temporary would leave those pointers dangling.
    const QByteArray toDraft = QStringLiteral("update jrn set nakl_number = %1").arg(draft).toLatin1();
    const QByteArray fromDraft = QStringLiteral("update jrn set nakl_number = %1").arg(doc).toLatin1();
    const QByteArray gone = QStringLiteral("update jrn set nakl_number = %1").arg(doc + 1000).toLatin1();
    // Each undo must select the row as the change left it: kol goes from 5 to 6, so its undo looks
    // for 6. The expected texts are built before the loop, while the balances are still intact,
    // hence the explicit + 7.
    struct Breach {
        const char* change;
        const char* undo;
        QString named;
    } breaches[] = {
        {"update list set kol_current = 3 where kol_current = 0", "update list set kol_current = 0 where kol_current = 3",
         QStringLiteral("line %1 of document %2, which is not approved, holds 3").arg(draftLine).arg(draft)},
        {toDraft.constData(), fromDraft.constData(), QStringLiteral("journal row %1 stands for document %2, which is not approved").arg(rowNumber).arg(draft)},
        {gone.constData(), fromDraft.constData(), QStringLiteral("journal row %1 names its document %2, which is not there").arg(rowNumber).arg(doc + 1000)},
        {"update jrn set list_prih_number = list_prih_number + 1000", "update jrn set list_prih_number = list_prih_number - 1000",
         QStringLiteral("journal row %1 names the incoming line it draws on %2, which is not there").arg(rowNumber).arg(lineNumber + 1000)},
        {"update list set kol = kol + 1 where kol = 5", "update list set kol = kol - 1 where kol = 6",
         QStringLiteral("line %1 of document %2 brought in 6, its receipt rows are 1 of 5").arg(lineNumber).arg(doc)},
        {"update reestr set kol = kol + 1", "update reestr set kol = kol - 1", QStringLiteral("batch %1 holds 6").arg(batchNumber)},
        {"update list set kol_current = kol_current - 2 where kol = 5", "update list set kol_current = kol_current + 2 where kol = 5",
         QStringLiteral("incoming line %1 holds 3").arg(lineNumber)},
        {"update nakl set sum_opl = sum_opl - 1", "update nakl set sum_opl = sum_opl + 1", QStringLiteral("document %1").arg(doc)},
        {"update point set saldo = saldo + 7 where post <> 0", "update point set saldo = saldo - 7 where post <> 0",
         QStringLiteral("partner %1").arg(m_partner)},
        {"update reestr set kol_rezerv = 2", "update reestr set kol_rezerv = 0", QStringLiteral("batch %1 has 2 reserved").arg(batchNumber)},
        {"update cli_saldo_calc set saldo = saldo + 7", "update cli_saldo_calc set saldo = saldo - 7",
         QStringLiteral("point %1 is kept at %2 (%3), its documents give %4 (%3)").arg(m_partner).arg(saldo(m_partner) + 7).arg(saldo(m_partner, true)).arg(saldo(m_partner))},
    };
    for (const Breach& b : breaches) {
        db().execute(QLatin1String(b.change));
        const QStringList found = postingInvariantBreaches(ctx());
        // Stops the test on a wrong count, since indexing an empty list would fail next.
        ASSERT_EQ(found.size(), 1) << b.change << ": " << found.join(QLatin1Char('\n')).toStdString();
        // Compares only the start of the message, and lets the loop go on to the undo after a
        // mismatch.
        EXPECT_TRUE(found.first().startsWith(b.named)) << b.change << ": " << found.first().toStdString();
        db().execute(QLatin1String(b.undo));
    }
    // Confirms that the undo updates together brought the books back.
    EXPECT_TRUE(postingInvariantsHold(ctx()));
}

} // namespace

ORV_ON_BOTH_ENGINES(PostingInvariants);
