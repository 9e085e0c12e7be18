/*
 * Turns edits in the order window's header grid into changes of the header row, the dependent grid
 * items and the line prices. A client picked by button and one found by discount card meet in
 * ClientAfterSelect, and discount changes go through setDiscountType to DiscountTypeSet. The row
 * must hold the new client before repricing, because DiscountTypeSet looks the discount up from
 * it. The entry points' own saves are made only while the order isn't approved.
 */
#include "orders/order_header_edits.h"

#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_types.h"
#include "common/settings/currency.h"
#include "db/error.h"
#include "db/value.h"
#include "orders/order_discount.h"
#include "orders/order_header_items.h"
#include "schema/document_type.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "ui/cell_input.h"
#include "waybill/header_edits.h"
#include "waybill/header_record.h"
#include "waybill/outgoing_document.h"
#include "waybill/outgoing_header_edits.h"
#include "waybill/outgoing_header_items.h"
#include "workstation/context.h"

namespace orv {

namespace {

using K = OrderItem;
// The grid shows percent while the header stores a fraction: a stored 0.05 shows as 5, and a typed
// 12.5 is stored as 0.125.
constexpr double kPercent = 100;

// The price basis and the discount: a client order takes them and is repriced, its grid shows
// them and its totals follow (saving the header); other orders keep their basis.
void setDiscountType(Context& ctx, OutgoingEditWindow& window, int mode, double discount)
{
    const DiscountTypeOutcome done = DiscountTypeSet(ctx, window.header(), mode, discount);
    if (!done.applied)
        return;
    window.setItemHidden(key(K::ClientDiscount), !done.discountShown);
    if (done.discountShown)
        window.setItemValue(key(K::ClientDiscount), done.clientDiscount * kPercent);
    window.setItemValue(key(K::DiscountType), done.choice);
    // The window is told that its lines were rewritten before its after-update step runs, so that
    // step works with the new prices.
    window.linesRewritten();
    window.linesAfterUpdate();
}

// Text and date fields that an edit writes as it stands.
const char* plainField(K k)
{
    switch (k) {
    case K::CommercialAgent: return "agent_number";
    case K::Article: return "articl_number";
    case K::ReserveDate: return "date_nakl";
    case K::DateApproved: return "date_utv";
    case K::Basis: return "osn";
    case K::Note: return "prim";
    // Table and DeliveryAddress share one column, so writing either replaces the other.
    case K::Table:
    case K::DeliveryAddress: return "delive_point_number";
    case K::PaymentMethod: return "vid_plat";
    case K::DeliveryCondition: return "delivery_condition";
    case K::ModeOfShipment: return "ModeOfShipment";
    case K::SupplierRef: return "SupplierRef";
    case K::Rfq: return "RFQ";
    case K::MaterialReq: return "MaterialReq";
    case K::SoAndProject: return "SoAndProject";
    case K::DeliveryDate: return "DeliveryDate";
    // Null sends orderValueChanged on to the items that need more than a plain write.
    default: return nullptr;
    }
}

} // namespace

void ClientAfterSelect(Context& ctx, OutgoingEditWindow& window, int client)
{
    inProcedure("ClientAfterSelect", [&] {
        WaybillHeader& header = window.header();
        const int type = header.whole(QStringLiteral("nakl_type"));
        if (!orderHasClient(type) || naklApproved(ctx, header.documentNumber()))
            return;
        // Picking the same client again changes nothing, so a rate, address or discount set by
        // hand survives.
        if (client <= 0 || client == header.whole(QStringLiteral("point2_number")))
            return;
        // Written before the repricing below, which would otherwise look up the former client's
        // discount.
        header.setValue(QStringLiteral("point2_number"), client);
        window.setItemValue(key(K::ClientItem), GetNameOfPoint(ctx, client));
        // With the setting off the order keeps its rate. A client's rate passes through typedRate
        // just as a typed one does.
        if (setting::read(ctx, setting::UseClientRate)) {
            const double rate = typedRate(ctx, current_cli_kurs(ctx, client));
            window.setItemValue(key(K::Rate), rate);
            header.setValue(QStringLiteral("kurs"), rate);
            window.rateChanged();
        }
        // The old address belonged to the former client, so it is cleared in the row and the grid
        // before the new client's choices are put in.
        header.setValue(QStringLiteral("delive_point_number"), 0);
        window.setItemValue(key(K::DeliveryAddress), 0);
        window.setItemChoices(key(K::DeliveryAddress), DPReqv(ctx, client));
        setDiscountType(ctx, window, GetClientDiscountType(ctx, client), GetClientDiscount(ctx, client, 0));
        window.showHeaderPane();
    });
}

void orderValueChanged(Context& ctx, OutgoingEditWindow& window, int itemKey, const QVariant& value)
{
    inProcedure("PG_ValueChanged", [&] {
        WaybillHeader& header = window.header();
        // Without a loaded header there is no row to write the edit to.
        if (!header.isLoaded())
            return;
        const K k = K(itemKey);
        if (const char* field = plainField(k)) {
            header.setValue(QLatin1String(field), value);
        } else if (k == K::DocumentNo) {
            header.setValue(QStringLiteral("doc_number"), value);
            window.renameWindow();
        } else if (k == K::Receiver) {
            // Unlike a client change, a new receiver only clears the address; neither the rate nor
            // the prices follow.
            header.setValue(QStringLiteral("point2_number"), value);
            header.setValue(QStringLiteral("delive_point_number"), 0);
        } else if (k == K::Rate) {
            const double rate = typedRate(ctx, value);
            // The rate goes back to the grid as typedRate gave it, so the cell and the row hold
            // the same number.
            window.setItemValue(key(K::Rate), rate);
            header.setValue(QStringLiteral("kurs"), rate);
            window.rateChanged();
        } else if (k == K::DiscountType) {
            const int mode = value.toInt();
            // On a discount basis the client's own discount is loaded first and replaces one typed
            // earlier; a price level passes the stored discount on as it is.
            if (mode == 0 || mode == 1)
                header.setValue(QStringLiteral("client_discount"), GetClientDiscount(ctx, header.whole(QStringLiteral("point2_number")), 0));
            setDiscountType(ctx, window, mode, header.real(QStringLiteral("client_discount")));
        } else if (k == K::ClientDiscount) {
            // Typing a discount puts the order on basis 0, whichever basis it had.
            setDiscountType(ctx, window, 0, CelDropCorrect(ctx, value.toString()) / kPercent);
        }
        // An approved order may have been changed in memory above, but this test keeps the change
        // from being saved here.
        if (!naklApproved(ctx, header.documentNumber()))
            header.save();
    });
}

void orderButtonPressed(Context& ctx, OutgoingEditWindow& window, int itemKey)
{
    inProcedure("PG_InplaceButtonDown", [&] {
        WaybillHeader& header = window.header();
        if (K(itemKey) != K::ClientItem || !orderHasClient(header.whole(QStringLiteral("nakl_type"))))
            return;
        const std::optional<int> client = window.selectClient();
        // No value means that no client was chosen, and the header isn't saved.
        if (!client)
            return;
        ClientAfterSelect(ctx, window, *client);
        if (!naklApproved(ctx, header.documentNumber()))
            header.save();
    });
}

} // namespace orv

namespace orv {

void applyOrderDiscountCard(Context& ctx, OutgoingEditWindow& window, const QString& typed)
{
    inProcedure("DiscountCardInput", [&] {
        WaybillHeader& header = window.header();
        if (!header.isLoaded() || !orderHasClient(header.whole(QStringLiteral("nakl_type"))))
            return;
        const int client = clientOfDiscountCard(ctx, typed);
        // A card without a client ends here silently, as does an approved order, so the save below
        // needs no further test.
        if (client <= 0 || naklApproved(ctx, header.documentNumber()))
            return;
        // The active client follows the card even when the order already has that client and
        // ClientAfterSelect returns at once.
        ctx.state().setActiveClientNumber(client);
        ClientAfterSelect(ctx, window, client);
        header.save();
    });
}

} // namespace orv
