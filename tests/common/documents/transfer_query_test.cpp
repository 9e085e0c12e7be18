/*
 * Checks the building of a Transfer Query document from the produced goods of another document.
 * Each product is broken down through its recipes, level by level, into goods that have no recipe
 * of their own, and the quantities of equal components are added up. The recipes are walked before
 * the header maker is called, so a recipe problem leaves nothing written. Header and lines are
 * then written as one unit, and a failed write takes the header away too. The flag after the
 * source number chooses between components only and components under product lines.
 */
#include "common/documents/transfer_query.h"

#include "lang/message_ids.h"
#include "schema/document_type.h"
#include "support/calcs_fixture.h"
#include "support/raises.h"

namespace orv::test {
namespace {

// Sets up the goods, recipes and source document that the tests share. The fixture is built anew
// for each test, so the header counter starts at zero and changed recipes do not carry over.
class TransferQueryTest : public CalcsTest {
protected:
    void SetUp() override
    {
        CalcsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        department = addPoint(QStringLiteral("Kitchen"), 0);
        // The worked example: P is made of A and M, M of A and B.
        a = addGoods(QStringLiteral("A"), {{QStringLiteral("last_cena_opt"), 2.0}, {QStringLiteral("last_cena_opt_dol"), 0.2},
                                           {QStringLiteral("cena_rozn_sprav"), 3.0}, {QStringLiteral("cena_rozn_sprav_dol"), 0.3}});
        b = addGoods(QStringLiteral("B"), {{QStringLiteral("cena_rozn_sprav"), 5.0}});
        m = addGoods(QStringLiteral("M"), {{QStringLiteral("tovar_type"), 1}});
        p = addGoods(QStringLiteral("P"), {{QStringLiteral("tovar_type"), 1}});
        // B's purchase price comes from its latest approved purchase line.
        const int purchase = addDoc(
            {{QStringLiteral("nakl_type"), code(DocType::PurchaseInvoice)}, {QStringLiteral("utv"), 1}, {QStringLiteral("date_utv"), day(2021, 3, 1)}});
        addLine({{QStringLiteral("nakl_number"), purchase}, {QStringLiteral("tovar_number"), b}, {QStringLiteral("cena_opt"), 4.0},
                 {QStringLiteral("cena_opt_dol"), 0.4}});
        // Quantities in a recipe are for its whole output: 4 of P take 2 of A and 1 of M, and 2 of
        // M take 0.5 of A and 3 of B.
        recipeP = recipe(p, 4, true, {{a, 2}, {m, 1}});
        recipe(m, 2, true, {{a, 0.5}, {b, 3}});
        source = addDoc({{QStringLiteral("nakl_type"), code(DocType::ReturnToVendor)}});
        sourceLine(source, p, 10, 100);
    }

    // Adds a recipe with its component lines and returns its number. Numbers rise in order of
    // creation, which the tests of recipe choice depend on. The parts may be empty, giving a
    // recipe without components.
    int recipe(int product, double size, bool active, const QList<QPair<int, double>>& parts)
    {
        const int r = insert(QStringLiteral("recipe"), QStringLiteral("recipe_number"),
                             {{QStringLiteral("tovar_number"), product}, {QStringLiteral("size"), size}, {QStringLiteral("active"), active ? 1 : 0}});
        for (const auto& part : parts)
            insert(QStringLiteral("recipe_list"), QStringLiteral("recipe_list_number"),
                   {{QStringLiteral("recipe_number"), r}, {QStringLiteral("tovar_number"), part.first}, {QStringLiteral("kol"), part.second}});
        return r;
    }
    // Adds a line to a source document. The second price is a tenth of the first, so a price of
    // 100 is stored with 10. A recipe number of 0 leaves the choice of recipe to the build.
    int sourceLine(int doc, int goods, double kol, double price, int recipeNumber = 0)
    {
        return addLine({{QStringLiteral("nakl_number"), doc}, {QStringLiteral("tovar_number"), goods}, {QStringLiteral("kol"), kol},
                        {QStringLiteral("cena_rozn"), price}, {QStringLiteral("cena_dol"), price / 10},
                        {QStringLiteral("recipe_number"), recipeNumber}});
    }

    // What the document-creation command would do: a new unapproved Transfer Query header.
    TransferQueryHeaderMaker header()
    {
        // The lambda keeps a pointer to the fixture, so it must not outlive the test. It counts
        // its calls, which lets tests tell a header that was never made from one that was made and
        // rolled back.
        return [this](Context&) {
            ++headersMade;
            return addDoc({{QStringLiteral("nakl_type"), code(DocType::TransferQuery)}, {QStringLiteral("point1_number"), department},
                           {QStringLiteral("point2_number"), department}, {QStringLiteral("rash_prih"), 1}, {QStringLiteral("utv"), 0}});
        };
    }

