/*
 * Builds the property grid of the act window from the loaded header row and takes edits made in it
 * back to the header record. actFamily hands actHeaderItems, actValueChanged and the caption
 * function to the shared waybill window, so control arrives here through those callbacks. The
 * ActItem keys join the two directions: a row is built under a key, and its edit comes back with
 * that key. Plain fields are set on the header and saved while the act is not approved; the sale
 * price level and the zero balance switch go to the window instead and return before that save.
 */
#include "acts/act_header.h"

#include "acts/act_lines.h"
#include "common/documents/doc_types.h"
#include "common/settings/document_article.h"
#include "db/error.h"
#include "db/recordset.h"
#include "db/value.h"
#include "lang/translate.h"
#include "session/users.h"
#include "waybill/header_choices.h"
#include "waybill/header_record.h"
#include "workstation/context.h"

namespace orv {

namespace {

using K = ActItem;
constexpr int kHighestPriceLevel = 15;

// The price level the act's new sale prices come from: the batch's own, the reference price, or
// one of levels 2-15.
QList<HeaderChoice> priceLevelChoices(Context& ctx)
{
    const QString control = QStringLiteral("cena_rozn_select");
    QList<HeaderChoice> out{{TranslateWord(ctx, QStringLiteral("price from reestr"), kActWindowName, control), 0},
                            {TranslateWord(ctx, QStringLiteral("cena_rozn_sprav"), kActWindowName, control), 1}};
    // The bound is inclusive: levels 2 to 15 add 14 entries to the two above, 16 in all, each with
    // its level number as the value. Their captions are built as cena_rozn2 to cena_rozn15 and
    // translated under another control name than the first two.
    for (int level = 2; level <= kHighestPriceLevel; ++level)
        out << HeaderChoice{TranslateWord(ctx, QStringLiteral("cena_rozn%1").arg(level), kActWindowName, QStringLiteral("Discount Type Select")), level};
    return out;
}

// Only a value below zero adds the red flag: -0.01 gives ItemReadOnly with ItemRedValue, 0 gives
// ItemReadOnly alone.
unsigned totalFlags(double value) { return ItemReadOnly | (value < 0 ? unsigned(ItemRedValue) : 0u); }

} // namespace

HeaderItemTable actHeaderItems(Context& ctx, const Recordset& header, const WaybillWindowState& state)
{
    return inProcedure("CreatePG", [&] {
        // v leaves an empty field null, as for the approval date and the rate; nz puts a default
        // in its place, so an act without sums shows totals of 0.
        const auto v = [&](const char* field) { return header.value(QLatin1String(field)); };
        const auto nz = [&](const char* field, const QVariant& missing) { return NzValue(v(field), missing); };
        const bool utv = nz("utv", 0).toInt() != 0;

        HeaderCategory main{QStringLiteral("Main Properties"), true, {}};
        main.items << documentNumberItems(ctx, header, key(K::DocumentNo), key(K::InternalNumber), key(K::Status), QStringLiteral("nakl_rashod"));
        // An empty field name marks the rows for which actValueChanged writes no header field. A
        // new editable row needs a case there as well, or its edit ends in the default branch and
        // is dropped.
        main.items << headerItem(K::Location, "Location", "", HeaderItemKind::Text, nz("Name_point", QString()), ItemReadOnly)
                   << headerItem(K::DateApproved, "Date Approved", "date_utv", HeaderItemKind::Date, v("date_utv"));

        main.items << articleHeaderItem(ctx, key(K::Article), nz("articl_number", 0).toInt(), utv);

        HeaderItem level = headerItem(K::SalePrice, "Update Sale Price", "cena_rozn_select", HeaderItemKind::List, v("cena_rozn_select"));
        level.choices = priceLevelChoices(ctx);
        main.items << headerItem(K::Basis, "Support. doc-t", "osn", HeaderItemKind::Text, nz("osn", QString()))
                   << headerItem(K::Note, "prim", "prim", HeaderItemKind::Text, nz("prim", QString()))
                   // The act keeps the rate it was made with; a changed rate would leave its
                   // second-currency prices wrong, so it is shown only.
                   << headerItem(K::Rate, "Sale exchange rate", "", HeaderItemKind::Text, v("kurs"), ItemReadOnly) << level
                   << headerItem(K::ZeroBalance, "Zero balance items", "", HeaderItemKind::Check, state.zeroBalanceShown)
                   << headerItem(K::Operator, "Operator", "", HeaderItemKind::Text, GetUserName(ctx, nz("user_number", 0).toInt()), ItemReadOnly);

        HeaderCategory bottom{QStringLiteral("Bottom Line"), true, {}};
        const double total = nz("sum_rozn", 0.0).toDouble();
        const double totalDol = nz("sum_dol", 0.0).toDouble();
        bottom.items << headerItem(K::Total, "Total in Sale prices", "", HeaderItemKind::Number, total, totalFlags(total))
                     << headerItem(K::TotalDol, "Total in Sale prices USD", "", HeaderItemKind::Number, totalDol, totalFlags(totalDol));
        return HeaderItemTable{main, bottom};
    });
}

void actValueChanged(Context& ctx, WaybillEditWindow& window, int changed, const QVariant& value)
{
    inProcedure("PG_ValueChanged", [&] {
        // The cast is unchecked, so this callback may only be given windows that really are
        // HeaderEditWindow objects.
        WaybillHeader& header = static_cast<HeaderEditWindow&>(window).header();
        switch (ActItem(changed)) {
        case K::DocumentNo:
            // The number is set first, so that it is already in the header when the window renames
            // itself.
            header.setValue(QStringLiteral("doc_number"), value);
            window.renameWindow();
            break;
        case K::Article: header.setValue(QStringLiteral("articl_number"), value); break;
        case K::DateApproved: header.setValue(QStringLiteral("date_utv"), value); break;
        case K::Basis: header.setValue(QStringLiteral("osn"), value); break;
        case K::Note: header.setValue(QStringLiteral("prim"), value); break;
        case K::SalePrice:
            // Reprices the lines of a revaluation being edited and stores the level with them.
            window.applyPriceLevel(value.toInt());
            return;
        case K::ZeroBalance:
            // Only what the party list offers changes: the header is not written.
            window.setZeroBalanceShown(value.toBool());
            return;
        default: return;
        }
        // Reached only from the five cases that break. For an approved act the new value stays in
        // the header record without a save from here.
        if (!naklApproved(ctx, header.documentNumber()))
            header.save();
    });
}

WaybillFamily actFamily()
{
    // Members not assigned below keep the defaults of WaybillFamily.
    WaybillFamily f;
    f.windowName = kActWindowName;
    f.side = WaybillSide::Act;
    f.items = actHeaderItems;
    f.valueChanged = actValueChanged;
    f.captionWord = actCaptionWord;
    f.waybillClose = false;
    f.zeroBalanceFollowsApproval = false;
    return f;
}

} // namespace orv
