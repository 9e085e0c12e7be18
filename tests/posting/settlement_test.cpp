/*
 * Drives MakeOpl, RollbackOpl, SQLforMakeOpl and ReturnSumOpl against a real database and reads
 * the result back from the tables. A test puts documents in place, posts one through settle() or
 * unsettle(), then compares the rows of jrn_opl, the open amounts on the documents and the
 * partner's balance. The two helpers share the recorded user messages, which they clear at the
 * start, so a test sees the messages of its last posting. Refusals are proved by two snapshots
 * that must not differ. Many tests walk a table of cases, and those that change balances or
 * options reset them on each pass.
 */
#include "common/partners/partner_balances.h"
#include "lang/message_ids.h"
#include "posting/settlements/settlement.h"
#include "posting/settlements/settlement_rollback.h"
#include "session/posting_transaction.h"
#include "support/posting_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

// The fixture wraps both directions of a posting, so the tests differ in the documents they
// prepare and not in how they post them. Amounts come in pairs throughout: sum_opl and sum_opl_dol
// are what is still open on a document, sum_vzr and sum_vzr_dol the whole amount it was settled
// for.
class SettlementTest : public PostingTest {
protected:
    // The settlement of a document as its posting makes it: the header approved, then MakeOpl,
    // in a posting transaction of its own.
    bool settle(int doc)
    {
        // Messages left by an earlier posting would otherwise be counted in the exact comparisons
        // of ui().numbers() that follow a call.
        ui().clear();
        // The flag utv is set inside the transaction, so when MakeOpl answers false the approval
        // is undone together with everything else. The refusal tests rely on this: their snapshot
        // from before the call must match again.
        return RunPostingTransaction(ctx(), QStringLiteral("MakeOpl"), [&] {
            db().execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {doc});
            return MakeOpl(ctx(), doc);
        });
    }
    // The settlement roll-back as a roll-back makes it: the approval cleared first.
    bool unsettle(int doc)
    {
        ui().clear();
        // Clearing the flag belongs to the same transaction as the roll-back, so a refused
        // roll-back leaves the document approved.
        return RunPostingTransaction(ctx(), QStringLiteral("RollbackOpl"), [&] {
            db().execute(QStringLiteral("update nakl set utv=0 where nakl_number=?"), {doc});
            return RollbackOpl(ctx(), doc);
        });
    }
    // Reads what is left to settle. A payment of 300 against an invoice of 500 leaves 200 here for
    // the invoice and 0 for the payment.
    double open(int doc, bool second = false) { return docField(doc, second ? QStringLiteral("sum_opl_dol") : QStringLiteral("sum_opl")).toDouble(); }
    QString row(int from, int to, double amount, double amountDol)
    {
        // Builds the text that settlements() is compared with, payment first and the document it
        // pays second. Numbers 12 and 7 with 300 and 50 give "12>7:300/50".
        return QStringLiteral("%1>%2:%3/%4").arg(from).arg(to).arg(amount).arg(amountDol);
    }
    // Makes a slip that is not yet approved, because settle() does the approving. Both currencies
    // get the same amount unless the caller says otherwise.
    int payment(double amount, const QVariantMap& more = {})
    {
        QVariantMap v{{QStringLiteral("sum_rozn"), amount}, {QStringLiteral("sum_dol"), amount}};
        // Inserting into the map replaces a key that is already there, so the caller's values win:
        // payment(700) with sum_dol 70 gives a slip of 700/70.
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            v.insert(it.key(), it.value());
        return document(DocType::PayInSlip, v);
    }
};

