#pragma once
#include <QHash>
#include <QList>

#include "db/row_batch.h"

namespace orv {

class Connection;
class Context;
class Recordset;

// Stock that approved client orders reserve on a batch (their lines' kol_current, summed in the
// batch's kol_rezerv) is given up to the orders' own holder when goods leave the batch for it:
// a shipment to the client, a transfer to the department that ordered.
//
// One issuing document's use of them, gathered for the whole document: the reserving order
// lines of all the batches the document's lines name are read once, locked (after the incoming
// lines, before the partner), when the first line meets a reservation; each line uses them as
// the lines before it left them; the order lines' new quantities and the uses' rows are sent
// together by write(). Nothing but this class reads those rows during a posting.
class ReservationUse {
public:
    // The issuing document `naklNumber`, issuing at `department`; `holder` is the point the
    // orders reserve for (the shipment's client, the transfer's receiving department).
    ReservationUse(Context& ctx, int naklNumber, int department, int holder);

    // Uses, for `need` of the issuing line `issuingLine`, the reservations the holder's orders
    // placed at the department hold on the batch, oldest order first (then by order and line
    // number): each order line gives what it still holds, up to what is still needed, and each
    // use is recorded (one row per order line met, an empty one too). The batch's kol_rezerv goes
    // down by what was used, never below 0; it is set on `batch`, which stands on the batch row,
    // locked by the caller, for the caller to save. The batch is the one the issuing line names.
    //
    // Answers what stays reserved on the one order line that was used only in part (0 when none
    // was). A failure raises.
    double use(Recordset& batch, int issuingLine, double need);

    // Sends the order lines and uses gathered so far, and forgets them. Raises on failure.
    void write(Connection& connection);

private:
    struct OrderLine {
        int number = 0;
        double kol = 0;   // kol_current as this posting left it
    };
    void read();

    Context& m_ctx;
    const int m_naklNumber;
    const int m_department;
    const int m_holder;
    bool m_read = false;
    QHash<int, QList<OrderLine>> m_byBatch;   // batch -> its reserving order lines, in the order of use
    RowsUpdate m_orderLineWrites;
    RowsInsert m_uses;
};

} // namespace orv
