/*
 * Drives the stock picker as a user would and checks what it lists and which lines it writes to
 * the invoice. The usual path is open() for the lines pane, openPicker(), filterBy() to read the
 * list, select(), the Apply button, settle(), and then lineBatches() for the saved result. The
 * list is read in the background, so it may be examined only after waitForList(). Batches are
 * known by short labels in one map, which turns both selections and results into readable names.
 */
#include "support/working_state_probe.h"
#include "catalog/selector_apply.h"
#include "lang/message_ids.h"
#include "platform/grid/data_grid.h"
#include "stock/gui/reestr_selector.h"
#include "ui/background_fetch.h"
#include "ui/gui/category_tree.h"
#include "waybill/gui/lines_view_fixture.h"
#include "waybill/gui/outgoing_lines_view.h"
#include "workstation/local_params.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace orv::test {
namespace {

// The stock picker over a sales invoice's lines (the real outgoing lines pane as its target):
// batches of tea, of "O'K tea", of "100% juice" and "100 juice" in categories Drinks \ Juice,
// one of zero quantity, and one at another department.
class ReestrSelectorTest : public LinesViewTest<OutgoingLinesView> {
protected:
    void SetUp() override
    {
        LinesViewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const auto kat = [&](const QString& name, int parent, const QString& path) {
            return insert(QStringLiteral("kat"), QStringLiteral("kat_number"),
                          {{QStringLiteral("kat_name"), name}, {QStringLiteral("top_kat"), parent}, {QStringLiteral("ext_kat_name"), path}});
        };
        drinks = kat(QStringLiteral("Drinks"), 0, QStringLiteral("\\Drinks"));
        juice = kat(QStringLiteral("Juice"), drinks, QStringLiteral("\\Drinks\\Juice"));
        // Its path begins with the same letters as that of Drinks but it is not below it, so
        // comparing path beginnings without the separator would wrongly take it in.
        const int drinksBags = kat(QStringLiteral("Drinks bags"), 0, QStringLiteral("\\Drinks bags"));
        tea = goods(QStringLiteral("Tea"), {{QStringLiteral("kat_number"), drinks}});
        const int ok = goods(QStringLiteral("O'K tea"), {{QStringLiteral("kat_number"), drinks}});
        const int fullJuice = goods(QStringLiteral("100% juice"), {{QStringLiteral("kat_number"), juice}});
        const int juiceBag = goods(QStringLiteral("100 juice bag"), {{QStringLiteral("kat_number"), drinksBags}});
        const int loose = goods(QStringLiteral("Loose tea"));
        batches[QStringLiteral("tea")] = teaBatch = batch(tea, 20, 15, 1.5);
        batches[QStringLiteral("tea 2")] = batch(tea, 5, 16, 1.6);
        batches[QStringLiteral("ok")] = batch(ok, 3, 10, 1);
        batches[QStringLiteral("juice")] = batch(fullJuice, 4, 8, 0.8);
        batches[QStringLiteral("bag")] = batch(juiceBag, 6, 2, 0.2);
        batches[QStringLiteral("loose")] = batch(loose, 1, 1, 0.1);
        // Zero quantity: listed only when zero balances are asked for.
        batches[QStringLiteral("empty")] = batch(tea, 0, 15, 1.5);
        const int elsewhere = department(QStringLiteral("Elsewhere"));
        // The user has every right there, so the batch's absence from the list comes from the
        // chosen department and not from missing rights.
        grantAll(m_user, elsewhere);
        batches[QStringLiteral("elsewhere")] = batch(tea, 9, 15, 1.5, {{QStringLiteral("point_number"), elsewhere}});
        ctx().setActivePointNumber(m_department);
        doc = document(DocType::SalesInvoice, {{QStringLiteral("kurs"), 2.0}});
    }
    void TearDown() override
    {
        // The picker holds a plain pointer to the view, so it must go before the base class takes
        // the view down.
        picker.reset();
        LinesViewTest::TearDown();
    }
    // Replaces any earlier picker, so a test can open it again from another line. The wait covers
    // the read that opening starts when the current line already names goods.
    ReestrSelector& openPicker()
    {
        picker = std::make_unique<ReestrSelector>(ctx(), view.get());
        waitForList();
        return *picker;
    }
    void waitForList()
    {
        // Waits up to 20 seconds. On a timeout the assertion leaves only this helper, and the test
        // itself continues.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !picker->isReading(); }, 20000));
        picker->waitForReads();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // Labels come back sorted, so expected lists must be written in sorted order too. A batch that
    // is not in the map shows as "?" and so fails the comparison instead of going unnoticed.
    QStringList listed()
    {
        QStringList out;
        DataGrid& g = *picker->list();
        for (int r = 0; r < g.recordRowCount(); ++r)
            out << batches.key(g.fieldValue(r, QStringLiteral("reestr_number")).toInt(), QStringLiteral("?"));
        std::sort(out.begin(), out.end());
        return out;
    }
    // Category 0 leaves the tree's current node as it is; a category chosen earlier stays in force
    // until the caller moves to another node.
    void filterBy(const QString& text, int category = 0)
    {
        if (category) {
            addTreeCategoryNode(category);
        }
        picker->nameFilter()->setText(text);
        picker->btnApplyFilter_Click();
        waitForList();
    }
    void addTreeCategoryNode(int category)
    {
        // The node key joins category and department: category 7 at department 3 is "k7>3".
        QTreeWidgetItem* node = nodeOfKey(*picker->tree(), QStringLiteral("k%1>%2").arg(category).arg(m_department));
        ASSERT_NE(node, nullptr);
        picker->tree()->setCurrentItem(node);
    }
    // Gives -1 when the batch is not in the list.
    int rowOf(const QString& label)
    {
        DataGrid& g = *picker->list();
        for (int r = 0; r < g.recordRowCount(); ++r)
            if (g.fieldValue(r, QStringLiteral("reestr_number")).toInt() == batches.value(label))
                return r;
        return -1;
    }
    // The labels must not be empty and each must be listed, since the bookmark of its row is used
    // directly. Their order matters: the first becomes the current row and is the batch that Apply
    // puts into the user's line.
    void select(const QStringList& labels)
    {
        DataGrid& g = *picker->list();
        g.clearSelBookmarks();
        for (const QString& l : labels)
            g.addSelBookmark(*g.rowBookmark(rowOf(l)));
        g.setRow(rowOf(labels.first()));
    }
    // Read from the database rather than the grid, so only saved lines count. They come in order
    // of list_number, which puts added lines last.
    QList<int> lineBatches()
    {
        QList<int> out;
        RecordsetPtr rows = OpenRecordset(db(), QStringLiteral("select reestr_number from list where nakl_number=? order by list_number"), {doc});
        for (rows->moveFirst(); !rows->eof(); rows->moveNext())
            out << rows->value(0).toInt();
        return out;
    }

    std::unique_ptr<ReestrSelector> picker;
    QMap<QString, int> batches;
    int drinks = 0, juice = 0, tea = 0, teaBatch = 0;
};

TEST_P(ReestrSelectorTest, TheFilterIsBoundAndTheCategoryTakesItsSubCategories)
{
    open(QStringLiteral("nakl_rashod"));
    openPicker();
    // Opening from the new-line row reads nothing by itself.
    EXPECT_TRUE(listed().isEmpty());
    // The texts would give other results if they acted as patterns: "100%" would also find "100
    // juice bag", and "0_j" would match the "0 j" in it. The case without text leaves out the zero
    // batch and the one at the other department.
    const struct {
        const char* what;
        QString text;
        int category;
        QStringList expected;
    } cases[] = {
        {"an apostrophe is a letter", QStringLiteral("O'K"), 0, {"ok"}},
        {"a percent sign matches itself", QStringLiteral("100%"), 0, {"juice"}},
        {"an underscore matches itself", QStringLiteral("0_j"), 0, {}},
        {"no text lists the department's non-zero batches", QString(), 0, {"bag", "juice", "loose", "ok", "tea", "tea 2"}},
        {"keywords are looked for as typed", QStringLiteral("Delete"), 0, {}},
        {"with text a category takes in the categories below it, not its namesakes", QStringLiteral("juice"), drinks, {"juice"}},
        {"without text a category is itself alone", QString(), drinks, {"ok", "tea", "tea 2"}},
    };
    for (const auto& c : cases) {
        // filterBy() does not touch the tree for category 0, so the whole department is chosen
        // here; otherwise the category of the case before would still apply.
        if (!c.category)
            picker->tree()->setCurrentItem(nodeOfKey(*picker->tree(), QStringLiteral("a%1").arg(m_department)));
        filterBy(c.text, c.category);
        EXPECT_EQ(listed(), c.expected) << c.what;
        // The field must keep what was typed, not a form prepared for the query.
        EXPECT_EQ(picker->nameFilter()->text(), c.text) << c.what;
    }
    // Zero balances join the list.
    picker->tree()->setCurrentItem(nodeOfKey(*picker->tree(), QStringLiteral("a%1").arg(m_department)));
    // The click alone starts a new read; the filter button is not pressed.
    picker->zeroBalance()->click();
    waitForList();
    EXPECT_TRUE(listed().contains(QStringLiteral("empty")));
}

TEST_P(ReestrSelectorTest, ApplyFillsTheLineTheUserWasOnThenNewLines)
{
    open(QStringLiteral("nakl_rashod"));
    // Opened from the new-line row: no filter, nothing read until the user asks.
    openPicker();
    EXPECT_TRUE(picker->nameFilter()->text().isEmpty());
    filterBy(QString());

    // An empty new line takes the first batch; the second becomes a new line.
    select({QStringLiteral("tea"), QStringLiteral("ok")});
    picker->btnApply_Click();
    // Apply makes the first chosen batch the active one at once, before the lines are settled.
    EXPECT_EQ(recorded(ctx().state()).ActiveReestrNumber, teaBatch);
    settle();
    EXPECT_EQ(lineBatches(), (QList<int>{teaBatch, batches.value(QStringLiteral("ok"))}));

    // Opened from a line holding the tea batch: the filter shows its name, the batch is current.
    // With that batch first: the line stays, the rest are new.
    view->requery();
    grid().setRow(0);
    openPicker();
    EXPECT_EQ(picker->nameFilter()->text(), QStringLiteral("Tea"));
    EXPECT_EQ(picker->list()->row(), rowOf(QStringLiteral("tea")));
    select({QStringLiteral("tea"), QStringLiteral("tea 2")});
    picker->btnApply_Click();
    settle();
    // The tea line is kept and not doubled; only "tea 2" is added, after the existing lines.
    EXPECT_EQ(lineBatches(), (QList<int>{teaBatch, batches.value(QStringLiteral("ok")), batches.value(QStringLiteral("tea 2"))}));

    // Another batch first: the line the user was on is overwritten with it.
    view->requery();
    grid().setRow(0);
    openPicker();
    filterBy(QStringLiteral("juice"));
    select({QStringLiteral("juice")});
    picker->btnApply_Click();
    settle();
    // The tea in the first line is replaced by juice, and the count stays 3 because nothing is
    // added.
    EXPECT_EQ(lineBatches().first(), batches.value(QStringLiteral("juice")));
    EXPECT_EQ(lineBatches().size(), 3);
    // Apply must not leave the pane's after-update handling switched off, or later edits would go
    // without it.
    EXPECT_FALSE(view->afterUpdateSuspended());
}

TEST_P(ReestrSelectorTest, NothingReadNothingListedOrAnApprovedDocumentKeepThePickerOpen)
{
    open(QStringLiteral("nakl_rashod"));
    openPicker();
    // Two different refusals: here the list has not been read at all, while below it has been read
    // but is empty.
    picker->btnApply_Click();
    EXPECT_EQ(messageNumbers(), QList<int>{Msg::GoodsListNotRead});
    filterBy(QStringLiteral("no such goods"));
    picker->btnApply_Click();
    EXPECT_EQ(messageNumbers().last(), Msg::NoGoodsChosen);
    EXPECT_TRUE(lineBatches().isEmpty());

    // Approved directly in the database while the pane is already open, so the refusal must hold
    // for a document whose state changed after opening.
    db().execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {doc});
    filterBy(QString());
    select({QStringLiteral("tea")});
    picker->btnApply_Click();
    EXPECT_TRUE(lineBatches().isEmpty());
    // The dialogue was not accepted and stays open.
    EXPECT_EQ(picker->result(), 0);
    EXPECT_FALSE(view->afterUpdateSuspended());
}

TEST_P(ReestrSelectorTest, ATypedKeyStartsTheFilterAndCancelForgetsTheBatch)
{
    open(QStringLiteral("nakl_rashod"));
    // Both values are set before opening because the picker takes them up then: the typed key
    // becomes the filter text and the remembered batch is dropped.
    ctx().state().setActiveReestrNumber(teaBatch);
    view->goodsPicker().setNewTovarKey('o');
    openPicker();
    EXPECT_EQ(picker->nameFilter()->text(), QStringLiteral("o"));
    EXPECT_EQ(recorded(ctx().state()).ActiveReestrNumber, 0);
    // A typed key fills the filter but does not start the read.
    EXPECT_FALSE(picker->rows());
    picker->btnCancel_Click();
    // Cancel also clears the key, so the next opening does not begin with "o" again.
    EXPECT_EQ(view->goodsPicker().newTovarKey(), 0);
    EXPECT_EQ(recorded(ctx().state()).ActiveReestrNumber, 0);
}

// The keyboard alone: Enter in the filter reads the list and hands it the keyboard with its
// first row chosen, Enter there goes to Apply, and Enter on Apply makes the batch the line's.
TEST_P(ReestrSelectorTest, EnterFromTheFilterThroughTheListToApplyTakesTheBatchShown)
{
    open(QStringLiteral("nakl_rashod"));
    openPicker();
    picker->nameFilter()->setText(QStringLiteral("Loose"));
    QTest::keyClick(picker->nameFilter(), Qt::Key_Return);
    waitForList();
    ASSERT_EQ(listed(), QStringList{QStringLiteral("loose")});
    // The row was chosen by Enter alone; select() is not called in this test.
    EXPECT_EQ(picker->list()->selBookmarks().size(), 1);
    QTest::keyClick(picker->list(), Qt::Key_Return);
    QTest::keyClick(picker->applyButton(), Qt::Key_Return);
    settle();
    EXPECT_EQ(lineBatches(), QList<int>{batches.value(QStringLiteral("loose"))});
    EXPECT_EQ(picker->result(), int(QDialog::Accepted));
}

ORV_ON_BOTH_ENGINES(ReestrSelectorTest);

} // namespace
} // namespace orv::test
