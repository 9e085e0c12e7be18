#include "catalog/selector_apply.h"

#include "lang/message_ids.h"
#include "support/lookup_fixture.h"

namespace orv::test {
namespace {

// A window taking goods that notes what Apply did to it.
class RecordingTarget : public GoodsSelectorTarget {
public:
    bool refusesGoods() override { return approved; }
    QVariant currentRowValue() const override { return current; }
    void addRow() override { log << QStringLiteral("new"); }
    void fillRow(const SelectedGoods& item) override { log << QString::number(item.tovarNumber); }
    void setAfterUpdateSuppressed(bool suppressed) override { m_suppressed = suppressed; }
    void commitRow() override
    {
        if (!m_suppressed)
            ++afterUpdates;
    }
    void setGridVisible(bool visible) override { gridShown = visible; }
    void refetch() override { ++refetches; }
    int newTovarKey() const override { return key; }
    void clearNewTovarKey() override { key = 0; }
    void requestNewGoods(const QString& name) override { requested << name; }

    bool approved = false;
    QVariant current;
    QStringList log;
    int afterUpdates = 0;
    int refetches = 0;
    bool gridShown = true;
    int key = 0;
    QStringList requested;

private:
    bool m_suppressed = false;
};

using SelectorApplyTest = LookupTest;

SelectorList listOf(int n)
{
    SelectorList list{true, true, n, QVariant(1), {}, QString()};
    for (int i = 1; i <= n; ++i)
        list.selected.push_back({i, QStringLiteral("Goods %1").arg(i)});
    return list;
}

// Progress is written after every row below 15 selected items, about ten times above; only the
// last row runs the window's after-update step, and the grid is shown again at the end.
TEST_P(SelectorApplyTest, ProgressStepsFollowTheNumberOfItems)
{
    const struct {
        int selected;
        int statusLines;
        int lastShown;   // the rows counted at the last progress step
    } cases[] = {{1, 1, 1}, {4, 4, 4}, {14, 14, 14}, {15, 7, 14}, {25, 8, 24}, {100, 10, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        RecordingTarget target;
        target.current = QVariant();
        ui().clear();
        EXPECT_EQ(ApplyGoods(ctx(), listOf(c.selected), &target), ApplyResult::Closes);
        EXPECT_EQ(target.log.size(), 2 * c.selected - 1);
        EXPECT_EQ(target.afterUpdates, 1);
        EXPECT_EQ(target.refetches, 1);
        EXPECT_TRUE(target.gridShown);
        // The progress lines, then the cleared status bar.
        ASSERT_EQ(ui().statusTexts.size(), c.statusLines + 1);
        EXPECT_EQ(ui().statusTexts.at(c.statusLines - 1),
                  QStringLiteral("Adding Goods to Document... Records Affected: %1 All Records: %2").arg(c.lastShown).arg(c.selected));
        EXPECT_TRUE(ui().statusTexts.last().isEmpty());
        EXPECT_EQ(ui().progressValue, int(c.lastShown * 100.0 / c.selected));
        EXPECT_FALSE(ui().progressVisible);
    }
}

// A failing row ends Apply: the rows before it stay, the grid is usable again, the failure is
// the caller's to report.
TEST_P(SelectorApplyTest, AFailingRowLeavesTheRowsBeforeAndTheGridShown)
{
    struct Failing : RecordingTarget {
        void fillRow(const SelectedGoods& item) override
        {
            if (item.tovarNumber == 3)
                throw std::runtime_error("refused");
            RecordingTarget::fillRow(item);
        }
    } target;
    EXPECT_THROW(ApplyGoods(ctx(), listOf(20), &target), std::runtime_error);
    EXPECT_EQ(target.log, (QStringList{QStringLiteral("1"), QStringLiteral("new"), QStringLiteral("2"), QStringLiteral("new")}));
    EXPECT_TRUE(target.gridShown);
    EXPECT_FALSE(ui().progressVisible);
}

// Before the rows are there Apply writes nothing and the selector stays: silently when no list
// was asked for, with 441 while the list is not read.
TEST_P(SelectorApplyTest, WithoutTheRowsNothingIsWritten)
{
    const struct {
        bool exists, open;
        QList<int> messages;
    } cases[] = {{false, false, {}}, {true, false, {Msg::GoodsListNotRead}}};
    for (const auto& c : cases) {
        SelectorList list = listOf(2);
        list.exists = c.exists;
        list.open = c.open;
        RecordingTarget target;
        ui().clear();
        EXPECT_EQ(ApplyGoods(ctx(), list, &target), ApplyResult::StaysOpen);
        EXPECT_EQ(ui().numbers(), c.messages);
        EXPECT_TRUE(target.log.isEmpty());
    }
}

ORV_ON_BOTH_ENGINES(SelectorApplyTest);

} // namespace
} // namespace orv::test
