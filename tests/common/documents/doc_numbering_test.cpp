/*
 * Checks how document numbers are read, given out and moved forward. Each series is one row of
 * orv_par, its name built from the document type and the department, and its text is turned into a
 * number by leadingNumber. GetNewDocNumber returns the stored number plus one and stores it only
 * when told to advance; SetNewDocNumber writes a number given from outside. The later tests cover
 * what happens inside a caller's transaction, after a refused write and between two threads.
 */
#include "common/documents/doc_numbering.h"
#include "common/text/leading_number.h"
#include "db/transaction.h"
#include "support/lookup_fixture.h"
#include "support/raises.h"

#include <QSet>
#include <thread>

using namespace orv;
using namespace orv::test;

namespace {

TEST(LeadingNumber, ReadsTheNumberATextBeginsWith)
{
    // Spaces are skipped even between digits, so "1 2 3" is 123. Both e and d start an exponent,
    // so "2d2" is 200, but an exponent without digits is dropped and "1e" is 1. Reading stops at
    // the first character that does not fit, so "12,5" is 12, and text without a number at its
    // start is 0.
    const QPair<const char*, double> cases[] = {
        {"15", 15}, {"15/A", 15}, {"A-15", 0}, {"", 0}, {" 0020 ", 20}, {"1 2 3", 123}, {"-2.5x", -2.5}, {"12,5", 12},
        {"1.5E3", 1500}, {"2d2", 200}, {"1e", 1}, {".5", 0.5}, {"1.2.3", 1.2}, {"+7", 7}, {"--1", 0}, {"True", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(c.first)), c.second) << c.first;
}

class DocNumberingTest : public LookupTest {
protected:
    // Reads the stored text straight from the table, so the checks do not rely on the functions
    // under test.
    QString counter(const char* name)
    {
        return scalar(QStringLiteral("select text_value from orv_par where param_name=?"), {QString::fromLatin1(name)}).toString();
    }
};

TEST_P(DocNumberingTest, TheFirstNumberIsOneAndAdvancingStoresIt)
{
    EXPECT_EQ(GetNewDocNumber(ctx(), 0, false, 3), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("orv_par")), 0);   // asking without advancing stores nothing
    EXPECT_EQ(GetNewDocNumber(ctx(), 0, true, 3), QStringLiteral("1"));
    EXPECT_EQ(counter("NewDocNumber0Point3"), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("select param_type from orv_par where param_name='NewDocNumber0Point3'")).toInt(), 0);
    EXPECT_EQ(GetNewDocNumber(ctx(), 0, true, 3), QStringLiteral("2"));
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(DocNumberingTest, CountersAreReadByTheLeadingNumberRule)
{
    struct Case {
        int type;
        QVariant stored;
        const char* next;
    };
    // Type 0 holds text, 2 a whole number and 1 a boolean. A stored true does not begin with a
    // number, so it counts as 0 and the next number is 1.
    const Case cases[] = {
        {0, QStringLiteral("15"), "16"}, {0, QStringLiteral("15/A"), "16"}, {0, QStringLiteral("A-15"), "1"},
        {0, QStringLiteral(" 0020 "), "21"}, {2, 41, "42"}, {1, true, "1"},
    };
    for (const Case& c : cases) {
        db().execute(QStringLiteral("delete from orv_par"));
        param(QStringLiteral("NewDocNumber1Point1"), c.type, c.stored);
        // Asked twice without advancing, the answer must stay the same, and the advancing call
        // must then store exactly the number that was announced.
        EXPECT_EQ(GetNewDocNumber(ctx(), 1, false, 1), QString::fromLatin1(c.next)) << c.stored.toString().toStdString();
        EXPECT_EQ(GetNewDocNumber(ctx(), 1, false, 1), QString::fromLatin1(c.next));
        EXPECT_EQ(GetNewDocNumber(ctx(), 1, true, 1), QString::fromLatin1(c.next));
        // The advanced number is found in text_value even where the counter began as a boolean or
        // a whole number.
        EXPECT_EQ(counter("NewDocNumber1Point1"), QString::fromLatin1(c.next));
    }
}

