/*
 * Runs the shop export against a filled main database and reads the resulting SQLite file back
 * through a second connection. The fixture prepares what the export looks up: the template under
 * the program's folder, the local parameter naming the target folder, and rows to copy. One test
 * compares the tables on both sides; the other makes the copying fail and checks that no file,
 * finished or partial, appears and that an older one keeps its bytes. ShopDescExport receives
 * nothing but the context, so a test steers it through the database, the files and the queued
 * answer.
 */
#include "db/cursor.h"
#include "lang/message_ids.h"
#include "maintenance/shop_export.h"
#include "schema/default_main_database.h"
#include "support/file_access.h"
#include "support/main_schema_fixture.h"
#include "workstation/local_params.h"

#include <QDir>
#include <QFile>

using namespace orv;
using namespace orv::test;

namespace {

class ShopExportTest : public MainSchemaTest {
protected:
    void SetUp() override
    {
        MainSchemaTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it has to be
        // looked for here before the context and database are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        QDir().mkpath(ctx().paths().path_to_prog());
        QString why;
        ASSERT_TRUE(writeDefaultMainDatabase(shopTemplatePath(ctx()), &why)) << why.toStdString();
        m_target = tempPath() + QStringLiteral("/shop");
        QDir().mkpath(m_target);
        SetLocalParam(ctx(), QStringLiteral("PathToNewBase"), m_target);
        // A row in each of the tables, some values Null, a name that ends a quoted literal.
        db().execute(QStringLiteral("insert into articl (articl_name) values ('Rent')"));
        addUser(QStringLiteral("cashier"));
        const int shop = addDepartment(QStringLiteral("Shop"));
        addRights(1, shop);
        db().execute(QStringLiteral("insert into izmer (izmer_name) values (null), ('kg')"));
        db().execute(QStringLiteral("insert into kat (kat_name, top_kat) values ('Drinks', 0)"));
        // The keys are literals that count on numbering from 1 in insertion order: unit 2 is 'kg',
        // the second row inserted above, and group 1 is 'Drinks'.
        db().execute(QStringLiteral("insert into tovar (tovar_name, tovar_kod, izmer_number, kat_number) values ('O''Hara''s tea', null, 2, 1)"));
        db().execute(QStringLiteral("insert into reestr (point_number, tovar_number, kol, cena_rozn, comment) values (?, 1, -0.5, 0.25, null)"), {shop});
        db().execute(QStringLiteral("insert into tovar_code (tovar_number, tovar_bar_code) values (1, '4600000000017')"));
        ui().clear();
    }
    // Values are compared as text because two engines may return the same value in different
    // types. A Null becomes an invalid QVariant, which keeps it apart from an empty text, and
    // ordering by the first column lets rows be compared by position.
    static QList<QVariantList> rowsOf(Connection& c, const QString& table)
    {
        Cursor q = c.query(QStringLiteral("select * from %1 order by 1").arg(sqlIdentifier(table)));
        QList<QVariantList> out;
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.columnCount(); ++i)
                row << (q.value(i).isNull() ? QVariant() : QVariant(q.value(i).toString()));
            out << row;
        }
        return out;
    }
    QString targetFile() const { return m_target + QStringLiteral("/orv_be_new.db"); }
    QString m_target;
};

TEST_P(ShopExportTest, TheShopDatabaseHoldsTheNineTablesAsTheyAreNullsIncluded)
{
    {
        const FolderOthersMayRead open(m_target);
        ASSERT_TRUE(ShopDescExport(ctx()));
    }
    // Its owner's only, in any folder: it holds the books' goods and partners.
    EXPECT_EQ(accessOf(targetFile()), mode_t(0600));
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::ShopDatabaseExported}));
    EXPECT_FALSE(QFileInfo::exists(targetFile() + QStringLiteral(".part")));
    Connection shop;
    ASSERT_TRUE(shop.open(QStringLiteral("Provider=SQLite;Data Source=") + targetFile()));
    for (const QString& table : shopExportTables()) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(rowsOf(shop, table), rowsOf(db(), table));
        // Two empty tables would also compare equal, so each table must be shown to hold
        // something.
        EXPECT_FALSE(rowsOf(shop, table).isEmpty());
    }
    // Asks the exported file directly, so the Null is proved without relying on how rowsOf maps
    // it.
    EXPECT_EQ(shop.scalar(QStringLiteral("select count(*) from izmer where izmer_name is null")).toInt(), 1);
    EXPECT_EQ(shop.scalar(QStringLiteral("select tovar_name from tovar")).toString(), QStringLiteral("O'Hara's tea"));
    // The other tables stay as empty as the template.
    EXPECT_EQ(shop.scalar(QStringLiteral("select count(*) from nakl")).toInt(), 0);
}

TEST_P(ShopExportTest, AFailingTableLeavesNoFileAndTheOldOneUntouched)
{
    // A column the shipped database does not know makes the goods table fail half-way.
    db().execute(QStringLiteral("alter table tovar add column local_note integer"));
    // No earlier export exists yet, so there is nothing to replace and no answer is queued.
    EXPECT_FALSE(ShopDescExport(ctx()));
    EXPECT_TRUE(reportText().contains(QStringLiteral("local_note")));
    EXPECT_FALSE(ui().numbers().contains(Msg::ShopDatabaseExported));
    EXPECT_FALSE(QFileInfo::exists(targetFile()));
    EXPECT_FALSE(QFileInfo::exists(targetFile() + QStringLiteral(".part")));

    QFile old(targetFile());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("last week's shop database");
    old.close();
    struct Case {
        const char* what;
        int answer;
    };
    // OK lets the export go on until the goods table fails again; Cancel ends it at the question.
    // Either way the old bytes must survive.
    for (const Case& c : {Case{"failing again after OK", vbOK}, Case{"Cancel", vbCancel}}) {
        SCOPED_TRACE(c.what);
        ui().clear();
        ui().answers.enqueue(c.answer);
        EXPECT_FALSE(ShopDescExport(ctx()));
        // Only the first message is compared, as the failure after OK may report more.
        EXPECT_EQ(ui().numbers().value(0), Msg::ShopDatabaseReplace);
        QFile f(targetFile());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("last week's shop database"));
    }

    // The old target file is still there, yet the missing template is the one message expected: it
    // is noticed before the question about replacing.
    QFile::remove(shopTemplatePath(ctx()));
    ui().clear();
    EXPECT_FALSE(ShopDescExport(ctx()));
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::ShopTemplateMissing}));
}

ORV_ON_BOTH_ENGINES(ShopExportTest);

} // namespace
