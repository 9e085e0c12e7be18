/*
 * Carries an edit or button press in the header grid into the header record, updates the rows and
 * lines that depend on it, and saves. Value changes go through headerValueChanged, which handles
 * the shared rows itself and passes the rest to the family's own step. The grid and the record
 * hold separate copies of a value, so code that corrects or clears one sets both. Approval is
 * asked again right before saving, and an approved document is not saved.
 */
#include "waybill/header_edits.h"

#include <algorithm>

#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_types.h"
#include "common/settings/currency.h"
#include "common/text/leading_number.h"
#include "db/error.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "schema/document_type.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "session/rights.h"
#include "ui/cell_input.h"
#include "waybill/header_record.h"
#include "waybill/incoming_header_items.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

namespace orv {

namespace {

using K = IncomingItem;

// A stored rate of 0 or below counts as 1, so setOverhead never divides by zero.
double rateOf(const WaybillHeader& header)
{
    const double rate = header.real(QStringLiteral("kurs"));
    return rate > 0 ? rate : 1.0;
}

// An overhead typed in one currency, kept in both.
void setOverhead(HeaderEditWindow& window, int key, const QVariant& value, const QString& field, const QString& twin, bool inSecondCurrency)
{
    WaybillHeader& header = window.header();
    double amount = isNullOrEmpty(value) ? 0.0 : leadingNumber(value.toString());
    // Input that yields 0, such as an empty cell, is shown as 0 in the row, so the grid agrees
    // with what is stored.
    if (amount == 0)
        window.setItemValue(key, 0.0);
    header.setValue(field, amount);
    // The second-currency amount times the rate gives the first. At rate 4, typing 10 in the
    // second currency stores 40 in the twin; typing 40 in the first stores 10.
    header.setValue(twin, inSecondCurrency ? rateOf(header) * amount : amount / rateOf(header));
    window.linesAfterUpdate();
}

// The supplier button: a chosen supplier replaces the document's, with its rate where the rate
// follows the partner.
void chooseSupplier(Context& ctx, HeaderEditWindow& window)
{
    // Closing the picker without a choice ends here, before the header or the bundle list is
    // touched.
    const std::optional<int> picked = window.selectClient();
    if (!picked)
        return;
    WaybillHeader& header = window.header();
    // Asked after the picker closes, so an approval made while it was open still stops the change.
    if (naklApproved(ctx, header.documentNumber()))
        return;
    const int chosen = *picked;
    // Picking the same supplier again, or a number not above 0, leaves supplier and rate alone,
    // but the bundle list is still refreshed and the header saved.
    if (chosen > 0 && chosen != header.whole(QStringLiteral("point2_number"))) {
        header.setValue(QStringLiteral("point2_number"), chosen);
        window.setItemValue(key(K::Supplier), GetNameOfPoint(ctx, chosen));
        if (setting::read(ctx, setting::UseClientRate)) {
            const double rate = current_cli_kurs(ctx, chosen);
            window.setItemValue(key(K::Rate), rate);
            // The new rate is in the header before rateChanged runs, because the lines are to
            // follow that rate.
            header.setValue(QStringLiteral("kurs"), CelDropCorrect(ctx, QString::number(rate)));
            window.rateChanged();
        }
        window.showHeaderPane();
    }
    ctx.ui.setBusy(true);
    // The bundle list is read from the header record, so it is rebuilt only after the supplier is
    // written. The bundle chosen before is dropped.
    refreshBundleList(ctx, window, key(K::BundleDocument));
    ctx.ui.setBusy(false);
    if (!naklApproved(ctx, header.documentNumber()))
        header.save();
}

// The source document button: the purchase order the invoice came from, with the right to edit
// purchase orders at the current department.
void openSource(Context& ctx, HeaderEditWindow& window)
{
    const int source = window.header().whole(QStringLiteral("source_number"));
    if (source <= 0)
        return;
    // The right is checked at the user's current department, not at a point named in the document.
    const int point = ctx.activePointNumber();
    if (!GetRight(ctx, ctx.activeUser(), point, code(DocType::PurchaseOrder), QStringLiteral("Edit"))) {
        ShowMessage(ctx, Msg::NoRightToEditType, {GetNameOfPoint(ctx, point), TypeDocumentName(code(DocType::PurchaseOrder))});
        return;
    }
    window.openOrder(source);
}

} // namespace

bool headerEditAllowed(Context& ctx, const WaybillHeader& header)
{
    // With no header loaded the approval query is skipped and the edit allowed; headerValueChanged
    // then ignores it.
    return !header.isLoaded() || !naklApproved(ctx, header.documentNumber());
}

void refreshBundleList(Context& ctx, HeaderEditWindow& window, int bundleKey)
{
    WaybillHeader& header = window.header();
    // The choice is cleared in the grid and in the record before the new list arrives, so neither
    // keeps a document the list may no longer hold. Saving is left to the caller.
    window.setItemValue(bundleKey, 0);
    header.setValue(QStringLiteral("bundle_nakl_number"), 0);
    window.setItemChoices(bundleKey, bundleChoices(ctx, window.windowName(), BundleDocRequery(ctx, window.side(), header.record())));
}

double typedRate(Context& ctx, const QVariant& value)
{
    const double rate = CelDropCorrect(ctx, value.toString());
    return rate > 0 ? rate : 1.0;
}

void headerValueChanged(Context& ctx, HeaderEditWindow& window, const SharedHeaderKeys& keys, int itemKey, const QVariant& value,
                        const std::function<void(WaybillHeader& header)>& own)
{
    inProcedure("PG_ValueChanged", [&] {
        WaybillHeader& header = window.header();
        if (!header.isLoaded())
            return;
        // Plain rows are looked up first, so a key listed there never reaches the branches below
        // or the family's step.
        const auto plain = std::find_if(keys.plain.begin(), keys.plain.end(), [&](const auto& row) { return row.first == itemKey; });
        if (plain != keys.plain.end()) {
            header.setValue(QLatin1String(plain->second), value);
        } else if (itemKey == keys.documentNo) {
            header.setValue(QStringLiteral("doc_number"), value);
            window.renameWindow();
        } else if (itemKey == keys.autoPayment) {
            const bool on = value.toBool();
            header.setValue(QStringLiteral("auto_payment"), on ? 1 : 0);
            // With bundle 57 chosen, switching automatic payment on stores auto_payment 1 and
            // bundle 0 and locks the row. Switching it off unlocks the row but does not bring 57
            // back.
            if (on) {
                window.setItemValue(keys.bundleDocument, 0);
                header.setValue(QStringLiteral("bundle_nakl_number"), 0);
            }
            window.setItemReadOnly(keys.bundleDocument, on);
        } else {
            own(header);
        }
        // Reached for every key once a header is loaded, even one that own ignores, so fields left
        // pending earlier can be saved here too.
        if (!naklApproved(ctx, header.documentNumber()))
            header.save();
    });
}

void incomingValueChanged(Context& ctx, HeaderEditWindow& window, int itemKey, const QVariant& value)
{
    // Built once and shared by later calls. The bundle row appears twice: as a plain field for
    // direct edits, and by its key so automatic payment can clear and lock it.
    static const SharedHeaderKeys keys{key(K::DocumentNo),
                                       key(K::AutoPayment),
                                       key(K::BundleDocument),
                                       {{key(K::SupplierNoteNo), "post_number"},
                                        {key(K::Article), "articl_number"},
                                        {key(K::CommercialAgent), "agent_number"},
                                        {key(K::BundleDocument), "bundle_nakl_number"},
                                        {key(K::DeliveryNoteDate), "date_nakl"},
                                        {key(K::DateApproved), "date_utv"},
                                        {key(K::Basis), "osn"},
                                        {key(K::Note), "prim"},
                                        {key(K::FiscalNumber), "fiscal_number"},
                                        {key(K::PaymentMethod), "vid_plat"},
                                        {key(K::DeliveryCondition), "delivery_condition"},
                                        {key(K::PowerOfAttorney), "dov_number"},
                                        {key(K::SalePrice), "cena_rozn_select"}}};
    headerValueChanged(ctx, window, keys, itemKey, value, [&](WaybillHeader& header) {
        switch (static_cast<IncomingItem>(itemKey)) {
        case K::Return: {
            const bool isReturn = value.toBool();
            // The return flag and the document type are set together, so unticking the row also
            // turns the document back into a purchase invoice.
            header.setValue(QStringLiteral("return"), isReturn ? 1 : 0);
            header.setValue(QStringLiteral("nakl_type"), code(isReturn ? DocType::ReturnReport : DocType::PurchaseInvoice));
            break;
        }
        case K::Rate: {
            const double rate = typedRate(ctx, value);
            // The corrected rate is written back to the row: typing 0 shows and stores 1.
            window.setItemValue(itemKey, rate);
            header.setValue(QStringLiteral("kurs"), rate);
            window.rateChanged();
            break;
        }
        // Each overhead has a row per currency. The field typed into comes first and its twin
        // second, and the last argument tells which way to convert.
        case K::SupplierOverheads:
            setOverhead(window, itemKey, value, QStringLiteral("nakl_rash"), QStringLiteral("nakl_rash_dol"), false);
            break;
        case K::SupplierOverheadsDol:
            setOverhead(window, itemKey, value, QStringLiteral("nakl_rash_dol"), QStringLiteral("nakl_rash"), true);
            break;
        case K::OurOverheads:
            setOverhead(window, itemKey, value, QStringLiteral("nakl_rash_me"), QStringLiteral("nakl_rash_me_dol"), false);
            break;
        case K::OurOverheadsDol:
            setOverhead(window, itemKey, value, QStringLiteral("nakl_rash_me_dol"), QStringLiteral("nakl_rash_me"), true);
            break;
        case K::Markup: {
            // Typed as a percentage and passed on as a fraction: 25 becomes 0.25. No header field
            // is set here; the window applies the markup to the sale prices.
            const double markup = leadingNumber(value.toString()) / 100;
            ctx.ui.setBusy(true);
            window.applyMarkup(markup);
            ctx.ui.setBusy(false);
            break;
        }
        default:
            break;
        }
    });
}

void incomingButtonPressed(Context& ctx, HeaderEditWindow& window, int itemKey)
{
    inProcedure("PG_InplaceButtonDown", [&] {
        // Buttons on other rows do nothing.
        if (itemKey == key(K::Supplier))
            chooseSupplier(ctx, window);
        else if (itemKey == key(K::SourceDocumentId))
            openSource(ctx, window);
    });
}

} // namespace orv
