#pragma once
// A second workstation of the assembled program on the test's main database: a data folder of
// its own (its local databases and settings), the main database's connection string stored in
// it as the first one's is, and the program started on it as main.cpp starts it.
#include "shell/gui/assembled_program.h"
#include "shell/gui/start_master.h"
#include "support/scripted_ui.h"
#include "workstation/context.h"
#include "session/local_databases.h"
#include "workstation/local_params.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace orv::test {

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

} // namespace orv::test
