/*
 * Checks that creating, renaming and moving categories keeps the stored path of each category in
 * step with the tree, and that moving goods changes their category and edit time. A path joins the
 * names from the top down with backslashes, so one edit has to rewrite the rows below it too.
 * Refused edits return false and failed ones throw; in both cases a snapshot of the kat table must
 * come out unchanged.
 */
#include "common/goods/category_editing.h"

#include "catalog/catalog_fixture.h"
#include "db/error.h"
#include "session/business_date.h"

namespace orv::test {
namespace {

using CategoryEditingTest = CatalogTest;

TEST_P(CategoryEditingTest, NewNamesAndMovesRewriteThePathsOfTheWholeSubtree)
{
    const int top = createCategory(ctx(), QStringLiteral("Bakery"), 0);
    const int below = createCategory(ctx(), QStringLiteral("Rolls"), top);
    EXPECT_EQ(path(top), QStringLiteral("\\Bakery"));
    EXPECT_EQ(path(below), QStringLiteral("\\Bakery\\Rolls"));

    EXPECT_TRUE(renameCategory(ctx(), drinks, QStringLiteral("Beverages")));
    EXPECT_EQ(path(drinks), QStringLiteral("\\Beverages"));
    EXPECT_EQ(path(green), QStringLiteral("\\Beverages\\Tea\\Green"));
    // "Drinks extra" only shares its first letters with "Drinks". Matching by bare prefix would
    // turn its path into "\Beverages extra".
    EXPECT_EQ(path(extra), QStringLiteral("\\Drinks extra"));
    // Only the empty name is refused; blanks are a name.
    EXPECT_FALSE(renameCategory(ctx(), tea, QString()));
    EXPECT_TRUE(renameCategory(ctx(), tea, QStringLiteral("  ")));
    EXPECT_EQ(path(green), QStringLiteral("\\Beverages\\  \\Green"));
    EXPECT_FALSE(renameCategory(ctx(), 0, QStringLiteral("Root")));

    // A move onto itself or below itself would close a cycle: nothing changes.
    const Snapshot before = snapshot(db(), {QStringLiteral("kat")});
    // The second category is the proposed parent: Green lies under Drinks, so the first call finds
    // a cycle, and the reverse move finds none.
    EXPECT_TRUE(CheckCatRecursive(ctx(), drinks, green));
    EXPECT_FALSE(CheckCatRecursive(ctx(), green, drinks));
    EXPECT_FALSE(moveCategory(ctx(), drinks, green));
    EXPECT_FALSE(moveCategory(ctx(), tea, tea));
    EXPECT_FALSE(moveCategory(ctx(), tea, 99999));
    EXPECT_TRUE(snapshotDiff(before, snapshot(db(), {QStringLiteral("kat")})).isEmpty());

    // Onto the root, and under another top-level category.
    EXPECT_TRUE(moveCategory(ctx(), tea, 0));
    EXPECT_EQ(path(green), QStringLiteral("\\  \\Green"));
    EXPECT_TRUE(moveCategory(ctx(), tea, food));
    EXPECT_EQ(path(tea), QStringLiteral("\\Food\\  "));
    EXPECT_EQ(path(green), QStringLiteral("\\Food\\  \\Green"));
}

TEST_P(CategoryEditingTest, MovedGoodsTakeTheCategoryAndTheTimeOfTheMove)
{
    // The result counts the goods changed, so the unknown number adds nothing. Food then holds
    // three items, as Bread was there already.
    EXPECT_EQ(moveGoods(ctx(), {greenTea, blackTea, 99999}, food), 2);
    EXPECT_EQ(count(QStringLiteral("tovar"), QStringLiteral("kat_number = ?"), {food}), 3);
    const QDateTime edited = field(QStringLiteral("tovar"), QStringLiteral("tovar_number"), greenTea, QStringLiteral("last_edit_date")).toDateTime();
    // The time is compared with the database's clock, with two minutes allowed either way.
    EXPECT_LE(qAbs(edited.secsTo(GetNowFromDataBase(ctx()))), 120);
}

// A failure half-way through a path rewrite leaves the catalogue as it was: the new name (or
// parent) of the category is not kept without the paths below it.
TEST_P(CategoryEditingTest, AFailureHalfWayLeavesTheCatalogueAsItWas)
{
    // The trigger refuses the row of Green, whose path both edits below must change, since it lies
    // under Drinks and under Tea.
    if (isPostgres()) {
        db().execute(QStringLiteral("create function refuse_green() returns trigger language plpgsql as $$ begin "
                                    "if new.kat_name = 'Green' and new.ext_kat_name <> old.ext_kat_name then raise exception 'refused'; end if; "
                                    "return new; end $$"));
        db().execute(QStringLiteral("create trigger refuse_green before update on kat for each row execute function refuse_green()"));
    } else {
        // In SQLite, raise(abort) undoes the failing statement only and leaves the transaction
        // open, so rows changed by earlier statements return only if the edit itself is rolled
        // back.
        db().execute(QStringLiteral("create trigger refuse_green before update of ext_kat_name on kat "
                                    "when new.kat_name = 'Green' and new.ext_kat_name <> old.ext_kat_name "
                                    "begin select raise(abort, 'refused'); end"));
    }
    const Snapshot before = snapshot(db(), {QStringLiteral("kat")});
    EXPECT_THROW(renameCategory(ctx(), drinks, QStringLiteral("Beverages")), Error);
    // Runs after a failed rename, so it also relies on that call having left the connection
    // usable.
    EXPECT_THROW(moveCategory(ctx(), tea, food), Error);
    EXPECT_TRUE(snapshotDiff(before, snapshot(db(), {QStringLiteral("kat")})).isEmpty());
}

ORV_ON_BOTH_ENGINES(CategoryEditingTest);

} // namespace
} // namespace orv::test
