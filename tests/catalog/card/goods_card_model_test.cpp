#include "support/working_state_probe.h"
#include "catalog/card/goods_card_model.h"

#include "catalog/selector_apply.h"
#include "common/goods/db_pictures.h"
#include "catalog/catalog_fixture.h"
#include "db/transaction.h"
#include "db/value.h"
#include "db/value_text.h"
#include "lang/message_ids.h"
#include "session/global_params.h"

#include <QBuffer>
#include <QImage>
#include <QLocale>
#include <functional>

namespace orv::test {
namespace {

class GoodsCardModelTest : public CatalogTest {
protected:
    Snapshot goodsRows() { return snapshot(db(), {QStringLiteral("tovar")}); }
    QVariant column(int tovar, const QString& name)
    {
        return scalar(QStringLiteral("select %1 from tovar where tovar_number = ?").arg(name), {tovar});
    }
};

// The card loads the stored row: the category path under the root word, the prices of every
// level with its name, and in the discount method no rule on level 1 whatever the row holds.
TEST_P(GoodsCardModelTest, LoadShowsTheStoredRowAndItsLevels)
{
    db().execute(QStringLiteral("update tovar set cena_rozn_sprav = 100, cena_rozn_sprav_dol = 2.5, discount_percent1 = 0.2, "
                                "discount_calc_on1 = 1, round_to1 = 3, cena_rozn15 = 7, discount_percent15 = 0.93, "
                                "discount_calc_on15 = 1, round_to15 = 5, fixed_markup15 = 3 where tovar_number = ?"),
                 {greenTea});
    GoodsCardModel card(ctx());
    card.load(greenTea);
    EXPECT_EQ(card.tovarNumber(), greenTea);
    EXPECT_EQ(card.value(QStringLiteral("tovar_name")).toString(), QStringLiteral("Green tea"));
    EXPECT_EQ(card.katPath(), QStringLiteral("All Categories\\Drinks\\Tea\\Green"));
    EXPECT_FALSE(card.prices().markup());
    const PriceLevel& first = card.prices().level(1);
    EXPECT_DOUBLE_EQ(first.cenaRozn, 100);
    EXPECT_DOUBLE_EQ(first.cenaDol, 2.5);
    EXPECT_EQ(first.roundTo, 3);
    EXPECT_DOUBLE_EQ(first.discountPercent, 0);
    EXPECT_FALSE(first.discountCalcOn);
    EXPECT_EQ(first.name, GetPriceListNames(ctx()).value(0));
    const PriceLevel& last = card.prices().level(15);
    EXPECT_DOUBLE_EQ(last.cenaRozn, 7);
    EXPECT_DOUBLE_EQ(last.discountPercent, 0.93);
    EXPECT_TRUE(last.discountCalcOn);
    EXPECT_EQ(last.roundTo, 5);
    EXPECT_DOUBLE_EQ(last.fixedMarkup, 3);

    // The markup method keeps level 1's rule; an item in no category shows the root word only.
    db().execute(QStringLiteral("update tovar set discount_markup = 1, kat_number = 0 where tovar_number = ?"), {greenTea});
    card.load(greenTea);
    EXPECT_TRUE(card.prices().markup());
    EXPECT_DOUBLE_EQ(card.prices().level(1).discountPercent, 0.2);
    EXPECT_TRUE(card.prices().level(1).discountCalcOn);
    EXPECT_EQ(card.katPath(), QStringLiteral("All Categories"));

    // An item deleted meanwhile raises and leaves the card empty.
    db().execute(QStringLiteral("delete from tovar where tovar_number = ?"), {mix});
    EXPECT_ANY_THROW(card.load(mix));
    EXPECT_FALSE(card.loaded());
}

// Each check refuses with its message and parameters and writes nothing; the item's own row,
// a "%" in a name and an articul while UniqueSKU is off are no duplicates.
TEST_P(GoodsCardModelTest, SaveChecksRefuseWithTheirMessageAndWriteNothing)
{
    db().execute(QStringLiteral("update tovar set franch_top_id = 12 where tovar_number = ?"), {bread});
    const struct {
        const char* what;
        std::function<void(GoodsCardModel&)> edit;
        int message;
        QStringList params;
    } cases[] = {
        {"a name of blanks", [](GoodsCardModel& c) { c.setValue(QStringLiteral("tovar_name"), QStringLiteral("   ")); }, Msg::GoodsNameEmpty, {}},
        {"no unit", [](GoodsCardModel& c) { c.setValue(QStringLiteral("izmer_number"), 0); }, Msg::GoodsUnitMissing, {}},
        {"no category", [](GoodsCardModel& c) { c.setValue(QStringLiteral("kat_number"), QVariant()); }, Msg::GoodsCategoryMissing, {}},
        {"another item's name in other letter case",
         [](GoodsCardModel& c) { c.setValue(QStringLiteral("tovar_name"), QStringLiteral("BREAD")); },
         Msg::GoodsNameTaken,
         {QStringLiteral("Bread"), QStringLiteral("\\Food")}},
        {"another item's franchise code",
         [](GoodsCardModel& c) { c.setValue(QStringLiteral("franch_top_id"), 12); },
         Msg::GoodsFranchiseIdTaken,
         {QStringLiteral("Bread"), QStringLiteral("\\Food"), QStringLiteral("12")}},
        {"another item's articul while articuls are unique",
         [&](GoodsCardModel& c) {
             setParam(QStringLiteral("UniqueSKU"), ParamBool, true);
             c.setValue(QStringLiteral("articul"), QStringLiteral(" gt-1 "));
         },
         Msg::GoodsArticulTaken,
         {QStringLiteral("gt-1"), QStringLiteral("Green tea")}},
        {"its own name", [](GoodsCardModel&) {}, 0, {}},
        {"a name with a wildcard", [](GoodsCardModel& c) { c.setValue(QStringLiteral("tovar_name"), QStringLiteral("100%")); }, 0, {}},
        {"another item's articul while articuls may repeat",
         [](GoodsCardModel& c) { c.setValue(QStringLiteral("articul"), QStringLiteral("GT-1")); },
         0,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Transaction undo(db());
        GoodsCardModel card(ctx());
        card.load(blackTea);
        c.edit(card);
        const Snapshot before = goodsRows();
        ui().clear();
        EXPECT_EQ(card.save(), c.message == 0);
        if (c.message != 0) {
            EXPECT_TRUE(snapshotDiff(before, goodsRows()).isEmpty());
        }
        // The case's own transaction ends before its refusal is shown.
        undo.rollback();
        if (c.message == 0) {
            EXPECT_TRUE(ui().messages.isEmpty());
        } else {
            ASSERT_EQ(ui().numbers(), QList<int>{c.message});
            EXPECT_EQ(ui().messages.first().params.mid(0, c.params.size()), c.params);
        }
    }
}

// A save writes the edited columns and all fifteen levels into the item's row; in the discount
// method level 1 is stored without a rule. A card whose row changed elsewhere meanwhile raises
// and writes nothing.
TEST_P(GoodsCardModelTest, SaveWritesTheRowWithEveryLevel)
{
    setParam(QStringLiteral("current_kurs"), ParamDouble, 40);
    db().execute(QStringLiteral("update tovar set fixed_markup1 = 9, discount_percent1 = 0.3 where tovar_number = ?"), {bread});
    GoodsCardModel card(ctx());
    card.load(bread);
    card.setValue(QStringLiteral("tovar_name"), QStringLiteral("Rye bread"));
    card.setValue(QStringLiteral("tovar_type"), 1);
    card.prices().level(1).cenaRozn = 100;
    card.priceEdited(1, PriceColumn::CenaRozn);
    PriceLevel& second = card.prices().level(2);
    second.discountPercent = 0.1;
    second.discountCalcOn = true;
    second.roundTo = 3;
    card.priceEdited(2, PriceColumn::DiscountCalcOn);
    card.prices().level(15).cenaRozn = 55;
    card.priceEdited(15, PriceColumn::CenaRozn);
    ctx().state().setActiveTovarNumber(0);
    ASSERT_TRUE(card.save());
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(recorded(ctx().state()).ActiveTovarNumber, bread);

    const struct {
        const char* column;
        double value;
    } expected[] = {
        {"tovar_type", 1},           {"cena_rozn_sprav", 100},    {"cena_rozn_sprav_dol", 2.5}, {"fixed_markup1", 9},
        {"discount_percent1", 0},    {"discount_calc_on1", 0},    {"cena_rozn2", 90},           {"cena_rozn2_dol", 2.25},
        {"discount_percent2", 0.1},  {"discount_calc_on2", 1},    {"round_to2", 3},             {"cena_rozn15", 55},
        {"cena_rozn15_dol", 1.375},  {"discount_percent15", 0.45}, {"discount_markup", 0},
    };
    for (const auto& e : expected)
        EXPECT_NEAR(NzValue(column(bread, QLatin1String(e.column)), 0).toDouble(), e.value, 1e-9) << e.column;
    EXPECT_EQ(column(bread, QStringLiteral("tovar_name")).toString(), QStringLiteral("Rye bread"));
    EXPECT_FALSE(column(bread, QStringLiteral("last_edit_date")).isNull());

    // A second save of the open card writes its next change.
    card.setValue(QStringLiteral("tovar_name"), QStringLiteral("Rye loaf"));
    ASSERT_TRUE(card.save());
    EXPECT_EQ(column(bread, QStringLiteral("tovar_name")).toString(), QStringLiteral("Rye loaf"));

    // A column the card edits changed elsewhere in between: the save writes nothing and reports
    // nothing; the card holds what is stored, the typing waits beside it.
    db().execute(QStringLiteral("update tovar set comment = 'stale' where tovar_number = ?"), {bread});
    card.setValue(QStringLiteral("comment"), QStringLiteral("fresh"));
    card.setValue(QStringLiteral("tovar_name"), QStringLiteral("Baguette"));
    ui().clear();
    EXPECT_FALSE(card.save());
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(column(bread, QStringLiteral("comment")).toString(), QStringLiteral("stale"));
    EXPECT_EQ(column(bread, QStringLiteral("tovar_name")).toString(), QStringLiteral("Rye loaf"));
    const auto beside = card.takeChangedElsewhere();
    ASSERT_TRUE(beside.has_value());
    QStringList typed;
    for (const TypingBeside& t : *beside)
        typed << t.field + QLatin1Char('=') + t.stored.toString() + QLatin1Char('/') + t.typed.toString();
    typed.sort();
    EXPECT_EQ(typed, (QStringList{QStringLiteral("comment=stale/fresh"), QStringLiteral("tovar_name=Rye loaf/Baguette")}));
    EXPECT_EQ(card.value(QStringLiteral("comment")).toString(), QStringLiteral("stale"));
    // The next save writes what is taken back over what is stored, and nothing read before.
    card.takeTyping(QStringLiteral("tovar_name"), QStringLiteral("Baguette"));
    ASSERT_TRUE(card.save());
    EXPECT_EQ(column(bread, QStringLiteral("comment")).toString(), QStringLiteral("stale"));
    EXPECT_EQ(column(bread, QStringLiteral("tovar_name")).toString(), QStringLiteral("Baguette"));
}

// A document window that asked for a new item, noting what the save asks of it.
class FakeDocument : public GoodsSelectorTarget {
public:
    bool approved = false;
    bool failCommit = false;
    QStringList calls;
    bool refusesGoods() override { return approved; }
    QVariant currentRowValue() const override { return {}; }
    void addRow() override { calls << QStringLiteral("add"); }
    void fillRow(const SelectedGoods& item) override { calls << QStringLiteral("fill %1").arg(item.tovarNumber); }
    void commitRow() override
    {
        if (failCommit)
            throw Error(ErrorNumber::RowConflict, QStringLiteral("The line could not be saved."));
        calls << QStringLiteral("commit");
    }
    void setGridVisible(bool) override {}
    void refetch() override {}
};

// The saved item becomes a line of the unapproved document that asked for it, in the save's
// transaction; an approved one gets nothing; the request is cleared either way. A line that
// fails rolls the item back and keeps the edits for another save.
TEST_P(GoodsCardModelTest, TheSavedItemIsHandedToTheDocumentThatAskedForIt)
{
    GoodsCardModel card(ctx());
    FakeDocument document;
    for (const bool approved : {false, true}) {
        SCOPED_TRACE(approved);
        document.approved = approved;
        document.calls.clear();
        ctx().state().setCallForm(QStringLiteral("nakl_prihod"));
        card.load(bread);
        ASSERT_TRUE(card.save(&document));
        const QStringList line{QStringLiteral("add"), QStringLiteral("fill %1").arg(bread), QStringLiteral("commit")};
        EXPECT_EQ(document.calls, approved ? QStringList() : line);
        EXPECT_TRUE(recorded(ctx().state()).CallForm.isEmpty());
    }

    document.approved = false;
    document.failCommit = true;
    ctx().state().setCallForm(QStringLiteral("nakl_prihod"));
    card.load(bread);
    card.setValue(QStringLiteral("tovar_name"), QStringLiteral("Rye bread"));
    EXPECT_ANY_THROW(card.save(&document));
    EXPECT_EQ(column(bread, QStringLiteral("tovar_name")).toString(), QStringLiteral("Bread"));
    EXPECT_EQ(card.value(QStringLiteral("tovar_name")).toString(), QStringLiteral("Rye bread"));
    EXPECT_EQ(recorded(ctx().state()).CallForm, QStringLiteral("nakl_prihod"));
    document.failCommit = false;
    ASSERT_TRUE(card.save(&document));
    EXPECT_EQ(column(bread, QStringLiteral("tovar_name")).toString(), QStringLiteral("Rye bread"));
}

// Only a change to a job is guarded, and only purchases and transfers refuse it.
TEST_P(GoodsCardModelTest, AnItemReceivedOrTransferredCannotBecomeAJob)
{
    const int reestr = scalar(QStringLiteral("select min(reestr_number) from reestr where tovar_number = ?"), {bread}).toInt();
    const struct {
        int naklType;
        int type;
        bool taken;
    } cases[] = {{1, 2, false}, {2, 2, false}, {3, 2, false}, {4, 2, true}, {7, 2, true}, {1, 1, true}, {0, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.naklType << " " << c.type);
        Transaction undo(db());
        if (c.naklType > 0)
            insert(QStringLiteral("jrn"), QStringLiteral("jrn_number"), {{QStringLiteral("reestr_number"), reestr}, {QStringLiteral("nakl_type"), c.naklType}});
        GoodsCardModel card(ctx());
        card.load(bread);
        ui().clear();
        EXPECT_EQ(card.setTovarType(c.type), c.taken);
        EXPECT_EQ(NzValue(card.value(QStringLiteral("tovar_type")), 0).toInt(), c.taken ? c.type : 0);
        // The case's own transaction ends before the refusal is shown.
        undo.rollback();
        EXPECT_EQ(ui().numbers(), c.taken ? QList<int>{} : QList<int>{Msg::GoodsWithPurchasesNotJob});
    }
}

// The copied text reads back under a comma locale with its 107 fields; pasting takes the rules
// (and the prices unless asked not to) into the card only, derives the levels with their rule
// on, and takes a method of -1 (none chosen where it was copied) as the markup method, as the
// goods list's paste does. A malformed text changes nothing.
TEST_P(GoodsCardModelTest, PriceRulesAreCopiedAndPastedIntoTheCard)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German));
    GoodsCardModel from(ctx());
    from.load(greenTea);
    from.setDiscountMarkup(false);
    from.prices().level(1).cenaRozn = 100.5;
    from.priceEdited(1, PriceColumn::CenaRozn);
    PriceLevel& second = from.prices().level(2);
    second.discountPercent = 0.5;
    second.discountCalcOn = true;
    second.roundTo = 3;
    from.priceEdited(2, PriceColumn::DiscountCalcOn);
    const QString text = from.priceRuleText();
    QLocale::setDefault(before);
    EXPECT_EQ(text.split(QLatin1Char(';')).size(), 108);
    EXPECT_TRUE(text.startsWith(QStringLiteral("PriceRuleCopy;0;100.5;")));

