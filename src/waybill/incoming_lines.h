#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

#include "db/recordset.h"

namespace orv {

class Context;
class Session;

// The lines of an incoming waybill (purchase invoice, return report) while they are typed:
// filling a line from a goods item, finding the goods of a typed code, keeping quantities,
// packs and the two currencies of each price in step, and converting purchase prices when the
// document's rate changes. The routines work on one line through LineRow, so the window's
// grid row and a plain recordset row are served alike; they raise on a failed read or write.

// One line as the routines read and write it, by field name. Null reads as empty.
class LineRow {
public:
    virtual ~LineRow() = default;
    virtual QVariant value(const QString& field) const = 0;
    virtual void setValue(const QString& field, const QVariant& value) = 0;
    // Whether the loose-units column kol_add is shown; while it is hidden kol_add stays 0.
    virtual bool looseUnitsShown() const = 0;
};

// The current row of a recordset (which goes into editing at the first write).
class RecordsetLineRow : public LineRow {
public:
    RecordsetLineRow(Recordset& rows, bool looseUnitsShown) : m_rows(rows), m_looseUnits(looseUnitsShown) {}
    QVariant value(const QString& field) const override;
    void setValue(const QString& field, const QVariant& value) override;
    bool looseUnitsShown() const override { return m_looseUnits; }

private:
    Recordset& m_rows;
    bool m_looseUnits;
};

// What the line routines read of the open document's header.
struct IncomingHeader {
    int naklNumber = 0;
    int naklType = 0;
    int pointNumber = 0;    // the receiving department (point1_number)
    int priceLevel = 0;     // cena_rozn_select: 0 the batch's own price, 1 to 15 the card's level
    double rate = 1;        // kurs: home units per unit of the second currency
};

// The header as the routines read it from the window's header record (Null reads as 0; the
// rate as effectiveRate gives it).
IncomingHeader incomingHeaderOf(Context& ctx, const std::function<QVariant(const QString& field)>& headerValue);

// The document's lines from the named query NaklPrihodPerechQuery in list_number order, written
// to table list by list_number. Raises when the query is missing or fails.
RecordsetPtr openIncomingLines(Context& ctx, int naklNumber);

// Fills the line from the goods card: goods and document numbers, pack size, the proposed
// quantity split into packs and loose units, tare, volume, weight, the sale price pair of the
// document's price level (the price of the goods' fullest batch at the receiving department for
// level 0, the card's level 1 when there is none) converted by the current rate, and batch 0.
// Purchase prices are kept, empty ones become 0. A goods number without a card changes nothing.
void PrihRecordFill(Context& ctx, const IncomingHeader& header, int tovarNumber, LineRow& row);

// How a code typed into the code column was found.
enum class CodeMatch {
    Refused,         // empty, a short weight code, a weight code without its barcode: no message
    NotFound,        // a barcode no goods item has
    Article,         // tovar.articul equals the code
    WeightBarcode,   // "25" + 11 more characters: the goods of the code's first seven characters
    Barcode,         // a barcode beginning with the code
};

struct FoundCode {
    CodeMatch match = CodeMatch::Refused;
    int tovarNumber = 0;
    int tovarCodeNumber = 0;   // -1 for an article
    double weight = 0;         // the weight a weight code carries, in kilograms
    bool found() const { return match == CodeMatch::Article || match == CodeMatch::WeightBarcode || match == CodeMatch::Barcode; }
};

// Looks the trimmed code up: an exact article first, then a weight code, then a barcode prefix.
// The code is bound as a value; in the prefix pattern its own "%", "_" and "\" match themselves.
FoundCode findLineCode(Session& session, const QString& typedCode);

// Writes a found code into the line (document, code row, goods), fills it, and for a weight
// code replaces the proposed quantity by the weight.
void applyLineCode(Context& ctx, const IncomingHeader& header, const FoundCode& code, LineRow& row);

// The fields whose typed text is a number (an emptied cell is stored as 0).
bool isLineNumberField(const QString& field);

// After the field was changed in the line: empties become 0; a quantity splits into packs and
// loose units, packs or pack size give the quantity, loose units are added to the packs; a
// purchase price gives its twin by the document rate and, when the document markup (a fraction,
// above 0) or the card's rule for the document's price level applies, the sale price pair;
// a sale price gives its twin by the current rate. Other fields change nothing.
void recalculateLine(Context& ctx, const IncomingHeader& header, double docMarkUp, const QString& field, LineRow& row);

// The document rate to convert with: the stored one, or the current rate when it is empty, 0
// or less.
double effectiveRate(Context& ctx, const QVariant& storedRate);

// Converts every line's purchase price to the other currency by the rate (the second-currency
// price leads in second-currency mode), rounding to cents and back when "kurs_cena_round" is on.
// Sale prices are not touched. All lines or none are written.
void convertPurchasePrices(Context& ctx, Recordset& lines, double rate);

// Deletes the document lines, all or none.
void deleteLines(Session& session, const QList<int>& listNumbers);

} // namespace orv
