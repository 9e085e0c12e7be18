/*
 * Checks the goods category tree held in the kat table, where a row points to its parent by
 * top_kat and stores its full path in ext_kat_name. The tests build small trees row by row,
 * parents first because a child needs its parent's number. They then rewrite paths, try deletions
 * or ask for the import category, and compare the rows and messages left behind. Stored paths do
 * not follow a rename by themselves: WriteExtKatName has to be run over the part of the tree
 * concerned.
 */
#include "common/goods/categories.h"
#include "common/goods/category_tree.h"
#include "lang/message_ids.h"
#include "support/lookup_fixture.h"
#include "workstation/local_params.h"

using namespace orv;
using namespace orv::test;

namespace {

class CategoryTreeTest : public LookupTest {
protected:
    // A top of 0 makes a root category. The path is stored as given, empty by default, so that a
    // test can see which rows a later rewrite has touched.
    int kat(const QString& name, int top, const QString& path = QString())
    {
        return add(QStringLiteral("kat"), QStringLiteral("kat_number"),
                   {{QStringLiteral("kat_name"), name}, {QStringLiteral("top_kat"), top}, {QStringLiteral("ext_kat_name"), path}});
    }
    QString path(int n) { return scalar(QStringLiteral("select ext_kat_name from kat where kat_number=?"), {n}).toString(); }
};

// Starting from 0 rewrites the whole tree and returns an empty path; starting from a category
// returns that category's path and rewrites what lies below it. A path is the parent's path, a
// backslash and the name, so an empty name under Drinks still adds its backslash and gives
// "\Drinks\".
TEST_P(CategoryTreeTest, PathsOfTheWholeTreeAndAfterARenameInTheMiddle)
{
    const int drinks = kat(QStringLiteral("Drinks"), 0);
    const int juice = kat(QStringLiteral("Juice"), drinks);
    const int apple = kat(QStringLiteral("Apple"), juice);
    const int blank = kat(QString(), drinks);
    const int food = kat(QStringLiteral("Food"), 0);

    EXPECT_EQ(WriteExtKatName(ctx(), 0), QString());
    EXPECT_EQ(path(drinks), QStringLiteral("\\Drinks"));
    EXPECT_EQ(path(juice), QStringLiteral("\\Drinks\\Juice"));
    EXPECT_EQ(path(apple), QStringLiteral("\\Drinks\\Juice\\Apple"));
    EXPECT_EQ(path(blank), QStringLiteral("\\Drinks\\"));
    EXPECT_EQ(path(food), QStringLiteral("\\Food"));

    db().execute(QStringLiteral("update kat set kat_name='Nectar' where kat_number=?"), {juice});
    // A marker that no rewrite would produce: if the walk from Drinks strayed into Food, it would
    // become "\Food" again.
    db().execute(QStringLiteral("update kat set ext_kat_name='kept' where kat_number=?"), {food});
    EXPECT_EQ(WriteExtKatName(ctx(), drinks), QStringLiteral("\\Drinks"));
    EXPECT_EQ(path(drinks), QStringLiteral("\\Drinks"));
    EXPECT_EQ(path(juice), QStringLiteral("\\Drinks\\Nectar"));
    EXPECT_EQ(path(apple), QStringLiteral("\\Drinks\\Nectar\\Apple"));
    EXPECT_EQ(path(food), QStringLiteral("kept"));   // outside the subtree
    EXPECT_TRUE(ui().messages.isEmpty());
}

// For a leaf the result is an empty string, not its path, and the stale "old" stays. Callers
// cannot take the return value as the path of an arbitrary category.
TEST_P(CategoryTreeTest, ACategoryWithoutChildrenOrRowChangesNothing)
{
    const int leaf = kat(QStringLiteral("Leaf"), 0, QStringLiteral("old"));
    EXPECT_EQ(WriteExtKatName(ctx(), leaf), QString());
    EXPECT_EQ(WriteExtKatName(ctx(), 99999), QString());
    EXPECT_EQ(path(leaf), QStringLiteral("old"));
}

// The walk must not enter its starting category a second time. Otherwise it would not end, or A
// would be rewritten as "\A\B\C\A".
TEST_P(CategoryTreeTest, ACycleWrittenFromOutsideEndsTheWalk)
{
    const int a = kat(QStringLiteral("A"), 0, QStringLiteral("\\A"));
    const int b = kat(QStringLiteral("B"), a);
    const int c = kat(QStringLiteral("C"), b);
    db().execute(QStringLiteral("update kat set top_kat=? where kat_number=?"), {c, a});   // A under C under B under A
    EXPECT_EQ(WriteExtKatName(ctx(), a), QStringLiteral("\\A"));
    EXPECT_EQ(path(b), QStringLiteral("\\A\\B"));
    EXPECT_EQ(path(c), QStringLiteral("\\A\\B\\C"));
    EXPECT_EQ(path(a), QStringLiteral("\\A"));
    EXPECT_TRUE(reportText().isEmpty());
}

TEST_P(CategoryTreeTest, OnlyAnEmptyCategoryIsDeleted)
{
    const int drinks = kat(QStringLiteral("Drinks"), 0);
    kat(QStringLiteral("Juice"), drinks);
    const int food = kat(QStringLiteral("Food"), 0);
    add(QStringLiteral("tovar"), QStringLiteral("tovar_number"), {{QStringLiteral("tovar_name"), QStringLiteral("Bread")}, {QStringLiteral("kat_number"), food}});
    // With Drinks, Juice and Food this makes four rows, the count expected after the three
    // refusals.
    const int empty = kat(QStringLiteral("Empty"), 0);

    struct Case {
        int kat;
        int message;
        QStringList params;
    };
    const Case refusals[] = {
        {99999, Msg::GoodsCategoryNotFound, {QStringLiteral("99999")}},
        {drinks, Msg::CategoryHasSubcategories, {QStringLiteral("Drinks")}},
        {food, Msg::CategoryHasGoods, {QStringLiteral("Food"), QStringLiteral("Bread")}},
    };
    // KatHaveChild and KatDelete are both called, yet one message is expected, so the question
    // alone stays silent and the deletion reports. Just the leading parameters are compared, which
    // leaves room for further ones.
    for (const Case& c : refusals) {
        ui().clear();
        EXPECT_TRUE(KatHaveChild(ctx(), c.kat));
        EXPECT_EQ(KatDelete(ctx(), c.kat), 0);
        ASSERT_EQ(ui().numbers(), QList<int>{c.message});
        EXPECT_EQ(ui().messages.first().params.mid(0, c.params.size()), c.params);
    }
    EXPECT_EQ(count(QStringLiteral("kat")), 4);

    ui().clear();
    EXPECT_FALSE(KatHaveChild(ctx(), empty));
    EXPECT_EQ(KatDelete(ctx(), empty), empty);
    EXPECT_EQ(count(QStringLiteral("kat"), QStringLiteral("kat_number=?"), {empty}), 0);
    // A category that no longer exists also answers true, which errs on the side of refusing a
    // deletion.
    EXPECT_TRUE(KatHaveChild(ctx(), empty));
    EXPECT_TRUE(ui().messages.isEmpty());
}

// The category is looked up by its name in the workstation's language and created as a root when
// absent. Repeated calls in one language give the same number, while a second language adds a
// second row.
TEST_P(CategoryTreeTest, TheTerminalImportCategoryIsMadeOncePerTranslatedName)
{
    const int first = GetImportCategoryNumber(ctx());
    EXPECT_GT(first, 0);
    EXPECT_EQ(GetImportCategoryNumber(ctx()), first);
    EXPECT_EQ(scalar(QStringLiteral("select ext_kat_name from kat where kat_number=?"), {first}).toString(), QStringLiteral("\\TCD Import"));
    EXPECT_EQ(scalar(QStringLiteral("select top_kat from kat where kat_number=?"), {first}).toInt(), 0);

    // Another workstation working in Russian names the category in its own words.
    auto russian = secondWorkstation();
    SetLocalParam(*russian->ctx, QStringLiteral("code_lng"), 0);
    const int second = GetImportCategoryNumber(*russian->ctx);
    EXPECT_NE(second, first);
    EXPECT_EQ(scalar(QStringLiteral("select kat_name from kat where kat_number=?"), {second}).toString(), QStringLiteral("Импорт из ТСД"));
    EXPECT_EQ(count(QStringLiteral("kat")), 2);
}

ORV_ON_BOTH_ENGINES(CategoryTreeTest);

} // namespace
