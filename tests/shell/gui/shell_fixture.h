#pragma once
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QQueue>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <stdexcept>

#include "db/connection.h"
#include "db/query_runner.h"
#include "schema/default_main_database.h"
#include "session/local_databases.h"
#include "session/user_passwords.h"
#include "shell/gui/gui_uihost.h"
#include "support/db_fixture.h"
#include "support/scripted_ui.h"
#include "workstation/context.h"
#include "workstation/local_params.h"

namespace orv::test {

// The test's own connection to the main database, used like a pointer. On the server it is the
// one the test keeps for its whole run: each new server connection starts a server process
// (tens of milliseconds, more on a busy machine) and tests seed and read their rows one
// statement at a time. On the file database it is a new one each time, opened in a moment, so
// a file the program replaces (a restored copy) is never read through a handle to the old one.
class BooksConnection {
public:
    explicit BooksConnection(Connection& kept) : m_connection(&kept) {}
    explicit BooksConnection(std::unique_ptr<Connection> own) : m_own(std::move(own)), m_connection(m_own.get()) {}
    Connection* operator->() const { return m_connection; }
    Connection& operator*() const { return *m_connection; }

private:
    std::unique_ptr<Connection> m_own;
    Connection* m_connection;
};

// The real windows' host, except that it shows no box and does not end the process: it records
// every message and answers from a script, and an ending is raised as ProgramTerminated where
// the program would end.
class RecordingHost : public GuiUiHost {
public:
    QList<MessageRequest> messages;
    QQueue<int> answers;
    QList<int> endings;
    // A question without a scripted answer is refused (Cancel, No) rather than agreed to.
    bool refuseQuestions = false;
    // When set, answers every box that has more than an OK button, before the script.
    std::function<int(const MessageRequest&)> answer;
    // A box that closes itself (a question inside a posting) is shown for real, counting
    // down, for the test to answer or leave: recorded, and answered as the box answers.
    bool showTimedBoxes = false;
    // Asked at every box: whether the program's session has a transaction open. The boxes for
    // which it answered true, by number (see Run).
    std::function<bool()> transactionOpen;
    QList<int> boxesInTransaction;

    int showMessage(const MessageRequest& request) override
    {
        messages << request;
        if (transactionOpen && transactionOpen())
            boxesInTransaction << request.number;
        if (showTimedBoxes && request.timeoutSeconds > 0)
            return GuiUiHost::showMessage(request);
        const int buttons = request.buttons % 16;
        if (buttons == vbOKOnly)
            return vbOK;
        if (answer)
            return answer(request);
        if (!answers.isEmpty())
            return answers.dequeue();
        if (!refuseQuestions)
            return vbOK;
        return buttons == vbYesNo ? vbNo : vbCancel;
    }
    [[noreturn]] void terminate(int exitCode) override
    {
        endings << exitCode;
        throw ProgramTerminated(exitCode);
    }
    QList<int> numbers() const
    {
        QList<int> out;
        for (const MessageRequest& m : messages)
            out << m.number;
        return out;
    }
    // The free texts of plain boxes (no number).
    QStringList plainTexts() const
    {
        QStringList out;
        for (const MessageRequest& m : messages)
            if (m.number == 0)
                out << m.text;
        return out;
    }
};

// A user of the main database with a password (stored as the login stores it).
inline int addUserWithPassword(Connection& c, const QString& name, const QString& password, bool admin)
{
    c.execute(QStringLiteral("insert into \"user\"(user_name, user_passwd, admin, sprav, closed) values (?, ?, ?, 0, 0)"),
              {name, hashPassword(password), admin ? 1 : 0});
    return c.scalar(QStringLiteral("select user_number from \"user\" where user_name=?"), {name}).toInt();
}

// Runs `act` once on the first modal window of type T that shows up while an event loop runs
// (a dialog shown with exec()). Single-shot timers keep the action alive while it runs its own
// event loops.
template <class T>
void whenModal(std::function<void(T*)> act)
{
    QTimer::singleShot(10, [act] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget()))
            act(w);
        else
            whenModal<T>(act);
    });
}

// Names `path` in a file dialog as a user types it into the file name box. selectFile() alone
// leaves that box as it is while the box holds the focus, which the dialog gives it as soon as it
// is active: on a loaded machine the dialog then answered with the name it opened with.
inline void chooseFile(QFileDialog* dialog, const QString& path)
{
    dialog->selectFile(path);
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(path);
}

// Chooses `path` in the next file dialog that shows up, and accepts it there.
inline void chooseInNextFileDialog(const QString& path)
{
    whenModal<QFileDialog>([path](QFileDialog* d) {
        chooseFile(d, path);
        static_cast<QDialog*>(d)->accept();
    });
}

