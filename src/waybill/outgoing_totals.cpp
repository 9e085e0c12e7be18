/*
 * Gathers the figures shown under an outgoing waybill, either for the whole document or for a
 * selection of its lines. The two document functions read the same header and totals record, so
 * the header grid and the footer agree. The selection function fills the same footer structure by
 * adding up lines, which lets the caption word and the figures be shown the same way in both
 * cases.
 */
#include "waybill/outgoing_totals.h"

#include "db/decimal_round.h"
#include "db/recordset.h"
#include "db/value.h"
#include "waybill/outgoing_header.h"
#include "waybill/outgoing_pricing.h"

namespace orv {

namespace {

double field(const Recordset& rs, const char* name) { return nz(rs.value(QLatin1String(name))); }
double field(const HeaderAccess& header, const char* name) { return nz(header.value(QLatin1String(name))); }

} // namespace

QList<BottomLineRow> outgoingBottomLineRows(const HeaderAccess& header, const DocBottomLine& totals)
{
    // With sum_rozn 110 and nakl_rash 10, the first row shows 100, the charges row 10 and "SI
    // Total" 110.
    return {
        {QStringLiteral("Total in Sale Prices"), field(header, "sum_rozn") - field(header, "nakl_rash")},
        {QStringLiteral("Total in Sale Prices USD"), field(header, "sum_dol") - field(header, "nakl_rash_dol")},
        {QStringLiteral("Total Tare Issued"), field(header, "sum_tara")},
        {QStringLiteral("Total Tare Issued USD"), field(header, "sum_tara_dol")},
        {QStringLiteral("Transportation charges"), field(header, "nakl_rash")},
        {QStringLiteral("Transportation charges USD"), field(header, "nakl_rash_dol")},
        {QStringLiteral("SI Total"), header.value(QStringLiteral("sum_rozn"))},
        {QStringLiteral("SI Total USD"), header.value(QStringLiteral("sum_dol"))},
        {QStringLiteral("Total Quantity"), totals.sum_kol},
        {QStringLiteral("Total Weight"), field(header, "sum_weight")},
        {QStringLiteral("Total Volume"), field(header, "sum_volume")},
        {QStringLiteral("Discount, %"), discountPercentShown(totals)},
    };
}

OutgoingFooter outgoingDocumentFooter(const HeaderAccess& header, const DocBottomLine& totals)
{
    OutgoingFooter f;
    f.captionWord = QStringLiteral("Total");
    f.sumRozn = {field(header, "sum_rozn") - field(header, "nakl_rash"), true};
    f.sumDol = {field(header, "sum_dol") - field(header, "nakl_rash_dol"), true};
    // Quantity and packs switch off the display format here; the selection footer keeps the
    // default, so there they are formatted like the sums.
    f.kol = {totals.sum_kol, false};
    f.kolPak = {totals.sum_kol_pak, false};
    f.weight = {field(header, "sum_weight"), true};
    f.volume = {field(header, "sum_volume"), true};
    f.restRozn = {totals.sum_rest, true};
    f.restDol = {totals.sum_rest_dol, true};
    return f;
}

// An empty selection gives zeros under the "Selected" caption, and a bookmark listed twice is
// counted twice.
OutgoingFooter outgoingSelectionFooter(const Recordset& lines, const QList<int>& bookmarks)
{
    OutgoingFooter f;
    f.captionWord = QStringLiteral("Selected");
    auto reader = lines.clone();
    for (const int bookmark : bookmarks) {
        reader->setBookmark(bookmark);
        const double kol = field(*reader, "kol");
        const double rest = field(*reader, "new_rest");
        const double rozn = field(*reader, "cena_rozn");
        const double dol = field(*reader, "cena_dol");
        // Sums are built from quantity and price line by line: 2 at 5.00 and 3 at 1.50 give 14.50.
        f.sumRozn.value += kol * rozn;
        f.sumDol.value += kol * dol;
        f.kol.value += kol;
        f.kolPak.value += field(*reader, "kol_pak");
        // Weight and volume are added as stored in the line, without multiplying by the quantity.
        f.weight.value += field(*reader, "weight");
        f.volume.value += field(*reader, "volume");
        f.restRozn.value += rest * rozn;
        f.restDol.value += rest * dol;
    }
    return f;
}

} // namespace orv
