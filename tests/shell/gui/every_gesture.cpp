// Every gesture of every window, made by a robot in the program as main.cpp assembles it: each
// window opened the way a user opens it, every enabled control of the ribbon, every entry of every
// context menu of its grids and trees, its buttons and the keys it binds, every question answered
// each way in turn, every file dialog given a file; then its close box, and at the end Exit.
//
// Each family of windows is walked in a process of its own, started by the test: a gesture that
// kills the program is then told with the window and the gesture, and the walk goes on in a new
// process from the next window. After each window: no box shows the engine's own words, a raw
// error number, a column name or a text of the other language, every message number is in the
// catalogue, and the books keep what postings keep true.
#include "shell/gui/assembled_program.h"
#include "shell/gui/every_gesture_books.h"
#include "shell/gui/every_gesture_reading.h"
#include "shell/gui/every_gesture_robot.h"

#include "db/cursor.h"
#include "lang/message_ids.h"
#include "session/shipped_data.h"
#include "platform/grid/data_grid.h"
#include "reports/gui/report_wizard.h"
#include "schema/document_type.h"
#include "windowkit/window_registry.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <QDateTime>
#include <QScopeGuard>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <cstdio>

using namespace orv;
using namespace orv::test;
using namespace orv::test::gesture;

namespace {

// Set in the process that walks: the trail it writes, and the window it starts from.
constexpr const char* kTrail = "ORV_GESTURE_TRAIL";
constexpr const char* kFrom = "ORV_GESTURE_FROM";
// A gesture that has not come back after this long has frozen the program.
constexpr qint64 kFrozenMs = 120000;
constexpr int kFrozenExit = 5;

bool isWalker()
{
    return qEnvironmentVariableIsSet(kTrail);
}

// What the processes of this run walked, for the line at its end.
struct Totals {
    int families = 0;
    int windows = 0;
    int actions = 0;
    int faults = 0;
};

Totals& totals()
{
    static Totals t;
    return t;
}

class Summary : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (totals().families > 0)
            std::fprintf(stderr, "every gesture: %d windows, %d actions, %d faults\n", totals().windows, totals().actions, totals().faults);
    }
};

const bool kSummary = [] {
    ::testing::AddGlobalTestEnvironment(new Summary);
    return true;
}();

