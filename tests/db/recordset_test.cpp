/*
 * Checks the recordset against real tables on both engines: reading and typing of values, lookup
 * of fields by name, optimistic writes, moves, filters, sorts, bookmarks and clones. The fixture
 * fills one goods table with four known rows, and the tests rely on their numbers, names and
 * price. Writes follow one path: setValue holds a pending value, update sends it and refuses it if
 * the row has changed meanwhile, and cancelUpdate drops it. Tests of conflicts use a second
 * connection, both to make the competing write and to see what was really committed.
 */
#include "session/error_report.h"
#include "db/query_runner.h"
#include "db/recordset.h"
#include "db/value.h"
#include "schema/schema_def.h"
#include "db/error.h"
#include "db/transaction.h"
#include "support/db_fixture.h"

#include <QDateTime>
#include <QFile>
#include <map>

using namespace orv;
using namespace orv::test;

namespace {

// The columns with a default let a row be inserted from a name alone, and the test of a new row
// expects exactly these defaults back. The note has none, so it stays Null until it is written.
TableDef goodsTable()
{
    return TableDef{QStringLiteral("tovar_t"),
                    {{QStringLiteral("tovar_number"), ColumnType::Identity},
                     {QStringLiteral("tovar_name"), ColumnType::Text, 100},
                     {QStringLiteral("cena"), ColumnType::Double, 0, false, QStringLiteral("0")},
                     {QStringLiteral("closed"), ColumnType::Flag, 0, false, QStringLiteral("0")},
                     {QStringLiteral("created"), ColumnType::DateTime, 0, false, QStringLiteral("NOW")},
                     {QStringLiteral("note"), ColumnType::Memo}},
                    {},
                    {}};
}

// Rows 1 to 4 are Молоко, хлеб, Масло and apple, all with cena 10.5. The tests name them by
// number, so a row added here or a changed order would break their expectations.
class RecordsetTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Returning from the base SetUp does not stop this one; after a skip or a fatal failure
        // there may be no database to fill.
        if (IsSkipped() || HasFatalFailure())
            return;
        ensureTables(db(), {goodsTable()});
        for (const char* name : {"Молоко", "хлеб", "Масло", "apple"})
            db().execute(QStringLiteral("insert into tovar_t (tovar_name, cena) values (?, ?)"), {QString::fromUtf8(name), 10.5});
    }
};

TEST_P(RecordsetTest, NewRowIsReadBackWithItsIdentityAndDefaults)
{
    // No row has number 0, so this opens with the fields and no rows: a recordset used only for
    // adding.
    auto rs = OpenRecordset(db(), QStringLiteral("select * from tovar_t where tovar_number=0"), {}, LockType::Optimistic);
    ASSERT_TRUE(rs->isOpen());
    EXPECT_TRUE(rs->eof());
    rs->addNew();
    rs->setValue(QStringLiteral("tovar_name"), QStringLiteral("Сыр"));
    rs->update();
    // The identity follows the four rows of the fixture. Only the name was set, so this and the
    // defaults below must have come back from the engine during update.
    EXPECT_EQ(rs->value(QStringLiteral("tovar_number")).toInt(), 5);
    EXPECT_EQ(rs->value(QStringLiteral("closed")).toInt(), 0);
    EXPECT_DOUBLE_EQ(rs->value(QStringLiteral("cena")).toDouble(), 0.0);
    const QDateTime created = rs->value(QStringLiteral("created")).toDateTime();
    EXPECT_TRUE(created.isValid());
    // The absolute difference is taken, so a stored time slightly ahead of the test's clock passes
    // too.
    EXPECT_LT(qAbs(created.secsTo(QDateTime::currentDateTime())), 120);
    // Null stays Null, distinct from an empty text.
    EXPECT_TRUE(isNullValue(rs->value(QStringLiteral("note"))));
    // In Qt this text is empty but not null, unlike QString(), so it must be stored as an empty
    // text. The same row is written a second time, which needs the identity read back above.
    rs->setValue(QStringLiteral("note"), QString(""));
    rs->update();
    // A new recordset reads the table, so the check does not rest on what the first one holds in
    // memory.
    auto again = OpenRecordset(db(), QStringLiteral("select * from tovar_t where tovar_number=5"));
    EXPECT_FALSE(isNullValue(again->value(QStringLiteral("note"))));
    EXPECT_EQ(again->value(QStringLiteral("note")).toString(), QString());
}

