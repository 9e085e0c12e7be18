#pragma once
#include <memory>

#include "reports/built_in_reports.h"

namespace orv::forms {

// The printed forms of the documents that print in one plain layout of the family: the
// document's head with its parties, number and date, the numbered lines under translated
// headings, the totals, the total in words and the signatures.
enum class DocumentForm {
    CorrectionAct,     // quantities before and after, the difference and its value
    FiscalInvoice,     // a sale with the seller's and the buyer's tax requisites, net prices and VAT
    ProductionAct,     // products made (or taken apart) at cost and at sale prices
    TransferQuery,     // goods asked for between departments
    PurchaseOrder,     // goods ordered from a supplier at purchase prices
    CalculationCard,   // what each product of a production act takes, at cost
    IssueReport,       // the goods of a purchase invoice or a transfer note handed over
};

std::unique_ptr<BuiltInForm> makeDocumentForm(DocumentForm kind);

} // namespace orv::forms
