/*
 * Holds two helpers for waybill lines: one picks the text of the code column, the other picks the
 * cursor row after a requery.
 */
#include "waybill/waybill_lines.h"

#include <QString>

#include "db/recordset.h"

namespace orv {

namespace {

constexpr int kCodeByArticle = -1;

} // namespace

QVariant lineCodeValue(const QVariant& articul, const QVariant& barCode, const QVariant& codeNumber)
{
    const int code = codeNumber.isNull() ? 0 : int(codeNumber.toDouble());
    if (code == kCodeByArticle)
        return articul.isNull() ? QString() : articul.toString();
    // Zero, a Null code and numbers below -1 fall through to an invalid QVariant, not an empty
    // text.
    if (code > 0)
        return barCode.isNull() ? QString() : barCode.toString();
    return {};
}

int linePositionAfterRequery(const Recordset& lines, int rememberedListNumber, int rememberedPosition)
{
    const int count = lines.recordCount();
    if (count == 0)
        return 0;
    // With row 3 of 5 deleted, position 3 still fits the 4 left; position 5 would not, and the
    // list number decides.
    if (rememberedPosition >= 1 && rememberedPosition <= count)
        return rememberedPosition;
    if (rememberedListNumber > 0) {
        // Searching a clone leaves the caller's cursor alone.
        auto finder = lines.clone();
        finder->moveFirst();
        if (finder->find(QStringLiteral("list_number = %1").arg(rememberedListNumber)))
            return finder->absolutePosition();
    }
    return 1;
}

} // namespace orv
