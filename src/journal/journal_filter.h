#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace orv {

// The kinds of documents the document journal can be narrowed to, in the order the journal
// declares them. Each admits some document types (admittedTypes); Conversion admits none.
enum class JournalFlag {
    Receipt,       // receipt: purchase invoices and return reports
    TransferR,     // goods transfers, the receiving half
    TransferI,     // goods transfers, the issuing half
    Issue,         // sales invoices and returns to vendor
    Revaluation,
    ActCorrect,
    PurchRev,      // purchase revaluations: set by the presets, no check box
    Prod,
    ProdReverse,
    Order,         // client orders
    CashR,         // pay-in slips
    CashT_R,
    CashT_I,
    CashI,         // payment orders
    CashW,         // write-offs
    Conversion,
    PurchOrder,
    TransferQ_I,
    TransferQ_R,
};
inline constexpr int kJournalFlagCount = 19;

// The journal's filter: the kinds shown and the period, both ends included. No kind raised
// lists every document type.
struct JournalFilter {
    std::array<bool, kJournalFlagCount> flags{};
    QDate startDate;
    QDate endDate;

    bool flag(JournalFlag f) const { return flags[size_t(f)]; }
    void setFlag(JournalFlag f, bool on) { flags[size_t(f)] = on; }
    void clearFlags() { flags.fill(false); }
};

// The flag's name as the document routines and the filter grid's items know it ("receipt",
// "TransferR", ... "TransferQ_R"); a name is found again without regard to letter case.
QString flagName(JournalFlag flag);
std::optional<JournalFlag> flagByName(const QString& name);
QList<JournalFlag> allFlags();

// The document types a raised flag admits to the journal.
QList<int> typesOf(JournalFlag flag);
// The types of every raised flag, flag after flag in the journal's fixed order (receipt,
// TransferR, TransferI, issue, Revaluation, ActCorrect, PurchRev, CashR, CashI, CashT_I, CashT_R,
// CashW, Prod, ProdReverse, Order, PurchOrder, TransferQ_I, TransferQ_R); empty when none is
// raised, which lists every type.
QList<int> admittedTypes(const JournalFilter& filter);

// The flags a command that opens the journal raises: 30 none (every type), 31 purchase
// invoices, 32 transfers, 33 sales invoices, 34 acts, 35 cash documents, 38 production, 39
// orders, 5013 the stock documents; any other command none.
QList<JournalFlag> presetFlags(int command);

// One item of the filter grid: the two dates, then the check boxes. `flag` is empty for a date.
struct FilterItem {
    QString id;
    QString caption;
    std::optional<JournalFlag> flag;
};
inline const QString kStartDateItem = QStringLiteral("StartDate");
inline const QString kEndDateItem = QStringLiteral("EndDate");
// The nineteen items in their order: "Start Date", "End Date", then the check boxes of every
// flag but PurchRev and Conversion.
const QList<FilterItem>& filterItems();

} // namespace orv
