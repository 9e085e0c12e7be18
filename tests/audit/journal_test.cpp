/*
 * Drives WriteSysJrn with entries of many kinds and reads the stored rows back from the local
 * journal database, to check which columns come from the caller's entry, from the document's
 * recordsets and from the user's rights. The database tests share the rows made in SetUp. They
 * write either directly, where the row is in the table once the call returns, or between
 * HoldJournalRows and ReleaseJournalRows, where the table stays empty until the release. Failures
 * are provoked by closing connections, dropping or renaming tables and adding triggers. Two
 * further tests need no database and pin how shared values overlay a row's own and how columns are
 * numbered.
 */
#include "db/connection.h"
#include "audit/journal.h"
#include "audit/journal_row.h"
#include "db/transaction.h"
#include "db/query_runner.h"
#include "db/recordset.h"
#include "db/value.h"
#include "support/main_schema_fixture.h"

#include <QSysInfo>

using namespace orv;
using namespace orv::test;

namespace {

// Fixture of the database tests: a department, a user with rights there, a goods item and a
// document with one line. Some values are Null, and the first test expects them stored as 0:
// sprav, 02edit, articl_number and serial_number.
class JournalTest : public MainSchemaTest {
protected:
    void SetUp() override
    {
        MainSchemaTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so without
        // this check the lines below would go on to use a database that may not have been set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A fixed clock lets date_oper_client be compared to the second. date_oper_base does not
        // follow it, as the journal table fills that column by its own default.
        ctx().setClock([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); });
        shop = addDepartment(QStringLiteral("Shop"));
        user = addUser(QStringLiteral("clerk"), {{QStringLiteral("admin"), 1}, {QStringLiteral("tovar_sprav"), 1},
                                                 {QStringLiteral("point_sprav"), 1}, {QStringLiteral("sprav"), nullValue()}});
        // The journal table has no column for 03edit, so this right shows that a name without a
        // column is left out and does not make the write fail.
        addRights(user, shop, {{QStringLiteral("00view"), 1}, {QStringLiteral("01approve"), 1}, {QStringLiteral("03edit"), 1},
                               {QStringLiteral("17delete"), 1}, {QStringLiteral("19rollback"), 1}, {QStringLiteral("02edit"), nullValue()}});
        milk = addRow(QStringLiteral("tovar"), QStringLiteral("tovar_number"), {{QStringLiteral("tovar_name"), QStringLiteral("Молоко")}});
        doc = addRow(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                     {{QStringLiteral("nakl_type"), 1}, {QStringLiteral("doc_number"), QStringLiteral("N-1")},
                      {QStringLiteral("point1_number"), shop}, {QStringLiteral("articl_number"), nullValue()},
                      {QStringLiteral("date_utv"), QDateTime(QDate(2024, 3, 4), QTime(9, 30))}, {QStringLiteral("sum_rozn"), 12.5}});
        line = addRow(QStringLiteral("list"), QStringLiteral("list_number"),
                      {{QStringLiteral("nakl_number"), doc}, {QStringLiteral("tovar_number"), milk}, {QStringLiteral("reestr_number"), 5},
                       {QStringLiteral("kol"), 3}, {QStringLiteral("serial_number"), nullValue()}});
    }

    RecordsetPtr open(const QString& sql) { return OpenRecordset(db(), sql); }
    // The journal's rows, oldest first, as column -> value.
    QList<QVariantMap> rows()
    {
        QList<QVariantMap> out;
        // The key grows with each insert, so ordering by it lets the tests address rows by index
        // in the order they were stored.
        Cursor q = ctx().local(LocalDatabase::Journal).query(QStringLiteral("select * from sys_jrn order by sys_jrn_number"));
        while (q.next()) {
            QVariantMap m;
            // Names are lowered so that lookups do not depend on the case used by the table.
            // Looking up a column the table lacks gives an invalid QVariant, which also answers
            // isNull(), so a test that must tell a missing column from a Null one has to ask
            // contains().
            for (int i = 0; i < q.columnCount(); ++i)
                m.insert(q.columnName(i).toLower(), q.value(i));
            out << m;
        }
        return out;
    }

    // Keys of the rows made in SetUp; they stay 0 if SetUp returned early.
    int shop = 0, user = 0, milk = 0, doc = 0, line = 0;
};

