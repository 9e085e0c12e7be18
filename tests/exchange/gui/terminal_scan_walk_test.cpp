// A stock count as a new user takes it in the assembled program: a new inventory (correction)
// act, the goods counted with the data-collection terminal on the serial line, the counts read
// into the act as its lines.
#include "support/working_state_probe.h"
#include "acts/gui/act_windows.h"
#include "db/connection.h"
#include "exchange/gui/scripted_terminal.h"
#include "exchange/gui/terminal_window.h"
#include "platform/grid/data_grid.h"
#include "shell/gui/clerk_fixture.h"
#include "shell/gui/main_window.h"
#include "shell/gui/modal_driver.h"
#include "workstation/context.h"
#include "workstation/local_params.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

class TerminalScanWalkTest : public ClerkTest {
protected:
    QByteArray nextLine() { return m_terminal.nextLine(); }
    void send(const QByteArray& bytes) { m_terminal.send(bytes); }
    static QByteArray record(const QByteArray& fields) { return ScriptedTerminal::record(fields); }
    QStringList storedLines(int act)
    {
        QStringList out;
        auto rs = mainDb()->query(QStringLiteral("select tovar_number, kol, kol_after from list where nakl_number=? order by tovar_number"), {act});
        while (rs.next())
            out << QStringLiteral("%1 %2 %3").arg(rs.value(0).toInt()).arg(rs.value(1).toDouble()).arg(rs.value(2).toDouble());
        return out;
    }

    ScriptedTerminal m_terminal;
};

TEST_P(TerminalScanWalkTest, GoodsCountedWithTheTerminalBecomeTheInventoryActsLines)
{
    seed();
    auto c = mainDb();
    // Milk and bread in the store, five and three of them by the books; each with its barcode.
    const int milk = m_goods.value(0), bread = m_goods.value(1);
    for (const auto& [goods, kol, barcode] : {std::tuple{milk, 5, "4820000000011"}, {bread, 3, "4820000000028"}}) {
        c->execute(QStringLiteral("insert into reestr(point_number, tovar_number, post_number, kol, cena_rozn, cena_dol) values (?, ?, ?, ?, 10, 1)"),
                   {m_store, goods, m_supplier, kol});
        c->execute(QStringLiteral("insert into tovar_code(tovar_number, tovar_bar_code) values (?, ?)"), {goods, QString::fromLatin1(barcode)});
    }
    auto run = newRun();
    if (!m_terminal.plugIn(QFileInfo(dataFile(QStringLiteral("report.txt"))).absolutePath()))
        GTEST_SKIP() << "no pseudo-terminal pair (socat)";
    MainWindow w(run->ctx, run->host);
    w.MDIForm_Load({});
    ASSERT_TRUE(w.startUpCompleted()) << w.startUpStage();
    grantAllRights(run->ctx.activeUser(), {m_store});
    run->ctx.setActivePointNumber(m_store);
    SetLocalParam(run->ctx, QStringLiteral("TCDComPort"), m_terminal.programEnd());
    SetLocalParam(run->ctx, QStringLiteral("TCDTimerInterval"), 2);
    w.resize(1400, 900);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QString errorReport = dataFile(QStringLiteral("report.txt"));

    // A new inventory act for the store.
    w.menuUpdateTimer()->start(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.commands().command(Cmd::NewCorrection).isEnabled(); }, 5000));
    w.commands().execute(Cmd::NewCorrection);
    settle();
    const int act = recorded(run->ctx.state()).ActiveDocNumber;
    ASSERT_GT(act, 0);
    ASSERT_EQ(c->scalar(QStringLiteral("select nakl_type from nakl where nakl_number=?"), {act}).toInt(), 5);
    shot(w, QStringLiteral("terminal_1_new_inventory_act"));

    // The terminal's counts: four milk, three bread; a damaged record is asked for again.
    int exchanged = 0;
    {
        ModalDriver<TerminalWindow> terminal([&](TerminalWindow* window) {
            ++exchanged;
            window->setAckPause(0);
            shot(*window, QStringLiteral("terminal_2_window"));
            ASSERT_TRUE(window->cmdCommandRead()->isEnabled());
            window->cmdCommandRead()->click();
            EXPECT_EQ(nextLine(), "READ\r");
            send("ACK\r");
            EXPECT_EQ(nextLine(), "ACK\r");
            send(record("4820000000011;Milk;10;4"));
            EXPECT_EQ(nextLine(), "ACK\r");
            QByteArray damaged = record("4820000000028;Bread;10;3");
            damaged[5] = '7';
            send(damaged);
            EXPECT_EQ(nextLine(), "NAK\r");
            send(record("4820000000028;Bread;10;3"));
            EXPECT_EQ(nextLine(), "ACK\r");
            send("OVER\r");
            EXPECT_EQ(nextLine(), "OVER\r");
            EXPECT_TRUE(QTest::qWaitFor([&] { return window->state() == tcd::State::Finished; }, 5000));
            shot(*window, QStringLiteral("terminal_3_read"));
            window->reject();
        });
        w.menuUpdateTimer()->start(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.commands().command(Cmd::TcdImport).isEnabled(); }, 5000));
        w.commands().execute(Cmd::TcdImport);
        (void)QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 30000);
    }
    ASSERT_EQ(exchanged, 1);
    settle();
    // Each line: the books' quantity, then the counted one: milk one short, bread as booked.
    EXPECT_EQ(storedLines(act), (QStringList{QStringLiteral("%1 5 4").arg(milk), QStringLiteral("%1 3 3").arg(bread)}))
        << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
    auto* lines = w.mdiArea()->activeSubWindow() ? w.mdiArea()->activeSubWindow()->findChild<DataGrid*>(QStringLiteral("perech")) : nullptr;
    ASSERT_NE(lines, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return lines->recordRowCount() == 2; }, 5000));
    // The act's sums follow its new lines: the value of the milk counted short.
    EXPECT_DOUBLE_EQ(c->scalar(QStringLiteral("select sum_rozn from nakl where nakl_number=?"), {act}).toDouble(), -10);
    shot(w, QStringLiteral("terminal_4_act_lines"));
    EXPECT_FALSE(QFileInfo::exists(errorReport)) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
}

} // namespace

ORV_ON_BOTH_ENGINES(TerminalScanWalkTest);