    struct Line {
        int tovar;
        double kol;
        int link;   // -1: the line's own number; else the number of the line it links to, 0 none
        // Quantities come from divisions, so they are compared with a small tolerance; goods and
        // links must match exactly.
        bool operator==(const Line& o) const { return tovar == o.tovar && std::abs(kol - o.kol) < 1e-9 && link == o.link; }
    };
    // The lines of the document in their order, with links written relative to the product lines.
    QList<Line> lines(int nakl)
    {
        QList<Line> out;
        Cursor q = db().query(QStringLiteral("select list_number, tovar_number, kol, list_prih_number from list where nakl_number = ? order by list_number"),
                                 {nakl});
        while (q.next()) {
            const int own = q.value(0).toInt();
            const int link = q.value(3).toInt();
            // A product line links to itself, and its number is not known when the expected list
            // is written, so a self-link is turned into -1.
            out.push_back({q.value(1).toInt(), q.value(2).toDouble(), link == own ? -1 : link});
        }
        return out;
    }
    int transferQueries()
    {
        return db().scalar(QStringLiteral("select count(*) from nakl where nakl_type = ?"), {code(DocType::TransferQuery)}).toInt();
    }
    // The lowest line number, which is the first product line when the document has product lines.
    int firstLine(int nakl) { return db().scalar(QStringLiteral("select min(list_number) from list where nakl_number = ?"), {nakl}).toInt(); }

    int department = 0, a = 0, b = 0, m = 0, p = 0, recipeP = 0, source = 0, headersMade = 0;
};

TEST_P(TransferQueryTest, WorkedExampleWithProductLines)
{
    const int nakl = TransferQuery(ctx(), source, false, header());
    ASSERT_GT(nakl, 0);
    const int product = firstLine(nakl);
    // Making 10 of P takes 10 * 2 / 4 = 5 of A and 10 * 1 / 4 = 2.5 of M. That M takes 2.5 * 0.5 /
    // 2 = 0.625 of A and 2.5 * 3 / 2 = 3.75 of B. A is merged into one line of 5.625, and M gets
    // no line because it is broken down itself.
    EXPECT_EQ(lines(nakl), (QList<Line>{{p, 10, -1}, {a, 5.625, product}, {b, 3.75, product}}));
    Cursor q = db().query(QStringLiteral("select cena_opt, cena_opt_dol, cena_zak, cena_zak_dol, cena_rozn, cena_dol from list"
                                            " where nakl_number = ? and tovar_number = ?"),
                             {nakl, a});
    ASSERT_TRUE(q.next());
    // A has no purchase line, so its purchase prices come from the last prices on the goods card,
    // and both price pairs get the same values.
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 2);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 0.2);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 2);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 0.2);
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 3);
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 0.3);
    q = db().query(QStringLiteral("select sum_opt, sum_opt_dol, sum_rozn, sum_dol from nakl where nakl_number = ?"), {nakl});
    ASSERT_TRUE(q.next());
    // Purchase totals cover the components only: 11.25 for A and 15 for B, the latter at 4 from
    // the purchase line. The product line adds nothing here.
    EXPECT_NEAR(q.value(0).toDouble(), 5.625 * 2 + 3.75 * 4, 1e-9);
    EXPECT_NEAR(q.value(1).toDouble(), 5.625 * 0.2 + 3.75 * 0.4, 1e-9);
    // Retail totals do include the product line, at the source price: 1000 + 16.875 + 18.75.
    EXPECT_NEAR(q.value(2).toDouble(), 10 * 100 + 5.625 * 3 + 3.75 * 5, 1e-9);
    // B has no second retail price on its card and adds nothing to this total.
    EXPECT_NEAR(q.value(3).toDouble(), 10 * 10 + 5.625 * 0.3, 1e-9);
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(TransferQueryTest, WorkedExampleComponentsOnly)
{
    sourceLine(source, p, 2, 100);   // a second line of the same product is summed in
    const int nakl = TransferQuery(ctx(), source, true, header());
    ASSERT_GT(nakl, 0);
    // The source now asks for 10 + 2 = 12 of P, hence the factor 1.2. Without product lines there
    // is nothing to link to, so the links are 0.
    EXPECT_EQ(lines(nakl), (QList<Line>{{a, 5.625 * 1.2, 0}, {b, 3.75 * 1.2, 0}}));
    // With product lines, each source line has its own.
    const int both = TransferQuery(ctx(), source, false, header());
    const QList<Line> got = lines(both);
    // Two blocks of P, A and B, one for each source line. The second block starts at index 3 and
    // is for 2 of P, so its A is 5.625 * 2 / 10 = 1.125.
    ASSERT_EQ(got.size(), 6);
    EXPECT_EQ(got[3].tovar, p);
    EXPECT_DOUBLE_EQ(got[3].kol, 2);
    EXPECT_DOUBLE_EQ(got[4].kol, 1.125);
}

