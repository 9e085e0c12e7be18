#include "db/connection.h"
#include "db/error.h"
#include "db/query_runner.h"
#include "db/recordset.h"
#include "db/row_batch.h"
#include "db/transaction.h"
#include "schema/schema_def.h"
#include "support/db_fixture.h"

#include <QDateTime>
#include <QSet>

using namespace orv;
using namespace orv::test;

namespace {

TableDef batchTable()
{
    return TableDef{QStringLiteral("batch_t"),
                    {{QStringLiteral("batch_number"), ColumnType::Identity},
                     {QStringLiteral("kol"), ColumnType::Double, 0, false, QStringLiteral("0")},
                     {QStringLiteral("name"), ColumnType::Text, 50},
                     {QStringLiteral("flag"), ColumnType::Flag, 0, false, QStringLiteral("0")},
                     {QStringLiteral("edited"), ColumnType::DateTime},
                     {QStringLiteral("kind"), ColumnType::SmallInt, 0, false, QStringLiteral("7")},
                     {QStringLiteral("picture"), ColumnType::Blob}},
                    {},
                    {}};
}

class RowBatchTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ensureTables(db(), {batchTable()});
    }

    int count(const QString& where = QStringLiteral("1=1"))
    {
        return db().scalar(QStringLiteral("select count(*) from batch_t where ") + where).toInt();
    }
};

// Rows written together read back as written one by one would: numbers with their decimals,
// texts, flags, dates and Null, in more rows than one statement carries; a key given twice keeps
// its last values, and rows not named stay as they were.
TEST_P(RowBatchTest, UpdatesManyRowsByKeyAsOneByOneWould)
{
    Connection& c = db();
    const int rows = 600;   // more than one statement's worth
    RowsInsert insert(QStringLiteral("batch_t"), {QStringLiteral("kol"), QStringLiteral("name")});
    for (int i = 1; i <= rows; ++i)
        insert.add({i * 1.5, QStringLiteral("row %1").arg(i)});
    insert.write(c);
    ASSERT_TRUE(insert.isEmpty());
    ASSERT_EQ(count(), rows);
    EXPECT_EQ(c.scalar(QStringLiteral("select kind from batch_t where batch_number=600")).toInt(), 7);   // defaults kept

    const QDateTime when(QDate(2026, 12, 14), QTime(10, 30, 15));
    RowsUpdate update(QStringLiteral("batch_t"), QStringLiteral("batch_number"),
                      {QStringLiteral("kol"), QStringLiteral("name"), QStringLiteral("flag"), QStringLiteral("edited")});
    for (int i = 2; i <= rows; i += 2)
        update.set(i, {i + 0.123456789, QStringLiteral("Молоко %1").arg(i), true, when});
    update.set(4, {-2.5, QVariant(), false, QVariant()});   // again: the last values hold
    ASSERT_NE(update.pending(4), nullptr);
    EXPECT_EQ(update.pending(3), nullptr);
    {
        Transaction t(c, TransactionKind::Posting);
        update.write(c);
        t.commit();
    }
    EXPECT_TRUE(update.isEmpty());

    EXPECT_EQ(count(QStringLiteral("flag<>0")), rows / 2 - 1);
    Cursor q = c.query(QStringLiteral("select kol, name, flag, edited from batch_t where batch_number in (1, 4, 598) order by batch_number"));
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 1.5);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("row 1"));
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), -2.5);
    EXPECT_TRUE(q.value(1).isNull());
    EXPECT_EQ(q.value(2).toInt(), 0);
    EXPECT_TRUE(q.value(3).isNull());
    ASSERT_TRUE(q.next());
    EXPECT_NEAR(q.value(0).toDouble(), 598.123456789, 1e-9);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Молоко 598"));
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_EQ(q.value(3).toDateTime(), when);
}

// A row that is no longer there is an error, not a quiet partial write; a wrong number of values
// is refused before anything is sent.
TEST_P(RowBatchTest, MissingRowsAndWrongValuesRaise)
{
    Connection& c = db();
    RowsInsert insert(QStringLiteral("batch_t"), {QStringLiteral("kol")});
    insert.add({1.0});
    insert.write(c);
    EXPECT_THROW(insert.add({1.0, 2.0}), Error);

    RowsUpdate update(QStringLiteral("batch_t"), QStringLiteral("batch_number"), {QStringLiteral("kol")});
    EXPECT_THROW(update.set(1, {}), Error);
    update.set(1, {5.0});
    update.set(99, {6.0});
    Transaction t(c);
    EXPECT_THROW(update.write(c), Error);
}