QString unescaped(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar c = text[++i];
            out += c == QLatin1Char('t') ? QLatin1Char('\t') : c == QLatin1Char('n') ? QLatin1Char('\n') : c;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A family's windows: the plans in the order they are walked.
using Plans = QList<WindowPlan>;

class EveryGestureTest : public AssembledProgramTest {
protected:
    void SetUp() override
    {
        // The test itself only starts the walker's process; that one has the program and books.
        if (!isWalker())
            return;
        ShellTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The interface in Russian on the file database and in English on the server: a text of
        // the other language is seen in both.
        setParam(QStringLiteral("code_lng"), russian() ? 0 : 1);
        setParam(QStringLiteral("SaveDataBaseCopyOnExit"), false);
        auto c = mainDb();
        m_store = c->scalar(QStringLiteral("select point_number from point where name_point = 'Main store'")).toInt();
        setParam(QStringLiteral("ActivePointNumber"), m_store);
    }

    MainTemplate mainTemplate() const override { return {booksTemplateName(), buildBooks}; }

    bool russian() const { return engine() == Engine::SQLite; }

    // The first document of the type at the store, approved or not.
    int document(DocType type, bool approved, const QString& more = {})
    {
        return scalar(QStringLiteral("select min(nakl_number) from nakl where nakl_type = ? and point1_number = ? and (utv <> 0) = ?%1").arg(more),
                      {code(type), m_store, approved})
            .toInt();
    }

    void walk(const QString& family, const std::function<Plans()>& plans, bool mainWindowFirst = false)
    {
        if (isWalker()) {
            walkHere(plans, mainWindowFirst);
            return;
        }
        if (!serverGiven())
            return;
        const QList<Fault> faults = watchTheWalker(family, true);
        QStringList told;
        for (const Fault& f : faults)
            told << QStringLiteral("%1 | %2 | %3").arg(f.window, f.gesture, f.seen);
        EXPECT_TRUE(faults.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
    }

    // Whether the engine's server is there (a missing one skips the test, or fails it in CI).
    bool serverGiven()
    {
        if (GetParam() != Engine::PostgreSQL || !postgresConnectionOptions().isEmpty())
            return true;
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            ADD_FAILURE() << "CI=true but no PostgreSQL server is configured (ORV_TEST_PG)";
        else
            std::fprintf(stderr, "no PostgreSQL server configured (set ORV_TEST_PG): not walked\n");
        return false;
    }

    int m_store = 0;

    // In the walker's process: the program started, every window of the family walked from the
    // one the test asked for, and the program ended.
    void walkHere(const std::function<Plans()>& makePlans, bool mainWindowFirst)
    {
        Trail trail(qEnvironmentVariable(kTrail));
        // "window:gesture": the walk goes on from there.
        const QStringList resume = qEnvironmentVariable(kFrom).split(QLatin1Char(':'));
        const int from = resume.value(0).toInt();
        const int skip = resume.value(1).toInt();
        QTemporaryDir scratch;
        {
            Program p = start();
            // A Russian clerk's machine speaks Russian too (dates and numbers as it writes them).
            if (russian())
                p.run->ctx.setSystemLocale(QLocale(QLocale::Russian, QLocale::Russia));
            if (!p.window->startUpCompleted()) {
                trail.fault({QStringLiteral("the program"), QStringLiteral("start"), QStringLiteral("the start-up did not complete")});
                return;
            }
            BoxReading reading(russian());
            {
                QStringList names;
                auto books = mainDb();
                Cursor rows = books->query(QStringLiteral("select name_point from point union all select tovar_name from tovar union all select izmer_name from izmer"
                                                             " union all select articl_name from articl union all select kat_name from kat"
                                                             " union all select cli_group_name from cli_group union all select comment from route"
                                                             " union all select model from car union all select reg_number from car"
                                                             " union all select account_name from account_plan union all select complex_trans_name from complex_trans"
                                                             " union all select delive_address from delive_point"));
                while (rows.next())
                    names << rows.value(0).toString();
                reading.allow(names);
            }
            Robot robot(*p.window, p.run->host, p.run->ctx, reading, trail, scratch.path());
            // A gesture that never comes back (a loop that waits for nobody) is a frozen program:
            // the process ends itself, and the test tells the gesture.
            std::atomic<bool> walking{true};
            std::thread watchdog([&] {
                while (walking.load()) {
                    std::this_thread::sleep_for(std::chrono::seconds(1));
                    const qint64 beat = robot.lastBeat();
                    if (beat > 0 && QDateTime::currentMSecsSinceEpoch() - beat > kFrozenMs) {
                        std::fprintf(stderr, "every gesture: the program froze\n");
                        std::fflush(nullptr);
                        std::_Exit(kFrozenExit);
                    }
                }
            });
            const auto stopWatching = qScopeGuard([&] {
                walking = false;
                watchdog.join();
            });
            p.run->host.messages.clear();
            // The books start whole: what the robot finds later is what the gestures did.
            robot.checkBooks(QStringLiteral("the start"));
            const Plans plans = makePlans();
            try {
                for (int i = from; i < plans.size(); ++i) {
                    // The clerk works at the store (the stock register's tree opens on the whole
                    // firm, and a gesture in a tree may have chosen another department).
                    p.run->ctx.setActivePointNumber(m_store);
                    robot.walk(i, plans[i], mainWindowFirst && i == 0, i == from ? skip : 0);
                }
                robot.exitProgram();
            } catch (const ProgramEnded& ended) {
                // The program is gone: the walk goes on in a new process after this gesture.
                trail.ended(robot.windowActions(), ended.byDesign);
                std::fflush(nullptr);
                std::_Exit(3);
            }
        }
        if (HasFailure())
            trail.fault({QStringLiteral("the program"), QStringLiteral("its end"), QStringLiteral("a check of the test's own fixture failed (see the output)")});
        trail.gesture(QStringLiteral("end"));
    }

    // In the test's process: the walker started, and started again from the next window after a
    // window whose gesture killed it; what it found, told.
    // `counted`: the family's figures go into the line at the run's end.
    QList<Fault> watchTheWalker(const QString& family, bool counted)
    {
        QTemporaryDir folder;
        // ORV_GESTURE_KEEP names a folder where the trails stay, to be read afterwards.
        const QString kept = qEnvironmentVariable("ORV_GESTURE_KEEP");
        const QString trailPath = (kept.isEmpty() ? folder.path() : kept) + QLatin1Char('/') +
                                  QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()).replace(QLatin1Char('/'), QLatin1Char('_')) +
                                  QStringLiteral(".trail");
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const QString filter = QStringLiteral("%1.%2").arg(QLatin1String(info->test_suite_name()), QLatin1String(info->name()));
        QList<Fault> faults;
        QSet<int> windowsSeen;
        int actions = 0;
        int from = 0;
        int resumeAt = 0;
        QElapsedTimer clock;
        clock.start();
        for (int attempt = 0; attempt < 30; ++attempt) {
            QFile::remove(trailPath);
            QFile::remove(trailPath + QStringLiteral(".%1").arg(attempt));
            QProcess walker;
            walker.setProgram(QCoreApplication::applicationFilePath());
            walker.setArguments({QStringLiteral("--gtest_filter=") + filter});
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QLatin1String(kTrail), trailPath);
            env.insert(QLatin1String(kFrom), QStringLiteral("%1:%2").arg(from).arg(resumeAt));
            env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
            env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
            walker.setProcessEnvironment(env);
            walker.setProcessChannelMode(QProcess::ForwardedChannels);
            walker.start();
            const bool ended = walker.waitForStarted(30000) && walker.waitForFinished(20 * 60 * 1000);
            if (!ended) {
                walker.kill();
                walker.waitForFinished(10000);
            }
            // What the trail says.
            QFile f(trailPath);
            QString window;
            int windowIndex = from;
            int gestureIndex = -1;
            QString gesture;
            bool reachedTheEnd = false;
            bool programEnded = false;
            if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
                for (const QByteArray& raw : f.readAll().split('\n')) {
                    const QStringList parts = QString::fromUtf8(raw).split(QLatin1Char('\t'));
                    const QString kind = parts.value(0);
                    if (kind == QLatin1String("W")) {
                        windowIndex = parts.value(1).toInt();
                        gestureIndex = -1;
                        window = unescaped(parts.value(2));
                        windowsSeen << windowIndex;
                    } else if (kind == QLatin1String("G")) {
                        gesture = unescaped(parts.value(1));
                        if (parts.value(3).toInt() >= 0 && parts.size() > 4)
                            gestureIndex = parts.value(4).toInt();
                        reachedTheEnd = gesture == QLatin1String("end");
                    } else if (kind == QLatin1String("F")) {
                        faults << Fault{unescaped(parts.value(1)), unescaped(parts.value(2)), unescaped(parts.value(3))};
                    } else if (kind == QLatin1String("D")) {
                        actions += parts.value(2).toInt();
                    } else if (kind == QLatin1String("E")) {
                        actions += parts.value(1).toInt();
                        programEnded = true;
                    }
                }
            }
            f.close();
            if (!kept.isEmpty())
                QFile::rename(trailPath, trailPath + QStringLiteral(".%1").arg(attempt));
            if (reachedTheEnd && walker.exitStatus() == QProcess::NormalExit)
                break;
            QString seen;
            if (!ended || (walker.exitStatus() == QProcess::NormalExit && walker.exitCode() == kFrozenExit))
                seen = QStringLiteral("the program froze");
            else if (walker.exitStatus() == QProcess::CrashExit)
                seen = QStringLiteral("the program died (signal %1)").arg(walker.exitCode());
            else if (!programEnded)
                seen = QStringLiteral("the program ended with code %1").arg(walker.exitCode());
            if (!seen.isEmpty())
                faults << Fault{window.isEmpty() ? QStringLiteral("the program") : window, gesture, seen};
            // On from the gesture after the one it ended in (the window after, when it ended
            // while opening one).
            if (window.isEmpty() && attempt > 0 && !programEnded)
                break;   // it died before it walked anything: starting it again would too
            from = gestureIndex >= 0 ? windowIndex : windowIndex + 1;
            resumeAt = gestureIndex >= 0 ? gestureIndex + 1 : 0;
        }
        const int windows = int(windowsSeen.size());
        std::fprintf(stderr, "every gesture in %s: %d windows, %d actions, %d faults (%.0f s)\n", qPrintable(family), windows, actions,
                     int(faults.size()), clock.elapsed() / 1000.0);
        if (counted) {
            Totals& t = totals();
            ++t.families;
            t.windows += windows;
            t.actions += actions;
            t.faults += int(faults.size());
        }
        return faults;
    }
};

