/*
 * Maps each journal flag to a name and document types, and turns a filter's raised flags into the
 * type list that narrows the journal query. One static table, indexed by the flag's enum value,
 * answers the name and type lookups, while a separate order array decides how the types are put
 * together. Presets and filter grid items are tables of their own over the same flags, so a new
 * flag has to be entered wherever it should take effect.
 */
#include "journal/journal_filter.h"

#include "schema/document_type.h"

namespace orv {

namespace {

using F = JournalFlag;

struct FlagRow {
    F flag;
    const char* name;
    // Empty for a flag that admits no document type, as with Conversion.
    QList<int> types;
};

// In declaration order.
const QList<FlagRow>& flagRows()
{
    // Row position must equal the flag's enum value, because flagName and typesOf index here
    // without checking; a row out of place would give a flag another one's name and types.
    static const QList<FlagRow> rows{
        {F::Receipt, "receipt", {code(DocType::PurchaseInvoice), code(DocType::ReturnReport)}},
        {F::TransferR, "TransferR", {code(DocType::TransferReceipt)}},
        {F::TransferI, "TransferI", {code(DocType::TransferIssue)}},
        {F::Issue, "issue", {code(DocType::SalesInvoice), code(DocType::ReturnToVendor)}},
        {F::Revaluation, "Revaluation", {code(DocType::Revaluation)}},
        {F::ActCorrect, "ActCorrect", {code(DocType::Correction)}},
        {F::PurchRev, "PurchRev", {code(DocType::PurchaseRevaluation)}},
        {F::Prod, "Prod", {code(DocType::ProductionAct)}},
        {F::ProdReverse, "ProdReverse", {code(DocType::ReverseProductionAct)}},
        {F::Order, "Order", {code(DocType::ClientOrder)}},
        {F::CashR, "CashR", {code(DocType::PayInSlip)}},
        {F::CashT_R, "CashT_R", {code(DocType::CashTransferReceipt)}},
        {F::CashT_I, "CashT_I", {code(DocType::CashTransferIssue)}},
        {F::CashI, "CashI", {code(DocType::PaymentOrder)}},
        {F::CashW, "CashW", {code(DocType::ClientDebtCorrection)}},
        {F::Conversion, "Conversion", {}},
        {F::PurchOrder, "PurchOrder", {code(DocType::PurchaseOrder)}},
        {F::TransferQ_I, "TransferQ_I", {code(DocType::TransferQuery)}},
        {F::TransferQ_R, "TransferQ_R", {code(DocType::TransferQueryReceipt)}},
    };
    return rows;
}

// The order the kinds are put together in.
constexpr F kQueryOrder[] = {F::Receipt, F::TransferR, F::TransferI, F::Issue, F::Revaluation, F::ActCorrect,
                             F::PurchRev, F::CashR,     F::CashI,     F::CashT_I, F::CashT_R,    F::CashW,
                             F::Prod,    F::ProdReverse, F::Order,   F::PurchOrder, F::TransferQ_I, F::TransferQ_R};

} // namespace

QString flagName(JournalFlag flag)
{
    return QString::fromLatin1(flagRows()[int(flag)].name);
}

// Scans the table and takes the first match, so names must stay distinct even when case is
// ignored: "TRANSFERR" finds TransferR, while the date item's "StartDate" finds nothing.
std::optional<JournalFlag> flagByName(const QString& name)
{
    for (const FlagRow& row : flagRows())
        if (name.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0)
            return row.flag;
    return std::nullopt;
}

QList<JournalFlag> allFlags()
{
    QList<JournalFlag> out;
    for (const FlagRow& row : flagRows())
        out << row.flag;
    return out;
}

QList<int> typesOf(JournalFlag flag)
{
    return flagRows()[int(flag)].types;
}

// With CashT_R and CashI raised the result is the payment order type, then the cash transfer
// receipt type, although CashT_R is declared first. Conversion is not in the order array, so
// raising it alone gives an empty list, which buildJournalQuery treats as no narrowing by kind.
QList<int> admittedTypes(const JournalFilter& filter)
{
    QList<int> types;
    for (const F flag : kQueryOrder)
        if (filter.flag(flag))
            types << typesOf(flag);
    return types;
}

// The two halves of a goods transfer belong to different commands: 31 raises the receiving half,
// 32 the issuing one.
QList<JournalFlag> presetFlags(int command)
{
    switch (command) {
    case 31:
        return {F::Receipt, F::TransferR};
    case 32:
        return {F::TransferI};
    case 33:
        return {F::Issue};
    case 34:
        return {F::Revaluation, F::ActCorrect, F::PurchRev};
    case 35:
        return {F::CashR, F::CashT_R, F::CashT_I, F::CashI, F::Conversion};
    case 38:
        return {F::Prod, F::ProdReverse};
    case 39:
        return {F::Order, F::PurchOrder, F::TransferQ_I};
    case 5013:
        return {F::Receipt, F::TransferR, F::TransferI, F::Issue, F::Revaluation, F::ActCorrect, F::PurchRev};
    default:
        return {};
    }
}

// Positions follow the grid and not the enum, so an item's flag must be read from its field. Ids
// come from flagName, which lets flagByName lead from an item back to its flag.
const QList<FilterItem>& filterItems()
{
    static const QList<FilterItem> items{
        {kStartDateItem, QStringLiteral("Start Date"), std::nullopt},
        {kEndDateItem, QStringLiteral("End Date"), std::nullopt},
        {flagName(F::Receipt), QStringLiteral("Purchase Invoices (PI)"), F::Receipt},
        {flagName(F::TransferR), QStringLiteral("Transfer (Receipt)"), F::TransferR},
        {flagName(F::TransferI), QStringLiteral("Transfer (Issue)"), F::TransferI},
        {flagName(F::Issue), QStringLiteral("Sales Invoices (SI)"), F::Issue},
        {flagName(F::Revaluation), QStringLiteral("Revaluation"), F::Revaluation},
        {flagName(F::ActCorrect), QStringLiteral("Correction"), F::ActCorrect},
        {flagName(F::Prod), QStringLiteral("Production List"), F::Prod},
        {flagName(F::ProdReverse), QStringLiteral("Reverse Production List"), F::ProdReverse},
        {flagName(F::CashR), QStringLiteral("Pay-In Slips"), F::CashR},
        {flagName(F::CashT_R), QStringLiteral("Cash Transfer (Receipt)"), F::CashT_R},
        {flagName(F::CashT_I), QStringLiteral("Cash Transfer (Issue)"), F::CashT_I},
        {flagName(F::CashI), QStringLiteral("Payment Orders"), F::CashI},
        {flagName(F::CashW), QStringLiteral("Write-off"), F::CashW},
        {flagName(F::PurchOrder), QStringLiteral("Purchase Order"), F::PurchOrder},
        {flagName(F::Order), QStringLiteral("Client Order"), F::Order},
        {flagName(F::TransferQ_I), QStringLiteral("Transfer Query"), F::TransferQ_I},
        {flagName(F::TransferQ_R), QStringLiteral("Transfer Query (Receipt)"), F::TransferQ_R},
    };
    return items;
}

} // namespace orv
