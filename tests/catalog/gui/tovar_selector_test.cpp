#include "support/working_state_probe.h"
#include "catalog/gui/tovar_selector.h"

#include "catalog/catalog_fixture.h"
#include "lang/translate.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "ui/gui/category_tree.h"
#include "workstation/local_params.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace orv::test {
namespace {

// The window that opened the selector, as far as the selector asks it.
class OpenerTarget : public GoodsSelectorTarget {
public:
    bool refusesGoods() override { return false; }
    QVariant currentRowValue() const override { return current > 0 ? QVariant(current) : QVariant(); }
    void addRow() override {}
    void fillRow(const SelectedGoods&) override {}
    void commitRow() override {}
    void setGridVisible(bool) override {}
    void refetch() override {}
    int newTovarKey() const override { return key; }
    void clearNewTovarKey() override { key = 0; }
    QString searchText() const override { return search; }
    void requestNewGoods(const QString& name) override { requested << name; }

    int key = 0;
    int current = 0;   // the goods item of the opener's current row
    QString search;
    QStringList requested;
};

class TovarSelectorTest : public CatalogTest {
protected:
    std::unique_ptr<TovarSelector> open(GoodsSelectorTarget* target = nullptr)
    {
        auto selector = std::make_unique<TovarSelector>(ctx(), target);
        selector->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(selector.get()));
        settle(*selector);
        return selector;
    }
    void settle(TovarSelector& selector)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !selector.isReading(); }, 20000));
        selector.waitForReads();
        QCoreApplication::processEvents();
    }
    // The list for the category node and the filter text, as Apply Filter reads it.
    QStringList listed(TovarSelector& selector, const QString& key, const QString& filter)
    {
        selector.categoryTree()->setCurrentItem(nodeOfKey(*selector.categoryTree(), key));
        selector.nameFilter()->setText(filter);
        selector.btnApplyFilter_Click();
        settle(selector);
        return selector.rows() ? namesOf(*selector.rows()) : QStringList{QStringLiteral("<not read>")};
    }
    QVariant restOf(TovarSelector& selector, int tovar)
    {
        RecordsetPtr rows = selector.rows()->clone();
        return rows->find(QStringLiteral("tovar_number=%1").arg(tovar)) ? rows->value(QStringLiteral("sum_kol")) : QVariant(QStringLiteral("missing"));
    }
};

