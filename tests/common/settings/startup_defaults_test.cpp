/*
 * Checks the values a workstation falls back on when little has been set up: the first date shown,
 * the default unit, the mask of empty reference books, the article list, the search by barcode and
 * the category for terminal imports. Each test fills the tables through add, which returns the new
 * row's number, then calls the function with ctx() and compares the result. Some of the functions
 * write as well as read: a missing unit or import category is created on demand, so the tests
 * count rows after the call.
 */
#include "common/settings/startup_defaults.h"
#include "session/global_params.h"
#include "workstation/local_params.h"
#include "support/lookup_fixture.h"
#include "session/business_date.h"

using namespace orv;
using namespace orv::test;

namespace {

class StartupDefaultsTest : public LookupTest {
protected:
    // Midnight in local time, which is the form the view start is returned in, so the results can
    // be compared directly.
    QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }
};

TEST_P(StartupDefaultsTest, DocumentViewStartsIn1980UnlessSetAndClampsEarlierDates)
{
    EXPECT_EQ(StartDocumentView(ctx()), day(1980, 1, 1));
    // The later of the given date and the view start is returned: the day before the start is
    // raised to it, the start itself and later dates pass unchanged.
    EXPECT_EQ(StartDocumentViewLimit(ctx(), day(1979, 12, 31)), day(1980, 1, 1));
    EXPECT_EQ(StartDocumentViewLimit(ctx(), day(1980, 1, 1)), day(1980, 1, 1));
    EXPECT_EQ(StartDocumentViewLimit(ctx(), day(2001, 2, 3)), day(2001, 2, 3));

    // A start in the far future limits too, so 2024 is raised to 2100.
    SetORVParam(ctx(), QStringLiteral("StartDocumentView"), 3, day(2100, 1, 1));
    EXPECT_EQ(StartDocumentView(ctx()), day(2100, 1, 1));
    EXPECT_EQ(StartDocumentViewLimit(ctx(), day(2024, 6, 1)), day(2100, 1, 1));
    EXPECT_EQ(ActiveDate(ctx()), QDate(2100, 1, 1));   // the business date reads the same start
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(StartupDefaultsTest, DefaultUnitIsTheStoredOneOrTheFirstByName)
{
    // Added before "Kg" but later by name, so the first answer shows that the order is by name and
    // not by number.
    const int pieces = add(QStringLiteral("izmer"), QStringLiteral("izmer_number"), {{QStringLiteral("izmer_name"), QStringLiteral("pcs")}});
    const int kilo = add(QStringLiteral("izmer"), QStringLiteral("izmer_number"), {{QStringLiteral("izmer_name"), QStringLiteral("Kg")}});
    EXPECT_EQ(IzmerNumberDefault(ctx()), kilo);
    SetLocalParam(ctx(), QStringLiteral("IzmerNumberDefault"), pieces);
    EXPECT_EQ(IzmerNumberDefault(ctx()), pieces);
    // The stored number now points at no unit. The reader falls back to "Kg" but leaves the stored
    // number alone and adds no new unit, as the last two checks show.
    db().execute(QStringLiteral("delete from izmer where izmer_number=?"), {pieces});
    EXPECT_EQ(IzmerNumberDefault(ctx()), kilo);
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("IzmerNumberDefault"), 0).toInt(), pieces);
    EXPECT_EQ(count(QStringLiteral("izmer")), 1);
}

