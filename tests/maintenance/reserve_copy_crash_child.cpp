// A workstation that makes reserve copies, or restores them, until it is killed, for the crash
// test. It opens its local databases and the file database given, then, every question answered
// OK, over and over:
//   copy:    writes the version number into the first unit of measure's name, then saves a
//            reserve copy to <copy>;
//   restore: restores the reserve copies given, one after the other, in turn.
// It tells where it is on standard output, one line a moment, written before the moment comes:
//   ready                  the workstation is open
//   copying <version>      the copy of this version begins
//   restoring <copy>       the restore of this copy begins
//   done <1|0>             it ended, done or not
//
// usage: orv_reserve_copy_crash_child <folder> <database file> copy <copy>
//        orv_reserve_copy_crash_child <folder> <database file> restore <copy>...
// It ends by itself only when its parent is gone (0), on a wrong call (64), or when the
// workstation could not start (2).
#include "db/connection.h"
#include "db/error.h"
#include "maintenance/hooked_reserve_copy_dialogs.h"
#include "maintenance/reserve_copy.h"
#include "session/local_databases.h"
#include "support/scripted_ui.h"
#include "workstation/context.h"
#include "workstation/paths.h"
#include "workstation/process_setup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <unistd.h>

using namespace orv;
using namespace orv::test;

namespace {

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

} // namespace

int main(int argc, char** argv)
{
    setUpProcess();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5 || (args.at(3) != QLatin1String("copy") && args.at(3) != QLatin1String("restore"))) {
        std::fputs("usage: orv_reserve_copy_crash_child <folder> <database file> copy|restore <copy>...\n", stderr);
        return 64;
    }
    const QString folder = args.at(1);
    const QString database = args.at(2);
    const bool copying = args.at(3) == QLatin1String("copy");
    const QStringList copies = args.mid(4);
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
        if (!main->open(QStringLiteral("Provider=SQLite;Data Source=") + database)) {
            std::fprintf(stderr, "%s\n", qPrintable(main->lastErrorText()));
            return 2;
        }
        ctx.setMainConnection(std::move(main));
        // Each restore keeps the database it replaces under a name of its own moment.
        QDateTime now(QDate(2025, 2, 1), QTime(9, 0));
        test::HookedReserveCopyDialogs dialogs;
        int next = 0;
        dialogs.onNow = [&now] { return now = now.addSecs(1); };
        dialogs.onSave = [&copies](const QString&, const QString&, const QString&) { return copies.first(); };
        dialogs.onOpen = [&](const QString&, const QString&, const QString&, const QString&) { return copies.at(next++ % copies.size()); };
        say("ready");
        for (int version = 1; getppid() != 1; ++version) {
            bool done = false;
            if (copying) {
                ctx.mainConnection().execute(QStringLiteral("update izmer set izmer_name = ? where izmer_number = 1"), {QString::number(version)});
                say("copying " + QByteArray::number(version));
                done = SaveBaseArchSub(ctx, ReserveCopyMode::Command, dialogs);
            } else {
                say("restoring " + QFile::encodeName(copies.at(next % copies.size())));
                done = RestoreBaseArchSub(ctx, dialogs);
            }
            say(QByteArray("done ") + (done ? "1" : "0"));
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