// The attachment decides where the money goes. Although auto_payment is on and an older invoice of
// 80 is open, the whole 300 lands on the attached invoice and one row is written.
TEST_P(SettlementTest, APaymentAttachedToAnInvoiceSettlesItsWholeAmountAgainstIt)
{
    const int invoice = approvedDocument(DocType::SalesInvoice, 500);
    // The approval date lies two days back so that the date on the settlement row can be told
    // apart from the day of the run.
    const int slip = payment(300, {{QStringLiteral("bundle_nakl_number"), invoice}, {QStringLiteral("auto_payment"), 1},
                                   {QStringLiteral("date_utv"), today().addDays(-2)}});
    approvedDocument(DocType::SalesInvoice, 80, {{QStringLiteral("date_utv"), today().addDays(-9)}});   // older, not touched
    ASSERT_TRUE(settle(slip));
    EXPECT_EQ(settlements(), QStringList{row(slip, invoice, 300, 300)});
    // 500 less 300 stays open on the invoice, while the slip is used up. Its sum_vzr still holds
    // the full 300, since settling lowers the open amount alone.
    EXPECT_DOUBLE_EQ(open(invoice), 200);
    EXPECT_DOUBLE_EQ(open(slip), 0);
    EXPECT_DOUBLE_EQ(docField(slip, QStringLiteral("sum_vzr")).toDouble(), 300);
    // The row takes the payment's approval date and document type, not today's date or the
    // invoice's type.
    EXPECT_EQ(scalar(QStringLiteral("select date_opl from jrn_opl")).toDateTime(), today().addDays(-2));
    EXPECT_EQ(scalar(QStringLiteral("select nakl_type from jrn_opl")).toInt(), code(DocType::PayInSlip));
    // Sales count as debt below zero: 500 and 80 make -580, and the slip lifts that to -280. The
    // balance moves by the full payment, whichever document it is settled against.
    EXPECT_DOUBLE_EQ(saldo(m_partner), -580 + 300);
    EXPECT_TRUE(settlementInvariantHolds());
}

// The comparison is made in the currency that leads. An overpayment of 0.004 passes and one of
// exactly 0.01 is refused; the other currency may be out by any of the amounts tried here.
TEST_P(SettlementTest, AnAttachedPaymentMayExceedTheOpenAmountByLessThanACentInTheLeadingCurrency)
{
    struct Case {
        bool secondLeads;
        double pay, payDol;
        bool passes;
    };
    // The invoice is open 500 (50 in the second currency); only the leading currency is tested.
    const Case cases[] = {
        {false, 500.004, 60, true}, {false, 500.01, 10, false}, {true, 900, 50.004, true}, {true, 10, 50.01, false},
    };
    // Each pass makes its own invoice and slip, so the payments of earlier cases do not eat into
    // the 500/50 under test.
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2/%3").arg(c.secondLeads).arg(c.pay).arg(c.payDol).toStdString());
        // -1 makes the second currency lead and 0 the national one. The setting lives in the
        // context, so it is set for both kinds of case.
        ctx().setValP(c.secondLeads ? -1 : 0);
        const int invoice = approvedDocument(DocType::SalesInvoice, 500, {{QStringLiteral("sum_vzr_dol"), 50.0}, {QStringLiteral("sum_opl_dol"), 50.0}});
        const int slip = payment(c.pay, {{QStringLiteral("sum_dol"), c.payDol}, {QStringLiteral("bundle_nakl_number"), invoice}});
        const Snapshot before = snap();
        EXPECT_EQ(settle(slip), c.passes);
        if (c.passes) {
            // The open amounts are allowed to end below zero. The first case leaves 500 - 500.004
            // = -0.004 in the leading currency and 50 - 60 = -10 in the other.
            EXPECT_NEAR(open(invoice), 500 - c.pay, 1e-9);
            EXPECT_NEAR(open(invoice, true), 50 - c.payDol, 1e-9);
            EXPECT_TRUE(ui().messages.isEmpty());
        } else {
            ASSERT_EQ(ui().numbers(), QList<int>{Msg::PaymentAboveOpenAmount});
            // The message names the amount paid and the amount open, both in the leading currency:
            // 500.01 and 500 in the second case, 50.01 and 50 in the fourth.
            EXPECT_EQ(ui().messages[0].params, c.secondLeads ? (QStringList{QString::number(c.payDol), QStringLiteral("50")})
                                                             : (QStringList{QString::number(c.pay), QStringLiteral("500")}));
            EXPECT_EQ(snapshotDiff(before, snap()), QStringList());
        }
        // The invariant has to hold after a refusal as well as after a payment that overshoots.
        EXPECT_TRUE(settlementInvariantHolds());
    }
}

