#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace orv {

class Connection;
class Context;
struct ErrorInfo;
struct HeldJournalRows;
struct TranslationState;
namespace report {
struct LoginMemo;
}

// The working-state values the error report prints (and the message journal records with each
// message shown). Each is written by the window or command that owns it, when it is shown or
// acts; nothing else reads them: a command takes what it acts on from the window it was issued
// on, so a read elsewhere does not compile.
class WorkingState {
public:
    void setActiveDocNumber(int document) { ActiveDocNumber = document; }
    void setActiveTovarNumber(int goods) { ActiveTovarNumber = goods; }
    void setActiveClientNumber(int client) { ActiveClientNumber = client; }
    void setActiveReestrNumber(int batch) { ActiveReestrNumber = batch; }
    void setDoFullRefresh(bool full) { DoFullRefresh = full; }
    void setDoMenuCmd(int command) { DoMenuCmd = command; }
    void setCallForm(const QString& form) { CallForm = form; }
    // The grid that has become the active one (empty for none), and a grid that is no longer
    // active: the name is cleared only when it is still that grid's, since the next window may
    // already have put its own.
    void setActiveDBGrid(const QString& grid) { ActiveDBGrid = grid; }
    void withdrawActiveDBGrid(const QString& grid)
    {
        if (ActiveDBGrid == grid)
            ActiveDBGrid.clear();
    }

private:
    friend bool AppendErrorReport(Context& ctx, const QString& procedure, int controlNumber, const ErrorInfo& error);
    friend void journalMessage(Context& ctx, const QString& text);
    // Defined by the tests alone, which check what the windows and commands record.
    friend struct WorkingStateProbe;

    int ActiveDocNumber = 0;
    int ActiveTovarNumber = 0;
    int ActiveClientNumber = 0;
    bool DoFullRefresh = false;
    int DoMenuCmd = 0;
    int ActiveReestrNumber = 0;
    QString ActiveDBGrid;     // name of the active grid, empty for none
    QString CallForm;
    QString ActiveKatKey;
    int MsgButtonValue = 0;
    QString ViborOwner;       // name of the window, empty for none
    bool FastReportOpen = false;
    bool FirstFindInReport = false;
    QString CallControl;
};

