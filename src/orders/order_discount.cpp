/*
 * Switches a client order's price basis in two stages: the header row gets its discount and basis
 * in memory, then the lines are repriced from that header and rewritten in one transaction. The
 * outcome is filled in after the commit, and applied stays false when the order was left alone.
 */
#include "orders/order_discount.h"

#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_types.h"
#include "db/error.h"
#include "db/transaction.h"
#include "db/value.h"
#include "orders/order_line_fill.h"
#include "orders/order_lines.h"
#include "schema/document_type.h"
#include "waybill/header_record.h"
#include "workstation/context.h"

namespace orv {

DiscountTypeOutcome DiscountTypeSet(Context& ctx, WaybillHeader& header, int choice, double discount)
{
    return inProcedure("DiscountTypeSet", [&] {
        DiscountTypeOutcome out;
        const int n = header.whole(QStringLiteral("nakl_number"));
        if (naklApproved(ctx, n) || !is(header.whole(QStringLiteral("nakl_type")), DocType::ClientOrder))
            return out;
        const bool discountBasis = choice == 0 || choice == 1;
        if (discountBasis) {
            // This reads the former basis, so it must run before cena_rozn_select is overwritten.
            // Going from 0 to 0 keeps the passed discount; going from 3 to 0 loads the client's
            // own.
            const bool staysFixed = choice == 0 && header.whole(QStringLiteral("cena_rozn_select")) == 0;
            header.setValue(QStringLiteral("client_discount"),
                            staysFixed ? discount : GetClientDiscount(ctx, header.whole(QStringLiteral("point2_number")), 0));
        }
        header.setValue(QStringLiteral("cena_rozn_select"), choice);

        // The callback reads the header after the new basis is in it, so the unsaved choice
        // already counts; the argument then replaces the discount.
        OrderPricing pricing = orderPricingOf(ctx, n, [&](const QString& field) { return header.value(field); });
        pricing.discount = discount;
        RecordsetPtr lines = openOrderLines(ctx, n);
        Transaction transaction(ctx.mainConnection());
        for (lines->moveFirst(); !lines->eof(); lines->moveNext()) {
            GoodsLevelPrices prices;
            readGoodsLevelPrices(ctx, NzValue(lines->value(QStringLiteral("tovar_number")), 0).toInt(), prices);
            const LinePrice price = orderLinePrice(prices, pricing);
            lines->setValue(QStringLiteral("cena_rozn"), price.home);
            lines->setValue(QStringLiteral("cena_dol"), price.second);
            // A level-1 price of 10.00 sold at 9.00 stores 1.00; a price above level 1, say 12.00,
            // stores -2.00.
            lines->setValue(QStringLiteral("sum_skid"), prices.level(1, false) - price.home);
            lines->setValue(QStringLiteral("sum_skid_dol"), prices.level(1, true) - price.second);
            lines->update();
        }
        transaction.commit();

        out.applied = true;
        out.discountShown = discountBasis;
        out.clientDiscount = header.real(QStringLiteral("client_discount"));
        out.choice = choice;
        return out;
    });
}

} // namespace orv
