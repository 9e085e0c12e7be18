// Approve and roll back as a clerk does them, from the ribbon of the document's own window and
// from the journal's chosen rows: each way the same question, the same postings and the same books.
#include "shell/gui/assembled_program.h"

#include "journal/gui/journal_window.h"
#include "lang/message_ids.h"
#include "platform/grid/data_grid.h"
#include "platform/ribbon/ribbon_control.h"
#include "shell/gui/main_window.h"
#include "waybill/gui/waybill_window.h"
#include "windowkit/window_steps.h"

#include <QCoreApplication>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

class AssembledApprovalRouteTest : public AssembledProgramTest {
protected:
    void command(Program& p, int id)
    {
        refreshCommands(*p.window);
        ribbon::RibbonControl* control = ribbonControl(*p.window, id);
        ASSERT_TRUE(control && control->isEnabled()) << id;
        control->execute();
        QTest::qWait(50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The journal shown with the document's row chosen.
    void chooseInJournal(Program& p, int doc)
    {
        ASSERT_TRUE(MenuCompiler::FormShowRefresh(p.run->ctx, p.window->windows(), QStringLiteral("nakl_list")));
        auto* journal = p.window->findChild<JournalWindow*>();
        ASSERT_NE(journal, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !journal->isFetching(); }, 20000));
        DataGrid& rows = *journal->list();
        for (int r = 0; r < rows.recordRowCount(); ++r)
            if (journal->documentAt(r) == doc)
                rows.setRow(r);
        ASSERT_EQ(journal->documentAt(rows.row()), doc);
    }
    void expectJournalOn(Program& p, int doc)
    {
        auto* journal = p.window->findChild<JournalWindow*>();
        ASSERT_NE(journal, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !journal->isFetching(); }, 20000));
        QTest::qWait(50);
        EXPECT_EQ(journal->documentAt(journal->list()->row()), doc);
    }
    // What the postings of the sale leave in the books: its approval, the batches' rests, the
    // stock journal's and the settlements' rows of it.
    QString books(int doc)
    {
        return QStringLiteral("utv=%1 rests=%2 moves=%3 settlements=%4")
            .arg(scalar(QStringLiteral("select utv from nakl where nakl_number=?"), {doc}).toInt())
            .arg(scalar(QStringLiteral("select sum(kol) from reestr")).toDouble())
            .arg(scalar(QStringLiteral("select count(*) from jrn where nakl_number=?"), {doc}).toInt())
            .arg(scalar(QStringLiteral("select count(*) from jrn_opl where nakl1_number=? or nakl2_number=?"), {doc, doc}).toInt());
    }
};

TEST_P(AssembledApprovalRouteTest, ApproveAndRollBackActTheSameFromTheWindowAndFromTheJournal)
{
    Program p = start();
    const int sale = m_books.sale;
    const int purchase = m_books.purchase;

    // The purchase that brought the batches in, approved from its own window.
    ASSERT_NE(open(p, QStringLiteral("nakl_prihod"), purchase), nullptr);
    p.run->host.messages.clear();
    p.run->host.answers.enqueue(vbOK);
    ASSERT_NO_FATAL_FAILURE(command(p, Cmd::Approve));
    EXPECT_EQ(p.run->host.numbers(), (QList<int>{Msg::ApproveDocumentQuestion, Msg::DocumentApprovedDone}));
    EXPECT_EQ(scalar(QStringLiteral("select utv from nakl where nakl_number=?"), {purchase}).toInt(), 1);
    const QString unapproved = books(sale);

    // From the sales invoice's own window.
    ASSERT_NE(open(p, QStringLiteral("nakl_rashod"), sale), nullptr);
    p.run->host.messages.clear();
    p.run->host.answers.enqueue(vbOK);
    ASSERT_NO_FATAL_FAILURE(command(p, Cmd::Approve));
    EXPECT_EQ(p.run->host.numbers(), (QList<int>{Msg::ApproveOutgoingWaybillQuestion, Msg::OutgoingWaybillApproved}));
    const QString approved = books(sale);
    EXPECT_TRUE(approved.startsWith(QStringLiteral("utv=1"))) << approved.toStdString();
    EXPECT_NE(approved, unapproved);

    p.run->host.messages.clear();
    p.run->host.answers.enqueue(vbOK);
    ASSERT_NO_FATAL_FAILURE(command(p, Cmd::RollBack));
    EXPECT_EQ(p.run->host.numbers(), (QList<int>{Msg::RollBackDocumentQuestion, Msg::DocumentRolledBack}));
    EXPECT_EQ(books(sale), unapproved);

    // From the journal's chosen row: one question for the choice, the same books.
    ASSERT_NO_FATAL_FAILURE(chooseInJournal(p, sale));
    p.run->host.messages.clear();
    p.run->host.answers.enqueue(vbOK);
    ASSERT_NO_FATAL_FAILURE(command(p, Cmd::Approve));
    EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::ApproveSelectedDocumentsQuestion});
    EXPECT_EQ(books(sale), approved);
    // The journal reads its rows again and stays on the sale.
    ASSERT_NO_FATAL_FAILURE(expectJournalOn(p, sale));

    p.run->host.messages.clear();
    p.run->host.answers.enqueue(vbOK);
    ASSERT_NO_FATAL_FAILURE(command(p, Cmd::RollBack));
    EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::RollBackSelectedQuestion});
    EXPECT_EQ(books(sale), unapproved);

    // The purchase rolled back from the journal as well.
    ASSERT_NO_FATAL_FAILURE(chooseInJournal(p, purchase));
    p.run->host.messages.clear();
    p.run->host.answers.enqueue(vbOK);
    ASSERT_NO_FATAL_FAILURE(command(p, Cmd::RollBack));
    EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::RollBackSelectedQuestion});
    EXPECT_EQ(scalar(QStringLiteral("select utv from nakl where nakl_number=?"), {purchase}).toInt(), 0);

    p.run->host.messages.clear();
    EXPECT_THROW(p.window->closeProgram(), ProgramTerminated);
}

ORV_ON_BOTH_ENGINES(AssembledApprovalRouteTest);

} // namespace
