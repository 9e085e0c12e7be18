/*
 * Checks the lookup of typed codes in two ways: the query plan must name the expected index, and
 * the search must return exactly the right barcodes. SetUp fills goods and barcodes by number, so
 * the expected rows can be worked out from the prefix. barcodeBeginsWith gives the SQL condition
 * and adds its bound values to the caller's list, so text and list have to be used together and in
 * the same order.
 */
#include "common/goods/barcodes.h"
#include "db/connection.h"
#include "db/cursor.h"
#include "support/main_schema_fixture.h"
#include "support/query_plan.h"

#include <QRegularExpression>

using namespace orv;
using namespace orv::test;

namespace {

// A code typed or scanned into a line is looked for as an article, then as the beginning of a
// barcode. On a catalogue of 2,000 goods, counted by the engine, both go to an index: the
// article through its own, a barcode's beginning through the barcodes' (on the server the one of
// the lower-case barcodes in byte order, as its case-insensitive text compares in no order a
// beginning can be read in), never reading every goods item or barcode.
class TypedCodeIndexTest : public MainSchemaTest {
protected:
    void SetUp() override
    {
        MainSchemaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The recursive query yields 1 to 2000: a row with x below kGoods produces x + 1, and 2000
        // produces nothing more. Both inserts below share this prefix.
        const QString numbers = QStringLiteral("with recursive s(x) as (select 1 union all select x + 1 from s where x < %1) ").arg(kGoods);
        db().execute(numbers + QStringLiteral("insert into tovar (tovar_number, tovar_name, articul) select x, 'Goods ' || x, 'A' || x from s"));
        // Adding 1000000 keeps every code nine digits long: number 777 becomes 461000777 and
        // number 2000 becomes 461002000.
        db().execute(numbers + QStringLiteral("insert into tovar_code (tovar_code_number, tovar_number, tovar_bar_code) select x, x, '46' || (1000000 + x) from s"));
        // Gives the planner statistics on the filled tables; without them its choice of index need
        // not reflect 2,000 rows.
        db().execute(QStringLiteral("analyze"));
    }
    QList<int> codesBeginningWith(const QString& prefix)
    {
        // Starts empty because the barcode condition holds the only placeholders of this query;
        // building the text fills the list, so it must come before the query call.
        QVariantList params;
        const QString sql = QStringLiteral("select tovar_code_number from tovar_code where %1 order by tovar_code_number")
                                .arg(barcodeBeginsWith(db().engine(), QStringLiteral("tovar_bar_code"), prefix, params));
        QList<int> out;
        Cursor c = db().query(sql, params);
        while (c.next())
            out << c.value(0).toInt();
        return out;
    }
    int addBarcode(const QString& code)
    {
        db().execute(QStringLiteral("insert into tovar_code (tovar_code_number, tovar_number, tovar_bar_code) values (?, 1, ?)"), {++m_last, code});
        return m_last;
    }
    static constexpr int kGoods = 2000;
    // Numbers up to kGoods are taken by SetUp, so the first added barcode gets 2001 and later ones
    // rise from there.
    int m_last = kGoods;
};

TEST_P(TypedCodeIndexTest, AnArticleAndABarcodesBeginningAreFoundThroughIndexes)
{
    const QString article = queryPlan(db(), QStringLiteral("select tovar.tovar_number, reestr.reestr_number from tovar inner join reestr"
                                                           " on tovar.tovar_number=reestr.tovar_number where (reestr.point_number=?) and (tovar.articul=?)"
                                                           " order by reestr.reestr_number"),
                                      {1, QStringLiteral("A777")});
    EXPECT_TRUE(article.contains(QStringLiteral("ix_tovar_articul"), Qt::CaseInsensitive)) << article.toStdString();

    // The 1 is for point_number, whose placeholder comes first in the SQL below; the values for
    // the barcode condition have to follow it.
    QVariantList params{1};
    const QString begins = barcodeBeginsWith(db().engine(), QStringLiteral("tovar_code.tovar_bar_code"), QStringLiteral("461007"), params);
    const QString barcode = queryPlan(db(),
                                      QStringLiteral("select tovar_code.tovar_code_number, reestr.reestr_number from tovar_code inner join reestr"
                                                     " on tovar_code.tovar_number=reestr.tovar_number where (reestr.point_number=?) and %1"
                                                     " order by reestr.kol desc, reestr.reestr_number")
                                          .arg(begins),
                                      params);
    EXPECT_TRUE(barcode.contains(isPostgres() ? QStringLiteral("ix_tovar_code_bar_code_prefix") : QStringLiteral("ix_tovar_code_bar_code"), Qt::CaseInsensitive))
        << barcode.toStdString();
    // The index name alone proves too little: SQLite also reports "SCAN tovar_code USING INDEX
    // ..." when it walks a whole index. The word boundary keeps longer names that begin with
    // tovar_code from matching.
    const QRegularExpression everyBarcode(isPostgres() ? QStringLiteral("Seq Scan on tovar_code\\b") : QStringLiteral("SCAN tovar_code\\b"));
    EXPECT_FALSE(barcode.contains(everyBarcode)) << barcode.toStdString();
}

// What begins with the typed text, letter case ignored (Cyrillic too), the pattern characters
// standing for themselves.
TEST_P(TypedCodeIndexTest, ABarcodesBeginningMatchesAsTyped)
{
    const int upper = addBarcode(QStringLiteral("МОЛ-001"));
    const int lower = addBarcode(QStringLiteral("мол-002x"));
    const int percent = addBarcode(QStringLiteral("5%OFF"));
    const int underscore = addBarcode(QStringLiteral("A_1"));
    const int bang = addBarcode(QStringLiteral("B!2"));
    // AX1 and B2 are decoys. An underscore taken as a wildcard would make "A_" find AX1, and a
    // lost exclamation mark would turn "b!" into "b" and find B2.
    addBarcode(QStringLiteral("AX1"));
    addBarcode(QStringLiteral("B2"));
    // U+FFFE sorts after any letter in code order, so a range search whose upper bound was "z"
    // plus some last letter would miss this code.
    const int last = addBarcode(QString(QStringLiteral("Z")) + QChar(0xFFFE));
    // Expected numbers are in ascending order, as the search returns them. "46100199" covers
    // 461001990 to 461001999, hence goods 1990 to 1999, while "4699" lies beyond the highest
    // filled code, 461002000.
    struct Case {
        const char* what;
        QString typed;
        QList<int> found;
    } cases[] = {
        {"a whole barcode", QStringLiteral("461000777"), {777}},
        {"a beginning several share", QStringLiteral("46100199"), {1990, 1991, 1992, 1993, 1994, 1995, 1996, 1997, 1998, 1999}},
        {"Cyrillic in either case", QStringLiteral("Мол-00"), {upper, lower}},
        {"a percent sign is no wildcard", QStringLiteral("5%"), {percent}},
        {"an underscore is no wildcard", QStringLiteral("A_"), {underscore}},
        {"the escape character itself", QStringLiteral("b!"), {bang}},
        {"a code past the last letter of the alphabet", QStringLiteral("z"), {last}},
        {"nothing begins so", QStringLiteral("4699"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codesBeginningWith(c.typed), c.found) << c.what;
}

} // namespace

ORV_ON_BOTH_ENGINES(TypedCodeIndexTest);
