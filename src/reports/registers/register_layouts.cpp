#include "reports/registers/register_layouts.h"

#include "reports/registers/card_move.h"
#include "reports/registers/cash_report.h"
#include "reports/registers/client_debt_ageing.h"
#include "reports/registers/client_debt_documents.h"
#include "reports/registers/client_debt_list.h"
#include "reports/registers/document_list.h"
#include "reports/registers/settlements.h"
#include "reports/registers/turnover_statement.h"

namespace orv {

QList<std::pair<QString, LayoutFactory>> registerLayouts()
{
    return {
        {QStringLiteral("ClientDebtList"), [] { return std::make_unique<ClientDebtList>(); }},
        {QStringLiteral("ClientDebtListSrok"), [] { return std::make_unique<ClientDebtAgeing>(); }},
        {QStringLiteral("CashReportByDate"), [] { return std::make_unique<CashReport>(CashReport::Form::ByDate); }},
        {QStringLiteral("CashReport"), [] { return std::make_unique<CashReport>(CashReport::Form::Full); }},
        {QStringLiteral("CashReportBrief"), [] { return std::make_unique<CashReport>(CashReport::Form::Brief); }},
        {QStringLiteral("SI_List"), [] { return std::make_unique<DocumentList>(DocumentList::Form::Sales); }},
        {QStringLiteral("SI_List_Control"), [] { return std::make_unique<DocumentList>(DocumentList::Form::SalesPayments); }},
        {QStringLiteral("PI_List"), [] { return std::make_unique<DocumentList>(DocumentList::Form::Purchases); }},
        // Goods turnover, debts by document, the goods movement card, settlements.
        {QStringLiteral("ObSaldVed"), [] { return std::make_unique<TurnoverStatement>(); }},
        {QStringLiteral("ClientDebtListExt"), [] { return std::make_unique<ClientDebtDocuments>(); }},
        {QStringLiteral("CardMove"), [] { return std::make_unique<CardMove>(); }},
        {QStringLiteral("sattlements_by_supplier"), [] { return std::make_unique<Settlements>(); }},
    };
}

} // namespace orv