// ---- the ways in ----

// The way into a window by a ribbon control, and its plan.
WindowPlan byRibbon(const QString& name, const QString& label, int id)
{
    return {name, label, [id](Robot& r) { return r.clickRibbon(id); }, {}, 0};
}

// A list, waited for until its rows are in (it reads them off the window's thread).
bool openList(Robot& r, int id, const QString& name)
{
    if (!r.clickRibbon(id))
        return false;
    QWidget* shown = nullptr;
    if (!QTest::qWaitFor([&] { return (shown = r.shownWindow(name)) != nullptr; }, 10000))
        return false;
    (void)QTest::qWaitFor([&] { return !r.main().paneProgress() || !r.main().paneProgress()->isVisible(); }, 20000);
    r.settle();
    return true;
}

// A window opened from another one by a ribbon control there, once the control is enabled (the
// first window's current row is in).
WindowPlan byRibbonFrom(const QString& name, const QString& label, const std::function<bool(Robot&)>& first, int id)
{
    return {name, label, [first, id](Robot& r) { return first(r) && QTest::qWaitFor([&] { return r.clickRibbon(id); }, 10000); }, {}, 0};
}

// A window opened from another one by a button there.
WindowPlan byButtonFrom(const QString& name, const QString& label, const QString& from, int listCommand, const QString& button)
{
    return {name, label, [from, listCommand, button](Robot& r) {
                if (!openList(r, listCommand, from))
                    return false;
                auto* b = r.shownWindow(from)->findChild<QAbstractButton*>(button);
                if (!b || !b->isEnabled() || !b->isVisible())
                    return false;
                QTest::mouseClick(b, Qt::LeftButton);
                return true;
            },
            {}, 0};
}

