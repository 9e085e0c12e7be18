#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace orv {

// The members of the windows that the view, print, tool, card and report commands call, beside
// the common ones of window_interfaces.h. Each ability is a small interface of its own; a window
// implements the ones it has and tests fake them.

// A window with page tabs: the index (from 0) of the page shown.
class HasPages {
public:
    virtual ~HasPages() = default;
    virtual int selectedPage() const = 0;
};

// The period a window shows (the document journal, the settlements card, the stock record card).
class ShowsPeriod {
public:
    virtual ~ShowsPeriod() = default;
    virtual QDateTime startDate() const = 0;
    virtual QDateTime endDate() const = 0;
    virtual void setStartDate(const QDateTime& date) = 0;
    virtual void setEndDate(const QDateTime& date) = 0;
};

// The key of the current row of the list a window shows for printing (the stock record card's
// movements, the route card's route, the client card's routes); none when the list is empty.
class CurrentRecord {
public:
    virtual ~CurrentRecord() = default;
    virtual std::optional<int> currentRecordKey() const = 0;
};

// A key as CurrentRecord gives it: none for 0 (no row).
inline std::optional<int> recordKey(int key) { return key > 0 ? std::optional<int>(key) : std::nullopt; }

// A document editor's own header row. A Null type reads as 0.
class ShowsDocument {
public:
    virtual ~ShowsDocument() = default;
    virtual int headerNaklNumber() const = 0;
    virtual int headerNaklType() const = 0;
};

// A document editor told that the document it shows is gone from the books (deleted from the
// journal): it drops the document, pending edits unsaved, and closes.
class DropsDeletedDocument {
public:
    virtual ~DropsDeletedDocument() = default;
    virtual void dropDeletedDocument() = 0;
};

// An editor told that the record it has just opened (a document, a goods item) was made by the
// command that opened it: left empty, as it was made, when the editor closes, it does not stay
// in the books.
class HoldsNewRecord {
public:
    virtual ~HoldsNewRecord() = default;
    virtual void recordIsNew(int key) = 0;
};

// A card told which document window asked for the new record it shows: saving it hands the
// record to that window.
class TakesCallingDocument {
public:
    virtual ~TakesCallingDocument() = default;
    virtual void setCallingDocument(const QString& window) = 0;
};

// The document journal's two rebuilds beside its requery: the department tree and the filter
// grid (a revaluation act rebuilds its header grid the same way).
class RebuildsFilterGrid {
public:
    virtual ~RebuildsFilterGrid() = default;
    virtual void CreatePG() = 0;
};
class RebuildsPointTree {
public:
    virtual ~RebuildsPointTree() = default;
    virtual void FillPointTree() = 0;
};

// A field of the current row of a list window; none when the list has no current row.
class CurrentRowValue {
public:
    virtual ~CurrentRowValue() = default;
    virtual std::optional<QDateTime> currentApprovalDate() const = 0;
};

// The stock register: the key of the selected node of its firm-structure tree (none when no node
// is selected), and the rebuild of the tree that selects that node again.
class RegisterTree {
public:
    virtual ~RegisterTree() = default;
    virtual std::optional<QString> selectedNodeKey() const = 0;
    virtual void DataRequery(const QString& key) = 0;
};

// The stock record card's refresh: a full one at once when a command asks for it, else as the
// workstation's refresh setting says.
class RefreshesCard {
public:
    virtual ~RefreshesCard() = default;
    virtual void RefreshAlg(bool full) = 0;
};

// A window that lays itself out again (the report viewer applies the table-of-contents setting).
class LaysOut {
public:
    virtual ~LaysOut() = default;
    virtual void Form_Resize() = 0;
};

// The goods card's category tree, as the category deletion needs it.
class CategoryTreeEditing {
public:
    virtual ~CategoryTreeEditing() = default;
    // The text of the selected node; none when no node is selected.
    virtual std::optional<QString> selectedNodeText() const = 0;
    // The category the selected node stands for (0 for the root or a node of no category).
    virtual int selectedNodeCategory() const = 0;
    // The key of the selected node's parent ("" for the root).
    virtual QString selectedParentKey() const = 0;
    // Builds the tree anew from the categories below the root "a0", then selects the node of
    // that key when it is in the tree, the root otherwise.
    virtual void rebuildCategories(const QString& keyToSelect) = 0;
};

// The order window's removal of its lines of zero quantity (an approved order keeps them).
class DeletesEmptyLines {
public:
    virtual ~DeletesEmptyLines() = default;
    virtual void DeleteEmpty() = 0;
};

// The incoming waybill's split of its current line into lines of quantity 1.
class ExpandsRows {
public:
    virtual ~ExpandsRows() = default;
    virtual void ExpandRowByQuantity() = 0;
};

// Asks for a discount card and applies its client to the window's document.
class TakesDiscountCard {
public:
    virtual ~TakesDiscountCard() = default;
    virtual void DiscountCardInput() = 0;
};

// Pays the window's document (and shows the new cash order where the window does so).
class PaysDocument {
public:
    virtual ~PaysDocument() = default;
    virtual void btnPay_Click() = 0;
};

