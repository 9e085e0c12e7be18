#pragma once
#include <QList>
#include <QString>
#include <optional>

namespace orv {

class Context;

// The price drop-down of a waybill line's price cell: the prices the goods item had before
// (newest first, dated day/month/year), then for a sale price the batch's own price and the
// fifteen price levels of the goods card, labelled with the level names. The rows are worked
// out when the drop-down opens and held in memory until the next opening.

// The line's price cells that have the drop-down.
enum class PriceCell { Purchase, PurchaseSecond, Sale, SaleSecond };

// The cell of a line field (cena_zak, cena_zak_dol, cena_rozn, cena_dol, letter case ignored);
// none for any other field.
std::optional<PriceCell> priceCellOf(const QString& field);

// One row: the price as text in the general number format, and its date or label.
struct PriceChoice {
    QString price;
    QString comment;
};

struct PriceChoices {
    QList<PriceChoice> rows;
    // How many of the rows are earlier prices (they come first).
    int historyRows = 0;
};

// What the drop-down is filled for: the line's goods item and batch, the document's department
// (point1_number) and partner (point2_number). A goods number of 0 or less gives no rows.
struct PriceChoiceRequest {
    PriceCell cell = PriceCell::Sale;
    int tovarNumber = 0;
    int reestrNumber = 0;
    int pointNumber = 0;
    int partnerNumber = 0;
};

// The incoming waybill's drop-down. A purchase price offers the prices the goods came in at at
// the department since the first day of the document view; a sale price offers the sale prices
// of goods from this department and partner, then the price of the goods' fullest batch at the
// department (when it has one), then the card's fifteen levels.
// Rows are appended to `into` as they are read: a failure (a missing named query, a failed
// read, a goods item without a card) raises under "cena_list_DropDownOpen" and leaves the rows
// read until then.
void fillIncomingPriceChoices(Context& ctx, const PriceChoiceRequest& request, PriceChoices& into);

// The outgoing waybill's drop-down of a sale price cell: the prices at which the goods item
// went from this department to this partner, then the line batch's own price and the card's
// fifteen levels. A purchase price cell has no rows. A line batch that does not exist raises,
// as above.
void fillOutgoingPriceChoices(Context& ctx, const PriceChoiceRequest& request, PriceChoices& into);

// The order's drop-down. A purchase price offers what the incoming waybill's does; a sale price
// offers the sale prices of goods between this department and partner in the order's direction
// (`incoming` for a purchase order), then the card's fifteen levels labelled under `window`.
// Failures raise as above.
void fillOrderPriceChoices(Context& ctx, const PriceChoiceRequest& request, bool incoming, const QString& window, PriceChoices& into);

// The production act's drop-down of a sale price cell: the sale prices of the goods item between
// the act's two departments, newest first, then the card's first five levels labelled under
// `window`. A purchase price cell and a line without goods have no rows. Failures raise as above.
void fillProductionPriceChoices(Context& ctx, const PriceChoiceRequest& request, const QString& window, PriceChoices& into);

} // namespace orv