// A window no control offers, opened by its command as its control would give it (from another
// window shown first, when `first` is given).
WindowPlan byCommandFrom(const QString& name, const QString& label, const std::function<bool(Robot&)>& first, int id)
{
    return {name, label, [first, id](Robot& r) { return (!first || first(r)) && r.main().dispatcher().doActiveMenu(CommandId(id)); }, {}, 0};
}

// A window opened by a double-click on the first row of another window's grid.
WindowPlan byDoubleClickFrom(const QString& name, const QString& label, int listCommand, const QString& from, const QString& grid)
{
    return {name, label, [listCommand, from, grid](Robot& r) {
                if (!openList(r, listCommand, from))
                    return false;
                auto* view = r.shownWindow(from)->findChild<QAbstractItemView*>(grid);
                if (!view || !view->model() || view->model()->rowCount() == 0)
                    return false;
                r.doubleClick(*view, view->model()->index(0, 1));
                return true;
            },
            {}, 0};
}

// A document in its window, from the journal: a double-click on its row, or Enter.
WindowPlan fromJournal(const QString& name, const QString& label, int document, bool byEnter)
{
    return {name, label, [document, byEnter](Robot& r) { return r.openFromJournal(document, byEnter); }, {}, document};
}

// The report wizard with a report chosen in its list and shown.
bool showReport(Robot& r, int number)
{
    if (!r.clickRibbon(300))
        return false;
    QWidget* shown = nullptr;
    (void)QTest::qWaitFor([&] { return (shown = r.shownWindow(QStringLiteral("report_wizard"))) != nullptr; }, 5000);
    auto* wizard = qobject_cast<ReportWizard*>(shown);
    if (!wizard || !wizard->selectReport(number))
        return false;
    auto* show = wizard->findChild<QAbstractButton*>(QStringLiteral("ShowReport"));
    if (!show)
        return false;
    QTest::mouseClick(show, Qt::LeftButton);
    return true;
}

// ---- the families ----

TEST_P(EveryGestureTest, MainWindow)
{
    walk(QStringLiteral("the main window"), [] { return Plans{{QStringLiteral("orv"), QStringLiteral("the main window"), [](Robot&) { return true; }, {}, 0}}; },
         true);
}

TEST_P(EveryGestureTest, IncomingWaybills)
{
    walk(QStringLiteral("incoming waybills"), [this] {
        return Plans{fromJournal(QStringLiteral("nakl_prihod"), QStringLiteral("nakl_prihod, an open purchase invoice"), document(DocType::PurchaseInvoice, false), false),
                     fromJournal(QStringLiteral("nakl_prihod"), QStringLiteral("nakl_prihod, an approved purchase invoice"), document(DocType::PurchaseInvoice, true), true),
                     fromJournal(QStringLiteral("nakl_prihod"), QStringLiteral("nakl_prihod, an open return report"), document(DocType::ReturnReport, false), true),
                     fromJournal(QStringLiteral("nakl_prihod"), QStringLiteral("nakl_prihod, an approved return report"), document(DocType::ReturnReport, true), false),
                     byRibbon(QStringLiteral("nakl_prihod"), QStringLiteral("nakl_prihod, a new purchase invoice"), 1)};
    });
}

TEST_P(EveryGestureTest, OutgoingWaybills)
{
    walk(QStringLiteral("outgoing waybills"), [this] {
        return Plans{fromJournal(QStringLiteral("nakl_rashod"), QStringLiteral("nakl_rashod, an open sales invoice"), document(DocType::SalesInvoice, false), false),
                     fromJournal(QStringLiteral("nakl_rashod"), QStringLiteral("nakl_rashod, an approved sales invoice"), document(DocType::SalesInvoice, true), true),
                     fromJournal(QStringLiteral("nakl_rashod"), QStringLiteral("nakl_rashod, an open transfer"), document(DocType::TransferIssue, false), true),
                     fromJournal(QStringLiteral("nakl_rashod"), QStringLiteral("nakl_rashod, an approved transfer"), document(DocType::TransferIssue, true), false),
                     fromJournal(QStringLiteral("nakl_rashod"), QStringLiteral("nakl_rashod, an open return to the vendor"), document(DocType::ReturnToVendor, false), false),
                     fromJournal(QStringLiteral("nakl_rashod"), QStringLiteral("nakl_rashod, an approved return to the vendor"), document(DocType::ReturnToVendor, true), true),
                     byRibbon(QStringLiteral("nakl_rashod"), QStringLiteral("nakl_rashod, a new sales invoice"), 3)};
    });
}