TEST_P(TransferQueryTest, ARecipeCycleStopsWithAMessageAndLeavesNothing)
{
    // M now also needs P: P -> M -> P.
    insert(QStringLiteral("recipe_list"), QStringLiteral("recipe_list_number"),
           {{QStringLiteral("recipe_number"), db().scalar(QStringLiteral("select recipe_number from recipe where tovar_number = ?"), {m})},
            {QStringLiteral("tovar_number"), p}, {QStringLiteral("kol"), 1.0}});
    EXPECT_EQ(TransferQuery(ctx(), source, false, header()), 0);
    ASSERT_EQ(messageNumbers(), QList<int>{Msg::RecipeContainsItself});
    // The message names the product at which the walk meets itself again.
    EXPECT_EQ(ui().messages[0].params.value(0), QStringLiteral("P"));
    EXPECT_EQ(transferQueries(), 0);
    // The cycle is found during the walk, before a header is asked for.
    EXPECT_EQ(headersMade, 0);

    // A recipe that names its own product.
    ui().clear();
    const int self = addGoods(QStringLiteral("Sourdough"), {{QStringLiteral("tovar_type"), 1}});
    const int r = recipe(self, 1, true, {{a, 1}});
    // The recipe's own product can be added only once the recipe exists and has a number.
    insert(QStringLiteral("recipe_list"), QStringLiteral("recipe_list_number"),
           {{QStringLiteral("recipe_number"), r}, {QStringLiteral("tovar_number"), self}, {QStringLiteral("kol"), 0.1}});
    const int doc = addDoc({{QStringLiteral("nakl_type"), code(DocType::ReturnToVendor)}});
    sourceLine(doc, self, 1, 1);
    EXPECT_EQ(TransferQuery(ctx(), doc, true, header()), 0);
    EXPECT_EQ(messageNumbers(), QList<int>{Msg::RecipeContainsItself});
    EXPECT_EQ(transferQueries(), 0);
}

TEST_P(TransferQueryTest, RecipesThatCannotBeUsedStopTheBuildNamingTheItem)
{
    const int noRecipe = addGoods(QStringLiteral("Pie"), {{QStringLiteral("tovar_type"), 1}});
    const int zeroSize = addGoods(QStringLiteral("Tart"), {{QStringLiteral("tovar_type"), 1}});
    // The output size divides the component quantities, so zero cannot be used.
    recipe(zeroSize, 0, true, {{a, 1}});
    const int noParts = addGoods(QStringLiteral("Bun"), {{QStringLiteral("tovar_type"), 1}});
    recipe(noParts, 1, true, {});
    const int job = addGoods(QStringLiteral("Packing"), {{QStringLiteral("tovar_type"), 2}});
    const int withJob = addGoods(QStringLiteral("Box"), {{QStringLiteral("tovar_type"), 1}});
    recipe(withJob, 1, true, {{a, 1}, {job, 1}});
    struct Case {
        int goods;
        int recipeNumber;
        int message;
        const char* name;
    };
    // The item named is the one whose recipe fails, not necessarily the one on the source line:
    // Box has a usable recipe, but the job Packing inside it has none, so Packing is named. In the
    // last row a recipe is given explicitly, and it is refused because it makes P and not Bun.
    const Case cases[] = {
        {noRecipe, 0, Msg::RecipeNotFound, "Pie"},
        {zeroSize, 0, Msg::RecipeOutputNotPositive, "Tart"},
        {noParts, 0, Msg::RecipeHasNoComponents, "Bun"},
        {withJob, 0, Msg::RecipeNotFound, "Packing"},   // a job is expanded like a product
        {noParts, recipeP, Msg::RecipeNotFound, "Bun"},  // the recipe of another product
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages pile up from case to case; clearing them lets each case expect exactly one.
        ui().clear();
        const int doc = addDoc({{QStringLiteral("nakl_type"), code(DocType::ReturnToVendor)}});
        sourceLine(doc, p, 1, 1);   // a good line first: nothing of it stays either
        sourceLine(doc, c.goods, 1, 1, c.recipeNumber);
        EXPECT_EQ(TransferQuery(ctx(), doc, false, header()), 0);
        ASSERT_EQ(messageNumbers(), QList<int>{c.message});
        EXPECT_EQ(ui().messages[0].params.value(0), QString::fromLatin1(c.name));
    }
    EXPECT_EQ(transferQueries(), 0);
    EXPECT_EQ(headersMade, 0);
}

