#pragma once
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>
#include <vector>

#include "db/recordset.h"
#include "db/row_batch.h"
#include "db/statement.h"

namespace orv {

class Context;
class Session;

// What a roll-back gives back at a batch, the same for every posting that moved stock. Each
// step answers false after its message (a refusal, or Cancel to a question; the caller rolls
// back) and raises on a failure.

// One issue row (rash_prih 0) of a line.
struct IssueRow {
    QVariant jrnNumber;
    double kol = 0;
    int receipt = 0;   // the incoming line the stock was taken from (list_prih_number)
};

// A document's roll-back at the stock, read once for the whole document and written once when
// the pass over its lines ends: the incoming lines and order lines given back, the journal and
// reservation-use rows that go, the batches and the document's own lines are gathered as the lines are taken back and sent
// together by write(), before anything after the pass reads them. Made after the document's
// batches are locked: it locks the incoming lines the issue rows name, lowest number first, and
// keeps their quantities, so that lines sharing an incoming line give back onto what the earlier
// lines left; lines sharing a batch share its row in the caller's recordset.
class StockGiveBack {
public:
    enum class Sides {
        Issuing,               // the lines took stock from their batches
        Receiving,             // the lines brought stock to their batches
        IssuingAndReceiving,   // both
    };
    // `lineColumns`: the columns of the document's own lines the caller changes and saves
    // through saveLine(). The issuing side's rows are read (and the incoming lines locked) here.
    StockGiveBack(Context& ctx, int naklNumber, Sides sides, const QStringList& lineColumns = {});
    // The reads of the issuing side it makes, in their order: the issue rows, the incoming lines
    // they took from (locked) and the reservations used (what a posting may read ahead).
    static std::vector<SqlStatement> issuingReads(Session& session, int naklNumber);

    // The line's issue rows, oldest first; none is a refusal the caller shows.
    const QList<IssueRow>& issueRowsOf(int listNumber) const;

    // What an issued line took goes back: each issue row's quantity returns to the incoming
    // line it was taken from and the rows go, each reservation the line used returns to its
    // order line and to the batch and its row is deleted (a use whose order line is gone gives
    // back nothing), and the batch gets the line's quantity back and is saved. Refused when the
    // line has no issue rows (88), when they do not add up to its quantity (89) or when an
    // incoming line is gone (90). `line` stands on the line (list_number, kol, tovar_name);
    // `batch` on its batch, locked by the caller.
    bool giveBack(const Recordset& line, int position, Recordset& batch);
    // A service took one row and no stock: the row goes. Refused when there is none (88).
    bool giveServiceBack(const Recordset& line, int position);

    // The receiving side: the batch gives up `kol` and is saved; question 22 first when that
    // takes it below zero. A batch left empty waits for the check whether it goes (see write).
    bool takeReceivedBack(Recordset& batch, double kol, const QString& tovarName, int position);
    // The line's receipt row (rash_prih not 0) goes: question 24 when there is none, refusal 25
    // when there are several. The document's receipt rows are read once, when the first line asks.
    bool dropReceiptRow(int listNumber, const QString& tovarName, int position);
    // The document's line `line` stands on is saved with the rest (the columns given when made).
    void saveLine(Recordset& line);

    // Whether an earlier line left the batch empty and it waits for the check whether it goes.
    bool awaitsRemoval(int reestrNumber) const { return m_emptied.contains(reestrNumber); }
    // A waiting batch checked now, as when it was left empty: everything gathered is written
    // first. Answers whether it went.
    bool removeNow(int reestrNumber);
    // Writes everything gathered, then deletes the batches left empty that nothing names (see
    // deleteBatchIfUnused). Called when the pass over the lines ends.
    void write();

    // The server's time, read once: it stands still within the posting's transaction.
    const QDateTime& stamp() const { return m_stamp; }

private:
    struct ReservationUse {
        int orderLine = 0;
        double kol = 0;
    };
    void giveReservationsBack(int listNumber, Recordset& batch);
    void writeRows();

    Context& m_ctx;
    const int m_naklNumber;
    const QDateTime m_stamp;
    QHash<int, QList<IssueRow>> m_issueRows;
    QHash<int, double> m_incoming;   // incoming line -> kol_current as this roll-back left it
    QHash<int, QList<ReservationUse>> m_uses;
    QHash<int, double> m_orderLines;   // order line -> kol_current as this roll-back left it
    std::optional<QHash<int, QVariantList>> m_receiptRows;   // line -> its receipt rows' jrn_number

    RowsUpdate m_incomingWrites;
    RowsUpdate m_lineWrites;
    RowsUpdate m_orderLineWrites;
    RowsUpdate m_batchWrites;
    RowsDelete m_goneRows;   // the journal rows that go, by jrn_number
    RowsDelete m_goneUses;   // the reservation uses that go, by the line (list_number) that made them
    QList<int> m_emptied;      // batches left empty, in the order they were
};

// The receiving side: the batch gives up `kol` and is saved, stamped `stamp` (the server's
// time when not given); question 22 first when that takes it below zero. `left` is what the
// batch holds afterwards.
bool takeReceivedStockBack(Context& ctx, Recordset& batch, double kol, const QString& tovarName, int position, double& left, const QDateTime& stamp = {});

// The line's receipt row (rash_prih not 0) deleted: question 24 when there is none, refusal 25
// when there are several.
bool deleteReceiptRow(Context& ctx, int listNumber, const QString& tovarName, int position);

// A batch left empty goes when no journal row names it, as its batch or its second batch, and
// no line of a document other than a purchase invoice names it. Answers whether it went.
bool deleteBatchIfUnused(Session& session, int reestrNumber);
// The same for several batches in one statement; answers how many went.
int deleteBatchesIfUnused(Session& session, const QList<int>& reestrNumbers);

} // namespace orv