TEST_P(EveryGestureTest, Acts)
{
    walk(QStringLiteral("acts"), [this] {
        return Plans{fromJournal(QStringLiteral("akt_per"), QStringLiteral("akt_per, an open revaluation act"), document(DocType::Revaluation, false), false),
                     fromJournal(QStringLiteral("akt_per"), QStringLiteral("akt_per, an approved revaluation act"), document(DocType::Revaluation, true), true),
                     fromJournal(QStringLiteral("akt_per"), QStringLiteral("akt_per, an open correction act"), document(DocType::Correction, false), true),
                     fromJournal(QStringLiteral("akt_per"), QStringLiteral("akt_per, an approved correction act"), document(DocType::Correction, true), false),
                     fromJournal(QStringLiteral("akt_per"), QStringLiteral("akt_per, an approved currency revaluation act"), document(DocType::CurrencyRevaluation, true), false),
                     fromJournal(QStringLiteral("akt_per"), QStringLiteral("akt_per, an open purchase revaluation act"), document(DocType::PurchaseRevaluation, false), true),
                     fromJournal(QStringLiteral("ProdAct"), QStringLiteral("ProdAct, an open production act"), document(DocType::ProductionAct, false), true),
                     fromJournal(QStringLiteral("ProdAct"), QStringLiteral("ProdAct, an approved production act"), document(DocType::ProductionAct, true), false),
                     fromJournal(QStringLiteral("ProdAct"), QStringLiteral("ProdAct, an open reverse production act"), document(DocType::ReverseProductionAct, false), false),
                     fromJournal(QStringLiteral("ProdAct"), QStringLiteral("ProdAct, an approved reverse production act"), document(DocType::ReverseProductionAct, true), true)};
    });
}

TEST_P(EveryGestureTest, OrdersAndCash)
{
    walk(QStringLiteral("orders and cash documents"), [this] {
        const int purchaseOrder = document(DocType::PurchaseOrder, false);
        const auto purchaseOrderShown = [purchaseOrder](Robot& r) { return r.openFromJournal(purchaseOrder, false); };
        return Plans{fromJournal(QStringLiteral("Order"), QStringLiteral("Order, an open client order"), document(DocType::ClientOrder, false), false),
                     fromJournal(QStringLiteral("Order"), QStringLiteral("Order, an approved client order"), document(DocType::ClientOrder, true, QStringLiteral(" and coalesce(order_rezerved, 0) = 0")), true),
                     fromJournal(QStringLiteral("Order"), QStringLiteral("Order, a reserved client order"), document(DocType::ClientOrder, true, QStringLiteral(" and order_rezerved <> 0")), false),
                     fromJournal(QStringLiteral("Order"), QStringLiteral("Order, an open purchase order"), purchaseOrder, true),
                     fromJournal(QStringLiteral("Order"), QStringLiteral("Order, an approved purchase order"), document(DocType::PurchaseOrder, true), false),
                     fromJournal(QStringLiteral("Order"), QStringLiteral("Order, an open transfer query"), document(DocType::TransferQuery, false), true),
                     fromJournal(QStringLiteral("Order"), QStringLiteral("Order, an approved transfer query"), document(DocType::TransferQuery, true), false),
                     byRibbonFrom(QStringLiteral("OrderPurchasePlanning"), QStringLiteral("OrderPurchasePlanning, from an open purchase order"), purchaseOrderShown, 5145),
                     fromJournal(QStringLiteral("CashOrder"), QStringLiteral("CashOrder, an open pay-in slip"), document(DocType::PayInSlip, false), false),
                     fromJournal(QStringLiteral("CashOrder"), QStringLiteral("CashOrder, an approved pay-in slip"), document(DocType::PayInSlip, true), true),
                     fromJournal(QStringLiteral("CashOrder"), QStringLiteral("CashOrder, an open payment order"), document(DocType::PaymentOrder, false), true),
                     fromJournal(QStringLiteral("CashOrder"), QStringLiteral("CashOrder, an approved payment order"), document(DocType::PaymentOrder, true), false),
                     fromJournal(QStringLiteral("CashOrder"), QStringLiteral("CashOrder, an open cash transfer"), document(DocType::CashTransferIssue, false), false),
                     fromJournal(QStringLiteral("CashOrder"), QStringLiteral("CashOrder, an approved cash transfer"), document(DocType::CashTransferIssue, true), true),
                     fromJournal(QStringLiteral("CashOrder"), QStringLiteral("CashOrder, an open debt correction"), document(DocType::ClientDebtCorrection, false), true),
                     fromJournal(QStringLiteral("CashOrder"), QStringLiteral("CashOrder, an approved debt correction"), document(DocType::ClientDebtCorrection, true), false)};
    });
}