TEST_P(StartupDefaultsTest, AnEmptyUnitTableGetsADefaultUnitInTheInterfaceLanguage)
{
    struct Case {
        int language;
        const char* name;
    };
    // Languages 1 and 3 get the English name, 0 and 2 the Cyrillic one.
    const Case cases[] = {{1, "unit"}, {0, "шт"}, {2, "шт"}, {3, "unit"}};
    for (const Case& c : cases) {
        // The pass before left its unit behind. It would simply be found again, and the name in
        // the next language would not be created.
        db().execute(QStringLiteral("delete from izmer"));
        SetLocalParam(ctx(), QStringLiteral("code_lng"), c.language);
        const int n = IzmerNumberDefault(ctx());
        EXPECT_GT(n, 0);
        EXPECT_EQ(scalar(QStringLiteral("select izmer_name from izmer where izmer_number=?"), {n}).toString(), QString::fromUtf8(c.name));
        // The new unit is also marked as the default in its own row, and exactly one is added per
        // call on an empty table.
        EXPECT_EQ(scalar(QStringLiteral("select default_izmer from izmer where izmer_number=?"), {n}).toInt(), 1);
        EXPECT_EQ(count(QStringLiteral("izmer")), 1);
    }
}

TEST_P(StartupDefaultsTest, EmptyReferenceBooksSetTheirBits)
{
    add(QStringLiteral("user"), QStringLiteral("user_number"), {{QStringLiteral("user_name"), QStringLiteral("admin")}});
    // 253 is 255 less 2, so one bit is already clear here and seven are set.
    EXPECT_EQ(EmptySpravMask(ctx()), 253);
    add(QStringLiteral("point"), QStringLiteral("point_number"), {{QStringLiteral("post"), 0}});
    // Clears no bit, since its post is 0: only the point added above takes 4 off the mask.
    add(QStringLiteral("cli_group"), QStringLiteral("cli_group_number"), {{QStringLiteral("post"), 0}});   // a department group
    EXPECT_EQ(EmptySpravMask(ctx()), 253 - 4);
    // These five rows clear five bits, 8 + 16 + 32 + 64 + 128 = 248, which takes the mask from 249
    // to 1. The remaining bit belongs to the articles.
    add(QStringLiteral("point"), QStringLiteral("point_number"), {{QStringLiteral("post"), 1}});
    add(QStringLiteral("cli_group"), QStringLiteral("cli_group_number"), {{QStringLiteral("post"), 1}});
    add(QStringLiteral("tovar"), QStringLiteral("tovar_number"), {{QStringLiteral("tovar_name"), QStringLiteral("x")}});
    add(QStringLiteral("kat"), QStringLiteral("kat_number"), {{QStringLiteral("kat_name"), QStringLiteral("x")}});
    add(QStringLiteral("izmer"), QStringLiteral("izmer_number"), {{QStringLiteral("izmer_name"), QStringLiteral("x")}});
    EXPECT_EQ(EmptySpravMask(ctx()), 1);
    add(QStringLiteral("articl"), QStringLiteral("articl_number"), {{QStringLiteral("articl_name"), QStringLiteral("x")}});
    EXPECT_EQ(EmptySpravMask(ctx()), 0);
}

TEST_P(StartupDefaultsTest, TheArticleItemListsOpenArticlesAndTheCurrentOne)
{
    auto article = [&](const char* name, int closed) {
        return add(QStringLiteral("articl"), QStringLiteral("articl_number"), {{QStringLiteral("articl_name"), QString::fromLatin1(name)}, {QStringLiteral("closed"), closed}});
    };
    const int rent = article("Rent", 0);
    const int old = article("Old", 1);
    const int bank = article("Bank", 0);
    article("Closed too", 1);
    // Keeps the order of the choices, so the comparisons below check the sorting by name as well
    // as the content.
    auto texts = [](const ArticlePropertyItem& item) {
        QStringList out;
        for (const ArticleChoice& c : item.choices)
            out << c.text;
        return out;
    };
    // The current article is listed although it is closed, so that the item can show its own
    // value; "Closed too" stays out.
    const ArticlePropertyItem open = articlePropertyItem(ctx(), old, false);
    EXPECT_EQ(open.initialValue, old);
    EXPECT_EQ(open.caption, QStringLiteral("Article"));
    EXPECT_EQ(texts(open), (QStringList{QStringLiteral("Bank"), QStringLiteral("Old"), QStringLiteral("Rent")}));
    EXPECT_EQ(open.choices.first().value, bank);
    EXPECT_EQ(open.choices.last().value, rent);
    // With true as the last argument the closed articles are listed as well, which makes four.
    EXPECT_EQ(texts(articlePropertyItem(ctx(), rent, true)).size(), 4);
    // An open current article appears once, not a second time as the current one, and "Old" drops
    // out now that it is not current.
    EXPECT_EQ(texts(articlePropertyItem(ctx(), rent, false)), (QStringList{QStringLiteral("Bank"), QStringLiteral("Rent")}));
}

