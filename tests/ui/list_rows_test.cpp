/*
 * Checks how list rows are sorted and found by key, and how client groups are read by kind. The
 * first suite works on a table of three items through one recordset, rs, whose sort, filter and
 * position carry over from step to step within a test, so the order of the calls matters.
 * ValueToBkm turns a key into a bookmark and FieldAtBookmark reads a field there, while
 * filteredClone gives a second view with the same filter and sort. The second suite adds groups
 * and reads them back through readClientGroups.
 */
#include "ui/bookmarks.h"
#include "ui/client_groups.h"
#include "ui/sort_text.h"

#include "db/query_runner.h"
#include "support/main_schema_fixture.h"

namespace orv::test {
namespace {

class ListRows : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Both variants compare names with letter case ignored, citext on PostgreSQL and collate
        // nocase on SQLite.
        db().execute(isPostgres() ? QStringLiteral("create table item (item_number serial primary key, name citext, qty integer)")
                                  : QStringLiteral("create table item (item_number integer primary key autoincrement, name text collate nocase, qty integer)"));
        // The keys follow the order of insertion: b is 1, a is 2, c is 3. Key order and name order
        // differ, so a sort by name is visible.
        db().execute(QStringLiteral("insert into item (name, qty) values ('b', 2), ('a', 1), ('c', 3)"));
        rs = OpenRecordset(db(), QStringLiteral("select * from item order by item_number"));
    }
    RecordsetPtr rs;
};

TEST_P(ListRows, SortReverseAlternatesOnOneFieldAndStartsAscendingOnAnother)
{
    EXPECT_FALSE(SortReverse(*rs, QStringLiteral("name")));
    // Ascending order leaves a space after the field name where "Desc" would stand; the text is
    // compared exactly, so the space counts.
    EXPECT_EQ(rs->sort(), QStringLiteral("name "));
    EXPECT_EQ(rs->value(QStringLiteral("name")).toString(), QStringLiteral("a"));
    EXPECT_TRUE(SortReverse(*rs, QStringLiteral("name")));
    EXPECT_EQ(rs->sort(), QStringLiteral("name Desc"));
    rs->moveFirst();
    EXPECT_EQ(rs->value(QStringLiteral("name")).toString(), QStringLiteral("c"));
    EXPECT_FALSE(SortReverse(*rs, QStringLiteral("NAME")));
    // The new field starts ascending and replaces the old one in the sort text.
    EXPECT_FALSE(SortReverse(*rs, QStringLiteral("qty")));
    EXPECT_EQ(rs->sort(), QStringLiteral("qty "));
    // A blank field name returns false and leaves the sort on qty as it was.
    EXPECT_FALSE(SortReverse(*rs, QStringLiteral("  ")));
    EXPECT_EQ(rs->sort(), QStringLiteral("qty "));
    EXPECT_EQ(sortTextOf(QStringLiteral("kol"), true, QStringLiteral("tovar_name")), QStringLiteral("kol Desc, tovar_name"));
    EXPECT_EQ(sortTextOf(QStringLiteral("kol"), false, QStringLiteral("tovar_name")), QStringLiteral("kol , tovar_name"));
}

TEST_P(ListRows, KeysToBookmarksWithoutMovingTheList)
{
    rs->setSort(QStringLiteral("name"));
    // The list is parked on its last row, c, so a search that moved the position would show in the
    // bookmark comparison below.
    rs->moveLast();
    const auto at = rs->bookmark();
    const auto b = ValueToBkm(*rs, 1);   // the row 'b'
    ASSERT_TRUE(b);
    EXPECT_EQ(rs->bookmark(), at);
    EXPECT_EQ(FieldAtBookmark(*rs, *b, QStringLiteral("name")), QVariant(QStringLiteral("b")));
    // A missing key: the first row of the list as sorted.
    const auto first = ValueToBkm(*rs, 99);
    ASSERT_TRUE(first);
    EXPECT_EQ(FieldAtBookmark(*rs, *first, QStringLiteral("name"))->toString(), QStringLiteral("a"));
    EXPECT_FALSE(FieldAtBookmark(*rs, *first, QStringLiteral("no_such_field")));

    RecordsetPtr empty = OpenRecordset(db(), QStringLiteral("select * from item where item_number < 0"));
    // With no rows there is no first row to fall back on, so the result is empty.
    EXPECT_FALSE(ValueToBkm(*empty, 1));
}