TEST_P(EveryGestureTest, JournalsAndSettlements)
{
    walk(QStringLiteral("journals and settlements"), [] {
        return Plans{byRibbon(QStringLiteral("nakl_list"), QStringLiteral("nakl_list, the full document list"), 30),
                     byRibbon(QStringLiteral("vzr_list"), QStringLiteral("vzr_list"), 36),
                     byButtonFrom(QStringLiteral("vzr"), QStringLiteral("vzr, a client's settlements"), QStringLiteral("cli_list"), 72, QStringLiteral("btnSettlement")),
                     byRibbon(QStringLiteral("RouteNaklList"), QStringLiteral("RouteNaklList"), 37),
                     byRibbon(QStringLiteral("RouteNaklCard"), QStringLiteral("RouteNaklCard, a new route waybill"), 20),
                     byRibbon(QStringLiteral("CashBottomLine"), QStringLiteral("CashBottomLine"), 60),
                     byRibbon(QStringLiteral("FinResult"), QStringLiteral("FinResult"), 5147)};
    });
}

TEST_P(EveryGestureTest, Stock)
{
    walk(QStringLiteral("stock"), [] {
        // The register opens on the node a walk before may have left chosen: the clerk chooses
        // the whole firm in its tree, then a batch in its list.
        const auto registerShown = [](Robot& r) {
            if (!openList(r, 103, QStringLiteral("main_form")))
                return false;
            QWidget* shown = r.shownWindow(QStringLiteral("main_form"));
            auto* tree = shown->findChild<QTreeWidget*>(QStringLiteral("ree_tree"));
            if (tree && tree->topLevelItemCount() > 0) {
                QTreeWidgetItem* firm = tree->topLevelItem(0);
                tree->scrollToItem(firm);
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(firm).center());
                r.settle();
            }
            auto* list = shown->findChild<QAbstractItemView*>(QStringLiteral("ree_list"));
            if (!list || !QTest::qWaitFor([&] { return list->model() && list->model()->rowCount() > 0; }, 10000))
                return false;
            const QModelIndex first = list->model()->index(0, 1);
            list->scrollTo(first);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(first).center());
            r.settle();
            return true;
        };
        return Plans{byRibbon(QStringLiteral("main_form"), QStringLiteral("main_form, the stock register"), 103),
                     byRibbonFrom(QStringLiteral("reestr_card"), QStringLiteral("reestr_card, the register's batch"), registerShown, 100),
                     // The supplier price views are left out: no command opens them, since
                     // nothing fills the supplier prices they read.
                     byRibbonFrom(QStringLiteral("InventoryBottomLine"), QStringLiteral("InventoryBottomLine"), registerShown, 61)};
    });
}

TEST_P(EveryGestureTest, Catalogue)
{
    walk(QStringLiteral("the catalogue"), [this] {
        const int purchase = document(DocType::PurchaseInvoice, false);
        return Plans{byRibbon(QStringLiteral("tovar_sprav_list"), QStringLiteral("tovar_sprav_list, the goods"), 71),
                     byDoubleClickFrom(QStringLiteral("tovar_form"), QStringLiteral("tovar_form, the list's goods item"), 71, QStringLiteral("tovar_sprav_list"),
                                       QStringLiteral("list_tov")),
                     byRibbon(QStringLiteral("tovar_form"), QStringLiteral("tovar_form, a new goods item"), 11),
                     byRibbon(QStringLiteral("uom_list"), QStringLiteral("uom_list"), 74),
                     byRibbonFrom(QStringLiteral("TovarSelector"), QStringLiteral("TovarSelector, from an open purchase invoice"),
                                  [purchase](Robot& r) { return r.openFromJournal(purchase, true); }, 5105),
                     byRibbon(QStringLiteral("TovarImport"), QStringLiteral("TovarImport, the goods import"), 83),
                     byRibbonFrom(QStringLiteral("DocImport"), QStringLiteral("DocImport, from an open purchase invoice"),
                                  [purchase](Robot& r) { return r.openFromJournal(purchase, false); }, 336)};
    });
}

