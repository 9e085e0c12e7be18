#include "reports/registers/register_layouts.h"

#include "reports/registers/cash_report.h"
#include "reports/registers/client_debt_list.h"

namespace orv {

QList<std::pair<QString, LayoutFactory>> registerLayouts()
{
    return {
        {QStringLiteral("ClientDebtList"), [] { return std::make_unique<ClientDebtList>(); }},
        {QStringLiteral("CashReportByDate"), [] { return std::make_unique<CashReport>(CashReport::Form::ByDate); }},
        {QStringLiteral("CashReport"), [] { return std::make_unique<CashReport>(CashReport::Form::Full); }},
        {QStringLiteral("CashReportBrief"), [] { return std::make_unique<CashReport>(CashReport::Form::Brief); }},
    };
}

} // namespace orv
