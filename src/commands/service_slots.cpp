#include "commands/service_slots.h"

#include "commands/slot_census.h"
#include "posting/acts/correction_act.h"
#include "posting/acts/currency_revaluation_rollback.h"
#include "posting/acts/revaluation_act.h"
#include "posting/orders/order_reservation.h"
#include "posting/orders/orders.h"
#include "posting/production/production.h"
#include "posting/settlements/cash_order.h"
#include "posting/waybills/receipt_rollback.h"
#include "posting/waybills/shipment.h"
#include "posting/waybills/transfer.h"

namespace orv {

void connectPostingSlots(ServiceSlots& services, Context& ctx)
{
    services.NaklPrihodOtk = [&ctx](int doc, bool interactive) { return NaklPrihodOtk(ctx, doc, interactive); };
    services.NaklRashodOtk = [&ctx](int doc, bool interactive) { return NaklRashodOtk(ctx, doc, interactive); };
    services.NaklPeredOtk = [&ctx](int doc, bool interactive) { return NaklPeredOtk(ctx, doc, interactive); };
    services.MainProdOtk = [&ctx](int doc, bool interactive) { return MainProdOtk(ctx, doc, interactive); };
    services.MainReverseProdOtk = [&ctx](int doc, bool interactive) { return MainReverseProdOtk(ctx, doc, interactive); };
    services.AktPerOtk = [&ctx](int doc, bool interactive) { return AktPerOtk(ctx, doc, interactive); };
    services.AktCorrOtk = [&ctx](int doc, bool interactive) { return AktCorrOtk(ctx, doc, interactive); };
    services.AktKursOtk = [&ctx](int doc) { return AktKursOtk(ctx, doc); };
    services.CashOrderOtk = [&ctx](int doc) { return CashOrderOtk(ctx, doc); };
    services.OrderOtk = [&ctx](int doc) { return OrderOtk(ctx, doc); };
    services.OrderRezerv = [&ctx](int doc, bool interactive) { return OrderRezerv(ctx, doc, interactive); };
    services.OrderRezervOtk = [&ctx](int doc) { return OrderRezervOtk(ctx, doc); };
}

QStringList emptySlots(const ServiceSlots& services)
{
    return emptySlotsOf(QStringLiteral("ServiceSlots"), services,
                        slotOf("DocApproveFunction", &ServiceSlots::DocApproveFunction),
                        slotOf("CreatePrihNakl", &ServiceSlots::CreatePrihNakl),
                        slotOf("CreateRashNakl", &ServiceSlots::CreateRashNakl),
                        slotOf("CreatePerNakl", &ServiceSlots::CreatePerNakl),
                        slotOf("CreateActPer", &ServiceSlots::CreateActPer),
                        slotOf("CreateActCorr", &ServiceSlots::CreateActCorr),
                        slotOf("CreateClientOrder", &ServiceSlots::CreateClientOrder),
                        slotOf("CreatePurchaseOrder", &ServiceSlots::CreatePurchaseOrder),
                        slotOf("CreateTransferQuery", &ServiceSlots::CreateTransferQuery),
                        slotOf("CreatePayIn", &ServiceSlots::CreatePayIn),
                        slotOf("CreateProductionAct", &ServiceSlots::CreateProductionAct),
                        slotOf("CreateDocumentCopy", &ServiceSlots::CreateDocumentCopy),
                        slotOf("ClearEqual", &ServiceSlots::ClearEqual),
                        slotOf("NewGoodCreate", &ServiceSlots::NewGoodCreate),
                        slotOf("EditorGoodsCard", &ServiceSlots::EditorGoodsCard),
                        slotOf("inputBox", &ServiceSlots::inputBox),
                        slotOf("clipboardText", &ServiceSlots::clipboardText),
                        slotOf("NaklPrihodOtk", &ServiceSlots::NaklPrihodOtk),
                        slotOf("NaklRashodOtk", &ServiceSlots::NaklRashodOtk),
                        slotOf("NaklPeredOtk", &ServiceSlots::NaklPeredOtk),
                        slotOf("AktPerOtk", &ServiceSlots::AktPerOtk),
                        slotOf("AktCorrOtk", &ServiceSlots::AktCorrOtk),
                        slotOf("AktKursOtk", &ServiceSlots::AktKursOtk),
                        slotOf("CashOrderOtk", &ServiceSlots::CashOrderOtk),
                        slotOf("MainProdOtk", &ServiceSlots::MainProdOtk),
                        slotOf("MainReverseProdOtk", &ServiceSlots::MainReverseProdOtk),
                        slotOf("OrderOtk", &ServiceSlots::OrderOtk),
                        slotOf("OrderRezerv", &ServiceSlots::OrderRezerv),
                        slotOf("OrderRezervOtk", &ServiceSlots::OrderRezervOtk));
}

} // namespace orv