// What belongs to the work on one main database: the connection, whether a transaction is open
// on it, the logged-in user and the settings read from the database at start-up.
class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The main database connection. mainConnection() raises "object is closed" while there is
    // none; a replaced connection is closed, and recordsets opened on it refuse further use.
    // hasMainConnection() tells whether one is there and open.
    bool hasMainConnection() const;
    Connection& mainConnection() const;
    Connection* mainConnectionIfAny() const { return m_main.get(); }
    void setMainConnection(std::unique_ptr<Connection> connection);

    // Whether a transaction is open on the main connection, and whether it is a posting's
    // (the approval or roll-back of a document). Both read the connection's own state.
    bool inTransaction() const;
    bool inPosting() const;

    int activeUser() const { return m_activeUser; }
    void setActiveUser(int userNumber) { m_activeUser = userNumber; }

    // The current department, 0 for none: remembered between runs, set by the windows that show
    // one (the journal and stock register trees, a document's own department, the department list)
    // and read by the commands that act in it (rights, journal entries, new documents).
    int activePointNumber() const { return m_activePointNumber; }
    void setActivePointNumber(int point) { m_activePointNumber = point; }

    // The current department group, 0 for none: the journal and the stock register set it with
    // the department the user picks in their trees, and list the group's departments when no
    // department is current.
    int activeCliGroupNumber() const { return m_activeCliGroupNumber; }
    void setActiveCliGroupNumber(int group) { m_activeCliGroupNumber = group; }

    // The current goods category, 0 for none: set by the windows that show one (the goods list's
    // tree, the goods card's category, a terminal import's category for the items it makes) and
    // read where a new goods item is made, which goes into it.
    int activeKatNumber() const { return m_activeKatNumber; }
    void setActiveKatNumber(int category) { m_activeKatNumber = category; }

    WorkingState& state() { return m_state; }
    const WorkingState& state() const { return m_state; }

    // -1 when the documents are priced in the second currency (the global "val_p" as read once
    // at start-up), else 0.
    int valP() const { return m_valP; }
    void setValP(int valP) { m_valP = valP; }

    // Display names of the goods price levels 1 to 15, read at start-up; a level without a name
    // here reads as its price column's own name.
    const QStringList& priceListNames() const { return m_priceListNames; }
    void setPriceListNames(const QStringList& names) { m_priceListNames = names; }

    // The time of day (in days, 0.5 = noon) at which the business date turns over on a server
    // database, in the server's UTC; may exceed one day (29:00 is 1 day and 5 hours).
    double timeOfDateChange() const { return m_timeOfDateChange; }
    void setTimeOfDateChange(double days) { m_timeOfDateChange = days; }

    // Told the business date each time it is read (the status bar's date pane).
    void setActiveDateListener(std::function<void(const QDate&)> listener) { m_activeDateListener = std::move(listener); }
    void activeDateRead(const QDate& date) const
    {
        if (m_activeDateListener)
            m_activeDateListener(date);
    }

    // Told when the production of a workshop's shipment makes a production act for a document
    // dated `date`, once the posting's transaction has ended (the windows follow: the document
    // list shows production acts up to that date, the production act window lets its act go).
    void setProductionActListener(std::function<void(const QDate&)> listener) { m_productionActListener = std::move(listener); }
    void productionActMade(const QDate& date) const
    {
        if (m_productionActListener)
            m_productionActListener(date);
    }

    // The interface language's word table and the message routine's hooks; made on first use.
    TranslationState* translation() const { return m_translation.get(); }
    void setTranslation(std::shared_ptr<TranslationState> state) { m_translation = std::move(state); }

    // How this session's report connections log in to the main database, found once
    // (platform/report/report_connection.h); none until the first report connection.
    report::LoginMemo* reportLogin() const { return m_reportLogin.get(); }
    void setReportLogin(std::shared_ptr<report::LoginMemo> memo) { m_reportLogin = std::move(memo); }

    // Whether the user was told this session that the program's login on the server may make
    // roles (the warning comes once).
    bool toldLoginMayMakeRoles() const { return m_toldLoginMayMakeRoles; }
    void setToldLoginMayMakeRoles() { m_toldLoginMayMakeRoles = true; }

    // Audit-journal rows of the posting transaction that is open, stored once it ends; none
    // while no posting transaction is open.
    HeldJournalRows* heldJournalRows() const { return m_heldJournalRows.get(); }
    void setHeldJournalRows(std::shared_ptr<HeldJournalRows> rows) { m_heldJournalRows = std::move(rows); }
    std::shared_ptr<HeldJournalRows> takeHeldJournalRows() { return std::move(m_heldJournalRows); }

    // What the posting transaction that is open does outside the database once it has
    // committed (a file put in place for a peer), in order; see AfterPostingCommit.
    std::vector<std::function<void()>>& afterPostingCommit() { return m_afterPostingCommit; }

    // A question of the posting transaction that is open which closed itself unanswered (its
    // message number and life time in seconds); the user is told of it once the posting has
    // been rolled back. Number 0: none.
    struct UnansweredQuestion {
        int number = 0;
        int seconds = 0;
    };
    UnansweredQuestion& unansweredQuestion() { return m_unansweredQuestion; }

private:
    std::unique_ptr<Connection> m_main;
    int m_activeUser = 0;
    int m_activePointNumber = 0;
    int m_activeCliGroupNumber = 0;
    int m_activeKatNumber = 0;
    WorkingState m_state;
    int m_valP = 0;
    QStringList m_priceListNames;
    double m_timeOfDateChange = 0;
    std::function<void(const QDate&)> m_activeDateListener;
    std::function<void(const QDate&)> m_productionActListener;
    std::shared_ptr<TranslationState> m_translation;
    std::shared_ptr<report::LoginMemo> m_reportLogin;
    bool m_toldLoginMayMakeRoles = false;
    std::shared_ptr<HeldJournalRows> m_heldJournalRows;
    UnansweredQuestion m_unansweredQuestion;
    std::vector<std::function<void()>> m_afterPostingCommit;
};

} // namespace orv
