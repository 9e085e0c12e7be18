#include "waybill/outgoing_header_items.h"

#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_types.h"
#include "common/lookup.h"
#include "db/error.h"
#include "db/recordset.h"
#include "db/value.h"
#include "lang/translate.h"
#include "schema/document_type.h"
#include "session/users.h"
#include "waybill/bundle_documents.h"
#include "waybill/header_choices.h"
#include "workstation/context.h"

namespace orv {

namespace {

using K = OutgoingItem;
constexpr int kHighestPriceLevel = 15;
constexpr double kPercent = 100;

QList<HeaderChoice> choicesOf(Recordset& rs, const char* shown, const char* stored)
{
    QList<HeaderChoice> out;
    for (; !rs.eof(); rs.moveNext())
        out << HeaderChoice{NzValue(rs.value(QLatin1String(shown)), QString()).toString(), NzValue(rs.value(QLatin1String(stored)), 0)};
    return out;
}

} // namespace

QList<HeaderChoice> DPReqv(Session& session, int pointNumber)
{
    return inProcedure("DPReqv", [&] {
        RecordsetPtr rs = lookup::open(session,
                                       QStringLiteral("select delive_point_number, delive_address from delive_point where point_number=? order by delive_address"),
                                       {pointNumber});
        return choicesOf(*rs, "delive_address", "delive_point_number");
    });
}

QList<HeaderChoice> PointReqv(Session& session)
{
    return inProcedure("PointReqv", [&] {
        RecordsetPtr rs = lookup::open(session, QStringLiteral("select point_number, name_point from point where post=0 order by name_point"));
        return choicesOf(*rs, "name_point", "point_number");
    });
}

QList<HeaderChoice> discountTypeChoices(Context& ctx, const QString& windowName)
{
    const QString field = QStringLiteral("Discount Type Select");
    QList<HeaderChoice> out{{TranslateWord(ctx, QStringLiteral("Fixed Discount"), windowName, field), 0},
                            {TranslateWord(ctx, QStringLiteral("Variable Discount"), windowName, field), 1},
                            {TranslateWord(ctx, QStringLiteral("cena_rozn_sprav"), windowName, field), 2}};
    for (int level = 2; level <= kHighestPriceLevel; ++level)
        out << HeaderChoice{TranslateWord(ctx, QStringLiteral("cena_rozn%1").arg(level), windowName, field), level + 1};
    return out;
}

HeaderItemTable outgoingHeaderItems(Context& ctx, const Recordset& header, const WaybillWindowState& state)
{
    return inProcedure("CreatePG", [&] {
        const auto v = [&](const char* field) { return header.value(QLatin1String(field)); };
        const auto nz = [&](const char* field, const QVariant& missing) { return NzValue(v(field), missing); };
        const int n = nz("nakl_number", 0).toInt();
        const int type = nz("nakl_type", 0).toInt();
        const bool sale = is(type, DocType::SalesInvoice) || is(type, DocType::ReturnToVendor);
        const bool utv = nz("utv", 0).toInt() != 0;
        const unsigned unlessApproved = utv ? NoHeaderItemFlags : unsigned(ItemButton);
        const int point1 = nz("point1_number", 0).toInt();
        const int point2 = nz("point2_number", 0).toInt();

        HeaderCategory main{QStringLiteral("Main Properties"), true, {}};
        main.items << documentNumberItems(ctx, header, key(K::DocumentNo), key(K::InternalNumber), key(K::Status), kOutgoingWindowName);
        main.items << headerItem(K::Location, "Location", "", HeaderItemKind::Text, v("Name_point"), ItemReadOnly);
        if (sale) {
            const bool hall = GetPointType(ctx, point1) == kRestaurantHallType;
            if (hall) {
                HeaderItem table = headerItem(K::Table, "Table", "delive_point_number", HeaderItemKind::List, v("delive_point_number"));
                table.choices = DPReqv(ctx, point1);
                main.items << table;
            }
            main.items << headerItem(K::Receiver, "Receiver", "", HeaderItemKind::Text, v("client_name"), ItemListOnly | unlessApproved);
            if (!hall) {
                HeaderItem address = headerItem(K::DeliveryAddress, "Delivery Address", "delive_point_number", HeaderItemKind::List, v("delive_point_number"));
                address.choices = DPReqv(ctx, point2);
                main.items << address;
            }
        } else {
            HeaderItem receiver = headerItem(K::Receiver, "Receiver", "point2_number", HeaderItemKind::List, v("point2_number"), ItemListOnly);
            receiver.choices = PointReqv(ctx);
            main.items << receiver;
            const bool hall = GetPointType(ctx, point2) == kRestaurantHallType;
            HeaderItem table = headerItem(K::Table, "Table", "delive_point_number", HeaderItemKind::List, v("delive_point_number"),
                                    hall ? NoHeaderItemFlags : unsigned(ItemHidden));
            if (hall)
                table.choices = DPReqv(ctx, point2);
            main.items << table;
        }
        const QVariant dateNakl = v("date_nakl");
        main.items << headerItem(K::DeliveryNoteDate, "Delivery Note Date", "date_nakl", HeaderItemKind::Date,
                           dateNakl.isNull() || dateNakl.toString().isEmpty() ? v("date_utv") : dateNakl)
                   << headerItem(K::DateApproved, "Date Approved", "date_utv", HeaderItemKind::Date, v("date_utv"));

        main.items << articleHeaderItem(ctx, key(K::Article), nz("articl_number", 0).toInt(), utv)
                   << agentHeaderItem(ctx, key(K::CommercialAgent), v("agent_number"), kOutgoingWindowName);

        if (sale) {
            const bool autoPayment = nz("auto_payment", 0).toInt() != 0;
            main.items << headerItem(K::AutoPayment, "Automatic Payment Binding", "auto_payment", HeaderItemKind::Check, autoPayment);
            HeaderItem bundle = headerItem(K::BundleDocument, "Bundle Document No.", "bundle_nakl_number", HeaderItemKind::List,
                                     v("bundle_nakl_number"), autoPayment ? unsigned(ItemReadOnly) : NoHeaderItemFlags);
            bundle.choices = bundleChoices(ctx, kOutgoingWindowName, BundleDocRequery(ctx, WaybillSide::Outgoing, header));
            main.items << bundle;
        }
        const int mode = nz("cena_rozn_select", 0).toInt();
        main.items << headerItem(K::Basis, "Support. doc-t", "osn", HeaderItemKind::Text, nz("osn", QString()))
                   << headerItem(K::Note, "prim", "prim", HeaderItemKind::Text, nz("prim", QString()))
                   << headerItem(K::ZeroBalance, "Zero balance items", "", HeaderItemKind::Check, state.zeroBalanceShown)
                   << headerItem(K::Rate, "Sale exchange rate", "kurs", HeaderItemKind::Text, v("kurs"),
                           AllowChangeSalesKurs(ctx, ctx.activeUser()) ? NoHeaderItemFlags : unsigned(ItemReadOnly));
        HeaderItem discountType = headerItem(K::DiscountType, "Discount Type Select", "cena_rozn_select", HeaderItemKind::List, mode);
        discountType.choices = discountTypeChoices(ctx);
        main.items << discountType
                   << headerItem(K::ClientDiscount, "Client Discount, %", "", HeaderItemKind::Number, nz("client_discount", 0.0).toDouble() * kPercent,
                           unlessApproved | (mode == 0 || mode == 1 ? NoHeaderItemFlags : unsigned(ItemHidden)));
        if (sale)
            main.items << headerItem(K::Return, "Return", "return", HeaderItemKind::Check, nz("return", 0).toInt() != 0);

        HeaderCategory more{QStringLiteral("Additional Properties"), false, {}};
        more.items << headerItem(K::FiscalNumber, "Fiscal Invoice Number", "fiscal_number", HeaderItemKind::Text, v("fiscal_number"))
                   << headerItem(K::FiscalDocument, "Fiscal Document", "fiscal_document", HeaderItemKind::Check, nz("fiscal_document", 0).toInt() != 0,
                           ItemReadOnly)
                   << headerItem(K::PaymentMethod, "Payment Method", "vid_plat", HeaderItemKind::Text, v("vid_plat"))
                   << headerItem(K::DeliveryCondition, "Delivery Condition", "delivery_condition", HeaderItemKind::Text, nz("delivery_condition", QString()))
                   << headerItem(K::PowerOfAttorney, "Power of Attorney No.", "dov_number", HeaderItemKind::Text, nz("dov_number", QString()))
                   << headerItem(K::Operator, "Operator", "", HeaderItemKind::Text, nz("user_name", QString()));
        RecordsetPtr props = lookup::open(ctx, QStringLiteral("select property_name, property_value from nakl_prop where nakl_number=? order by nakl_prop_number"), {n});
        int position = 0;
        for (; !props->eof(); props->moveNext(), ++position) {
            const QString name = NzValue(props->value(QStringLiteral("property_name")), QString()).toString();
            if (name.isEmpty())
                continue;
            HeaderItem p;
            p.key = kOutgoingPropertyKey + position;
            p.caption = name;
            p.translateCaption = false;
            p.kind = HeaderItemKind::Text;
            p.value = props->value(QStringLiteral("property_value"));
            more.items << p;
        }

        HeaderCategory bottom{QStringLiteral("Bottom Line"), true, {}};
        const auto sum = [&](OutgoingItem k, const char* caption, const QVariant& value, bool editable = false) {
            bottom.items << headerItem(k, caption, "", HeaderItemKind::Number, value, editable ? NoHeaderItemFlags : unsigned(ItemReadOnly));
        };
        sum(K::TotalSale, "Total in Sale Prices", 0.0);
        sum(K::TotalSaleDol, "Total in Sale Prices USD", 0.0);
        sum(K::TareIssued, "Total Tare Issued", 0.0);
        sum(K::TareIssuedDol, "Total Tare Issued USD", 0.0);
        sum(K::TransportCharges, "Transportation charges", 0.0, true);
        sum(K::TransportChargesDol, "Transportation charges USD", 0.0, true);
        sum(K::SiTotal, "SI Total", v("sum_rozn"));
        sum(K::SiTotalDol, "SI Total USD", v("sum_dol"));
        sum(K::TotalQuantity, "Total Quantity", 0.0);
        sum(K::TotalWeight, "Total Weight", 0.0);
        sum(K::TotalVolume, "Total Volume", 0.0);
        sum(K::Discount, "Discount, %", 0.0);

        return HeaderItemTable{main, more, bottom};
    });
}

} // namespace orv