// Each case breaks one condition and expects exactly one message and an untouched database. An
// attached document that fails is a refusal; the payment is not spread over other documents
// instead.
TEST_P(SettlementTest, AttachedDocumentsThatCannotBeSettledAreRefused)
{
    const int other = partner(QStringLiteral("Other"));
    const int agent = partner(QStringLiteral("Agent"));
    const int invoice = approvedDocument(DocType::SalesInvoice, 500);
    struct Case {
        const char* what;
        // The document to attach is made by a function, so it comes into being when the loop
        // reaches its case and not while the table is built.
        std::function<int()> bundle;
        double amount;
        int message;
        bool paymentByAgent = false;
    };
    const Case cases[] = {
        {"nothing to settle", [&] { return invoice; }, 0, Msg::NothingToSettle},
        {"missing document", [] { return 999999; }, 10, Msg::AttachedDocumentNotFound},
        {"unapproved document", [&] { return document(DocType::SalesInvoice); }, 10, Msg::AttachedDocumentNotApproved},
        {"another partner", [&] { return approvedDocument(DocType::SalesInvoice, 50, {{QStringLiteral("point2_number"), other}}); }, 10,
         Msg::AttachedDocumentOtherPartner},
        {"another agent", [&] { return approvedDocument(DocType::SalesInvoice, 50, {{QStringLiteral("agent_number"), agent}}); }, 10,
         Msg::AttachedDocumentOtherAgent, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The option table is emptied on each pass; otherwise PaymentByAgent could carry over from
        // one case into another.
        db().execute(QStringLiteral("delete from orv_par"));
        // The agents are compared under this option. The slip names no agent here while the
        // attached invoice does, and that difference is what gets refused.
        if (c.paymentByAgent)
            db().execute(QStringLiteral("insert into orv_par (param_name, param_type, bool_value) values ('PaymentByAgent', 1, 1)"));
        const int slip = payment(c.amount, {{QStringLiteral("bundle_nakl_number"), c.bundle()}});
        // Taken after the slip and its attached document exist, so a difference could come from
        // settle() alone.
        const Snapshot before = snap();
        EXPECT_FALSE(settle(slip));
        EXPECT_EQ(ui().numbers(), QList<int>{c.message});
        EXPECT_EQ(snapshotDiff(before, snap()), QStringList());
    }

    // The shop server refuses an unapproved document silently.
    ctx().setShopServerMode(true);
    const int slip = payment(10, {{QStringLiteral("bundle_nakl_number"), document(DocType::SalesInvoice)}});
    EXPECT_FALSE(settle(slip));
    // The refusal is still a false answer; what the shop server mode drops is the message.
    EXPECT_TRUE(ui().messages.isEmpty());
}

// With no document attached, auto_payment makes the slip pay open documents in order of approval
// date and then of number. Each step takes the smaller of the two open amounts in the leading
// currency, and the side that is used up hands over all it has left in the other currency.
TEST_P(SettlementTest, AnUnattachedPaymentIsSpreadOverTheOpenDocumentsOldestFirstInEitherCurrency)
{
    struct Case {
        bool secondLeads;
        // When the national currency leads, the first invoice takes 300/50 and leaves the slip
        // 400/20. The second takes that whole rest, ending at 500 - 400 = 100 and 10 - 20 = -10,
        // and the third is not reached, hence two rows.
        QList<double> left;   // the open amounts of the invoices afterwards
        // When the second currency leads, the first invoice again takes 300/50. The second is
        // closed by its 10 and takes its 500 along, which leaves the slip -100/10. The third
        // absorbs that rest: 40 + 100 = 140 and 40 - 10 = 30, hence three rows.
        QList<double> leftDol;
        double slipLeft, slipLeftDol;
        int rows;
    };
    // Invoices 300/50 (the older), 500/10 and 40/40 (same day as the second, higher number);
    // a slip of 700/70. The currency that does not lead follows whatever the other side holds
    // and may go below 0.
    const Case cases[] = {
        {false, {0, 100, 40}, {0, -10, 40}, 0, 0, 2},
        {true, {0, 0, 140}, {0, 0, 30}, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondLeads ? "second currency leads" : "national currency leads");
        // Each case needs an empty journal, no documents and a zero balance, since a document left
        // open by the case before would join the spread.
        db().execute(QStringLiteral("delete from jrn_opl"));
        db().execute(QStringLiteral("delete from nakl"));
        db().execute(QStringLiteral("update point set saldo=0, saldo_dol=0"));
        ctx().setValP(c.secondLeads ? -1 : 0);
        // Sets the whole and the open amount alike in each currency, so the documents start with
        // nothing settled yet.
        const auto amounts = [](double a, double d) {
            return QVariantMap{{QStringLiteral("sum_vzr_dol"), d}, {QStringLiteral("sum_opl_dol"), d}, {QStringLiteral("sum_vzr"), a}, {QStringLiteral("sum_opl"), a}};
        };
        // Five days older than the others, which puts this invoice first in the order.
        QVariantMap older = amounts(300, 50);
        older.insert(QStringLiteral("date_utv"), today().addDays(-5));
        const QList<int> invoices{approvedDocument(DocType::SalesInvoice, 300, older), approvedDocument(DocType::SalesInvoice, 500, amounts(500, 10)),
                                  approvedDocument(DocType::ReturnToVendor, 40, amounts(40, 40))};
        approvedDocument(DocType::PurchaseInvoice, 1000);   // no counter-document of a slip
        const int slip = payment(700, {{QStringLiteral("sum_dol"), 70.0}, {QStringLiteral("auto_payment"), 1}});
        ASSERT_TRUE(settle(slip));
        for (int i = 0; i < invoices.size(); ++i) {
            EXPECT_NEAR(open(invoices[i]), c.left[i], 1e-9) << i;
            EXPECT_NEAR(open(invoices[i], true), c.leftDol[i], 1e-9) << i;
        }
        EXPECT_NEAR(open(slip), c.slipLeft, 1e-9);
        EXPECT_NEAR(open(slip, true), c.slipLeftDol, 1e-9);
        EXPECT_EQ(settlements().size(), c.rows);
        // The first row is the same in both cases, because the oldest invoice is fully paid in
        // whichever currency leads.
        EXPECT_EQ(settlements().first(), row(slip, invoices[0], 300, 50));
        EXPECT_TRUE(settlementInvariantHolds());
        // The balance stored on the partner must agree with the one worked out afresh from the
        // documents.
        EXPECT_DOUBLE_EQ(saldo(m_partner), CliSaldoCalc(ctx(), m_partner, false));
    }
}

TEST_P(SettlementTest, TheCreditLimitHoldsToHalfACentInBothCurrencies)
{
    struct Case {
        double kredit, kreditDol;
        double sale, saleDol;
        bool passes;
        // The limit and the balance the sale would have led to. Figures of the second currency
        // carry its name: a limit of 0 there is a real limit, and -95 - 5 = -100 breaks it.
        QStringList params;
    };
    // The partner stands at -950 (-95); the limits are the largest debts allowed.
    const Case cases[] = {
        {1000, 1000, 100, 0, false, {QStringLiteral("1000"), QStringLiteral("-1050")}},
        {1050, 1000, 100, 0, true, {}},
        {1050, 1000, 100.005, 0, true, {}},
        {1050, 1000, 100.006, 0, false, {QStringLiteral("1050"), QStringLiteral("-1050.006")}},
        {1050, 0, 100, 5, false, {QStringLiteral("0 USD"), QStringLiteral("-100 USD")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2 sale %3/%4").arg(c.kredit).arg(c.kreditDol).arg(c.sale).arg(c.saleDol).toStdString());
        // The balance is put back along with the limits, because a sale that passes moves it.
        // kredit_on switches the limit on for this partner.
        db().execute(QStringLiteral("update point set saldo=-950, saldo_dol=-95, kredit_on=1, kredit=?, kredit_dol=? where point_number=?"),
                     {c.kredit, c.kreditDol, m_partner});
        const int sale = document(DocType::SalesInvoice, {{QStringLiteral("sum_rozn"), c.sale}, {QStringLiteral("sum_dol"), c.saleDol}});
        EXPECT_EQ(settle(sale), c.passes);
        if (c.passes) {
            EXPECT_NEAR(saldo(m_partner), -950 - c.sale, 1e-9);
            EXPECT_TRUE(ui().messages.isEmpty());
        } else {
            // A refused sale leaves both balances where they stood, also when just one of the two
            // limits was broken.
            EXPECT_DOUBLE_EQ(saldo(m_partner), -950);
            EXPECT_DOUBLE_EQ(saldo(m_partner, true), -95);
            ASSERT_EQ(ui().numbers(), QList<int>{Msg::CreditLimitExceeded});
            EXPECT_EQ(ui().messages[0].params, c.params);
        }
    }
    // A client debt correction is never held by the limit.
    const int correction = document(DocType::ClientDebtCorrection, {{QStringLiteral("sum_rozn"), 5000.0}, {QStringLiteral("rash_prih"), 0}});
    // The limits of the last case, 1050 and 0, are still in force, and 5000 goes far beyond them.
    EXPECT_TRUE(settle(correction));
}

// A purchase invoice is settled for goods plus costs, 1000 + 50, unless it is marked as a return.
// That one and a return report count at sale value, 1300. A passive article brings the amount to 0
// whatever the sums say.
TEST_P(SettlementTest, TheSettlementAmountFollowsTheDocumentsKind)
{
    struct Case {
        const char* what;
        DocType type;
        QVariantMap values;
        bool passiveArticle;
        double vzr;
    };
    // One set of sums serves all the cases. The three figures differ so that the result tells
    // which of them were used.
    const QVariantMap purchase{{QStringLiteral("sum_opt"), 1000.0}, {QStringLiteral("nakl_rash"), 50.0}, {QStringLiteral("sum_rozn"), 1300.0}};
    QVariantMap purchaseReturn = purchase;
    purchaseReturn.insert(QStringLiteral("return"), 1);
    const Case cases[] = {
        {"purchase invoice: goods and costs", DocType::PurchaseInvoice, purchase, false, 1050},
        {"purchase invoice that is a return: its sale value", DocType::PurchaseInvoice, purchaseReturn, false, 1300},
        {"return report: its sale value", DocType::ReturnReport, purchase, false, 1300},
        {"passive article: nothing", DocType::PurchaseInvoice, purchase, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the reset the balance would add up over the cases and could not be compared with
        // one document's amount.
        db().execute(QStringLiteral("update point set saldo=0, saldo_dol=0"));
        QVariantMap v = c.values;
        if (c.passiveArticle)
            v.insert(QStringLiteral("articl_number"), article(QStringLiteral("Passive"), true));
        const int doc = document(c.type, v);
        ASSERT_TRUE(settle(doc));
        EXPECT_DOUBLE_EQ(docField(doc, QStringLiteral("sum_vzr")).toDouble(), c.vzr);
        // Nothing has been settled against the document yet, so the open amount equals the whole
        // one, and the balance has moved by the same figure.
        EXPECT_DOUBLE_EQ(open(doc), c.vzr);
        EXPECT_DOUBLE_EQ(saldo(m_partner), c.vzr);
    }
    // An imported sale keeps its amounts and is settled with nothing.
    ctx().setShopServerMode(true);
    // An approved slip with 10 open, which the sale below names as its attached document. It shows
    // that settling is really skipped and does not merely find nothing to settle.
    const int invoice = approvedDocument(DocType::PayInSlip, 10);
    // The two sums differ on purpose: the sale must keep the 70 it arrived with and not be given a
    // new amount from the 99.
    const int sale = document(DocType::SalesInvoice, {{QStringLiteral("sum_vzr"), 70.0}, {QStringLiteral("sum_rozn"), 99.0}, {QStringLiteral("auto_payment"), 1},
                                                      {QStringLiteral("bundle_nakl_number"), invoice}});
    ASSERT_TRUE(settle(sale));
    EXPECT_DOUBLE_EQ(open(sale), 70);
    // No row is written even though the sale has auto_payment on and names an attached document.
    EXPECT_TRUE(settlements().isEmpty());

    // A document of one of the firm's own departments moves no balance; one without a point
    // row fails without a message.
    ctx().setShopServerMode(false);
    // A department has a point row but is no partner, so the document posts and the department's
    // balance stays at 0.
    const int own = department(QStringLiteral("Shop"));
    EXPECT_TRUE(settle(document(DocType::PurchaseInvoice, {{QStringLiteral("sum_opt"), 5.0}, {QStringLiteral("point2_number"), own}})));
    EXPECT_DOUBLE_EQ(saldo(own), 0);
    EXPECT_FALSE(settle(document(DocType::PurchaseInvoice, {{QStringLiteral("sum_opt"), 5.0}, {QStringLiteral("point2_number"), 999999}})));
    EXPECT_TRUE(ui().messages.isEmpty());
    // An article number without a record does get a message, unlike the missing point just before.
    EXPECT_FALSE(settle(document(DocType::PurchaseInvoice, {{QStringLiteral("articl_number"), 999999}})));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::DocumentArticleNotFound});
}

// Runs the query that MakeOpl's spreading depends on by itself. Documents of another partner,
// settled ones and unapproved ones must stay out of each answer, and the direction flag rash_prih
// decides the counter-documents of a correction.
TEST_P(SettlementTest, CounterDocumentsAreChosenByKindPartnerAgentAndOpenAmount)
{
    const int agent = partner(QStringLiteral("Agent"));
    struct Case {
        DocType type;
        bool rashPrih;
        bool byAgent;
        int agent;
        // Order counts as well, since the lists are compared element by element.
        QList<int> expected;   // which of the documents below, by index
    };
    // 0 SI, 1 PI, 2 pay-in slip, 3 payment order, 4 return report, 5 return to vendor, 6 outgoing
    // correction, 7 incoming correction, 8 SI of the agent, 9 SI fully settled, 10 SI unapproved
    QList<int> docs;
    // The order of creation fixes the indexes used in the case table, so a new document belongs at
    // the end.
    docs << approvedDocument(DocType::SalesInvoice, 1) << approvedDocument(DocType::PurchaseInvoice, 1) << approvedDocument(DocType::PayInSlip, 1)
         << approvedDocument(DocType::PaymentOrder, 1) << approvedDocument(DocType::ReturnReport, 1) << approvedDocument(DocType::ReturnToVendor, 1)
         << approvedDocument(DocType::ClientDebtCorrection, 1, {{QStringLiteral("rash_prih"), 0}})
         << approvedDocument(DocType::ClientDebtCorrection, 1, {{QStringLiteral("rash_prih"), 1}})
         << approvedDocument(DocType::SalesInvoice, 1, {{QStringLiteral("agent_number"), agent}})
         << approvedDocument(DocType::SalesInvoice, 1, {{QStringLiteral("sum_opl"), 0.0}}) << document(DocType::SalesInvoice, {{QStringLiteral("sum_opl"), 1.0}});
    // Kept out of docs on purpose. If the query returned it, indexOf would give -1, which no case
    // expects.
    approvedDocument(DocType::SalesInvoice, 1, {{QStringLiteral("point2_number"), partner(QStringLiteral("Else"))}});
    // Without the agent option the agent's invoice, 8, is listed with the others even though agent
    // 0 is passed. With it, agent 0 gets the documents that name no agent, and the agent gets 8
    // alone.
    const Case cases[] = {
        {DocType::SalesInvoice, false, false, 0, {1, 2, 4}},
        {DocType::ReturnToVendor, false, false, 0, {1, 2, 4}},
        {DocType::PurchaseInvoice, true, false, 0, {0, 3, 5, 8}},
        {DocType::PayInSlip, true, false, 0, {0, 5, 6, 8}},
        {DocType::PaymentOrder, false, false, 0, {1, 4, 7}},
        {DocType::ClientDebtCorrection, false, false, 0, {1, 2, 4, 7}},
        {DocType::ClientDebtCorrection, true, false, 0, {0, 3, 5, 6, 8}},
        {DocType::PayInSlip, true, true, 0, {0, 5, 6}},
        {DocType::PayInSlip, true, true, agent, {8}},
        {DocType::TransferIssue, false, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 rash_prih %2 by agent %3/%4").arg(code(c.type)).arg(c.rashPrih).arg(c.byAgent).arg(c.agent).toStdString());
        db().execute(QStringLiteral("delete from orv_par"));
        if (c.byAgent)
            db().execute(QStringLiteral("insert into orv_par (param_name, param_type, bool_value) values ('PaymentByAgent', 1, 1)"));
        const SettlementQuery q = SQLforMakeOpl(ctx(), code(c.type), m_partner, c.rashPrih, c.agent);
        QList<int> got;
        // A kind that has no counter-documents, here a transfer issue, yields an empty query. It
        // must not be opened, and the empty list is the expected answer.
        if (!q.isEmpty()) {
            Recordset rs;
            rs.open(db(), q.sql, q.params);
            for (; !rs.eof(); rs.moveNext())
                got << docs.indexOf(rs.value(QStringLiteral("nakl_number")).toInt());
        }
        EXPECT_EQ(got, c.expected);
    }
}

// The roll-back removes the slip's rows, returns each amount to the invoice it came from and sets
// the slip's own four amounts to 0. The second half rolls back the other side of a settlement.
TEST_P(SettlementTest, RollingBackGivesEveryAmountBackAndRecomputesTheBalance)
{
    // A wrong starting balance tells recomputing from adjusting: had the roll-back merely taken
    // back the slip's 700, part of the 12345 would still be in the result.
    db().execute(QStringLiteral("update point set saldo=12345 where point_number=?"), {m_partner});   // a stale balance
    const int first = approvedDocument(DocType::SalesInvoice, 300, {{QStringLiteral("date_utv"), today().addDays(-3)}});
    const int second = approvedDocument(DocType::SalesInvoice, 500);
    const int slip = payment(700, {{QStringLiteral("auto_payment"), 1}});
    ASSERT_TRUE(settle(slip));
    ASSERT_EQ(settlements(), (QStringList{row(slip, first, 300, 300), row(slip, second, 400, 400)}));

    ASSERT_TRUE(unsettle(slip));
    EXPECT_TRUE(settlements().isEmpty());
    EXPECT_DOUBLE_EQ(open(first), 300);
    EXPECT_DOUBLE_EQ(open(second), 500);
    for (const char* c : {"sum_vzr", "sum_vzr_dol", "sum_opl", "sum_opl_dol"})
        EXPECT_DOUBLE_EQ(docField(slip, QLatin1String(c)).toDouble(), 0) << c;
    // The two sales alone, -300 and -500; the slip is no longer approved and does not count.
    EXPECT_DOUBLE_EQ(saldo(m_partner), -800);
    EXPECT_DOUBLE_EQ(saldo(m_partner), CliSaldoCalc(ctx(), m_partner, false));
    EXPECT_TRUE(settlementInvariantHolds());

    // An invoice rolled back after a payment was settled against it opens the payment again.
    ASSERT_TRUE(settle(slip));
    // The slip paid this invoice through the spread and is not attached to it, so nothing holds
    // the roll-back. The slip gets its 300 back, while its row for the second invoice stays.
    ASSERT_TRUE(unsettle(first));
    EXPECT_DOUBLE_EQ(open(slip), 300);
    EXPECT_EQ(settlements(), QStringList{row(slip, second, 400, 400)});
    EXPECT_TRUE(settlementInvariantHolds());
}

// Attachment through bundle_nakl_number is what blocks here. While the attached slip is approved,
// the invoice cannot be rolled back, and the refused attempt must leave it approved and settled as
// it was.
TEST_P(SettlementTest, ApprovedPaymentsAttachedToADocumentHoldItsRollBack)
{
    const int invoice = approvedDocument(DocType::SalesInvoice, 500);
    const int slip = payment(100, {{QStringLiteral("bundle_nakl_number"), invoice}});
    ASSERT_TRUE(settle(slip));
    const Snapshot before = snap();
    EXPECT_FALSE(unsettle(invoice));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ApprovedDocumentsAttached});
    EXPECT_EQ(snapshotDiff(before, snap()), QStringList());

    // Attached documents that are not approved, or corrections, do not hold it.
    approvedDocument(DocType::ClientDebtCorrection, 5, {{QStringLiteral("bundle_nakl_number"), invoice}});
    // Payments have to be rolled back before the document they are attached to. The slip still
    // names the invoice afterwards, but without its approval it no longer stands in the way.
    ASSERT_TRUE(unsettle(slip));
    EXPECT_TRUE(unsettle(invoice));
    EXPECT_TRUE(settlementInvariantHolds());
}

// ReturnSumOpl adds to the open amounts in both currencies: 5 and 1 turn 50/50 into 55/51. For a
// draft it changes nothing and still answers true; a document that does not exist is a failure.
TEST_P(SettlementTest, GivingAnAmountBackTouchesOnlyApprovedDocuments)
{
    const int approved = approvedDocument(DocType::SalesInvoice, 50);
    const int draft = document(DocType::SalesInvoice, {{QStringLiteral("sum_opl"), 7.0}});
    EXPECT_TRUE(ReturnSumOpl(ctx(), approved, 5, 1));
    EXPECT_TRUE(ReturnSumOpl(ctx(), draft, 5, 1));
    EXPECT_DOUBLE_EQ(open(approved), 55);
    EXPECT_DOUBLE_EQ(open(approved, true), 51);
    EXPECT_DOUBLE_EQ(open(draft), 7);
    EXPECT_FALSE(ReturnSumOpl(ctx(), 999999, 5, 1));
    EXPECT_FALSE(RollbackOpl(ctx(), 999999));
    // Two messages, one from each call. The functions are called directly here and not through
    // settle(), so nothing clears the list in between.
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::DocumentNotFound, Msg::DocumentNotFound}));
}