// Names are found again quickly by their text's address: a name made anew, a name in another
// case, and the same recordset opened again on other fields must each still find their own field.
TEST_P(RecordsetTest, FieldsAreFoundByNameWhateverTheNameAndAfterTheRecordsetIsOpenedAgain)
{
    Recordset rs;
    rs.open(db(), QStringLiteral("select tovar_number, tovar_name, cena from tovar_t where tovar_number=1"));
    // The same string object is used through both openings, so its text keeps its address while
    // the field moves from index 2 to 0. An index remembered from the first opening would give the
    // wrong field.
    const QString kept = QStringLiteral("cena");
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(rs.fieldIndex(kept), 2);
        EXPECT_EQ(rs.fieldIndex(QString::fromLatin1("tovar_name")), 1);   // made anew each pass, often at the same address
        // As long as tovar_name and made just after that temporary is gone, this text may get the
        // same address. A lookup trusting the address alone would answer 1 instead of -1.
        EXPECT_EQ(rs.fieldIndex(QString::fromLatin1("tovar_nam2")), -1);
        EXPECT_EQ(rs.fieldIndex(QString::fromLatin1("TOVAR_NUMBER")), 0);
    }
    rs.close();
    rs.open(db(), QStringLiteral("select cena, note, tovar_name from tovar_t where tovar_number=1"));
    EXPECT_EQ(rs.fieldIndex(kept), 0);
    EXPECT_EQ(rs.fieldIndex(QString::fromLatin1("tovar_name")), 2);
    // Found at 0 before, but not among the fields of the second query.
    EXPECT_EQ(rs.fieldIndex(QString::fromLatin1("tovar_number")), -1);
    EXPECT_DOUBLE_EQ(rs.value(kept).toDouble(), 10.5);
}

TEST_P(RecordsetTest, DatesFlagsAndNumbersReadTheSameOnBothEngines)
{
    const QDateTime when(QDate(2015, 3, 25), QTime(14, 3, 7));
    // The date and the flag go in as a QDateTime and a bool, so the binding is tested along with
    // the reading.
    db().execute(QStringLiteral("update tovar_t set created=?, closed=? where tovar_number=1"), {when, true});
    auto rs = OpenRecordset(db(), QStringLiteral("select tovar_number, created, closed, cena, max(created) as latest from tovar_t where tovar_number=1 group by tovar_number, created, closed, cena"));
    ASSERT_TRUE(rs->isOpen());
    EXPECT_EQ(rs->value(QStringLiteral("created")).typeId(), QMetaType::QDateTime);
    EXPECT_EQ(rs->value(QStringLiteral("created")).toDateTime(), when);
    // The result of max() has no declared column type in SQLite, yet it must come back as a date
    // and not as text. With one row in the group it equals the date just stored.
    EXPECT_EQ(rs->value(QStringLiteral("latest")).toDateTime(), when);
    // A flag reads as the number 0 or 1 on both engines, not as a bool, although a bool was bound.
    EXPECT_EQ(rs->value(QStringLiteral("closed")).typeId(), QMetaType::Int);
    EXPECT_EQ(rs->value(QStringLiteral("closed")).toInt(), 1);
    EXPECT_EQ(rs->value(QStringLiteral("TOVAR_NUMBER")).typeId(), QMetaType::Int);
    EXPECT_DOUBLE_EQ(rs->value(3).toDouble(), 10.5);
    // A date bound as a parameter compares correctly on both engines.
    auto later = OpenRecordset(db(), QStringLiteral("select count(*) from tovar_t where created >= ?"), {QDateTime(QDate(2015, 3, 25), QTime(14, 3, 7))});
    // Row 1 matches by equality alone, so the bound date must take the very form of the stored
    // one. The other rows carry the time of their insertion and may match too, hence "at least".
    EXPECT_GE(later->value(0).toInt(), 1);
}