// A key is looked for among the rows as the list shows them: a row added after the sort stays
// at the end of the list, and a key no row has gives the list's own first row.
TEST_P(ListRows, KeysAreLookedForInTheListAsItShowsItsRows)
{
    // Opened again with optimistic locking, as this test adds a row through rs.
    rs = OpenRecordset(db(), QStringLiteral("select * from item order by item_number"), {}, LockType::Optimistic);
    // The filter leaves b with 2 and c with 3; a has 1 and drops out.
    rs->setFilter(QStringLiteral("qty > 1"));
    rs->setSort(QStringLiteral("name"));
    rs->addNew();
    // "0" sorts before the letters, so a list that sorted itself again would put this row first
    // instead of last.
    rs->setValue(QStringLiteral("name"), QStringLiteral("0"));
    rs->setValue(QStringLiteral("qty"), 5);
    rs->update();
    // The database assigns the key, so it is read back after the update while the new row is still
    // current.
    const int added = rs->value(QStringLiteral("item_number")).toInt();
    rs->moveFirst();
    const auto shownFirst = rs->bookmark();

    RecordsetPtr shown = filteredClone(*rs);
    QStringList names;
    for (shown->moveFirst(); !shown->eof(); shown->moveNext())
        names << shown->value(QStringLiteral("name")).toString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("0")}));
    EXPECT_EQ(shown->filter(), rs->filter());
    EXPECT_EQ(shown->sort(), rs->sort());

    const auto found = ValueToBkm(*rs, added);
    ASSERT_TRUE(found);
    EXPECT_EQ(FieldAtBookmark(*rs, *found, QStringLiteral("name")), QVariant(QStringLiteral("0")));
    EXPECT_EQ(ValueToBkm(*rs, 99), std::optional<Recordset::Bookmark>(shownFirst));
    // The row filtered out is not among them.
    EXPECT_EQ(ValueToBkm(*rs, 2), std::optional<Recordset::Bookmark>(shownFirst));

    // A row deleted through another view of the rows leaves the list and its searches.
    RecordsetPtr other = rs->clone();
    // The row is looked up by name, so the test does not rely on where the clone starts or how it
    // is ordered.
    other->moveFirst();
    while (!other->eof() && other->value(QStringLiteral("name")).toString() != QLatin1String("b"))
        other->moveNext();
    // Stops the test if b was not found, as the delete below needs a current row.
    ASSERT_FALSE(other->eof());
    other->deleteCurrent();
    RecordsetPtr after = filteredClone(*rs);
    // Of b, c and "0" two remain, and c moves up to first place.
    EXPECT_EQ(after->recordCount(), 2);
    after->moveFirst();
    EXPECT_EQ(after->value(QStringLiteral("name")).toString(), QStringLiteral("c"));
}

ORV_ON_BOTH_ENGINES(ListRows);

class ClientGroups : public MainSchemaTest {};

TEST_P(ClientGroups, ByNameAndKind)
{
    // The flag in post decides the list: 1 puts a group among the clients read with true, 0 among
    // the departments read with false.
    addRow(QStringLiteral("cli_group"), QStringLiteral("cli_group_number"), {{QStringLiteral("cli_group_name"), QStringLiteral("Wholesale")}, {QStringLiteral("post"), 1}});
    addRow(QStringLiteral("cli_group"), QStringLiteral("cli_group_number"), {{QStringLiteral("cli_group_name"), QStringLiteral("agents")}, {QStringLiteral("post"), 1}});
    addRow(QStringLiteral("cli_group"), QStringLiteral("cli_group_number"), {{QStringLiteral("cli_group_name"), QStringLiteral("Shops")}, {QStringLiteral("post"), 0}});
    const QList<ClientGroup> clients = readClientGroups(ctx(), true);
    ASSERT_EQ(clients.size(), 2);
    // The order ignores letter case. By character code "Wholesale" would come first, as W is 87
    // and a is 97.
    EXPECT_EQ(clients.at(0).name, QStringLiteral("agents"));
    EXPECT_EQ(clients.at(1).name, QStringLiteral("Wholesale"));
    const QList<ClientGroup> departments = readClientGroups(ctx(), false);
    ASSERT_EQ(departments.size(), 1);
    EXPECT_EQ(departments.at(0).name, QStringLiteral("Shops"));
}

ORV_ON_BOTH_ENGINES(ClientGroups);

} // namespace
} // namespace orv::test
