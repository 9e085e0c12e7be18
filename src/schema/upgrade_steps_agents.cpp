/*
 * Describes the tables for agents, settlements, accounts and reservations, and the columns added
 * to tovar, reestr and nakl, as an ordered list of steps. Building the list touches no database:
 * table definitions and single columns are wrapped into UpgradeStep values, and work on existing
 * data is attached as callbacks that receive an UpgradeRun later. upgradeSteps() places this list
 * after those for parties and documents, and some steps here depend on what those lists have
 * already done.
 */
#include "schema/column_kinds.h"
#include "schema/last_purchase_line.h"
#include "schema/upgrade_step.h"
#include "schema/zad_calc_nakl.h"

namespace orv {

using namespace cols;
using namespace steps;

// Agents' categories, routes and clients; the settlement journal (with the binding of the
// partners' balances to their documents); goods card fields; the chart of accounts; stock
// reservations.
QList<UpgradeStep> upgradeStepsAgents()
{
    const QString tovar = QStringLiteral("tovar");
    const QString zero = QStringLiteral("0");
    // Default arguments are SQL text rather than values, so a string default carries its own
    // quotes. This one is a single space, while UKTZED_code below gets an empty string; the two
    // differ when a query compares for emptiness.
    const QString blank = QStringLiteral("' '");
    // Pairs a whole-number column with the table and key column it points at. Columns below that
    // use whole() alone declare no reference, so their definition does not say which table the
    // number belongs to.
    const auto ref = [](const QString& column, const QString& table, const QString& keyColumn) {
        return references(whole(column), table, keyColumn);
    };

    TableDef katAgent{QStringLiteral("kat_agent"),
                      {key(QStringLiteral("kat_agent_number")),
                       ref(QStringLiteral("kat_number"), QStringLiteral("kat"), QStringLiteral("kat_number")),
                       whole(QStringLiteral("point_number"))},
                      {},
                      {}};
    // Both document columns refer to nakl.nakl_number, so one row can link two documents, with a
    // sum in each of two currencies. The rights list later adds date_opl and nakl_type and fills
    // them from the document in nakl1_number, so this table has to be created before those steps.
    TableDef jrnOpl{QStringLiteral("jrn_opl"),
                    {key(QStringLiteral("jrn_opl_number")),
                     ref(QStringLiteral("nakl1_number"), QStringLiteral("nakl"), QStringLiteral("nakl_number")),
                     ref(QStringLiteral("nakl2_number"), QStringLiteral("nakl"), QStringLiteral("nakl_number")),
                     real(QStringLiteral("sum_opl")),
                     real(QStringLiteral("sum_opl_dol"))},
                    {},
                    {}};
    TableDef routeAgent{QStringLiteral("route_agent"),
                        {key(QStringLiteral("route_agent_number")),
                         ref(QStringLiteral("route_number"), QStringLiteral("route"), QStringLiteral("route_number")),
                         whole(QStringLiteral("point_number")),
                         whole(QStringLiteral("day_of_route"))},
                        {},
                        {}};
    // agent_number refers to point.point_number, so an agent is itself a row of point. The
    // point_number column beside it is a plain number with no declared reference.
    TableDef pointAgent{QStringLiteral("point_agent"),
                        {key(QStringLiteral("point_agent_number")),
                         ref(QStringLiteral("agent_number"), QStringLiteral("point"), QStringLiteral("point_number")),
                         whole(QStringLiteral("point_number"))},
                        {},
                        {}};
    TableDef accountPlan{QStringLiteral("account_plan"),
                         {key(QStringLiteral("account_plan_number")),
                          text(QStringLiteral("account_code")),
                          text(QStringLiteral("account_name")),
                          smallCode(QStringLiteral("account_type")),
                          text(QStringLiteral("account_sphere"))},
                         {},
                         {}};
    // Refers to account_plan, which is why create(accountPlan) stands before create(account) in
    // the list below.
    TableDef account{QStringLiteral("account"),
                     {key(QStringLiteral("account_number")),
                      ref(QStringLiteral("account_plan_number"), QStringLiteral("account_plan"), QStringLiteral("account_plan_number")),
                      ref(QStringLiteral("point_number"), QStringLiteral("point"), QStringLiteral("point_number")),
                      real(QStringLiteral("rest"))},
                     {},
                     {}};
    // Only articl_number declares a reference; the two account numbers are plain columns.
    TableDef accTransChema{QStringLiteral("acc_trans_chema"),
                           {key(QStringLiteral("acc_trans_chema_number")),
                            ref(QStringLiteral("articl_number"), QStringLiteral("articl"), QStringLiteral("articl_number")),
                            whole(QStringLiteral("account1_number")),
                            whole(QStringLiteral("account2_number")),
                            real(QStringLiteral("percent")),
                            text(QStringLiteral("comment"))},
                           {},
                           {}};
    // Both references lead to list.list_number, so a row ties one document line to another and
    // holds the quantity between them.
    TableDef jrnRezerv{QStringLiteral("jrn_rezerv"),
                       {key(QStringLiteral("jrn_rezerv_number")),
                        ref(QStringLiteral("list_number"), QStringLiteral("list"), QStringLiteral("list_number")),
                        ref(QStringLiteral("list_rezerv_number"), QStringLiteral("list"), QStringLiteral("list_number")),
                        real(QStringLiteral("kol_rezerv"))},
                       {},
                       {}};

    // The callback on jrn_opl updates nakl.sum_opl and nakl.sum_opl_dol, which the documents list
    // adds earlier; it puts no rows into the new table. It spreads a partner's balance over
    // documents from the newest back: with a balance of 100 and documents of 60 and 70, the newest
    // takes 60 and the next the remaining 40. The callbacks capture no local of this function,
    // because the list is kept in a static and outlives the call; a captured reference to tovar or
    // zero would dangle.
    return {
        create(katAgent),
        // A database that kept only running balances gets its open documents from them.
        create(jrnOpl, [](UpgradeRun& run) { run.migrate([&run] { ZadCalcNakl(run.connection); }); }),
        create(routeAgent),
        create(pointAgent),
        add(tovar, picture(QStringLiteral("image1"))),
        add(tovar, picture(QStringLiteral("image1_cash"))),
        add(tovar, whole(QStringLiteral("franch_top_id")), zero),
        add(tovar, whole(QStringLiteral("fiscal_group_number")), zero),
        add(tovar, text(QStringLiteral("AnalyticCode"), 32)),
        add(tovar, text(QStringLiteral("certificate"), 20), blank),
        add(tovar, text(QStringLiteral("UKTZED_code"), 255), QStringLiteral("''")),
        addFilled(tovar, date(QStringLiteral("cert_end_date")), FillKind::ZeroDate),
        add(tovar, flag(QStringLiteral("use_cert")), zero),
        add(tovar, text(QStringLiteral("produced_by"), 255), blank),
        add(tovar, real(QStringLiteral("last_cena_opt")), zero),
        add(tovar, real(QStringLiteral("last_cena_opt_dol")), zero),
        // Every item's newest purchase line marked once; a failure leaves the marks unknown,
        // which readers take as "look through the history".
        addThen(tovar, whole(lastPurchaseLineColumn()),
                [](UpgradeRun& run) { run.migrate([&run] { recountLastPurchaseLines(run.connection); }); }),
        addFilled(tovar, date(QStringLiteral("last_edit_date")), FillKind::ServerTime),
        add(tovar, real(QStringLiteral("discount_limitation")), QStringLiteral("1")),
        create(accountPlan),
        create(account),
        create(accTransChema),
        add(QStringLiteral("reestr"), real(QStringLiteral("kol_rezerv")), zero),
        addFilled(QStringLiteral("reestr"), date(QStringLiteral("last_edit_date")), FillKind::ServerTime),
        add(QStringLiteral("nakl"), flag(QStringLiteral("order_rezerved")), zero),
        create(jrnRezerv),
    };
}

} // namespace orv