// Opens the window's goods picker: from stock (the outgoing waybill, the act) or from the
// catalogue (the incoming waybill, the order).
class PicksGoods {
public:
    virtual ~PicksGoods() = default;
    virtual void pickGoods() = 0;
};

// Reruns the query of a document window's lines.
class RequeriesLines {
public:
    virtual ~RequeriesLines() = default;
    virtual void requeryLines() = 0;
    // The lines grid's after-update step (the waybills recompute their totals).
    virtual void linesAfterUpdate() {}
};

// The revaluation act's new sale prices from a price level (1 to 5) or by a percentage with a
// rounding mode (0 none, 1 to 5 for 0.01 to 100), and its correction of the batches that went
// below zero.
class ActPriceTools {
public:
    virtual ~ActPriceTools() = default;
    virtual void CenaRoznSelect(int priceLevel) = 0;
    virtual void MakeRevDiscountMarkup(double percent, int roundTo) = 0;
    virtual void NegativePartiesCorrection() = 0;
};

// The settlements card's new sales invoice from the client's reserve.
class CreatesFromReserve {
public:
    virtual ~CreatesFromReserve() = default;
    virtual void CreateNaklFromRezerv() = 0;
};

// The goods list's deferred requery flag, cleared before it prints.
class DefersRequery {
public:
    virtual ~DefersRequery() = default;
    virtual void setRequeryPending(bool pending) = 0;
};

// The ribbon actions of the goods card.
class GoodsCardActions {
public:
    virtual ~GoodsCardActions() = default;
    virtual int tovarNumber() const = 0;
    virtual QString tovarName() const = 0;
    // Saves; closes the card unless `notClose`. False when the save was refused or failed.
    virtual bool btnApply_Click(bool notClose) = 0;
    virtual void SaveTovarData() = 0;
    // Deletes the item unless it is used (the card says why).
    virtual void DeleteGoodsItem(int tovarNumber) = 0;
    virtual void tree_drop_Click() = 0;
    virtual void btnPriceRuleCopy_Click() = 0;
    // The copied price rules onto the card's item, with their prices unless `rulesOnly`.
    virtual void pastePriceRule(bool rulesOnly) = 0;
    virtual void btnGenerateWeightCode_Click() = 0;
    virtual void btnGenerateOwnCode_Click() = 0;
    virtual void SearchByBarcode() = 0;
    virtual void btnBarCodePrint_Click() = 0;
    virtual void btnPriceShieldPrint_Click() = 0;
};

// The ribbon actions of the department card.
class PointCardActions {
public:
    virtual ~PointCardActions() = default;
    virtual int pointNumber() const = 0;
    virtual QString namePoint() const = 0;
    // Saves, and closes the card when the save succeeded; false when it did not.
    virtual bool btnApply_Click() = 0;
    virtual void SavePointData() = 0;
    virtual void DeletePointItem(int pointNumber) = 0;
    // The department of the destination list's entry `command` becomes the destination of the
    // selected redirection rows.
    virtual void UpdateDestinationPoints(int command) = 0;
};

// The report wizard's operations on the report list.
class ReportWizardActions {
public:
    virtual ~ReportWizardActions() = default;
    virtual void SaveDefaultReport() = 0;
    virtual void AddReport() = 0;
    virtual void ChangeReportName() = 0;
    virtual void DeleteReport() = 0;
    virtual void CreateNewReport() = 0;
    // Shows a wizard that is loaded but hidden again, its period reset to the business date and
    // the viewing period before it; false when it was not hidden.
    virtual bool showHiddenAgain() { return false; }
};

// A window that prints its grid or writes it to a workbook (the comparison of rests).
class PrintsGrid {
public:
    virtual ~PrintsGrid() = default;
    virtual void FlexPrint() = 0;
    virtual void FlexToXLS() = 0;
};

// The document import wizard: the document the imported lines go to.
class TakesDocumentNumber {
public:
    virtual ~TakesDocumentNumber() = default;
    virtual void setNaklNumber(int naklNumber) = 0;
};

// The report viewer's control, as its commands drive it.
class ReportViewerControl {
public:
    virtual ~ReportViewerControl() = default;
    virtual bool hasReport() const = 0;
    virtual int pageCount() const = 0;
    virtual int currentPage() const = 0;
    virtual void setCurrentPage(int page) = 0;
    virtual void singlePageView(int page) = 0;
    virtual void multiPageView(int first, int rows, int columns) = 0;
    virtual void find(const QString& text) = 0;
    // Prints at once, or through the print dialog.
    virtual void printNow() = 0;
    virtual void printWithDialog() = 0;
    // The report printer's paper size code and device name; the dimensions of a custom size.
    virtual int paperSize() const = 0;
    virtual void setPaperSize(int code) = 0;
    virtual QString printerDeviceName() const = 0;
    virtual void setPaperDimensions(double width, double height) = 0;
    // The printer list of the report printer, by position, and the printer chosen for the report
    // (stored in the report's own data).
    virtual QStringList printerNames() const = 0;
    virtual void setReportPrinter(const QString& deviceName) = 0;
    // Whether the report is a user report, and the save of its layout to its file.
    virtual bool isUserReport() const = 0;
    virtual void saveUserReportLayout() = 0;
    // Runs the report again ("Show Report").
    virtual void rerun() = 0;
};

} // namespace orv
