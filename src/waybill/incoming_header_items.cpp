/*
 * Builds the header grid of an incoming document as three categories whose rows appear in the
 * order they are appended. Values come from the loaded header row, from lookups through the
 * context and, for the markup, from the window state. Approval, automatic payment binding and the
 * user's rights decide some of the locks. The header is only read here; an edited row is
 * recognised later by its key.
 */
#include "waybill/incoming_header_items.h"

#include "common/documents/doc_templates.h"
#include "common/documents/doc_types.h"
#include "db/error.h"
#include "db/recordset.h"
#include "db/value.h"
#include "lang/translate.h"
#include "session/users.h"
#include "waybill/bundle_documents.h"
#include "waybill/header_choices.h"
#include "workstation/context.h"

namespace orv {

namespace {

using K = IncomingItem;
constexpr int kHighestPriceLevel = 15;

// The sale price the lines take: the batch's own, the reference price, or one of levels 2-15.
QList<HeaderChoice> salePriceChoices(Context& ctx)
{
    // The stored numbers are the levels that the line calculations take from cena_rozn_select: 0
    // looks for a batch's price first, 1 means the card's cena_rozn_sprav, and 2 to 15 the card
    // column of that number, so level 4 is captioned from the word cena_rozn4.
    const QString field = QStringLiteral("cena_rozn_select");
    QList<HeaderChoice> out{{TranslateWord(ctx, QStringLiteral("Sale Price from Inventory Register"), kIncomingWindowName, field), 0},
                            {TranslateWord(ctx, QStringLiteral("cena_rozn_sprav"), kIncomingWindowName, field), 1}};
    for (int level = 2; level <= kHighestPriceLevel; ++level)
        out << HeaderChoice{TranslateWord(ctx, QStringLiteral("cena_rozn%1").arg(level), kIncomingWindowName, field), level};
    return out;
}

} // namespace

HeaderItemTable incomingHeaderItems(Context& ctx, const Recordset& header, const WaybillWindowState& state)
{
    return inProcedure("CreatePG", [&] {
        // v() passes a null on to the row, while nz() replaces it with the given default. Choose
        // between them by whether the grid must tell "not set" from zero or empty text.
        const auto v = [&](const char* field) { return header.value(QLatin1String(field)); };
        const auto nz = [&](const char* field, const QVariant& missing) { return NzValue(v(field), missing); };
        const int n = nz("nakl_number", 0).toInt();
        const bool approved = naklApproved(ctx, n);
        const bool utv = nz("utv", 0).toInt() != 0;
        // Approval takes the button off the supplier row. ItemListOnly stays on that row in both
        // cases, so the supplier of an approved document can be neither typed nor set by the
        // button.
        const unsigned unlessApproved = approved ? NoHeaderItemFlags : unsigned(ItemButton);

        HeaderCategory main{QStringLiteral("Main Properties"), true, {}};
        main.items << documentNumberItems(ctx, header, key(K::DocumentNo), key(K::InternalNumber), key(K::Status), kIncomingWindowName);
        // Location and Supplier name no field although they show a value: the names are joined in
        // from the point table, so nakl has no such column for an edit to write.
        main.items << headerItem(K::Location, "Location", "", HeaderItemKind::Text, nz("Name_point", QString()), ItemReadOnly)
                   << headerItem(K::Supplier, "Supplier", "", HeaderItemKind::Text, nz("client_name", QString()), ItemListOnly | unlessApproved)
                   << headerItem(K::SupplierNoteNo, "Supplier Delivery Note No.", "post_number", HeaderItemKind::Text, v("post_number"))
                   << headerItem(K::DeliveryNoteDate, "Delivery Note Date", "date_nakl", HeaderItemKind::Date, v("date_nakl"))
                   << headerItem(K::DateApproved, "Date Approved", "date_utv", HeaderItemKind::Date, v("date_utv"));

        // The article row is given the utv mark of the loaded row, not the approval looked up
        // above. The two are read separately, so they can differ if the stored mark changes after
        // the header was loaded.
        main.items << articleHeaderItem(ctx, key(K::Article), nz("articl_number", 0).toInt(), utv)
                   << agentHeaderItem(ctx, key(K::CommercialAgent), v("agent_number"), kIncomingWindowName);

        // While automatic payment binding is on, the bundle document cannot be edited by hand. Its
        // choices are filled in either case.
        const bool autoPayment = nz("auto_payment", 0).toInt() != 0;
        main.items << headerItem(K::AutoPayment, "Automatic Payment Binding", "auto_payment", HeaderItemKind::Check, autoPayment);
        HeaderItem bundle = headerItem(K::BundleDocument, "Bundle Document No.", "bundle_nakl_number", HeaderItemKind::List,
                                 v("bundle_nakl_number"), autoPayment ? unsigned(ItemReadOnly) : NoHeaderItemFlags);
        bundle.choices = bundleChoices(ctx, kIncomingWindowName, BundleDocRequery(ctx, WaybillSide::Incoming, header));
        main.items << bundle;

        // The rate can be edited only by a user whom AllowChangePurchaseKurs permits. A null kurs
        // is shown as null, although line calculations then fall back to the current rate.
        main.items << headerItem(K::Basis, "Support. doc-t", "osn", HeaderItemKind::Text, nz("osn", QString()))
                   << headerItem(K::Note, "prim", "prim", HeaderItemKind::Text, nz("prim", QString()))
                   << headerItem(K::Rate, "Purchase exchange rate", "kurs", HeaderItemKind::Text, v("kurs"),
                           AllowChangePurchaseKurs(ctx, ctx.activeUser()) ? NoHeaderItemFlags : unsigned(ItemReadOnly));
        HeaderItem price = headerItem(K::SalePrice, "Select Sale Price", "cena_rozn_select", HeaderItemKind::List, nz("cena_rozn_select", 0));
        price.choices = salePriceChoices(ctx);
        // The window state holds the markup as a fraction and the grid shows percent, so 0.25
        // appears as 25. The row names no field because the value is not part of the header
        // record.
        main.items << price
                   << headerItem(K::Return, "Return", "return", HeaderItemKind::Check, nz("return", 0).toInt() != 0)
                   << headerItem(K::Markup, "MarkUp, %", "", HeaderItemKind::Text, state.markup * 100);

        HeaderCategory more{QStringLiteral("Additional Properties"), false, {}};
        // A null source_number counts as 0, and the same number feeds both source document rows.
        const int source = nz("source_number", 0).toInt();
        // When user_number is null, the Operator row shows the active user; this is a display
        // default and is not stored.
        more.items << headerItem(K::FiscalNumber, "Fiscal Invoice Number", "fiscal_number", HeaderItemKind::Text, nz("fiscal_number", QStringLiteral("0")))
                   << headerItem(K::FiscalDocument, "Fiscal Document", "fiscal_document", HeaderItemKind::Check, nz("fiscal_document", 0).toInt() != 0,
                           ItemReadOnly)
                   << headerItem(K::PaymentMethod, "Payment Method", "vid_plat", HeaderItemKind::Text, v("vid_plat"))
                   << headerItem(K::DeliveryCondition, "Delivery Condition", "delivery_condition", HeaderItemKind::Text, nz("delivery_condition", QString()))
                   << headerItem(K::PowerOfAttorney, "Power of Attorney No.", "dov_number", HeaderItemKind::Text, nz("dov_number", QString()))
                   << headerItem(K::Operator, "Operator", "", HeaderItemKind::Text, GetUserName(ctx, nz("user_number", ctx.activeUser()).toInt()))
                   << headerItem(K::SourceDocumentId, "Source Document Id", "", HeaderItemKind::Text, source, ItemListOnly | ItemButton)
                   << headerItem(K::SourceDocumentNumber, "Source Document Number", "", HeaderItemKind::Text, GetDocumentNumber(ctx, source));

        HeaderCategory bottom{QStringLiteral("Bottom Line"), true, {}};
        // Rows added here carry no field, even when their value comes from a header column, so an
        // edited overhead has to be told apart by its key. They are read-only unless `editable` is
        // passed.
        const auto sum = [&](IncomingItem k, const char* caption, const QVariant& value, bool editable = false) {
            bottom.items << headerItem(k, caption, "", HeaderItemKind::Number, value, editable ? NoHeaderItemFlags : unsigned(ItemReadOnly));
        };
        sum(K::TotalPurchase, "Total in purch. prices", nz("sum_opt", 0.0));
        sum(K::TotalPurchaseDol, "Total in purch. prices USD", nz("sum_opt_dol", 0.0));
        sum(K::SupplierOverheads, "Supplier overheads", nz("nakl_rash", 0.0), true);
        sum(K::SupplierOverheadsDol, "Supplier overheads USD", nz("nakl_rash_dol", 0.0), true);
        sum(K::OurOverheads, "Our overheads", nz("nakl_rash_me", 0.0), true);
        sum(K::OurOverheadsDol, "Our overheads USD", nz("nakl_rash_me_dol", 0.0), true);
        // Rows given a plain 0.0 take nothing from the header, so each rebuild of the table starts
        // them at zero again.
        sum(K::TareReceived, "Total Tare Received", 0.0);
        sum(K::TareReceivedDol, "Total Tare Received USD", 0.0);
        sum(K::TotalExpenses, "Total Expenses", 0.0);
        sum(K::TotalExpensesDol, "Total Expenses USD", 0.0);
        sum(K::TotalSale, "Total in Sale Prices", 0.0);
        sum(K::TotalSaleDol, "Total in Sale Prices USD", 0.0);
        // No default is applied to the two profit values: a null stays null, unlike the purchase
        // sums and overheads above, which become 0.
        sum(K::AnticipatedProfit, "Anticipated profit", v("sum_rozn"));
        sum(K::AnticipatedProfitDol, "Anticipated profit USD", v("sum_dol"));
        sum(K::TotalQuantity, "Total Quantity", 0.0);
        sum(K::TotalWeight, "Total Weight", 0.0);
        sum(K::TotalVolume, "Total Volume", 0.0);

        return HeaderItemTable{main, more, bottom};
    });
}

} // namespace orv