// Where the entry and the recordsets disagree, the recordset wins: articl 123 gives way to the
// header's Null, stored as 0, and tovar 77 to the line's item, whose name is read from tovar in
// place of the caller's. point1_number stays the entry's 0, while the rights are looked up at the
// header's department.
TEST_P(JournalTest, ADocumentLineRowCarriesTheRightsSnapshotAndTheGoodsName)
{
    ctx().setActiveUser(user);
    auto header = open(QStringLiteral("select * from nakl where nakl_number=%1").arg(doc));
    auto lines = open(QStringLiteral("select * from list where nakl_number=%1").arg(doc));
    JournalEntry e;
    e.operation = QStringLiteral("Document Approve");
    e.point1 = 0;   // the rights of the document's department are copied
    e.point2 = 9;
    e.cliSaldo = -4.5;
    e.articl = 123;
    e.articlName = QStringLiteral("Sales");
    e.actPass = true;
    e.tovar = 77;
    e.tovarName = QStringLiteral("as the caller named it");
    e.reestr = 5;
    e.header = header.get();
    e.line = lines.get();
    WriteSysJrn(ctx(), e);

    const QList<QVariantMap> r = rows();
    ASSERT_EQ(r.size(), 1);
    const QVariantMap& row = r[0];
    // A switch or right that is Null or was not given in SetUp, such as 02edit or cli_sprav, is
    // expected as 0 because the user does have a row to copy. Where there is no rights row at the
    // department, the rights columns stay Null, as the tests with the kiosk expect.
    const QVariantMap expected{
        {QStringLiteral("name_oper"), QStringLiteral("Document Approve")},
        {QStringLiteral("point1_number"), 0},
        {QStringLiteral("point2_number"), 9},
        {QStringLiteral("cli_saldo"), -4.5},
        {QStringLiteral("nakl_number"), doc},
        {QStringLiteral("doc_number"), QStringLiteral("N-1")},
        {QStringLiteral("articl_number"), 0},
        {QStringLiteral("articl_name"), QStringLiteral("Sales")},
        {QStringLiteral("act_pass"), 1},
        {QStringLiteral("nakl_type"), 1},
        {QStringLiteral("sum_rozn"), 12.5},
        {QStringLiteral("list_number"), line},
        {QStringLiteral("reestr_number"), 5},
        {QStringLiteral("tovar_number"), milk},
        {QStringLiteral("tovar_name"), QStringLiteral("Молоко")},
        {QStringLiteral("kol"), 3},
        {QStringLiteral("serial_number"), QStringLiteral("0")},
        {QStringLiteral("comp_number"), QSysInfo::machineHostName().trimmed()},
        {QStringLiteral("user_number"), user},
        {QStringLiteral("user_name"), QStringLiteral("clerk")},
        {QStringLiteral("admin"), 1},
        {QStringLiteral("sprav"), 0},
        {QStringLiteral("tovar_sprav"), 1},
        {QStringLiteral("cli_sprav"), 0},
        {QStringLiteral("point_sprav"), 1},
        {QStringLiteral("00view"), 1},
        {QStringLiteral("00edit"), 0},
        {QStringLiteral("01approve"), 1},
        {QStringLiteral("02edit"), 0},
        {QStringLiteral("17delete"), 1},
        {QStringLiteral("19rollback"), 1},
    };
    // Compared as text, so the number type the journal hands back does not matter. A missing or
    // Null column reads as an empty string and so still differs from an expected 0.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(row.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    EXPECT_EQ(row.value(QStringLiteral("date_utv")).toDateTime(), QDateTime(QDate(2024, 3, 4), QTime(9, 30)));
    EXPECT_EQ(row.value(QStringLiteral("date_oper_client")).toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    EXPECT_FALSE(row.value(QStringLiteral("date_oper_base")).isNull());
    EXPECT_TRUE(row.value(QStringLiteral("message")).isNull());
    EXPECT_FALSE(row.contains(QStringLiteral("03edit")));   // rights the journal has no column for
    // Nothing moved the caller's recordsets.
    EXPECT_EQ(header->absolutePosition(), 1);
    EXPECT_EQ(lines->absolutePosition(), 1);
    EXPECT_TRUE(ui().messages.isEmpty());
}

// The line recordset stands on a real row in both entries, yet nothing of it is expected in the
// journal, because a line counts only together with a header row. The entries get there in two
// ways: a header recordset without rows, and a null header pointer.
TEST_P(JournalTest, WithoutAHeaderRowNothingOfADocumentIsCopied)
{
    ctx().setActiveUser(user);
    auto none = open(QStringLiteral("select * from nakl where nakl_number=0"));
    auto lines = open(QStringLiteral("select * from list where nakl_number=%1").arg(doc));
    JournalEntry empty;
    empty.operation = QStringLiteral("Document Delete");
    empty.point1 = shop;
    empty.articlName = QStringLiteral("Sales");
    empty.actPass = true;
    empty.header = none.get();
    empty.line = lines.get();
    WriteSysJrn(ctx(), empty);

    JournalEntry lineOnly;
    lineOnly.operation = QStringLiteral("Goods Card");
    lineOnly.tovar = 4;
    lineOnly.tovarName = QStringLiteral("given");
    lineOnly.line = lines.get();
    // The text has to come back uncut, which the last check of the test tells by its length.
    lineOnly.message = QString(5000, QLatin1Char('m'));
    WriteSysJrn(ctx(), lineOnly);

    const QList<QVariantMap> r = rows();
    ASSERT_EQ(r.size(), 2);
    // articl_name and act_pass were set in the entry itself and are still expected Null: they
    // belong to the document and are dropped with it.
    for (const char* column : {"nakl_number", "doc_number", "articl_name", "act_pass", "list_number", "kol"})
        EXPECT_TRUE(r[0].value(QString::fromLatin1(column)).isNull()) << column;
    EXPECT_EQ(r[0].value(QStringLiteral("01approve")).toInt(), 1);   // department given: its rights
    EXPECT_EQ(r[1].value(QStringLiteral("tovar_number")).toInt(), 4);
    EXPECT_EQ(r[1].value(QStringLiteral("tovar_name")).toString(), QStringLiteral("given"));
    EXPECT_TRUE(r[1].value(QStringLiteral("list_number")).isNull());
    EXPECT_TRUE(r[1].value(QStringLiteral("01approve")).isNull());    // department 0, no header: no rights
    EXPECT_EQ(r[1].value(QStringLiteral("message")).toString().size(), 5000);
}

// Rows held during a posting have their goods names read together when they are stored: each
// row gets its own item's name, an item that is not there reads empty, and a read that fails
// leaves the name the caller gave.
TEST_P(JournalTest, HeldRowsGetTheirGoodsNamesWhenStored)
{
    const int bread = addRow(QStringLiteral("tovar"), QStringLiteral("tovar_number"), {{QStringLiteral("tovar_name"), QStringLiteral("Хлеб")}});
    const int breadLine = addRow(QStringLiteral("list"), QStringLiteral("list_number"),
                                 {{QStringLiteral("nakl_number"), doc}, {QStringLiteral("tovar_number"), bread}, {QStringLiteral("kol"), 1}});
    // No goods item has the number 9999. The name is expected empty, not the caller's "given",
    // since the read of the names succeeds and merely finds nothing for this row.
    const int lostLine = addRow(QStringLiteral("list"), QStringLiteral("list_number"),
                                {{QStringLiteral("nakl_number"), doc}, {QStringLiteral("tovar_number"), 9999}, {QStringLiteral("kol"), 1}});
    auto header = open(QStringLiteral("select * from nakl where nakl_number=%1").arg(doc));
    // Writes four held rows and returns the goods names they were stored with. The milk line comes
    // twice, with another item between, so a name has to be matched to its row by item and not by
    // position.
    const auto journalLines = [&](bool readFails) {
        ctx().local(LocalDatabase::Journal).execute(QStringLiteral("delete from sys_jrn"));
        HoldJournalRows(ctx());
        for (int l : {line, breadLine, line, lostLine}) {
            // This recordset is local to one pass of the loop, so a held row must have taken its
            // values by the time WriteSysJrn returns. Keeping the pointer until the release would
            // read a recordset that is gone.
            auto rs = open(QStringLiteral("select * from list where list_number=%1").arg(l));
            JournalEntry e{QStringLiteral("Document Approve")};
            e.tovarName = QStringLiteral("given");
            e.header = header.get();
            e.line = rs.get();
            WriteSysJrn(ctx(), e);
        }
        // The line values were taken while the connection was open. Closing it between the writes
        // and the release makes the joint read of the names fail, and the rows must then keep
        // "given".
        if (readFails)
            db().close();
        ReleaseJournalRows(ctx(), true);
        if (readFails) {
            EXPECT_TRUE(ctx().mainConnectionIfAny()->reopen());
        }
        QStringList names;
        for (const QVariantMap& r : rows())
            names << r.value(QStringLiteral("tovar_name")).toString();
        return names;
    };
    EXPECT_EQ(journalLines(false), (QStringList{QStringLiteral("Молоко"), QStringLiteral("Хлеб"), QStringLiteral("Молоко"), QString()}));
    EXPECT_EQ(journalLines(true), QStringList(4, QStringLiteral("given")));
}

// The rows of one posting copy the user's switches and rights as they stood at its first row
// that needed them, for each department; outside a posting every row reads them anew.
TEST_P(JournalTest, HeldRowsCopyTheUserAndTheRightsAsTheyStoodAtTheFirstRow)
{
    ctx().setActiveUser(user);
    const int kiosk = addDepartment(QStringLiteral("Kiosk"));
    addRights(user, kiosk, {{QStringLiteral("00view"), 1}, {QStringLiteral("01approve"), 0}});
    const auto write = [&](int point) {
        JournalEntry e{QStringLiteral("Message")};
        e.point1 = point;
        WriteSysJrn(ctx(), e);
    };
    HoldJournalRows(ctx());
    write(shop);
    db().execute(QStringLiteral("update \"user\" set admin=0 where user_number=?"), {user});
    // The update covers the user's rights at both departments, so the kiosk's rights change before
    // its first row is written. The column names begin with a digit and have to be quoted in SQL.
    db().execute(QStringLiteral("update user_rights set \"01approve\"=0, \"00view\"=0 where user_number=?"), {user});
    write(shop);
    write(kiosk);
    ReleaseJournalRows(ctx(), true);
    write(shop);

    // The first shop row reads 1, 1, 1 and the second repeats it in spite of the updates. The
    // kiosk row has admin 1 from the same copy of the user, but its rights are first read after
    // the update, so 00view is 0 though it began as 1. The last row is written after the release
    // and reads 0, 0, 0.
    struct Expected {
        int point;
        int admin;
        int view;
        int approve;
    } expected[] = {{shop, 1, 1, 1}, {shop, 1, 1, 1}, {kiosk, 1, 0, 0}, {shop, 0, 0, 0}};
    const QList<QVariantMap> r = rows();
    // Stops the test on a wrong row count, since the loop below uses the row's index to reach into
    // expected.
    ASSERT_EQ(r.size(), int(std::size(expected)));
    for (int i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r[i].value(QStringLiteral("point1_number")).toInt(), expected[i].point);
        EXPECT_EQ(r[i].value(QStringLiteral("admin")).toInt(), expected[i].admin);
        EXPECT_EQ(r[i].value(QStringLiteral("00view")).toInt(), expected[i].view);
        EXPECT_EQ(r[i].value(QStringLiteral("01approve")).toInt(), expected[i].approve);
        EXPECT_EQ(r[i].value(QStringLiteral("user_name")).toString(), QStringLiteral("clerk"));
    }
}

