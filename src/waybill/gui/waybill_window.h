#pragma once
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "windowkit/gui/window_shell.h"
#include "windowkit/program_window.h"
#include "common/documents/doc_totals.h"
#include "documents/clipboard/clipboard_windows.h"
#include "platform/ribbon/ribbon_tab.h"
#include "ui/gui/focus_watch.h"
#include "waybill/gui/waybill_lines_view.h"
#include "waybill/header_edits.h"
#include "waybill/header_record.h"
#include "waybill/waybill_approval.h"
#include "waybill/waybill_family.h"

namespace orv {

class HeaderPane;
class OutgoingDocument;
class WindowRegistry;
struct ReportRequest;

namespace ribbon {
class CommandBars;
class RibbonBar;
} // namespace ribbon

// The lines pane a maker made: the view, and the outgoing document's money side it keeps (none
// in the incoming window).
struct WaybillLinesPane {
    WaybillLinesView* view = nullptr;
    OutgoingDocument* document = nullptr;
    // Sorts the outgoing pane's batch drop-down by a column, as a click on its heading does
    // (the window applies the saved column at each load); none in the incoming window.
    std::function<void(int column)> sortBatches;
};

// The parts a family's window is made of beyond its family table: each family that edits in
// the waybill window (the waybills, the acts, production, the orders) has its own.
class WaybillWindowParts {
public:
    virtual ~WaybillWindowParts() = default;
    // Makes the lines pane of the window; a null view gives an empty pane.
    virtual WaybillLinesPane makeLines(WaybillFrame& frame, QWidget* parent) = 0;
    // Whether the window has a context tab of its own (the act windows) in place of the
    // waybill tabs.
    virtual bool hasOwnTab() const = 0;
    // Builds that tab for the type of the document the window loads (asked only when the
    // window has one).
    virtual ribbon::RibbonTab* contextTab(ribbon::RibbonBar& bar, const MenuCompiler::BuilderHost& builders, int naklType) = 0;
};

// What a shop sale approved in the window reaches of the program: the shop slip's printing
// and the next sale.
class ShopDesk {
public:
    virtual ~ShopDesk() = default;
    // Runs a report (the shop slip, straight to the printer); the run says itself what kept it
    // from printing.
    virtual void printReport(const ReportRequest& request) = 0;
    // Runs the New Sales Invoice command (the shop desk's next sale).
    virtual void newSalesInvoice() = 0;
};

// The desk of a window made without the main window (a test's): no slip, no next sale.
ShopDesk& detachedShopDesk();

// What a waybill window reaches outside itself. A window made without the main window (a
// test's) has no registry, so the windows it opens say "not available yet".
struct WaybillWindowServices {
    WindowRegistry* windows = nullptr;
    // The main window's ribbon (once it has one) with what its builders need, its command bars,
    // where the line grid's context menu is made, and the refresh of the ribbon's state.
    WindowShell* shell = &detachedShell();
    ShopDesk* desk = &detachedShopDesk();
};

// The window a waybill family is edited in: one document at a time, the header grid in a pane
// at the left that collapses but never closes, the lines at the right. Closing it saves the
// document and hides it, keeping the window for the next document; it goes for good only with
// the program. Opening follows one protocol: the window is given the document, a shown window
// is asked to close, and the window is shown and loads that document (LoadData).
class WaybillWindow : public QWidget,
                      public WaybillFrame,
                      public WaybillEditWindow,
                      public TakesPastedLines,
                      public CopiesToClipboard {
    Q_OBJECT
public:
    // How the window is being closed: by the user or a command (the window hides), or with the
    // program (it goes).
    enum class CloseMode { Hide, ProgramEnd };

    WaybillWindow(Context& ctx, WaybillFamily family, WaybillWindowParts& parts, WaybillWindowServices services = {}, QWidget* parent = nullptr);
    ~WaybillWindow() override;

    // Loads the document the opening names.
    void LoadData(int document);
    // Rereads header, totals and lines and rebuilds the header grid; false when the document has
    // no header row or a step failed (reported).
    bool DataRefresh();
    void Form_Activate();
    void Form_Deactivate();
    // Grows the drop-down lists with the window's height.
    void Form_Resize();
    // The close request: the document's parameters are remembered; an approved document's
    // pending changes are dropped, any other document's lines and header saved. False when the
    // save failed: it is reported and the window stays as it is, changes kept.
    bool closeDocument(CloseMode mode);
    // The window goes with the program: the document is closed, then the layout and the pane's
    // state are stored.
    void Form_Unload();
    // The document shown is gone from the books: its pending edits are dropped, nothing is
    // saved, and the window closes.
    void dropDeletedDocument();
    // The document shown was made by the command that opened it: when the window closes with
    // it still empty (no lines, nothing naming it, not approved), it is deleted, as though never
    // made.
    void documentIsNew(int naklNumber);

    void btnPay_Click();
    void pickGoods();
    void expandRowByQuantity();
    void deleteEmptyLines();
    // The Delete command on the lines.
    void deleteSelectedLines();
    // "Discount Card": asks for the card number and applies its client (the outgoing window;
    // nothing in the incoming one).
    void discountCardInput();

    QString caption() const;
    HeaderPane& pane() const { return *m_pane; }
    WaybillLinesView& lines() const { return *m_lines; }
    const WaybillFamily& family() const { return m_family; }
    bool isFirstActivation() const { return m_firstActivation; }
    bool isShowingDocument() const { return m_header.isLoaded(); }
    ribbon::RibbonTab* editorTab() const { return m_editorTab; }
    ribbon::RibbonTab* toolsTab() const { return m_toolsTab; }

    // WaybillFrame
    Context& context() override { return m_ctx; }
    QString windowName() const override { return m_family.windowName; }
    int documentNumber() const override { return m_documentNumber; }
    bool hasDocument() const override { return m_header.isLoaded(); }
    QVariant headerValue(const QString& field) const override { return m_header.value(field); }
    void setHeaderValue(const QString& field, const QVariant& value) override { m_header.setValue(field, value); }
    void saveHeader() override { m_header.save(); }
    const DocBottomLine& bottomLine() const override { return m_bottomLine; }
    void rereadBottomLine() override;
    double landedCostFactor() const override { return m_landedCost; }
    void setLandedCostFactor(double factor) override { m_landedCost = factor; }
    double markup() const override { return m_state.markup; }
    void setItemValueByCaption(const QString& captionWord, const QVariant& value) override;
    void setItemValue(int key, const QVariant& value) override;
    void setItemValueColor(int key, const QColor& color) override;
    bool refresh() override { return DataRefresh(); }
    QMenu* showLinesContextMenu(const QPoint& globalPos) override;

    // ApprovingWindow
    WaybillHeader& header() override { return m_header; }
    void saveLines() override;
    void rereadDocument() override { DataRefresh(); }
    void close() override;

    // HeaderEditWindow
    WaybillSide side() const override { return m_family.side; }
    void setItemReadOnly(int key, bool readOnly) override;
    void setItemChoices(int key, const QList<HeaderChoice>& choices) override;
    void renameWindow() override { doc_number_Change(); }
    void rateChanged() override { m_lines->rateChanged(); }
    void linesAfterUpdate() override { m_lines->afterUpdate(); }
    void applyMarkup(double markup) override;
    void applyPriceLevel(int priceLevel) override { m_lines->applyPriceLevel(priceLevel); }
    void showHeaderPane() override;
    std::optional<int> selectClient() override;
    bool openOrder(int naklNumber) override;

    // OutgoingEditWindow
    OutgoingDocument& document() override;
    void setItemHidden(int key, bool hidden) override;
    void setItemListOnly(int key, bool listOnly) override;
    void setZeroBalanceShown(bool shown) override;
    void linesRewritten() override;
    void showTotals() override;

    // OutgoingApprovingWindow
    void refetchColumns() override { m_lines->refetchColumns(); }
    void unloadCashOrderWindow() override;
    QString printSlip(int naklNumber) override;
    void openNextSalesInvoice() override;

    // Paste and Copy, passed on to the lines pane (a pane that takes no pasted lines adds none).
    int pastedLinesDocument() const override { return hasDocument() ? m_documentNumber : 0; }
    LinePasteWindow pastedLinesKind() const override;
    void addPastedLine(const PastedLine& line) override { m_lines->addPastedLine(line); }
    std::optional<QString> clipboardCopyText() override { return m_lines->clipboardCopyText(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The keyboard back where the clerk left the window (the activation's last step).
    void restoreFocus();
    void CreatePG();
    void doc_number_Change();
    void makeContextTabs();
    void buildTabs(int naklType);
    void buildOrderTab(int naklType);
    void forgetTabs();
    void hideWindow();
    // Lets the document go unsaved; the window hides unless it goes with the program.
    void dropDocument(CloseMode mode);
    bool showWindow(const QString& name, bool modal);
    ribbon::RibbonBar* ribbonBar() const { return m_services.shell->ribbon(); }

    Context& m_ctx;
    WaybillFamily m_family;
    WaybillWindowParts& m_parts;
    WaybillWindowServices m_services;
    WaybillHeader m_header;
    DocBottomLine m_bottomLine;
    WaybillWindowState m_state;
    HeaderPane* m_pane = nullptr;
    WaybillLinesView* m_lines = nullptr;
    OutgoingDocument* m_document = nullptr;
    std::function<void(int column)> m_sortBatches;
    int m_documentNumber = 0;
    int m_newDocument = 0;   // the document shown when its opener made it
    double m_landedCost = 0;
    bool m_firstActivation = true;
    bool m_skipFirstResize = true;
    bool m_active = false;
    bool m_unloaded = false;
    QSize m_referenceSize;
    // The control that last had the keyboard in the window, and whether it was the editor of a
    // line cell (gone once the window was left) with the text it held: what gets the keyboard
    // back at the next entry.
    std::unique_ptr<FocusWatch> m_focusWatch;
    QPointer<QWidget> m_lastFocus;
    bool m_lastFocusInCell = false;
    QString m_lastCellText;
    QPointer<QWidget> m_savedFocus;
    bool m_savedFocusInCell = false;
    QString m_savedCellText;
    QPointer<ribbon::RibbonTab> m_editorTab;
    QPointer<ribbon::RibbonTab> m_toolsTab;
};

} // namespace orv
