#include "lang/translate.h"

#include "db/connection.h"
#include "workstation/local_params.h"
#include "lang/workstation_fixture.h"
#include "support/raises.h"

namespace orv::test {
namespace {

class TranslateWordTest : public LocalWorkstationTest {
protected:
    void SetUp() override
    {
        LocalWorkstationTest::SetUp();
        SetLocalParam(ctx(), QStringLiteral("code_lng"), 1);
    }
    QString tr(const QString& word, const QString& form = QString(), const QString& field = QString())
    {
        return TranslateWord(ctx(), word, form, field);
    }
};

TEST_F(TranslateWordTest, FormAndFieldRowsTakePrecedenceOverTheGeneralRow)
{
    addWord(1, QStringLiteral("Save"), nullValue(), nullValue(), QStringLiteral("Store"));
    addWord(1, QStringLiteral("Save"), QStringLiteral("frmA"), QStringLiteral("btnB"), QStringLiteral("Store B"));
    addWord(1, QStringLiteral("Save"), QStringLiteral("frmZ"), QStringLiteral("btnC"), QStringLiteral("Store Z C"));
    addWord(1, QStringLiteral("Open the Test"), QString(""), QString(""), QStringLiteral("Unlock"));
    addWord(1, QStringLiteral("Open the Test"), QStringLiteral("frmA"), QString(""), QStringLiteral("Unlock A"));
    addWord(1, QStringLiteral("Open the Test"), QStringLiteral("frmA"), QStringLiteral("btnE"), QString(""));
    addWord(1, QStringLiteral("Blank"), nullValue(), nullValue(), QStringLiteral("   "));
    addWord(1, QStringLiteral("Blank2"), QString(""), QString(""), QString(""));
    addWord(1, QStringLiteral("NullWord"), nullValue(), nullValue(), nullValue());
    addWord(1, QStringLiteral("NullWord"), QStringLiteral("frmA"), QStringLiteral("x"), nullValue());
    addWord(1, QStringLiteral("Don't"), nullValue(), nullValue(), QStringLiteral("Do not"));
    addWord(1, QStringLiteral("Only here"), QStringLiteral("frmA"), QStringLiteral("lbl"), QStringLiteral("Only A"));
    addWord(0, QStringLiteral("Close"), nullValue(), nullValue(), QStringLiteral("Закрыть"));

    struct Case {
        const char* word;
        const char* form;
        const char* field;
        const char* expected;
    };
    const QList<Case> cases = {
        {"", "", "", ""},
        {"Unknown", "frmA", "btnB", "Unknown"},
        {"Close", "", "", "Close"},                   // another language's row
        {"Save", "", "", "Store"},
        {"Save", "frmA", "btnB", "Store B"},
        {"save", "FRMA", "BTNB", "Store B"},          // letter case ignored
        {"Save", "frmA", "btnC", "Store"},            // frmZ's btnC row is not frmA's
        {"Save", "frmQ", "btnB", "Store"},
        {"Open the Test", "frmA", "", "Unlock A"},    // window row with no control
        {"Open the Test", "frmA", "btnB", "Unlock"},
        {"Open the Test", "", "", "Unlock"},
        {"Open the Test", "frmA", "btnE", ""},        // a control row with an empty text
        {"Blank", "", "", "Blank"},                   // blank general translation
        {"Blank2", "", "", "Blank2"},
        {"NullWord", "", "", "NullWord"},
        {"NullWord", "frmA", "x", "NullWord"},
        {"Don't", "", "", "Do not"},
        {"Only here", "frmA", "lbl", "Only A"},
        {"Only here", "frmB", "lbl", "Only A"},       // no general row: the first row serves every window
    };
    for (const Case& c : cases)
        EXPECT_EQ(tr(QString::fromUtf8(c.word), QString::fromUtf8(c.form), QString::fromUtf8(c.field)), QString::fromUtf8(c.expected))
            << c.word << " / " << c.form << " / " << c.field;
}

TEST_F(TranslateWordTest, PriceColumnsGiveThePriceLevelNames)
{
    QStringList names;
    for (int n = 1; n <= 15; ++n)
        names << QStringLiteral("Level %1").arg(n);
    ctx().setPriceListNames(names);
    addWord(1, QStringLiteral("USD"), QStringLiteral("orv"), QStringLiteral("orv"), QStringLiteral("US$"));
    addWord(1, QStringLiteral("cena_rozn"), nullValue(), nullValue(), QStringLiteral("Sale price"));
    addWord(1, QStringLiteral("cena_rozn16"), nullValue(), nullValue(), QStringLiteral("Price 16"));
    addWord(1, QStringLiteral("cena_rozn3"), nullValue(), nullValue(), QStringLiteral("never used"));

    EXPECT_EQ(tr(QStringLiteral("cena_rozn_sprav")), QStringLiteral("Level 1"));
    EXPECT_EQ(tr(QStringLiteral("CENA_ROZN_SPRAV")), QStringLiteral("Level 1"));
    EXPECT_EQ(tr(QStringLiteral("cena_rozn3")), QStringLiteral("Level 3"));
    EXPECT_EQ(tr(QStringLiteral("cena_rozn15")), QStringLiteral("Level 15"));
    EXPECT_EQ(tr(QStringLiteral("cena_rozn_sprav_dol")), QStringLiteral("Level 1 US$"));
    EXPECT_EQ(tr(QStringLiteral("cena_rozn3_dol")), QStringLiteral("Level 3 US$"));
    EXPECT_EQ(tr(QStringLiteral("cena_rozn")), QStringLiteral("Sale price"));
    EXPECT_EQ(tr(QStringLiteral("cena_rozn16")), QStringLiteral("Price 16"));
    EXPECT_EQ(tr(QStringLiteral("cena_rozn1")), QStringLiteral("cena_rozn1"));
}

// A level nobody named is headed by the shipped caption of its column, never by the column name.
TEST_F(TranslateWordTest, UnnamedPriceLevelsReadAsTheirColumnsCaptions)
{
    EXPECT_EQ(tr(QStringLiteral("cena_rozn_sprav")), QStringLiteral("Sale Price 1"));
    EXPECT_EQ(tr(QStringLiteral("cena_rozn7_dol")), QStringLiteral("Sale Price 7 USD"));   // the shipped USD word
    QStringList names;
    for (int n = 1; n <= 15; ++n)
        names << (n == 2 ? QStringLiteral("Wholesale") : n == 3 ? QStringLiteral("cena_rozn3") : QString());
    ctx().setPriceListNames(names);
    EXPECT_EQ(tr(QStringLiteral("cena_rozn2")), QStringLiteral("Wholesale"));
    EXPECT_EQ(tr(QStringLiteral("cena_rozn3")), QStringLiteral("Sale Price 3"));   // the default name
    EXPECT_EQ(tr(QStringLiteral("cena_rozn4")), QStringLiteral("Sale Price 4"));   // a blank name
}

TEST_F(TranslateWordTest, TheWordTableIsReadOncePerRun)
{
    // A word no shipped row has, so that only the test's own row can answer.
    const QString word = QStringLiteral("Save the Test");
    addWord(1, word, nullValue(), nullValue(), QStringLiteral("Store"));
    EXPECT_EQ(tr(word), QStringLiteral("Store"));
    lp().execute(QStringLiteral("update trans_table_word set lng_word='Keep' where base_word=?"), {word});
    SetLocalParam(ctx(), QStringLiteral("code_lng"), 0);
    EXPECT_EQ(tr(word), QStringLiteral("Store"));
    InitTTW(ctx());   // the next start
    EXPECT_EQ(tr(word), word);
}

TEST_F(TranslateWordTest, AMissingWordTableRaisesWhereItIsLoadedAndWordsStayBaseWords)
{
    lp().execute(QStringLiteral("drop table trans_table_word"));
    EXPECT_TRUE(raisesIn(QStringLiteral("InitTTW"), [&] { InitTTW(ctx()); }));
    EXPECT_EQ(tr(QStringLiteral("Save")), QStringLiteral("Save"));
    EXPECT_EQ(tr(QStringLiteral("Open")), QStringLiteral("Open"));
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_F(TranslateWordTest, NumberDisplayFormats)
{
    EXPECT_EQ(numberDisplayFormat(2), QStringLiteral("#,##0.00;-#,##0.00"));
    EXPECT_EQ(numberDisplayFormat(0), QStringLiteral("#,##0.;-#,##0."));
    EXPECT_EQ(numberDisplayFormat(15), QStringLiteral("#,##0.000000000000;-#,##0.000000000000"));
    EXPECT_EQ(percentDisplayFormat(1), QStringLiteral("#,##0.0%;-#,##0.0%"));

    BuildNewValueFormat(ctx());
    EXPECT_EQ(ctx().newValueFormat(), numberDisplayFormat(2));
    SetLocalParam(ctx(), QStringLiteral("char_after_point"), 3);
    BuildNewValueFormat(ctx());
    EXPECT_EQ(ctx().newValueFormat(), numberDisplayFormat(3));
    SetLocalParam(ctx(), QStringLiteral("char_after_point"), QStringLiteral("many"));
    BuildNewValueFormat(ctx());
    EXPECT_EQ(ctx().newValueFormat(), numberDisplayFormat(3));
}

} // namespace
} // namespace orv::test