// SQLite's own nocase collation, like, upper and lower fold only ASCII letters, so the Cyrillic
// cases pass there only if the connection brings its own comparison.
TEST_P(RecordsetTest, TextComparesWithoutRegardToCaseInCyrillicToo)
{
    struct Case {
        const char* where;
        int count;
    } cases[] = {
        {"tovar_name = 'МОЛОКО'", 1},
        {"tovar_name = 'молоко'", 1},
        {"tovar_name like 'ХЛ%'", 1},
        {"tovar_name like '%АСЛ%'", 1},
        {"upper(tovar_name) = 'APPLE'", 1},
        {"lower(tovar_name) = 'масло'", 1},
        {"tovar_name like 'м%'", 2},
    };
    // The last case, for example, finds both Молоко and Масло by a small м.
    for (const Case& c : cases) {
        auto rs = OpenRecordset(db(), QStringLiteral("select count(*) from tovar_t where ") + QString::fromUtf8(c.where));
        ASSERT_TRUE(rs->isOpen()) << c.where;
        EXPECT_EQ(rs->value(0).toInt(), c.count) << c.where;
    }
    // A bound value has to follow the same comparison as a literal written into the statement.
    auto bound = OpenRecordset(db(), QStringLiteral("select tovar_number from tovar_t where tovar_name = ?"), {QStringLiteral("МАСЛО")});
    EXPECT_EQ(bound->recordCount(), 1);
    auto ordered = OpenRecordset(db(), QStringLiteral("select tovar_name from tovar_t order by tovar_name"));
    QStringList names;
    for (; !ordered->eof(); ordered->moveNext())
        names << ordered->value(0).toString();
    // Latin comes before Cyrillic, and Масло before Молоко by the second letter.
    EXPECT_EQ(names, (QStringList{QStringLiteral("apple"), QStringLiteral("Масло"), QStringLiteral("Молоко"), QStringLiteral("хлеб")}));
}

TEST_P(RecordsetTest, SecondWriterOfTheSameRowIsRefusedAsAConflict)
{
    auto other = database().connect();
    auto mine = OpenRecordset(db(), QStringLiteral("select * from tovar_t where tovar_number=1"), {}, LockType::Optimistic);
    Recordset theirs;
    theirs.open(*other, QStringLiteral("select * from tovar_t where tovar_number=1"), {}, LockType::Optimistic);

    theirs.setValue(QStringLiteral("cena"), 11.25);
    theirs.update();
    // This recordset still believes cena is 10.5, while the table now has 11.25.
    mine->setValue(QStringLiteral("cena"), 99.0);
    try {
        mine->update();
        // Reached only if update did not throw. FAIL returns from the test and is no exception, so
        // the catch below does not swallow it.
        FAIL() << "the stale write went through";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), ErrorNumber::RowConflict);
    }
    // The refused 99.0 is still pending after the exception and has to be dropped explicitly.
    mine->cancelUpdate();
    // Nothing lost: the first writer's value is there, and a fresh read can be written.
    auto check = OpenRecordset(db(), QStringLiteral("select * from tovar_t where tovar_number=1"), {}, LockType::Optimistic);
    EXPECT_DOUBLE_EQ(check->value(QStringLiteral("cena")).toDouble(), 11.25);
    check->setValue(QStringLiteral("cena"), 12.0);
    EXPECT_NO_THROW(check->update());
    // A change to another column of the same row does not conflict.
    theirs.setValue(QStringLiteral("tovar_name"), QStringLiteral("Молоко 3%"));
    // Here theirs still holds cena 11.25 although the table has 12.0. The write goes through
    // because only the column being changed is compared with what was read.
    EXPECT_NO_THROW(theirs.update());
}

// A stale write inside a transaction fails the whole transaction: the caller is told of the
// conflict (at the write or at the commit), and none of the transaction's other writes, sent
// before it or waiting with it, is committed.
TEST_P(RecordsetTest, AConflictInsideATransactionCommitsNoneOfItsOtherWrites)
{
    auto other = database().connect();
    auto stale = OpenRecordset(db(), QStringLiteral("select * from tovar_t where tovar_number=1"), {}, LockType::Optimistic);
    auto fresh = OpenRecordset(db(), QStringLiteral("select * from tovar_t where tovar_number=2"), {}, LockType::Optimistic);
    // Done after both recordsets were read and before the transaction begins, so stale is out of
    // date from the start.
    other->execute(QStringLiteral("update tovar_t set cena = 11.25 where tovar_number = 1"));

    // Set only for a row conflict; another Error leaves it false and the test fails.
    bool told = false;
    try {
        // Declared inside the try, so an exception destroys it, and with it ends the transaction,
        // before the catch runs. That is why the connection must be out of the transaction below.
        Transaction t(db());
        db().execute(QStringLiteral("insert into tovar_t (tovar_name, cena) values ('Сыр', 3)"));
        fresh->setValue(QStringLiteral("cena"), 20.0);
        fresh->update();
        stale->setValue(QStringLiteral("cena"), 99.0);
        // No FAIL follows, since this write may wait and be refused only at the commit.
        stale->update();
        t.commit();
    } catch (const Error& e) {
        told = e.number() == ErrorNumber::RowConflict;
    }
    EXPECT_TRUE(told) << "the conflict was not reported";
    EXPECT_FALSE(db().inTransaction());
    const auto cena = [&](int goods) {
        // Asked through the other connection, which sees only committed data; db() could show its
        // own uncommitted writes.
        return other->scalar(QStringLiteral("select cena from tovar_t where tovar_number = ?"), {goods}).toDouble();
    };
    EXPECT_DOUBLE_EQ(cena(1), 11.25);
    // 10.5 is the fixture's value. The write of 20.0 had no conflict of its own, but it must fall
    // with the rest.
    EXPECT_DOUBLE_EQ(cena(2), 10.5) << "a write of the failed transaction was committed";
    EXPECT_EQ(other->scalar(QStringLiteral("select count(*) from tovar_t where tovar_name = 'Сыр'")).toInt(), 0)
        << "a write of the failed transaction was committed";
}

