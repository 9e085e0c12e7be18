#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "db/row_batch.h"
#include "db/statement.h"

#include <optional>

namespace orv {

class Context;
class Session;
class Recordset;

// Goods leave a batch by consuming the receipts that brought them in: each incoming line
// (the receipt's line, its kol_current the part the batch still holds) gives up what the issue
// takes, and every incoming line touched gets one issue row in the stock journal naming it.
// Shipments and transfers issue their goods lines through this one walk.
//
// The walk of a document sends as little as it can: the incoming lines of all the document's
// batches that hold stock are read together at the first line that needs them and kept (of a
// batch whose oldest such line covers the document's lines on it, that line alone; of the other
// batches all of them, in a second read), what the walk leaves on an incoming line is kept for
// the later lines, and the incoming lines' new quantities and the issue rows are held back and
// written together by finish(). A line the kept lines cannot serve (its batch was not among them
// or holds nothing any more, a batch's oldest line alone no longer covers it, or an earlier line
// of the document brought stock into it) reads its batch's incoming lines as they stand, after
// what is held back has been written; a line naming its incoming line reads that line and lays
// over it what the walk left there.
//
// On the server each batch's oldest incoming line holding stock (the first its lines take from)
// is locked as it is read; the other kept lines are read without a lock: then the ones the
// document's lines on each batch will draw on by the quantities read (all of them when they do
// not cover the batch's lines) are locked in one statement and read again, and the walk goes on
// the locked values only. A line that would reach a kept line not locked yet (stock taken
// meanwhile, or a line needing more than its batch's lines were reckoned to) first locks every
// kept line of its batch. Locking every line with stock instead would write each of their rows
// on the server, however many receipts the batch's history holds.

// The document line being issued, as the walk needs it.
struct IssueLine {
    int naklNumber = 0;       // the issuing document
    int listNumber = 0;       // the line
    int reestrNumber = 0;     // the batch it is issued from
    double kol = 0;
    double cenaRozn = 0;
    double cenaDol = 0;
    QString serialNumber;
    int listPrihNumber = 0;   // the incoming line the line names; 0: oldest first
    QString tovarName;        // for the messages
    int position = 0;         // the line's ordinal in the document, for the messages
};

// What every issue row of the document carries besides the line's own values.
struct IssueRowStamp {
    int naklType = 0;
    QVariant dateMove;        // the document's posting date
    int reestr2Number = 0;    // the batch at the other end of a transfer; 0 otherwise
    QVariant fiscalDocument;  // Null leaves the column's default
};

// The columns of a stock-journal row as the postings write it (issue and receipt rows alike), in
// the order their values are given; `fiscal` adds fiscal_document last.
QStringList stockJournalColumns(bool fiscal = false);

// The read of each batch's oldest incoming line with stock that a document's lines issue from,
// the first the walk takes from (what a posting may read ahead).
SqlStatement leadingIncomingRead(Session& session, int naklNumber);

// What the walk took for one line: the quantity and its purchase value in both currencies.
struct IssuedStock {
    double kol = 0;
    double value = 0;
    double valueDol = 0;
};

// The issue of one document's lines at one department, in one user's name.
class StockIssue {
public:
    StockIssue(Context& ctx, int department, int userNumber);

    // Takes `line.kol` from the batch's receipts: the incoming line the line names (it must lie
    // at the department and, for serial-numbered goods, carry the line's serial number), else
    // the batch's incoming lines that still hold stock, oldest receipt first and by line number
    // on one date (all of them when none holds any). A line needing more than the batch holds
    // asks 84 (not on the unattended shop server) and needs the user's right to negative stock
    // (230); the last incoming line then takes the excess and goes negative. With the user's
    // purchase-price floor, an incoming line bought above the line's sale prices refuses (231,
    // 232). The incoming lines the walk takes from are locked before it reads their quantities.
    //
    // `batch` stands on the line's batch, locked by the caller, as it was before this line; the
    // walk does not change it. A transfer's `stamp.reestr2Number` is the batch the line brings
    // its goods into: a later line issuing from that batch reads its incoming lines anew from
    // the database, so the caller's receipt row and incoming line for it must be written by
    // then. Answers false after a refusal's message (what was written or held back is the
    // caller's to roll back); `issued` is what was taken. A failure raises.
    bool issue(const IssueLine& line, const Recordset& batch, const IssueRowStamp& stamp, IssuedStock& issued);

