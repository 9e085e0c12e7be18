#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

#include "db/recordset.h"
#include "waybill/waybill_lines.h"

namespace orv {

class Context;
class Session;

// The lines of an act (revaluation, correction, currency revaluation, purchase revaluation):
// every line names a stock batch of the act's department with its values before and after the
// act. What the act window's line grid shows and how a typed cell changes the line, without the
// widgets.

// The columns of the act's line grid in their order.
namespace ActColumn {
enum : int {
    ListNumber,
    NaklNumber,
    Code,
    GoodsName,
    Party,
    Unit,
    Kol,
    KolAfter,
    Difference,
    CenaRozn,
    CenaDol,
    CenaRoznAfter,
    CenaDolAfter,
    CenaOpt,
    CenaOptDol,
    CenaOptAfter,
    CenaOptDolAfter,
    TovarNumber,
    Summa,
    SummaDol,
    ReestrNumber,
    TovarCodeNumber,
    Count
};
} // namespace ActColumn

const std::array<LineColumnDef, ActColumn::Count>& actLineColumns();

// Whether the document type is one of the four acts the act window edits.
bool isActType(int naklType);

// How the act's type sets a column at each load, over the user's stored layout.
enum class ActColumnState { Unchanged, Hidden, Shown, Locked };
ActColumnState actColumnState(int naklType, int column);

// The word the caption of an act starts with (its number follows directly); empty for a type
// that is no act.
QString actCaptionWord(int naklType);

// The act's lines in the order they were entered, joined with the goods data the grid shows;
// written back to table list. Raises when they cannot be read.
RecordsetPtr openActLines(Context& ctx, int naklNumber);

// The values of a line the value change and the footers are computed from (Null where the
// line has none).
struct ActLineValues {
    QVariant kol, kolAfter;
    QVariant cenaRozn, cenaDol, cenaRoznAfter, cenaDolAfter;
    QVariant cenaOpt, cenaOptDol, cenaOptAfter, cenaOptDolAfter;
    QVariant newRest;
};

// The value change of a line by the act's type, in the second currency when asked; none when an
// operand is Null or the type is no act.
std::optional<double> actLineValueChange(int naklType, const ActLineValues& line, bool secondCurrency);

// What a typed code found at the act's department: the batch, its goods, the barcode row (-1
// for an article) and, for a weighed-goods code, the weight it carries.
struct ActCodeMatch {
    int reestrNumber = 0;
    int tovarNumber = 0;
    int tovarCodeNumber = 0;
    std::optional<double> weight;
};

// Finds the batch a typed code names at the department: the goods' article first, then a
// barcode beginning with the code; a code beginning "25" is a weighed-goods code of at least 13
// characters whose first seven characters followed by "00000" begin the barcode and whose
// characters 8 to 12 are the weight in grams. None for an empty text, a weighed code too short or
// nothing found. The text is bound, never SQL, and its LIKE wildcards are taken as themselves.
std::optional<ActCodeMatch> findActCode(Session& session, int pointNumber, const QString& typed);

// Fills the current row of the lines from a stock batch by the act's type: goods item, quantity
// and sale prices, the after values preset (a revaluation changes nothing until a new price is
// typed; the other types count nothing after). A missing batch leaves the row as it was.
void AktPerCenaFill(Session& session, int naklType, Recordset& lines, int reestrNumber);

// Fills the current row from a party of its batch (an incoming line): the party's rest as the
// quantity before and after, its purchase prices before and after; the sale prices stay. Nothing
// for 0 or a line that is not there.
void PartyFill(Session& session, Recordset& lines, int listPrihNumber);

// After a typed cell of the current row (by its field): an empty after value becomes 0; a
// price gives its twin at the current rate of the second currency; the quantity after and the
// difference follow each other. A rate of 0 or less is refused with a message and the twin is
// not written (false); true otherwise.
bool actCellEdited(Context& ctx, Recordset& lines, const QString& field);

// The new sale prices of the current row from a price level of its batch (0 the batch's own
// price, 1 the goods card's reference price, 2-15 the card's levels). In the second-currency mode
// the second-currency price is taken and the home price derived at the current rate, otherwise
// the other way round; neither is rounded. A rate of 0 or less is refused with a message (false)
// and the row keeps its prices.
bool actPricesFromLevel(Context& ctx, Recordset& lines, int priceLevel);

// The new sale prices of the current row: its current sale price (never its new one, so the
// same percentage applied twice gives the same prices) raised or lowered by `percent`, rounded
// by the rounding mode `roundTo` (0 none, 1 to 5 for 0.01 to 100). In the second-currency mode
// (the session's, read at start-up) the second-currency price is computed and the home price
// follows at the current rate unrounded, otherwise the other way round. A rate of 0 or less is
// refused with a message (false) and the row keeps its prices.
bool actPricesByPercent(Context& ctx, Recordset& lines, double percent, int roundTo);

// The act's value change summed over its stored lines, written into the header fields its type
// keeps (sum_opt and sum_opt_dol for a purchase revaluation, sum_rozn and sum_dol otherwise).
struct ActSums {
    QString field, fieldDol;
    double value = 0, valueDol = 0;
};
ActSums actHeaderSums(Session& session, int naklNumber, int naklType);

// The footer totals of the act's grid.
struct ActFooters {
    bool selection = false;
    double kol = 0, kolAfter = 0, difference = 0;
    double before = 0, beforeDol = 0;   // under cena_rozn and cena_dol (the after values in a correction)
    double after = 0, afterDol = 0;     // under cena_rozn_after and cena_dol_after
    double summa = 0, summaDol = 0;     // value change
};

// Over every stored line of the act, the value change taken from the header's sums.
ActFooters actDocumentFooters(Session& session, int naklNumber, int naklType, const QVariant& sumRozn, const QVariant& sumDol);
// Over the selected rows: the value change of a correction by the same formula as the header's
// sums, so that a selection of every line shows what the whole act shows.
ActFooters actSelectionFooters(int naklType, const QList<ActLineValues>& lines);

} // namespace orv
