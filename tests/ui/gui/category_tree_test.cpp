/*
 * Builds a small category tree and firm structure in the database, then checks the functions that
 * fill a tree widget from it and translate between nodes, paths and records. A node is known by
 * the key in its first column's user data: a letter, a number and, for a category under a
 * department, ">" and the department's number. The fixture adds the rows and a bare root; a test
 * that needs category nodes calls AddTreePath first, since searches and selections work on what
 * the widget holds.
 */
#include "ui/gui/category_tree.h"

#include "session/global_params.h"
#include "support/lookup_fixture.h"
#include "support/raises.h"

#include <QTreeWidget>

namespace orv::test {
namespace {

// Categories Drinks (Juice, Water) and Food; a firm structure with a department group holding a
// department whose name has an apostrophe, and a department on its own.
class CategoryTreeTest : public LookupTest {
protected:
    void SetUp() override
    {
        LookupTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // top_kat holds the parent's number, 0 at the top, so Drinks has to be added before its
        // children. Its stored path is the start of the path expected later for a new child.
        drinks = add(QStringLiteral("kat"), QStringLiteral("kat_number"), {{"kat_name", "Drinks"}, {"top_kat", 0}, {"ext_kat_name", "\\Drinks"}});
        food = add(QStringLiteral("kat"), QStringLiteral("kat_number"), {{"kat_name", "Food"}, {"top_kat", 0}});
        // Water goes in before Juice, so the expected order Juice, Water cannot come from the
        // order of insertion.
        water = add(QStringLiteral("kat"), QStringLiteral("kat_number"), {{"kat_name", "Water"}, {"top_kat", drinks}});
        juice = add(QStringLiteral("kat"), QStringLiteral("kat_number"), {{"kat_name", "Juice"}, {"top_kat", drinks}});
        group = add(QStringLiteral("cli_group"), QStringLiteral("cli_group_number"), {{"cli_group_name", "North"}, {"post", 0}});
        shop = add(QStringLiteral("point"), QStringLiteral("point_number"), {{"name_point", "O'Hara's"}, {"post", 0}});
        store = add(QStringLiteral("point"), QStringLiteral("point_number"), {{"name_point", "Store"}, {"post", 0}});
        root = new QTreeWidgetItem(&tree, {QStringLiteral("Goods")});
        root->setData(0, Qt::UserRole, QStringLiteral("a0"));
    }
    // A missing node and a node without children both give an empty list.
    QStringList childrenOf(const QString& key)
    {
        QStringList names;
        QTreeWidgetItem* node = nodeOfKey(tree, key);
        for (int i = 0; node && i < node->childCount(); ++i)
            names << node->child(i)->text(0);
        return names;
    }
    QTreeWidget tree;
    QTreeWidgetItem* root = nullptr;
    int drinks = 0, food = 0, water = 0, juice = 0, group = 0, shop = 0, store = 0;
};

TEST_P(CategoryTreeTest, DepartmentsAndGroupsOfPaths)
{
    // Negative codes stand for numbers not known until the fixture has added its rows. A path
    // ending in a group has no department, and "Firm\Nowhere\Store" still finds the store by its
    // last part although no such group exists.
    const struct {
        const char* path;
        int point;
        int group;
    } cases[] = {
        {"Firm", 0, 0},
        {" Firm\\North\\O'Hara's ", -1, -2},   // -1: the shop, -2: the group
        {"Firm\\Store", -3, 0},
        {"Firm\\North", 0, -2},
        {"Firm\\Nowhere\\Store", -3, 0},
    };
    const auto number = [&](int code) { return code == -1 ? shop : code == -2 ? group : code == -3 ? store : code; };
    for (const auto& c : cases) {
        QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(PointOfTree(ctx(), path), number(c.point)) << c.path;
        // The call trims the caller's string in place, which is why GroupPointOfTree below gets a
        // fresh copy with its spaces.
        EXPECT_EQ(path, path.trimmed());
        QString again = QString::fromUtf8(c.path);
        EXPECT_EQ(GroupPointOfTree(ctx(), again), number(c.group)) << c.path;
    }
}

TEST_P(CategoryTreeTest, TheTreeInNameOrderAndItsKeysAndPaths)
{
    RecordsetPtr rows;
    // One call from the root fills both levels: the children of Drinks are there without a call of
    // their own.
    EXPECT_TRUE(AddTreePath(ctx(), tree, QStringLiteral("a0"), rows));
    EXPECT_EQ(childrenOf(QStringLiteral("a0")), (QStringList{QStringLiteral("Drinks"), QStringLiteral("Food")}));
    EXPECT_EQ(childrenOf(QStringLiteral("k%1").arg(drinks)), (QStringList{QStringLiteral("Juice"), QStringLiteral("Water")}));
    EXPECT_FALSE(AddTreePath(ctx(), tree, QStringLiteral("k%1").arg(food), rows));   // no children
    EXPECT_TRUE(KeyExist(tree, QStringLiteral("k%1").arg(juice)));
    EXPECT_FALSE(KeyExist(tree, QStringLiteral("k999")));

    // With true the text must be the whole path from the root, whatever the case of its letters,
    // so "drinks" alone finds nothing. With false a part is enough, unless a wildcard is typed:
    // then the pattern is held to the full path, and "f*" fails because paths begin with "Goods".
    EXPECT_EQ(FindInTree(tree, QStringLiteral("goods\\drinks\\water"), true), QStringLiteral("k%1").arg(water));
    EXPECT_EQ(FindInTree(tree, QStringLiteral("drinks"), true), QString());
    EXPECT_EQ(FindInTree(tree, QStringLiteral("JUI"), false), QStringLiteral("k%1").arg(juice));
    EXPECT_EQ(FindInTree(tree, QStringLiteral("goods\\f*"), false), QStringLiteral("k%1").arg(food));
    EXPECT_EQ(FindInTree(tree, QStringLiteral("f*"), false), QString());   // as typed: from the start

    // Keys: the root, a category, one under a department, a deleted category, a department node.
    auto* department = new QTreeWidgetItem(root, {QStringLiteral("Store")});
    department->setData(0, Qt::UserRole, QStringLiteral("p%1").arg(store));
    // Added after the searches above, so that those met a single Juice. Its key holds two numbers:
    // from "K4>7" the category is 4.
    auto* underDepartment = new QTreeWidgetItem(department, {QStringLiteral("Juice")});
    underDepartment->setData(0, Qt::UserRole, QStringLiteral("K%1>%2").arg(juice).arg(store));
    // The row goes but its node stays, so the 0 expected for Water shows that KatOfTree also
    // depends on the database.
    db().execute(QStringLiteral("delete from kat where kat_number=?"), {water});
    EXPECT_EQ(KatOfTree(ctx(), root), 0);
    EXPECT_EQ(KatOfTree(ctx(), nodeOfKey(tree, QStringLiteral("k%1").arg(juice))), juice);
    EXPECT_EQ(KatOfTree(ctx(), underDepartment), juice);
    EXPECT_EQ(KatOfTree(ctx(), nodeOfKey(tree, QStringLiteral("k%1").arg(water))), 0);
    EXPECT_EQ(KatOfTree(ctx(), department), 0);
}

TEST_P(CategoryTreeTest, AddNewKatUnderTheSelectedNodeOrNotAtAll)
{
    RecordsetPtr rows;
    AddTreePath(ctx(), tree, QStringLiteral("a0"), rows);
    QStringList prompts;
    std::optional<QString> answer = QStringLiteral("Tea");
    // The callback reads answer by reference, so assigning to it sets the reply to the next call.
    const CategoryNameAsker ask = [&](const QString& prompt) {
        prompts << prompt;
        return answer;
    };
    tree.setCurrentItem(nodeOfKey(tree, QStringLiteral("k%1").arg(drinks)));
    const int tea = AddNewKat(ctx(), tree, ask);
    ASSERT_GT(tea, 0);
    EXPECT_EQ(prompts, QStringList{QStringLiteral("Input name of new category")});
    EXPECT_EQ(db().scalar(QStringLiteral("select top_kat from kat where kat_number=?"), {tea}).toInt(), drinks);
    EXPECT_EQ(db().scalar(QStringLiteral("select ext_kat_name from kat where kat_number=?"), {tea}).toString(), QStringLiteral("\\Drinks\\Tea"));
    EXPECT_TRUE(KeyExist(tree, QStringLiteral("k%1").arg(tea)));

    tree.setCurrentItem(root);
    answer = QStringLiteral("Toys");
    const int toys = AddNewKat(ctx(), tree, ask);
    EXPECT_EQ(db().scalar(QStringLiteral("select top_kat from kat where kat_number=?"), {toys}).toInt(), 0);

    // Three attempts must add nothing: no reply, an empty name, and a good name while
    // UseFranchiseService is set. The parameter comes last because it would refuse the first two
    // as well and hide their own reasons.
    const int before = db().scalar(QStringLiteral("select count(*) from kat")).toInt();
    answer = std::nullopt;
    EXPECT_EQ(AddNewKat(ctx(), tree, ask), 0);
    answer = QString();
    EXPECT_EQ(AddNewKat(ctx(), tree, ask), 0);
    SetORVParam(ctx(), QStringLiteral("UseFranchiseService"), 1, true);
    answer = QStringLiteral("Franchise");
    EXPECT_EQ(AddNewKat(ctx(), tree, ask), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from kat")).toInt(), before);
}

TEST_P(CategoryTreeTest, TheNodeOfAStockRecord)
{
    const int tovar = add(QStringLiteral("tovar"), QStringLiteral("tovar_number"), {{"tovar_name", "Apple juice"}, {"kat_number", juice}});
    // The category comes from the goods item and the department from the stock record: category 4
    // in store 2 gives "k4>2".
    const int record = add(QStringLiteral("reestr"), QStringLiteral("reestr_number"), {{"tovar_number", tovar}, {"point_number", store}});
    EXPECT_EQ(ReestrNode(ctx(), record), QStringLiteral("k%1>%2").arg(juice).arg(store));
    EXPECT_EQ(ReestrNode(ctx(), record + 1000), QString());
}

ORV_ON_BOTH_ENGINES(CategoryTreeTest);

} // namespace
} // namespace orv::test
