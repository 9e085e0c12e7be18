/*
 * Races two postings against each other, one per workstation, and checks that the database ends as
 * if they had run one after the other. Every test builds its documents through the fixture, hands
 * two document numbers and one callable to race(), and reads two outcomes back, where out[0]
 * belongs to docs[0] and out[1] to docs[1]. The tests accept either winner where only one posting
 * can succeed, so they work out the loser from the posted flags before checking messages and rows.
 * An outcome's failure text must stay empty even for the loser, which has to be turned down by an
 * ordinary message.
 */
#include "common/partners/partner_balances.h"
#include "posting/frame/document_deletion.h"
#include "posting/test_postings.h"
#include "posting/waybills/receipt_approval.h"
#include "posting/waybills/shipment.h"
#include "posting/workstation_race.h"
#include "session/posting_transaction.h"
#include "support/posting_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

// Two workstations posting at the same moment, as two users on one server.
class PostingRaceTest : public PostingTest {
protected:
    using Outcome = RaceOutcome;
    // Runs both postings of one round at once, the first workstation on docs[0], the second on
    // docs[1].
    void race(const std::function<bool(Context&, int)>& posting, const int (&docs)[2], Outcome (&out)[2], int round)
    {
        // The round number becomes part of the path, so two races in one test need different
        // numbers. The index w that comes back with each context picks that workstation's
        // document.
        raceTwoWorkstations(tempPath() + QStringLiteral("/round%1").arg(round), database().connectionString(),
                            [&](Context& c, int w) { return posting(c, docs[w]); }, out);
    }
    // One race shows only one interleaving, so each test repeats it with fresh documents.
    static constexpr int kRounds = 4;
};

// The same slip is given to both workstations, so the second approval must notice that the first
// has already happened.
TEST_P(PostingRaceTest, ADocumentApprovedTwiceAtOnceIsApprovedOnce)
{
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        const int invoice = approvedDocument(DocType::SalesInvoice, 500);
        const int slip = document(DocType::PayInSlip, {{QStringLiteral("sum_rozn"), 100.0}, {QStringLiteral("sum_dol"), 100.0},
                                                       {QStringLiteral("bundle_nakl_number"), invoice}});
        const double saldoBefore = saldo(m_partner);
        // Copied to a local so that the callable captures the number by value and does not reach
        // into the fixture while both workstations run.
        const int user = m_user;
        Outcome out[2];
        race([user](Context& c, int doc) { return TestPaymentUtv(c, doc, user); }, {slip, slip}, out, round);
        for (const Outcome& o : out)
            EXPECT_TRUE(o.failure.isEmpty()) << o.failure.toStdString();
        // Exactly one may post: equal flags would mean that it was approved twice or not at all.
        EXPECT_NE(out[0].posted, out[1].posted);
        const Outcome& loser = out[0].posted ? out[1] : out[0];
        EXPECT_EQ(loser.messages, QList<int>{Msg::DocumentAlreadyApproved});
        EXPECT_EQ(count(QStringLiteral("jrn_opl"), QStringLiteral("nakl1_number=?"), {slip}), 1);
        // The invoice starts with 500 open and the slip pays 100. Applied twice, it would leave
        // 300 here and raise the balance below by 200.
        EXPECT_DOUBLE_EQ(docField(invoice, QStringLiteral("sum_opl")).toDouble(), 400);
        EXPECT_DOUBLE_EQ(saldo(m_partner), saldoBefore + 100);
        EXPECT_TRUE(settlementInvariantHolds());
    }
}

