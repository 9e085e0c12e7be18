/*
 * Maps the names of the register and management reports to functions that build their layouts.
 * Nothing is constructed when the list is made; a layout comes into being when its factory is
 * called.
 */
#include "reports/registers/register_layouts.h"

#include "reports/registers/accompanying_goods.h"
#include "reports/registers/card_move.h"
#include "reports/registers/cash_report.h"
#include "reports/registers/client_debt_ageing.h"
#include "reports/registers/client_debt_documents.h"
#include "reports/registers/client_debt_list.h"
#include "reports/registers/document_list.h"
#include "reports/registers/expired_certificates.h"
#include "reports/registers/inventory_listing.h"
#include "reports/registers/inventory_report.h"
#include "reports/registers/payment_registers.h"
#include "reports/registers/route_list_reports.h"
#include "reports/registers/route_reports.h"
#include "reports/registers/settlements.h"
#include "reports/registers/turnover_statement.h"

namespace orv {

// The factories capture nothing and make a new object at each call, handing ownership to the
// caller through the unique_ptr. That matters because a run may alter its layout for good:
// RouteListGoodsReport::prepareRun unbinds and hides controls for one variant and has no step that
// puts them back, so a shared object would carry that into the next run.
QList<std::pair<QString, LayoutFactory>> registerLayouts()
{
    // The key is what a report is found by and often differs from the C++ class:
    // RouteListTovarReport builds a RouteListGoodsReport. CashReport, DocumentList and
    // PaymentRegister appear several times, the Form argument telling the entries apart. Keys have
    // to keep their exact spelling, sattlements_by_supplier included, and stay unique, since a
    // list of pairs does not reject a duplicate. For PaymentRegister, key and form must also agree
    // with formName: ReestrNaklOpl goes with Payments, ReestrNaklOplExpire with InvoicesToPay.
    return {
        {QStringLiteral("ClientDebtList"), [] { return std::make_unique<ClientDebtList>(); }},
        {QStringLiteral("ClientDebtListSrok"), [] { return std::make_unique<ClientDebtAgeing>(); }},
        {QStringLiteral("CashReportByDate"), [] { return std::make_unique<CashReport>(CashReport::Form::ByDate); }},
        {QStringLiteral("CashReport"), [] { return std::make_unique<CashReport>(CashReport::Form::Full); }},
        {QStringLiteral("CashReportBrief"), [] { return std::make_unique<CashReport>(CashReport::Form::Brief); }},
        {QStringLiteral("SI_List"), [] { return std::make_unique<DocumentList>(DocumentList::Form::Sales); }},
        {QStringLiteral("SI_List_Control"), [] { return std::make_unique<DocumentList>(DocumentList::Form::SalesPayments); }},
        {QStringLiteral("PI_List"), [] { return std::make_unique<DocumentList>(DocumentList::Form::Purchases); }},
        {QStringLiteral("GTN_List"), [] { return std::make_unique<DocumentList>(DocumentList::Form::Transfers); }},
        {QStringLiteral("ReestrNaklOplExpire"), [] { return std::make_unique<PaymentRegister>(PaymentRegister::Form::InvoicesToPay); }},
        {QStringLiteral("RoutePointAgentReport"), [] { return std::make_unique<PaymentRegister>(PaymentRegister::Form::AgentClients); }},
        {QStringLiteral("ExpiredCertificate"), [] { return std::make_unique<ExpiredCertificates>(); }},
        {QStringLiteral("SatelliteGoodsItems"), [] { return std::make_unique<AccompanyingGoods>(); }},
        // The stock counts and values.
        {QStringLiteral("InventoryListingControl"), [] { return std::make_unique<InventoryListing>(); }},
        {QStringLiteral("InventoryReport"), [] { return std::make_unique<InventoryReport>(); }},
        // Goods turnover, debts by document, the goods movement card, settlements.
        {QStringLiteral("ObSaldVed"), [] { return std::make_unique<TurnoverStatement>(); }},
        {QStringLiteral("ClientDebtListExt"), [] { return std::make_unique<ClientDebtDocuments>(); }},
        {QStringLiteral("CardMove"), [] { return std::make_unique<CardMove>(); }},
        {QStringLiteral("sattlements_by_supplier"), [] { return std::make_unique<Settlements>(); }},
        {QStringLiteral("ReestrNaklOpl"), [] { return std::make_unique<PaymentRegister>(PaymentRegister::Form::Payments); }},
        // Routes and route waybills.
        {QStringLiteral("RouteReport"), [] { return std::make_unique<RouteReport>(); }},
        {QStringLiteral("RouteListReport"), [] { return std::make_unique<RouteListReport>(); }},
        {QStringLiteral("RouteListTovarReport"), [] { return std::make_unique<RouteListGoodsReport>(); }},
        {QStringLiteral("RouteOplReport"), [] { return std::make_unique<RoutePaymentsReport>(); }},
    };
}

} // namespace orv