// There is no setActiveUser call here. The rights stay Null although point1 names a department,
// because there is no user to look them up for, and the rest of the row is stored all the same.
TEST_P(JournalTest, BeforeTheLoginTheUserColumnsStayEmpty)
{
    JournalEntry e;
    e.operation = QStringLiteral("Message");
    e.point1 = shop;
    e.message = QStringLiteral("12: text");
    WriteSysJrn(ctx(), e);
    const QList<QVariantMap> r = rows();
    ASSERT_EQ(r.size(), 1);
    for (const char* column : {"user_number", "user_name", "admin", "00view"})
        EXPECT_TRUE(r[0].value(QString::fromLatin1(column)).isNull()) << column;
    EXPECT_EQ(r[0].value(QStringLiteral("message")).toString(), QStringLiteral("12: text"));
}

// The steps go from the smaller loss to the greater and rely on that order. Once sys_jrn is
// dropped, rows() has no table to read, so the row stored without a user is checked before that.
TEST_P(JournalTest, AFailingJournalNeverReachesTheCaller)
{
    ctx().setActiveUser(user);
    JournalEntry e;
    e.operation = QStringLiteral("End");
    e.point1 = shop;

    // No main database: the row is stored without the user's columns.
    db().close();
    EXPECT_NO_THROW(WriteSysJrn(ctx(), e));
    ASSERT_TRUE(ctx().mainConnectionIfAny()->reopen());
    ASSERT_EQ(rows().size(), 1);
    EXPECT_TRUE(rows()[0].value(QStringLiteral("user_number")).isNull());

    // No journal table, then no journal connection: the entry goes unjournalled.
    ctx().local(LocalDatabase::Journal).execute(QStringLiteral("drop table sys_jrn"));
    // The connection remembers its schema. Without this call the next write could still go by the
    // dropped table's columns and not meet the missing table as such.
    ctx().local(LocalDatabase::Journal).forgetSchemaCache();
    EXPECT_NO_THROW(WriteSysJrn(ctx(), e));
    ctx().local(LocalDatabase::Journal).close();
    EXPECT_NO_THROW(WriteSysJrn(ctx(), e));
    ctx().setLocalConnection(LocalDatabase::Journal, nullptr);
    EXPECT_NO_THROW(WriteSysJrn(ctx(), e));
    EXPECT_TRUE(ui().messages.isEmpty());
}

