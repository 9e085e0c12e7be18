// A workstation that dies in the middle of a posting, for the crash test: it opens the main
// database, runs one approval or roll-back as from a window and, at the moment named, writes
// "posting" to standard output and waits there, its transaction open, for the test to kill it.
//
// usage: orv_posting_crash_child <data folder> <main connection string> <approve|rollback>
//                                <kind> <document> <user> <line|end>
// "line" stops when the first line has been posted, "end" when everything is written and only
// the commit is left. Exit code 0 when the posting ended without reaching that moment, 1 when it
// was refused, 64 on a wrong call, 2 when the workstation could not start.
#include "posting/posting_load_mix.h"
#include "session/local_databases.h"
#include "session/main_connection.h"
#include "support/scripted_ui.h"
#include "workstation/paths.h"
#include "workstation/process_setup.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <thread>

using namespace orv;
using namespace orv::test;

namespace {

enum class StopAt { FirstLine, Commit };

// Answers OK to every question, and stops the process at the moment asked for.
class StoppingUiHost : public ScriptedUiHost {
public:
    // Every question is answered OK, the boxes that close by themselves inside a posting too.
    explicit StoppingUiHost(StopAt at) : m_at(at)
    {
        for (int i = 0; i < kAnswers; ++i)
            answers.enqueue(vbOK);
    }
    void setProgressValue(int v) override
    {
        if (m_at == StopAt::FirstLine && v > 0)
            stop();
    }
    void setProgressVisible(bool v) override
    {
        // A refusal hides the pane too, after its message.
        if (m_at == StopAt::Commit && m_shown && !v && messages.isEmpty())
            stop();
        m_shown = v;
    }

private:
    static constexpr int kAnswers = 100;
    [[noreturn]] static void stop()
    {
        std::fputs("posting\n", stdout);
        std::fflush(stdout);
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(60));
    }
    StopAt m_at;
    bool m_shown = false;
};

} // namespace

int main(int argc, char** argv)
{
    setUpProcess();
    QCoreApplication app(argc, argv);
    if (argc != 8) {
        std::fputs("usage: orv_posting_crash_child <data folder> <connection> <approve|rollback> <kind> <document> <user> <line|end>\n", stderr);
        return 64;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString connection = QString::fromLocal8Bit(argv[2]);
    const bool approve = qstrcmp(argv[3], "approve") == 0;
    const auto kind = PostingMix::Kind(std::atoi(argv[4]));
    const int doc = std::atoi(argv[5]);
    const int user = std::atoi(argv[6]);
    const StopAt at = qstrcmp(argv[7], "line") == 0 ? StopAt::FirstLine : StopAt::Commit;
    try {
        PathRoots roots;
        roots.documents = folder + QStringLiteral("/docs");
        roots.programs = folder + QStringLiteral("/programs");
        roots.program = folder + QStringLiteral("/programs/orv3");
        QDir().mkpath(roots.documents);
        StoppingUiHost host(at);
        Context ctx(host, Paths(roots));
        ctx.setSystemLocale(QLocale::c());
        if (!openLocalDatabases(ctx))
            return 2;
        auto main = std::make_unique<Connection>();
        if (!main->open(connection)) {
            std::fprintf(stderr, "%s\n", qPrintable(main->lastErrorText()));
            return 2;
        }
        main->setRetryPolicy(mainRetryPolicy(ctx));
        ctx.setMainConnection(std::move(main));
        ctx.setActiveUser(user);
        PostingMix mix(ctx, {0, 0, 0, 0, user, {}}, 0);
        mix.setInteractive(true);
        const bool done = approve ? mix.approve(kind, doc) : mix.rollBack(kind, doc);
        return done ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
