/*
 * Exercises the approval and the roll-back of cash documents through the posting transaction,
 * against database rows the fixture inserts. Each test builds a document, takes a snapshot of the
 * posting tables, runs the posting, and then compares the tables with that snapshot: unchanged
 * after a refusal, or edited by hand into the expected result after a success. The two refusal
 * tests also pin the order of the checks by breaking several at once and expecting a single
 * message. The settlement tests run a slip through approval and roll-back and follow the sums
 * through the documents, the partner's balance and the settlement rows.
 */
#include "common/partners/partner_balances.h"
#include "lang/message_ids.h"
#include "posting/expected_rows.h"
#include "posting/settlements/cash_order.h"
#include "session/posting_transaction.h"
#include "support/posting_fixture.h"

#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

// The helpers fall into two groups: some run the posting against the database, while changeDoc,
// changePoint and addSettlement only edit an expected Snapshot held in memory.
class CashOrderTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so without
        // this check the lines below would run on a fixture that was never prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A department whose period is closed from tomorrow on, where the poster may work.
        m_locked = department(QStringLiteral("Closed store"));
        // Without these rights a document in this department would be refused by the check of
        // rights, and the check of the closed period, which comes later, would never be reached.
        grantAll(m_user, m_locked);
        document(DocType::Correction, {{QStringLiteral("point1_number"), m_locked}, {QStringLiteral("point2_number"), m_locked},
                                       {QStringLiteral("check_point"), 2}, {QStringLiteral("date_utv"), today().addDays(1)}});
        // A partner with a payment term of 5 days and a sale of 30 days ago still unpaid.
        m_late = partner(QStringLiteral("Late"), {{QStringLiteral("DayZadOn"), 1}, {QStringLiteral("DayZad"), 5}});
        // 30 days against a term of 5 leaves the debt well overdue. It also puts this partner's
        // balance at -100, the figure a later test starts from.
        approvedDocument(DocType::SalesInvoice, 100, {{QStringLiteral("point2_number"), m_late}, {QStringLiteral("date_utv"), today().addDays(-30)}});
        m_passive = article(QStringLiteral("Transfer"), true);
        // The poster may correct client debts too.
        db().execute(QStringLiteral("update %1 set cli_zad=1 where user_number=?").arg(sqlIdentifier(QStringLiteral("user"))), {m_user});
    }

    // A user of 0 stands for m_user. The messages are cleared first, so what ui() holds afterwards
    // comes from this one call and can be compared as a whole list.
    bool approve(int doc, int user = 0)
    {
        ui().clear();
        return RunPostingTransaction(ctx(), QStringLiteral("CashOrderUtv"), [&] { return CashOrderUtv(ctx(), doc, user ? user : m_user); });
    }
    // CashOrderOtk takes no user: a test that needs another one to roll back must set the active
    // user on ctx() beforehand.
    bool rollBack(int doc)
    {
        ui().clear();
        return RunPostingTransaction(ctx(), QStringLiteral("CashOrderOtk"), [&] { return CashOrderOtk(ctx(), doc); });
    }
    // Both currencies start with the same amount, and entries in more replace the defaults because
    // insert overwrites an existing key. An amount of 300 with sum_dol 30 in more gives sum_rozn
    // 300 and sum_dol 30.
    int cash(DocType type, double amount, const QVariantMap& more = {})
    {
        QVariantMap v{{QStringLiteral("sum_rozn"), amount}, {QStringLiteral("sum_dol"), amount}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            v.insert(it.key(), it.value());
        return document(type, v);
    }

    // The posting tables, the server's change stamps and the settlement rows' own numbers left out.
    Snapshot rows()
    {
        return snap({{QStringLiteral("point"), {QStringLiteral("last_edit_date")}, QStringLiteral("the server's clock")},
                     {QStringLiteral("jrn_opl"), {QStringLiteral("jrn_opl_number")}, QStringLiteral("a counter")}});
    }
    // Adds the row expected when document from pays towards document to. Its columns must be the
    // ones rows() captures, hence settlementColumns(), which drops the same counter.
    void addSettlement(Snapshot& s, int from, int to, double amount, double amountDol, DocType type, const QDateTime& date)
    {
        addCapturedRow(s, QStringLiteral("jrn_opl"), settlementColumns(),
               {{QStringLiteral("nakl1_number"), from},
                {QStringLiteral("nakl2_number"), to},
                {QStringLiteral("sum_opl"), amount},
                {QStringLiteral("sum_opl_dol"), amountDol},
                {QStringLiteral("nakl_type"), code(type)},
                {QStringLiteral("date_opl"), date}});
    }
    // Read from the live table rather than listed here, so a column added to jrn_opl joins the
    // comparison by itself. Names are lower-cased so that the two engines cannot differ in case.
    QStringList settlementColumns()
    {
        QStringList out;
        for (const QString& c : db().tableColumns(QStringLiteral("jrn_opl"))) {
            if (c.toLower() != QLatin1String("jrn_opl_number"))
                out << c.toLower();
        }
        return out;
    }
    void changeDoc(Snapshot& s, int doc, const QVariantMap& changes) { changeRow(s, QStringLiteral("nakl"), QStringLiteral("nakl_number"), doc, changes); }
    void changePoint(Snapshot& s, int point, const QVariantMap& changes)
    {
        changeRow(s, QStringLiteral("point"), QStringLiteral("point_number"), point, changes);
    }
    // What a roll-back leaves of the settlement on the document: nothing, and its user.
    QVariantMap rolledBack(int user)
    {
        // The sums go back to 0.0 and not to null, and the user becomes the one who rolled back.
        // The document therefore does not return exactly to its state before approval, and tests
        // must apply this map on top of the earlier snapshot.
        return {{QStringLiteral("utv"), 0},           {QStringLiteral("user_number"), user},    {QStringLiteral("sum_vzr"), 0.0},
                {QStringLiteral("sum_vzr_dol"), 0.0}, {QStringLiteral("sum_opl"), 0.0},         {QStringLiteral("sum_opl_dol"), 0.0}};
    }

    // Numbers of the rows SetUp creates: the department with the closed period, the partner in
    // arrears and the passive article.
    int m_locked = 0;
    int m_late = 0;
    int m_passive = 0;
};