// The rights table is renamed inside the caller's open transaction, so the query made by
// WriteSysJrn fails there. Some engines refuse further statements after a failed one until a
// roll-back, so the rename back and the second write show that the failure was contained.
TEST_P(JournalTest, AFailedReadOfTheUserLeavesTheCallersTransactionAsItWas)
{
    ctx().setActiveUser(user);
    const int kiosk = addDepartment(QStringLiteral("Kiosk"));   // no rights row there
    Transaction t(db());
    db().execute(QStringLiteral("update point set name_point='Kiosk 2' where point_number=?"), {kiosk});
    db().execute(QStringLiteral("alter table user_rights rename to user_rights_away"));
    JournalEntry e{QStringLiteral("Message")};
    e.point1 = kiosk;
    // The user's own row can still be read here, yet user_name is expected Null in this journal
    // row: the user and the rights are copied together or not at all.
    EXPECT_NO_THROW(WriteSysJrn(ctx(), e));
    db().execute(QStringLiteral("alter table user_rights_away rename to user_rights"));
    EXPECT_NO_THROW(WriteSysJrn(ctx(), e));
    // The new name shows that the update made before the failed read was not undone along with it.
    EXPECT_EQ(db().scalar(QStringLiteral("select name_point from point where point_number=?"), {kiosk}).toString(), QStringLiteral("Kiosk 2"));
    t.commit();

    const QList<QVariantMap> r = rows();
    ASSERT_EQ(r.size(), 2);
    // The first row went without the user; the second has the user and, with no rights row at
    // the department, no rights.
    EXPECT_TRUE(r[0].value(QStringLiteral("user_name")).isNull());
    EXPECT_EQ(r[1].value(QStringLiteral("user_name")).toString(), QStringLiteral("clerk"));
    EXPECT_EQ(r[1].value(QStringLiteral("admin")).toInt(), 1);
    EXPECT_TRUE(r[1].value(QStringLiteral("00view")).isNull());
}

