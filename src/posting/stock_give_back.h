#pragma once
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include "db/recordset.h"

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

// The issuing side of a document's roll-back: what its lines took, read once for the whole
// document. Made after the document's batches are locked: it locks the incoming lines the
// issue rows name, lowest number first, and keeps their quantities, so that lines sharing an
// incoming line give back onto what the earlier lines left.
class IssuedStockGiveBack {
public:
    IssuedStockGiveBack(Context& ctx, int naklNumber);

    // The line's issue rows, oldest first; none is a refusal the caller shows.
    const QList<IssueRow>& issueRowsOf(int listNumber) const;

    // What an issued line took goes back: each issue row's quantity returns to the incoming
    // line it was taken from and the rows are deleted, each reservation the line used returns
    // to its order line and to the batch and its row is deleted (a use whose order line is gone
    // gives back nothing), and the batch gets the line's quantity back and is saved. Refused
    // when the line has no issue rows (88), when they do not add up to its quantity (89) or
    // when an incoming line is gone (90). `line` stands on the line (list_number, kol,
    // tovar_name); `batch` on its batch, locked by the caller.
    bool giveBack(const Recordset& line, int position, Recordset& batch);

    // The server's time, read once: it stands still within the posting's transaction.
    const QDateTime& stamp() const { return m_stamp; }

private:
    struct ReservationUse {
        int orderLine = 0;
        double kol = 0;
    };
    void giveReservationsBack(int listNumber, Recordset& batch);

    Context& m_ctx;
    const QDateTime m_stamp;
    QHash<int, QList<IssueRow>> m_issueRows;
    QHash<int, double> m_incoming;   // incoming line -> kol_current as this roll-back left it
    QHash<int, QList<ReservationUse>> m_uses;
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

} // namespace orv
