/*
 * Checks how settings in the table orv_par are read and written through GetORVParam and
 * SetORVParam, on both database engines. Tests that need a particular row write it by plain SQL,
 * past the setter. Outside a posting a read sees the row as it is; inside one, answers are held,
 * so the posting tests change rows behind its back or roll a level back to tell a held answer from
 * a fresh one. The price level names, the rate and document numbers are checked on top of this,
 * and the date serials in which a date is stored are tested without a database.
 */
#include "db/transaction.h"
#include "db/connection.h"
#include "session/global_params.h"
#include "db/value.h"
#include "common/documents/doc_numbering.h"
#include "support/in_posting.h"
#include "support/main_schema_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

// The type code of a row chooses the column that holds its value: 0 text_value, 1 bool_value, 2
// long_value, 3 double_value.
class GlobalParamsTest : public MainSchemaTest {
protected:
    // Fills all four value columns at once and accepts any type code, so a test can build rows
    // whose unused columns hold misleading values.
    void put(const QString& name, int type, const QVariant& text, const QVariant& b, const QVariant& l, const QVariant& d)
    {
        db().execute(QStringLiteral("insert into orv_par (param_name, param_type, text_value, bool_value, long_value, double_value) "
                                    "values (?, ?, ?, ?, ?, ?)"),
                     {name, type, text, b, l, d});
    }
    QVariant column(const QString& name, const char* col)
    {
        // A column name can't be bound as a parameter, so it is put into the statement text;
        // callers pass fixed names from this file.
        return db().scalar(QStringLiteral("select %1 from orv_par where param_name=?").arg(QLatin1String(col)), {name});
    }
};