// Both slips change the same invoice row and the same partner balance, one through its explicit
// link to the invoice, the other by finding it during automatic settlement.
TEST_P(PostingRaceTest, TwoPaymentsSettlingOneInvoiceAtOnceLowerItByBoth)
{
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        // A partner of its own each round: one attached payment and one settled automatically.
        const QVariantMap of{{QStringLiteral("point2_number"), partner(QStringLiteral("Client %1").arg(round))}};
        const int invoice = approvedDocument(DocType::SalesInvoice, 500, of);
        QVariantMap attachedValues = of;
        attachedValues.insert(QStringLiteral("bundle_nakl_number"), invoice);
        attachedValues.insert(QStringLiteral("sum_rozn"), 100.0);
        QVariantMap automaticValues = of;
        automaticValues.insert(QStringLiteral("auto_payment"), 1);
        automaticValues.insert(QStringLiteral("sum_rozn"), 150.0);
        const int attached = document(DocType::PayInSlip, attachedValues);
        const int automatic = document(DocType::PayInSlip, automaticValues);
        const int client = of.value(QStringLiteral("point2_number")).toInt();
        const int user = m_user;
        Outcome out[2];
        race([user](Context& c, int doc) { return TestPaymentUtv(c, doc, user); }, {attached, automatic}, out, round);
        for (const Outcome& o : out) {
            EXPECT_TRUE(o.failure.isEmpty()) << o.failure.toStdString();
            EXPECT_TRUE(o.posted);
            EXPECT_TRUE(o.messages.isEmpty());
        }
        // 500 - 100 - 150 = 250. If one payment overwrote the other's result, 400 or 350 would be
        // left.
        EXPECT_DOUBLE_EQ(docField(invoice, QStringLiteral("sum_opl")).toDouble(), 250);
        EXPECT_DOUBLE_EQ(saldo(client), -500 + 250);
        // The stored balance must also agree with the one CliSaldoCalc returns.
        EXPECT_DOUBLE_EQ(saldo(client), CliSaldoCalc(ctx(), client, false));
        EXPECT_TRUE(settlementInvariantHolds());
    }
}

TEST_P(PostingRaceTest, ADocumentApprovedAndDeletedAtOnceEndsEitherApprovedOrGone)
{
    const int nails = goods(QStringLiteral("Nails"));
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        const int doc = document(DocType::PurchaseInvoice);
        line(doc, nails, 2, 10);
        const int user = m_user;
        Outcome out[2];
        // A positive number is approved, a negative one deleted.
        race(
            [user](Context& c, int d) {
                // The callable gets nothing but a number, so its sign carries the choice of
                // operation.
                if (d > 0)
                    return NaklPrihodUtv(c, {d, user, false, false});
                // DeleteDocument takes no user argument, unlike the approval request above, so the
                // user is set on the context first.
                c.setActiveUser(user);
                return DeleteDocument(c, -d);
            },
            {doc, -doc}, out, round);
        for (const Outcome& o : out)
            EXPECT_TRUE(o.failure.isEmpty()) << o.failure.toStdString();
        // The approval always runs as the first workstation, because doc comes before -doc in the
        // pair.
        const bool approved = out[0].posted;
        EXPECT_NE(approved, out[1].posted);
        // The document has one line, so an approval leaves one row in each of the three tables and
        // a deletion leaves none, with no orphaned line or move.
        EXPECT_EQ(count(QStringLiteral("nakl"), QStringLiteral("nakl_number=?"), {doc}), approved ? 1 : 0);
        EXPECT_EQ(count(QStringLiteral("list"), QStringLiteral("nakl_number=?"), {doc}), approved ? 1 : 0);
        EXPECT_EQ(count(QStringLiteral("jrn"), QStringLiteral("nakl_number=?"), {doc}), approved ? 1 : 0);
        // An approval that comes second finds no document and says so; a deletion that comes
        // second returns false without a message.
        EXPECT_EQ(out[0].messages, approved ? QList<int>{} : QList<int>{Msg::DocumentNotFound});
        EXPECT_TRUE(out[1].messages.isEmpty());
    }
}

// A batch of `kol` of the goods that one approved receipt bought at 8.
struct StockedBatch {
    int batch = 0;
    // The number of the receipt's line in list, not of the receipt document.
    int receipt = 0;
};