TEST_P(EveryGestureTest, ClientsAndDepartments)
{
    walk(QStringLiteral("clients, departments and users"), [] {
        return Plans{byRibbon(QStringLiteral("cli_group_list"), QStringLiteral("cli_group_list"), 70),
                     byRibbon(QStringLiteral("cli_list"), QStringLiteral("cli_list"), 72),
                     byButtonFrom(QStringLiteral("client_form"), QStringLiteral("client_form, the list's client"), QStringLiteral("cli_list"), 72, QStringLiteral("btnEdit")),
                     byRibbon(QStringLiteral("client_form"), QStringLiteral("client_form, a new client"), 12),
                     byRibbon(QStringLiteral("point_group_list"), QStringLiteral("point_group_list"), 82),
                     byRibbon(QStringLiteral("point_list"), QStringLiteral("point_list"), 73),
                     byButtonFrom(QStringLiteral("PointCard"), QStringLiteral("PointCard, the list's department"), QStringLiteral("point_list"), 73, QStringLiteral("btnEdit")),
                     byRibbon(QStringLiteral("PointCard"), QStringLiteral("PointCard, a new department"), 14),
                     byRibbon(QStringLiteral("user_list"), QStringLiteral("user_list"), 81),
                     byButtonFrom(QStringLiteral("UserCard"), QStringLiteral("UserCard, the list's user"), QStringLiteral("user_list"), 81, QStringLiteral("btnEdit")),
                     byButtonFrom(QStringLiteral("UserCard"), QStringLiteral("UserCard, a new user"), QStringLiteral("user_list"), 81, QStringLiteral("btnNew"))};
    });
}

TEST_P(EveryGestureTest, OtherLists)
{
    walk(QStringLiteral("other lists"), [] {
        // The accounts' group is built hidden on the Lists tab: no control reaches these
        // windows, so their commands are given as the group's buttons would give them.
        const auto dispatched = [](const QString& name, int id) {
            return byCommandFrom(name, name + QStringLiteral(", by its command (its group is hidden)"), {}, id);
        };
        return Plans{byRibbon(QStringLiteral("articl_list"), QStringLiteral("articl_list"), 75),
                     byRibbon(QStringLiteral("car_list"), QStringLiteral("car_list"), 78),
                     byRibbon(QStringLiteral("route_list"), QStringLiteral("route_list"), 79),
                     byRibbon(QStringLiteral("RouteCard"), QStringLiteral("RouteCard, a new route"), 19),
                     dispatched(QStringLiteral("account_list"), 902),
                     dispatched(QStringLiteral("AccountPlan"), 903),
                     dispatched(QStringLiteral("ComplexTransList"), 904)};
    });
}

TEST_P(EveryGestureTest, Reports)
{
    walk(QStringLiteral("reports"), [] {
        const auto reportShown = [](Robot& r) { return showReport(r, 15); };
        return Plans{byRibbon(QStringLiteral("report_wizard"), QStringLiteral("report_wizard"), 300),
                     WindowPlan{QStringLiteral("report_view"), QStringLiteral("report_view, report 15 from the wizard"), reportShown, {}, 0},
                     byRibbonFrom(QStringLiteral("ReportDesigner"), QStringLiteral("ReportDesigner, the report on view"), reportShown, 319),
                     WindowPlan{QStringLiteral("RestsPointCompare"), QStringLiteral("RestsPointCompare, report 20 from the wizard"),
                                [](Robot& r) { return showReport(r, 20); }, {}, 0}};
    });
}

TEST_P(EveryGestureTest, SettingsAndDatabaseTools)
{
    walk(QStringLiteral("settings and the database tools"), [this] {
        Plans plans{byRibbon(QStringLiteral("settingsForm"), QStringLiteral("settingsForm"), 76),
                    WindowPlan{QStringLiteral("BaseConnector"), QStringLiteral("BaseConnector, from the settings"),
                               [](Robot& r) {
                                   r.whenShown(QStringLiteral("settingsForm"), [](QWidget* settings) {
                                       const QPointer<QWidget> guard(settings);
                                       if (auto* change = settings->findChild<QAbstractButton*>(QStringLiteral("btnChangeConnection")))
                                           change->click();
                                       if (guard && guard->isVisible())
                                           if (auto* d = qobject_cast<QDialog*>(guard.data()))
                                               d->reject();
                                   });
                                   return r.clickRibbon(76);
                               },
                               {QStringLiteral("settingsForm")}, 0},
                    byRibbon(QStringLiteral("LogViewer"), QStringLiteral("LogViewer, the user action log"), 5164)};
        // The move to a server is offered while the books are a file, the period unloading on a
        // database server only.
        if (engine() == Engine::SQLite)
            plans << byRibbon(QStringLiteral("SQLConvertWizard"), QStringLiteral("SQLConvertWizard"), 5169);
        else
            plans << byRibbon(QStringLiteral("SQLFreshCopyWizard"), QStringLiteral("SQLFreshCopyWizard, the period unloading"), 5170);
        return plans;
    });
}

