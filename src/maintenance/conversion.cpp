#include "maintenance/conversion.h"

#include "db/connection.h"
#include "maintenance/copy_run.h"
#include "workstation/context.h"

namespace orv {

namespace {

TableCopyStep keep(const QString& table)
{
    return {table, true, CopyMode::InsertOnly, {}, {}};
}

TableCopyStep merge(const QString& table)
{
    return {table, false, CopyMode::InsertOrUpdate, {}, {}};
}

} // namespace

void applyOptionRule(ConvertChoice& choice)
{
    const auto set = [&](ConvertGroup g, bool enabled) {
        choice.enabled[int(g)] = enabled;
        if (!enabled)
            choice.checked[int(g)] = false;
    };
    set(ConvertGroup::Documents, choice.isChecked(ConvertGroup::ContractorsDepartments) && choice.isChecked(ConvertGroup::GoodsItems) &&
                                     choice.isChecked(ConvertGroup::OtherDictionaries) && choice.isChecked(ConvertGroup::Users));
    set(ConvertGroup::Users, choice.isChecked(ConvertGroup::ContractorsDepartments));
}

QList<TableCopyStep> conversionSteps(const ConvertChoice& c)
{
    const bool goods = c.isChecked(ConvertGroup::GoodsItems);
    const bool contractors = c.isChecked(ConvertGroup::ContractorsDepartments);
    const bool other = c.isChecked(ConvertGroup::OtherDictionaries);
    QList<TableCopyStep> steps;
    if (goods)
        for (const char* t : {"izmer", "kat", "tovar", "tovar_code", "recipe", "recipe_list"})
            steps << keep(QLatin1String(t));
    if (other) {
        steps << merge(QStringLiteral("orv_par"));
        for (const char* t : {"articl", "account_plan", "account", "acc_trans_chema", "acc_trans_jrn", "car", "route"})
            steps << keep(QLatin1String(t));
    }
    if (contractors) {
        for (const char* t : {"cli_group", "point", "delive_point"})
            steps << keep(QLatin1String(t));
        TableCopyStep rules = keep(QStringLiteral("discount_rules"));
        rules.sourceSql = QStringLiteral("SELECT * FROM discount_rules WHERE point_number IS NOT NULL");
        steps << rules << keep(QStringLiteral("point_agent"));
    }
    if (c.isChecked(ConvertGroup::Users))
        steps << keep(QStringLiteral("user")) << keep(QStringLiteral("user_rights"));
    if (contractors && goods)
        steps << keep(QStringLiteral("kat_agent"));
    if (contractors && other)
        steps << keep(QStringLiteral("route_point")) << keep(QStringLiteral("route_agent"));
    if (c.isChecked(ConvertGroup::Documents)) {
        steps << keep(QStringLiteral("nakl")) << keep(QStringLiteral("list")) << keep(QStringLiteral("reestr"))
              << merge(QStringLiteral("order_ext")) << keep(QStringLiteral("nakl_prop")) << keep(QStringLiteral("nakl_prop_template"))
              << merge(QStringLiteral("nakl_prop_template_list"));
        for (const char* t : {"route_list", "route_nakl_list", "jrn", "jrn_opl", "jrn_rezerv"})
            steps << keep(QLatin1String(t));
    }
    return steps;
}

QStringList runConversion(Context& ctx, Connection& target, const QList<TableCopyStep>& steps)
{
    Connection& source = ctx.mainConnection();
    CopyRun run(ctx, source, target);
    for (const TableCopyStep& step : steps)
        for (const QVariant& key : TableCopy(ctx, source, target, step).refusedKeys)
            run.refused << step.table + QLatin1Char(' ') + key.toString();
    run.commit();
    return run.refused;
}

} // namespace orv