TEST_P(GlobalParamsTest, ReadsAreTypedByTheRowAndMissingRowsGiveTheDefault)
{
    const QVariant null = nullValue();
    // Every column is filled, so only the type code 0 can explain why the text is the answer. The
    // blanks around it are trimmed on reading.
    put(QStringLiteral("Firm"), 0, QStringLiteral("  Acme Ltd "), true, 5, 2.5);
    put(QStringLiteral("NullText"), 0, null, null, null, null);
    // In these Null rows the other columns hold values: a read that fell back to one of them would
    // give "x" or 1 in place of false.
    put(QStringLiteral("NullBool"), 1, QStringLiteral("x"), null, 1, 1.0);
    put(QStringLiteral("NullLong"), 2, QStringLiteral("x"), 1, null, 1.0);
    put(QStringLiteral("NullDouble"), 3, QStringLiteral("x"), 1, 1, null);
    put(QStringLiteral("Counter"), 2, null, null, 41, null);
    // Type 7 belongs to no column, so the caller's default is the answer although the row exists.
    put(QStringLiteral("Odd"), 7, QStringLiteral("x"), 1, 1, 1.0);

    struct Case {
        const char* name;
        QVariant defaultValue;
        QVariant expected;
    };
    // The defaults often differ in type or value from the expected answer. Firm is asked for with
    // the number 0 and still gives text, because the row decides the type.
    const Case cases[] = {
        {"Firm", 0, QStringLiteral("Acme Ltd")},
        {"  firm  ", QString(), QStringLiteral("Acme Ltd")},   // trimmed name, any letter case
        {"NullText", QStringLiteral("dflt"), QString()},       // a row wins even with Null
        {"NullBool", true, false},
        {"NullLong", 9, 0},
        {"NullDouble", 9.5, 0.0},
        {"Counter", 0, 41},
        {"Odd", QStringLiteral("dflt"), QStringLiteral("dflt")},
        {"Missing", QDate(1980, 1, 1), QDate(1980, 1, 1)},
    };
    for (const Case& c : cases) {
        const QVariant v = GetORVParam(ctx(), QString::fromLatin1(c.name), c.defaultValue);
        EXPECT_EQ(v, c.expected) << c.name;
        // Needed beside the comparison above, since QVariant treats an int 0 and a double 0.0 as
        // equal.
        EXPECT_EQ(v.typeId(), c.expected.typeId()) << c.name;
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(GlobalParamsTest, WritesAddTheRowOrChangeItsTypeAndValueColumnOnly)
{
    // The name is trimmed before it is stored; the read and the count of one row below rely on
    // that.
    SetORVParam(ctx(), QStringLiteral(" NewName "), 0, QStringLiteral("first"));
    EXPECT_EQ(GetORVParam(ctx(), QStringLiteral("NewName"), {}), QStringLiteral("first"));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from orv_par")).toInt(), 1);

    // The text "12" is converted to the number 12 for long_value. The old text_value stays behind,
    // but the new type code hides it from reads.
    SetORVParam(ctx(), QStringLiteral("NewName"), 2, QStringLiteral("12"));
    EXPECT_EQ(GetORVParam(ctx(), QStringLiteral("NewName"), {}), 12);
    EXPECT_EQ(column(QStringLiteral("NewName"), "text_value").toString(), QStringLiteral("first"));
    EXPECT_EQ(column(QStringLiteral("NewName"), "param_type").toInt(), 2);

    SetORVParam(ctx(), QStringLiteral("Flag"), 1, true);
    EXPECT_EQ(GetORVParam(ctx(), QStringLiteral("Flag"), false), true);
    SetORVParam(ctx(), QStringLiteral("StartDocumentView"), 3, QDateTime(QDate(2024, 1, 2), QTime(12, 0)));
    // A date is stored as a day count with the time as fraction: 2 January 2024 is day 45293 and
    // noon adds 0.5.
    EXPECT_DOUBLE_EQ(GetORVParam(ctx(), QStringLiteral("StartDocumentView"), 0).toDouble(), 45293.5);
    EXPECT_EQ(variantToDate(GetORVParam(ctx(), QStringLiteral("StartDocumentView"), 0)), QDateTime(QDate(2024, 1, 2), QTime(12, 0)));
    // NewName, Flag and StartDocumentView: the second write of NewName changed its row and added
    // none.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from orv_par")).toInt(), 3);
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(GlobalParamsTest, AValueThatDoesNotConvertRaisesAndNothingIsSaved)
{
    SetORVParam(ctx(), QStringLiteral("Counter"), 0, QStringLiteral("old"));
    // The conversion must fail before the row is touched. Had the type changed to 2 without a
    // value, the next read would give 0 and the old text would be lost to callers.
    EXPECT_THROW(SetORVParam(ctx(), QStringLiteral("Counter"), 2, QStringLiteral("abc")), Error);
    EXPECT_EQ(column(QStringLiteral("Counter"), "param_type").toInt(), 0);
    EXPECT_TRUE(isNullValue(column(QStringLiteral("Counter"), "long_value")));
    EXPECT_EQ(GetORVParam(ctx(), QStringLiteral("Counter"), {}), QStringLiteral("old"));
}

TEST_P(GlobalParamsTest, ASaveTheDatabaseRefusesAnswersFalse)
{
    // A database that refuses every change to the table.
    if (isPostgres()) {
        // PostgreSQL needs a function for the trigger to call, and one trigger can serve both
        // insert and update. SQLite takes one event per trigger, hence the two below.
        db().execute(QStringLiteral("create function orv_par_refuse() returns trigger language plpgsql as "
                                    "$$ begin raise exception 'refused'; end $$"));
        db().execute(QStringLiteral("create trigger orv_par_refuse before insert or update on orv_par "
                                    "for each row execute function orv_par_refuse()"));
    } else {
        db().execute(QStringLiteral("create trigger orv_par_refuse_i before insert on orv_par begin select raise(abort, 'refused'); end"));
        db().execute(QStringLiteral("create trigger orv_par_refuse_u before update on orv_par begin select raise(abort, 'refused'); end"));
    }
    EXPECT_THROW(SetORVParam(ctx(), QStringLiteral("LastDocNumber"), 2, 5), Error);

    // Inside a caller's transaction the refusal leaves that transaction usable.
    Transaction t(db());
    // PostgreSQL refuses further statements in a transaction after an error until it is rolled
    // back to a savepoint, so the count below succeeds only if the failed save has undone itself
    // that far.
    EXPECT_THROW(SetORVParam(ctx(), QStringLiteral("LastDocNumber"), 2, 6), Error);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from orv_par")).toInt(), 0);
    t.commit();
}

TEST_P(GlobalParamsTest, PriceLevelNamesAndRateHaveTheirDefaults)
{
    // Level 1 has a default name of its own; levels 2 to 15 are numbered, which makes 15 names
    // with level n at index n - 1.
    QStringList expected{QStringLiteral("cena_rozn_sprav")};
    for (int n = 2; n <= 15; ++n)
        expected << QStringLiteral("cena_rozn%1").arg(n);
    EXPECT_EQ(GetPriceListNames(ctx()), expected);
    EXPECT_EQ(current_kurs(ctx()), 1.0);

    SetORVParam(ctx(), QStringLiteral("CenaRoznName3"), 0, QStringLiteral("Wholesale"));
    SetORVParam(ctx(), QStringLiteral("current_kurs"), 3, 41.25);
    // CenaRoznName3 is level 3, so index 2.
    expected[2] = QStringLiteral("Wholesale");
    EXPECT_EQ(GetPriceListNames(ctx()), expected);
    EXPECT_EQ(current_kurs(ctx()), 41.25);

    // A rate that is present but unreadable raises an error; the default of 1.0 is for a missing
    // row only.
    SetORVParam(ctx(), QStringLiteral("current_kurs"), 0, QStringLiteral("not a rate"));
    EXPECT_THROW(current_kurs(ctx()), Error);
}

TEST_P(GlobalParamsTest, WithinAPostingAReadHoldsUntilAWriteOrTheEndOfItsLevel)
{
    put(QStringLiteral("Rate"), 3, nullValue(), nullValue(), nullValue(), 2.0);
    // The default 1 differs from every rate used below, so a row that was not found can't pass for
    // a right answer.
    const auto rate = [&] { return GetORVParam(ctx(), QStringLiteral("Rate"), 1).toDouble(); };
    {
        InPosting posting(ctx());
        EXPECT_EQ(rate(), 2.0);
        // A missing parameter answers each caller's own default.
        EXPECT_EQ(GetORVParam(ctx(), QStringLiteral("Missing"), 7), 7);
        // The first caller's default of 7 must not be remembered as the value of the missing
        // parameter.
        EXPECT_EQ(GetORVParam(ctx(), QStringLiteral("Missing"), QStringLiteral("x")), QStringLiteral("x"));
        SetORVParam(ctx(), QStringLiteral("Rate"), 3, 3.0);
        EXPECT_EQ(rate(), 3.0);
        // The write must also end what the posting knew about the row being absent.
        SetORVParam(ctx(), QStringLiteral("Missing"), 2, 5);
        EXPECT_EQ(GetORVParam(ctx(), QStringLiteral("Missing"), 7), 5);
        {
            // Never committed, so the end of this block rolls the write back. The held 4.0 has to
            // go with it, or the posting would work on with a rate the database does not have.
            Transaction undone(db());
            SetORVParam(ctx(), QStringLiteral("Rate"), 3, 4.0);
            EXPECT_EQ(rate(), 4.0);
        }
        EXPECT_EQ(rate(), 3.0);   // the write went with its level
        // A document counter taken in the posting reads at its new value.
        const QString next = GetNewDocNumber(ctx(), 1, false, 0);
        // With true the number is taken, with false it is only looked up: the first two calls
        // agree and the third moves on. A counter still held at its old value would make the third
        // repeat the number.
        EXPECT_EQ(GetNewDocNumber(ctx(), 1, true, 0), next);
        EXPECT_NE(GetNewDocNumber(ctx(), 1, false, 0), next);
    }
    // Nothing read in a posting outlives it.
    db().execute(QStringLiteral("update orv_par set double_value=9 where param_name='Rate'"));
    // The row was changed by plain SQL after the first posting ended, so 9.0 shows that its held
    // 3.0 is gone.
    InPosting next(ctx());
    EXPECT_EQ(rate(), 9.0);
}

TEST_P(GlobalParamsTest, SettingsReadTogetherForAPostingAnswerAsTheirOwnReadsWould)
{
    const QVariant null = nullValue();
    put(QStringLiteral("Firm"), 0, QStringLiteral("  Acme Ltd "), true, 5, 2.5);
    put(QStringLiteral("NullBool"), 1, QStringLiteral("x"), null, 1, 1.0);
    put(QStringLiteral("Counter"), 2, null, null, 41, null);
    put(QStringLiteral("Rate"), 3, null, null, null, 2.5);
    put(QStringLiteral("Odd"), 7, QStringLiteral("x"), 1, 1, 1.0);
    struct Case {
        const char* name;
        QVariant defaultValue;
        QVariant expected;
    };
    // Firm is asked for twice, in different spellings, and Missing has no row: names read together
    // must cope with duplicates and gaps.
    const Case cases[] = {
        {"Firm", 0, QStringLiteral("Acme Ltd")},
        {"  firm  ", QString(), QStringLiteral("Acme Ltd")},   // trimmed, any letter case: the same row
        {"NullBool", true, false},
        {"Counter", 0, 41},
        {"RATE", 0, 2.5},
        {"Odd", QStringLiteral("dflt"), QStringLiteral("dflt")},
        {"Missing", 7, 7},
    };
    QStringList names;
    for (const Case& c : cases)
        names << QString::fromLatin1(c.name);

    // Outside a posting nothing is kept: each read sees the row as it is.
    ReadORVParamsForPosting(ctx(), names);
    db().execute(QStringLiteral("update orv_par set long_value=42 where param_name='Counter'"));
    EXPECT_EQ(GetORVParam(ctx(), QStringLiteral("Counter"), 0), 42);
    // Puts back the 41 that the table of cases expects.
    db().execute(QStringLiteral("update orv_par set long_value=41 where param_name='Counter'"));

    InPosting posting(ctx());
    ReadORVParamsForPosting(ctx(), names);
    // Changed behind the posting's back (no write of its own, no level): the posting keeps what
    // it read together, so these answers are the ones read together.
    db().execute(QStringLiteral("update orv_par set text_value='Other', long_value=1, double_value=9, bool_value=1"));
    // Absence is held too: Missing must go on answering the default 7, not the 3 stored here.
    db().execute(QStringLiteral("insert into orv_par (param_name, param_type, long_value) values ('Missing', 2, 3)"));
    for (const Case& c : cases) {
        const QVariant v = GetORVParam(ctx(), QString::fromLatin1(c.name), c.defaultValue);
        EXPECT_EQ(v, c.expected) << c.name;
        EXPECT_EQ(v.typeId(), c.expected.typeId()) << c.name;
    }
    // A name not read together is read when asked.
    put(QStringLiteral("Later"), 2, null, null, 8, null);
    // The row was added after the joint read, so 8 can only come from the database.
    EXPECT_EQ(GetORVParam(ctx(), QStringLiteral("Later"), 0), 8);
}

ORV_ON_BOTH_ENGINES(GlobalParamsTest);

TEST(DateSerial, DaysSince1899WithTheTimeAsFraction)
{
    EXPECT_EQ(dateToSerial(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    EXPECT_EQ(dateToSerial(QDateTime(QDate(1980, 1, 1), QTime(0, 0))), 29221.0);
    // Before day zero the time still counts away from it: 29 December is day -1 and six o'clock a
    // quarter, giving -1.25, not -0.75. The next check reads the same serial back.
    EXPECT_EQ(dateToSerial(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    EXPECT_EQ(serialToDate(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_EQ(serialToDate(45293.75), QDateTime(QDate(2024, 1, 2), QTime(18, 0)));
}

} // namespace