    const Snapshot stored = goodsRows();
    GoodsCardModel to(ctx());
    to.load(bread);
    to.prices().level(1).cenaRozn = 7;
    to.priceEdited(1, PriceColumn::CenaRozn);
    ASSERT_TRUE(to.pastePriceRule(text, true));
    EXPECT_DOUBLE_EQ(to.prices().level(1).cenaRozn, 7);
    EXPECT_DOUBLE_EQ(to.prices().level(2).discountPercent, 0.5);
    EXPECT_DOUBLE_EQ(to.prices().level(2).cenaRozn, 4);   // half of 7, to whole units
    ASSERT_TRUE(to.pastePriceRule(text, false));
    EXPECT_DOUBLE_EQ(to.prices().level(1).cenaRozn, 100.5);
    EXPECT_DOUBLE_EQ(to.prices().level(2).cenaRozn, 50);
    EXPECT_TRUE(snapshotDiff(stored, goodsRows()).isEmpty());

    ASSERT_FALSE(to.prices().markup());
    QString noMethod = text;
    noMethod.replace(QStringLiteral("PriceRuleCopy;0;"), QStringLiteral("pricerulecopy;-1;"));
    ASSERT_TRUE(to.pastePriceRule(noMethod, true));
    EXPECT_TRUE(to.prices().markup());
    EXPECT_FALSE(to.pastePriceRule(QStringLiteral("DiscountCopy;1;"), false));
    EXPECT_ANY_THROW(to.pastePriceRule(QStringLiteral("PriceRuleCopy;0;1;2;"), false));
    EXPECT_TRUE(to.prices().markup());
    ASSERT_TRUE(to.save());
    EXPECT_DOUBLE_EQ(column(bread, QStringLiteral("discount_percent2")).toDouble(), 0.5);
    EXPECT_EQ(column(bread, QStringLiteral("discount_markup")).toInt(), 1);
}