TEST_P(JournalTest, AJournalWithoutPointSpravGainsItAndOldRowsReadFalse)
{
    Connection& j = ctx().local(LocalDatabase::Journal);
    j.execute(QStringLiteral("drop table sys_jrn"));
    // This table has few of the columns an entry fills: user_name is missing as well as
    // point_sprav. The write must cope with that, add point_sprav and still store the row.
    j.execute(QStringLiteral("create table sys_jrn (sys_jrn_number INTEGER PRIMARY KEY AUTOINCREMENT, name_oper TEXT, user_number INTEGER, "
                             "admin INTEGER, date_oper_base DATETIME DEFAULT (datetime('now','localtime')))"));
    j.execute(QStringLiteral("insert into sys_jrn (name_oper) values ('Registration')"));
    j.forgetSchemaCache();
    ctx().setActiveUser(user);
    WriteSysJrn(ctx(), JournalEntry{QStringLiteral("End")});

    const QList<QVariantMap> r = rows();
    ASSERT_EQ(r.size(), 2);
    // Checked as text because a Null would also give 0 through toInt(). The text "0" proves that
    // the old row holds a real value in the added column.
    EXPECT_EQ(r[0].value(QStringLiteral("point_sprav")).toString(), QStringLiteral("0"));
    EXPECT_EQ(r[1].value(QStringLiteral("name_oper")).toString(), QStringLiteral("End"));
    EXPECT_EQ(r[1].value(QStringLiteral("point_sprav")).toInt(), 1);
    EXPECT_EQ(r[1].value(QStringLiteral("admin")).toInt(), 1);
}

