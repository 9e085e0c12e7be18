/*
 * Pins down what ShowMessage does with a number, its values and a button set: the text it builds,
 * the box or log line it produces, the answer it returns and what it journals. The fixture fixes
 * the language and the clock and catches journal entries in a list, while ui() records boxes and
 * hands out queued answers. Messages made for a test get numbers from 90001 up, so the shipped
 * texts stay out of the way. Where a box fails, the tests read report.txt and expect one report.
 */
#include "lang/messages.h"

#include "db/connection.h"
#include "db/transaction.h"
#include "workstation/local_params.h"
#include "db/value_text.h"
#include "lang/translation_state.h"
#include "lang/workstation_fixture.h"
#include "support/in_posting.h"

#include <optional>
#include "schema/schema_def.h"

#include <QDir>
#include <QFile>

namespace orv::test {
namespace {

class ShowMessageTest : public LocalWorkstationTest {
protected:
    void SetUp() override
    {
        LocalWorkstationTest::SetUp();
        SetLocalParam(ctx(), QStringLiteral("code_lng"), 1);
        // The server log writes date and time in front of the text, so a fixed clock lets the test
        // compare a whole line.
        ctx().setClock([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); });
        translationState(ctx()).messageJournalled = [this](const JournalEntry& e) { journal.push_back(e); };
    }

