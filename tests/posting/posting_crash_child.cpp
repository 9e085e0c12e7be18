// A workstation that posts until it is killed, for the crash test: it opens its local databases
// and the main database, then approves new documents of every kind in turn and rolls back
// standing ones at random, as from a window, every question answered OK, for as long as it
// lives. It tells where it is on standard output, one line a moment, written before the moment
// comes:
//   ready                                      the workstation is open
//   begin <approve|rollback> <kind> <document> <its audit-journal entries of what happened>
//   commit                                     the posting is done, its commit comes next
//   committed                                  the commit went through
//   done <1|0>                                 the posting ended, committed or not
//
// usage: orv_posting_crash_child <data folder> <main connection string> <user> <seed>
//                                <department> <other department> <partner> <article> <product>
//                                <goods>...
// It ends by itself only when its parent is gone (0), on a wrong call (64), or when the
// workstation could not start (2).
#include "db/error.h"
#include "posting/posting_load_mix.h"
#include "session/local_databases.h"
#include "session/main_connection.h"
#include "support/scripted_ui.h"
#include "workstation/paths.h"
#include "workstation/process_setup.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <unistd.h>

using namespace orv;
using namespace orv::test;

namespace {

// Every question is answered OK, the boxes that close by themselves inside a posting too; and
// nothing is kept of them, for a workstation that runs on.
class AnsweringUiHost : public ScriptedUiHost {
public:
    int showMessage(const MessageRequest&) override { return vbOK; }
    void setStatusText(const QString&) override {}
};

void say(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The document's audit-journal entries that say something happened (not those of a posting
// marked rolled back).
int journalRows(Context& ctx, int doc)
{
    return ctx.local(LocalDatabase::Journal)
        .scalar(QStringLiteral("select count(*) from sys_jrn where nakl_number = ? and name_oper not like '%(rolled back)'"), {doc})
        .toInt();
}

} // namespace

int main(int argc, char** argv)
{
    setUpProcess();
    QCoreApplication app(argc, argv);
    if (argc < 11) {
        std::fputs("usage: orv_posting_crash_child <data folder> <connection> <user> <seed> <department> <other> <partner> <article> <product> <goods>...\n",
                   stderr);
        return 64;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString connection = QString::fromLocal8Bit(argv[2]);
    const int user = std::atoi(argv[3]);
    const auto seed = std::uint32_t(std::strtoul(argv[4], nullptr, 10));
    PostingMix::Places places{std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7]), std::atoi(argv[8]), user, {}, std::atoi(argv[9])};
    for (int i = 10; i < argc; ++i)
        places.goods << std::atoi(argv[i]);
    try {
        PathRoots roots;
        roots.documents = folder + QStringLiteral("/docs");
        roots.programs = folder + QStringLiteral("/programs");
        roots.program = folder + QStringLiteral("/programs/orv3");
        QDir().mkpath(roots.documents);
        AnsweringUiHost host;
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
        PostingMix mix(ctx, places, seed);
        mix.setInteractive(true);
        // Each start numbers its documents apart from the others'.
        mix.numberFrom(int(seed % 20000) * 100000);
        mix.setCommitMarks([](const char* moment) { say(moment); });
        int next = int(seed % std::size(PostingMix::kKinds));
        say("ready");
        while (getppid() != 1) {
            QList<QPair<PostingMix::Kind, int>> standing = mix.standing();
            const bool approve = standing.isEmpty() || mix.uniform(0, 9) < 6;
            PostingMix::Kind kind;
            int doc = 0;
            if (approve) {
                // The kinds take turns, each start beginning at another, so that short lives
                // too post every kind between them.
                kind = PostingMix::kKinds[next++ % int(std::size(PostingMix::kKinds))];
                doc = mix.make(kind);
                if (!doc)
                    continue;
            } else {
                const auto p = standing.at(mix.uniform(0, int(standing.size()) - 1));
                kind = p.first;
                doc = p.second;
            }
            say(QByteArray(approve ? "begin approve " : "begin rollback ") + QByteArray::number(int(kind)) + ' ' + QByteArray::number(doc) + ' '
                + QByteArray::number(journalRows(ctx, doc)));
            const bool done = approve ? mix.approve(kind, doc) : mix.rollBack(kind, doc);
            say(QByteArray("done ") + (done ? "1" : "0"));
            if (done && !approve && kind != PostingMix::Kind::Reservation && kind != PostingMix::Kind::CurrencyRevaluation)
                mix.discard(doc);
            else if (!done && approve && kind != PostingMix::Kind::Reservation)
                mix.discard(doc);
        }
        return 0;
    } catch (const Error& e) {
        std::fprintf(stderr, "%s [%s] %s\n", e.what(), qPrintable(e.info().procedure), qPrintable(e.statement()));
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
