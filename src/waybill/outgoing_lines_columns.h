#pragma once
#include <QVariant>
#include <array>

#include "waybill/waybill_lines.h"

namespace orv {

// The columns of the outgoing waybill's line grid, by their place; the computed ones (no field)
// take their values from outgoingComputedValue.
namespace OutgoingColumn {
constexpr int ListNumber = 0;
constexpr int NaklNumber = 1;
constexpr int Code = 2;
constexpr int GoodsName = 3;
constexpr int IncomingLine = 4;
constexpr int SummaRozn = 14;
constexpr int SummaDol = 15;
constexpr int RestSumma = 33;
constexpr int RestSummaDol = 34;
constexpr int Count = 35;
}

// The 35 columns in their order.
const std::array<LineColumnDef, OutgoingColumn::Count>& outgoingLineColumns();

// The computed columns refetched after a line changed.
constexpr std::array<int, 5> kOutgoingRefetchedColumns{OutgoingColumn::Code, OutgoingColumn::SummaRozn, OutgoingColumn::SummaDol,
                                                       OutgoingColumn::RestSumma, OutgoingColumn::RestSummaDol};

// What a computed column reads of its line.
struct OutgoingLineSource {
    QVariant articul;
    QVariant tovarBarCode;
    QVariant tovarCodeNumber;
    QVariant cenaRozn;
    QVariant cenaDol;
    QVariant kol;
    QVariant newRest;
};

// The value of a computed column: the code the line was entered by (the article for -1, the
// barcode for a barcode row, nothing otherwise), the line's sums and the value of the rest its
// batch keeps, in both currencies. Null for a column that is not computed.
QVariant outgoingComputedValue(int column, const OutgoingLineSource& line);

// The columns a shop-desk workstation shows: the code, the goods name, the quantity and the
// serial number.
bool outgoingShopColumn(int column, const char* field);

} // namespace orv