    // The "Message" rows of the audit journal, once its writer keeps them; -1 until then.
    int journalTableRows()
    {
        Connection& j = ctx().local(LocalDatabase::Journal);
        if (!tableExistsInCatalogue(j, QStringLiteral("sys_jrn")))
            return -1;
        return j.scalar(QStringLiteral("select count(*) from sys_jrn where name_oper='Message'")).toInt();
    }
    QString serverLogPath() { return ctx().paths().dataFile(QStringLiteral("orv2_server.log")); }
    QStringList serverLogLines()
    {
        QFile f(serverLogPath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // Lines end in CR LF, so the split leaves an empty piece after the last one; it is dropped
        // to make the list size equal the number of lines.
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    QList<JournalEntry> journal;
};

TEST_F(ShowMessageTest, PutsValuesAndNumberIntoTheTextAndJournalsIt)
{
    addMessage(90001, 1, QStringLiteral("Qty <param1> of <PARAM1>, <param2>"));
    ctx().setActivePointNumber(3);
    ctx().state().setActiveClientNumber(4);
    ctx().state().setActiveTovarNumber(5);

    // One value is passed for two different markers. 7 goes into <param1> and <PARAM1> alike, as
    // case does not count, and <param2> stays because it has no value. A box that only tells
    // answers 0, not vbOK.
    EXPECT_EQ(ShowMessage(ctx(), MessageId(90001), {7}), 0);

    ASSERT_EQ(ui().messages.size(), 1);
    EXPECT_EQ(ui().messages[0].number, 90001);
    EXPECT_EQ(ui().messages[0].text, QStringLiteral("90001: Qty 7 of 7, <param2>"));
    EXPECT_EQ(ui().messages[0].title, QStringLiteral("ORV"));
    EXPECT_EQ(ui().messages[0].timeoutSeconds, 0);
    ASSERT_EQ(journal.size(), 1);
    EXPECT_EQ(journal[0].operation, QStringLiteral("Message"));
    EXPECT_EQ(journal[0].point1, 3);
    EXPECT_EQ(journal[0].point2, 4);
    EXPECT_EQ(journal[0].tovar, 5);
    EXPECT_EQ(journal[0].message, QStringLiteral("90001: Qty 7 of 7, <param2>"));
    const int rows = journalTableRows();
    if (rows >= 0) {
        EXPECT_EQ(rows, 1);
    }
}

TEST_F(ShowMessageTest, ValuesReplaceTheirMarkersInOrder)
{
    struct Case {
        const char* stored;
        QVariantList params;
        const char* shown;
    };
    // Markers are replaced one after another in the text as it stands by then. In the third case
    // <param1> becomes "<param2>", giving "<param2>|<param2>", and the second value then replaces
    // both: "x|x". A value left out or Null leaves its marker in place but still takes up its
    // position, so "b" remains the second value.
    const QList<Case> cases = {
        {"<param1>-<param2>", {QVariant(), QStringLiteral("b")}, "90002: <param1>-b"},          // left out
        {"<param1>-<param2>", {nullValue(), QStringLiteral("b")}, "90002: <param1>-b"},         // Null
        {"<param1>|<param2>", {QStringLiteral("<param2>"), QStringLiteral("x")}, "90002: x|x"}, // replaced again
        {"<Param3>", {1, 2, 2.5}, "90002: 2.5"},
        {"no markers", {1}, "90002: no markers"},
        {"<param8>", {1, 2, 3, 4, 5, 6, 7, QStringLiteral("eight")}, "90002: eight"},
    };
    for (const Case& c : cases) {
        // The cases share one number, so the row of the case before has to go first; otherwise two
        // texts would be stored for the same number and language.
        lp().execute(QStringLiteral("delete from trans_table_msg where code_msg=90002"));
        addMessage(90002, 1, QString::fromUtf8(c.stored));
        ui().clear();
        ShowMessage(ctx(), MessageId(90002), c.params);
        ASSERT_EQ(ui().messages.size(), 1);
        EXPECT_EQ(ui().messages[0].text, QString::fromUtf8(c.shown)) << c.stored;
    }
}

TEST_F(ShowMessageTest, NullTextShowsTheNumberAlone)
{
    // A stored Null is a message without words, not a missing one: the number prefix is still
    // shown and the wording for a missing message is not.
    addMessage(90003, 1, nullValue());
    ShowMessage(ctx(), MessageId(90003));
    ASSERT_EQ(ui().messages.size(), 1);
    EXPECT_EQ(ui().messages[0].text, QStringLiteral("90003: "));
}

TEST_F(ShowMessageTest, MissingNumberShowsAPlainBoxInEveryMode)
{
    for (const bool shopServer : {false, true}) {
        ctx().setShopServerMode(shopServer);
        // The second round combines shop server mode with a posting, the two conditions that
        // otherwise replace a box by a log line or give it a life time. The optional keeps the
        // posting open to the end of the round.
        std::optional<InPosting> posting;
        if (shopServer)
            posting.emplace(ctx());
        ui().clear();
        EXPECT_EQ(ShowMessage(ctx(), MessageId(999999), {1}), 0);
        ui().answers.enqueue(vbNo);
        EXPECT_EQ(ShowMessage(ctx(), MessageId(999999), {}, vbYesNo), vbNo);
        ASSERT_EQ(ui().messages.size(), 2);
        EXPECT_EQ(ui().messages[0].text, QStringLiteral("Code of message 999999. Message missing."));
        EXPECT_EQ(ui().messages[1].buttons, int(vbYesNo));
        EXPECT_EQ(ui().messages[1].timeoutSeconds, 0);
        EXPECT_EQ(ui().messages[1].title, QStringLiteral("ORV"));
    }
    EXPECT_TRUE(journal.isEmpty());
    EXPECT_FALSE(QFile::exists(serverLogPath()));
}

TEST_F(ShowMessageTest, FailedLookupCountsAsMissing)
{
    addMessage(90004, 1, QStringLiteral("text"));
    // Closing the connection makes the look-up itself fail although the row exists. Only the last
    // box is examined, so the failure may show others before it.
    ctx().local(LocalDatabase::Lp).close();
    ShowMessage(ctx(), MessageId(90004));
    ASSERT_FALSE(ui().messages.isEmpty());
    EXPECT_EQ(ui().messages.last().text, QStringLiteral("Code of message 90004. Message missing."));
    EXPECT_TRUE(journal.isEmpty());
}

TEST_F(ShowMessageTest, ConnectionMessagesArePlainBoxesInEveryMode)
{
    // The marker shows that this message gets neither its value nor its number. The requested
    // vbOKCancel is ignored too: the box has OK alone and the answer is 0.
    lp().execute(QStringLiteral("update trans_table_msg set lng_msg='Saved <param1>' where code_msg=325 and lang_number=1"));
    ctx().setShopServerMode(true);
    InPosting posting(ctx());
    EXPECT_EQ(ShowMessage(ctx(), Msg::DatabaseConnectionSucceeded, {1}, vbOKCancel), 0);
    ASSERT_EQ(ui().messages.size(), 1);
    EXPECT_EQ(ui().messages[0].text, QStringLiteral("Saved <param1>"));
    EXPECT_EQ(ui().messages[0].buttons, int(vbOKOnly));
    EXPECT_EQ(ui().messages[0].title, QStringLiteral("ORV"));
    EXPECT_EQ(ui().messages[0].timeoutSeconds, 0);
    EXPECT_TRUE(journal.isEmpty());
    EXPECT_FALSE(QFile::exists(serverLogPath()));
}

TEST_F(ShowMessageTest, FreeTextIsShownAsItStandsAndNeverJournalled)
{
    ui().answers.enqueue(vbCancel);
    EXPECT_EQ(ShowMessage(ctx(), Msg::FreeText, {1}, vbOKCancel, QStringLiteral("Exactly <param1>")), vbCancel);
    ASSERT_EQ(ui().messages.size(), 1);
    EXPECT_EQ(ui().messages[0].text, QStringLiteral("Exactly <param1>"));
    EXPECT_TRUE(journal.isEmpty());
}

TEST_F(ShowMessageTest, ShopServerModeLogsInsteadOfShowing)
{
    addMessage(90005, 1, QStringLiteral("Stock of <param1>; low"));
    ctx().setShopServerMode(true);

    // Nobody is there to answer, so the call returns 1, the value of vbOK, even though the buttons
    // asked for are Yes and No.
    EXPECT_EQ(ShowMessage(ctx(), MessageId(90005), {QStringLiteral("milk")}, vbYesNo), 1);
    EXPECT_EQ(ShowMessage(ctx(), Msg::FreeText, {}, vbOKOnly, QStringLiteral("free; text")), 1);

    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(ui().beeps, 6);
    // Two messages were logged but one was journalled: free text reaches the server log and stays
    // out of the journal.
    ASSERT_EQ(journal.size(), 1);
    const QStringList lines = serverLogLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], shortDateText(QDate(2024, 3, 5), QLocale::c()) + QStringLiteral(";") + longTimeText(QTime(14, 7, 9), QLocale::c()) +
                            QStringLiteral(";90005: Stock of milk; low"));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(";free; text")));
}