TEST_P(RecordsetTest, AStatementTheEngineRefusesRaisesItsOwnWordsAndShowsNothing)
{
    // Cleared first, so the check at the end concerns this statement only: the error is raised to
    // the caller, and no message is shown on the way.
    ui().clear();
    const QString sql = QStringLiteral("select * from no_such_table where n = ?");
    try {
        OpenRecordset(db(), sql, {1});
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), ErrorNumber::StatementFailed);
        EXPECT_TRUE(e.description().contains(QStringLiteral("no_such_table"), Qt::CaseInsensitive)) << e.description().toStdString();
        // The engine's message as a user reads it: one line, no driver-made statement names.
        EXPECT_FALSE(e.description().contains(QLatin1Char('\n')));
        EXPECT_FALSE(e.description().contains(QStringLiteral("qpsqlpstmt"), Qt::CaseInsensitive));
        EXPECT_FALSE(e.description().startsWith(QStringLiteral("ERROR")));
        // The statement is kept as the caller wrote it, with its question mark in place of the
        // parameter.
        EXPECT_EQ(e.statement(), sql);
        EXPECT_FALSE(e.inTransaction());
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(RecordsetTest, MovesFindFilterSortBookmarksAndClones)
{
    auto rs = OpenRecordset(db(), QStringLiteral("select * from tovar_t order by tovar_number"), {}, LockType::Optimistic);
    EXPECT_EQ(rs->recordCount(), 4);
    // Positions count from 1, unlike the rows of a model or the index of a field.
    EXPECT_EQ(rs->absolutePosition(), 1);
    rs->moveLast();
    EXPECT_EQ(rs->value(QStringLiteral("tovar_name")).toString(), QStringLiteral("apple"));
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    // Past the last row there is no current one: the position becomes a negative mark and reading
    // a value throws.
    EXPECT_EQ(rs->absolutePosition(), -3);
    EXPECT_THROW(rs->value(0), Error);
    rs->moveFirst();
    rs->movePrevious();
    EXPECT_TRUE(rs->bof());

    rs->moveFirst();
    // Compares without regard to case, as the engines do, and stops at row 3.
    EXPECT_TRUE(rs->find(QStringLiteral("tovar_name = 'МАСЛО'")));
    EXPECT_EQ(rs->absolutePosition(), 3);
    const auto mark = rs->bookmark();
    // The recordset's own conditions take * as the wildcard, not the % of SQL. A search that finds
    // nothing leaves the recordset at the end, so only the bookmark taken before leads back.
    EXPECT_FALSE(rs->find(QStringLiteral("tovar_name LIKE 'zz*'")));
    EXPECT_TRUE(rs->eof());
    rs->setBookmark(mark);
    EXPECT_EQ(rs->value(QStringLiteral("tovar_number")).toInt(), 3);

    rs->setFilter(QStringLiteral("tovar_name LIKE 'м*' OR tovar_number = 4"));
    // Молоко and Масло by the pattern, and apple by its number; хлеб is left out.
    EXPECT_EQ(rs->recordCount(), 3);
    rs->setSort(QStringLiteral("tovar_name DESC"));
    EXPECT_EQ(rs->value(QStringLiteral("tovar_name")).toString(), QStringLiteral("Молоко"));
    rs->setFilter(QString());
    rs->setSort(QString());
    EXPECT_EQ(rs->recordCount(), 4);

    auto copy = rs->clone();
    copy->moveLast();
    // A clone has a position of its own, so its move to the last row leaves this one on the first.
    EXPECT_EQ(rs->absolutePosition(), 1);
    copy->setValue(QStringLiteral("cena"), 1.5);
    copy->update();
    rs->moveLast();
    EXPECT_DOUBLE_EQ(rs->value(QStringLiteral("cena")).toDouble(), 1.5);   // clones share rows
}

