/*
 * Turns a loaded order header row into the rows of the header grid, grouped in categories. The
 * stored order type decides which counterparty row appears and whether the additional category
 * exists, the kind of the order's own point decides between a table and a delivery address, and
 * approval and the discount choice decide the flags. Names and choice lists are looked up through
 * the context while the rows are built. Each row carries its key and, where it edits the header
 * directly, the name of the field behind it.
 */
#include "orders/order_header_items.h"

#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_types.h"
#include "common/settings/document_article.h"
#include "db/error.h"
#include "db/recordset.h"
#include "db/value.h"
#include "lang/translate.h"
#include "schema/document_type.h"
#include "waybill/header_choices.h"
#include "waybill/outgoing_header_items.h"
#include "workstation/context.h"

#include <QDate>
#include <QDateTime>

namespace orv {

namespace {

using K = OrderItem;
// client_discount is stored as a fraction and shown as a percentage: 0.05 appears in the grid as
// 5, so a typed value must be divided by the same factor before it is stored.
constexpr double kPercent = 100;

} // namespace

// Any type other than these two takes the receiver branch in orderHeaderItems and gets no
// additional category.
bool orderHasClient(int naklType) { return is(naklType, DocType::ClientOrder) || is(naklType, DocType::PurchaseOrder); }

// Rows are appended in display order, and the header is read only through the two helpers v and
// nz, so the recordset must already stand on the order's row.
HeaderItemTable orderHeaderItems(Context& ctx, const Recordset& header)
{
    return inProcedure("CreatePG", [&] {
        // v passes a Null through, so a date or the rate can stay without a value; nz puts a
        // default in its place, which is why the table, address and agent lists carry 0 when
        // nothing is chosen.
        const auto v = [&](const char* field) { return header.value(QLatin1String(field)); };
        const auto nz = [&](const char* field, const QVariant& missing) { return NzValue(v(field), missing); };
        const int n = nz("nakl_number", 0).toInt();
        const int type = nz("nakl_type", 0).toInt();
        // Approval is taken from two places: utv of the loaded row goes to the article row and the
        // discount button, while naklApproved, asked by document number, governs the client
        // button.
        const bool utv = nz("utv", 0).toInt() != 0;
        const bool approved = naklApproved(ctx, n);
        const int point1 = nz("point1_number", 0).toInt();
        const int point2 = nz("point2_number", 0).toInt();
        // The type of the order's own point settles what delive_point_number stands for in the
        // grid: a table in a restaurant hall, otherwise a delivery address.
        const bool hall = GetPointType(ctx, point1) == kRestaurantHallType;
        const bool reserved = nz("order_rezerved", 0).toInt() != 0;

        HeaderCategory main{QStringLiteral("Main Properties"), true, {}};
        main.items << documentNumberItems(ctx, header, key(K::DocumentNo), key(K::InternalNumber), key(K::Status), QStringLiteral("order"));
        main.items << headerItem(K::Reserved, "Reserved", "", HeaderItemKind::Text,
                           TranslateWord(ctx, reserved ? QStringLiteral("Yes") : QStringLiteral("No"), kOrderWindowName, QStringLiteral("PG")),
                           ItemReadOnly | (reserved ? unsigned(ItemBoldValue | ItemRedValue) : NoHeaderItemFlags))
                   << headerItem(K::Location, "Location", "", HeaderItemKind::Text, v("Name_point"), ItemReadOnly);
        // Table and Delivery Address edit the same field, so they exclude each other through hall.
        // With both in the grid, an edit of one would overwrite the other's choice.
        if (hall) {
            HeaderItem table = headerItem(K::Table, "Table", "delive_point_number", HeaderItemKind::List, nz("delive_point_number", 0));
            table.choices = DPReqv(ctx, point1);
            main.items << table;
        }
        if (orderHasClient(type)) {
            const char* caption = is(type, DocType::ClientOrder) ? "Receiver" : "Supplier";
            // The row shows the client's name and names no header field, because a client is
            // changed through the button and not by typing over the name. Approval removes the
            // button but keeps the row.
            main.items << headerItem(K::ClientItem, caption, "", HeaderItemKind::Text, v("client_name"),
                               ItemListOnly | (approved ? NoHeaderItemFlags : unsigned(ItemButton)));
            if (!hall) {
                HeaderItem address = headerItem(K::DeliveryAddress, "Delivery Address", "delive_point_number", HeaderItemKind::List, nz("delive_point_number", 0));
                // Addresses are listed for point2, the client or supplier, whereas the tables
                // above are listed for point1.
                address.choices = DPReqv(ctx, point2);
                main.items << address;
            }
        } else {
            HeaderItem receiver = headerItem(K::Receiver, "Receiver", "point2_number", HeaderItemKind::List, v("point2_number"), ItemListOnly);
            receiver.choices = PointReqv(ctx);
            main.items << receiver;
        }
        main.items << headerItem(K::ReserveDate, "Reserve Date", "date_nakl", HeaderItemKind::Date, v("date_nakl"))
                   << headerItem(K::DateApproved, "Date Approved", "date_utv", HeaderItemKind::Date, v("date_utv"));

        main.items << articleHeaderItem(ctx, key(K::Article), nz("articl_number", 0).toInt(), utv);

        HeaderItem agent = headerItem(K::CommercialAgent, "Commercial Agent", "agent_number", HeaderItemKind::List, nz("agent_number", 0));
        agent.choices = agentChoices(ctx, kOrderWindowName);
        main.items << agent;

        // Choices 0 and 1 work with a discount and higher ones name a price level. With 3, which
        // is price level 2, the Client Discount row is still built with its value but carries the
        // hidden flag.
        const int mode = nz("cena_rozn_select", 0).toInt();
        main.items << headerItem(K::Basis, "Support. doc-t", "osn", HeaderItemKind::Text, nz("osn", QString()))
                   << headerItem(K::Note, "prim", "prim", HeaderItemKind::Text, nz("prim", QString()))
                   << headerItem(K::Rate, "Sale exchange rate", "kurs", HeaderItemKind::Text, v("kurs"));
        HeaderItem discountType = headerItem(K::DiscountType, "Discount Type Select", "cena_rozn_select", HeaderItemKind::List, mode);
        discountType.choices = discountTypeChoices(ctx, kOrderWindowName);
        main.items << discountType
                   << headerItem(K::ClientDiscount, "Client Discount, %", "", HeaderItemKind::Number, nz("client_discount", 0.0).toDouble() * kPercent,
                           (utv ? NoHeaderItemFlags : unsigned(ItemButton)) | (mode == 0 || mode == 1 ? NoHeaderItemFlags : unsigned(ItemHidden)));

        HeaderItemTable table{main};
        if (orderHasClient(type)) {
            HeaderCategory more{QStringLiteral("Additional Properties"), false, {}};
            // A Null delivery date is shown as today at midnight. That is a displayed default
            // only: the header row is not changed here.
            const QVariant delivery = v("DeliveryDate");
            more.items << headerItem(K::PaymentMethod, "Payment Method", "vid_plat", HeaderItemKind::Text, v("vid_plat"))
                       << headerItem(K::DeliveryCondition, "Delivery Condition", "delivery_condition", HeaderItemKind::Text, nz("delivery_condition", QString()))
                       << headerItem(K::ModeOfShipment, "Mode of Shipment", "ModeOfShipment", HeaderItemKind::Text, nz("ModeOfShipment", QString()))
                       << headerItem(K::SupplierRef, "Supplier Ref", "SupplierRef", HeaderItemKind::Text, nz("SupplierRef", QString()))
                       << headerItem(K::Rfq, "RFQ", "RFQ", HeaderItemKind::Text, nz("RFQ", QString()))
                       << headerItem(K::MaterialReq, "Material Req", "MaterialReq", HeaderItemKind::Text, nz("MaterialReq", QString()))
                       << headerItem(K::SoAndProject, "SO&Project", "SoAndProject", HeaderItemKind::Text, nz("SoAndProject", QString()))
                       << headerItem(K::DeliveryDate, "Delivery Date", "DeliveryDate", HeaderItemKind::Date,
                               delivery.isNull() ? QVariant(QDateTime(QDate::currentDate(), QTime(0, 0))) : delivery);
            table << more;
        }

        HeaderCategory bottom{QStringLiteral("Bottom Line"), true, {}};
        // Totals name no header field, since they are computed from the lines, which are not read
        // here; each row starts at 0.
        const auto sum = [&](K k, const char* caption, bool editable = false) {
            bottom.items << headerItem(k, caption, "", HeaderItemKind::Number, 0.0, editable ? NoHeaderItemFlags : unsigned(ItemReadOnly));
        };
        if (!orderHasClient(type)) {
            sum(K::TotalExpenses, "Total Expenses");
            sum(K::TotalExpensesDol, "Total Expenses USD");
        }
        // The discount share follows the lines; a typed value would be replaced at once.
        sum(K::Discount, "Discount, %");
        sum(K::TotalSale, "Total in Sale Prices");
        sum(K::TotalSaleDol, "Total in Sale Prices USD");
        sum(K::TotalQuantity, "Total Quantity");
        sum(K::TotalWeight, "Total Weight");
        sum(K::TotalVolume, "Total Volume");
        table << bottom;
        return table;
    });
}

} // namespace orv
