#pragma once
#include <QString>

#include "schema/document_type.h"

namespace orv {

class Session;

// The document a revaluation act is attached to (its bundle_nakl_number), as the act postings
// look at it: none (a standalone act), or the owner's stored type code.
struct ActOwner {
    bool standalone = true;
    int type = -1;            // the owner's nakl_type; -1 when standalone or the owner is gone
    bool receivedHere = false; // the owner is a transfer the act's department received

    bool is(DocType t) const { return !standalone && orv::is(type, t); }
    // Whether the act's approval sets the batch's prices: the act is the batch's own price change.
    bool setsBatchPrices() const { return standalone || is(DocType::PurchaseInvoice) || is(DocType::ProductionAct) || receivedHere; }
    // Whether the act's roll-back restores them (a production act's batch keeps its new prices).
    bool restoresBatchPrices() const { return standalone || is(DocType::PurchaseInvoice) || receivedHere; }
};

ActOwner actOwner(Session& session, int bundleNaklNumber, int actDepartment);

// setsBatchPrices() as a condition on an act's header (`act`) joined on the left to its owner's
// (`owner`), for a read of many acts at once. Values are written in, not bound: they are the
// document type codes.
QString priceSettingActCondition(const QString& act, const QString& owner);

} // namespace orv
