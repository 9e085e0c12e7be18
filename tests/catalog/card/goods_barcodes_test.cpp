#include "catalog/card/goods_barcodes.h"

#include "catalog/catalog_fixture.h"
#include "db/transaction.h"
#include "lang/message_ids.h"

namespace orv::test {
namespace {

class GoodsBarcodesTest : public CatalogTest {
protected:
    int code(int tovar, const QString& text)
    {
        return insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"), {{"tovar_number", tovar}, {"tovar_bar_code", text}});
    }
    int codes(const QString& text) { return count(QStringLiteral("tovar_code"), QStringLiteral("tovar_bar_code = ?"), {text}); }
};

// The in-store and weighed codes on an empty, a gapped and a mixed table: the weighed number is
// the lowest gap above 1 on a server and one above the greatest on a file database; codes that
// are not digits are skipped; an item keeps its one weighed code.
TEST_P(GoodsBarcodesTest, GeneratedCodesTakeTheNextFreeNumber)
{
    const bool server = engine() == Engine::PostgreSQL;
    EXPECT_EQ(GenerateOwnCode(ctx(), greenTea), QStringLiteral("2600000000017"));
    EXPECT_EQ(GenerateWeightCode(ctx(), greenTea), QStringLiteral("2500001000002"));
    EXPECT_EQ(GenerateWeightCode(ctx(), greenTea), QString());
    EXPECT_EQ(count(QStringLiteral("tovar_code"), QStringLiteral("tovar_number = ?"), {greenTea}), 2);

    code(bread, QStringLiteral("26ABCDEFGHIJK"));
    code(bread, QStringLiteral("2600000000413"));
    EXPECT_EQ(GenerateOwnCode(ctx(), blackTea), QStringLiteral("2600000000420"));

    const struct {
        const char* what;
        QStringList existing;
        QString next;
    } cases[] = {
        {"numbers 1 and 3", {QStringLiteral("2500001000002"), QStringLiteral("2500003000006")},
         server ? QStringLiteral("2500002000001") : QStringLiteral("2500004000009")},
        {"numbers 2 and 3: 1 is not reused", {QStringLiteral("2500002000001"), QStringLiteral("2500003000006")}, QStringLiteral("2500004000009")},
        {"a code that is no number", {QStringLiteral("25ABCDE000000"), QStringLiteral("2500002000001")}, QStringLiteral("2500003000000")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Transaction undo(db());
        db().execute(QStringLiteral("delete from tovar_code where tovar_bar_code like '25%'"));
        for (const QString& text : c.existing)
            code(bread, text);
        EXPECT_EQ(GenerateWeightCode(ctx(), obrien), c.next);
        undo.rollback();
    }
}

// A typed barcode: empty is refused, another item's exact code is refused naming the holder
// with the lowest number, a "%" matches nothing, stray rows of exactly that code go, and a
// stored row may keep its own code.
TEST_P(GoodsBarcodesTest, TypedBarcodeIsCheckedByExactMatch)
{
    const int mine = code(greenTea, QStringLiteral("4820000000017"));
    code(bread, QStringLiteral("4820000000024"));
    code(blackTea, QStringLiteral("4820000000024"));
    code(0, QStringLiteral("4830000000000"));
    code(0, QStringLiteral("4830000000001"));

    EXPECT_FALSE(BarcodeAccepted(ctx(), QString(), 0));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::BarcodeEmpty});
    ui().clear();
    EXPECT_FALSE(BarcodeAccepted(ctx(), QStringLiteral("4820000000024"), 0));
    ASSERT_EQ(ui().numbers(), QList<int>{Msg::BarcodeTaken});
    EXPECT_EQ(ui().messages.first().params.value(1), std::min(bread, blackTea) == bread ? QStringLiteral("Bread") : QStringLiteral("Black tea"));
    ui().clear();
    EXPECT_TRUE(BarcodeAccepted(ctx(), QStringLiteral("482%"), 0));
    EXPECT_TRUE(BarcodeAccepted(ctx(), QStringLiteral("4820000000017"), mine));
    EXPECT_TRUE(BarcodeAccepted(ctx(), QStringLiteral("4830000000000"), 0));
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(codes(QStringLiteral("4830000000000")), 0);
    EXPECT_EQ(codes(QStringLiteral("4830000000001")), 1);
}

// The card's rows: a typed code is stored as a new row or over its own, a code another item
// holds is refused and nothing written; closing keeps the text; deleting touches only the
// item's own rows.
TEST_P(GoodsBarcodesTest, TheCardsRowsAreStoredClosedAndDeleted)
{
    const int foreign = code(bread, QStringLiteral("4820000000001"));
    ASSERT_TRUE(StoreGoodsBarcode(ctx(), greenTea, 0, QStringLiteral("4820000000017")));
    QList<GoodsBarcode> rows = ReadGoodsBarcodes(ctx(), greenTea);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].code, QStringLiteral("4820000000017"));
    EXPECT_FALSE(rows[0].closed);
    const int own = rows[0].number;

    ui().clear();
    EXPECT_FALSE(StoreGoodsBarcode(ctx(), greenTea, own, QStringLiteral("4820000000001")));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::BarcodeTaken});
    EXPECT_FALSE(StoreGoodsBarcode(ctx(), greenTea, 0, QString()));
    EXPECT_EQ(ReadGoodsBarcodes(ctx(), greenTea).size(), 1);
    ASSERT_TRUE(StoreGoodsBarcode(ctx(), greenTea, own, QStringLiteral("4820000000024")));
    ASSERT_TRUE(SetGoodsBarcodeClosed(ctx(), own, QStringLiteral("4820000000024"), true));
    rows = ReadGoodsBarcodes(ctx(), greenTea);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].code, QStringLiteral("4820000000024"));
    EXPECT_TRUE(rows[0].closed);

    DeleteGoodsBarcodes(ctx(), greenTea, {own, foreign});
    EXPECT_TRUE(ReadGoodsBarcodes(ctx(), greenTea).isEmpty());
    EXPECT_EQ(codes(QStringLiteral("4820000000001")), 1);
}

ORV_ON_BOTH_ENGINES(GoodsBarcodesTest);

} // namespace
} // namespace orv::test