// A posting's rows are built and stored together, each kept by column number and consecutive
// rows of the same columns sent in one insert; each must come out as the same entry written on
// its own outside a posting. The entries vary what decides a row's columns: with or without a
// header and a line, lines read through recordsets of other fields (narrower, and back), a goods
// item without a name, a department without a rights row between ones with it, no department.
TEST_P(JournalTest, HeldRowsAreStoredAsTheSameEntriesWrittenOneByOne)
{
    ctx().setActiveUser(user);
    const int kiosk = addDepartment(QStringLiteral("Kiosk"));   // no rights row there
    // The item exists but its name is Null. Its rows are expected with an empty name, not with the
    // caller's "given".
    const int nameless = addRow(QStringLiteral("tovar"), QStringLiteral("tovar_number"), {{QStringLiteral("tovar_name"), nullValue()}});
    addRow(QStringLiteral("list"), QStringLiteral("list_number"),
           {{QStringLiteral("nakl_number"), doc}, {QStringLiteral("tovar_number"), nameless}, {QStringLiteral("kol"), 2},
            {QStringLiteral("cena_opt"), 4.25}, {QStringLiteral("serial_number"), QStringLiteral("S-9")}});
    auto header = open(QStringLiteral("select * from nakl where nakl_number=%1").arg(doc));
    auto lines = open(QStringLiteral("select * from list where nakl_number=%1 order by list_number").arg(doc));
    // The same lines in the same order, but with fewer fields and kol in front. Field positions
    // kept from the wide recordset would pick wrong values here, and the other way round.
    auto narrow = open(QStringLiteral("select kol, tovar_number, list_number from list where nakl_number=%1 order by list_number").arg(doc));

    // Moves the given recordset to a row, counted from 1, and points the entry at it. The entry
    // holds a pointer and not the values, so it has to be written before the same recordset is
    // moved again.
    const auto entry = [&](const char* operation, int point, const Recordset* h, Recordset* l, int row) {
        JournalEntry e{QString::fromLatin1(operation)};
        e.point1 = point;
        e.point2 = 7;
        e.tovar = 55;
        e.tovarName = QStringLiteral("given");
        e.articlName = QStringLiteral("Sales");
        e.header = h;
        if (l) {
            l->setAbsolutePosition(row);
            e.line = l;
        }
        return e;
    };
    // The row numbers in the table of expected values follow the order of these calls, counted
    // from 0: row 3 is the narrow one between wide ones, rows 5 and 6 belong to the kiosk between
    // shop rows, and row 8 has neither document nor department. A call put in between shifts the
    // checks after it.
    const auto writeAll = [&] {
        JournalEntry message = entry("Message", shop, nullptr, nullptr, 0);
        message.message = QStringLiteral("7: text");
        WriteSysJrn(ctx(), message);
        WriteSysJrn(ctx(), entry("Line", shop, header.get(), lines.get(), 1));
        WriteSysJrn(ctx(), entry("Line", shop, header.get(), lines.get(), 2));
        WriteSysJrn(ctx(), entry("Line", shop, header.get(), narrow.get(), 2));
        WriteSysJrn(ctx(), entry("Line", shop, header.get(), lines.get(), 1));
        WriteSysJrn(ctx(), entry("Document", kiosk, header.get(), nullptr, 0));
        WriteSysJrn(ctx(), entry("Line", kiosk, header.get(), lines.get(), 2));
        WriteSysJrn(ctx(), entry("Line", shop, header.get(), lines.get(), 2));
        WriteSysJrn(ctx(), entry("End", 0, nullptr, nullptr, 0));
    };
    // Returns the stored rows and empties the table for the next run. The key and date_oper_base
    // are taken out because they differ from run to run; date_oper_client stays in, as the clock
    // is fixed.
    const auto stored = [&] {
        QList<QVariantMap> r = rows();
        for (QVariantMap& row : r) {
            EXPECT_FALSE(row.take(QStringLiteral("date_oper_base")).isNull());   // never set: the journal's own default
            row.remove(QStringLiteral("sys_jrn_number"));
        }
        ctx().local(LocalDatabase::Journal).execute(QStringLiteral("delete from sys_jrn"));
        return r;
    };

    writeAll();
    const QList<QVariantMap> oneByOne = stored();
    HoldJournalRows(ctx());
    writeAll();
    // Held rows must not be in the table yet. If they were, the comparison below would set two
    // runs of direct writes against each other and prove nothing about holding.
    EXPECT_TRUE(rows().isEmpty());
    ReleaseJournalRows(ctx(), true);
    const QList<QVariantMap> held = stored();

    ASSERT_EQ(held.size(), 9);
    ASSERT_EQ(oneByOne.size(), held.size());
    for (int i = 0; i < held.size(); ++i) {
        SCOPED_TRACE(i);
        for (auto it = oneByOne[i].cbegin(); it != oneByOne[i].cend(); ++it)
            EXPECT_EQ(held[i].value(it.key()), it.value()) << it.key().toStdString();
    }
    // What tells the entries apart made it into the rows.
    struct Expected {
        const char* column;
        int row;
        QVariant value;   // invalid: Null
    } expected[] = {
        {"message", 0, QStringLiteral("7: text")},
        {"tovar_name", 1, QStringLiteral("Молоко")},
        {"tovar_name", 2, QString()},
        {"serial_number", 2, QStringLiteral("S-9")},
        {"cena_opt", 2, 4.25},
        {"kol", 3, 2},
        {"cena_opt", 3, QVariant()},      // the narrow recordset has no prices
        {"serial_number", 3, QVariant()},
        {"tovar_name", 3, QString()},
        {"list_number", 4, line},
        {"nakl_number", 5, doc},
        {"list_number", 5, QVariant()},
        {"tovar_number", 5, 55},
        {"00view", 5, QVariant()},        // no rights at the kiosk
        {"admin", 5, 1},
        {"00view", 6, QVariant()},
        {"00view", 7, 1},
        {"nakl_number", 8, QVariant()},
        {"00view", 8, QVariant()},
        {"user_name", 8, QStringLiteral("clerk")},
    };
    // QString() still makes a valid QVariant, so those names are compared as text, where an empty
    // string and a Null read alike. QVariant() is invalid and asks for a Null.
    for (const Expected& x : expected) {
        const QVariant v = held[x.row].value(QString::fromLatin1(x.column));
        if (x.value.isValid())
            EXPECT_EQ(v.toString(), x.value.toString()) << x.column << " of row " << x.row;
        else
            EXPECT_TRUE(v.isNull()) << x.column << " of row " << x.row;
    }
}

