#include "db/connection.h"
#include "db/error.h"
#include "db/query_runner.h"
#include "db/recordset.h"
#include "db/value.h"
#include "schema/schema_def.h"
#include "support/db_fixture.h"

#include <functional>
#include <optional>

using namespace orv;
using namespace orv::test;

namespace {

QList<TableDef> tables()
{
    return {TableDef{QStringLiteral("goods"),
                     {{QStringLiteral("goods_id"), ColumnType::Identity}, {QStringLiteral("name"), ColumnType::Text, 50}},
                     {},
                     {}},
            TableDef{QStringLiteral("batch"),
                     {{QStringLiteral("batch_id"), ColumnType::Identity},
                      {QStringLiteral("goods_id"), ColumnType::Integer},
                      {QStringLiteral("qty"), ColumnType::Integer, 0, false, QStringLiteral("0")}},
                     {},
                     {}},
            TableDef{QStringLiteral("keyless"), {{QStringLiteral("a"), ColumnType::Integer}, {QStringLiteral("b"), ColumnType::Text, 20}}, {}, {}}};
}

const QString kBatchWithGoodsName = QStringLiteral(
    "select b.*, (select name from goods g where g.goods_id = b.goods_id) as gname from batch b order by b.batch_id");

class RecordsetWriteTargetTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ensureTables(db(), tables());
        db().execute(QStringLiteral("insert into goods (name) values ('Молоко'), ('хлеб')"));
        db().execute(QStringLiteral("insert into batch (goods_id, qty) values (1, 5), (2, 7)"));
        db().execute(QStringLiteral("insert into keyless (a, b) values (1, 'x')"));
    }

    RecordsetPtr open(const QString& sql) { return OpenRecordset(db(), sql, {}, LockType::Optimistic); }
    QVariant scalar(const QString& sql) { return db().scalar(sql); }

    // The error an edit raises, or none.
    template <class Edit>
    static std::optional<Error> raised(Edit&& edit)
    {
        try {
            edit();
        } catch (const Error& e) {
            return e;
        }
        return std::nullopt;
    }
};

// Which fields a select writes back, learnt from the engine; the table the writes go to.
TEST_P(RecordsetWriteTargetTest, FieldsAreWrittenOnlyToTheTableTheyComeFrom)
{
    struct Case {
        const char* sql;
        const char* updateTable;   // given with setUpdateTable, or null
        const char* key;           // key given with it, or null for the table's own
        const char* writes;        // the table written to; "" when the recordset is refused
        QStringList writable;      // the fields written back
        const char* why;           // words of the refusal
    } cases[] = {
        {"select b.*, (select name from goods g where g.goods_id = b.goods_id) as gname from batch b", nullptr, nullptr, "batch",
         {"batch_id", "goods_id", "qty"}, ""},
        {"select batch_id as id, qty as amount, qty * 2 as twice from batch", nullptr, nullptr, "batch", {"id", "amount"}, ""},
        {"select qty * 2 as twice, 1 as one from batch", nullptr, nullptr, "", {}, "none of its fields comes from a table"},
        {"select goods_id, qty from batch", nullptr, nullptr, "", {}, "key column batch_id of table batch is not among its fields"},
        {"select * from keyless", nullptr, nullptr, "", {}, "table keyless has no primary key"},
        {"select * from keyless", "keyless", "a", "keyless", {"a", "b"}, ""},
        {"select b.batch_id, b.qty, g.goods_id, g.name from batch b join goods g on g.goods_id = b.goods_id", nullptr, nullptr, "", {},
         "joined tables batch, goods"},
        {"select b.batch_id, b.qty, g.goods_id, g.name from batch b join goods g on g.goods_id = b.goods_id", "batch", nullptr, "batch",
         {"batch_id", "qty"}, ""},
        {"select b.batch_id, b.qty, g.name from batch b join goods g on g.goods_id = b.goods_id", nullptr, nullptr, "batch",
         {"batch_id", "qty"}, ""},
        // A table joined to itself: a column read twice cannot tell which row it belongs to.
        {"select t.*, u.qty as other_qty from batch t join batch u on u.batch_id = t.batch_id", nullptr, nullptr, "batch",
         {"batch_id", "goods_id"}, ""},
        {"select t.batch_id, u.batch_id as other from batch t join batch u on u.batch_id = t.batch_id", nullptr, nullptr, "", {},
         "key column batch_id of table batch is read by more than one field"},
    };
    for (const Case& c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        SCOPED_TRACE(sql.toStdString() + (c.updateTable ? std::string(" / update table ") + c.updateTable : std::string()));
        auto rs = open(sql);
        if (c.updateTable)
            rs->setUpdateTable(QString::fromUtf8(c.updateTable), c.key ? QStringList{QString::fromUtf8(c.key)} : QStringList{});
        EXPECT_EQ(rs->updateTable(), QString::fromUtf8(c.writes));
        for (int i = 0; i < rs->fieldCount(); ++i) {
            const QString field = rs->fieldName(i);
            const bool expected = c.writable.contains(field);
            EXPECT_EQ(rs->fieldUpdatable(i), expected) << field.toStdString();
            const auto e = raised([&] { rs->setValue(i, 3); });
            EXPECT_EQ(!e, expected) << field.toStdString();
            if (e) {
                EXPECT_EQ(e->number(), ErrorNumber::NotUpdatable);
                // A refused field is named; a refused recordset says why.
                const QString words = *c.writes ? QStringLiteral("'%1'").arg(field) : QString::fromUtf8(c.why);
                EXPECT_TRUE(e->description().contains(words)) << e->description().toStdString();
            }
            rs->cancelUpdate();
        }
        if (!*c.writes) {
            for (const auto& edit : std::initializer_list<std::function<void()>>{
                     [&] { rs->addNew(); }, [&] { rs->deleteCurrent(); }, [&] { rs->resync(); }}) {
                const auto e = raised(edit);
                ASSERT_TRUE(e.has_value());
                EXPECT_EQ(e->number(), ErrorNumber::NotUpdatable);
                EXPECT_TRUE(e->description().contains(QString::fromUtf8(c.why))) << e->description().toStdString();
            }
        }
    }
    // Nothing was written by any of it.
    EXPECT_EQ(scalar(QStringLiteral("select sum(qty) from batch")).toInt(), 12);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from goods where name = 'Молоко'")).toInt(), 1);
}

