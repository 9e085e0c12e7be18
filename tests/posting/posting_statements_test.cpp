// What a ten-line sales approval and its roll-back send to the database, counted: the statements
// a posting runs decide its speed on the file database, the round trips they take on the server
// (where what needs no answer in between goes together). The counts hold whatever the history of
// the batches: a line's statements never grow with it.
#include "db/round_trips.h"
#include "lang/message_ids.h"
#include "posting/waybills/shipment.h"
#include "session/posting_transaction.h"
#include "support/posting_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

constexpr int kLines = 10;

class PostingStatementsTest : public PostingTest {
protected:
    // A department of ten goods, each one batch holding what `receipts` receipts a day apart
    // brought in (ten each); a ten-line invoice of two from every batch.
    int invoiceOverHistory(int receipts)
    {
        const int doc = document(DocType::SalesInvoice);
        for (int g = 0; g < kLines; ++g) {
            const int goodsNumber = goods(QStringLiteral("Goods %1 %2").arg(receipts).arg(g));
            const int reestr = batch(goodsNumber, 10.0 * receipts, 20, 20);
            for (int r = 0; r < receipts; ++r) {
                const QDateTime date = today().addDays(r - receipts - 1);
                const int in = document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}, {QStringLiteral("date_utv"), date}});
                const int l = line(in, goodsNumber, 10, 20,
                                   {{QStringLiteral("kol_current"), 10}, {QStringLiteral("cena_opt"), 8}, {QStringLiteral("cena_opt_dol"), 8},
                                    {QStringLiteral("reestr_number"), reestr}});
                addMove({{QStringLiteral("reestr_number"), reestr},
                         {QStringLiteral("nakl_number"), in},
                         {QStringLiteral("list_number"), l},
                         {QStringLiteral("nakl_prih_number"), in},
                         {QStringLiteral("list_prih_number"), l},
                         {QStringLiteral("date_move"), date},
                         {QStringLiteral("kol"), 10},
                         {QStringLiteral("cena_opt"), 8},
                         {QStringLiteral("cena_opt_dol"), 8},
                         {QStringLiteral("rash_prih"), 1},
                         {QStringLiteral("nakl_type"), code(DocType::PurchaseInvoice)}});
            }
            line(doc, goodsNumber, 2, 20, {{QStringLiteral("reestr_number"), reestr}});
        }
        return doc;
    }

    // The statements `posting` sends, with their texts for a failure's message, and the round
    // trips they took.
    struct Sent {
        QStringList statements;
        int roundTrips = 0;
    };
    Sent statementsOf(const std::function<bool()>& posting)
    {
        Sent sent;
        db().traceStatements(&sent.statements);
        const quint64 before = db().statementsSent();
        const quint64 trips = roundTrips(db());
        const bool done = posting();
        db().traceStatements(nullptr);
        EXPECT_TRUE(done) << ::testing::PrintToString(ui().numbers());
        EXPECT_EQ(db().statementsSent() - before, quint64(sent.statements.size()));
        sent.roundTrips = int(roundTrips(db()) - trips);
        return sent;
    }
    Sent approval(int doc)
    {
        return statementsOf([&] {
            return RunPostingTransaction(ctx(), QStringLiteral("NaklRashodUtv"), [&] { return NaklRashodUtv(ctx(), {doc, m_user, false, false}); });
        });
    }
    Sent rollback(int doc)
    {
        return statementsOf(
            [&] { return RunPostingTransaction(ctx(), QStringLiteral("NaklRashodOtk"), [&] { return NaklRashodOtk(ctx(), doc, false); }); });
    }
};

std::string listed(const QStringList& statements)
{
    return statements.join(QLatin1Char('\n')).toStdString();
}

