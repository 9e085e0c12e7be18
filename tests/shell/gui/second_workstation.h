#pragma once
// Two workstations of the assembled program on the test's one main database: the second has a
// data folder of its own (its local databases and settings) where the main database's
// connection string is stored as the first one's is, and each program starts as main.cpp
// starts it.
#include "platform/ribbon/ribbon_control.h"
#include "session/local_databases.h"
#include "shell/gui/assembled_program.h"
#include "shell/gui/start_master.h"
#include "support/scripted_ui.h"
#include "workstation/context.h"
#include "workstation/local_params.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace orv::test {

class TwoWorkstationsTest : public AssembledProgramTest {
protected:
    // The second workstation's data folder.
    class SecondWorkstation {
    public:
        explicit SecondWorkstation(const QString& connectionString)
        {
            m_roots.documents = m_dir.path() + QStringLiteral("/docs");
            m_roots.programs = m_dir.path() + QStringLiteral("/programs");
            m_roots.program = m_dir.path() + QStringLiteral("/programs/orv3");
            QDir().mkpath(m_roots.documents);
            QDir().mkpath(m_roots.program);
            ScriptedUiHost ui;
            Context c(ui, Paths(m_roots));
            c.setSystemLocale(QLocale::c());
            if (openLocalDatabases(c)) {
                SetLocalParam(c, QStringLiteral("ORVConnectionString"), connectionString);
                SetLocalParam(c, QStringLiteral("ShowNewsPopUp"), false);
            }
        }
        const PathRoots& roots() const { return m_roots; }

    private:
        QTemporaryDir m_dir;
        PathRoots m_roots;
    };

    // The program started on a workstation's data folder with the command line's arguments
    // (a login).
    Program startOn(const PathRoots& roots, const QStringList& arguments = {})
    {
        Program p;
        p.run = std::make_unique<Run>(roots);
        p.net = std::make_unique<Application::Reporting>(p.run->ctx);
        p.window = std::make_unique<MainWindow>(p.run->ctx, p.run->host);
        p.window->MDIForm_Load(arguments);
        EXPECT_TRUE(p.window->startUpCompleted()) << p.window->startUpStage();
        if (QWidget* wizard = p.window->startMaster())
            wizard->close();
        p.window->resize(1600, 960);
        p.window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(p.window.get()));
        return p;
    }
    Program startHere(const QStringList& arguments) { return startOn(m_roots, arguments); }

    // Runs the command from its control in the program's visible ribbon, as a click does.
    void command(Program& p, CommandId id)
    {
        refreshCommands(*p.window);
        ribbon::RibbonControl* control = ribbonControl(*p.window, id);
        ASSERT_TRUE(control && control->isEnabled()) << id;
        control->execute();
        QTest::qWait(50);
    }
};

} // namespace orv::test
