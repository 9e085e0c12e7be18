#pragma once
#include <QList>
#include <optional>

namespace orv {

// The document work the tool and maintenance commands hand on, done on the program's database
// and windows. The program's are `programDocumentTools`; tests give a fake. Each routine says
// itself why it refuses or makes nothing.
class DocumentTools {
public:
    virtual ~DocumentTools() = default;

    // The stock register's selected rows (its current row when none is selected) copied into
    // price column `priceColumn` (1-5) of their goods; nothing unless the register is active.
    virtual void copyRegisterPrices(int priceColumn) = 0;
    // The tare linked to the document's goods added to it (`onlyChecked`: of its checked lines).
    virtual void addLinkedTare(int naklNumber, bool onlyChecked) = 0;
    // The linked tare added to each document selected in the active journal.
    virtual void addLinkedTareFromList() = 0;
    // The goods transfer note of the document filled in.
    virtual void fillTransferNote(int naklNumber) = 0;
    // A transfer query of the document's products that have components (or of those components
    // only); the new query's number, none when nothing was made.
    virtual std::optional<int> makeTransferQuery(int naklNumber, bool componentsOnly) = 0;
    // Copy and Paste of the active window through the user's clipboard.
    virtual void copyToClipboard() = 0;
    virtual void pasteFromClipboard() = 0;

    // The minimum quantity of the stock register's rows.
    virtual void setMinimumQuantity(const QList<int>& registerRows, double minimum) = 0;
    // The document's lines that change nothing taken out: an act's lines whose quantity or
    // prices stay as they were, a waybill's lines of no quantity.
    virtual void clearEqualLines(int naklNumber) = 0;
    // The document's repeated lines (one batch, goods item and incoming line) united into the
    // first of them; a correction act sums the differences of its quantities when
    // `withDifferenceSum`.
    virtual void uniteRepeatedLines(int naklNumber, bool withDifferenceSum) = 0;
    // Every record of the stock register added to the act.
    virtual void addAllRegisterRecords(int naklNumber) = 0;
    // Every line of the act given its batch's current rest and sale prices.
    virtual void correctInputRests(int naklNumber) = 0;
    // The sale prices of the transfer note's lines taken from the receiving department.
    virtual void setPricesFromReceiver(int naklNumber) = 0;
    // Create as Copy of the active goods list's current item: the copy opens in the goods card
    // (and becomes the current item); without a copy the item stays current.
    virtual void copyCurrentGoods() = 0;
};

} // namespace orv
