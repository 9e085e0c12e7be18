// Windows that close by themselves in the tabbed workspace: the goods card's Save and Close and
// its tab's close box, a document closed after its approval, an open invoice deleted from the
// journal. The windows left stay in their tabs, the one closed leaves none behind, and it comes
// back whole in a tab of its own.
#include "shell/gui/assembled_program.h"

#include "catalog/gui/goods_card_window.h"
#include "windowkit/window_registry.h"
#include "windowkit/window_steps.h"
#include "journal/gui/journal_window.h"
#include "lang/message_ids.h"
#include "platform/grid/data_grid.h"
#include "platform/ribbon/ribbon_control.h"
#include "waybill/gui/waybill_window.h"
#include "workstation/window_names.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

namespace orv::test {

namespace {

const QString kGoodsCard = QStringLiteral("tovar_form");
const QString kPurchase = QStringLiteral("nakl_prihod");
const QString kSale = QStringLiteral("nakl_rashod");

enum class SelfClosing { CardSaveAndClose, CardTabCloseBox, ApprovedAndClosed, DeletedFromTheJournal };

} // namespace

class TabbedClosingTest : public AssembledProgramTest {
protected:
    void SetUp() override
    {
        AssembledProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The goods card saves an item only with its category; the clerk may edit goods.
        const int shelf = insert(QStringLiteral("kat"), QStringLiteral("kat_number"), {{QStringLiteral("kat_name"), QStringLiteral("Dairy")}, {QStringLiteral("top_kat"), 0}});
        mainDb()->execute(QStringLiteral("update tovar set kat_number=?"), {shelf});
        mainDb()->execute(QStringLiteral("update \"user\" set tovar_sprav=1"));
        insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
               {{QStringLiteral("tovar_number"), m_books.milk}, {QStringLiteral("tovar_bar_code"), QStringLiteral("4600000000017")}, {QStringLiteral("closed"), 0}});
        setParam(QStringLiteral("close_approve"), true);
    }

    static QTabBar* tabsOf(QMdiArea& area) { return area.findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly); }
    static QMdiSubWindow* frameOf(QWidget* window) { return window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr; }

    void show(Program& p, const QString& window, int record)
    {
        ASSERT_TRUE(MenuCompiler::showOnRecord(p.run->ctx, p.window->windows(), window, record)) << window.toStdString();
        QTest::qWait(50);
    }

    // The tab texts the user sees, in their order.
    static QStringList shownTabs(QMdiArea& area)
    {
        QStringList out;
        QTabBar* tabs = tabsOf(area);
        for (int i = 0; tabs && i < tabs->count(); ++i)
            if (tabs->isTabVisible(i))
                out << tabs->tabText(i);
        return out;
    }

    // What the tabbed view shows: one tab for each shown window and none for a hidden one, the
    // active window filling the workspace under its tab, and each other tab, clicked, bringing
    // its own window up the same way. Ends on `last` active.
    void expectInTheirTabs(Program& p, QMdiSubWindow* last)
    {
        QMdiArea& area = *p.window->mdiArea();
        QTabBar* tabs = tabsOf(area);
        ASSERT_NE(tabs, nullptr);
        const QList<QMdiSubWindow*> frames = area.subWindowList(QMdiArea::CreationOrder);
        ASSERT_EQ(frames.size(), tabs->count());
        const QRect whole = area.viewport()->rect();
        const auto fills = [&](QMdiSubWindow* frame) { return frame->isVisible() && frame->isMaximized() && frame->geometry() == whole; };
        ASSERT_NE(area.activeSubWindow(), nullptr);
        EXPECT_TRUE(fills(area.activeSubWindow())) << area.activeSubWindow()->windowTitle().toStdString();
        EXPECT_EQ(tabs->currentIndex(), frames.indexOf(area.activeSubWindow()));
        // The shown tabs stand side by side, with no gap where a hidden one was.
        int end = -1;
        for (int i = 0; i < frames.size(); ++i)
            if (tabs->isTabVisible(i)) {
                if (end >= 0) {
                    EXPECT_EQ(tabs->tabRect(i).left(), end) << "a gap before " << tabs->tabText(i).toStdString();
                }
                end = tabs->tabRect(i).right() + 1;
            }
        for (int i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE(frames[i]->windowTitle().toStdString());
            EXPECT_EQ(tabs->isTabVisible(i), frames[i]->isVisible());
            if (!frames[i]->isVisible())
                continue;
            EXPECT_TRUE(tabs->isTabEnabled(i));
            ASSERT_FALSE(tabs->tabRect(i).isEmpty());
            QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
            QTest::qWait(30);
            EXPECT_EQ(area.activeSubWindow(), frames[i]);
            EXPECT_TRUE(fills(frames[i]));
        }
        if (last && last->isVisible()) {
            QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(int(frames.indexOf(last))).center());
            QTest::qWait(30);
        }
    }

    // Chooses the document's row in the journal with a click, as the clerk does.
    static void clickRow(JournalWindow& journal, int doc)
    {
        DataGrid& rows = *journal.list();
        for (int r = 0; r < rows.recordRowCount(); ++r)
            if (journal.documentAt(r) == doc) {
                rows.scrollTo(rows.model()->index(r, 1));
                const QPoint at(rows.columnViewportPosition(1) + 5, rows.rowViewportPosition(r) + rows.rowHeight() / 2);
                QTest::mouseClick(rows.viewport(), Qt::LeftButton, Qt::NoModifier, at);
                QTest::qWait(20);
                return;
            }
        ADD_FAILURE() << "document " << doc << " is not listed";
    }

    void closeByItself(SelfClosing way, const char* name);
};