// The select whose text names another table first: its edits go to batch, and the goods name
// it shows cannot be changed through it.
TEST_P(RecordsetWriteTargetTest, ASubselectOfAnotherTableDoesNotTakeTheWrite)
{
    auto rs = open(kBatchWithGoodsName);
    ASSERT_EQ(rs->value(QStringLiteral("gname")).toString(), QStringLiteral("Молоко"));
    rs->setValue(QStringLiteral("qty"), 50);
    rs->update();
    EXPECT_EQ(scalar(QStringLiteral("select qty from batch where batch_id = 1")).toInt(), 50);
    EXPECT_EQ(scalar(QStringLiteral("select name from goods where goods_id = 1")).toString(), QStringLiteral("Молоко"));

    const auto e = raised([&] { rs->setValue(QStringLiteral("gname"), QStringLiteral("Сыр")); });
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->number(), ErrorNumber::NotUpdatable);
    EXPECT_TRUE(e->description().contains(QStringLiteral("'gname'"))) << e->description().toStdString();
    EXPECT_EQ(rs->value(QStringLiteral("gname")).toString(), QStringLiteral("Молоко"));
    EXPECT_EQ(rs->editMode(), EditMode::None);

    // A new row goes to batch and reads back its identity and defaults; the name it shows
    // stays as it was read.
    rs->addNew();
    rs->setValue(QStringLiteral("goods_id"), 2);
    rs->update();
    EXPECT_EQ(rs->value(QStringLiteral("batch_id")).toInt(), 3);
    EXPECT_EQ(rs->value(QStringLiteral("qty")).toInt(), 0);
    EXPECT_TRUE(isNullValue(rs->value(QStringLiteral("gname"))));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from batch")).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from goods")).toInt(), 2);

    // Resync reads the batch columns again; delete removes the batch row.
    db().execute(QStringLiteral("update batch set qty = 9 where batch_id = 3"));
    rs->resync();
    EXPECT_EQ(rs->value(QStringLiteral("qty")).toInt(), 9);
    rs->deleteCurrent();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from batch")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from goods")).toInt(), 2);
}

