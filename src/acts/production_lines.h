#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

#include "db/recordset.h"
#include "waybill/incoming_lines.h"
#include "waybill/waybill_lines.h"

namespace orv {

class Context;
class Session;

// The lines of a production act (products to make) or a reverse production act (stocked
// products to take apart): what the production window's line grid shows and how a line is
// filled and recomputed, without the widgets.

inline const QString kProductionWindowName = QStringLiteral("ProdAct");

// The columns of the production line grid in their order.
namespace ProductionColumn {
enum : int {
    ListNumber,
    NaklNumber,
    Code,
    GoodsName,
    Party,
    Recipe,
    Unit,
    KolInPak,
    KolPak,
    KolAdd,
    Kol,
    CenaOpt,
    CenaOptDol,
    CenaRozn,
    CenaDol,
    SummaOpt,
    SummaOptDol,
    SummaRozn,
    SummaDol,
    Pribil,
    Comment,
    RezList1,
    RezList8 = RezList1 + 7,
    ReestrNumber,
    SerialNumber,
    TovarNumber,
    TovarCodeNumber,
    Count
};
} // namespace ProductionColumn

const std::array<LineColumnDef, ProductionColumn::Count>& productionLineColumns();

// Whether the document type is one the production window edits (17 or 20).
bool isProductionType(int naklType);
bool isReverseProduction(int naklType);

// What the line routines read of the open act's header.
struct ProductionHeader {
    int naklNumber = 0;
    int naklType = 0;
    int pointNumber = 0;
    int priceLevel = 0;   // cena_rozn_select
    double rate = 0;      // the act's own kurs
};

// The act's lines in the order they were entered, with the goods data the grid shows; written
// back to table list. Raises when they cannot be read.
RecordsetPtr openProductionLines(Context& ctx, int naklNumber);

// A product line of a production act from goods item `tovarNumber`: no quantity yet, the pack
// size of the card, no cost (the posting works it out), no batch, and the sale price of the
// card at the act's level (0 taken as 1, above 5 giving 0) with its twin at the current rate.
// A current rate of 0 or less is refused with a message and nothing is written (false).
bool ProdRecordFill(Context& ctx, const ProductionHeader& header, int tovarNumber, LineRow& row);

// A line of a reverse production act from stock batch `reestrNumber`: its goods, the item's
// default quantity of that batch split into packs, no cost, and the batch's sale prices at the
// act's level, one of them recomputed with the act's rate when that differs from the current
// one. Batch 0 (or none) gives a line without goods, pack size 1 and every number 0. A rate of
// 0 or less where one divides is refused with a message and nothing is written (false).
bool ProdReverseRecordFill(Context& ctx, const ProductionHeader& header, int reestrNumber, LineRow& row);

// The sale prices of a product line from the goods card's level (0 taken as 1, above 5 giving
// 0): in the second-currency mode the card's second-currency price leads and the home price is
// that times the current rate, otherwise the other way round; neither is rounded. A rate of 0
// or less is refused with a message and the line keeps its prices (false).
bool productionPricesFromLevel(Context& ctx, int priceLevel, LineRow& row);

// After a typed cell of the line (by its field): empties become 0, quantities, packs and loose
// units follow each other, a sale price gives its twin at the current rate, unrounded. A rate of
// 0 or less is refused with a message and the twin is not written (false).
bool productionCellEdited(Context& ctx, const QString& field, LineRow& row);

// What a typed code found: the goods, the barcode row and the weight of a weighed-goods code.
struct ProductionCode {
    int tovarNumber = 0;
    int tovarCodeNumber = 0;
    std::optional<double> weight;
};
// The goods a code typed into the code column names (the shared code lookup of the line grids);
// none for an empty code, a weighed code too short, or nothing found: refused without a message.
std::optional<ProductionCode> findProductionCode(Session& session, const QString& typed);

// The markup of a line: sale over cost less one; 0 without a cost.
double productionMarkup(const QVariant& cenaOpt, const QVariant& cenaRozn);

// The header sums after a saved line, from the stored lines.
struct ProductionSums {
    double sumOpt = 0, sumOptDol = 0, sumRozn = 0, sumDol = 0, volume = 0, weight = 0;
};
ProductionSums productionHeaderSums(Session& session, int naklNumber);

// The footer totals of the line grid.
struct ProductionFooters {
    bool selection = false;
    double kol = 0, kolPak = 0;
    double summaOpt = 0, summaOptDol = 0, summaRozn = 0, summaDol = 0;
    std::optional<double> profit;   // only over the whole act, and only with a cost above 0
};
// Over the whole act: the sums of the header, the quantities of the stored lines.
ProductionFooters productionDocumentFooters(Session& session, int naklNumber, const QVariant& sumOpt, const QVariant& sumOptDol,
                                            const QVariant& sumRozn, const QVariant& sumDol);
// One selected row as the footers read it.
struct ProductionFooterLine {
    QVariant kol, kolPak, cenaOpt, cenaOptDol, cenaRozn, cenaDol;
};
ProductionFooters productionSelectionFooters(const QList<ProductionFooterLine>& lines);

// The recipes of a goods item, the default one among them, for the recipe drop-down; none for
// an item of 0 or less.
RecordsetPtr openRecipeList(Session& session, int tovarNumber, const QString& sort = {});

} // namespace orv
