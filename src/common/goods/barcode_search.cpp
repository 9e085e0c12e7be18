/*
 * Resolves a typed barcode to a goods item number, then checks the active user's right to it.
 */
#include "common/goods/barcode_search.h"

#include "common/goods/barcodes.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "session/users.h"
#include "workstation/context.h"

namespace orv {

QString OpenTovarByBarcodePrompt(Context& ctx)
{
    return TranslateWord(ctx, QStringLiteral("Please, input Goods Item barcode"));
}

int OpenTovarByBarcode(Context& ctx, const QString& barcode)
{
    if (barcode.isEmpty())
        return 0;
    const int tovar = GetTovarNumberFromBarCode(ctx, barcode);
    if (tovar == 0) {
        ShowMessage(ctx, Msg::NoGoodsWithBarcode, {barcode});
        return 0;
    }
    // Checked after the lookup, so a user without the right still learns that a barcode is
    // unknown.
    if (!TovarListIsAccess(ctx, ctx.activeUser())) {
        ShowMessage(ctx, Msg::NoRightToEditGoods);
        return 0;
    }
    return tovar;
}

} // namespace orv
