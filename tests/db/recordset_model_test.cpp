/*
 * Checks how an item model puts a recordset before a grid: what it shows, what it lets a user
 * edit, and the signals a view depends on. Each test opens a recordset on a small item table,
 * hands the model a pointer to it, then acts on one side and looks at the other. An edit through
 * setData passes through the recordset to the table. A change made on the recordset or a clone
 * comes back as model signals, which Heard records as text. The recordset stays the test's own, so
 * its lifetime matters to the model.
 */
#include "db/recordset_model.h"

#include "db/connection.h"
#include "db/recordset.h"
#include "support/db_fixture.h"

#include <utility>

namespace orv::test {
namespace {

class RecordsetModelTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the statements below would run with no usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Both forms number the rows themselves and compare names without regard to case, so the
        // tests can share one set of expectations.
        db().execute(isPostgres() ? QStringLiteral("create table item (item_number serial primary key, name citext, qty integer)")
                                  : QStringLiteral("create table item (item_number integer primary key autoincrement, name text collate nocase, qty integer)"));
        // Numbered 1 to 3 in this order: b with 2, a with 1, and a Null name with 3. Number order
        // and name order differ, so a sort is visible.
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
    // Only the displayed caption changes; the field's own name stays available under UserRole.
    EXPECT_TRUE(model.setHeaderData(1, Qt::Horizontal, QStringLiteral("Name")));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::UserRole).toString(), QStringLiteral("name"));
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("b"));
    EXPECT_FALSE(model.index(2, 1).data().isValid());   // Null

    // Row 1 is the row named a, with qty 1. The table is asked straight afterwards, so setData
    // must have written the row itself, without a separate update.
    EXPECT_TRUE(model.setData(model.index(1, 2), 10));
    EXPECT_EQ(db().scalar(QStringLiteral("select qty from item where name='a'")).toInt(), 10);

    model.setColumnReadOnly(0, true);
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    // A view respects the flags, but code may call setData directly, so the refusal has to be made
    // here as well.
    EXPECT_FALSE(model.setData(model.index(0, 0), 77));

    rs.setSort(QStringLiteral("name"));
    EXPECT_EQ(model.index(0, 1).data(), QVariant());   // Null sorts first
    rs.addNew();
    rs.setValue(QStringLiteral("name"), QStringLiteral("c"));
    rs.update();
    EXPECT_EQ(model.rowCount(), 4);
    // Sorted by name the rows are Null, a, b, c, so the new row is the last of the four.
    EXPECT_EQ(model.index(3, 1).data().toString(), QStringLiteral("c"));
    model.moveTo(0);
    EXPECT_EQ(model.currentRow(), 0);
}

// What the grid hears of changes made through the recordset or a clone of it, in the model's
// own signals, so a view follows without being reloaded.
struct Heard {
    // Rows and columns are written as the signals give them, counted from zero: "changed 3,0-3,2"
    // is the whole fourth row of a model with three columns.
    QStringList events;
    // The lambdas keep this object's address and are not tied to its lifetime, so it must stay in
    // place for as long as the model may signal.
    void listen(RecordsetModel& model)
    {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, [this](const QModelIndex&, int first, int last) {
            events << QStringLiteral("inserted %1-%2").arg(first).arg(last);
        });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [this](const QModelIndex&, int first, int last) {
            events << QStringLiteral("removed %1-%2").arg(first).arg(last);
        });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, [this](const QModelIndex& from, const QModelIndex& to) {
            events << QStringLiteral("changed %1,%2-%3,%4").arg(from.row()).arg(from.column()).arg(to.row()).arg(to.column());
        });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { events << QStringLiteral("reset"); });
    }
    // Empties the list as it returns it, so an expectation sees only what happened since the one
    // before, and an extra signal fails the next comparison.
    QStringList take() { return std::exchange(events, {}); }
};

