/*
 * Names the slots that nobody has filled, by handing each member of ServiceSlots with its name to
 * the generic census in emptySlotsOf.
 */
#include "commands/service_slots.h"

#include "commands/slot_census.h"

namespace orv {

QStringList emptySlots(const ServiceSlots& services)
{
    // The names come back in the order listed here; with only inputBox empty the result is the
    // single entry "ServiceSlots::inputBox". The compile-time check compares sizes, so it notices
    // a missing entry but not one slot listed twice in place of another, nor a text that differs
    // from its member.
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
                        slotOf("clipboardText", &ServiceSlots::clipboardText));
}

} // namespace orv
