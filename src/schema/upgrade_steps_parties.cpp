/*
 * Lists the steps that extend point with settings for its different roles and create the client
 * discount table, plus single columns for the audit journal, goods and routes. upgradeSteps() puts
 * this list first, so its steps cannot count on columns added by the other lists. Within it, some
 * new columns take their value from columns added just before, so the sequence matters.
 */
#include "schema/column_kinds.h"
#include "schema/upgrade_step.h"

namespace orv {

using namespace cols;
using namespace steps;

// The audit journal's message text; a party's settings as a sales agent, client, waiter or
// card holder; the cumulative discount steps of a client.
QList<UpgradeStep> upgradeStepsParties()
{
    const QString point = QStringLiteral("point");
    const QString one = QStringLiteral("1");
    const QString zero = QStringLiteral("0");
    const QString blank = QStringLiteral("' '");

    // The key is a separate number and point_number is only a reference, so the definition lets
    // one party have several discount steps. The fact_sale_sum columns are added after
    // create(discountRules), which has to stay ahead of them.
    TableDef discountRules{QStringLiteral("discount_rules"),
                           {key(QStringLiteral("discount_rules_number")),
                            references(whole(QStringLiteral("point_number")), point, QStringLiteral("point_number")),
                            real(QStringLiteral("sales_sum")),
                            real(QStringLiteral("discount_percent")),
                            whole(QStringLiteral("sales_period"))},
                           {},
                           {}};

    // agent_use_routes and agent_only_selected_categories start from comm_agent, so the comm_agent
    // step must come earlier. A party with comm_agent 1 gets 1 in both; where comm_agent is itself
    // new, it starts at 0 and so do they. nds_payer has no default, and its follow-up sets 1 only
    // where nds > 0: a rate of 20 gives 1, while 0 or NULL leaves the row untouched, since NULL >
    // 0 is not true in SQL.
    return {
        local(UpgradeTarget::Journal, add(QStringLiteral("sys_jrn"), memo(QStringLiteral("message")))),
        add(point, flag(QStringLiteral("agent_si_allow")), one),
        add(point, flag(QStringLiteral("agent_order_allow")), one),
        add(point, flag(QStringLiteral("agent_cash_allow")), one),
        add(point, flag(QStringLiteral("comm_agent")), zero),
        // An agent's client list comes from its routes, and its categories are limited, where
        // the party already was an agent.
        add(point, flag(QStringLiteral("agent_use_routes")), QStringLiteral("comm_agent")),
        add(point, flag(QStringLiteral("routes_by_dates")), zero),
        add(point, flag(QStringLiteral("agent_only_selected_categories")), QStringLiteral("comm_agent")),
        add(QStringLiteral("tovar"), flag(QStringLiteral("IsExciseMarkBarcodeRequiredForSaleOnShopdesk")), zero),
        add(QStringLiteral("route_agent"), date(QStringLiteral("date_of_route"))),
        add(point, flag(QStringLiteral("ExportDocumentToFranchiseService")), zero),
        add(point, whole(QStringLiteral("si_articl_number")), zero),
        add(point, whole(QStringLiteral("pis_articl_number")), zero),
        add(point, whole(QStringLiteral("co_articl_number")), zero),
        add(point, whole(QStringLiteral("cash_point_number")), zero),
        // A party with a VAT rate pays VAT; the others stay unmarked.
        addThen(point, flag(QStringLiteral("nds_payer")),
                [](UpgradeRun& run) { run.execute(QStringLiteral("UPDATE point SET nds_payer = 1 WHERE nds > 0")); }),
        add(point, flag(QStringLiteral("waiter")), zero),
        add(point, text(QStringLiteral("card_number"), 20), blank),
        add(point, flag(QStringLiteral("card_activated")), zero),
        add(point, real(QStringLiteral("discount_card_percent")), zero),
        add(point, whole(QStringLiteral("discount_type")), zero),
        add(point, text(QStringLiteral("path_to_mobile_synchro"), 255), blank),
        create(discountRules),
        add(QStringLiteral("discount_rules"), real(QStringLiteral("fact_sale_sum")), zero),
        add(QStringLiteral("discount_rules"), real(QStringLiteral("fact_sale_sum_dol")), zero),
        add(point, whole(QStringLiteral("price_column_number")), zero),
        add(point, real(QStringLiteral("agent_max_discount")), one),
    };
}

} // namespace orv