TEST_P(PostingRaceTest, TwoShipmentsFromOneBatchNeverTakeMoreThanItHolds)
{
    const int tea = goods(QStringLiteral("Tea"));
    const auto stocked = [&](double kol) {
        StockedBatch s;
        s.batch = batch(tea, kol, 20, 20);
        // The receipt is inserted as already approved, without running a posting, so its remaining
        // quantity and its journal move are filled in by hand below.
        const int doc = document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}, {QStringLiteral("date_utv"), today().addDays(-1)}});
        s.receipt = line(doc, tea, kol, 20, {{QStringLiteral("kol_current"), kol}, {QStringLiteral("cena_opt"), 8.0}, {QStringLiteral("cena_opt_dol"), 8.0},
                                             {QStringLiteral("reestr_number"), s.batch}});
        addMove({{QStringLiteral("reestr_number"), s.batch}, {QStringLiteral("nakl_number"), doc}, {QStringLiteral("list_number"), s.receipt},
                 {QStringLiteral("nakl_prih_number"), doc}, {QStringLiteral("list_prih_number"), s.receipt}, {QStringLiteral("date_move"), today().addDays(-1)},
                 {QStringLiteral("kol"), kol}, {QStringLiteral("cena_opt"), 8.0}, {QStringLiteral("rash_prih"), 1},
                 {QStringLiteral("nakl_type"), code(DocType::PurchaseInvoice)}});
        return s;
    };
    // Takes pairs of batch number and quantity and adds the lines in the order given, which the
    // crossing case below relies on.
    const auto shipment = [&](const QList<QPair<int, double>>& lines) {
        const int doc = document(DocType::SalesInvoice);
        for (const auto& [reestr, kol] : lines)
            line(doc, tea, kol, 20, {{QStringLiteral("reestr_number"), reestr}});
        return doc;
    };
    // What is left is kept twice, on the batch row and on the receipt's line, and both must fall
    // together.
    const auto rest = [&](const StockedBatch& s) {
        return std::pair(field(QStringLiteral("reestr"), QStringLiteral("reestr_number"), s.batch, QStringLiteral("kol")).toDouble(),
                         field(QStringLiteral("list"), QStringLiteral("list_number"), s.receipt, QStringLiteral("kol_current")).toDouble());
    };
    const int user = m_user;
    const auto ship = [user](Context& c, int doc) { return NaklRashodUtv(c, {doc, user, false, false}); };
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        // Two of 3 from a batch of 5: one is posted, the other meets the 2 left and, its user
        // having no right to go below zero, is refused without a question.
        const StockedBatch one = stocked(5);
        const int docs[2] = {shipment({{one.batch, 3}}), shipment({{one.batch, 3}})};
        Outcome out[2];
        // Two races run per round, so they take the even and the odd number: round 3 uses 6 and 7.
        race(ship, docs, out, 2 * round);
        for (const Outcome& o : out)
            EXPECT_TRUE(o.failure.isEmpty()) << o.failure.toStdString();
        // An assertion that stops the test, since the loser's index below means nothing unless
        // exactly one was posted.
        ASSERT_NE(out[0].posted, out[1].posted);
        const int loser = out[0].posted ? 1 : 0;
        EXPECT_EQ(out[loser].messages, QList<int>{Msg::NegativeRestNotAllowed});
        // 5 - 3 = 2 in both places; had both shipments gone through, -1 would be left.
        EXPECT_EQ(rest(one), std::pair(2.0, 2.0));
        EXPECT_EQ(count(QStringLiteral("jrn"), QStringLiteral("nakl_number=?"), {docs[loser]}), 0);
        EXPECT_EQ(docField(docs[loser], QStringLiteral("utv")).toInt(), 0);
        EXPECT_EQ(scalar(QStringLiteral("select sum(kol) from jrn where nakl_number=?"), {docs[1 - loser]}).toDouble(), 3);

        // Two shipments taking two batches in opposite orders both go through.
        const StockedBatch x = stocked(10), y = stocked(10);
        // Were the batches locked in the order of the lines, each shipment could hold the one the
        // other waits for.
        const int crossing[2] = {shipment({{x.batch, 3}, {y.batch, 3}}), shipment({{y.batch, 3}, {x.batch, 3}})};
        Outcome both[2];
        race(ship, crossing, both, 2 * round + 1);
        for (const Outcome& o : both) {
            EXPECT_TRUE(o.failure.isEmpty()) << o.failure.toStdString();
            EXPECT_TRUE(o.posted);
        }
        // Each batch gives 3 to both shipments: 10 - 3 - 3 = 4.
        EXPECT_EQ(rest(x), std::pair(4.0, 4.0));
        EXPECT_EQ(rest(y), std::pair(4.0, 4.0));
    }
}

ORV_ON_BOTH_ENGINES(PostingRaceTest);

} // namespace
