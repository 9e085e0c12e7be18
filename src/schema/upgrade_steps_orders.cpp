/*
 * Builds the steps for order planning, price tags, order routing, agents' positions and bank
 * details, and ends with the removal of columns. Tables are described first, then a single list
 * mixes their creation with added columns, and the drops are appended to it in loops. A table's
 * create step precedes the steps that add columns to it, and that order has to hold when steps are
 * moved. The function only describes the work; nothing is executed while the list is built.
 */
#include "schema/column_kinds.h"
#include "schema/upgrade_step.h"

namespace orv {

using namespace cols;
using namespace steps;

// Further line, user and document columns; purchase planning; the report list's style; price
// tags; restaurant order routing; agents' positions; delivery point coordinates; bank details;
// bonus payments; last, the columns no part of the program uses any more.
QList<UpgradeStep> upgradeStepsOrders()
{
    const QString nakl = QStringLiteral("nakl");
    const QString list = QStringLiteral("list");
    const QString user = QStringLiteral("user");
    const QString point = QStringLiteral("point");
    // The name is in mixed case, but creationStepIndex() lowers both the stored name and the one
    // asked for, so "priceshields" finds the same step.
    const QString shields = QStringLiteral("PriceShields");
    const QString location = QStringLiteral("location_list");
    const QString delivePoint = QStringLiteral("delive_point");
    // This and the other default texts are SQL expressions that give a new column its value. An
    // expression may also name a column of the same table, as the near_address coordinates do
    // below.
    const QString zero = QStringLiteral("0");
    const QString one = QStringLiteral("1");
    const QString blank = QStringLiteral("' '");
    const auto ref = [](const QString& column, const QString& table, const QString& keyColumn) {
        return references(whole(column), table, keyColumn);
    };

    // The key is the purchase order's own number: one row per order at most.
    TableDef orderExt{QStringLiteral("order_ext"),
                      {ref(QStringLiteral("order_ext_number"), nakl, QStringLiteral("nakl_number")),
                       date(QStringLiteral("start_date_sales")),
                       date(QStringLiteral("end_date_sales")),
                       date(QStringLiteral("start_date_purchase")),
                       date(QStringLiteral("end_date_purchase")),
                       whole(QStringLiteral("calc_alg")),
                       real(QStringLiteral("spare_factor")),
                       whole(QStringLiteral("round_combo")),
                       flag(QStringLiteral("only_this_supplier")),
                       whole(QStringLiteral("sale_analasys")),
                       flag(QStringLiteral("goods_transfer_include"))},
                      {QStringLiteral("order_ext_number")},
                      {}};
    // The other tables here get their key column from key(). This key is an ordinary reference
    // column named in the list after the columns, so its ban on NULL is set by hand. The index 0
    // relies on order_ext_number staying the first column: a column put before it would receive
    // the ban instead. It is set before create() is given the definition.
    orderExt.columns[0].notNull = true;
    // The prices cena_rozn and cena_dol are not part of this definition; two add steps after
    // create(priceShields) bring them. They have no default, so a row without a price holds NULL
    // rather than 0.
    TableDef priceShields{shields,
                          {key(QStringLiteral("PriceShieldsId")),
                           ref(QStringLiteral("tovar_number"), QStringLiteral("tovar"), QStringLiteral("tovar_number")),
                           ref(QStringLiteral("nakl_number"), nakl, QStringLiteral("nakl_number"))},
                          {},
                          {}};
    // restaurant_number and point_number both refer to point.point_number, so a row names two
    // parties, which may be the same one, together with one goods item. The definition itself does
    // not forbid repeated combinations.
    TableDef ordersRedirection{QStringLiteral("OrdersRedirection"),
                               {key(QStringLiteral("OrdersRedirection_number")),
                                ref(QStringLiteral("restaurant_number"), point, QStringLiteral("point_number")),
                                ref(QStringLiteral("point_number"), point, QStringLiteral("point_number")),
                                ref(QStringLiteral("tovar_number"), QStringLiteral("tovar"), QStringLiteral("tovar_number"))},
                               {},
                               {}};
    // Holds only the position, the agent and two times; the source, accuracy and nearest address
    // come from add steps after its creation. Two of those copy longitude and latitude, so these
    // columns must exist by then: a row at longitude 30.5 gets near_address_longitude 30.5.
    // agent_number is a plain number with no declared reference.
    TableDef locationList{location,
                          {key(QStringLiteral("location_list_number")),
                           real(QStringLiteral("longitude")),
                           real(QStringLiteral("latitude")),
                           whole(QStringLiteral("agent_number")),
                           date(QStringLiteral("device_time")),
                           date(QStringLiteral("server_time"))},
                          {},
                          {}};

    // The list is a named, changeable variable because the drops are appended to it afterwards.
    // The report_call step is wrapped in local() with the Reports target, which sets it apart from
    // the steps around it; without the wrapper it would be described like a column of the main
    // tables.
    QList<UpgradeStep> out{
        add(list, whole(QStringLiteral("recipe_number")), zero),
        add(user, flag(QStringLiteral("allow_sales_kurs")), one),
        add(user, flag(QStringLiteral("allow_purchase_kurs")), one),
        add(nakl, whole(QStringLiteral("source_number")), zero),
        add(user, flag(QStringLiteral("closed")), zero),
        create(orderExt),
        local(UpgradeTarget::Reports, add(QStringLiteral("report_call"), whole(QStringLiteral("report_style")), zero)),
        add(QStringLiteral("recipe_list"), real(QStringLiteral("self_cost_percent")), zero),
        add(list, text(QStringLiteral("cust_decl_number"), 100), QStringLiteral("''")),
        create(priceShields),
        add(shields, real(QStringLiteral("cena_rozn"))),
        add(shields, real(QStringLiteral("cena_dol"))),
        create(ordersRedirection),
        create(locationList),
        add(location, text(QStringLiteral("provider"), 50), QStringLiteral("'gps'")),
        add(location, real(QStringLiteral("accuracy")), one),
        add(location, text(QStringLiteral("correction_service"), 50), blank),
        // A position's nearest address starts at the position itself.
        add(location, real(QStringLiteral("near_address_longitude")), QStringLiteral("longitude")),
        add(location, real(QStringLiteral("near_address_latitude")), QStringLiteral("latitude")),
        add(location, text(QStringLiteral("near_address"), 255), blank),
        addFilled(location, date(QStringLiteral("LastModified")), FillKind::ZeroDate),
        add(delivePoint, real(QStringLiteral("longitude")), zero),
        add(delivePoint, real(QStringLiteral("latitude")), zero),
        add(delivePoint, text(QStringLiteral("delive_point_name"), 255), blank),
        add(point, text(QStringLiteral("iban"), 255), blank),
        add(point, text(QStringLiteral("Swiftcode"), 255), blank),
        add(point, text(QStringLiteral("BankClearingNumber"), 255), blank),
        add(point, text(QStringLiteral("Postconto"), 255), blank),
        add(nakl, real(QStringLiteral("BonusPaid")), zero),
    };
    // drop() receives only a table and a column name, so no value is carried over: BonusPaid,
    // added above, starts at 0 and takes nothing from amount_paid_by_bonus. A column named here
    // must not also appear in an add step, or the two steps would work against each other.
    for (const char* column : {"franchise_contractor_id", "amount_paid_by_bonus", "points_franch", "points_other",
                               "uploaded_to_franch", "franchise_contractor_card_number"})
        out << drop(nakl, QLatin1String(column));
    for (const char* column : {"BonusSum", "MoneySum", "PointsSum", "date_franch_upload"})
        out << drop(list, QLatin1String(column));
    // The same column name is dropped from list in the loop above; each table needs its own step.
    out << drop(nakl, QStringLiteral("date_franch_upload"));
    return out;
}

} // namespace orv
