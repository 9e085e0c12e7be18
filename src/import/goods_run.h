#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "import/goods_table.h"

namespace orv {

class Context;

// The colour an outcome text is shown in.
enum class OutcomeColour { Normal, Red, Green };

struct OutcomeText {
    QString text;
    OutcomeColour colour = OutcomeColour::Normal;
};

// What became of one data row: the Result and Message columns as the window shows them (each
// the last text written into it), and whether the row was refused or failed.
struct GoodsRowOutcome {
    OutcomeText result;
    OutcomeText message;
    bool failed = false;
};

struct GoodsRunOptions {
    // The price method: true derives the level prices by markup on the purchase price.
    bool markup = false;
    // Records the rows as lines of a new purchase invoice.
    bool createInvoice = false;
};

// Where the goods import gets the purchase invoice its rows become lines of. The program's
// creates it as the New Purchase Invoice command does; tests give a fake.
class PurchaseInvoiceMaker {
public:
    virtual ~PurchaseInvoiceMaker() = default;
    // Creates the empty purchase invoice at the current department (saying why it does not, as
    // the creator does) and answers its number, 0 when none was created.
    virtual int createPurchaseInvoice() = 0;
};

// Told each row's outcome as soon as it is known.
using GoodsRowDone = std::function<void(int row, const GoodsRowOutcome& outcome)>;

struct GoodsRunResult {
    QList<GoodsRowOutcome> rows;
    // The purchase invoice written, 0 for none.
    int invoice = 0;
    // The invoice was asked for but the user may not edit purchase invoices at the department.
    bool invoiceRefused = false;
};

// Imports the data table into the goods catalogue in one transaction: a refused or failing row
// writes nothing ("Failed!" with its reason) and the rows that went through are committed
// together at the end. Rows go in groups of up to 1000, each written by a few statements under
// one savepoint (the known items' cards read and written, the new categories and units, the new
// items written once with their prices, barcodes and invoice lines, each together); a group that
// fails anywhere is rolled back and taken again row by row under a savepoint each, so that only
// the failing row fails and no row is lost or written twice.
//
// A row with a number cell it cannot take (GoodsRow::refused) fails naming the cell. A name not
// in the catalogue creates the goods item, with its category (at the top of the tree) and unit
// when they are missing too; a known name keeps its card and gets its prices; only a user who
// may edit the goods catalogue adds an item or changes a known one. Every accepted row
// writes the purchase price (the second-currency price decides when both are given), the price
// method and each chosen price level (a blank cell leaves the level as it is; with the markup
// method the level's rule is switched on and its rate set so that the rule gives that price),
// adds its barcodes that are not in the catalogue yet, and becomes a line of the invoice when
// one was created. The invoice's totals are written at the end; it stays not approved.
//
// The status bar counts the rows done, the progress follows, and the window is repainted once
// per row. A failure outside the rows (the invoice's totals, the commit) raises and nothing of
// the run is kept.
GoodsRunResult runGoodsImport(Context& ctx, const GoodsTable& table, const GoodsRunOptions& options, PurchaseInvoiceMaker& invoices,
                              const GoodsRowDone& rowDone = {});

} // namespace orv
