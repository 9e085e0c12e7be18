#pragma once

namespace orv {

// The kinds of document, as the column nakl.nakl_type stores them. The numbers are stored data:
// never renumber. 12 and 13 are not used.
enum class DocType : int {
    SalesInvoice = 0,              // "SI"
    PurchaseInvoice = 1,           // "PI"
    TransferIssue = 2,             // goods transfer note, the issuing department's half
    TransferReceipt = 3,           // goods transfer note, the receiving department's half
    Revaluation = 4,
    Correction = 5,
    CurrencyRevaluation = 6,
    PayInSlip = 7,                 // cash received
    PaymentOrder = 8,              // cash paid out
    CashTransferIssue = 9,
    ClientDebtCorrection = 10,
    LegacyCash = 11,               // a cash document of older databases: the cash sums still count it
    PurchaseRevaluation = 14,      // "Rev (Purchasing)"
    CashTransferReceipt = 15,
    ReturnReport = 16,             // goods a client returns
    ProductionAct = 17,
    ClientOrder = 18,
    PurchaseOrder = 19,
    ReverseProductionAct = 20,
    TransferQuery = 21,
    TransferQueryReceipt = 22,
    ReturnToVendor = 23,           // "SI (Return to Vendor)"
};

// The stored code of a kind, for SQL parameters and the rights columns ("01approve").
constexpr int code(DocType type) { return static_cast<int>(type); }

// Whether a stored code is this kind.
constexpr bool is(int storedCode, DocType type) { return storedCode == code(type); }

} // namespace orv