TEST_P(TransferQueryTest, RecipeChoiceRoundingAndProductionActs)
{
    // Two active recipes: the lower number; the chosen one asks for a third of B.
    const int cake = addGoods(QStringLiteral("Cake"), {{QStringLiteral("tovar_type"), 1}});
    // One Cake takes 1 / 3 of B, which is stored rounded to three decimals as 0.333. Had the
    // second recipe been chosen, the result would show 1 of A instead.
    recipe(cake, 3, true, {{b, 1}});
    recipe(cake, 1, true, {{a, 1}});
    // No active recipe: the highest number.
    const int loaf = addGoods(QStringLiteral("Loaf"), {{QStringLiteral("tovar_type"), 1}});
    recipe(loaf, 1, false, {{b, 1}});
    recipe(loaf, 1, false, {{a, 7}});
    // A production act: only its product lines count, not its components, even production ones.
    const int act = addDoc({{QStringLiteral("nakl_type"), code(DocType::ProductionAct)}});
    const int product = sourceLine(act, cake, 1, 1);
    // A self-link marks a product line. It needs an update because the line's number exists only
    // after the insert.
    db().execute(QStringLiteral("update list set list_prih_number = list_number where list_number = ?"), {product});
    const int part = sourceLine(act, loaf, 1, 1);
    db().execute(QStringLiteral("update list set list_prih_number = ? where list_number = ?"), {product, part});
    sourceLine(act, loaf, 1, 1);   // a line without a link counts as a product line
    const int nakl = TransferQuery(ctx(), act, true, header());
    ASSERT_GT(nakl, 0);
    // Only the unlinked Loaf is broken down, giving 7 of A. If the Loaf linked to the Cake counted
    // as well, there would be 14.
    EXPECT_EQ(lines(nakl), (QList<Line>{{b, 0.333, 0}, {a, 7, 0}}));
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(TransferQueryTest, NothingToBuildFromOrNoHeaderGivesZeroAndLeavesNothing)
{
    const int plain = addDoc({{QStringLiteral("nakl_type"), code(DocType::ReturnToVendor)}});
    // A is a plain good without a recipe, so the document has nothing to break down.
    sourceLine(plain, a, 5, 1);
    EXPECT_EQ(TransferQuery(ctx(), plain, false, header()), 0);
    // A document without produced goods says why nothing was made.
    EXPECT_EQ(messageNumbers(), QList<int>{Msg::NoProducedGoodsInDocument});
    ui().clear();
    EXPECT_EQ(TransferQuery(ctx(), 99999, false, header()), 0);
    // A maker that returns 0 means no header was made; the build then stops quietly, with no
    // message and no lines.
    EXPECT_EQ(TransferQuery(ctx(), source, false, [](Context&) { return 0; }), 0);
    EXPECT_EQ(transferQueries(), 0);
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(TransferQueryTest, AWriteThatFailsLeavesNoHalfMadeDocument)
{
    // Makes the database refuse new lines for B. The purchase line from SetUp already holds B, so
    // the PostgreSQL constraint is added as not valid, which skips existing rows but still checks
    // new ones. B comes last, so the header and the lines for P and A have been written by the
    // time the failure strikes.
    db().execute(isPostgres() ? QStringLiteral("alter table list add constraint no_b check (tovar_number <> %1) not valid").arg(b)
                              : QStringLiteral("create trigger no_b before insert on list when new.tovar_number = %1"
                                               " begin select raise(abort, 'refused'); end")
                                    .arg(b));
    EXPECT_TRUE(raisesIn(QStringLiteral("TransferQuery"), [&] { TransferQuery(ctx(), source, false, header()); }));
    // The counter lives in memory and is not rolled back: it shows that the header was made, and
    // the next check shows that it is gone.
    EXPECT_EQ(headersMade, 1);
    EXPECT_EQ(transferQueries(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from list where tovar_number = ?"), {a}).toInt(), 0);
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(TransferQueryTest, AFailedRecipeReadRaisesNamingTheWalkAndWritesNothing)
{
    // Breaks only the reading of recipes; the source document can still be read, so the error has
    // to come from the recipe walk.
    db().execute(QStringLiteral("alter table recipe rename column size to size_gone"));
    db().forgetSchemaCache();
    EXPECT_TRUE(raisesIn(QStringLiteral("ProdQueryRecursive"), [&] { TransferQuery(ctx(), source, false, header()); }));
    EXPECT_EQ(headersMade, 0);
    EXPECT_EQ(transferQueries(), 0);
    EXPECT_TRUE(ui().messages.isEmpty());
}

ORV_ON_BOTH_ENGINES(TransferQueryTest);

} // namespace
} // namespace orv::test