TEST_P(StartupDefaultsTest, SearchByBarcodeOpensTheCardOnlyForAKnownBarcodeAndTheRight)
{
    const int tea = add(QStringLiteral("tovar"), QStringLiteral("tovar_number"), {{QStringLiteral("tovar_name"), QStringLiteral("Tea")}});
    add(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"), {{QStringLiteral("tovar_number"), tea}, {QStringLiteral("tovar_bar_code"), QStringLiteral("4820000000017")}});
    const int clerk = add(QStringLiteral("user"), QStringLiteral("user_number"), {{QStringLiteral("user_name"), QStringLiteral("clerk")}, {QStringLiteral("tovar_sprav"), 0}});
    const int editor = add(QStringLiteral("user"), QStringLiteral("user_number"), {{QStringLiteral("user_name"), QStringLiteral("editor")}, {QStringLiteral("tovar_sprav"), 1}});

    ctx().setActiveUser(editor);
    // An empty barcode gives 0 without a message, unlike an unknown one.
    EXPECT_EQ(OpenTovarByBarcode(ctx(), QString()), 0);
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(OpenTovarByBarcode(ctx(), QStringLiteral("4820000000024")), 0);
    // Has to be an ASSERT, as the next line takes the first message and an empty list has none.
    ASSERT_EQ(ui().numbers(), QList<int>{248});
    EXPECT_EQ(ui().messages.first().params.value(0), QStringLiteral("4820000000024"));
    // Drops message 248, so that the checks below see only what the later calls raise.
    ui().clear();
    EXPECT_EQ(OpenTovarByBarcode(ctx(), QStringLiteral("4820000000017")), tea);
    EXPECT_TRUE(ui().messages.isEmpty());
    // The barcode is the one just found, so the refusal with message 222 can only come from this
    // user's tovar_sprav of 0.
    ctx().setActiveUser(clerk);
    EXPECT_EQ(OpenTovarByBarcode(ctx(), QStringLiteral("4820000000017")), 0);
    EXPECT_EQ(ui().numbers(), QList<int>{222});
    EXPECT_EQ(OpenTovarByBarcodePrompt(ctx()), QStringLiteral("Please, input Goods Item barcode"));
}

TEST_P(StartupDefaultsTest, TheTerminalImportCategoryIsMadeOncePerTranslatedName)
{
    const int first = GetImportCategoryNumber(ctx());
    EXPECT_GT(first, 0);
    // The second call finds the category by its name and adds no other.
    EXPECT_EQ(GetImportCategoryNumber(ctx()), first);
    EXPECT_EQ(scalar(QStringLiteral("select ext_kat_name from kat where kat_number=?"), {first}).toString(), QStringLiteral("\\TCD Import"));
    EXPECT_EQ(scalar(QStringLiteral("select top_kat from kat where kat_number=?"), {first}).toInt(), 0);

    // Another workstation working in Russian names the category in its own words.
    auto russian = secondWorkstation();
    // The language is set for the second workstation only. Its category is looked up under the
    // Russian name, is not found, and so is added to the same database, which makes two.
    SetLocalParam(*russian->ctx, QStringLiteral("code_lng"), 0);
    const int second = GetImportCategoryNumber(*russian->ctx);
    EXPECT_NE(second, first);
    EXPECT_EQ(scalar(QStringLiteral("select kat_name from kat where kat_number=?"), {second}).toString(), QStringLiteral("Импорт из ТСД"));
    EXPECT_EQ(count(QStringLiteral("kat")), 2);
}

ORV_ON_BOTH_ENGINES(StartupDefaultsTest);

} // namespace