// Each row breaks its own check and, where a document can, every check after it, so a check
// made out of turn shows the wrong message.
TEST_P(CashOrderTest, ApprovalRefusalsComeInTheirOrderAndLeaveNothingBehind)
{
    // This user gets no rights at all, so the check of rights refuses him in any department.
    const int nobody = insert(QStringLiteral("user"), QStringLiteral("user_number"), {{QStringLiteral("user_name"), QStringLiteral("Guest")}});
    // Closed and overdue at once: a row that uses this partner breaks the check for a closed
    // partner and the later one for debt.
    const int closedLate = partner(QStringLiteral("Closed and late"), {{QStringLiteral("closed"), 1}, {QStringLiteral("DayZadOn"), 1}, {QStringLiteral("DayZad"), 5}});
    approvedDocument(DocType::SalesInvoice, 100, {{QStringLiteral("point2_number"), closedLate}, {QStringLiteral("date_utv"), today().addDays(-30)}});
    // In the transfer rows the department stands on both sides, so it has to be closed as well to
    // break the partner check there.
    db().execute(QStringLiteral("update point set closed=1 where point_number=?"), {m_locked});
    // Twenty years back falls both in the closed period of m_locked and outside the user's window
    // of dates, so one value breaks two checks.
    const QDateTime longAgo = today().addYears(-20);

    // The order here is the order in which the posting must make its checks, and each value is
    // also the index of its message below. A new check needs its place in both lists, and the
    // comparisons with k in the loop depend on that place.
    enum Check { NotCash, Right, SamePoint, Period, Partner, Date, Article, Debt, Approved, Empty };
    const int messages[] = {Msg::DocumentTypeNotPostedHere, Msg::NoRightToApprove, Msg::SamePointOnBothSides, Msg::ApprovalInClosedPeriod,
                            Msg::PartnerClosed, Msg::DateOutsideUserWindow, Msg::DocumentArticleNotFound, Msg::PartnerHasOverdueDebt,
                            Msg::ThisDocumentAlreadyApproved, Msg::CashDocumentEmpty};
    for (int k = NotCash; k <= Empty; ++k) {
        SCOPED_TRACE(k);
        // A cash transfer to its own closed department breaks the checks up to the partner's;
        // a payment order breaks the rest.
        const bool transfer = k <= SamePoint;
        const int point1 = k <= Period ? m_locked : m_department;
        // Each field stays wrong up to the row of its own check and is right after it. For Date
        // the department is in order, but the partner is m_late, the date is 20 years old, the
        // article is 999999 and utv is 1: four checks fail and only the date may speak. For Empty
        // everything is right except the amount.
        QVariantMap v{{QStringLiteral("point1_number"), point1},
                      {QStringLiteral("point2_number"), transfer ? point1 : (k <= Partner ? closedLate : (k <= Debt ? m_late : m_partner))},
                      {QStringLiteral("date_utv"), k <= Date ? longAgo : today()},
                      {QStringLiteral("articl_number"), k <= Article ? 999999 : m_article},
                      {QStringLiteral("utv"), k <= Approved ? 1 : 0}};
        const DocType type = k == NotCash ? DocType::SalesInvoice : (transfer ? DocType::CashTransferIssue : DocType::PaymentOrder);
        // The amount is 0 in every row, so the check for an empty document, the last one, would
        // fail each time if it were made too early.
        const int doc = cash(type, 0, v);
        // Taken after the document is inserted, so the comparison shows only what the posting
        // itself wrote.
        const Snapshot before = rows();
        EXPECT_FALSE(approve(doc, k <= Right ? nobody : m_user));
        // The list must hold exactly one number: the first failed check ends the approval, and the
        // later ones add no message of their own.
        EXPECT_EQ(ui().numbers(), QList<int>{messages[k]});
        EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
    }

    // A number without a document is refused before any of the checks above can apply, and the
    // message carries that number.
    const Snapshot before = rows();
    EXPECT_FALSE(approve(999999));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::CashDocumentNotFound});
    EXPECT_EQ(ui().messages[0].params, QStringList{QStringLiteral("999999")});
    EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
}

