#include "catalog/goods_deletion.h"

#include "catalog/catalog_fixture.h"
#include "db/transaction.h"
#include "db/value_text.h"
#include "lang/message_ids.h"
#include "session/global_params.h"

#include <functional>

namespace orv::test {
namespace {

// An item with two recipes of two lines each, a barcode, and empty batches at both
// departments; another product's recipe names it as a component.
class GoodsDeletionTest : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        item = goods(QStringLiteral("Lemonade"), {{"kat_number", drinks}});
        for (int r = 0; r < 2; ++r) {
            const int recipe = insert(QStringLiteral("recipe"), QStringLiteral("recipe_number"), {{"tovar_number", item}});
            for (const int component : {greenTea, bread})
                insert(QStringLiteral("recipe_list"), QStringLiteral("recipe_list_number"),
                       {{"recipe_number", recipe}, {"tovar_number", component}, {"kol", 1}});
        }
        const int other = insert(QStringLiteral("recipe"), QStringLiteral("recipe_number"), {{"tovar_number", greenTea}});
        insert(QStringLiteral("recipe_list"), QStringLiteral("recipe_list_number"), {{"recipe_number", other}, {"tovar_number", item}, {"kol", 2}});
        insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"), {{"tovar_number", item}, {"tovar_bar_code", "4820000000999"}});
        storeBatch = batch(item, 0, 10, 1);
        branchBatch = batch(item, 0, 10, 1, {{"point_number", branch}});
        ui().clear();
    }
    Snapshot goodsRows()
    {
        return snapshot(db(), {QStringLiteral("tovar"), QStringLiteral("tovar_code"), QStringLiteral("recipe"), QStringLiteral("recipe_list"),
                               QStringLiteral("reestr")});
    }

    int item = 0;
    int storeBatch = 0;
    int branchBatch = 0;
};