// A life time the box cannot keep (no number, or milliseconds that do not fit) shows no box and
// gives no consent: the question answers what changes nothing and the report has it once.
TEST_F(ShowMessageTest, InsideATransactionTheBoxClosesItselfAfterItsLifeTime)
{
    addMessage(90006, 1, QStringLiteral("Posting"));
    InPosting posting(ctx());
    struct Case {
        QVariant life;   // invalid: not stored
        int buttons;
        int timeout;     // -1: no box at all, reported once
        int answer;
    };
    // The life time is in seconds and must fit a 32-bit int as milliseconds: 2147483 gives
    // 2147483000, below the limit of 2147483647, while 2147484 gives 2147484000, above it. With
    // nothing stored the box stays 10 seconds, 0 becomes 5, and -1 gives a timeout of 0, a box
    // that waits. A button set without Cancel waits as well, but an unusable life time is still
    // refused for it.
    const QList<Case> cases = {
        {QVariant(), vbOKCancel, 10, vbCancel},
        {0, vbOKCancel, 5, vbCancel},
        {3, vbYesNoCancel, 3, vbCancel},
        {3, vbRetryCancel + vbExclamation, 3, vbCancel},
        {3, vbYesNo, 0, vbOK},               // no Cancel: it waits for the user (the script answers)
        {QStringLiteral("soon"), vbOKCancel, -1, vbCancel},
        {QStringLiteral("abc"), vbOKCancel, -1, vbCancel},
        {QStringLiteral("abc"), vbYesNo, -1, vbNo},
        {2147484, vbOKCancel, -1, vbCancel},
        {9999999, vbOKCancel + vbQuestion, -1, vbCancel},
        {9999999, vbYesNo, -1, vbNo},
        {9999999, vbAbortRetryIgnore, -1, vbAbort},
        {2147483, vbOKCancel, 2147483, vbCancel},
        {-1, vbOKCancel, 0, vbOK},           // never closes itself
    };
    const QString report = ctx().paths().dataFile(QStringLiteral("report.txt"));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.life.toString().toStdString() << " buttons " << c.buttons);
        // A stored value remains for the cases after it, so the case without one has to come first
        // in the list.
        if (c.life.isValid())
            SetLocalParam(ctx(), QStringLiteral("MsgLifeTime"), c.life);
        ui().clear();
        QFile::remove(report);
        EXPECT_EQ(ShowMessage(ctx(), MessageId(90006), {}, c.buttons), c.answer);
        QFile f(report);
        const QString reported = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        if (c.timeout < 0) {
            EXPECT_TRUE(ui().messages.isEmpty());
            EXPECT_EQ(reported.count(QStringLiteral("Report Created")), 1) << reported.toStdString();
            EXPECT_TRUE(reported.contains(QStringLiteral("MsgLifeTime"))) << reported.toStdString();
            continue;
        }
        EXPECT_TRUE(reported.isEmpty()) << reported.toStdString();
        ASSERT_EQ(ui().messages.size(), 1);
        // The title goes with the box of a transaction, not with the timeout: the cases that wait
        // for the user carry it too.
        EXPECT_EQ(ui().messages[0].title, QStringLiteral("Timed Message Box"));
        EXPECT_EQ(ui().messages[0].timeoutSeconds, c.timeout);
    }
}