TEST_P(RecordsetModelTest, FollowsRowsAddedChangedAndDeletedThroughTheRecordsetAndItsClones)
{
    Recordset rs;
    rs.open(db(), QStringLiteral("select * from item order by item_number"), {}, LockType::Optimistic);
    RecordsetModel model;
    model.setRecordset(&rs);
    Heard heard;
    heard.listen(model);

    rs.addNew();
    // The row appears in the model as soon as addNew is called, before anything is written.
    EXPECT_EQ(heard.take(), QStringList{QStringLiteral("inserted 3-3")});
    rs.setValue(QStringLiteral("name"), QStringLiteral("d"));
    rs.update();
    // One change comes from setValue and one from update, which also brings in the identity. Both
    // cover the whole row.
    EXPECT_EQ(heard.take(), (QStringList{QStringLiteral("changed 3,0-3,2"), QStringLiteral("changed 3,0-3,2")}));
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.index(3, 1).data().toString(), QStringLiteral("d"));
    EXPECT_EQ(model.index(3, 0).data().toInt(), 4);   // the identity read back

    rs.moveFirst();
    rs.setValue(QStringLiteral("qty"), 20);
    // The pending value shows before any update; cancelUpdate puts the 2 back and signals a second
    // change.
    EXPECT_EQ(model.index(0, 2).data().toInt(), 20);
    rs.cancelUpdate();
    EXPECT_EQ(model.index(0, 2).data().toInt(), 2);
    EXPECT_EQ(heard.take(), (QStringList{QStringLiteral("changed 0,0-0,2"), QStringLiteral("changed 0,0-0,2")}));

    {
        auto clone = rs.clone();
        // One step from the first row, to the row named a. Its removal through the clone must
        // reach the model that watches rs.
        clone->move(1);
        clone->deleteCurrent();
        EXPECT_EQ(heard.take(), QStringList{QStringLiteral("removed 1-1")});
        EXPECT_EQ(model.rowCount(), 3);
        EXPECT_EQ(model.index(1, 1).data(), QVariant());   // the row after it moved up
        clone->addNew();
        EXPECT_EQ(heard.take(), QStringList{QStringLiteral("inserted 3-3")});
        clone->cancelUpdate();
        EXPECT_EQ(heard.take(), QStringList{QStringLiteral("removed 3-3")});
    }
    // Four rows less the deleted one; the row begun and cancelled through the clone never reached
    // the table.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from item")).toInt(), 3);

    db().execute(QStringLiteral("update item set qty = 30 where name = 'b'"));
    rs.moveFirst();
    // The statement above bypasses the recordset and signals nothing. Resync rereads the current
    // row, hence a single change.
    rs.resync();
    EXPECT_EQ(heard.take(), QStringList{QStringLiteral("changed 0,0-0,2")});
    EXPECT_EQ(model.index(0, 2).data().toInt(), 30);

    rs.setFilter(QStringLiteral("qty > 5"));
    EXPECT_EQ(heard.take(), QStringList{QStringLiteral("reset")});
    // Only b passes, with 30. The Null name has 3, and d was added without a qty, so its Null does
    // not match.
    EXPECT_EQ(model.rowCount(), 1);
    rs.setFilter(QString());
    rs.setSort(QStringLiteral("name desc"));
    EXPECT_EQ(heard.take(), (QStringList{QStringLiteral("reset"), QStringLiteral("reset")}));
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("d"));

    // A model over a recordset that goes first is left empty.
    {
        Recordset shortLived;
        shortLived.open(db(), QStringLiteral("select * from item"));
        model.setRecordset(&shortLived);
    }
    // The inner block has destroyed the recordset the model was showing, so the model must have
    // let go of its pointer by itself.
    EXPECT_EQ(model.recordset(), nullptr);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_P(RecordsetModelTest, FieldsThatAreNotWrittenBackAreReadOnly)
{
    Recordset rs;
    rs.open(db(), QStringLiteral("select item_number, name, qty * 2 as twice from item order by item_number"), {}, LockType::Optimistic);
    RecordsetModel model;
    model.setRecordset(&rs);
    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);
    // A computed field has no column to write to, though its row has a key and the name beside it
    // can be edited.
    EXPECT_FALSE(model.setData(model.index(0, 2), 9));

    Recordset joined;
    joined.open(db(), QStringLiteral("select a.name, b.name as other from item a join item b on b.item_number = a.item_number"), {},
                LockType::Optimistic);
    model.setRecordset(&joined);
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);   // no key among the fields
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

    // The recordset still holds qty 2 while the table has 5, so the write of 9 is refused. The
    // exception goes to the handler and setData just returns false; the model goes back to the 2
    // it had read, not to the 5.
    EXPECT_FALSE(model.setData(model.index(0, 2), 9));
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(model.index(0, 2).data().toInt(), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("select qty from item where name='b'")).toInt(), 5);
}

TEST_P(RecordsetModelTest, AReadOnlyRecordsetCannotBeEdited)
{
    Recordset rs;
    // No lock type is given here, and the default does not allow edits.
    rs.open(db(), QStringLiteral("select * from item"));
    RecordsetModel model;
    model.setRecordset(&rs);
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    // Detaching leaves an empty model with no columns either, rather than the headings of the last
    // recordset.
    model.setRecordset(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}

ORV_ON_BOTH_ENGINES(RecordsetModelTest);

} // namespace
} // namespace orv::test
