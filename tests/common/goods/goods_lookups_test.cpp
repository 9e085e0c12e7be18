/*
 * Checks the small lookups that fetch one value about a goods item, barcode, category, document
 * line, cash flow article or batch. Getters take a row number and fall back to a default when the
 * row is missing or the column is null; finders go from a name or article to a number and give 0
 * when nothing matches. Neither outcome is an error, so no message or report may appear. A read
 * that really fails raises instead, and the last test checks which procedure the error names.
 */
#include "common/goods/barcodes.h"
#include "common/goods/categories.h"
#include "common/goods/goods_lookups.h"
#include "common/goods/serial_numbers.h"
#include "common/money/cash_flow_articles.h"
#include "common/stock/batch_lookups.h"
#include "db/value.h"
#include "support/lookup_fixture.h"
#include "support/raises.h"

#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

// The tests work with real rows on both engines, because null handling, letter case and quoting
// are what the lookups depend on the database for.
class GoodsLookupsTest : public LookupTest {
protected:
    int tovar(const QVariantMap& values) { return add(QStringLiteral("tovar"), QStringLiteral("tovar_number"), values); }
};

// Three kinds of number are asked for: a filled row, a row with nulls and 99999, which has no row.
// Most defaults are zero, empty or false, but the quantity in a pack falls back to 1.
TEST_P(GoodsLookupsTest, GettersGiveTheColumnOrTheirDefaultForAMissingRowOrNull)
{
    const int full = tovar({{QStringLiteral("tovar_name"), QStringLiteral("Juice")}, {QStringLiteral("articul"), QStringLiteral("J-1")},
                            {QStringLiteral("kol_in_pak"), 6.0}, {QStringLiteral("objem"), 1.5}, {QStringLiteral("ves"), 1.6},
                            {QStringLiteral("tara"), 1}, {QStringLiteral("serial_number_check"), 1}});
    // Nulls are written explicitly, so the test covers a stored null and not a value that the
    // table might supply for an omitted column.
    const int nulls = tovar({{QStringLiteral("tovar_name"), nullValue()}, {QStringLiteral("kol_in_pak"), nullValue()},
                             {QStringLiteral("objem"), nullValue()}, {QStringLiteral("tara"), nullValue()}});
    const int code = add(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
                         {{QStringLiteral("tovar_number"), full}, {QStringLiteral("tovar_bar_code"), QStringLiteral("4820000000017")}});
    const int kat = add(QStringLiteral("kat"), QStringLiteral("kat_number"),
                        {{QStringLiteral("kat_name"), QStringLiteral("Drinks")}, {QStringLiteral("ext_kat_name"), QStringLiteral("\\Drinks")}});
    const int line = add(QStringLiteral("list"), QStringLiteral("list_number"), {{QStringLiteral("serial_number"), QStringLiteral("SN1")}});
    const int article = add(QStringLiteral("articl"), QStringLiteral("articl_number"),
                            {{QStringLiteral("articl_name"), QStringLiteral("Rent")}, {QStringLiteral("act_pass"), 1}});
    const int none = 99999;

    EXPECT_DOUBLE_EQ(GetKolInPak(ctx(), full), 6);
    EXPECT_DOUBLE_EQ(GetKolInPak(ctx(), nulls), 1);
    EXPECT_DOUBLE_EQ(GetKolInPak(ctx(), none), 1);
    EXPECT_DOUBLE_EQ(GetTovarVolume(ctx(), full), 1.5);
    EXPECT_DOUBLE_EQ(GetTovarVolume(ctx(), nulls), 0);
    EXPECT_DOUBLE_EQ(GetTovarVolume(ctx(), none), 0);
    EXPECT_DOUBLE_EQ(GetTovarweight(ctx(), full), 1.6);
    EXPECT_DOUBLE_EQ(GetTovarweight(ctx(), none), 0);
    EXPECT_EQ(GetTovarName(ctx(), full), QStringLiteral("Juice"));
    EXPECT_EQ(GetTovarName(ctx(), nulls), QString());
    EXPECT_EQ(GetTovarName(ctx(), none), QString());
    EXPECT_EQ(GetTovarArticul(ctx(), full), QStringLiteral("J-1"));
    EXPECT_TRUE(GetTovarTara(ctx(), full));
    EXPECT_FALSE(GetTovarTara(ctx(), nulls));
    EXPECT_TRUE(GetCheckSerial(ctx(), full));
    EXPECT_FALSE(GetCheckSerial(ctx(), none));
    EXPECT_EQ(GetTovarBarCode(ctx(), code), QStringLiteral("4820000000017"));
    EXPECT_EQ(GetTovarBarCode(ctx(), none), QString());
    EXPECT_EQ(GetKatName(ctx(), kat), QStringLiteral("Drinks"));
    EXPECT_EQ(GetExtKatName(ctx(), kat), QStringLiteral("\\Drinks"));
    EXPECT_EQ(GetExtKatName(ctx(), none), QString());
    EXPECT_EQ(GetSerialNumber(ctx(), line), QStringLiteral("SN1"));
    EXPECT_EQ(GetArticlName(ctx(), article), QStringLiteral("Rent"));
    EXPECT_TRUE(GetArticlActPass(ctx(), article));
    EXPECT_FALSE(GetArticlActPass(ctx(), none));
    // Name and kind in one read, as the two lookups give them.
    for (const int number : {article, none}) {
        // The combined read must agree with the two separate lookups, for the missing article too,
        // where the expected pair is an empty name and false.
        const ArticlNameAndKind both = GetArticlNameAndKind(ctx(), number);
        EXPECT_EQ(both.name, GetArticlName(ctx(), number)) << number;
        EXPECT_EQ(both.actPass, GetArticlActPass(ctx(), number)) << number;
    }
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_TRUE(reportText().isEmpty());
}