// Renamed fields are written to the columns they come from, and found by them when read back.
TEST_P(RecordsetWriteTargetTest, RenamedFieldsWriteTheirOwnColumns)
{
    auto rs = open(QStringLiteral("select batch_id as id, qty as amount from batch where batch_id = 2"));
    rs->setValue(QStringLiteral("amount"), 70);
    rs->update();
    EXPECT_EQ(scalar(QStringLiteral("select qty from batch where batch_id = 2")).toInt(), 70);
    rs->addNew();
    rs->setValue(QStringLiteral("amount"), 4);
    rs->update();
    EXPECT_EQ(rs->value(QStringLiteral("id")).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("select qty from batch where batch_id = 3")).toInt(), 4);
}

TEST_P(RecordsetWriteTargetTest, JoinedSelectWritesToItsUpdateTable)
{
    auto rs = open(QStringLiteral("select b.*, g.goods_id as g_id, g.name from batch b join goods g on g.goods_id = b.goods_id where b.batch_id = 2"));
    EXPECT_THROW(rs->setValue(QStringLiteral("qty"), 3), Error);   // two tables with their keys: which one?
    rs->setUpdateTable(QStringLiteral("batch"), {QStringLiteral("batch_id")});
    rs->setValue(QStringLiteral("qty"), 3);
    rs->update();
    EXPECT_EQ(scalar(QStringLiteral("select qty from batch where batch_id = 2")).toInt(), 3);
    EXPECT_THROW(rs->setValue(QStringLiteral("name"), QStringLiteral("x")), Error);
}

// A recordset whose connection was replaced keeps its rows readable and refuses whatever
// would go to the database; a reconnect of the same link brings it back.
TEST_P(RecordsetWriteTargetTest, AReplacedConnectionIsRefusedClearly)
{
    struct Edit {
        const char* what;
        std::function<void(Recordset&)> run;
    } edits[] = {
        {"update", [](Recordset& rs) { rs.setValue(QStringLiteral("qty"), 8); rs.update(); }},
        {"add", [](Recordset& rs) { rs.addNew(); rs.setValue(QStringLiteral("qty"), 8); rs.update(); }},
        {"delete", [](Recordset& rs) { rs.deleteCurrent(); }},
        {"resync", [](Recordset& rs) { rs.resync(); }},
    };
    const QString gone = errors::connectionGone().description();
    for (const bool destroyed : {false, true}) {
        for (const bool editedBefore : {false, true}) {
            for (const Edit& edit : edits) {
                SCOPED_TRACE(std::string(edit.what) + (destroyed ? " / destroyed" : " / opened again") +
                             (editedBefore ? " / edited before" : ""));
                auto other = database().connect();
                auto rs = OpenRecordset(*other, kBatchWithGoodsName, {}, LockType::Optimistic);
                if (editedBefore) {   // what the recordset learnt of its fields stays learnt
                    rs->setValue(QStringLiteral("qty"), 6);
                    rs->cancelUpdate();
                }
                if (destroyed)
                    other.reset();
                else
                    ASSERT_TRUE(other->open(database().connectionString()));
                EXPECT_EQ(rs->value(QStringLiteral("gname")).toString(), QStringLiteral("Молоко"));
                const auto e = raised([&] { edit.run(*rs); });
                ASSERT_TRUE(e.has_value());
                EXPECT_EQ(e->number(), ErrorNumber::ObjectClosed);
                EXPECT_EQ(e->description(), gone);
                rs->cancelUpdate();
                EXPECT_EQ(rs->recordCount(), 2);
            }
        }
    }
    EXPECT_EQ(scalar(QStringLiteral("select sum(qty) from batch")).toInt(), 12);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from batch")).toInt(), 2);

    auto rs = OpenRecordset(db(), kBatchWithGoodsName, {}, LockType::Optimistic);
    ASSERT_TRUE(db().reopen());
    rs->setValue(QStringLiteral("qty"), 8);
    rs->update();
    EXPECT_EQ(scalar(QStringLiteral("select qty from batch where batch_id = 1")).toInt(), 8);
}