TEST_P(PostingStatementsTest, ATenLineApprovalSendsAFixedFewStatementsWhateverTheHistory)
{
    // The first posting of the session reads what stays for the postings after it (the user's
    // rights) while nothing else writes the database.
    const int warm = invoiceOverHistory(1);
    const int shortHistory = invoiceOverHistory(2);
    const int longHistory = invoiceOverHistory(10);
    approval(warm);
    rollback(warm);

    const Sent shortApproval = approval(shortHistory);
    const Sent longApproval = approval(longHistory);
    const Sent longRollback = rollback(longHistory);
    const Sent shortRollback = rollback(shortHistory);

    for (const Sent* s : {&longApproval, &longRollback}) {
        const Sent& other = s == &longApproval ? shortApproval : shortRollback;
        EXPECT_EQ(other.statements.size(), s->statements.size()) << listed(s->statements);
        EXPECT_EQ(other.roundTrips, s->roundTrips) << listed(s->statements);
    }
    // On the server a document's rows of a table go in one statement, and the statements that
    // wait for no answer in between go together, reads that need no answer before them sent
    // ahead; the file database writes a changed row by its own prepared statement (no round trip
    // to save), three a line, and reads the user's rights once for the postings after it.
    const bool server = GetParam() == Engine::PostgreSQL;
    // The server's clock is read once a transaction, with the checks' reads.
    const int approvalLimit = server ? 22 : 17 + 3 * kLines;
    const int rollbackLimit = server ? 25 : 11 + 3 * kLines;
    EXPECT_LE(longApproval.statements.size(), approvalLimit) << listed(longApproval.statements);
    EXPECT_LE(longRollback.statements.size(), rollbackLimit) << listed(longRollback.statements);
    // The writes whose row count decides whether the transaction holds are answered before
    // its COMMIT goes, in a round trip of their own. An approval whose lines all name their
    // batch reads what the issue takes with what its checks read: the header with its lines,
    // the checks with the rows, the writes, the COMMIT.
    if (server) {
        EXPECT_LE(longApproval.roundTrips, 4) << listed(longApproval.statements);
        EXPECT_LE(longRollback.roundTrips, 5) << listed(longRollback.statements);
    }
}

// A sale settled automatically takes its partner's row only after the counter-documents it
// settles against, as a pay-in slip settled so does: taken ahead with the checks, a sale and a
// pay-in slip of the same partner approved at once could each wait for what the other holds.
TEST_P(PostingStatementsTest, AnAutomaticallySettledSaleTakesItsPartnersRowAfterItsCounterDocuments)
{
    const int doc = invoiceOverHistory(1);
    db().execute(QStringLiteral("update nakl set auto_payment=1 where nakl_number=?"), {doc});
    const Sent sent = approval(doc);
    const auto first = [&](const QString& text) {
        for (qsizetype i = 0; i < sent.statements.size(); ++i)
            if (sent.statements[i].contains(text))
                return i;
        return qsizetype(-1);
    };
    const qsizetype counter = first(QStringLiteral("nakl.point2_number=? and nakl.utv<>0 and nakl.sum_opl>0"));
    const qsizetype partner = first(QStringLiteral("saldo, saldo_dol, kredit_on"));
    ASSERT_GE(counter, 0) << listed(sent.statements);
    ASSERT_GE(partner, 0) << listed(sent.statements);
    EXPECT_GT(partner, counter) << listed(sent.statements);
}

// The user's rights are read once for the postings after it while nothing may have changed them
// (on the file database; on the server they go with the posting's first reads): a right taken
// away, by another workstation, by this one or inside a posting of this one, applies to the
// next posting all the same.
TEST_P(PostingStatementsTest, ARightTakenAwayAfterAPostingAppliesToTheNext)
{
    const QString revoke = QStringLiteral("delete from user_rights where user_number=?");
    struct Case {
        const char* what;
        std::function<void(int clerk)> takeAway;
    } cases[] = {
        {"by another workstation", [&](int clerk) { database().connect()->execute(revoke, {clerk}); }},
        {"by this one", [&](int clerk) { db().execute(revoke, {clerk}); }},
        {"inside a posting of this one",
         [&](int clerk) { EXPECT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("NaklRashodUtv"), [&] { return db().execute(revoke, {clerk}) > 0; })); }},
    };
    int receipts = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int clerk = user(QString::fromLatin1(c.what));
        const auto approve = [&](int doc) {
            return RunPostingTransaction(ctx(), QStringLiteral("NaklRashodUtv"), [&] { return NaklRashodUtv(ctx(), {doc, clerk, false, false}); });
        };
        const int first = invoiceOverHistory(receipts++);
        const int second = invoiceOverHistory(receipts++);
        ui().clear();
        EXPECT_TRUE(approve(first)) << ::testing::PrintToString(ui().numbers());
        c.takeAway(clerk);
        ui().clear();
        EXPECT_FALSE(approve(second));
        EXPECT_EQ(ui().numbers(), QList<int>{Msg::NoRightToApprove});
    }
}

ORV_ON_BOTH_ENGINES(PostingStatementsTest);

} // namespace
