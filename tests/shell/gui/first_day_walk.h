#pragma once
// The program of a new shop as its first user meets it: a fresh data folder with no rows, the
// program started and ended as a user starts and ends it, and commands given from the ribbon
// a user sees, each one shown and enabled, or the walk fails.
#include "commands/ribbon/gui/ribbon_state.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "shell/gui/main_window.h"
#include "shell/gui/ribbon_reach.h"
#include "shell/gui/shell_fixture.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>
#include <memory>

namespace orv::test {

class FirstDayProgram : public ShellTest {
protected:
    // A simulated second of the self-closing boxes: their countdown runs on their own timer.
    static constexpr int kBoxSecond = 100;

    // Starts the program as main.cpp does, its boxes recorded; a box that closes itself shows
    // for real and counts down.
    // A command line logs a user in by name (once the books have several users).
    void startProgram(const QStringList& commandLine = {})
    {
        m_run = newRun();
        m_run->host.showTimedBoxes = true;
        m_run->host.setTimedBoxSecond(kBoxSecond);
        m_w = std::make_unique<MainWindow>(m_run->ctx, m_run->host);
        m_w->MDIForm_Load(commandLine);
        ASSERT_TRUE(m_w->startUpCompleted()) << m_w->startUpStage();
        m_w->resize(1600, 960);
        m_w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_w.get()));
        m_w->activateWindow();
    }
    // Ends it from its window, answering what it asks with the answers given.
    void endProgram(const QList<int>& answers = {})
    {
        for (int a : answers)
            m_run->host.answers.enqueue(a);
        EXPECT_THROW(m_w->closeProgram(), ProgramTerminated);
        m_w.reset();
        m_run.reset();
    }
    // The main window in front with the keyboard, as after a click into it.
    void bringMainWindowForward()
    {
        m_w->raise();
        m_w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_w.get()));
    }
    // Lets the windows settle after a click.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QTest::qWait(20);
    }
    // Keys pressed one by one to whatever has the keyboard, as a clerk presses them.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* to = QApplication::focusWidget();
        ASSERT_NE(to, nullptr) << "nothing has the keyboard";
        QTest::keyClick(to, key, modifiers);
        settle();
    }
    static void type(const QString& text)
    {
        for (const QChar c : text) {
            QWidget* to = QApplication::focusWidget();
            ASSERT_NE(to, nullptr) << "nothing has the keyboard";
            QTest::keyClick(to, c.toLatin1());
        }
        settle();
    }
    // The field of a grid's current column.
    static QString field(const DataGrid& grid) { return grid.col() >= 0 ? grid.column(grid.col())->dataField() : QString(); }
    // Clicks the command on the ribbon: it must be shown, and enabled.
    void click(int id)
    {
        QCoreApplication::processEvents();
        if (m_w->controlState())
            m_w->controlState()->MenuUpdate();
        ribbon::RibbonControl* control = shownRibbonControl(*m_w->ribbonBar(), id);
        ASSERT_NE(control, nullptr) << "command " << id << " is not on the ribbon a user sees";
        ASSERT_TRUE(control->isEnabled()) << "command " << id << " is disabled";
        control->execute();
        settle();
    }
    // The messages shown since the last look are exactly these; then they are forgotten.
    void told(const QList<int>& expected, const char* step)
    {
        EXPECT_EQ(m_run->host.numbers(), expected) << step << ": " << m_run->host.plainTexts().join(QLatin1Char('|')).toStdString();
        m_run->host.messages.clear();
    }
    // The workspace's child window of that design name, shown.
    template <class W>
    W* shownWindow(const QString& name = QString())
    {
        for (QMdiSubWindow* sub : m_w->mdiArea()->subWindowList())
            if (auto* found = qobject_cast<W*>(sub->widget()); found && sub->isVisible() && (name.isEmpty() || found->objectName() == name))
                return found;
        return nullptr;
    }
    // The self-closing box on the screen, when there is one.
    static QMessageBox* timedBox()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && !box->informativeText().isEmpty())
                return box;
        return nullptr;
    }
    void shot(const QString& name)
    {
        const QString folder = qEnvironmentVariable("ORV_WALK_SHOTS");
        if (folder.isEmpty() || !m_w)
            return;
        QTest::qWait(30);
        m_w->grab().save(folder + QStringLiteral("/first_day_") + name + QStringLiteral(".png"));
    }
    static void shotOf(QWidget& w, const QString& name)
    {
        const QString folder = qEnvironmentVariable("ORV_WALK_SHOTS");
        if (folder.isEmpty())
            return;
        QTest::qWait(30);
        w.grab().save(folder + QStringLiteral("/first_day_") + name + QStringLiteral(".png"));
    }

    std::unique_ptr<Run> m_run;
    std::unique_ptr<MainWindow> m_w;
};

} // namespace orv::test