// A database error in the middle of a posting has to surface once, under the name of the step that
// failed, and take the whole posting back.
TEST_P(SettlementTest, ASettlementRowThatCannotBeWrittenFailsThePostingWithOneReport)
{
    // Makes each insert of a settlement row fail. PostgreSQL does it with a constraint that a
    // positive amount breaks, added as "not valid" so that existing rows are not tested; the other
    // engine uses a trigger that aborts.
    db().execute(isPostgres() ? QStringLiteral("alter table jrn_opl add constraint refused check (sum_opl < 0) not valid")
                              : QStringLiteral("create trigger refused before insert on jrn_opl begin select raise(abort, 'refused'); end"));
    const int invoice = approvedDocument(DocType::SalesInvoice, 500);
    const int slip = payment(300, {{QStringLiteral("bundle_nakl_number"), invoice}});
    const Snapshot before = snap();
    EXPECT_FALSE(settle(slip));
    EXPECT_EQ(ui().messages.size(), 1);   // the report's box, logged instead on the shop server
    EXPECT_TRUE(reported(QStringLiteral("SetJrnOpl")));
    // One occurrence shows that the error was not reported again on its way out through the outer
    // calls.
    EXPECT_EQ(reportText().count(QStringLiteral("CurrentFunction=")), 1);
    // The invoice has its 500 open again and the slip is unapproved, although both were in work
    // when the insert failed.
    EXPECT_EQ(snapshotDiff(before, snap()), QStringList());
}

ORV_ON_BOTH_ENGINES(SettlementTest);

} // namespace