// Recordsets of one statement written to one table, then to the other, then to the first again:
// each writes where its own update table says, whatever the recordset before it learnt.
TEST_P(RecordsetWriteTargetTest, OneStatementWritesToTheUpdateTableEachRecordsetNames)
{
    const QString sql = QStringLiteral("select b.batch_id, b.qty, g.goods_id, g.name from batch b join goods g on g.goods_id = b.goods_id"
                                       " where b.batch_id = 1");
    struct Case {
        const char* table;
        const char* field;
        QVariant value;
        const char* check;   // reads what the write should have changed
    } cases[] = {
        {"batch", "qty", 11, "select qty from batch where batch_id = 1"},
        {"goods", "name", QStringLiteral("Кефир"), "select name from goods where goods_id = 1"},
        {"batch", "qty", 12, "select qty from batch where batch_id = 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        auto rs = open(sql);
        rs->setUpdateTable(QString::fromUtf8(c.table));
        EXPECT_EQ(rs->updateTable(), QString::fromUtf8(c.table));
        rs->setValue(QString::fromUtf8(c.field), c.value);
        rs->update();
        EXPECT_EQ(scalar(QString::fromUtf8(c.check)), c.value);
    }
    EXPECT_EQ(scalar(QStringLiteral("select sum(qty) from batch")).toInt(), 19);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from goods where name = 'хлеб'")).toInt(), 1);
}

// A table made anew under the same name, with the same columns keyed by another, or with its
// columns in another order: the next recordset of the same statement finds its fields and
// writes by the new key, whether the change came through this connection or, announced, through
// another one.
TEST_P(RecordsetWriteTargetTest, TheSameStatementOverATableMadeAnewWritesByItsNewShape)
{
    const QString sql = QStringLiteral("select * from pairs order by b");
    struct Shape {
        const char* what;
        const char* create;
        const char* fill;
    } shapes[] = {
        {"the key moves to another column", "create table pairs (a integer, b integer primary key, v text)",
         "insert into pairs (a, b, v) values (1, 1, 'x'), (1, 2, 'x')"},
        {"the columns come in another order", "create table pairs (v text, b integer primary key, a integer)",
         "insert into pairs (v, b, a) values ('x', 1, 1), ('x', 2, 1)"},
    };
    for (const Shape& shape : shapes) {
        for (const bool elsewhere : {false, true}) {
            SCOPED_TRACE(std::string(shape.what) + (elsewhere ? " / by another connection" : " / by this connection"));
            db().execute(QStringLiteral("drop table if exists pairs"));
            db().execute(QStringLiteral("create table pairs (a integer primary key, b integer, v text)"));
            db().execute(QStringLiteral("insert into pairs (a, b, v) values (1, 1, 'x'), (2, 2, 'x')"));
            {   // learn the first shape: key a
                auto rs = open(sql);
                rs->moveLast();
                rs->setValue(QStringLiteral("v"), QStringLiteral("y"));
                rs->update();
                ASSERT_EQ(scalar(QStringLiteral("select v from pairs where a = 2")).toString(), QStringLiteral("y"));
            }
            if (elsewhere) {
                auto other = database().connect();
                other->execute(QStringLiteral("drop table pairs"));
                other->execute(QString::fromUtf8(shape.create));
                other->execute(QString::fromUtf8(shape.fill));
                db().forgetSchemaCache();
            } else {
                db().execute(QStringLiteral("drop table pairs"));
                db().execute(QString::fromUtf8(shape.create));
                db().execute(QString::fromUtf8(shape.fill));
            }
            auto rs = open(sql);
            rs->moveLast();
            EXPECT_EQ(rs->value(QStringLiteral("v")).toString(), QStringLiteral("x"));
            EXPECT_EQ(rs->value(QStringLiteral("b")).toInt(), 2);
            EXPECT_EQ(rs->updateTable(), QStringLiteral("pairs"));
            rs->setValue(QStringLiteral("v"), QStringLiteral("z"));
            rs->update();
            // Both rows share a and v: only the key b tells the second from the first.
            EXPECT_EQ(scalar(QStringLiteral("select count(*) from pairs where v = 'z'")).toInt(), 1);
            EXPECT_EQ(scalar(QStringLiteral("select v from pairs where b = 2")).toString(), QStringLiteral("z"));
            EXPECT_EQ(scalar(QStringLiteral("select count(*) from pairs where a = 1")).toInt(), 2);
        }
    }
}

ORV_ON_BOTH_ENGINES(RecordsetWriteTargetTest);

} // namespace