// Each refusal names the item and what holds it, and changes nothing.
TEST_P(GoodsDeletionTest, EachRefusalNamesWhatHoldsTheItemAndChangesNothing)
{
    const QDateTime approved = day(2026, 2, 3, 9);
    const struct {
        const char* what;
        std::function<void()> arrange;
        int message;
        std::function<QVariantList()> params;
    } cases[] = {
        {"franchise item while the service keeps the catalogue",
         [&] {
             setParam(QStringLiteral("UseFranchiseService"), ParamBool, true);
             db().execute(QStringLiteral("update tovar set franch_top_id = 17 where tovar_number = ?"), {item});
         },
         Msg::FranchiseGoodsItem, [] { return QVariantList{QStringLiteral("Lemonade")}; }},
        {"a line of an unapproved document",
         [&] {
             const int doc = document(DocType::PurchaseInvoice, {{"doc_number", "P-7"}, {"date_utv", approved}});
             line(doc, item, 1);
         },
         Msg::GoodsItemUsedInDocument, [&] { return QVariantList{QStringLiteral("Lemonade"), QStringLiteral("P-7"), approved, QStringLiteral("Store")}; }},
        {"stock at the second batch's department",
         [&] { db().execute(QStringLiteral("update reestr set kol = 2.5 where reestr_number = ?"), {branchBatch}); },
         Msg::GoodsItemHasStock, [] { return QVariantList{QStringLiteral("Lemonade"), QStringLiteral("Branch"), 2.5}; }},
        {"a movement naming an empty batch as its second batch",
         [&] { addMove({{"reestr_number", 0}, {"reestr2_number", branchBatch}, {"kol", 0}}); },
         Msg::GoodsItemHasMovements, [] { return QVariantList{QStringLiteral("Lemonade"), QStringLiteral("Branch")}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Transaction undo(db());
        c.arrange();
        const Snapshot before = goodsRows();
        ui().clear();
        EXPECT_FALSE(DeleteGoodsItem(ctx(), item));
        const QVariantList expected = c.params();
        EXPECT_TRUE(snapshotDiff(before, goodsRows()).isEmpty());
        // The case's own transaction ends before the refusal is shown.
        undo.rollback();
        ASSERT_EQ(ui().numbers(), QList<int>{c.message});
        const QStringList shown = ui().messages.first().params;
        ASSERT_GE(shown.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            EXPECT_EQ(shown.at(i), variantText(expected.at(i), ctx().systemLocale())) << i;
    }
}

// A deletable item leaves nothing of its own behind, in one unit of work: its recipes and their
// lines, its batches and barcodes go; another product's recipe line naming it stays. A batch
// rest closer to 0 than the rounding counts as none, and a franchise item is deleted like any
// other while the service does not keep the catalogue.
// An item a command made and the user left unsaved goes without a word; one given anything of
// its own, or held by anything, stays.
TEST_P(GoodsDeletionTest, AnUntouchedNewItemGoesQuietlyAndAnythingOfItsOwnKeepsIt)
{
    const struct {
        const char* what;
        std::function<void(int)> give;
        bool dropped;
    } cases[] = {
        {"untouched", [](int) {}, true},
        {"a barcode", [&](int t) { insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"), {{"tovar_number", t}, {"tovar_bar_code", "2600000000017"}}); }, false},
        {"a batch", [&](int t) { batch(t, 0, 0, 1); }, false},
        {"a recipe", [&](int t) { insert(QStringLiteral("recipe"), QStringLiteral("recipe_number"), {{"tovar_number", t}}); }, false},
        {"a component of another's recipe", [&](int t) {
             const int recipe = insert(QStringLiteral("recipe"), QStringLiteral("recipe_number"), {{"tovar_number", greenTea}});
             insert(QStringLiteral("recipe_list"), QStringLiteral("recipe_list_number"), {{"recipe_number", recipe}, {"tovar_number", t}, {"kol", 1}});
         }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int made = goods(QStringLiteral("Goods Item %1").arg(c.what));
        c.give(made);
        ui().clear();
        EXPECT_EQ(dropUntouchedGoodsItem(ctx(), made), c.dropped);
        EXPECT_TRUE(ui().messages.isEmpty());
        EXPECT_EQ(count(QStringLiteral("tovar"), QStringLiteral("tovar_number=?"), {made}), c.dropped ? 0 : 1);
    }
    // The fixture's item is held by a recipe that uses it: it stays, and nobody is told.
    EXPECT_FALSE(dropUntouchedGoodsItem(ctx(), item));
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(GoodsDeletionTest, ADeletableItemTakesItsRecipesBatchesAndBarcodesWithIt)
{
    db().execute(QStringLiteral("update reestr set kol = 0.0000000001 where reestr_number = ?"), {storeBatch});
    db().execute(QStringLiteral("update tovar set franch_top_id = 17 where tovar_number = ?"), {item});
    const Snapshot before = goodsRows();
    EXPECT_TRUE(DeleteGoodsItem(ctx(), item));
    EXPECT_TRUE(ui().messages.isEmpty());
    QStringList gone = snapshotDiff(before, goodsRows());
    for (const QString& change : gone)
        EXPECT_TRUE(change.startsWith(QLatin1Char('-'))) << change.toStdString();
    EXPECT_EQ(gone.filter(QStringLiteral("-tovar:")).size(), 1);
    EXPECT_EQ(gone.filter(QStringLiteral("-tovar_code:")).size(), 1);
    EXPECT_EQ(gone.filter(QStringLiteral("-recipe:")).size(), 2);
    EXPECT_EQ(gone.filter(QStringLiteral("-recipe_list:")).size(), 4);
    EXPECT_EQ(gone.filter(QStringLiteral("-reestr:")).size(), 2);
    EXPECT_EQ(count(QStringLiteral("recipe_list"), QStringLiteral("tovar_number = ?"), {item}), 1);

    // A number without an item: nothing, silently.
    ui().clear();
    EXPECT_FALSE(DeleteGoodsItem(ctx(), item));
    EXPECT_TRUE(ui().messages.isEmpty());
}

ORV_ON_BOTH_ENGINES(GoodsDeletionTest);

} // namespace
} // namespace orv::test