// Names match as a whole and regardless of letter case: "o'neil's TEA" finds "O'Neil's tea", while
// "Te" does not find "Tea". Of two items with the same name, the one added first is returned.
TEST_P(GoodsLookupsTest, FindersMatchNamesAndArticlesHoldingQuotesAsWritten)
{
    const int first = tovar({{QStringLiteral("tovar_name"), QStringLiteral("O'Neil's tea")}, {QStringLiteral("articul"), QStringLiteral("A'1")}});
    // Same name but another article, so the name search meets a duplicate while the article search
    // must still tell the two apart.
    tovar({{QStringLiteral("tovar_name"), QStringLiteral("O'Neil's tea")}, {QStringLiteral("articul"), QStringLiteral("A'2")}});
    const int plain = tovar({{QStringLiteral("tovar_name"), QStringLiteral("Tea")}, {QStringLiteral("articul"), QStringLiteral("T")}});

    const QString name = QStringLiteral("o'neil's TEA");
    EXPECT_EQ(GetTovarNumber(ctx(), name), first);
    EXPECT_EQ(name, QStringLiteral("o'neil's TEA"));
    EXPECT_EQ(GetTovarNumber(ctx(), QStringLiteral("Tea")), plain);
    EXPECT_EQ(GetTovarNumber(ctx(), QStringLiteral("Te")), 0);
    // The quotes have to be compared as part of the name. Spliced into the statement, this text
    // would make the condition true for the rows present and return a number instead of 0.
    EXPECT_EQ(GetTovarNumber(ctx(), QStringLiteral("x' or '1'='1")), 0);
    EXPECT_EQ(GetTovarNumberByArticul(ctx(), QStringLiteral("A'1")), first);
    EXPECT_EQ(GetTovarNumberByArticul(ctx(), QStringLiteral("none")), 0);
    EXPECT_TRUE(ui().messages.isEmpty());
}

// The search goes from the name to the goods item and then to its batches at one point, taking the
// largest kol. At point 1 the stocks are 5, 12 and 7, so the batch with 12 wins.
TEST_P(GoodsLookupsTest, TheBatchOfANamedItemIsTheOneHoldingMostStock)
{
    const int item = tovar({{QStringLiteral("tovar_name"), QStringLiteral("Milk")}});
    auto batch = [&](int point, double kol) {
        return add(QStringLiteral("reestr"), QStringLiteral("reestr_number"),
                   {{QStringLiteral("tovar_number"), item}, {QStringLiteral("point_number"), point}, {QStringLiteral("kol"), kol}});
    };
    batch(1, 5);
    // Placed between two smaller batches, so that neither taking the first row nor taking the last
    // would pass by chance.
    const int most = batch(1, 12);
    batch(1, 7);
    // The largest stock of all, but at another point; it would win if the point were left out of
    // the condition.
    batch(2, 50);
    EXPECT_EQ(GetReestrOfName(ctx(), QStringLiteral("Milk"), 1), most);
    EXPECT_EQ(GetReestrOfName(ctx(), QStringLiteral("Milk"), 3), 0);
    EXPECT_EQ(GetReestrOfName(ctx(), QStringLiteral("Bread"), 1), 0);
}

// Renaming the table makes the reads fail while the item number is still a valid one. This keeps a
// failed read distinct from a missing row, which gives a default.
TEST_P(GoodsLookupsTest, AFailedReadRaisesNamingTheLookupWhereItArose)
{
    const int item = tovar({{QStringLiteral("tovar_name"), QStringLiteral("Milk")}});
    db().execute(QStringLiteral("alter table tovar rename to tovar_gone"));
    // An error keeps the name of the procedure where it arose: GetReestrOfName calls
    // GetTovarNumber first, and the error from there passes through without being renamed.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"GetKolInPak", [&] { GetKolInPak(ctx(), item); }},
        {"GetTovarName", [&] { GetTovarName(ctx(), item); }},
        {"GetTovarTara", [&] { GetTovarTara(ctx(), item); }},
        {"GetCheckSerial", [&] { GetCheckSerial(ctx(), item); }},
        {"GetTovarNumberByArticul", [&] { GetTovarNumberByArticul(ctx(), QStringLiteral("M")); }},
        {"GetTovarNumber", [&] { GetReestrOfName(ctx(), QStringLiteral("Milk"), 1); }},   // the inner lookup failed
    };
    for (const auto& [procedure, call] : cases)
        EXPECT_TRUE(raisesIn(QLatin1String(procedure), call)) << procedure;
    // The lookups raise and show nothing themselves, so telling the user is left to whoever
    // catches the error.
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_TRUE(reportText().isEmpty());
}

ORV_ON_BOTH_ENGINES(GoodsLookupsTest);

} // namespace
