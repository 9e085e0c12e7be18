/*
 * Walks the given batches and hands the sale prices of each to TovarPriceUpdate as one request,
 * inside a single transaction. The question and the rights check come first, so a refusal returns
 * before a transaction exists. The rate and the currency mode are read once ahead of the loop,
 * which puts all batches of a run on the same terms.
 */
#include "documents/price_list_from_stock.h"

#include "common/lookup.h"
#include "common/prices/purchase_history.h"
#include "common/settings/currency.h"
#include "db/error.h"
#include "db/transaction.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/record_values.h"
#include "posting/stock/goods_price_update.h"
#include "session/global_params.h"
#include "session/users.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

namespace orv {

using namespace posting;

namespace {

// A value the update cannot do without.
QVariant required(const Recordset& batch, const char* field)
{
    // Throwing instead of falling back to 0 keeps a missing price from reaching a goods card as a
    // price of 0. It also leaves the loop before the commit, so cards updated earlier in the run
    // are undone too.
    const QVariant v = fieldOf(batch, field);
    if (isNullOrEmpty(v))
        throw errors::invalidUseOfNull();
    return v;
}

} // namespace

void UpdatePriceListFromReestr(Context& ctx, const QList<int>& reestrNumbers, int priceLevel)
{
    inProcedure("UpdatePriceListFromReestr", [&] {
        if (ShowMessage(ctx, Msg::UpdatePriceListQuestion, {}, vbOKCancel) == vbCancel)
            return;
        if (!TovarListIsAccess(ctx, ctx.activeUser())) {
            ShowMessage(ctx, Msg::NoRightToEditGoods);
            return;
        }
        const bool secondLeads = Val_P(ctx) != 0;
        const double rate = current_kurs(ctx);
        Transaction unit(ctx.mainConnection());
        for (int reestr : reestrNumbers) {
            RecordsetPtr batch = lookup::open(ctx, QStringLiteral("select tovar_number, cena_rozn, cena_dol from reestr where reestr_number=?"), {reestr});
            if (batch->eof())
                continue;
            TovarPriceUpdateRequest request;
            request.tovarNumber = required(*batch, "tovar_number").toInt();
            request.price = required(*batch, "cena_rozn").toDouble();
            request.priceDol = required(*batch, "cena_dol").toDouble();
            request.secondCurrencyLeads = secondLeads;
            request.level = priceLevel;
            // The last argument picks the currency: 0 for the first, 1 for the second.
            request.lastCenaOpt = LastCenaOpt(ctx, request.tovarNumber, 0);
            request.lastCenaOptDol = LastCenaOpt(ctx, request.tovarNumber, 1);
            request.keepPrices = false;
            request.rate = rate;
            TovarPriceUpdate(ctx, request);
        }
        unit.commit();
    });
}

} // namespace orv
