#pragma once
#include <QString>
#include <QVariant>
#include <array>

#include "waybill/waybill_lines.h"

namespace orv {

// The columns of the incoming waybill's line grid, by their place; the computed ones (no field)
// take their values from computedLineValue.
namespace IncomingColumn {
constexpr int ListNumber = 0;
constexpr int Code = 2;
constexpr int GoodsName = 3;
constexpr int CenaOpt = 11;
constexpr int CenaOptDol = 12;
constexpr int SummaZak = 16;
constexpr int SummaZakDol = 17;
constexpr int SummaOpt = 18;
constexpr int SummaOptDol = 19;
constexpr int SummaRozn = 20;
constexpr int SummaDol = 21;
constexpr int Pribil = 22;
constexpr int Count = 39;
}

// The 39 columns in their order.
const std::array<LineColumnDef, IncomingColumn::Count>& incomingLineColumns();

// The computed columns refetched after a line changed (the code column is refetched on its own).
constexpr std::array<int, 5> kIncomingRefetchedColumns{IncomingColumn::CenaOpt, IncomingColumn::CenaOptDol, IncomingColumn::SummaOpt,
                                                       IncomingColumn::SummaOptDol, IncomingColumn::Pribil};

// What a computed column reads of its line.
struct LineSource {
    QVariant articul;
    QVariant tovarBarCode;
    QVariant tovarCodeNumber;
    QVariant cenaZak;
    QVariant cenaZakDol;
    QVariant cenaRozn;
    QVariant cenaDol;
    QVariant kol;
};

// The value of a computed column of the line with the landed-cost factor: the code the line was
// entered by (an article for code -1, the barcode for a code row, nothing otherwise), the landed
// prices and sums, and the expected markup over the landed price (in the leading currency, 0
// without a purchase price). Null for a column that is not computed.
QVariant computedLineValue(int column, const LineSource& line, double landedFactor, bool secondCurrency);

// How a line is coloured: by its sale price against its plain purchase price, home currency.
enum class ProfitMark { Normal, Zero, Negative };
ProfitMark profitMark(const QVariant& cenaRozn, const QVariant& cenaZak);

} // namespace orv
