#pragma once
#include <QList>
#include <QString>

#include "common/documents/doc_totals.h"

namespace orv {

class Context;
class HeaderAccess;
class Recordset;

// The open outgoing waybill's money side, as its window keeps it: the header record, the line
// recordset, the last totals and whether the transport charges were typed by hand. The header
// and lines are the window's; this holds them by reference and saves them where the document's
// rules say. Every operation leaves an approved document as it is.
class OutgoingDocument {
public:
    OutgoingDocument(Context& ctx, HeaderAccess& header);

    // The line recordset the repricing walks (replaced on every requery); none before the first.
    void setLines(Recordset* lines) { m_lines = lines; }

    int naklNumber() const;
    int typeCode() const;
    bool approved() const;

    // The last totals, as setBottomLine or the window's reload took them.
    const DocBottomLine& bottomLine() const { return m_bottomLine; }
    void setBottomLineRecord(const DocBottomLine& totals) { m_bottomLine = totals; }
    bool manualTransportCharges() const { return m_manualTransportCharges; }
    void setManualTransportCharges(bool typed) { m_manualTransportCharges = typed; }

    // The document's totals read afresh into bottomLine() and the header (discount share, sums,
    // tare, volume, weight), not saved. A failure raises under "setBottomLine".
    void setBottomLine();
    // A sales invoice or return that is not approved and whose charges were not typed: the
    // totals, then the charges at the client's transport percentage of the goods total (the
    // second currency leading when the workstation says so), the header saved. A failure raises
    // under "setTransportationCharges".
    void setTransportationCharges();

    // After a line was saved: charges, totals, the header saved. False (nothing done) for an
    // approved document, which the window reloads instead. A failure raises under
    // "perech_AfterUpdate".
    bool afterLineSaved();

    // What the header grid's "Client Discount, %" item shows after a discount mode was applied.
    struct DiscountItem {
        bool applied = false;      // false: nothing changed (approved, another type, a line without batch)
        bool visible = false;
        bool listOnly = false;
        double percent = 0;
    };
    // Applies a discount mode (cena_rozn_select: 0 fixed, 1 variable client discount, 2 to 16 a
    // price level) and discount: the client discount is the client's own for the variable mode
    // (and for the fixed one when coming from another mode), else `discount`; every line is
    // repriced from its batch, then charges and totals, all in one transaction with the header.
    // Every line's batch is found first (a line without one takes the goods item's fullest
    // batch at the issuing department); when one has none, message 81 names the first such line
    // and its position, and nothing changes. A failure raises under "DiscountTypeSet" with
    // nothing written; the window then reloads the document.
    DiscountItem DiscountTypeSet(int mode, double discount);

    // What the header grid shows after a client was applied.
    struct ClientChange {
        bool applied = false;          // false: approved, a transfer, no client or the same one
        bool rateChanged = false;      // the client's own rate was taken
        bool deliveryPointReset = false;
        DiscountItem discount;
    };
    // Makes `client` the document's client (sales invoice or return, not approved, a client
    // above 0 that is not the current one): the client's own rate when the global parameter
    // use_cli_kurs says so (the line prices follow it), the delivery point reset unless the
    // issuing department is a restaurant hall, the typed charges forgotten, and the client's
    // discount mode and percent applied to every line. A failure raises under
    // "ClientAfterSelect".
    ClientChange ClientAfterSelect(int client);

    // After the header's rate changed: every line's price twin follows the rate (the leading
    // currency's price is kept; rounded to the cent first when the global parameter
    // kurs_cena_round is on), the lines saved and the totals recomputed, in one transaction.
    // False for an approved document. A failure raises under "kurs_AfterUpdate" with nothing
    // written.
    bool kursAfterUpdate();

    // Deletes the lines (by list_number) in one transaction, then charges and totals; all or
    // none. False for an approved document. A failure raises under "perech_KeyUp".
    bool deleteLines(const QList<int>& listNumbers);

private:
    void saveHeader();
    void reprice(int mode, const QList<int>& batches);

    Context& m_ctx;
    HeaderAccess& m_header;
    Recordset* m_lines = nullptr;
    DocBottomLine m_bottomLine;
    bool m_manualTransportCharges = false;
};

// The client of a typed discount card, or 0 after the message that says why not: nothing for a
// blank text or "0", 414 for a card no client holds, 415 with the card number for a card that
// is not activated. A failure raises under "DiscountCardInput".
int clientOfDiscountCard(Context& ctx, const QString& typed);

} // namespace orv