    // Writes what the walk still holds back of the lines issued so far: the incoming lines'
    // quantities and the issue rows. Called after the last line, before anything reads the stock
    // journal or the incoming lines of the document.
    void finish();

    // A Job line (a service) takes nothing from receipts: one issue row of the line's quantity
    // without purchase prices or receipt.
    void issueJob(const IssueLine& line, const IssueRowStamp& stamp);

    // An incoming line as the walk reads it.
    struct Incoming {
        QVariant naklNumber;
        QVariant listNumber;
        double kolCurrent = 0;
        double cenaOpt = 0;
        double cenaOptDol = 0;
        bool locked = true;   // false: read on the server without a lock, not to be walked on yet
    };

private:
    // The checks of a line naming its incoming line, and the number of receipt rows naming it;
    // false after a refusal.
    bool namedCandidates(const IssueLine& line, const Recordset& batch, int& rows);
    // The incoming lines an oldest-first walk goes through, in their order; false after a refusal.
    bool oldestCandidates(const IssueLine& line, QVector<Incoming>& candidates);
    // The kept incoming lines of the batch that still hold stock; false when the kept ones cannot
    // serve the line.
    bool keptCandidates(int naklNumber, int reestrNumber, QVector<Incoming>& candidates);
    void readDocumentCandidates(int naklNumber);
    // Locks the kept incoming lines named (on the server), takes their values as they stand
    // under the lock and drops those that hold nothing any more.
    void lockKept(const QVariantList& listNumbers);
    // Locks every kept incoming line of the batch not locked yet.
    void lockKeptBatch(int reestrNumber);
    // The incoming lines, of `candidates` in their order, that a walk taking `need` reaches.
    QVector<int> reached(const QVector<Incoming>& candidates, double need) const;
    // Whether the incoming lines hold `need` together, as the walk left them.
    bool covers(const QVector<Incoming>& candidates, double need) const;
    // The incoming line's quantity as the walk left it, or as read.
    double currentOf(const Incoming& incoming) const;
    void appendRow(const IssueLine& line, const IssueRowStamp& stamp, double kol, const Incoming* incoming);
    // Writes what is held back; before every read of the stock journal or the incoming lines.
    void writeHeld();
    // Whether the batch's goods item asks for serial numbers: as the batch was read with it, or
    // else the items of the document's batches are read together at the first line that asks.
    bool checksSerial(int naklNumber, const Recordset& batch);
    // The user's purchase-price floor, read at the first line that needs it.
    bool priceFloor();

    Context& m_ctx;
    const int m_department;
    const int m_user;
    std::optional<bool> m_priceFloor;
    QHash<int, bool> m_serialChecks;
    int m_serialChecksOf = 0;   // the document m_serialChecks belong to

    // Read at the first line that walks oldest first: each batch's incoming lines that held
    // stock then, in the walk's order.
    QHash<int, QVector<Incoming>> m_kept;
    QSet<int> m_leadingOnly;    // batches whose oldest line covered the document's lines: kept alone
    int m_keptOf = 0;           // the document m_kept belongs to; 0: not read
    QSet<int> m_received;       // batches an earlier line brought stock into
    QHash<int, double> m_left;  // what the walk left on an incoming line, by its number
    RowsUpdate m_incomingWrites;
    RowsInsert m_rows;          // issue rows leaving fiscal_document at its default
    RowsInsert m_fiscalRows;    // issue rows naming their fiscal document
};

} // namespace orv
