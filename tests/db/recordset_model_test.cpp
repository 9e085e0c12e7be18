#include "db/recordset_model.h"

#include "db/connection.h"
#include "db/recordset.h"
#include "support/db_fixture.h"

namespace orv::test {
namespace {

class RecordsetModelTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(isPostgres() ? QStringLiteral("create table item (item_number serial primary key, name citext, qty integer)")
                                  : QStringLiteral("create table item (item_number integer primary key autoincrement, name text collate nocase, qty integer)"));
        db().execute(QStringLiteral("insert into item (name, qty) values ('b', 2), ('a', 1), (null, 3)"));
    }
};

TEST_P(RecordsetModelTest, ShowsTheRowsOfTheViewAndWritesEditsBack)
{
    Recordset rs;
    rs.open(db(), QStringLiteral("select * from item order by item_number"), {}, LockType::Optimistic);
    RecordsetModel model;
    model.setRecordset(&rs);
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("name"));
    EXPECT_TRUE(model.setHeaderData(1, Qt::Horizontal, QStringLiteral("Name")));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::UserRole).toString(), QStringLiteral("name"));
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("b"));
    EXPECT_FALSE(model.index(2, 1).data().isValid());   // Null

    EXPECT_TRUE(model.setData(model.index(1, 2), 10));
    EXPECT_EQ(db().scalar(QStringLiteral("select qty from item where name='a'")).toInt(), 10);

    model.setColumnReadOnly(0, true);
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, 0), 77));

    rs.setSort(QStringLiteral("name"));
    rs.addNew();
    rs.setValue(QStringLiteral("name"), QStringLiteral("c"));
    rs.update();
    model.reload();
    EXPECT_EQ(model.rowCount(), 4);
    model.moveTo(0);
    EXPECT_EQ(model.currentRow(), 0);
}

TEST_P(RecordsetModelTest, AFailedWriteIsReportedAndTheOldValueStays)
{
    Recordset rs;
    rs.open(db(), QStringLiteral("select * from item order by item_number"), {}, LockType::Optimistic);
    RecordsetModel model;
    model.setRecordset(&rs);
    QStringList errors;
    model.setErrorHandler([&](const std::exception& e) { errors << QString::fromLocal8Bit(e.what()); });
    db().execute(QStringLiteral("update item set qty=5 where name='b'"));   // someone else changed the row

    EXPECT_FALSE(model.setData(model.index(0, 2), 9));
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(model.index(0, 2).data().toInt(), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("select qty from item where name='b'")).toInt(), 5);
}

TEST_P(RecordsetModelTest, AReadOnlyRecordsetCannotBeEdited)
{
    Recordset rs;
    rs.open(db(), QStringLiteral("select * from item"));
    RecordsetModel model;
    model.setRecordset(&rs);
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    model.setRecordset(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}

ORV_ON_BOTH_ENGINES(RecordsetModelTest);

} // namespace
} // namespace orv::test