// A bookmark goes back to its row whatever happened to the view since it was taken: sorted,
// filtered, rows added through the recordset or a clone (before and after a bookmark was last
// set) or deleted; a row the view does not show, or a deleted one, is refused.
TEST_P(RecordsetTest, BookmarksFindTheirRowAcrossChangesOfTheView)
{
    auto rs = OpenRecordset(db(), QStringLiteral("select * from tovar_t order by tovar_number"), {}, LockType::Optimistic);
    std::map<int, Recordset::Bookmark> marks;
    for (; !rs->eof(); rs->moveNext())
        marks[rs->value(QStringLiteral("tovar_number")).toInt()] = rs->bookmark();
    // Adds a row through either recordset and keeps the bookmark that one gives, so rs is later
    // sent to rows by bookmarks taken from the clone.
    const auto addRow = [&](Recordset& through, const QString& name) {
        through.addNew();
        through.setValue(QStringLiteral("tovar_name"), name);
        through.update();
        marks[through.value(QStringLiteral("tovar_number")).toInt()] = through.bookmark();
    };
    // Goes to the row and compares both its number and the bookmark read back there, so landing on
    // a neighbour fails. The trace adds the number to a failure, as the calls share these lines.
    const auto goesTo = [&](int number) {
        SCOPED_TRACE(number);
        rs->setBookmark(marks.at(number));
        EXPECT_EQ(rs->value(QStringLiteral("tovar_number")).toInt(), number);
        EXPECT_EQ(rs->bookmark(), marks.at(number));
    };

    // Sets a bookmark before any row is added, so the later ones must also find rows that were not
    // there at that time.
    goesTo(3);
    addRow(*rs, QStringLiteral("Сыр"));   // 5
    goesTo(2);
    goesTo(5);
    EXPECT_EQ(rs->absolutePosition(), 5);
    auto copy = rs->clone();
    addRow(*copy, QStringLiteral("Квас"));   // 6
    goesTo(6);
    EXPECT_EQ(rs->absolutePosition(), 6);

    rs->setSort(QStringLiteral("tovar_name DESC"));
    // The sort has moved the rows, so a bookmark must lead to the row itself and not to the
    // position it was taken at.
    for (const int number : {1, 4, 6})
        goesTo(number);
    rs->setFilter(QStringLiteral("tovar_number <> 2"));
    // Row 2 still exists but the filter hides it; the refusal must not hinder the next bookmark.
    EXPECT_THROW(rs->setBookmark(marks.at(2)), Error);
    goesTo(1);

    rs->setFilter(QString());
    rs->setSort(QString());
    addRow(*copy, QStringLiteral("Чай"));   // 7, before this recordset sets a bookmark again
    goesTo(7);
    // With no sort or filter, the row added by the clone stands last in this recordset too.
    EXPECT_EQ(rs->absolutePosition(), 7);
    goesTo(2);

    goesTo(3);
    rs->deleteCurrent();
    EXPECT_THROW(rs->setBookmark(marks.at(3)), Error);
    // Row 4 has moved up a place since row 3 went, and its bookmark still finds it.
    goesTo(4);
}

TEST_P(RecordsetTest, DeleteThenMoveNextLandsOnTheFollowingRow)
{
    auto rs = OpenRecordset(db(), QStringLiteral("select * from tovar_t order by tovar_number"), {}, LockType::Optimistic);
    rs->moveNext();   // row 2
    rs->deleteCurrent();
    // The deleted row stays the current place but has no values to read.
    EXPECT_THROW(rs->value(0), Error);
    rs->moveNext();
    // One moveNext reaches row 3 and does not skip to 4, so a loop that deletes and moves on
    // visits the rows that follow.
    EXPECT_EQ(rs->value(QStringLiteral("tovar_number")).toInt(), 3);
    EXPECT_EQ(rs->recordCount(), 3);
    auto check = OpenRecordset(db(), QStringLiteral("select count(*) from tovar_t"));
    // A separate query shows that the delete reached the table at once, without an update.
    EXPECT_EQ(check->value(0).toInt(), 3);
}

ORV_ON_BOTH_ENGINES(RecordsetTest);

} // namespace
