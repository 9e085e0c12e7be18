#pragma once
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "workstation/paths.h"

namespace orv {

class Connection;
class UiHost;
class LocalParams;
struct HeldJournalRows;
struct TranslationState;

// The working-state globals that the error report prints; each is written by the window or
// command that owns it.
struct WorkingState {
    int ActiveDocNumber = 0;
    int ActiveTovarNumber = 0;
    int ActiveKatNumber = 0;
    QString ActiveKatKey;
    int ActiveClientNumber = 0;
    int ActivePointNumber = 0;
    bool DoFullRefresh = false;
    int DoMenuCmd = 0;
    int ActiveReestrNumber = 0;
    int MsgButtonValue = 0;
    QString ActiveDBGrid;     // name of the active grid, empty for none
    int NoProfitColor = 0;
    int NullProfitColor = 0;
    QString ViborOwner;       // name of the window, empty for none
    bool FastReportOpen = false;
    bool FirstFindInReport = false;
    QString NewValueFormat;
    QString CallForm;
    QString CallControl;
};

// Everything one workstation holds while it runs: its connections, its switches and its
// working state. The program owns one; a test may run two against one database.
class Context {
public:
    Context(UiHost& ui, Paths paths);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    UiHost& ui;
    Paths paths;

    // The main database connection; none until the first successful open.
    std::unique_ptr<Connection> dbs;
    // The local workstation databases in the data folder.
    std::unique_ptr<Connection> settings_connection;
    std::unique_ptr<Connection> filter_connection;
    std::unique_ptr<Connection> lp_connection;
    std::unique_ptr<Connection> reports_connection;
    std::unique_ptr<Connection> journal_connection;

    bool in_transaction = false;     // a posting transaction is open on the main connection
    bool shop_server_mode = false;   // unattended import workstation
    int ActiveUserNumber = 0;
    double numeric_date_offset = 0;
    // -1 when the documents are priced in the second currency, else 0: the global "val_p" as
    // the main window reads it once at start-up (Val_P).
    int current_val_p = 0;
    WorkingState state;

    // Display names of the goods price levels 1 to 15, filled by the main window at start-up;
    // a level without a name here reads as its price column's own name.
    QStringList price_list_names;
    // The interface language's word table and the message routine's hooks (src/lang); made on
    // first use and kept for the run.
    std::shared_ptr<TranslationState> translation;

    // The workstation parameters (one cursor for the life of the program).
    LocalParams& localParams();

    // The workstation's clock and regional settings; tests replace them.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    QLocale systemLocale = QLocale::system();

    // The time of day (in days, 0.5 = noon) at which the business date turns over on a server
    // database, in the server's UTC; may exceed one day (29:00 is 1 day and 5 hours). Set at
    // start-up after the login.
    double time_of_date_change = 0;
    // Called with the business date each time it is read, for the status bar's date pane; the
    // shell sets it once the pane exists.
    std::function<void(const QDate&)> showActiveDate;
    // Audit-journal rows of the posting transaction that is open, written once it ends; none
    // while no posting transaction is open.
    std::shared_ptr<HeldJournalRows> held_journal_rows;

    QString DefaultPath() const { return paths.DefaultPath(); }

private:
    std::unique_ptr<LocalParams> m_localParams;
};

} // namespace orv