// A write that fails forgets its rows as one that succeeds does: nothing of them goes out with a
// later write.
TEST_P(RowBatchTest, AFailedInsertForgetsItsRows)
{
    Connection& c = db();
    RowsInsert first(QStringLiteral("batch_t"), {QStringLiteral("batch_number"), QStringLiteral("kol")});
    first.add({1, 1.0});
    first.write(c);

    RowsInsert insert(QStringLiteral("batch_t"), {QStringLiteral("batch_number"), QStringLiteral("kol")});
    insert.add({2, 2.0});
    insert.add({1, 3.0});   // the key is taken
    EXPECT_THROW(insert.write(c), Error);
    EXPECT_TRUE(insert.isEmpty());
    insert.write(c);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(count(QStringLiteral("kol = 1")), 1);
}

// A recordset's changed rows gathered for one write read as written at once, reach the database
// with the write, and a change to a column the write does not carry is refused, not dropped.
TEST_P(RowBatchTest, RecordsetRowsGoOutWithTheGatheredWrite)
{
    Connection& c = db();
    RowsInsert insert(QStringLiteral("batch_t"), {QStringLiteral("kol"), QStringLiteral("name")});
    for (int i = 1; i <= 3; ++i)
        insert.add({double(i), QStringLiteral("row %1").arg(i)});
    insert.write(c);

    Transaction t(c, TransactionKind::Posting);
    auto rs = OpenRecordset(c, QStringLiteral("select * from batch_t order by batch_number"), {}, LockType::Optimistic);
    RowsUpdate update(QStringLiteral("batch_t"), QStringLiteral("batch_number"), {QStringLiteral("kol")});
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        rs->setValue(QStringLiteral("kol"), rs->value(QStringLiteral("kol")).toDouble() * 10);
        rs->updateWith(update);
        EXPECT_EQ(rs->editMode(), EditMode::None);
    }
    EXPECT_EQ(c.scalar(QStringLiteral("select sum(kol) from batch_t")).toDouble(), 6.0);   // not sent yet
    rs->moveFirst();
    EXPECT_DOUBLE_EQ(rs->value(QStringLiteral("kol")).toDouble(), 10.0);
    update.write(c);
    EXPECT_EQ(c.scalar(QStringLiteral("select sum(kol) from batch_t")).toDouble(), 60.0);

    rs->setValue(QStringLiteral("name"), QStringLiteral("renamed"));
    EXPECT_THROW(rs->updateWith(update), Error);
    // A later write of the row by itself still finds it as the gathered write left it.
    rs->setValue(QStringLiteral("kol"), 11.0);
    rs->update();
    t.commit();
    EXPECT_EQ(c.scalar(QStringLiteral("select name from batch_t where batch_number=1")).toString(), QStringLiteral("renamed"));
    EXPECT_EQ(c.scalar(QStringLiteral("select kol from batch_t where batch_number=1")).toDouble(), 11.0);
}

// Rows deleted by key together go as one delete a key would take them: a key given twice or
// naming no row, a key naming several rows, more keys than one statement names, and a condition
// whose bound value follows the keys. New rows with Null values keep their Nulls.
TEST_P(RowBatchTest, DeletesRowsByKeyAsOneByOneWould)
{
    Connection& c = db();
    const int rows = 700;
    RowsInsert insert(QStringLiteral("batch_t"), {QStringLiteral("kol"), QStringLiteral("name"), QStringLiteral("edited"), QStringLiteral("kind")});
    for (int i = 1; i <= rows; ++i)
        insert.add({double(i), i % 7 == 0 ? QVariant() : QVariant(QStringLiteral("row %1").arg(i)), QVariant(), i % 10 == 0 ? 3 : 7});
    insert.write(c);
    ASSERT_EQ(count(), rows);
    EXPECT_EQ(count(QStringLiteral("name is null")), rows / 7);
    EXPECT_EQ(count(QStringLiteral("edited is null")), rows);

    QList<qlonglong> many;
    for (int i = 1; i <= 650; ++i)
        many << i;
    const struct {
        const char* what;
        QString key;
        QList<qlonglong> keys;
        QString condition;
        QVariantList values;
        int gone;
    } cases[] = {
        {"no keys", QStringLiteral("batch_number"), {}, {}, {}, 0},
        {"a key given twice", QStringLiteral("batch_number"), {5, 6, 5}, {}, {}, 2},
        {"keys naming no row", QStringLiteral("batch_number"), {0, 100000, 8}, {}, {}, 1},
        {"a key naming several rows", QStringLiteral("kind"), {3}, {}, {}, rows / 10},
        {"many keys and a condition", QStringLiteral("batch_number"), many, QStringLiteral("kind <> ?"), {3}, 650 - 65},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Transaction t(c);   // rolled back: each case starts from all the rows
        RowsDelete gone(QStringLiteral("batch_t"), k.key, k.condition, k.values);
        for (qlonglong key : k.keys)
            gone.add(key);
        EXPECT_EQ(gone.write(c), k.gone);
        EXPECT_TRUE(gone.isEmpty());
        EXPECT_EQ(count(), rows - k.gone);
        if (!k.condition.isEmpty()) {
            EXPECT_EQ(count(QStringLiteral("kind=3")), rows / 10);
        }
        EXPECT_EQ(gone.write(c), 0);   // the keys were forgotten
    }
    EXPECT_EQ(count(), rows);
}

