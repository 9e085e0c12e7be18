#include "commands/service_slots.h"

#include "commands/slot_census.h"
#include "posting/orders/order_reservation.h"

namespace orv {

void connectPostingSlots(ServiceSlots& services, Context& ctx)
{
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
                        slotOf("OrderRezerv", &ServiceSlots::OrderRezerv),
                        slotOf("OrderRezervOtk", &ServiceSlots::OrderRezervOtk));
}

} // namespace orv