// The style is written with the save, the face only when it is not the workstation's own; the
// default is the workstation's face and italic, 8 points, system colours. A picture is stored
// as JPEG bytes fitted into both boxes; clearing it empties the path and image1.
TEST_P(GoodsCardModelTest, StyleAndPictureAreStoredWithTheItem)
{
    db().execute(QStringLiteral("update tovar set tovar_font_name = 'Courier' where tovar_number = ?"), {bread});
    GoodsCardModel card(ctx());
    card.load(bread);
    NameStyle style = card.defaultNameStyle();
    EXPECT_EQ(style.face, QStringLiteral("Arial"));
    EXPECT_EQ(style.size, 8);
    EXPECT_FALSE(style.bold || style.italic);
    card.setNameStyle(style);
    QImage wide(1200, 400, QImage::Format_RGB32);
    wide.fill(Qt::red);
    card.setPicture(wide, QStringLiteral("/pictures/wide.png"));
    ASSERT_TRUE(card.save());
    EXPECT_EQ(column(bread, QStringLiteral("tovar_font_name")).toString(), QStringLiteral("Courier"));
    EXPECT_EQ(column(bread, QStringLiteral("tovar_forecolor")).toLongLong(), qint64(NameStyle::kWindowText));
    EXPECT_EQ(column(bread, QStringLiteral("tovar_backcolor")).toLongLong(), qint64(NameStyle::kWindow));
    EXPECT_EQ(column(bread, QStringLiteral("tov_picture")).toString(), QStringLiteral("/pictures/wide.png"));
    const auto sizeOf = [&](const char* col) { return QImage::fromData(column(bread, QLatin1String(col)).toByteArray(), "JPG").size(); };
    EXPECT_EQ(sizeOf("image1"), QSize(900, 300));
    EXPECT_EQ(sizeOf("image1_cash"), QSize(288, 96));

    style.face = QStringLiteral("Times");
    style.bold = true;
    style.foreColor = 0x0000ff;
    card.setNameStyle(style);
    card.clearPicture();
    ASSERT_TRUE(card.save());
    EXPECT_EQ(column(bread, QStringLiteral("tovar_font_name")).toString(), QStringLiteral("Times"));
    EXPECT_EQ(column(bread, QStringLiteral("tovar_font_bold")).toInt(), 1);
    EXPECT_EQ(column(bread, QStringLiteral("tovar_forecolor")).toInt(), 0xff);
    EXPECT_EQ(column(bread, QStringLiteral("tov_picture")).toString(), QStringLiteral(" "));
    EXPECT_TRUE(column(bread, QStringLiteral("image1")).isNull());
    card.load(bread);
    EXPECT_TRUE(card.picture().isNull());
    EXPECT_EQ(card.nameStyle().face, QStringLiteral("Times"));
}

TEST(GoodsCardTabsTest, TheTypeAddsItsPageThird)
{
    EXPECT_EQ(goodsCardTabs(0).size(), 4);
    EXPECT_EQ(goodsCardTabs(1).at(2), QStringLiteral("Production Details"));
    EXPECT_EQ(goodsCardTabs(2).at(2), QStringLiteral("Job Details"));
    EXPECT_EQ(goodsCardTabs(2).size(), 5);
}

ORV_ON_BOTH_ENGINES(GoodsCardModelTest);

} // namespace
} // namespace orv::test
