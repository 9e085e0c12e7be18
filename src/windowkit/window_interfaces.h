#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "documents/document_windows.h"

namespace orv {

// What commands call on the windows beyond showing and unloading them (program_window.h). Each
// ability is a small interface of its own; a window implements the ones it has, and a command
// finds them on the window it addresses with a dynamic_cast. Tests fake them.

// Rereads the record the window shows from the database (an editor after its document was
// rolled back).
class RefreshesData {
public:
    virtual ~RefreshesData() = default;
    virtual void DataRefresh() = 0;
};

// Reruns the window's list query with its current filter.
class Requeries {
public:
    virtual ~Requeries() = default;
    virtual void Requery() = 0;
};

// A document editor whose pending edits the approval writes before it asks (the waybill, act
// and cash document windows).
class SavesPendingEdits {
public:
    virtual ~SavesPendingEdits() = default;
    // Writes the line being edited, reopens the lines and saves the header's changes.
    virtual void savePendingEdits() = 0;
};

// A window that may hold typing not saved yet (a card, a document's line being typed): the
// program asks about it, once for all such windows, before it ends.
class HoldsTyping {
public:
    virtual ~HoldsTyping() = default;
    virtual bool hasUnsavedTyping() const = 0;
    // What the question names the window by (its caption).
    virtual QString typingCaption() const = 0;
    // Saves the typing; false when the save was refused or failed (the window has said why and
    // keeps the typing).
    virtual bool saveTyping() = 0;
    // Lets the window go without its typing: nothing more is asked when it closes.
    virtual void dropTyping() = 0;
};

// Reloads what the window shows as when it is activated (the settlements window: its current
// tab, documents or reservations).
class Reactivates {
public:
    virtual ~Reactivates() = default;
    virtual void Form_Activate() = 0;
};

// The kinds of documents the document journal lists; a kind shown or not takes effect at the
// journal's next requery.
enum class JournalKind {
    Receipt,               // 1, 16
    TransferReceipt,       // 3
    TransferIssue,         // 2
    Issue,                 // 0, 23
    Revaluation,           // 4
    Correction,            // 5
    PurchaseRevaluation,   // 14
    CashReceipt,           // 7
    CashIssue,             // 8
    CashTransferIssue,     // 9
    CashTransferReceipt,   // 15
    Conversion,            // 10
    Production,            // 17 and 20
    ClientOrder,           // 18
    PurchaseOrder,         // 19
    TransferQuery,         // 21, 22
};

class JournalKinds {
public:
    virtual ~JournalKinds() = default;
    virtual bool kindShown(JournalKind kind) const = 0;
    virtual void setKindShown(JournalKind kind, bool shown) = 0;
};

// A window whose Delete depends on what has its focus (the goods list: goods always, a
// category only when it can go).
class DecidesDelete {
public:
    virtual ~DecidesDelete() = default;
    virtual bool deleteEnabled() const = 0;
};

// What a window shows as current when a command is issued on it: the goods item, client and
// stock batch of its current row or record, 0 for each it shows none of. The commands that act
// on "the current" goods item, client or batch take them from the window they were issued on.
struct CurrentItems {
    int goods = 0;
    int client = 0;
    int batch = 0;
};
class ShowsCurrentItems {
public:
    virtual ~ShowsCurrentItems() = default;
    virtual CurrentItems currentItems() const = 0;
};

// A window that lists a period (the document journal, the settlements window).
class HasPeriod {
public:
    virtual ~HasPeriod() = default;
    virtual QDate periodEnd() const = 0;
    virtual void setPeriodEnd(const QDate& date) = 0;
};

// Deletes what is selected in the window, after its own checks and questions.
class DeletesSelected {
public:
    virtual ~DeletesSelected() = default;
    virtual void deleteSelected() = 0;
};

// A card that saves its record; false when the record was not saved (the card has said why).
class SavesCard {
public:
    virtual ~SavesCard() = default;
    virtual bool saveCard() = 0;
};

// A card that opens on the record a command gives it (a route, a user, a route waybill, a goods
// item; 0 for a new one).
class OpensOnRecord {
public:
    virtual ~OpensOnRecord() = default;
    virtual void openOn(int record) = 0;
};

// A picker that hands back what was chosen in it: shown modally on the record the caller has
// (0 for none), it answers the chosen record, or nothing when it was closed without a choice.
class PicksRecord {
public:
    virtual ~PicksRecord() = default;
    virtual std::optional<int> pickRecord(int current) = 0;
};

// A window with a category tree (the goods list, the goods card, the stock register's
// firm-structure tree).
class CategoryTreeWindow {
public:
    virtual ~CategoryTreeWindow() = default;
    // The category of the selected node, 0 when it is not a category (or none is selected).
    virtual int selectedCategory() const = 0;
    // Asks for a name and adds a category under the selected node.
    virtual void addCategoryUnderSelected() = 0;
    // Starts the in-place editing of the selected node's label.
    virtual void editSelectedLabel() = 0;
};

// The keys of the rows selected in a list (goods items, clients), in selection order.
class SelectedKeys {
public:
    virtual ~SelectedKeys() = default;
    virtual QList<int> selectedKeys() const = 0;
};

// A window that shows one category (the category picture editor).
class LoadsCategory {
public:
    virtual ~LoadsCategory() = default;
    virtual void loadCategory(int katNumber) = 0;
};

// The stock register: selects the node of the batch's category under the batch's department in
// the firm-structure tree and shows it as after a click on it. A batch without such a node
// raises.
class ShowsStockNode {
public:
    virtual ~ShowsStockNode() = default;
    virtual void showBatchNode(int reestrNumber) = 0;
};

// The design names of the windows the document and reference commands address.
// The windows commands address, by design name (the one table, workstation/window_names.h).
namespace DocWindows = WindowNames;

} // namespace orv
