/*
 * Checks the pastes that write clipboard text into database rows: a discount copy into a client
 * and its discount steps, a price rule into a goods row, and a code into a single goods field. The
 * tests put a row in the database, open it as an editable recordset, hand it to the paste and then
 * compare two views: the recordset, which shows pending edits, and fresh queries, which show what
 * was saved. That difference matters because some pastes save the row themselves while one leaves
 * the saving to the caller. Malformed texts must raise and leave both views as they were. The
 * price-rule tests also collect the price update requests that the paste sends out.
 */
#include "documents/clipboard/clipboard_pastes.h"
#include "db/value.h"
#include "support/lookup_fixture.h"
#include "support/raises.h"

using namespace orv;
using namespace orv::test;

namespace {

// Holds the helpers shared by both fixtures: row() opens a record for editing, while steps() and
// column() query the database afresh and so do not see edits still pending in a recordset.
class ClipboardPastesTest : public LookupTest {
protected:
    // Table and key names are formatted into the SQL because identifiers cannot be bound as
    // parameters; only the number is bound.
    RecordsetPtr row(const QString& table, const QString& key, int number)
    {
        return OpenRecordset(db(), QStringLiteral("select * from %1 where %2=?").arg(table, key), {number}, LockType::Optimistic);
    }
    // Gives each discount step as "sum/percent/period", in order of step number, so a whole set
    // compares as one list. The period passes through toInt(), and a double such as 10.0 prints as
    // "10".
    QStringList steps(int client)
    {
        QStringList out;
        Cursor q = db().query(QStringLiteral("select sales_sum, discount_percent, sales_period from discount_rules where point_number=? "
                                                "order by discount_rules_number"),
                                 {client});
        while (q.next())
            out << QStringLiteral("%1/%2/%3").arg(q.value(0).toDouble()).arg(q.value(1).toDouble()).arg(q.value(2).toInt());
        return out;
    }
    // The client starts with the card not activated, discount type 1, percentage 0 and the single
    // step 10/1/7. The tests recognise an untouched client by these values, so changing them means
    // changing the expectations too.
    int clientWithSteps()
    {
        const int c = add(QStringLiteral("point"), QStringLiteral("point_number"),
                          {{QStringLiteral("post"), 1}, {QStringLiteral("card_activated"), 0}, {QStringLiteral("discount_type"), 1},
                           {QStringLiteral("discount_card_percent"), 0.0}});
        add(QStringLiteral("discount_rules"), QStringLiteral("discount_rules_number"),
            {{QStringLiteral("point_number"), c}, {QStringLiteral("sales_sum"), 10.0}, {QStringLiteral("discount_percent"), 1.0}, {QStringLiteral("sales_period"), 7}});
        return c;
    }
    QVariant column(const char* table, const char* key, int number, const char* col)
    {
        return scalar(QStringLiteral("select %1 from %2 where %3=?").arg(QLatin1String(col), QLatin1String(table), QLatin1String(key)), {number});
    }
};

// The percentage reads as the copy wrote it, with the workstation's decimal separator (a point
// reads too); an empty number field is 0.
TEST_P(ClipboardPastesTest, ACardPercentageIsWrittenAndSavedAndTheStepsStay)
{
    const struct {
        const char* text;
        QLocale locale;
        double percent;
    } cases[] = {
        {"DiscountCopy;1;0;5;", QLocale::c(), 5},
        {"discountcopy;1;0;5", QLocale::c(), 5},
        {"DiscountCopy;1;0;", QLocale::c(), 0},
        {"DiscountCopy;1;0;;", QLocale::c(), 0},
        {"DiscountCopy;1;0;0,025;", QLocale(QLocale::German), 0.025},
        {"DiscountCopy;1;0;0.025;", QLocale(QLocale::German), 0.025},
    };
    // Every case gets a new client, so no saved value carries over from the case before. The two
    // German cases show that "0,025" and "0.025" both give 0.025, although German writes the point
    // as a grouping sign.
    for (const auto& c : cases) {
        ctx().setSystemLocale(c.locale);
        const int p = clientWithSteps();
        auto client = row(QStringLiteral("point"), QStringLiteral("point_number"), p);
        RecordsetPtr none;
        PasteDiscountCopy(ctx(), client.get(), none, QString::fromLatin1(c.text));
        // For discount type 0 the paste saves the client row itself, so no edit is left open and
        // the queries below already see the new values.
        EXPECT_EQ(client->editMode(), EditMode::None) << c.text;
        EXPECT_EQ(column("point", "point_number", p, "card_activated").toInt(), 1) << c.text;
        EXPECT_EQ(column("point", "point_number", p, "discount_type").toInt(), 0) << c.text;
        EXPECT_DOUBLE_EQ(column("point", "point_number", p, "discount_card_percent").toDouble(), c.percent) << c.text;
        EXPECT_EQ(steps(p), QStringList{QStringLiteral("10/1/7")}) << c.text;
        // A percentage copy has no use for the steps, so the caller's empty recordset pointer
        // stays empty.
        EXPECT_FALSE(none) << c.text;
    }
    // The checks in the loop are EXPECTs, which do not leave the test, so a failed comparison
    // still reaches this reset.
    ctx().setSystemLocale(QLocale::c());
}

// For discount type 1 the fields after the type are read in threes: sum, percent, period. The old
// steps are replaced in the table at once, but the client row stays in edit until the caller calls
// update().
TEST_P(ClipboardPastesTest, StepsAreReplacedAndTheClientRowIsLeftForTheCaller)
{
    struct Case {
        const char* text;
        QStringList steps;
    };
    // The closing semicolon is optional. In the third case the period 0.4 ends up as 0, and in the
    // last one a text with no steps still removes the old step, leaving none.
    const Case cases[] = {
        {"DiscountCopy;1;1;1000;3;30;5000;5;30;", {QStringLiteral("1000/3/30"), QStringLiteral("5000/5/30")}},
        {"DiscountCopy;1;1;1000;3;30", {QStringLiteral("1000/3/30")}},
        {"DiscountCopy;1;1;1000.5;2.5;0.4", {QStringLiteral("1000.5/2.5/0")}},
        {"DiscountCopy;1;1;", {}},
    };
    for (const Case& c : cases) {
        const int p = clientWithSteps();
        auto client = row(QStringLiteral("point"), QStringLiteral("point_number"), p);
        RecordsetPtr opened;
        PasteDiscountCopy(ctx(), client.get(), opened, QString::fromLatin1(c.text));
        EXPECT_EQ(steps(p), c.steps) << c.text;
        // This has to be an ASSERT because the next line dereferences the pointer.
        ASSERT_TRUE(opened) << c.text;   // handed back to the caller
        EXPECT_EQ(opened->recordCount(), c.steps.size()) << c.text;
        // The paste has set the new client values only in the open edit, so the query below still
        // finds 0 until update() runs.
        EXPECT_EQ(client->editMode(), EditMode::InProgress) << c.text;
        EXPECT_EQ(column("point", "point_number", p, "card_activated").toInt(), 0) << c.text;   // not saved yet
        client->update();
        EXPECT_EQ(column("point", "point_number", p, "card_activated").toInt(), 1) << c.text;
        EXPECT_EQ(column("point", "point_number", p, "discount_type").toInt(), 1) << c.text;
    }
}

TEST_P(ClipboardPastesTest, TheCallersStepsRecordsetIsTheOneChanged)
{
    const int p = clientWithSteps();
    auto client = row(QStringLiteral("point"), QStringLiteral("point_number"), p);
    RecordsetPtr own = OpenRecordset(db(), QStringLiteral("select * from discount_rules where point_number=?"), {p}, LockType::Optimistic);
    // Remembers which object was passed in. If the paste opened a recordset of its own and put it
    // into the caller's pointer, the comparison after the call would fail.
    Recordset* before = own.get();
    PasteDiscountCopy(ctx(), client.get(), own, QStringLiteral("DiscountCopy;1;1;1;2;3;4;5;6;"));
    EXPECT_EQ(own.get(), before);
    // The recordset was opened on one step and now counts two, so the caller sees the replacement
    // without opening it again.
    EXPECT_EQ(own->recordCount(), 2);
    EXPECT_EQ(steps(p), (QStringList{QStringLiteral("1/2/3"), QStringLiteral("4/5/6")}));
}

TEST_P(ClipboardPastesTest, ShortTextsChangeLittleOrNothingAndMalformedOnesNothing)
{
    struct Case {
        const char* text;
        bool raises;
        bool inEdit;
    };
    // The closing semicolon matters for the shortest texts: "DiscountCopy;1" splits into two
    // pieces and is ignored, while "DiscountCopy;0;" splits into three and starts an edit. Steps
    // must be complete, so two values or four after the type raise.
    const Case cases[] = {
        {"DiscountCopy;1", false, false},
        {"DiscountCopy;0;", false, true},   // card activation only, unsaved
        {"PriceRuleCopy;1;1;", false, false},
        {"", false, false},
        {"DiscountCopy;1;1;1000;3;", true, false},
        {"DiscountCopy;1;1;1000;3;30;5000", true, false},
        {"DiscountCopy;x;1;", true, false},
        {"DiscountCopy;1;1;1000;three;30;", true, false},
        {"DiscountCopy;1;1;1000;3;30;x", true, false},
        {"DiscountCopy;1;17;", true, false},   // no such discount type
        {"DiscountCopy;1;-1;", true, false},
    };
    for (const Case& c : cases) {
        const int p = clientWithSteps();
        auto client = row(QStringLiteral("point"), QStringLiteral("point_number"), p);
        RecordsetPtr none;
        const auto paste = [&] { PasteDiscountCopy(ctx(), client.get(), none, QString::fromLatin1(c.text)); };
        if (c.raises)
            EXPECT_TRUE(raisesIn(QStringLiteral("PasteDiscountCopy"), paste)) << c.text;
        else
            paste();
        // For "DiscountCopy;0;" the pasted flag equals the stored one, so the edit mode is what
        // shows that the text was taken. The raising cases must not leave an edit open.
        EXPECT_EQ(client->editMode() == EditMode::InProgress, c.inEdit) << c.text;
        // Read through the recordset, so a discount type changed only in the pending edit would
        // show here as well.
        EXPECT_EQ(client->value(QStringLiteral("discount_type")).toInt(), 1) << c.text;
        EXPECT_EQ(steps(p), QStringList{QStringLiteral("10/1/7")}) << c.text;
        EXPECT_EQ(column("point", "point_number", p, "card_activated").toInt(), 0) << c.text;
    }
}

// A price-rule text: level N has price 10N, second-currency price N, percent 0.0N, calculation
// on for odd levels, round-to N mod 6, fixed markups N / 10 and N / 100.
QStringList priceRuleFields()
{
    // After the kind and the markup flag, each level takes seven fields, so level N starts at
    // index 2 + 7 * (N - 1): level 1 at 2, level 2 at 9, level 5 at 30. The whole text has 2 + 15
    // * 7 = 107 fields.
    QStringList f{QStringLiteral("PriceRuleCopy"), QStringLiteral("1")};
    // "True" and "false" differ in case on purpose of coverage: both spellings have to be read as
    // truth values.
    for (int n = 1; n <= 15; ++n)
        f << QString::number(10 * n) << QString::number(n) << QString::number(n / 100.0) << (n % 2 ? QStringLiteral("True") : QStringLiteral("false"))
          << QString::number(n % 6) << QString::number(n / 10.0) << QString::number(n / 100.0);
    return f;
}

// Adds one goods row, opened for editing, and a list that gathers the price update requests.
class PriceRulePasteTest : public ClipboardPastesTest {
protected:
    void SetUp() override
    {
        ClipboardPastesTest::SetUp();
        // A skip or fatal failure in the base SetUp() does not stop this one by itself, so it has
        // to return before touching the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        param(QStringLiteral("current_kurs"), 3, 40.0);
        // The starting prices differ from the pasted ones, 1 against 10 for level 1 and 7 against
        // 70 for level 7, so a kept price can be told from a written one.
        item = add(QStringLiteral("tovar"), QStringLiteral("tovar_number"),
                   {{QStringLiteral("tovar_name"), QStringLiteral("Tea")}, {QStringLiteral("cena_rozn_sprav"), 1.0}, {QStringLiteral("cena_rozn7"), 7.0},
                    {QStringLiteral("cena_rozn7_dol"), 0.7}, {QStringLiteral("last_cena_opt"), 5.0}, {QStringLiteral("last_cena_opt_dol"), 0.125}});
        goods = row(QStringLiteral("tovar"), QStringLiteral("tovar_number"), item);
    }
    // The callback keeps a copy of each request in calls. It captures this, so it must not be used
    // after the fixture is gone.
    TovarPriceUpdateFn recorder()
    {
        return [this](Context&, const TovarPriceUpdateRequest& r) { calls << r; };
    }
    int item = 0;
    RecordsetPtr goods;
    QList<TovarPriceUpdateRequest> calls;
};

TEST_P(PriceRulePasteTest, RulesAndPricesAreWrittenAndEveryLevelIsBroughtUpToDate)
{
    param(QStringLiteral("val_p"), 1, true);
    // The added semicolon makes an empty piece after the last field, which is accepted; the
    // rules-only test passes the same layout without it.
    PastePriceRule(ctx(), goods.get(), priceRuleFields().join(QLatin1Char(';')) + QLatin1Char(';'), false, recorder());
    EXPECT_EQ(goods->editMode(), EditMode::None);
    EXPECT_EQ(column("tovar", "tovar_number", item, "discount_markup").toInt(), 1);
    for (int n = 1; n <= 15; ++n) {
        // Level 1 keeps its price in cena_rozn_sprav, while levels 2 to 15 use cena_rozn plus the
        // level number. The second-currency column adds _dol to either name.
        const QByteArray price = n == 1 ? QByteArray("cena_rozn_sprav") : "cena_rozn" + QByteArray::number(n);
        EXPECT_DOUBLE_EQ(column("tovar", "tovar_number", item, price.constData()).toDouble(), 10 * n) << n;
        EXPECT_DOUBLE_EQ(column("tovar", "tovar_number", item, (price + "_dol").constData()).toDouble(), n) << n;
        EXPECT_DOUBLE_EQ(column("tovar", "tovar_number", item, ("discount_percent" + QByteArray::number(n)).constData()).toDouble(), n / 100.0);
        EXPECT_EQ(column("tovar", "tovar_number", item, ("discount_calc_on" + QByteArray::number(n)).constData()).toInt(), n % 2);
        EXPECT_EQ(column("tovar", "tovar_number", item, ("round_to" + QByteArray::number(n)).constData()).toInt(), n % 6);
        EXPECT_DOUBLE_EQ(column("tovar", "tovar_number", item, ("fixed_markup" + QByteArray::number(n)).constData()).toDouble(), n / 10.0);
        EXPECT_DOUBLE_EQ(column("tovar", "tovar_number", item, ("fixed_markup" + QByteArray::number(n) + "_dol").constData()).toDouble(), n / 100.0);
    }
    // One request per level, in level order. The size is asserted first because the loop indexes
    // the list.
    ASSERT_EQ(calls.size(), 15);
    for (int n = 1; n <= 15; ++n) {
        const TovarPriceUpdateRequest& r = calls[n - 1];
        EXPECT_EQ(r.tovarNumber, item);
        EXPECT_EQ(r.level, n);
        EXPECT_DOUBLE_EQ(r.price, 10 * n);
        EXPECT_DOUBLE_EQ(r.priceDol, n);
        // Follows from val_p being set at the start of the test; the rules-only test leaves it
        // alone and expects false.
        EXPECT_TRUE(r.secondCurrencyLeads);
        // The last purchase prices come from the goods row and the rate from current_kurs, as the
        // pasted text holds neither.
        EXPECT_DOUBLE_EQ(r.lastCenaOpt, 5);
        EXPECT_DOUBLE_EQ(r.lastCenaOptDol, 0.125);
        EXPECT_FALSE(r.keepPrices);
        EXPECT_DOUBLE_EQ(r.rate, 40);
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(PriceRulePasteTest, RulesOnlyKeepThePricesAndAskToKeepThem)
{
    QStringList f = priceRuleFields();
    f[4] = QStringLiteral("12,5");   // percent of level 1: read up to the comma
    f[11] = QString();               // percent of level 2: empty reads 0
    // With true as the third argument the prices in the text are skipped, and only the rules are
    // written.
    PastePriceRule(ctx(), goods.get(), f.join(QLatin1Char(';')), true, recorder());
    EXPECT_DOUBLE_EQ(column("tovar", "tovar_number", item, "cena_rozn_sprav").toDouble(), 1);
    EXPECT_DOUBLE_EQ(column("tovar", "tovar_number", item, "cena_rozn7").toDouble(), 7);
    EXPECT_DOUBLE_EQ(column("tovar", "tovar_number", item, "discount_percent1").toDouble(), 12);
    EXPECT_DOUBLE_EQ(column("tovar", "tovar_number", item, "discount_percent2").toDouble(), 0);
    EXPECT_EQ(column("tovar", "tovar_number", item, "round_to5").toInt(), 5);
    ASSERT_EQ(calls.size(), 15);
    // The requests carry the row's own prices, 1 and 7, not the 10 and 70 of the text. Level 2 had
    // no price set in SetUp(), so its request carries 0.
    EXPECT_DOUBLE_EQ(calls[0].price, 1);
    EXPECT_DOUBLE_EQ(calls[6].price, 7);
    EXPECT_DOUBLE_EQ(calls[6].priceDol, 0.7);
    EXPECT_DOUBLE_EQ(calls[1].price, 0);
    for (const TovarPriceUpdateRequest& r : calls) {
        EXPECT_TRUE(r.keepPrices);
        EXPECT_FALSE(r.secondCurrencyLeads);
    }
}

TEST_P(PriceRulePasteTest, AnotherKindOrAMalformedTextChangesNothing)
{
    QStringList shortText = priceRuleFields();
    // Leaves 106 fields, so level 15 lacks its last markup and the text raises.
    shortText.removeLast();
    QStringList badTruth = priceRuleFields();
    // Index 33 is the calculation flag of level 5: its fields start at 30 and the flag is the
    // fourth of them.
    badTruth[5 + 7 * 4] = QStringLiteral("maybe");
    struct Case {
        QString text;
        bool raises;
    };
    const Case cases[] = {
        {QStringLiteral("4820000000017\r\n"), false},
        {QStringLiteral("DiscountCopy;1;0;5;"), false},
        {QString(), false},
        {shortText.join(QLatin1Char(';')), true},
        {badTruth.join(QLatin1Char(';')), true},
    };
    for (const Case& c : cases) {
        const auto paste = [&] { PastePriceRule(ctx(), goods.get(), c.text, false, recorder()); };
        if (c.raises)
            EXPECT_TRUE(raisesIn(QStringLiteral("PastePriceRule"), paste)) << c.text.toStdString();
        else
            paste();
        // The cases share one goods recordset, so an edit left open by one of them would carry
        // over into the next.
        EXPECT_EQ(goods->editMode(), EditMode::None) << c.text.toStdString();
        EXPECT_DOUBLE_EQ(goods->value(QStringLiteral("discount_percent1")).toDouble(), 0);
    }
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_DOUBLE_EQ(column("tovar", "tovar_number", item, "cena_rozn_sprav").toDouble(), 1);
    EXPECT_EQ(column("tovar", "tovar_number", item, "discount_markup").toInt(), 0);
}

// The code is stored whole, with its inner spaces and its line end. A text of 256 characters
// raises, and the code saved before it stays.
TEST_P(PriceRulePasteTest, UktzedCodesAreStoredAsTyped)
{
    PasteUktzed(goods.get(), QString());
    EXPECT_EQ(column("tovar", "tovar_number", item, "UKTZED_code").toString(), QString());
    PasteUktzed(goods.get(), QStringLiteral("0901 21 00 00\r\n"));
    EXPECT_EQ(column("tovar", "tovar_number", item, "UKTZED_code").toString(), QStringLiteral("0901 21 00 00\r\n"));
    EXPECT_TRUE(raisesIn(QStringLiteral("PasteUktzed"), [&] { PasteUktzed(goods.get(), QString(256, QLatin1Char('9'))); }));
    EXPECT_EQ(column("tovar", "tovar_number", item, "UKTZED_code").toString(), QStringLiteral("0901 21 00 00\r\n"));
    EXPECT_EQ(goods->editMode(), EditMode::None);
}

ORV_ON_BOTH_ENGINES(ClipboardPastesTest);
// A TEST_P suite runs only where it is instantiated, so the derived fixture needs its own line
// besides that of its base.
ORV_ON_BOTH_ENGINES(PriceRulePasteTest);

} // namespace