TEST_P(DocNumberingTest, SettingMovesTheCounterForwardOnlyUnlessForced)
{
    struct Case {
        const char* given;
        bool force;
        const char* stored;
        const char* next;
    };
    // The counter stands at 15 before each case. An unforced value is stored only if it is higher
    // as a number: "  0020 " counts as 20 and is stored trimmed but with its zeros. "abc" counts
    // as 0, so it is refused unless forced, and then the series starts again at 1.
    const Case cases[] = {
        {"10", false, "15", "16"}, {"10", true, "10", "11"}, {"16", false, "16", "17"}, {"15", false, "15", "16"},
        {"  0020 ", false, "0020", "21"}, {"abc", false, "15", "16"}, {"abc", true, "abc", "1"},
    };
    for (const Case& c : cases) {
        db().execute(QStringLiteral("delete from orv_par"));
        param(QStringLiteral("NewDocNumber0Point3"), 0, QStringLiteral("15"));
        SetNewDocNumber(ctx(), QString::fromLatin1(c.given), 0, 3, c.force);
        EXPECT_EQ(counter("NewDocNumber0Point3"), QString::fromLatin1(c.stored)) << c.given << " " << c.force;
        EXPECT_EQ(GetNewDocNumber(ctx(), 0, false, 3), QString::fromLatin1(c.next)) << c.given << " " << c.force;
    }
    db().execute(QStringLiteral("delete from orv_par"));
    SetNewDocNumber(ctx(), QStringLiteral("0"), 7, 2, false);   // below the first number: no counter made
    EXPECT_EQ(count(QStringLiteral("orv_par")), 0);
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(DocNumberingTest, SeriesOfTypesAndDepartmentsAreSeparate)
{
    EXPECT_EQ(GetNewDocNumber(ctx(), 0, true, 1), QStringLiteral("1"));
    EXPECT_EQ(GetNewDocNumber(ctx(), 0, true, 1), QStringLiteral("2"));
    EXPECT_EQ(GetNewDocNumber(ctx(), kFiscalNumberSeries, true, 1), QStringLiteral("1"));
    EXPECT_EQ(GetNewDocNumber(ctx(), 0, true, 2), QStringLiteral("1"));
    EXPECT_EQ(counter("NewDocNumber0Point1"), QStringLiteral("2"));
    EXPECT_EQ(counter("NewDocNumber99Point1"), QStringLiteral("1"));
    EXPECT_EQ(counter("NewDocNumber0Point2"), QStringLiteral("1"));
}

TEST_P(DocNumberingTest, InsideTheCallersTransactionTheNumberBelongsToIt)
{
    param(QStringLiteral("NewDocNumber0Point1"), 0, QStringLiteral("15"));
    {
        // Nothing commits this transaction, so leaving the block rolls it back and the advance to
        // 16 is lost with it.
        Transaction t(db());
        EXPECT_EQ(GetNewDocNumber(ctx(), 0, true, 1), QStringLiteral("16"));
        // The advance must not commit or end a transaction that the caller opened.
        EXPECT_TRUE(db().inTransaction());
    }
    EXPECT_EQ(counter("NewDocNumber0Point1"), QStringLiteral("15"));

    Transaction t(db());
    // After the rollback the counter is 15 again, so 16 is given out a second time.
    EXPECT_EQ(GetNewDocNumber(ctx(), 0, true, 1), QStringLiteral("16"));
    SetNewDocNumber(ctx(), QStringLiteral("30"), 0, 1, false);
    t.commit();
    EXPECT_EQ(counter("NewDocNumber0Point1"), QStringLiteral("30"));
}

TEST_P(DocNumberingTest, ACounterThatCannotBeWrittenRaisesAndLeavesTheCallersTransactionUsable)
{
    param(QStringLiteral("NewDocNumber0Point1"), 0, QStringLiteral("15"));
    // Just the value '16' is refused, which is the next number after 15, so the advance fails
    // while the later 20 passes. In PostgreSQL, "not valid" skips the rows already there but still
    // checks new writes.
    db().execute(isPostgres() ? QStringLiteral("alter table orv_par add constraint no_counter check (text_value <> '16') not valid")
                              : QStringLiteral("create trigger no_counter before update on orv_par when new.text_value = '16'"
                                               " begin select raise(abort, 'refused'); end"));
    Transaction t(db());
    // Written before the failure, this row must survive it. PostgreSQL refuses further statements
    // after an error until a rollback, so the failed write has to be undone on its own for the
    // caller to go on.
    param(QStringLiteral("Written"), 0, QStringLiteral("before"));
    EXPECT_TRUE(raisesIn(QStringLiteral("GetNewDocNumber"), [&] { GetNewDocNumber(ctx(), 0, true, 1); }));
    SetNewDocNumber(ctx(), QStringLiteral("20"), 0, 1, false);   // the caller goes on in its transaction
    t.commit();
    EXPECT_EQ(counter("NewDocNumber0Point1"), QStringLiteral("20"));
    EXPECT_EQ(counter("Written"), QStringLiteral("before"));
}

TEST_P(DocNumberingTest, TwoWorkstationsAskingAtOnceNeverGetTheSameNumber)
{
    constexpr int perWorkstation = 25;
    const QString root = tempPath();
    const QString connection = database().connectionString();
    // Each thread writes only to its own slot, so no lock is needed as long as the slots are read
    // after both joins.
    QList<QString> got[2];
    QString failures[2];
    auto run = [&](int w) {
        // An exception that leaves a thread's function ends the whole program, so it is kept as
        // text and checked after the join.
        try {
            // Each thread makes its own workstation: a connection belongs to the thread that opened it.
            TestWorkstation ws(root + QStringLiteral("/race%1").arg(w), connection);
            for (int i = 0; i < perWorkstation; ++i)
                got[w] << GetNewDocNumber(*ws.ctx, 0, true, 5);
            if (!ws.ui.messages.isEmpty())
                failures[w] = ws.ui.messages.first().text;
        } catch (const std::exception& e) {
            failures[w] = QString::fromLocal8Bit(e.what());
        }
    };
    std::thread first(run, 0);
    std::thread second(run, 1);
    first.join();
    second.join();
    EXPECT_TRUE(failures[0].isEmpty()) << failures[0].toStdString();
    EXPECT_TRUE(failures[1].isEmpty()) << failures[1].toStdString();

    QSet<int> numbers;
    for (const auto& list : got)
        for (const QString& n : list)
            numbers.insert(n.toInt());
    EXPECT_EQ(numbers.size(), 2 * perWorkstation);   // no number given twice
    // With 50 different numbers and each of 1 to 50 among them, the two threads have left no gap
    // either.
    for (int n = 1; n <= 2 * perWorkstation; ++n)
        EXPECT_TRUE(numbers.contains(n)) << n;
    EXPECT_EQ(counter("NewDocNumber0Point5"), QString::number(2 * perWorkstation));
}

ORV_ON_BOTH_ENGINES(DocNumberingTest);

} // namespace