// A posting's rows go to the journal together; a row the journal refuses is passed over and the
// others are stored, each once, in their order, after a commit as after a roll-back. The rows
// are more than one statement carries, some carry a message and so store other columns than
// their neighbours, and the refused one comes late among them.
TEST_P(JournalTest, AHeldRowTheJournalRefusesIsPassedOverAndTheOthersStoredOnce)
{
    ctx().setActiveUser(user);
    Connection& j = ctx().local(LocalDatabase::Journal);
    // In SQLite raise(abort) undoes the whole statement, so a refused row also takes back the rows
    // that shared its insert. Those have to be stored by another statement, without losing or
    // repeating one.
    j.execute(QStringLiteral("create trigger refuse_bad before insert on sys_jrn when new.name_oper like 'Bad%' begin select raise(abort, 'refused'); end"));
    for (bool committed : {true, false}) {
        SCOPED_TRACE(committed);
        j.execute(QStringLiteral("delete from sys_jrn"));
        QStringList operations;
        for (int i = 0; i < 400; ++i)
            operations << QStringLiteral("Row %1").arg(i);
        operations.insert(390, QStringLiteral("Bad"));
        HoldJournalRows(ctx());
        for (int i = 0; i < operations.size(); ++i) {
            JournalEntry e{operations.at(i)};
            e.point1 = shop;
            // True for rows 7, 57 and so on up to 357, eight in all. The refused row at 390 has no
            // message, as 390 % 50 is 40.
            if (i % 50 == 7)
                e.message = QStringLiteral("note");
            WriteSysJrn(ctx(), e);
        }
        EXPECT_NO_THROW(ReleaseJournalRows(ctx(), committed));
        QStringList names;
        for (const QVariantMap& r : rows())
            names << r.value(QStringLiteral("name_oper")).toString();
        operations.removeAll(QStringLiteral("Bad"));
        // Rows released after a roll-back are stored with a mark behind the operation name. Given
        // an empty name, the function returns the mark alone, which is then added to the expected
        // names. The trigger still matches, since "Bad" stays in front.
        const QString mark = committed ? QString() : rolledBackOperationName(QString());
        for (QString& operation : operations)
            operation += mark;
        EXPECT_EQ(names, operations);
    }
    // Outside a posting the refused row has a statement to itself. The write must not throw, and
    // the 400 rows of the second pass stay as they were.
    EXPECT_NO_THROW(WriteSysJrn(ctx(), JournalEntry{QStringLiteral("Bad alone")}));
    EXPECT_EQ(rows().size(), 400);
    EXPECT_TRUE(ui().messages.isEmpty());
}

// A row the journal cannot store never reaches the caller, but it is in the error report once,
// with its operation and its document: held by a posting or written at once, refused by the
// journal or with no journal table to go to.
TEST_P(JournalTest, ARowTheJournalCannotStoreIsInTheErrorReportOnceWithItsDocument)
{
    ctx().setActiveUser(user);
    Connection& j = ctx().local(LocalDatabase::Journal);
    // The pattern does not match "Document Approve", which is one letter shorter, so perLine is
    // stored while whole is refused.
    j.execute(QStringLiteral("create trigger refuse_approved before insert on sys_jrn when new.name_oper like 'Document Approved%' "
                             "begin select raise(abort, 'refused by the journal'); end"));
    const RecordsetPtr header = open(QStringLiteral("select * from nakl where nakl_number=%1").arg(doc));
    const RecordsetPtr lines = open(QStringLiteral("select * from list where list_number=%1").arg(line));
    JournalEntry perLine{QStringLiteral("Document Approve")};
    perLine.header = header.get();
    perLine.line = lines.get();
    JournalEntry whole{QStringLiteral("Document Approved")};
    whole.header = header.get();

    HoldJournalRows(ctx());
    WriteSysJrn(ctx(), perLine);
    WriteSysJrn(ctx(), whole);
    EXPECT_NO_THROW(ReleaseJournalRows(ctx(), true));
    EXPECT_NO_THROW(WriteSysJrn(ctx(), whole));
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows()[0].value(QStringLiteral("name_oper")).toString(), QStringLiteral("Document Approve"));

    j.execute(QStringLiteral("drop table sys_jrn"));
    j.forgetSchemaCache();
    EXPECT_NO_THROW(WriteSysJrn(ctx(), JournalEntry{QStringLiteral("End")}));

    const QString report = reportText();
    // The three reports are whole refused at the release, whole refused when written at once, and
    // End without a table. The held row is reported under WriteSysJrn too, although it failed
    // during the release.
    EXPECT_EQ(report.count(QStringLiteral("Report Created")), 3) << report.toStdString();
    EXPECT_EQ(report.count(QStringLiteral("CurrentFunction=WriteSysJrn")), 3) << report.toStdString();
    // The document is named by its key and its doc_number, both known from the header. End has no
    // header, and its message names no document.
    const QString refused = QStringLiteral("The audit journal did not store \"Document Approved\" of document %1 (No. N-1): refused by the journal").arg(doc);
    EXPECT_EQ(report.count(refused), 2) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("The audit journal did not store \"End\": The journal database has no table sys_jrn."))) << report.toStdString();
    EXPECT_TRUE(ui().messages.isEmpty());
}