// A box that only tells, shown inside a transaction or a posting, waits for it to end: nothing is
// read while the locks are held, and then it is a plain box that stays for as long as the user
// needs. Told before a question, it comes before the question.
TEST_F(ShowMessageTest, ABoxThatOnlyTellsWaitsForTheTransactionToEnd)
{
    addMessage(90006, 1, QStringLiteral("Posting"));
    InPosting(ctx()).end();   // a main connection to hold the transactions
    for (const TransactionKind kind : {TransactionKind::Plain, TransactionKind::Posting}) {
        SCOPED_TRACE(int(kind));
        ui().clear();
        auto transaction = std::make_unique<Transaction>(ctx().mainConnection(), kind);
        EXPECT_EQ(ShowMessage(ctx(), MessageId(90006), {}, vbOKOnly + vbExclamation), 0);
        EXPECT_TRUE(ui().messages.isEmpty());
        // Destroying the transaction ends it, and the box held back until now appears.
        transaction.reset();
        ASSERT_EQ(ui().numbers(), QList<int>{90006});
        EXPECT_EQ(ui().messages[0].timeoutSeconds, 0);

        ui().clear();
        transaction = std::make_unique<Transaction>(ctx().mainConnection(), kind);
        ShowMessage(ctx(), MessageId(90006));
        ui().answers.enqueue(vbOK);
        // The question cannot wait for the transaction, so the box held back is shown ahead of it,
        // making two. Ending the transaction afterwards must not show that box again.
        EXPECT_EQ(ShowMessage(ctx(), MessageId(90006), {}, vbOKCancel), vbOK);
        EXPECT_EQ(ui().messages.size(), 2);
        transaction.reset();
        EXPECT_EQ(ui().messages.size(), 2);
        EXPECT_EQ(ui().messages[1].buttons, int(vbOKCancel));
    }
}

TEST_F(ShowMessageTest, FollowsALanguageChangeAtOnce)
{
    addMessage(90007, 0, QStringLiteral("Привет"));
    addMessage(90007, 1, QStringLiteral("Hello"));
    SetLocalParam(ctx(), QStringLiteral("code_lng"), 0);
    ShowMessage(ctx(), MessageId(90007));
    SetLocalParam(ctx(), QStringLiteral("code_lng"), 1);
    ShowMessage(ctx(), MessageId(90007));
    ASSERT_EQ(ui().messages.size(), 2);
    EXPECT_EQ(ui().messages[0].text, QStringLiteral("90007: Привет"));
    EXPECT_EQ(ui().messages[1].text, QStringLiteral("90007: Hello"));
}

// A box that cannot be shown gives no consent: each button set answers what changes nothing, and
// the failure is in the error report once, with no box about it.
TEST_F(ShowMessageTest, ABoxThatCannotBeShownAnswersWhatChangesNothingAndIsReportedOnce)
{
    addMessage(90008, 1, QStringLiteral("Go on?"));
    struct Case {
        int buttons;
        int answer;
        bool inPosting = false;
        bool missingText = false;
    };
    // The answer follows the button set: Cancel where there is one, otherwise No or Abort, and 0
    // for OK alone. An icon added to the buttons must not disturb the choice: vbOKCancel +
    // vbQuestion is 1 + 32 = 33 and still answers Cancel.
    const Case cases[] = {
        {vbOKCancel, vbCancel},
        {vbOKCancel + vbQuestion, vbCancel},
        {vbYesNoCancel, vbCancel},
        {vbRetryCancel, vbCancel},
        {vbYesNo, vbNo},
        {vbAbortRetryIgnore, vbAbort},
        {vbOKOnly, 0},
        {vbOKCancel, vbCancel, true},          // the self-closing box of a posting
        {vbYesNo, vbNo, false, true},          // the plain box of a message without a text
    };
    const QString report = ctx().paths().dataFile(QStringLiteral("report.txt"));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "buttons " << c.buttons << (c.inPosting ? " in a posting" : "") << (c.missingText ? " no text" : ""));
        // The report is removed for each case, so the count of one below belongs to this failure
        // alone.
        QFile::remove(report);
        ui().clear();
        std::optional<InPosting> posting;
        if (c.inPosting)
            posting.emplace(ctx());
        // Set after ui().clear() and just before the call, so that the failure hits the box of
        // this case.
        ui().failingBoxes = 1;
        EXPECT_EQ(ShowMessage(ctx(), MessageId(c.missingText ? 999999 : 90008), {}, c.buttons), c.answer);
        EXPECT_TRUE(ui().messages.isEmpty());
        QFile f(report);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        EXPECT_EQ(text.count(QStringLiteral("Report Created")), 1) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\"CurrentFunction=ShowMessage\""))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("the message box cannot be shown"))) << text.toStdString();
    }
}

TEST_F(ShowMessageTest, ShipsTheTextsOfTheConnectionMessages)
{
    // No row is added here, so the text must come from the shipped data. A missing one would read
    // "Code of message 437. Message missing." and fail both checks.
    ShowMessage(ctx(), Msg::DatabaseLinkLost, {}, vbOKCancel);
    ASSERT_EQ(ui().messages.size(), 1);
    EXPECT_TRUE(ui().messages[0].text.startsWith(QStringLiteral("437: ")));
    EXPECT_FALSE(ui().messages[0].text.contains(QStringLiteral("missing")));
}

} // namespace
} // namespace orv::test