TEST_P(CashOrderTest, TheKindOfDocumentDecidesWhichChecksApply)
{
    // Has the corrections switch and a window of 10 days each way, but no row of rights. The same
    // user must therefore pass with a client debt correction and fail with a slip.
    const int corrector = insert(QStringLiteral("user"), QStringLiteral("user_number"),
                                 {{QStringLiteral("user_name"), QStringLiteral("Corrector")}, {QStringLiteral("cli_zad"), 1},
                                  {QStringLiteral("days_backward"), 10}, {QStringLiteral("days_forward"), 10}});
    const int branch = department(QStringLiteral("Branch"));
    // A user of 0 means m_user, and empty params mean that the message's parameters are not
    // compared.
    struct Case {
        const char* what;
        DocType type;
        QVariantMap more;
        bool approved;
        QList<int> messages;
        int user = 0;
        QStringList params = {};
    };
    const QVariantMap noArticle{{QStringLiteral("articl_number"), 999999}};
    const QVariantMap toLate{{QStringLiteral("point2_number"), m_late}};
    // The same late partner with a passive article, so the two payment orders differ in the
    // article alone.
    QVariantMap toLatePassive = toLate;
    toLatePassive.insert(QStringLiteral("articl_number"), m_passive);
    QVariantMap noArticleApproved = noArticle;
    noArticleApproved.insert(QStringLiteral("utv"), 1);
    const Case cases[] = {
        // A correction without an article gets past this posting's article check (the next check
        // speaks) and is refused by the settlement's own.
        {"correction without article, approved", DocType::ClientDebtCorrection, noArticleApproved, false, {Msg::ThisDocumentAlreadyApproved}},
        {"correction without article", DocType::ClientDebtCorrection, noArticle, false, {Msg::DocumentArticleNotFound}},
        {"slip without article", DocType::PayInSlip, noArticle, false, {Msg::DocumentArticleNotFound}, 0, {QStringLiteral("1")}},
        {"slip without article or number", DocType::PayInSlip, {{QStringLiteral("articl_number"), 999999}, {QStringLiteral("doc_number"), QVariant()}},
         false, {Msg::DocumentArticleNotFound}, 0, {QStringLiteral("0")}},
        {"payment order to a late partner", DocType::PaymentOrder, toLate, false, {Msg::PartnerHasOverdueDebt}},
        {"passive payment order to a late partner", DocType::PaymentOrder, toLatePassive, true, {}},
        {"slip from a late partner", DocType::PayInSlip, toLate, true, {}},
        {"correction by the corrections switch alone", DocType::ClientDebtCorrection, {}, true, {}, corrector},
        {"slip without a right row", DocType::PayInSlip, {}, false, {Msg::NoRightToApprove}, corrector},
        {"transfer to another department", DocType::CashTransferIssue, {{QStringLiteral("point2_number"), branch}}, true, {}},
        {"only a second-currency amount", DocType::PayInSlip, {{QStringLiteral("sum_rozn"), 0.0}, {QStringLiteral("sum_dol"), 5.0}}, true, {}},
        {"an empty amount is not 0", DocType::PayInSlip, {{QStringLiteral("sum_rozn"), 0.0}, {QStringLiteral("sum_dol"), QVariant()}}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases start from 40 in both currencies, and more overrides that. With both sums at 0 a
        // document is empty, but 0 with 5 in the second currency, or 0 with a null there, is
        // enough to be approved.
        const int doc = cash(c.type, 40, c.more);
        const Snapshot before = rows();
        EXPECT_EQ(approve(doc, c.user), c.approved);
        EXPECT_EQ(ui().numbers(), c.messages);
        if (!c.params.isEmpty()) {
            // value(0) gives a default entry when there is no message, so a missing one shows as a
            // failed comparison and does not index past the end of the list.
            EXPECT_EQ(ui().messages.value(0).params, c.params);
        }
        // Approved documents are not rolled back between cases, so their effect on balances adds
        // up until the checks after the loop.
        if (c.approved) {
            EXPECT_EQ(docField(doc, QStringLiteral("utv")).toInt(), 1);
        } else {
            EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
        }
    }
    // The slip from the late partner counts in his balance; the passive payment does not.
    EXPECT_DOUBLE_EQ(saldo(m_late), -100 + 40);
    EXPECT_TRUE(settlementInvariantHolds());
}

// The amounts differ by currency, 300 and 30, so that a settlement mixing the two up cannot give
// the right figures.
TEST_P(CashOrderTest, ASlipAttachedToASaleSettlesAgainstItAndItsRollBackRestoresEverything)
{
    // A second user approves, so that the user left on the slip after the roll-back shows who did
    // which step.
    const int clerk = user(QStringLiteral("clerk"));
    const int sale = approvedDocument(DocType::SalesInvoice, 500, {{QStringLiteral("date_utv"), today().addDays(-3)}});
    const int slip = cash(DocType::PayInSlip, 300, {{QStringLiteral("sum_dol"), 30.0}, {QStringLiteral("bundle_nakl_number"), sale}});
    const Snapshot before = rows();

    ASSERT_TRUE(approve(slip, clerk));
    Snapshot approved = before;
    changeDoc(approved, slip,
              {{QStringLiteral("utv"), 1}, {QStringLiteral("user_number"), clerk}, {QStringLiteral("sum_vzr"), 300.0}, {QStringLiteral("sum_vzr_dol"), 30.0},
               {QStringLiteral("sum_opl"), 0.0}, {QStringLiteral("sum_opl_dol"), 0.0}});
    // On the sale sum_opl is what remains open: 500 - 300 = 200, and in the second currency 500 -
    // 30 = 470. The partner's balance shows the same sums as debt, -200 and -470.
    changeDoc(approved, sale, {{QStringLiteral("sum_opl"), 200.0}, {QStringLiteral("sum_opl_dol"), 470.0}});
    changePoint(approved, m_partner, {{QStringLiteral("saldo"), -200.0}, {QStringLiteral("saldo_dol"), -470.0}});
    addSettlement(approved, slip, sale, 300, 30, DocType::PayInSlip, today());
    // The whole tables are compared, so a row or column changed beyond the edits above fails the
    // test too.
    EXPECT_EQ(snapshotDiff(approved, rows()), QStringList());
    // The journal names the balance the settlement left.
    EXPECT_EQ(journalRows(ctx(), {QStringLiteral("nakl_number"), QStringLiteral("cli_saldo")}),
              QStringList{QStringLiteral("Document Approved|%1|-200.000000").arg(slip)});

    // Rolled back by the logged-in user, not the clerk who approved it.
    ASSERT_TRUE(rollBack(slip));
    Snapshot restored = before;
    changeDoc(restored, slip, rolledBack(m_user));
    EXPECT_EQ(snapshotDiff(restored, rows()), QStringList());
    // The stored balance must agree with the one worked out anew from the documents, in the first
    // currency here and in the second below.
    EXPECT_DOUBLE_EQ(saldo(m_partner), CliSaldoCalc(ctx(), m_partner, false));
    EXPECT_DOUBLE_EQ(saldo(m_partner, true), CliSaldoCalc(ctx(), m_partner, true));
    EXPECT_EQ(journalRows(ctx()).last(), QStringLiteral("Document RollBacked"));
}

TEST_P(CashOrderTest, ASlipSpreadOverOpenSalesOldestFirstIsGivenBackWholeOnRollBack)
{
    // Sales of 300 and 500 against a slip of 700: the older is paid in full, the newer gets the
    // remaining 400 and keeps 100 open.
    const int older = approvedDocument(DocType::SalesInvoice, 300, {{QStringLiteral("date_utv"), today().addDays(-5)}});
    const int newer = approvedDocument(DocType::SalesInvoice, 500, {{QStringLiteral("date_utv"), today().addDays(-2)}});
    const int other = partner(QStringLiteral("Other"));
    // Older than both sales of m_partner, yet owed by another partner. A settlement that went by
    // date alone would pay this one first.
    approvedDocument(DocType::SalesInvoice, 50, {{QStringLiteral("point2_number"), other}, {QStringLiteral("date_utv"), today().addDays(-9)}});
    const int slip = cash(DocType::PayInSlip, 700, {{QStringLiteral("auto_payment"), 1}});
    // The partner's stored balance had drifted: the roll-back recomputes it from the documents.
    db().execute(QStringLiteral("update point set saldo=saldo+7 where point_number=?"), {m_partner});
    const Snapshot before = rows();

    ASSERT_TRUE(approve(slip));
    Snapshot approved = before;
    changeDoc(approved, slip,
              {{QStringLiteral("utv"), 1}, {QStringLiteral("user_number"), m_user}, {QStringLiteral("sum_vzr"), 700.0}, {QStringLiteral("sum_vzr_dol"), 700.0},
               {QStringLiteral("sum_opl"), 0.0}, {QStringLiteral("sum_opl_dol"), 0.0}});
    changeDoc(approved, older, {{QStringLiteral("sum_opl"), 0.0}, {QStringLiteral("sum_opl_dol"), 0.0}});
    changeDoc(approved, newer, {{QStringLiteral("sum_opl"), 100.0}, {QStringLiteral("sum_opl_dol"), 100.0}});
    // Approval adds the payment to the stored balance, drift included: -800 + 7 + 700 = -93. The
    // second currency never drifted and comes to -100.
    changePoint(approved, m_partner, {{QStringLiteral("saldo"), -800.0 + 7 + 700}, {QStringLiteral("saldo_dol"), -800.0 + 700}});
    addSettlement(approved, slip, older, 300, 300, DocType::PayInSlip, today());
    addSettlement(approved, slip, newer, 400, 400, DocType::PayInSlip, today());
    EXPECT_EQ(snapshotDiff(approved, rows()), QStringList());
    EXPECT_TRUE(settlementInvariantHolds());

    ASSERT_TRUE(rollBack(slip));
    Snapshot restored = before;
    changeDoc(restored, slip, rolledBack(m_user));
    // The snapshot was taken with the drift, at -793, so the expected balance has to be set to
    // -800 here. The second currency is already at -800 in it and needs no edit.
    changePoint(restored, m_partner, {{QStringLiteral("saldo"), -800.0}});
    EXPECT_EQ(snapshotDiff(restored, rows()), QStringList());
    EXPECT_DOUBLE_EQ(saldo(m_partner), CliSaldoCalc(ctx(), m_partner, false));
}

TEST_P(CashOrderTest, RollBackRefusalsComeInTheirOrderAndLeaveNothingBehind)
{
    // One day each way, so a date two years back lies outside this user's window.
    const int narrow = insert(QStringLiteral("user"), QStringLiteral("user_number"),
                              {{QStringLiteral("user_name"), QStringLiteral("Narrow")}, {QStringLiteral("days_backward"), 1}, {QStringLiteral("days_forward"), 1}});
    const int closed = partner(QStringLiteral("Closed"), {{QStringLiteral("closed"), 1}});
    const QDateTime longAgo = today().addYears(-2);
    enum Check { NotCash, Period, Date, Partner, Approved };
    const int messages[] = {Msg::DocumentTypeNotPostedHere, Msg::RollbackInClosedPeriod, Msg::DateOutsideUserWindow, Msg::PartnerClosed,
                            Msg::CashDocumentNotApproved};
    // The documents are never approved, so the last check would fail in every row. For Date the
    // department is in order, but the date is two years old and the partner is closed, and only
    // the date may be reported.
    for (int k = NotCash; k <= Approved; ++k) {
        SCOPED_TRACE(k);
        // The window of dates is judged for the active user, so he is switched here; from Partner
        // on the usual user returns.
        ctx().setActiveUser(k <= Date ? narrow : m_user);
        const int doc = cash(k == NotCash ? DocType::SalesInvoice : DocType::PayInSlip, 10,
                             {{QStringLiteral("point1_number"), k <= Period ? m_locked : m_department},
                              {QStringLiteral("date_utv"), k <= Date ? longAgo : today()},
                              {QStringLiteral("point2_number"), k <= Partner ? closed : m_partner}});
        const Snapshot before = rows();
        EXPECT_FALSE(rollBack(doc));
        EXPECT_EQ(ui().numbers(), QList<int>{messages[k]});
        EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
    }
    ctx().setActiveUser(m_user);
    EXPECT_FALSE(rollBack(999999));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::CashDocumentNotFound});

    // A roll-back the settlement refuses (a payment is attached to the document) leaves the
    // document approved.
    const int slip = cash(DocType::PayInSlip, 10);
    ASSERT_TRUE(approve(slip));
    // The attached payment is inserted with utv already 1 and does not pass through the posting,
    // so it leaves no settlement rows or balance changes behind it.
    cash(DocType::PaymentOrder, 5, {{QStringLiteral("bundle_nakl_number"), slip}, {QStringLiteral("utv"), 1}});
    const Snapshot before = rows();
    EXPECT_FALSE(rollBack(slip));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ApprovedDocumentsAttached});
    EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
}

ORV_ON_BOTH_ENGINES(CashOrderTest);

} // namespace
