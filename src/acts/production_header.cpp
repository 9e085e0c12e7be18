/*
 * Builds the header grid of the production act window, takes in the edits made there and works out
 * the act's bottom line. productionFamily hands the first two to the waybill window as callbacks:
 * productionHeaderItems turns the loaded header row into grid rows, and productionValueChanged
 * writes a changed row back to the window's header. productionBottomLine is not part of the family
 * and is called on its own for the totals. ProductionItem numbers tie a grid row to its case in
 * the switch, so a row made editable needs a case there too.
 */
#include "acts/production_header.h"

#include "acts/production_lines.h"
#include "common/documents/doc_totals.h"
#include "common/documents/doc_types.h"
#include "common/settings/document_article.h"
#include "common/settings/document_view.h"
#include "db/error.h"
#include "db/recordset.h"
#include "db/value.h"
#include "lang/translate.h"
#include "posting/production/production.h"
#include "waybill/header_choices.h"
#include "waybill/header_record.h"
#include "waybill/waybill_approval.h"
#include "workstation/context.h"

namespace orv {

namespace {

using K = ProductionItem;
// Both the list of choices and the check of the stored level use this bound, so a level that can
// be chosen can also be shown.
constexpr int kCardPriceLevels = 5;

// The goods card's price levels 1 to 5 the act's products are priced at; there is no level 0.
QList<HeaderChoice> priceLevelChoices(Context& ctx)
{
    QList<HeaderChoice> out;
    // Level 1 has a word of its own; the others build theirs from the number, so level 3 looks up
    // cena_rozn3.
    for (int level = 1; level <= kCardPriceLevels; ++level)
        out << HeaderChoice{TranslateWord(ctx, level == 1 ? QStringLiteral("cena_rozn_sprav") : QStringLiteral("cena_rozn%1").arg(level),
                                          kProductionWindowName, QStringLiteral("cena_rozn_select")),
                            level};
    return out;
}

// Takes a plain date as midnight of that day and anything else through Qt's conversion. A Null or
// unreadable value raises, and since the caller converts first, neither the grid nor the header
// has been touched by then.
QDateTime asDate(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    const QDateTime date = value.toDateTime();
    if (!date.isValid())
        throw Error(ErrorNumber::TypeMismatch, QStringLiteral("The approval date is not a date."));
    return date;
}

} // namespace

HeaderItemTable productionHeaderItems(Context& ctx, const Recordset& header, const WaybillWindowState&)
{
    return inProcedure("CreatePG", [&] {
        const auto v = [&](const char* field) { return header.value(QLatin1String(field)); };
        // The dates and the rate are read with v instead, so a Null there stays Null and does not
        // turn into a made-up value.
        const auto nz = [&](const char* field, const QVariant& missing) { return NzValue(v(field), missing); };

        HeaderCategory main{QStringLiteral("Main Properties"), true, {}};
        main.items << documentNumberItems(ctx, header, key(K::DocumentNo), key(K::InternalNumber), key(K::Status), QStringLiteral("nakl_rashod"));
        main.items << headerItem(K::Location, "Location", "", HeaderItemKind::Text, nz("Name_point", QString()), ItemReadOnly)
                   // A new act has no date of its own yet: its approval date stands for it.
                   << headerItem(K::DeliveryDate, "Delivery Note Date", "date_nakl", HeaderItemKind::Date, v("date_nakl").isNull() ? v("date_utv") : v("date_nakl"))
                   << headerItem(K::DateApproved, "Date Approved", "date_utv", HeaderItemKind::Date, v("date_utv"));

        // Every article is offered, closed ones too.
        main.items << articleHeaderItem(ctx, key(K::Article), nz("articl_number", 0).toInt(), true);

        // A stored level outside 1-5 shows no choice.
        const int storedLevel = nz("cena_rozn_select", 0).toInt();
        HeaderItem level = headerItem(K::SalePrice, "Select Sale Price", "cena_rozn_select", HeaderItemKind::List,
                                storedLevel >= 1 && storedLevel <= kCardPriceLevels ? QVariant(storedLevel) : QVariant());
        level.choices = priceLevelChoices(ctx);
        main.items << headerItem(K::Basis, "Support. doc-t", "osn", HeaderItemKind::Text, nz("osn", QString()))
                   // The act keeps the rate it was made with; a changed rate would leave its
                   // second-currency prices wrong, so it is shown only.
                   << headerItem(K::Rate, "Sale exchange rate", "", HeaderItemKind::Text, v("kurs"), ItemReadOnly) << level;

        HeaderCategory bottom{QStringLiteral("Bottom Line"), true, {}};
        bottom.items << headerItem(K::TotalExpenses, "Total Expenses", "", HeaderItemKind::Number, 0, ItemReadOnly)
                     << headerItem(K::TotalExpensesDol, "Total Expenses USD", "", HeaderItemKind::Number, 0, ItemReadOnly)
                     << headerItem(K::TotalSale, "Total in Sale Prices", "", HeaderItemKind::Number, 0, ItemReadOnly)
                     << headerItem(K::TotalSaleDol, "Total in Sale Prices USD", "", HeaderItemKind::Number, 0, ItemReadOnly)
                     << headerItem(K::Profit, "Anticipated profit", "", HeaderItemKind::Number, nz("sum_rozn", 0.0), ItemReadOnly)
                     << headerItem(K::ProfitDol, "Anticipated profit USD", "", HeaderItemKind::Number, nz("sum_dol", 0.0), ItemReadOnly)
                     << headerItem(K::TotalQuantity, "Total Quantity", "", HeaderItemKind::Number, 0, ItemReadOnly)
                     << headerItem(K::TotalWeight, "Total Weight", "", HeaderItemKind::Number, 0, ItemReadOnly)
                     << headerItem(K::TotalVolume, "Total Volume", "", HeaderItemKind::Number, 0, ItemReadOnly);
        return HeaderItemTable{main, bottom};
    });
}

void productionValueChanged(Context& ctx, WaybillEditWindow& window, int changed, const QVariant& value)
{
    inProcedure("PG_ValueChanged", [&] {
        // The cast is unchecked: this callback may be used only with windows that are
        // HeaderEditWindow objects.
        WaybillHeader& header = static_cast<HeaderEditWindow&>(window).header();
        switch (ProductionItem(changed)) {
        case K::DocumentNo:
            header.setValue(QStringLiteral("doc_number"), value);
            window.renameWindow();
            break;
        case K::Article: header.setValue(QStringLiteral("articl_number"), value); break;
        case K::DeliveryDate: header.setValue(QStringLiteral("date_nakl"), value); break;
        case K::DateApproved: {
            // No act is dated before the first day of the document view.
            const QDateTime limited = StartDocumentViewLimit(ctx, asDate(value));
            // The limited date goes back into the grid as well, so that the cell shows the date
            // the header holds and not the one typed.
            window.setItemValue(key(K::DateApproved), limited);
            header.setValue(QStringLiteral("date_utv"), limited);
            break;
        }
        case K::Basis: header.setValue(QStringLiteral("osn"), value); break;
        case K::SalePrice:
            header.setValue(QStringLiteral("cena_rozn_select"), value);
            // Reprices the product lines of a production act being edited.
            window.applyPriceLevel(value.toInt());
            break;
        // Rows without a case leave here, before the save below: a change in one of them neither
        // alters nor stores the header.
        default: return;
        }
        // On an approved act the new value stays in the window's header and is not saved from
        // here.
        if (!naklApproved(ctx, header.documentNumber()))
            header.save();
    });
}

// The money, weight and volume come through the callback, so the caller decides which copy of the
// header is read; only the quantity is fetched through the session.
ProductionBottomLine productionBottomLine(Session& session, int naklNumber, const std::function<QVariant(const QString& field)>& header)
{
    return inProcedure("ItogRead", [&] {
        const auto nz = [&](const char* field) { return NzValue(header(QLatin1String(field)), 0.0).toDouble(); };
        ProductionBottomLine b;
        b.expenses = nz("sum_opt") + nz("nakl_rash") + nz("nakl_rash_me");
        b.expensesDol = nz("sum_opt_dol") + nz("nakl_rash_dol") + nz("nakl_rash_me_dol");
        b.sale = nz("sum_rozn");
        b.saleDol = nz("sum_dol");
        // With a cost of 800 and expenses of 50 and 30, b.expenses is 880, and a sale value of
        // 1100 leaves a profit of 220. A sale value below the expenses gives a negative profit.
        // The second-currency figures come from their own sums, not by converting these.
        b.profit = b.sale - b.expenses;
        b.profitDol = b.saleDol - b.expensesDol;
        b.quantity = SumNaklKol(session, naklNumber, false);
        b.weight = nz("sum_weight");
        b.volume = nz("sum_volume");
        return b;
    });
}

// Holds only functions and fixed settings, nothing of an open act, so each call gives the same
// family.
WaybillFamily productionFamily()
{
    WaybillFamily f;
    f.windowName = kProductionWindowName;
    f.side = WaybillSide::Act;
    f.items = productionHeaderItems;
    f.valueChanged = productionValueChanged;
    f.captionWord = [](int) { return QStringLiteral("Production No."); };
    f.waybillClose = false;
    f.remembersArticle = true;
    f.zeroBalanceFollowsApproval = false;
    f.keepsEditsOnRefresh = true;
    return f;
}

} // namespace orv