TEST_P(TovarSelectorTest, TheTreeAndTheFilterNarrowTheList)
{
    auto selector = open();
    EXPECT_EQ(selector->rows(), nullptr);   // nothing is read until asked
    const QStringList all{QStringLiteral("100% juice"), QStringLiteral("Black tea"), QStringLiteral("Bread"), QStringLiteral("Drinks mix"),
                          QStringLiteral("Green tea"), QStringLiteral("O'Brien juice")};
    const struct {
        const char* what;
        QString key;
        QString filter;
        QStringList expected;
    } cases[] = {
        {"the root lists every item", QStringLiteral("a0"), {}, all},
        {"a category without filter lists its own items only", katKey(tea), {}, {QStringLiteral("Black tea")}},
        {"with a filter, the categories below count too", katKey(drinks), QStringLiteral("TEA"), {QStringLiteral("Black tea"), QStringLiteral("Green tea")}},
        {"a path that merely begins alike is not below", katKey(drinks), QStringLiteral("mix"), {}},
        {"the same text from the root", QStringLiteral("a0"), QStringLiteral("mix"), {QStringLiteral("Drinks mix")}},
        {"the article counts", QStringLiteral("a0"), QStringLiteral("gt-"), {QStringLiteral("Green tea")}},
        {"a typed percent sign is itself", QStringLiteral("a0"), QStringLiteral("%"), {QStringLiteral("100% juice")}},
        {"a typed underscore is itself", QStringLiteral("a0"), QStringLiteral("_"), {}},
        {"an apostrophe", QStringLiteral("a0"), QStringLiteral("o'b"), {QStringLiteral("O'Brien juice")}},
        {"blanks count", QStringLiteral("a0"), QStringLiteral(" tea"), {QStringLiteral("Black tea"), QStringLiteral("Green tea")}},
        {"a category's own items by filter", katKey(green), QStringLiteral("e"), {QStringLiteral("Green tea")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(listed(*selector, c.key, c.filter), c.expected) << c.what;
    // The box keeps what was typed, statement words included.
    EXPECT_EQ(listed(*selector, QStringLiteral("a0"), QStringLiteral("Created")), QStringList{});
    EXPECT_EQ(selector->nameFilter()->text(), QStringLiteral("Created"));
    EXPECT_TRUE(ui().messages.isEmpty());
}

// Opened for a window that names what to look for (the report filter's goods row), the
// selector starts with that name in its box and its list already read; a typed key wins.
TEST_P(TovarSelectorTest, TheOpenersSearchTextIsReadAtOnce)
{
    OpenerTarget target;
    target.search = QStringLiteral("tea");
    auto selector = open(&target);
    EXPECT_EQ(selector->nameFilter()->text(), QStringLiteral("tea"));
    ASSERT_NE(selector->rows(), nullptr);
    EXPECT_EQ(namesOf(*selector->rows()), (QStringList{QStringLiteral("Black tea"), QStringLiteral("Green tea")}));
    selector->close();
    target.key = 'B';
    auto typed = open(&target);
    EXPECT_EQ(typed->nameFilter()->text(), QStringLiteral("B"));
}

// The rest column sums the batches at the current department, at every department without
// one; a sum of nothing shows empty.
TEST_P(TovarSelectorTest, TheRestIsTheStockOfTheCurrentDepartment)
{
    const struct {
        int point;
        QVariant green, bread;
    } cases[] = {
        {m_department, 5.0, QVariant()},
        {branch, 7.0, 2.0},
        {0, 12.0, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point);
        ctx().setActivePointNumber(c.point);
        auto selector = open();
        listed(*selector, QStringLiteral("a0"), {});
        EXPECT_EQ(restOf(*selector, greenTea), c.green);
        EXPECT_TRUE(restOf(*selector, blackTea).isNull());
        const QVariant rest = restOf(*selector, bread);
        EXPECT_EQ(rest.isNull() ? QVariant() : rest, c.bread);
    }
}

// While the rows come the status bar counts them against the total; the sort column chosen is
// kept for the next opening, which starts ascending again.
TEST_P(TovarSelectorTest, StatusTextAndTheSortKeptForTheNextOpening)
{
    const auto progress = [&](int done, int all) {
        return TranslateWord(ctx(), QStringLiteral("Records Affected:"), QStringLiteral("TovarSelector"), QStringLiteral("tovar_list")) +
               QStringLiteral(" %1 ").arg(done) +
               TranslateWord(ctx(), QStringLiteral("All Records:"), QStringLiteral("TovarSelector"), QStringLiteral("tovar_list")) +
               QStringLiteral(" %1").arg(all);
    };
    {
        auto selector = open();
        EXPECT_EQ(selector->sortColumn(), 1);
        ui().statusTexts.clear();
        listed(*selector, katKey(drinks), QStringLiteral("e"));
        EXPECT_EQ(ui().statusTexts, (QStringList{progress(0, 4), progress(4, 4), QString()}));
        EXPECT_FALSE(ui().progressVisible);
        EXPECT_FALSE(ui().busy);

        const int name = selector->goodsGrid()->columnByField(QStringLiteral("tovar_name"))->index();
        selector->headClick(name);
        EXPECT_EQ(selector->rows()->sort().trimmed(), QStringLiteral("tovar_name"));
        selector->headClick(name);
        EXPECT_TRUE(selector->sortDescending());
        EXPECT_EQ(selector->goodsGrid()->fieldValue(0, QStringLiteral("tovar_name")).toString(), QStringLiteral("O'Brien juice"));
        selector->btnCancel_Click();
    }
    auto again = open();
    EXPECT_EQ(again->sortColumn(), again->goodsGrid()->columnByField(QStringLiteral("tovar_name"))->index());
    EXPECT_FALSE(again->sortDescending());
    listed(*again, QStringLiteral("a0"), {});
    EXPECT_EQ(again->goodsGrid()->fieldValue(0, QStringLiteral("tovar_name")).toString(), QStringLiteral("100% juice"));
}

// Opened from a goods-name cell typed into, the filter holds the key and nothing is read;
// opened with a current item, the list is read for its name and stands on it. New Goods Item
// hands the trimmed filter to the opener; it and Cancel leave no item current and clear the key.
TEST_P(TovarSelectorTest, OpeningNewGoodsItemAndCancel)
{
    OpenerTarget opener;
    opener.key = 'm';
    ctx().state().setActiveTovarNumber(greenTea);
    {
        auto selector = open(&opener);
        EXPECT_EQ(selector->nameFilter()->text(), QStringLiteral("m"));
        EXPECT_EQ(selector->nameFilter()->cursorPosition(), 1);
        EXPECT_EQ(selector->rows(), nullptr);
        EXPECT_EQ(recorded(ctx().state()).ActiveTovarNumber, 0);
        selector->nameFilter()->setText(QStringLiteral("  Kiwi "));
        selector->btnNewTovar_Click();
        EXPECT_EQ(selector->result(), int(QDialog::Rejected));
    }
    EXPECT_EQ(opener.requested, QStringList{QStringLiteral("Kiwi")});
    EXPECT_EQ(opener.key, 0);

    // Opened from a row holding black tea: the filter shows its name, the item is current.
    opener.current = blackTea;
    auto selector = open(&opener);
    EXPECT_EQ(selector->nameFilter()->text(), QStringLiteral("Black tea"));
    EXPECT_EQ(selector->nameFilter()->selectedText(), QStringLiteral("Black tea"));
    ASSERT_NE(selector->rows(), nullptr);
    const int row = selector->goodsGrid()->row();
    EXPECT_EQ(selector->goodsGrid()->fieldValue(row, QStringLiteral("tovar_number")).toInt(), blackTea);
    opener.key = 'x';
    selector->btnCancel_Click();
    EXPECT_EQ(recorded(ctx().state()).ActiveTovarNumber, 0);
    EXPECT_EQ(opener.key, 0);
    EXPECT_EQ(opener.requested.size(), 1);
}

ORV_ON_BOTH_ENGINES(TovarSelectorTest);

} // namespace
} // namespace orv::test