// A workstation in a fresh data folder whose main database (a new, current one on the engine)
// is stored as the main connection string, as a user's would be; nothing is opened yet, so the
// program's start-up does it.
class ShellTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        if (GetParam() == Engine::PostgreSQL && postgresConnectionOptions().isEmpty()) {
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                FAIL() << "CI=true but no PostgreSQL server is configured (ORV_TEST_PG)";
            GTEST_SKIP() << "no PostgreSQL server configured (set ORV_TEST_PG)";
        }
        ASSERT_TRUE(m_dir.isValid());
        m_roots.documents = m_dir.path() + QStringLiteral("/docs");
        m_roots.programs = m_dir.path() + QStringLiteral("/programs");
        m_roots.program = m_dir.path() + QStringLiteral("/programs/orv3");
        QDir().mkpath(m_roots.documents);
        QDir().mkpath(m_roots.program);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path() + QStringLiteral("/settings"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path() + QStringLiteral("/settings"));
        // The main database, made once from its template and copied for each test.
        const MainTemplate books = mainTemplate();
        m_db = std::make_unique<TestDatabase>(GetParam(), m_dir.path(), books.name, books.build);
        setParam(QStringLiteral("ORVConnectionString"), m_db->connectionString());
        // The news program is not started by tests unless they ask for it.
        setParam(QStringLiteral("ShowNewsPopUp"), false);
    }

    // The template of the main database the program starts on: by default the empty database
    // of the current schema.
    struct MainTemplate {
        QString name;
        TestDatabase::Builder build;
    };
    virtual MainTemplate mainTemplate() const
    {
        return {QStringLiteral("empty main database"), [](const QString& connectionString) {
                    Connection c;
                    if (!c.open(connectionString))
                        throw std::runtime_error(c.lastErrorText().toStdString());
                    createMainSchema(c);
                }};
    }

    // A workstation parameter stored before the program starts.
    void setParam(const QString& name, const QVariant& value)
    {
        withWorkstation([&](Context& c) { SetLocalParam(c, name, value); });
    }
    QVariant param(const QString& name, const QVariant& fallback = {})
    {
        QVariant v;
        withWorkstation([&](Context& c) { v = GetLocalParam(c, name, fallback); });
        return v;
    }
    // Runs on a context of its own over the same data folder (as another run of the program).
    void withWorkstation(const std::function<void(Context&)>& act)
    {
        ScriptedUiHost ui;
        Context c(ui, Paths(m_roots));
        c.setSystemLocale(QLocale::c());
        ASSERT_TRUE(openLocalDatabases(c));
        act(c);
    }
    // The test's connection to the main database (see BooksConnection).
    BooksConnection mainDb()
    {
        if (GetParam() != Engine::PostgreSQL)
            return BooksConnection(m_db->connect());
        if (!m_kept || !m_kept->isOpen())
            m_kept = m_db->connect();
        return BooksConnection(*m_kept);
    }
    // A new, open connection to the main database, for a test that hands it on or holds it.
    std::unique_ptr<Connection> newMainConnection() { return m_db->connect(); }
    int journalCount(const QString& operation)
    {
        int n = 0;
        withWorkstation([&](Context& c) {
            n = c.local(LocalDatabase::Journal).scalar(QStringLiteral("select count(*) from sys_jrn where name_oper=?"), {operation}).toInt();
        });
        return n;
    }
    // A program run: its host and context over the data folder.
    struct Run {
        explicit Run(const PathRoots& roots) : ctx(host, Paths(roots))
        {
            host.setTimedBoxSecond(1);
            ctx.setSystemLocale(QLocale::c());
            host.transactionOpen = [this] { return ctx.inTransaction(); };
        }
        // No box is on screen while a transaction holds locks: a run that showed one fails its test.
        ~Run()
        {
            if (!host.boxesInTransaction.isEmpty())
                ADD_FAILURE() << "boxes shown while a transaction was open: " << numberList(host.boxesInTransaction);
            // The context goes first; what it shows on its way is not asked about.
            host.transactionOpen = {};
        }
        RecordingHost host;
        Context ctx;
    };
    std::unique_ptr<Run> newRun() { return std::make_unique<Run>(m_roots); }
    // Every right of every document type at each of `points` for the user, as an administrator
    // gives them in the users window.
    void grantAllRights(int user, const QList<int>& points)
    {
        auto c = mainDb();
        RecordsetPtr shape = OpenRecordset(*c, QStringLiteral("select * from user_rights where 1 = 0"));
        QStringList columns{QStringLiteral("user_number"), QStringLiteral("point_number")};
        QStringList marks{QStringLiteral("?"), QStringLiteral("?")};
        for (const QString& f : shape->fieldNames())
            if (f.size() > 2 && f.at(0).isDigit() && f.at(1).isDigit()) {
                columns << QLatin1Char('"') + f + QLatin1Char('"');
                marks << QStringLiteral("1");
            }
        for (const int point : points) {
            c->execute(QStringLiteral("delete from user_rights where user_number = ? and point_number = ?"), {user, point});
            c->execute(QStringLiteral("insert into user_rights (%1) values (%2)").arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                       {user, point});
        }
    }
    // For a walk: with ORV_WALK_SHOTS set, a picture of the widget goes into that folder, named
    // by the engine and `name`.
    void shot(QWidget& w, const QString& name)
    {
        const QString folder = qEnvironmentVariable("ORV_WALK_SHOTS");
        if (folder.isEmpty())
            return;
        QTest::qWait(30);
        w.grab().save(folder + QLatin1Char('/') + (GetParam() == Engine::PostgreSQL ? QStringLiteral("pg_") : QStringLiteral("lite_")) + name +
                      QStringLiteral(".png"));
    }
    // The workspace's child window showing a widget of the type.
    template <class W>
    static W* childWindow(const QMdiArea& workspace)
    {
        for (QMdiSubWindow* sub : workspace.subWindowList())
            if (auto* found = qobject_cast<W*>(sub->widget()))
                return found;
        return nullptr;
    }
    // The workspace's child window of the type, maximized and made the active one; null when none.
    template <class W>
    static W* maximizedChildWindow(QMdiArea& workspace)
    {
        W* found = childWindow<W>(workspace);
        auto* frame = found ? qobject_cast<QMdiSubWindow*>(found->parentWidget()) : nullptr;
        if (!frame)
            return nullptr;
        frame->showMaximized();
        workspace.setActiveSubWindow(frame);
        return found;
    }
    Engine engine() const { return GetParam(); }
    QString dataFile(const QString& name) const { return Paths(m_roots).dataFile(name); }

    QTemporaryDir m_dir;
    PathRoots m_roots;
    std::unique_ptr<TestDatabase> m_db;
    // Closed before the database is dropped.
    std::unique_ptr<Connection> m_kept;
};

} // namespace orv::test