// TEST_P bodies run only through an instantiation, which this macro supplies for the fixture. The
// JournalRowTest tests below are plain tests without a parameter or a database.
ORV_ON_BOTH_ENGINES(JournalTest);

// The values rows share read as if each row had set them at the moment it took them: over what
// the row set before, under what it sets after.
TEST(JournalRowTest, SharedValuesReadAsSetWhenTheRowTookThem)
{
    // Tells whether the row sets the column itself, and on which side of the setShared call.
    enum When { Never, Before, After };
    struct Case {
        const char* what;
        When own;
        bool shared;
        QVariant expected;   // invalid: the column is not set
    } cases[] = {
        {"set by the row before it took the shared values", Before, true, QStringLiteral("shared")},
        {"set by the row after it took the shared values", After, true, QStringLiteral("own")},
        {"set by the row only", Before, false, QStringLiteral("own")},
        {"set by the row only, after", After, false, QStringLiteral("own")},
        {"shared only", Never, true, QStringLiteral("shared")},
        {"set by neither", Never, false, QVariant()},
    };
    const int column = audit::RowShape::fixedSize() + 2;   // a learnt column, past the row's own
    for (const Case& c : cases) {
        // When a case shares nothing, the row is still handed this object, empty. It must then not
        // hide what the row has set itself.
        auto shared = std::make_shared<audit::SharedValues>();
        if (c.shared)
            shared->setAll({{column, QStringLiteral("shared")}});
        // The row is made with the fixed size while the column used lies past it, so set() also
        // has to accept columns beyond the size given here.
        audit::JournalRow row(audit::RowShape::fixedSize());
        if (c.own == Before)
            row.set(column, QStringLiteral("own"));
        row.setShared(shared);
        if (c.own == After)
            row.set(column, QStringLiteral("own"));
        EXPECT_EQ(row.has(column), c.expected.isValid()) << c.what;
        if (c.expected.isValid()) {
            EXPECT_EQ(row.value(column), c.expected) << c.what;
        }
        // Setting or sharing one column must not make the next one count as set.
        EXPECT_FALSE(row.has(column + 1)) << c.what;
    }
}

} // namespace

// A shape numbers the rights columns as it first meets them; a fresh shape given the names
// another fresh shape was given numbers them alike, and one that learnt other names first does not.
TEST(JournalRowTest, RightsColumnsAreNumberedAsAFreshShapeFirstMeetsThem)
{
    // The list holds two rights, a fixed column and a repeat. 01approve is learnt first and gets
    // fixed, nakl_number keeps the number it has in every shape, 02approve gets fixed + 1, and the
    // second 01approve gives fixed again.
    const QStringList rights{QStringLiteral("01approve"), QStringLiteral("nakl_number"), QStringLiteral("02approve"), QStringLiteral("01approve")};
    const int fixed = audit::RowShape::fixedSize();
    const int nakl = audit::RowShape::fixedColumn(QStringLiteral("nakl_number"));
    ASSERT_GE(nakl, 0);
    const std::vector<int> expected{fixed, nakl, fixed + 1, fixed};
    for (int pass = 0; pass < 2; ++pass) {
        audit::RowShape shape;
        EXPECT_EQ(shape.columns(QStringList(rights)), expected) << pass;   // a list of its own each time, as each read makes
        EXPECT_EQ(shape.size(), fixed + 2);
        EXPECT_EQ(shape.name(fixed + 1), QStringLiteral("02approve"));
        // Asking for an unknown name learns it and returns the next free number, so this call
        // changes the shape and has to come after the check of its size.
        EXPECT_EQ(shape.column(QStringLiteral("03approve")), fixed + 2);
    }
    audit::RowShape learntFirst;
    // 02approve is asked for first and takes the number fixed, which leaves fixed + 1 for
    // 01approve. The same list therefore gives other numbers than above, and a number from one
    // shape must not be used with a shape that learnt in another order.
    EXPECT_EQ(learntFirst.column(QStringLiteral("02approve")), fixed);
    EXPECT_EQ(learntFirst.columns(rights), (std::vector<int>{fixed + 1, nakl, fixed, fixed + 1}));
    audit::RowShape other;
    // A new shape starts again at fixed, so 05approve gets the number that stood for 01approve in
    // the loop. Nothing learnt by the other shapes carries over.
    EXPECT_EQ(other.columns({QStringLiteral("05approve")}), std::vector<int>{fixed});
    EXPECT_EQ(other.name(fixed), QStringLiteral("05approve"));
}
