#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace orv {

struct DocBottomLine;

// The totals a waybill window shows: the bottom-line rows of its header grid and the footers of
// its line grid. Computed here as numbers; the window formats money with the program's format.

// One bottom-line row: the caption word (translated under the window's name and "PG"), its
// value, and whether it is a sum of money or a plain number (the header grid's number items
// show both as numbers).
struct TotalsRow {
    QString word;
    double value = 0;
    bool money = true;
};

// Reads a header field by name; Null reads as 0.
using HeaderReader = std::function<QVariant(const QString& field)>;

// The incoming waybill's seventeen rows: purchase totals, both overheads (plain numbers, the
// rows the user edits), tare, total expenses E = purchase + overheads, anticipated profit =
// sale total - E, sale totals, quantity, weight and volume; each money row also in the second
// currency.
QList<TotalsRow> incomingTotalsRows(const HeaderReader& header, const DocBottomLine& bottomLine);

// Writes the rows in their order through the setter, which raises for a caption the grid does
// not have (the rows after it keep their values).
void writeTotalsRows(const QList<TotalsRow>& rows, const std::function<void(const TotalsRow&)>& setter);

// The line grid's footers: either over the selected lines or the document's totals.
struct FooterLine {
    double kol = 0;
    double kolPak = 0;
    double cenaZak = 0;
    double cenaZakDol = 0;
    double cenaRozn = 0;
    double cenaDol = 0;
};

struct IncomingFooters {
    bool selection = false;    // captioned "Selected:" rather than "Total:"
    double summaZak = 0;
    double summaZakDol = 0;
    double summaOpt = 0;       // at landed cost (the document's: purchase total + overheads)
    double summaOptDol = 0;
    double summaRozn = 0;
    double summaDol = 0;
    double kol = 0;
    double kolPak = 0;
    bool kolAsMoney = true;    // the selection's quantities are formatted, the document's plain
    // The markup of the sale sum over the landed cost; none when that cost is 0 or less.
    std::optional<double> profit;
};

// Over the selected lines, with the landed-cost factor.
IncomingFooters selectionFooters(const QList<FooterLine>& lines, double landedFactor);
// The document's totals as stored in its header, quantities from its totals record.
IncomingFooters documentFooters(const HeaderReader& header, const DocBottomLine& bottomLine);

} // namespace orv
