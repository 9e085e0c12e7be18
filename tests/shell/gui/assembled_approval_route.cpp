// Approve and roll back as a clerk does them, from the ribbon of the document's own window and
// from the journal's chosen rows: each way the same question, the same postings and the same books.
#include "shell/gui/assembled_program.h"

#include "db/recordset.h"
#include "journal/gui/journal_window.h"
#include "lang/message_ids.h"
#include "platform/grid/data_grid.h"
#include "platform/ribbon/ribbon_control.h"
#include "shell/gui/main_window.h"
#include "waybill/gui/waybill_window.h"
#include "windowkit/window_steps.h"
#include "workstation/context.h"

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

// Two documents chosen in the journal as a clerk chooses them, the purchase by a click and the
// sale by a Ctrl click, approved from the ribbon after one question: both are posted, the
// purchase first, and the journal still shows both chosen.
TEST_P(AssembledApprovalRouteTest, TwoDocumentsChosenWithCtrlInTheJournalAreApprovedTogether)
{
    Program p = start();
    ASSERT_NO_FATAL_FAILURE(chooseInJournal(p, m_books.purchase));
    auto* journal = p.window->findChild<JournalWindow*>();
    DataGrid& rows = *journal->list();
    const auto click = [&](int doc, Qt::KeyboardModifiers keys) {
        for (int r = 0; r < rows.recordRowCount(); ++r)
            if (journal->documentAt(r) == doc) {
                const int column = rows.columnByField(QStringLiteral("doc_number"))->index();
                const QRect cell = rows.visualRect(rows.model()->index(r, column));
                QTest::mouseClick(rows.viewport(), Qt::LeftButton, keys, cell.center());
                QTest::qWait(30);
            }
    };
    click(m_books.purchase, Qt::NoModifier);
    click(m_books.sale, Qt::ControlModifier);
    ASSERT_EQ(rows.selBookmarks().size(), 2);
    EXPECT_EQ(journal->documentAt(rows.row()), m_books.sale);

    p.run->host.messages.clear();
    p.run->host.answers.enqueue(vbOK);
    ASSERT_NO_FATAL_FAILURE(command(p, Cmd::Approve));
    EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::ApproveSelectedDocumentsQuestion});
    EXPECT_EQ(books(m_books.purchase).left(5), QStringLiteral("utv=1"));
    EXPECT_EQ(books(m_books.sale).left(5), QStringLiteral("utv=1"));

    // A Ctrl click on a chosen row takes it out of the choice again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !journal->isFetching(); }, 20000));
    QTest::qWait(50);
    click(m_books.purchase, Qt::NoModifier);
    click(m_books.sale, Qt::ControlModifier);
    ASSERT_EQ(rows.selBookmarks().size(), 2);
    click(m_books.sale, Qt::ControlModifier);
    EXPECT_EQ(rows.selBookmarks().size(), 1);
    for (int r = 0; r < rows.recordRowCount(); ++r) {
        if (journal->documentAt(r) == m_books.sale || journal->documentAt(r) == m_books.purchase) {
            EXPECT_EQ(rows.isSelected(r), journal->documentAt(r) == m_books.purchase) << r;
        }
    }

    p.run->host.messages.clear();
    EXPECT_THROW(p.window->closeProgram(), ProgramTerminated);
}

