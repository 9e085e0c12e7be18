/*
 * Checks barcode check digits, reading the weight out of weighed-goods codes, numbering of
 * placeholder codes, and opening a goods card by barcode. The first two are tested as pure
 * functions over tables. The rest run against a database: a test inserts goods with chosen codes,
 * runs an update or a search, then reads back the barcode row, the goods item's own code and the
 * messages shown. The order of inserts matters, because free numbers are expected to go to
 * placeholders in the order in which the rows were added.
 */
#include "common/goods/barcode_search.h"
#include "common/goods/barcodes.h"

#include "lang/message_ids.h"
#include "support/calcs_fixture.h"
#include "support/raises.h"

namespace orv::test {
namespace {

// The helpers pass around the number of the tovar_code row, not of the goods item. From that one
// number a test can read both places where a code is stored: the barcode row and the item's own
// tovar_kod.
class BarcodesTest : public CalcsTest {
protected:
    // A goods item with one barcode; returns the barcode row's number.
    int goodsWithCode(const QString& code)
    {
        // The own code starts as "old", so a test can tell an item that an update has rewritten
        // from one it has left alone.
        const int tovar = addGoods(QStringLiteral("Item ") + code, {{QStringLiteral("tovar_kod"), QStringLiteral("old")}});
        return insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
                      {{QStringLiteral("tovar_number"), tovar}, {QStringLiteral("tovar_bar_code"), code}});
    }
    QString code(int codeNumber)
    {
        return db().scalar(QStringLiteral("select tovar_bar_code from tovar_code where tovar_code_number = ?"), {codeNumber}).toString();
    }
    QString ownCode(int codeNumber)
    {
        // Joins back from the barcode row to its goods item, since callers hold just the barcode
        // row's number.
        return db()
            .scalar(QStringLiteral("select tovar.tovar_kod from tovar inner join tovar_code on tovar.tovar_number = tovar_code.tovar_number"
                                   " where tovar_code_number = ?"),
                    {codeNumber})
            .toString();
    }
};

// The last character is replaced, whatever it is, by a digit computed from those before it,
// weighted 3, 1, 3 and so on from the right. For " 12 " the blanks go first, then the body "1"
// gives 1 * 3 = 3, and 10 - 3 = 7 makes "17". With "1" the body is empty, the sum is 0 and so is
// the digit. Empty text stays empty.
TEST(EAN13CheckValue, KnownCodes)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"4006381333931", "4006381333931"},   // EAN-13 with its digit
        {"400638133393X", "4006381333931"},   // whatever stood in the last place
        {"5901234123457", "5901234123457"},
        {"9780306406157", "9780306406157"},
        {"2600001000000", "2600001000009"},
        {"9638507?", "96385074"},             // EAN-8
        {"03600029145?", "036000291452"},     // UPC-A
        {" 12 ", "17"},
        {"1", "0"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EAN13CheckValue(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
    // A letter before the last place cannot be weighted, so it raises, unlike the X in the last
    // place above.
    EXPECT_TRUE(raisesIn(QStringLiteral("EAN13CheckValue"), [] { EAN13CheckValue(QStringLiteral("12A45")); }));
}

// A weighed-goods code read as the waybills and acts read it: the goods' barcode start from its
// first seven characters, the weight in grams from the next five; too short or not "25": none.
TEST(WeighedBarcodes, ReadTheGoodsAndTheWeight)
{
    struct Case {
        const char* code;
        bool weighed;
        const char* goods;            // nullptr: not read
        std::optional<double> kilograms;
    };
    // In "2500012012345" the first seven characters, padded with five zeros, give the goods start
    // "250001200000"; the next five, 01234, are 1234 grams or 1.234 kg; the final 5 is not used.
    // Letters among the weight digits lose just the weight, while the goods part is still read.
    // The prefix alone makes a code weighed, so "25" counts as weighed though nothing can be read
    // from it.
    const Case cases[] = {
        {"2500012012345", true, "250001200000", 1.234},
        {"2500012000005", true, "250001200000", 0.0},
        {"2512345999999", true, "251234500000", 99.999},
        {"25000120123456", true, "250001200000", 1.234},   // what follows the check digit is not read
        {"2500012ab3455", true, "250001200000", std::nullopt},
        {"250001201234", true, nullptr, std::nullopt},     // twelve characters
        {"25", true, nullptr, std::nullopt},
        {"4820000000017", false, nullptr, std::nullopt},
        {"2600001000009", false, nullptr, std::nullopt},
        {"", false, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        EXPECT_EQ(isWeighedBarcode(code), c.weighed) << c.code;
        const std::optional<WeighedBarcode> read = readWeighedBarcode(code);
        // ASSERT rather than EXPECT, because the lines below dereference the result and must not
        // be reached when it is unexpectedly empty.
        ASSERT_EQ(read.has_value(), c.goods != nullptr) << c.code;
        if (!read)
            continue;
        EXPECT_EQ(read->goodsBarcode, QString::fromLatin1(c.goods)) << c.code;
        ASSERT_EQ(read->kilograms.has_value(), c.kilograms.has_value()) << c.code;
        if (c.kilograms) {
            EXPECT_DOUBLE_EQ(*read->kilograms, *c.kilograms) << c.code;
        }
    }
}

// A new code is the prefix, a five-digit number and zeros, written to the barcode row and to the
// item's own code alike. Own codes end in a real check digit: for 260000100000 the sum is 2 + 6 *
// 3 + 1 = 21, hence 9. Weighed codes keep 0 in the last place, where the check digit would have
// been 2.
TEST_P(BarcodesTest, PlaceholdersGetTheNextFreeCodes)
{
    const int weighed = goodsWithCode(QStringLiteral("2500000000000"));
    const int own = goodsWithCode(QStringLiteral("2600000000000"));
    EXPECT_EQ(UpdateWeightCodes(ctx()), 1);
    EXPECT_EQ(UpdateOwnCodes(ctx()), 1);
    EXPECT_EQ(code(weighed), QStringLiteral("2500001000000"));
    EXPECT_EQ(ownCode(weighed), QStringLiteral("2500001000000"));
    EXPECT_EQ(code(own), QStringLiteral("2600001000009"));
    EXPECT_EQ(ownCode(own), QStringLiteral("2600001000009"));
    EXPECT_TRUE(ui().messages.isEmpty());
}

// Numbers 1 and 4 are taken, so three placeholders get 2, 3 and 5. The code with number 3 does not
// reserve it, because weight digits follow the number instead of zeros.
TEST_P(BarcodesTest, TakenNumbersAreSkippedAndOtherCodesKeepTheirs)
{
    goodsWithCode(QStringLiteral("2500001000007"));           // number 1 is taken, whatever its last digit
    const int custom = goodsWithCode(QStringLiteral("2500003123456"));   // not a placeholder, blocks nothing
    const int first = goodsWithCode(QStringLiteral("2500000000000"));
    // Twelve characters, and below a code ending in 5: both still count as placeholders, since the
    // check digit may be absent or arbitrary.
    const int second = goodsWithCode(QStringLiteral("250000000000"));
    goodsWithCode(QStringLiteral("2500004000000"));           // number 4 is taken
    const int third = goodsWithCode(QStringLiteral("2500000000005"));
    EXPECT_EQ(UpdateWeightCodes(ctx()), 3);
    EXPECT_EQ(code(first), QStringLiteral("2500002000000"));
    EXPECT_EQ(code(second), QStringLiteral("2500003000000"));
    EXPECT_EQ(code(third), QStringLiteral("2500005000000"));
    EXPECT_EQ(code(custom), QStringLiteral("2500003123456"));
    EXPECT_EQ(ownCode(custom), QStringLiteral("old"));
    // A second run finds no placeholder.
    EXPECT_EQ(UpdateWeightCodes(ctx()), 0);
}

TEST_P(BarcodesTest, AtTheLimitTheRemainingPlaceholdersStayAsTheyAre)
{
    // Every number but 99999 is taken.
    const int filler = addGoods(QStringLiteral("Filler"));
    // Fills the numbers in one statement, in the dialect of the engine under test. Both variants
    // pad to five digits, so 7 becomes 2500007000000; a shorter code would not occupy its number.
    db().execute(isPostgres()
                     ? QStringLiteral("insert into tovar_code (tovar_number, tovar_bar_code) select ?, '25' || lpad(g::text, 5, '0') || '000000'"
                                      " from generate_series(1, 99998) g")
                     : QStringLiteral("with recursive g(x) as (select 1 union all select x + 1 from g where x < 99998)"
                                      " insert into tovar_code (tovar_number, tovar_bar_code)"
                                      " select ?, '25' || substr('0000' || x, -5) || '000000' from g"),
                 {filler});
    const int last = goodsWithCode(QStringLiteral("2500000000000"));
    const int left = goodsWithCode(QStringLiteral("2500000000000"));
    // The return value counts the codes written, not the placeholders found: one number is left
    // for two rows. The other row keeps its placeholder, and one message names the prefix that ran
    // out.
    EXPECT_EQ(UpdateWeightCodes(ctx()), 1);
    EXPECT_EQ(code(last), QStringLiteral("2599999000000"));
    EXPECT_EQ(code(left), QStringLiteral("2500000000000"));
    EXPECT_EQ(ownCode(left), QStringLiteral("old"));
    ASSERT_EQ(ui().messages.size(), 1);
    EXPECT_EQ(ui().messages[0].number, Msg::BarcodeNumbersExhausted);
    EXPECT_EQ(ui().messages[0].params.value(0), QStringLiteral("25"));
}

// The update is all or nothing. The first item would receive 2600001000009 without trouble, but
// the refusal of the second, 2600002000008 (2 + 18 + 2 = 22, digit 8), must undo the first as well
// and leave no transaction open.
TEST_P(BarcodesTest, AFailureLeavesEveryCodeAsItWas)
{
    const int first = goodsWithCode(QStringLiteral("2600000000000"));
    const int second = goodsWithCode(QStringLiteral("2600000000000"));
    // The second goods item's own code refuses to be written.
    db().execute(isPostgres() ? QStringLiteral("alter table tovar add constraint no_second check (tovar_kod <> '2600002000008')")
                              : QStringLiteral("create trigger no_second before update of tovar_kod on tovar when new.tovar_kod = '2600002000008'"
                                               " begin select raise(abort, 'refused'); end"));
    EXPECT_TRUE(raisesIn(QStringLiteral("UpdateOwnCodes"), [&] { UpdateOwnCodes(ctx()); }));
    EXPECT_EQ(code(first), QStringLiteral("2600000000000"));
    EXPECT_EQ(code(second), QStringLiteral("2600000000000"));
    EXPECT_EQ(ownCode(first), QStringLiteral("old"));
    EXPECT_FALSE(db().inTransaction());
    EXPECT_TRUE(ui().messages.isEmpty());
}

// An empty barcode is ignored silently, an unknown one is reported with its text, and a known one
// returns the goods number, not the barcode row's. A user with tovar_sprav 0 gets 0 and a message
// even for a known barcode.
TEST_P(BarcodesTest, SearchByBarcodeOpensTheCardOnlyForAKnownBarcodeAndTheRight)
{
    const int codeRow = goodsWithCode(QStringLiteral("4820000000017"));
    const int tea = db().scalar(QStringLiteral("select tovar_number from tovar_code where tovar_code_number = ?"), {codeRow}).toInt();
    const int clerk = insert(QStringLiteral("user"), QStringLiteral("user_number"), {{QStringLiteral("user_name"), QStringLiteral("clerk")}, {QStringLiteral("tovar_sprav"), 0}});
    const int editor = insert(QStringLiteral("user"), QStringLiteral("user_number"), {{QStringLiteral("user_name"), QStringLiteral("editor")}, {QStringLiteral("tovar_sprav"), 1}});

    ctx().setActiveUser(editor);
    EXPECT_EQ(OpenTovarByBarcode(ctx(), QString()), 0);
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(OpenTovarByBarcode(ctx(), QStringLiteral("4820000000024")), 0);
    ASSERT_EQ(ui().numbers(), QList<int>{Msg::NoGoodsWithBarcode});
    EXPECT_EQ(ui().messages.first().params.value(0), QStringLiteral("4820000000024"));
    // Messages pile up between calls, so the one just checked has to go before the successful
    // search is expected to show none.
    ui().clear();
    EXPECT_EQ(OpenTovarByBarcode(ctx(), QStringLiteral("4820000000017")), tea);
    EXPECT_TRUE(ui().messages.isEmpty());
    ctx().setActiveUser(clerk);
    EXPECT_EQ(OpenTovarByBarcode(ctx(), QStringLiteral("4820000000017")), 0);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NoRightToEditGoods});
    EXPECT_EQ(OpenTovarByBarcodePrompt(ctx()), QStringLiteral("Please, input Goods Item barcode"));
}

// TEST_P bodies need an instantiation to run at all; the plain TEST cases above do not depend on
// it.
ORV_ON_BOTH_ENGINES(BarcodesTest);

} // namespace
} // namespace orv::test
