#pragma once
#include <QString>
#include <QStringList>
#include <memory>

#include "exchange/import_outcome.h"

namespace orv {

class Context;
class TransportView;

// The timer the cycle runs on: stopped while a tick runs, armed again at its end, so that the
// interval counts from the end of a tick.
class CycleTimer {
public:
    virtual ~CycleTimer() = default;
    virtual void stop() = 0;
    // Arms the timer with the workstation's cycle interval; raises when that cannot be read.
    virtual void rearm() = 0;
    // Arms the timer with the default interval, whatever the workstation holds.
    virtual void rearmWithDefault() = 0;
};

// What the cycle reaches of the program around it, beside its timer.
class CycleSurroundings {
public:
    virtual ~CycleSurroundings() = default;

    // The one-way catalogue replication from the franchise service.
    virtual void replicateCatalogue() = 0;
    // The progress window of the FTP step; null keeps the transfer out of sight.
    virtual std::unique_ptr<TransportView> transportView() = 0;
};

// The unattended import cycle of a shop-server workstation. One tick:
//   1. the catalogue replication, on the first tick and every 100th after it;
//   2. the exchange folder's "arh" and "err" (made when missing; the folder itself is not);
//   3. with UseFTPTransport on, the download of "*.grr" and then "*.zip" from the FTP server;
//   4. the import of every cash-check file ("*.GRR");
//   5. the extraction of every exchange-document archive ("*.OrvDoc.zip");
//   6. the import of every exchange-document file ("*.OrvDoc");
//   7. the timer armed again.
// A cash-check file that fails unexpectedly ends the tick (it is in "err" by then, the other
// files wait for the next tick). A file whose import meets a passing failure of the database (a
// lost link, a full disk, a deadlock) stays where it is and ends the tick too, the files after
// it waiting with it; a link to the server found lost at the start of the imports is opened
// again first, and while the server does not answer the imports wait. The log says so once,
// however many files and ticks the database fails, until an import goes through again. A
// failure of the tick itself is logged, and the timer is armed again whatever happened: when
// the workstation's interval cannot be read, with the default one, which the log says once
// until the interval can be read again.
class ShopServerCycle {
public:
    ShopServerCycle(Context& ctx, CycleTimer& timer, CycleSurroundings& surroundings);

    void ServerCycleTimer_Timer();
    // Ticks since the program started.
    qint64 tickCount() const { return m_ticks; }

    // Extracts the archives of the list, each on its own.
    void UnzipOrvDocFiles(const QStringList& names);
    // Extracts one archive into its folder, entries' folders dropped. An archive may hold
    // exchange documents ("*.OrvDoc") and nothing else, at most 10,000 entries: one that holds
    // another file or more entries is refused whole and goes to "err". Its entries are extracted
    // into a private folder first and then moved in, never over a file of the folder; an
    // archive whose entries all came in is deleted. One that holds no readable entry, repeats a
    // name, or whose extraction failed (a damaged, encrypted or oversized entry) goes to "err".
    // One with an exchange document whose name a file of the folder still holds waits for the
    // next tick.
    void UnzipOrvDocFile(const QString& folder, const QString& fileName);
    // Imports the exchange documents of the list, each on its own: false when one waits for the
    // database, which leaves the rest for the next tick.
    bool ImportOrvDocFiles(const QStringList& names);

private:
    void tick();
    void armAgain();
    void fetchByFtp(const QString& folder);
    // Whether the database is there for the imports: a lost link to the server is opened again.
    bool databaseAnswers();
    // Whether the imports go on after one that ended so: not after a wait for the database.
    bool goOnAfter(ImportOutcome outcome);

    Context& m_ctx;
    CycleTimer& m_timer;
    CycleSurroundings& m_surroundings;
    qint64 m_ticks = 0;
    bool m_armingFails = false;
    DatabaseWait m_databaseWait;
};

} // namespace orv
