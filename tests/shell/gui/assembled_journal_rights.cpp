// The document list a clerk opens from the ribbon lists only the documents the clerk may view:
// a revaluation or correction act, with its purchase sums and margins, stays out of the list of
// a clerk with no View right for acts, while the administrator's list holds it.
#include "shell/gui/assembled_program.h"

#include "journal/gui/journal_window.h"
#include "platform/grid/data_grid.h"
#include "platform/ribbon/ribbon_control.h"
#include "shell/gui/start_master.h"

#include <QTest>
#include <algorithm>

namespace orv::test {

class JournalRightsTest : public AssembledProgramTest {
protected:
    Program clerkProgram()
    {
        Program p;
        p.run = newRun();
        p.net = std::make_unique<Application::Reporting>(p.run->ctx);
        p.window = std::make_unique<MainWindow>(p.run->ctx, p.run->host);
        p.window->MDIForm_Load({QStringLiteral("-login:clerk"), QStringLiteral("-password:secret")});
        EXPECT_TRUE(p.window->startUpCompleted()) << p.window->startUpStage();
        if (QWidget* wizard = p.window->startMaster())
            wizard->close();
        p.window->resize(1600, 960);
        p.window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(p.window.get()));
        return p;
    }
    // The documents of the list the user opens from the ribbon, by number.
    QList<int> listedFromTheRibbon(Program& p)
    {
        refreshCommands(*p.window);
        ribbon::RibbonControl* list = ribbonControl(*p.window, Cmd::FullDocumentList);
        EXPECT_TRUE(list && list->isEnabled());
        if (!list || !list->isEnabled())
            return {};
        list->execute();
        auto* journal = p.window->findChild<JournalWindow*>();
        EXPECT_NE(journal, nullptr);
        if (!journal)
            return {};
        EXPECT_TRUE(QTest::qWaitFor([&] { return !journal->isFetching(); }, 20000));
        QList<int> out;
        for (int r = 0; r < journal->list()->recordRowCount(); ++r)
            out << journal->documentAt(r);
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_P(JournalRightsTest, TheClerksListHoldsOnlyTheKindsTheClerkMayView)
{
    // A correction act beside the seeded revaluation act.
    const int correction = insert(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                                  {{QStringLiteral("nakl_type"), 5}, {QStringLiteral("doc_number"), QStringLiteral("C-1")},
                                   {QStringLiteral("point1_number"), m_books.store}, {QStringLiteral("point2_number"), m_books.store},
                                   {QStringLiteral("date_nakl"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                                   {QStringLiteral("date_utv"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                                   {QStringLiteral("rash_prih"), 0}, {QStringLiteral("utv"), 0}, {QStringLiteral("kurs"), 1.0},
                                   {QStringLiteral("sum_opt"), 75.0}, {QStringLiteral("sum_rozn"), 100.0}});
    // The administrator, alone in the books yet, lists them all.
    QList<int> everything{m_books.purchase, m_books.sale, m_books.act, m_books.production, m_books.order, correction};
    std::sort(everything.begin(), everything.end());
    {
        Program admin = start();
        EXPECT_EQ(listedFromTheRibbon(admin), everything);
    }
    // The clerk sells and buys at the store: sales and purchase invoices, nothing else.
    {
        auto c = mainDb();
        const int clerk = addUserWithPassword(*c, QStringLiteral("clerk"), QStringLiteral("secret"), false);
        c->execute(QStringLiteral("update \"user\" set days_backward=30, days_forward=30 where user_number=?"), {clerk});
        insert(QStringLiteral("user_rights"), QStringLiteral("user_rights_number"),
               {{QStringLiteral("user_number"), clerk}, {QStringLiteral("point_number"), m_books.store}, {QStringLiteral("00view"), 1},
                {QStringLiteral("00edit"), 1}, {QStringLiteral("01view"), 1}, {QStringLiteral("01edit"), 1}, {QStringLiteral("04view"), 0},
                {QStringLiteral("05view"), 0}});
    }
    Program p = clerkProgram();
    ASSERT_NE(p.run->ctx.activeUser(), 0);
    QList<int> sales{m_books.purchase, m_books.sale};
    std::sort(sales.begin(), sales.end());
    EXPECT_EQ(listedFromTheRibbon(p), sales);
    shot(*p.window, QStringLiteral("journal_of_the_clerk"));
}

ORV_ON_BOTH_ENGINES(JournalRightsTest);

} // namespace orv::test
