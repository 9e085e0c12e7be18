/*
 * Carries edits in the outgoing header grid to the header record and to OutgoingDocument, then
 * shows the outcome in the window. Plain fields are listed in a table of item keys, while items
 * with consequences have a case in the switch. A client picked with the button and one found by
 * discount card both end in applyClient(). The document operation runs first and returns what it
 * applied, and the grid is updated from that, so a refused change is not displayed as made.
 */
#include "waybill/outgoing_header_edits.h"

#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_types.h"
#include "common/text/leading_number.h"
#include "db/error.h"
#include "db/value.h"
#include "schema/document_type.h"
#include "ui/cell_input.h"
#include "waybill/header_record.h"
#include "waybill/outgoing_document.h"
#include "waybill/outgoing_header_items.h"
#include "waybill/outgoing_pricing.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

namespace orv {

namespace {

using K = OutgoingItem;
constexpr double kPercent = 100;

void showDiscount(OutgoingEditWindow& window, const OutgoingDocument::DiscountItem& item, int mode)
{
    // A refused change, such as one stopped by a line without a batch, leaves the grid items and
    // displayed lines alone.
    if (!item.applied)
        return;
    window.setItemValue(key(K::DiscountType), mode);
    window.setItemHidden(key(K::ClientDiscount), !item.visible);
    if (item.visible) {
        window.setItemListOnly(key(K::ClientDiscount), item.listOnly);
        window.setItemValue(key(K::ClientDiscount), item.percent);
    }
    // Needed for price-level modes too: the discount item is hidden then, but the lines have been
    // repriced.
    window.linesRewritten();
}

void applyDiscount(Context& ctx, OutgoingEditWindow& window, int mode, double discount)
{
    ctx.ui.setBusy(true);
    const OutgoingDocument::DiscountItem item = window.document().DiscountTypeSet(mode, discount);
    ctx.ui.setBusy(false);
    showDiscount(window, item, mode);
}

void typedCharges(OutgoingEditWindow& window, const QVariant& value, bool second)
{
    WaybillHeader& header = window.header();
    const double kurs = header.real(QStringLiteral("kurs"));
    // Empty input counts as 0, and so clearing the field is itself a typed charge of 0 and not a
    // return to the client's percentage.
    const double amount = isNullOrEmpty(value) ? 0.0 : leadingNumber(value.toString());
    if (second) {
        header.setValue(QStringLiteral("nakl_rash_dol"), amount);
        // Both currencies are written together: 2 at a rate of 40 stores 80 here.
        header.setValue(QStringLiteral("nakl_rash"), kurs * amount);
    } else {
        header.setValue(QStringLiteral("nakl_rash"), amount);
        header.setValue(QStringLiteral("nakl_rash_dol"), perRate(amount, kurs));
    }
    // The flag must be set before afterLineSaved(), or the client's percentage would replace the
    // typed amount. The save also comes first, so that the totals are read with the new charges
    // stored.
    window.document().setManualTransportCharges(true);
    header.save();
    window.document().afterLineSaved();
    window.showTotals();
}

// The client chosen (in the selector or by a discount card) becomes the document's client.
void applyClient(Context& ctx, OutgoingEditWindow& window, int client)
{
    ctx.ui.setBusy(true);
    const OutgoingDocument::ClientChange change = window.document().ClientAfterSelect(client);
    WaybillHeader& header = window.header();
    if (change.applied) {
        window.setItemValue(key(K::Receiver), GetNameOfPoint(ctx, client));
        if (change.rateChanged)
            window.setItemValue(key(K::Rate), header.value(QStringLiteral("kurs")));
        if (change.deliveryPointReset) {
            window.setItemValue(key(K::DeliveryAddress), 0);
            window.setItemChoices(key(K::DeliveryAddress), DPReqv(ctx, client));
        }
        // ClientAfterSelect() took the mode from the client, so it is read back from the header.
        // If the discount was refused, this shows nothing, though the new receiver and rate are
        // already displayed.
        showDiscount(window, change.discount, header.whole(QStringLiteral("cena_rozn_select")));
        window.showHeaderPane();
    }
    // Done even when the client was refused or was already the current one.
    refreshBundleList(ctx, window, key(K::BundleDocument));
    // Approval is one of the reasons for a refusal, so it is checked again before saving.
    if (!naklApproved(ctx, header.documentNumber()))
        header.save();
    ctx.ui.setBusy(false);
}

} // namespace

// Forwards to the window's working copy, so OutgoingDocument and the grid handlers see the same
// values even before they are saved.
QVariant WaybillHeaderAccess::value(const QString& field) const { return m_header.value(field); }

void WaybillHeaderAccess::setValue(const QString& field, const QVariant& value) { m_header.setValue(field, value); }

void WaybillHeaderAccess::save() { m_header.save(); }

void outgoingValueChanged(Context& ctx, OutgoingEditWindow& window, int itemKey, const QVariant& value)
{
    // Items paired with a field name need no case in the switch below. DeliveryAddress and Table
    // share delive_point_number, so writing one replaces the other.
    static const SharedHeaderKeys keys{key(K::DocumentNo),
                                       key(K::AutoPayment),
                                       key(K::BundleDocument),
                                       {{key(K::Article), "articl_number"},
                                        {key(K::CommercialAgent), "agent_number"},
                                        {key(K::DeliveryNoteDate), "date_nakl"},
                                        {key(K::DateApproved), "date_utv"},
                                        {key(K::DeliveryAddress), "delive_point_number"},
                                        {key(K::Table), "delive_point_number"},
                                        {key(K::Basis), "osn"},
                                        {key(K::Note), "prim"},
                                        {key(K::FiscalNumber), "fiscal_number"},
                                        {key(K::PaymentMethod), "vid_plat"},
                                        {key(K::DeliveryCondition), "delivery_condition"},
                                        {key(K::PowerOfAttorney), "dov_number"}}};
    // Every change is saved, the return flag and automatic payment included.
    headerValueChanged(ctx, window, keys, itemKey, value, [&](WaybillHeader& header) {
        const bool transfer = is(header.whole(QStringLiteral("nakl_type")), DocType::TransferIssue);
        switch (static_cast<OutgoingItem>(itemKey)) {
        case K::BundleDocument:
            if (!transfer)
                header.setValue(QStringLiteral("bundle_nakl_number"), value);
            break;
        case K::Receiver:
            // Only a transfer takes its receiver here. A sale's client comes through
            // outgoingButtonPressed() or a discount card, where the rate, discount and line prices
            // follow it.
            if (transfer) {
                header.setValue(QStringLiteral("point2_number"), value);
                // The chosen table belonged to the former department, so it is cleared in the
                // record and in the grid. The item is then shown, with the new department's list,
                // only if that is a restaurant hall.
                header.setValue(QStringLiteral("delive_point_number"), 0);
                window.setItemValue(key(K::Table), 0);
                const bool hall = GetPointType(ctx, value.toInt()) == kRestaurantHallType;
                window.setItemHidden(key(K::Table), !hall);
                if (hall)
                    window.setItemChoices(key(K::Table), DPReqv(ctx, value.toInt()));
            }
            break;
        case K::Rate: {
            const double rate = typedRate(ctx, value);
            // Puts the rate returned by typedRate() back in the grid, so the shown and stored
            // values agree.
            window.setItemValue(itemKey, rate);
            header.setValue(QStringLiteral("kurs"), rate);
            header.save();
            // kursAfterUpdate() takes the rate from the header, so the field is set before the
            // call. It returns false for an approved document, whose lines were not rewritten.
            if (window.document().kursAfterUpdate())
                window.linesRewritten();
            break;
        }
        case K::DiscountType:
            // The discount passed here, looked up for a sum of 0, counts when the document is
            // already in mode 0; a move to mode 0 or 1 looks it up again by the document's sum.
            applyDiscount(ctx, window, value.toInt(), GetClientDiscount(ctx, header.whole(QStringLiteral("point2_number")), 0));
            break;
        // The user types percent and the document takes a fraction: 7.5 becomes 0.075. The typed
        // value is kept if the document is already in mode 0; from another mode the client's own
        // discount replaces it.
        case K::ClientDiscount: applyDiscount(ctx, window, 0, leadingNumber(value.toString()) / kPercent); break;
        case K::TransportCharges: typedCharges(window, value, false); break;
        case K::TransportChargesDol: typedCharges(window, value, true); break;
        case K::ZeroBalance: window.setZeroBalanceShown(value.toBool()); break;
        case K::Return:
            if (!transfer) {
                // The flag and the document type change together: on gives 1 and ReturnToVendor,
                // off gives 0 and SalesInvoice. A transfer keeps its type.
                const bool isReturn = value.toBool();
                header.setValue(QStringLiteral("return"), isReturn ? 1 : 0);
                header.setValue(QStringLiteral("nakl_type"), code(isReturn ? DocType::ReturnToVendor : DocType::SalesInvoice));
            }
            break;
        default:
            break;
        }
    });
}

void outgoingButtonPressed(Context& ctx, OutgoingEditWindow& window, int itemKey)
{
    inProcedure("PG_InplaceButtonDown", [&] {
        WaybillHeader& header = window.header();
        if (!header.isLoaded() || naklApproved(ctx, header.documentNumber()))
            return;
        const int type = header.whole(QStringLiteral("nakl_type"));
        if (itemKey == key(K::Receiver) && (is(type, DocType::SalesInvoice) || is(type, DocType::ReturnToVendor))) {
            // Closing the picker without a choice gives no value, and the document stays as it is.
            if (const std::optional<int> client = window.selectClient())
                applyClient(ctx, window, *client);
        } else if (itemKey == key(K::ClientDiscount) && is(type, DocType::SalesInvoice)) {
            const int client = header.whole(QStringLiteral("point2_number"));
            // Puts back the client's own mode and percent in place of what was set by hand.
            applyDiscount(ctx, window, GetClientDiscountType(ctx, client), GetClientDiscount(ctx, client, 0));
        }
    });
}

void applyDiscountCard(Context& ctx, OutgoingEditWindow& window, const QString& typed)
{
    inProcedure("DiscountCardInput", [&] {
        const int client = clientOfDiscountCard(ctx, typed);
        WaybillHeader& header = window.header();
        // For a refused card, clientOfDiscountCard() has already shown its message, so this
        // returns silently.
        if (client <= 0 || !header.isLoaded() || naklApproved(ctx, header.documentNumber()))
            return;
        // Set even when the card's client is already the document's client; ClientAfterSelect()
        // then changes nothing.
        ctx.state().setActiveClientNumber(client);
        applyClient(ctx, window, client);
    });
}

} // namespace orv