// The audit journal's rows of a roll-back from the document's window: one "Document RollBack"
// row per line, by department numbers alone, with no balances and the line's goods; then the
// "Document RollBacked" row with both names, and the partner's balance after a sale, none
// after a transfer between departments (whatever the receiving one has stored).
TEST_P(AssembledApprovalRouteTest, TheRollBacksJournalRowsFromTheWindow)
{
    Program p = start();
    const int sale = m_books.sale;
    ASSERT_NE(open(p, QStringLiteral("nakl_prihod"), m_books.purchase), nullptr);
    p.run->host.answers.enqueue(vbOK);
    ASSERT_NO_FATAL_FAILURE(command(p, Cmd::Approve));
    ASSERT_EQ(scalar(QStringLiteral("select utv from nakl where nakl_number=?"), {m_books.purchase}).toInt(), 1);

    const int bread = scalar(QStringLiteral("select reestr_number from reestr where tovar_number=? and point_number=?"), {m_books.bread, m_books.store}).toInt();
    const int transfer = insert(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                                {{QStringLiteral("nakl_type"), 2}, {QStringLiteral("doc_number"), QStringLiteral("T-1")}, {QStringLiteral("point1_number"), m_books.store},
                                 {QStringLiteral("point2_number"), m_books.branch}, {QStringLiteral("kurs"), 1.0},
                                 {QStringLiteral("date_nakl"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                                 {QStringLiteral("date_utv"), QDateTime(QDate::currentDate(), QTime(0, 0))}, {QStringLiteral("utv"), 0}});
    insert(QStringLiteral("list"), QStringLiteral("list_number"),
           {{QStringLiteral("nakl_number"), transfer}, {QStringLiteral("tovar_number"), m_books.bread}, {QStringLiteral("reestr_number"), bread},
            {QStringLiteral("kol"), 1.0}, {QStringLiteral("cena_rozn"), 20.0}, {QStringLiteral("cena_dol"), 20.0}});
    // The receiving department carries a balance of its own.
    mainDb()->execute(QStringLiteral("update point set saldo=?, saldo_dol=? where point_number=?"), {123.5, 61.75, m_books.branch});

    for (const int doc : {sale, transfer}) {
        SCOPED_TRACE(doc == sale ? "the sale" : "the transfer");
        ASSERT_NE(open(p, QStringLiteral("nakl_rashod"), doc), nullptr);
        for (int i = 0; i < 3; ++i)
            p.run->host.answers.enqueue(vbOK);
        ASSERT_NO_FATAL_FAILURE(command(p, Cmd::Approve));
        ASSERT_EQ(scalar(QStringLiteral("select utv from nakl where nakl_number=?"), {doc}).toInt(), 1);
        p.run->host.answers.clear();
        p.run->host.answers.enqueue(vbOK);
        ASSERT_NO_FATAL_FAILURE(command(p, Cmd::RollBack));
        ASSERT_EQ(scalar(QStringLiteral("select utv from nakl where nakl_number=?"), {doc}).toInt(), 0);
        p.run->host.answers.clear();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    Connection& journal = p.run->ctx.local(LocalDatabase::Journal);
    const auto rowsOf = [&](int doc, const QString& operation) {
        Recordset rs;
        rs.open(journal,
                QStringLiteral("select tovar_number, tovar_name, point1_name, point2_name, cli_saldo, cli_saldo_dol from sys_jrn"
                               " where nakl_number=? and name_oper=? order by sys_jrn_number"),
                {doc, operation});
        QStringList rows;
        for (; !rs.eof(); rs.moveNext())
            rows << QStringLiteral("%1 %2|%3|%4|%5 %6")
                        .arg(rs.value(0).toInt())
                        .arg(rs.value(1).toString(), rs.value(2).toString(), rs.value(3).toString())
                        .arg(rs.value(4).toDouble())
                        .arg(rs.value(5).toDouble());
        return rows;
    };
    const QString clientBalance = QStringLiteral("%1 %2")
                                      .arg(scalar(QStringLiteral("select saldo from point where point_number=?"), {m_books.client}).toDouble())
                                      .arg(scalar(QStringLiteral("select saldo_dol from point where point_number=?"), {m_books.client}).toDouble());
    const QString breadRow = QStringLiteral("%1 Bread|||0 0").arg(m_books.bread);
    EXPECT_EQ(rowsOf(sale, QStringLiteral("Document RollBack")), (QStringList{breadRow, QStringLiteral("%1 Milk 1 l|||0 0").arg(m_books.milk)}));
    EXPECT_EQ(rowsOf(sale, QStringLiteral("Document RollBacked")), QStringList{QStringLiteral("0 |Main store|Client Co|") + clientBalance});
    EXPECT_EQ(rowsOf(transfer, QStringLiteral("Document RollBack")), QStringList{breadRow});
    EXPECT_EQ(rowsOf(transfer, QStringLiteral("Document RollBacked")), QStringList{QStringLiteral("0 |Main store|Branch|0 0")});

    EXPECT_THROW(p.window->closeProgram(), ProgramTerminated);
}

ORV_ON_BOTH_ENGINES(AssembledApprovalRouteTest);

} // namespace
