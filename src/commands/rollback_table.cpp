/*
 * Turns a document's stored type number into the routine that rolls it back, wrapped so that
 * callers see one signature and one meaning of the answer. rollbackOf picks the slot by type, and
 * two small adapters even out the slots that take an interactive flag and those that take the
 * document number alone. Nothing is rolled back here: that happens when the caller invokes the
 * returned run.
 */
#include "commands/rollback_table.h"

#include "commands/service_slots.h"
#include "schema/document_type.h"

namespace orv {

namespace {

// The slot is copied into run, so the procedure stays usable without the ServiceSlots it came
// from. bool() reads a nonzero answer as rolled back, so a routine that answers 0 for done must
// not go through here.
template <class Slot>
RollbackProcedure withInteractive(const QString& name, const Slot& slot)
{
    RollbackProcedure p{name, true, {}};
    if (slot)
        p.run = [slot](int doc, bool interactive) { return bool(slot(doc, interactive)); };
    return p;
}

// The interactive flag is dropped, so passing true or false leads to the same call.
RollbackProcedure numberOnly(const QString& name, const std::function<bool(int)>& slot)
{
    RollbackProcedure p{name, true, {}};
    if (slot)
        p.run = [slot](int doc, bool) { return slot(doc); };
    return p;
}

} // namespace

RollbackProcedure rollbackOf(const ServiceSlots& services, int storedType)
{
    switch (DocType(storedType)) {
    case DocType::PurchaseInvoice:
    case DocType::ReturnReport: {
        RollbackProcedure p{QStringLiteral("NaklPrihodOtk"), true, {}};
        // This one answers 0 when it has rolled the document back.
        if (const auto& slot = services.NaklPrihodOtk)
            p.run = [slot](int doc, bool interactive) { return slot(doc, interactive) == 0; };
        return p;
    }
    case DocType::SalesInvoice:
    case DocType::ReturnToVendor:
        return withInteractive(QStringLiteral("NaklRashodOtk"), services.NaklRashodOtk);
    case DocType::TransferIssue:
        return withInteractive(QStringLiteral("NaklPeredOtk"), services.NaklPeredOtk);
    case DocType::Revaluation:
        return withInteractive(QStringLiteral("AktPerOtk"), services.AktPerOtk);
    case DocType::Correction:
        return withInteractive(QStringLiteral("AktCorrOtk"), services.AktCorrOtk);
    case DocType::CurrencyRevaluation:
        return numberOnly(QStringLiteral("AktKursOtk"), services.AktKursOtk);
    case DocType::PayInSlip:
    case DocType::PaymentOrder:
    case DocType::CashTransferIssue:
    case DocType::ClientDebtCorrection:
        return numberOnly(QStringLiteral("CashOrderOtk"), services.CashOrderOtk);
    case DocType::ProductionAct:
        return withInteractive(QStringLiteral("MainProdOtk"), services.MainProdOtk);
    case DocType::ReverseProductionAct:
        return withInteractive(QStringLiteral("MainReverseProdOtk"), services.MainReverseProdOtk);
    case DocType::ClientOrder:
    case DocType::PurchaseOrder:
    case DocType::TransferQuery:
        return numberOnly(QStringLiteral("OrderOtk"), services.OrderOtk);
    case DocType::TransferReceipt:
    case DocType::LegacyCash:
    case DocType::PurchaseRevaluation:
    case DocType::CashTransferReceipt:
    case DocType::TransferQueryReceipt:
        break;
    }
    // Reached by the types that break out above and by a stored number that matches no case.
    return {};
}

} // namespace orv