void TabbedClosingTest::closeByItself(SelfClosing way, const char* name)
{
    Program p = start();
    QMdiArea& area = *p.window->mdiArea();
    ASSERT_EQ(area.viewMode(), QMdiArea::TabbedView);
    // Three windows and the goods card (the stock register opens with the program).
    ASSERT_TRUE(MenuCompiler::FormShowRefresh(p.run->ctx, p.window->windows(), WindowNames::Journal));
    auto* journal = p.window->findChild<JournalWindow*>();
    ASSERT_NE(journal, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !journal->isFetching(); }, 20000));
    show(p, kSale, m_books.sale);
    show(p, kPurchase, m_books.purchase);
    show(p, kGoodsCard, m_books.milk);
    auto* card = p.window->findChild<GoodsCardWindow*>();
    auto* sale = p.window->findChild<WaybillWindow*>(kSale);
    auto* purchase = p.window->findChild<WaybillWindow*>(kPurchase);
    ASSERT_TRUE(card && sale && purchase);
    QMdiSubWindow* closing = nullptr;
    QMdiSubWindow* before = nullptr;   // the window active before the one that closes
    p.run->host.messages.clear();
    switch (way) {
    case SelfClosing::CardSaveAndClose:
    case SelfClosing::CardTabCloseBox:
        closing = frameOf(card);
        before = frameOf(purchase);
        break;
    case SelfClosing::ApprovedAndClosed:
        show(p, kPurchase, m_books.purchase);
        closing = frameOf(purchase);
        before = frameOf(card);
        break;
    case SelfClosing::DeletedFromTheJournal:
        ASSERT_TRUE(MenuCompiler::FormShowRefresh(p.run->ctx, p.window->windows(), WindowNames::Journal));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !journal->isFetching(); }, 20000));
        closing = frameOf(sale);
        before = frameOf(journal);
        break;
    }
    ASSERT_EQ(area.activeSubWindow(), before == frameOf(journal) ? frameOf(journal) : closing);
    const QStringList tabsBefore = shownTabs(area);
    shot(*p.window, QStringLiteral("tabs_%1_before").arg(QLatin1String(name)));

    refreshCommands(*p.window);
    switch (way) {
    case SelfClosing::CardSaveAndClose: {
        ribbon::RibbonControl* save = ribbonControl(*p.window, Cmd::SaveAndClose);
        ASSERT_TRUE(save && save->isEnabled());
        save->execute();
        break;
    }
    case SelfClosing::CardTabCloseBox: {
        QTabBar* tabs = tabsOf(area);
        const int at = int(area.subWindowList(QMdiArea::CreationOrder).indexOf(closing));
        QWidget* box = tabs->tabButton(at, QTabBar::RightSide);
        ASSERT_TRUE(box && box->isVisible());
        QTest::mouseClick(box, Qt::LeftButton);
        break;
    }
    case SelfClosing::ApprovedAndClosed: {
        p.run->host.answers.enqueue(vbOK);
        ribbon::RibbonControl* approve = ribbonControl(*p.window, Cmd::Approve);
        ASSERT_TRUE(approve && approve->isEnabled());
        approve->execute();
        break;
    }
    case SelfClosing::DeletedFromTheJournal: {
        clickRow(*journal, m_books.sale);
        p.run->host.answers.enqueue(vbOK);
        refreshCommands(*p.window);
        ribbon::RibbonControl* del = ribbonControl(*p.window, Cmd::Delete);
        ASSERT_TRUE(del && del->isEnabled());
        del->execute();
        break;
    }
    }
    QTest::qWait(100);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(20);
    shot(*p.window, QStringLiteral("tabs_%1_after").arg(QLatin1String(name)));

    // The books hold what the closing did.
    switch (way) {
    case SelfClosing::CardSaveAndClose:
    case SelfClosing::CardTabCloseBox:
        EXPECT_TRUE(p.run->host.messages.isEmpty()) << p.run->host.numbers().value(0);
        break;
    case SelfClosing::ApprovedAndClosed:
        EXPECT_EQ(p.run->host.numbers(), (QList<int>{Msg::ApproveDocumentQuestion, Msg::DocumentApprovedDone}));
        EXPECT_EQ(scalar(QStringLiteral("select utv from nakl where nakl_number=?"), {m_books.purchase}).toInt(), 1);
        break;
    case SelfClosing::DeletedFromTheJournal:
        EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::DeleteSelectedDocumentsQuestion});
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from nakl where nakl_number=?"), {m_books.sale}).toInt(), 0);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from nakl where nakl_number=?"), {m_books.purchase}).toInt(), 1);
        break;
    }
    // The window is gone with its tab; the one active before it is active again; the others
    // are in their tabs.
    ASSERT_NE(closing, nullptr);
    EXPECT_FALSE(closing->isVisible());
    QStringList tabsAfter = tabsBefore;
    tabsAfter.removeOne(closing->windowTitle());
    EXPECT_EQ(shownTabs(area), tabsAfter);
    EXPECT_EQ(area.activeSubWindow(), before);
    expectInTheirTabs(p, before);
    shot(*p.window, QStringLiteral("tabs_%1_clicked_through").arg(QLatin1String(name)));

    // Opened again, the goods card is whole in its tab.
    if (way == SelfClosing::CardSaveAndClose || way == SelfClosing::CardTabCloseBox) {
        show(p, kGoodsCard, m_books.milk);
        EXPECT_EQ(area.activeSubWindow(), closing);
        EXPECT_EQ(card->nameBox()->text(), QStringLiteral("Milk 1 l"));
        ASSERT_GE(card->barcodeList()->recordRowCount(), 1);
        EXPECT_EQ(card->barcodeList()->fieldValue(0, QStringLiteral("tovar_bar_code")).toString(), QStringLiteral("4600000000017"));
        EXPECT_EQ(shownTabs(area), tabsBefore);
        expectInTheirTabs(p, closing);
        shot(*p.window, QStringLiteral("tabs_%1_card_again").arg(QLatin1String(name)));
    }
}

TEST_P(TabbedClosingTest, TheGoodsCardsSaveAndCloseLeavesTheOtherWindowsInTheirTabs)
{
    closeByItself(SelfClosing::CardSaveAndClose, "card_saved");
}

TEST_P(TabbedClosingTest, TheGoodsCardClosedFromItsTabLeavesTheOtherWindowsInTheirTabs)
{
    closeByItself(SelfClosing::CardTabCloseBox, "card_tab_closed");
}

TEST_P(TabbedClosingTest, ADocumentClosedAfterItsApprovalLeavesTheOtherWindowsInTheirTabs)
{
    closeByItself(SelfClosing::ApprovedAndClosed, "approved");
}

TEST_P(TabbedClosingTest, AnOpenInvoiceDeletedFromTheJournalLeavesTheOtherWindowsInTheirTabs)
{
    closeByItself(SelfClosing::DeletedFromTheJournal, "deleted");
}

ORV_ON_BOTH_ENGINES(TabbedClosingTest);

} // namespace orv::test