// What the robot finds wrong in a box, and what it lets pass: a table of boxes a reader of the
// program meets, in each interface language.
TEST(EveryGestureReading, TellsTheEnginesWordsRawNumbersColumnsAndTheOtherLanguage)
{
    const auto composed = [](int number, const QStringList& params, bool russian) {
        for (const ShippedMessage& m : shippedMessages())
            if (m.number == number) {
                QString text = russian ? m.russian : m.english;
                for (qsizetype i = 0; i < params.size(); ++i)
                    text.replace(QStringLiteral("<param%1>").arg(i + 1), params[i]);
                return QString::number(number) + QStringLiteral(": ") + text;
            }
        return QStringLiteral("Code of message %1. Message missing.").arg(number);
    };
    struct Case {
        const char* what;
        bool russian;
        int number;
        QStringList params;
        QString freeText;
        QStringList found;   // the beginnings of what is told, in order; none when the box is sound
    };
    const QList<Case> cases{
        {"a message of the catalogue naming the books' goods", true, Msg::GoodsItemUsedInDocument,
         {QStringLiteral("Bread"), QStringLiteral("12"), QStringLiteral("30.12.2026"), QStringLiteral("Main store")}, {}, {}},
        {"a message handed more parameters than it shows", false, Msg::TypedTextNotANumber,
         {QStringLiteral("Price"), QStringLiteral("abc"), QStringLiteral("-999999999999999")}, {}, {}},
        {"the engine's reason in a Russian interface", true, Msg::ReserveCopyUnusable, {QStringLiteral("/tmp/a.orvbk"), QStringLiteral("file is not a database")}, {},
         {QStringLiteral("the engine's own words"), QStringLiteral("English words (file not database)")}},
        {"a Russian reason in an English interface", false, Msg::ReserveCopyUnusable, {QStringLiteral("/tmp/a.orvbk"), QStringLiteral("файл повреждён")}, {},
         {QStringLiteral("Russian words (файл повреждён)")}},
        {"an error report with the engine's text and number", true, 0, {}, QStringLiteral("-2147217900 no such column: tovar_nam"),
         {QStringLiteral("an error report"), QStringLiteral("the engine's own words"), QStringLiteral("a raw error number"),
          QStringLiteral("English words (such column)")}},
        {"a column's name", false, 0, {}, QStringLiteral("Enter cena_rozn_sprav"), {QStringLiteral("the column name cena_rozn_sprav")}},
        {"a number the catalogue lacks", false, 999999, {}, {}, {QStringLiteral("message 999999 is not in the catalogue")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxReading reading(c.russian);
        reading.allow({QStringLiteral("Bread"), QStringLiteral("Main store")});
        MessageRequest box;
        box.number = c.number;
        box.params = c.params;
        box.text = c.freeText.isEmpty() ? composed(c.number, c.params, c.russian) : c.freeText;
        const QStringList found = reading.faultsOf(box);
        ASSERT_EQ(found.size(), c.found.size()) << found.join(QLatin1Char('\n')).toStdString();
        for (qsizetype i = 0; i < found.size(); ++i)
            EXPECT_TRUE(found[i].startsWith(c.found[i])) << found[i].toStdString();
    }
}

// The robot's own test: a window with a button that kills the program. The walk tells that
// window and that gesture, goes on in a new process with the gestures after it, and finds
// nothing else.
TEST_P(EveryGestureTest, TellsTheWindowAndTheGestureThatKilledTheProgram)
{
    if (engine() == Engine::PostgreSQL)
        GTEST_SKIP() << "the robot's own work does not depend on the engine";
    const auto plans = [] {
        return Plans{{QStringLiteral("RobotSelfTest"), QStringLiteral("the robot's own test window"),
                      [](Robot& r) {
                          QDialog dialog(&r.main());
                          dialog.setObjectName(QStringLiteral("RobotSelfTest"));
                          auto* layout = new QVBoxLayout(&dialog);
                          for (const char* name : {"cmdFine", "cmdDie", "cmdAfter"}) {
                              auto* button = new QPushButton(QLatin1String(name), &dialog);
                              button->setObjectName(QLatin1String(name));
                              button->setAutoDefault(false);
                              layout->addWidget(button);
                          }
                          QObject::connect(dialog.findChild<QPushButton*>(QStringLiteral("cmdDie")), &QPushButton::clicked, [] { std::abort(); });
                          dialog.exec();
                          return true;
                      },
                      {}, 0}};
    };
    if (isWalker()) {
        walkHere(plans, false);
        return;
    }
    const QList<Fault> faults = watchTheWalker(QStringLiteral("the robot's own test"), false);
    ASSERT_EQ(faults.size(), 1);
    EXPECT_EQ(faults[0].window, QStringLiteral("the robot's own test window"));
    EXPECT_TRUE(faults[0].gesture.contains(QStringLiteral("button cmdDie"))) << faults[0].gesture.toStdString();
    EXPECT_TRUE(faults[0].seen.startsWith(QStringLiteral("the program died"))) << faults[0].seen.toStdString();
}

ORV_ON_BOTH_ENGINES(EveryGestureTest);

} // namespace
