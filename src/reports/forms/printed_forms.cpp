/*
 * Ties the class names of the printed forms to factories, so that a form asked for by name is
 * built by the code written for it. registerPrintedForms() hands registerBuiltInLayout() one name
 * and one lambda per form; the lambda calls that form's make function and passes back the new
 * object. The lambdas capture nothing, so a form made later depends on no state from the time of
 * registering. Some make functions serve two or three names and take an enum value that picks the
 * kind.
 */
#include "reports/forms/printed_forms.h"

#include "reports/built_in_reports.h"
#include "reports/forms/barcode_label_form.h"
#include "reports/forms/cash_slip_forms.h"
#include "reports/forms/discount_card_form.h"
#include "reports/forms/price_list_form.h"
#include "reports/forms/price_tag_form.h"
#include "reports/forms/purchase_invoice_form.h"
#include "reports/forms/receipt_revaluation_forms.h"
#include "reports/forms/sales_invoice_form.h"
#include "reports/forms/torg12_form.h"
#include "reports/forms/vat_invoice_form.h"
#include "reports/forms/shop_slip_form.h"
#include "reports/forms/transport_waybill_form.h"
#include "reports/forms/sales_invoice_1c_form.h"
#include "reports/forms/payment_order_form.h"

namespace orv {

void registerPrintedForms()
{
    // The letter case of the names is uneven (SI_report here, SI_Report_1C below), so copy them
    // letter for letter.
    registerBuiltInLayout(QStringLiteral("SI_report"), [] { return forms::makeSalesInvoiceForm(); });
    registerBuiltInLayout(QStringLiteral("Torg12"), [] { return forms::makeTorg12Form(); });
    // The goods notes repeat their names in their own constructor (PI_report or GTN_report, by
    // kind), as the classes behind receipt_report and revaluation_report do; rename in both places
    // together, or a form's own name no longer matches the one it is registered under.
    registerBuiltInLayout(QStringLiteral("PI_report"), [] { return forms::makeGoodsNoteForm(forms::GoodsNote::Purchase); });
    registerBuiltInLayout(QStringLiteral("GTN_report"), [] { return forms::makeGoodsNoteForm(forms::GoodsNote::Transfer); });
    registerBuiltInLayout(QStringLiteral("Invoice"), [] { return forms::makeVatInvoiceForm(); });
    registerBuiltInLayout(QStringLiteral("PayInSlip"), [] { return forms::makeCashSlipForm(forms::CashSlip::PayIn); });
    registerBuiltInLayout(QStringLiteral("PayOutSlip"), [] { return forms::makeCashSlipForm(forms::CashSlip::PayOut); });
    registerBuiltInLayout(QStringLiteral("cash_transfer_slip"), [] { return forms::makeCashSlipForm(forms::CashSlip::Transfer); });
    registerBuiltInLayout(QStringLiteral("PriceShield"), [] { return forms::makePriceTagForm(forms::PriceTag::Plain); });
    registerBuiltInLayout(QStringLiteral("PriceShieldTechno"), [] { return forms::makePriceTagForm(forms::PriceTag::Large); });
    registerBuiltInLayout(QStringLiteral("BarCodeReport"), [] { return forms::makeBarcodeLabelForm(forms::BarcodeLabel::Sheet); });
    registerBuiltInLayout(QStringLiteral("BarCode3x2"), [] { return forms::makeBarcodeLabelForm(forms::BarcodeLabel::Single); });
    registerBuiltInLayout(QStringLiteral("PriceList"), [] { return forms::makePriceListForm(); });
    registerBuiltInLayout(QStringLiteral("ShopSlip80"), [] { return forms::makeShopSlipForm(); });
    registerBuiltInLayout(QStringLiteral("TransportNakl"), [] { return forms::makeTransportWaybillForm(); });
    registerBuiltInLayout(QStringLiteral("SI_Report_1C"), [] { return forms::makeSalesInvoice1CForm(); });
    registerBuiltInLayout(QStringLiteral("PlatPoruch"), [] { return forms::makePaymentOrderForm(); });
    registerBuiltInLayout(QStringLiteral("receipt_report"), [] { return forms::makeReceiptReportForm(); });
    registerBuiltInLayout(QStringLiteral("revaluation_report"), [] { return forms::makeRevaluationReportForm(); });
    registerBuiltInLayout(QStringLiteral("DiscountCard"), [] { return forms::makeDiscountCardForm(); });
}

} // namespace orv