// Texts that mean something to the server's list forms (quotes, backslashes, braces, commas, the
// word NULL, an empty text), Null, and bytes read back as written, by insert and by update; the
// new rows' numbers and defaults come back with them.
TEST_P(RowBatchTest, TextsNullsAndBytesReadBackAsWritten)
{
    Connection& c = db();
    const QVariantList texts{QStringLiteral("a \"quoted\" word"), QStringLiteral("back\\slash\\"), QStringLiteral("{braces},comma"),
                             QStringLiteral("NULL"), QString(""), QStringLiteral("Молоко 'x'"), QVariant()};
    const QByteArray bytes("\0\x01\"{x},\\", 8);
    const auto names = [&] {
        QVariantList out;
        for (Cursor q = c.query(QStringLiteral("select name from batch_t order by batch_number")); q.next();)
            out << q.value(0);
        return out;
    };
    const auto same = [](const QVariantList& read, const QVariantList& written) {
        ASSERT_EQ(read.size(), written.size());
        for (int i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].isNull(), written[i].isNull()) << i;
            EXPECT_EQ(read[i].toString(), written[i].toString()) << i;
        }
    };

    RowsInsert insert(QStringLiteral("batch_t"), {QStringLiteral("name"), QStringLiteral("kol")});
    for (int i = 0; i < texts.size(); ++i)
        insert.add({texts[i], double(i)});
    const std::vector<QVariantList> made =
        insert.writeReturning(c, {QStringLiteral("batch_number"), QStringLiteral("name"), QStringLiteral("kind")});
    ASSERT_EQ(made.size(), size_t(texts.size()));
    QSet<int> numbers;
    for (const QVariantList& row : made) {
        numbers.insert(row.at(0).toInt());
        EXPECT_TRUE(texts.contains(row.at(1)) || row.at(1).isNull()) << row.at(1).toString().toStdString();
        EXPECT_EQ(row.at(2).toInt(), 7);
    }
    EXPECT_EQ(numbers.size(), texts.size());
    same(names(), texts);

    // Bytes among the values.
    RowsInsert withBytes(QStringLiteral("batch_t"), {QStringLiteral("name"), QStringLiteral("picture")});
    withBytes.add({texts[0], bytes});
    withBytes.write(c);
    EXPECT_EQ(c.scalar(QStringLiteral("select picture from batch_t where batch_number=?"), {int(texts.size()) + 1}).toByteArray(), bytes);

    // The texts again, each moved to the next row; then bytes by update.
    RowsUpdate update(QStringLiteral("batch_t"), QStringLiteral("batch_number"), {QStringLiteral("name")});
    QVariantList moved;
    for (int i = 0; i < texts.size(); ++i) {
        moved << texts[(i + 1) % texts.size()];
        update.set(i + 1, {moved.last()});
    }
    update.write(c);
    same(names().mid(0, texts.size()), moved);
    RowsUpdate bytesUpdate(QStringLiteral("batch_t"), QStringLiteral("batch_number"), {QStringLiteral("picture"), QStringLiteral("name")});
    bytesUpdate.set(1, {bytes, texts[1]});
    bytesUpdate.set(2, {QVariant(), texts[2]});
    bytesUpdate.write(c);
    EXPECT_EQ(c.scalar(QStringLiteral("select picture from batch_t where batch_number=1")).toByteArray(), bytes);
    EXPECT_EQ(c.scalar(QStringLiteral("select name from batch_t where batch_number=1")).toString(), texts[1].toString());
}

ORV_ON_BOTH_ENGINES(RowBatchTest);

} // namespace
