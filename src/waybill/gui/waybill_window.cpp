#include "waybill/gui/waybill_window.h"
#include "windowkit/gui/unsaved_work.h"

#include "catalog/gui/new_goods_request.h"
#include "windowkit/gui/ribbon_builders.h"
#include "windowkit/gui/widget_windows.h"
#include "windowkit/window_services.h"
#include "windowkit/window_registry.h"
#include "windowkit/window_steps.h"
#include "common/documents/doc_types.h"
#include "common/documents/document_gone.h"
#include "common/prices/landed_cost.h"
#include "db/error.h"
#include "db/value.h"
#include "lang/gui/form_translation.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/grid/data_grid.h"
#include "platform/propertygrid/property_grid.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_group.h"
#include "platform/ribbon/ribbon_tab.h"
#include "posting/frame/document_deletion.h"
#include "schema/document_type.h"
#include "session/business_date.h"
#include "session/guarded.h"
#include "ui/gui/active_grid.h"
#include "ui/gui/window_layout.h"
#include "ui/refresh_manual.h"
#include "waybill/gui/goods_picker.h"
#include "waybill/gui/header_pane.h"
#include "waybill/gui/lines_context_menu.h"
#include "waybill/outgoing_header_edits.h"
#include "waybill/payment_row.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/uihost.h"
#include "workstation/local_setting.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QSplitter>
#include <cmath>
#include <utility>

namespace orv {

namespace {

const QString kLineGrid = QStringLiteral("perech");
const QString kCommandBars = QStringLiteral("CommandBars");
const QString kMainWindow = QStringLiteral("orv");
const QString kCashOrderWindow = QStringLiteral("CashOrder");
const QString kClientSelector = QStringLiteral("ClientSelector");
const QString kOrderWindow = QStringLiteral("Order");

// Sizes are measured in twips, a fifteenth of a pixel on the screens the sizes were made for.
constexpr int kTwipsPerPixel = 15;
constexpr int kReferenceWidth = 11735 / kTwipsPerPixel;
constexpr int kReferenceHeight = 7095 / kTwipsPerPixel;
constexpr int kSmallestHeight = 5000 / kTwipsPerPixel;
constexpr int kSmallestWidth = 9500 / kTwipsPerPixel;

// The ribbon's tabs of a window kind go after the main window's own tabs.
constexpr int kIncomingEditorTab = 5100;
constexpr int kIncomingToolsTab = 5240;
constexpr int kOutgoingEditorTab = 5110;
constexpr int kOutgoingToolsTab = 5241;
constexpr int kNewGroup = 5101;
constexpr int kApproveGroup = 5102;
constexpr int kToolsGroup = 5103;
constexpr int kOrderTab = 5112;

// The lines pane of a window whose family has no lines view: shows nothing, does nothing.
class EmptyLinesView : public WaybillLinesView {
public:
    explicit EmptyLinesView(QWidget* parent) : WaybillLinesView(parent) { setObjectName(kLineGrid); }
    void requery() override {}
    void release() override {}
    void refetchColumns() override {}
    void setApproved(bool) override {}
    void readTotals() override { emit totalsChanged(); }
    void commitPendingEdit() override {}
    void afterUpdate() override {}
    void rateChanged() override {}
    void setAfterUpdateSuspended(bool suspended) override { m_suspended = suspended; }
    bool afterUpdateSuspended() const override { return m_suspended; }
    void selectGoods() override {}
    QWidget* lineGrid() override { return this; }

private:
    bool m_suspended = false;
};

// Whole twips, halves to even.
int roundHalfEven(double value) { return int(std::nearbyint(value)); }

QString tabWord(Context& ctx, const QString& word) { return TranslateWord(ctx, word, kMainWindow, kCommandBars); }

const QString kTransferContext = QStringLiteral("Goods Transfer Report");
const QString kSalesContext = QStringLiteral("Sales Invoice");

// The outgoing window's context caption of a document type: transfers apart from sales.
QString outgoingContextWord(int naklType) { return is(naklType, DocType::TransferIssue) ? kTransferContext : kSalesContext; }

// The context caption the outgoing tabs of the other family carry for a document type; empty for
// a type of neither family (a transfer seen from its receiving end keeps the tabs it finds).
QString otherFamilyContextWord(int naklType)
{
    if (is(naklType, DocType::TransferIssue))
        return kSalesContext;
    if (is(naklType, DocType::SalesInvoice) || is(naklType, DocType::ReturnToVendor))
        return kTransferContext;
    return QString();
}

} // namespace

ShopDesk& detachedShopDesk()
{
    class Detached final : public ShopDesk {
    public:
        void printReport(const ReportRequest&) override {}
        void newSalesInvoice() override {}
    };
    static Detached desk;
    return desk;
}

WaybillWindow::WaybillWindow(Context& ctx, WaybillFamily family, WaybillWindowParts& parts, WaybillWindowServices services, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_family(std::move(family)), m_parts(parts), m_services(std::move(services))
{
    setObjectName(m_family.windowName);
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    m_pane = new HeaderPane(splitter);
    const WaybillLinesPane made = m_parts.makeLines(*this, splitter);
    m_lines = made.view ? made.view : new EmptyLinesView(splitter);
    m_document = made.document;
    m_sortBatches = made.sortBatches;
    // The pickers are shown modally through the window registry.
    if (GoodsPicker* picker = m_lines->picker()) {
        picker->setShow([this](const QString& name) { showWindow(name, true); });
        picker->setNewGoods([this](const QString& name) {
            ribbon::CommandBars* bars = m_services.shell->commandBars();
            if (!bars)
                return;
            bars->executeCommand(Cmd::NewGoodsItem);
            if (m_services.windows)
                handNewGoodsRequestToCard(m_ctx, *m_services.windows, m_family.windowName, name);
        });
    }
    splitter->addWidget(m_pane);
    splitter->addWidget(m_lines);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    layout->addWidget(splitter);
    connect(m_lines, &WaybillLinesView::totalsChanged, this, [this] {
        m_services.shell->menuUpdate();
    });

    PropertyGrid& grid = m_pane->grid();
    grid.setAfterEdit([this](const QString&, const QVariant&) {
        return guarded(m_ctx, QStringLiteral("PG_AfterEdit"), false, [&] { return headerEditAllowed(m_ctx, m_header); });
    });
    connect(&grid, &PropertyGrid::propertyChanged, this, [this](const QString& id, const QVariant& value) {
        if (!m_family.valueChanged)
            return;
        QVariant v = value;
        if (v.typeId() == QMetaType::QDate)
            v = QDateTime(v.toDate(), QTime(0, 0));
        guarded(m_ctx, QStringLiteral("PG_ValueChanged"), [&] { m_family.valueChanged(m_ctx, *this, HeaderPane::keyOf(id), v); });
    });
    connect(&grid, &PropertyGrid::buttonClicked, this, [this](const QString& id) {
        if (m_family.buttonPressed)
            guarded(m_ctx, QStringLiteral("PG_InplaceButtonDown"), [&] { m_family.buttonPressed(m_ctx, *this, HeaderPane::keyOf(id)); });
    });

    // Where the keyboard was in the window when the clerk left it: a cell editor closes as the
    // focus goes, so it is told by where the focus last stood inside while the window showed
    // (a window left for another tab hands its focus on as it hides: that is not the clerk's).
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        QWidget* grid = m_lines->lineGrid();
        if (auto* editor = qobject_cast<QLineEdit*>(old); editor && grid && grid->isAncestorOf(editor))
            m_lastCellText = editor->text();
        if (!now || !isAncestorOf(now) || !isVisible())
            return;
        m_lastFocus = now;
        m_lastFocusInCell = grid && now != grid && grid->isAncestorOf(now);
    });

    // The load step.
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        m_firstActivation = true;
        TranslateForm(m_ctx, this);
        m_referenceSize = QSize(kReferenceWidth, kReferenceHeight);
        m_skipFirstResize = true;
        LoadFormLayout(m_ctx, this);
        if (setting::read(m_ctx, setting::HidePane(m_family.windowName)))
            m_pane->setCollapsed(true);
    });
    // The header is stored as the window closes; a line half typed is asked about first: Yes
    // writes it as a line left does, No lets it go.
    UnsavedWork::Steps lineTyping;
    lineTyping.save = [this] {
        guarded(m_ctx, QStringLiteral("Form_QueryUnload"), [&] { m_lines->commitPendingEdit(); });
        auto* grid = qobject_cast<DataGrid*>(m_lines->lineGrid());
        return !grid || (!grid->editActive() && !grid->rowChanged());
    };
    lineTyping.watchControls = false;
    lineTyping.escapeCancels = false;
    new UnsavedWork(ctx, this, lineTyping);
}

WaybillWindow::~WaybillWindow()
{
    // The focus moves as the window's parts go: it is no longer watched.
    disconnect(m_focusWatch);
    // The pane reaches back into the window while it goes: it goes while the window is whole.
    delete m_lines;
}

void WaybillWindow::LoadData(int document)
{
    markTypingClean(this);
    guarded(m_ctx, QStringLiteral("LoadData"), [&] {
        m_ctx.ui.setBusy(true);
        m_lines->setAfterUpdateSuspended(false);
        m_documentNumber = document;
        m_newDocument = 0;
        m_state.markup = 0;
        // A family whose switch of empty parties is the user's (the acts) opens each document
        // with it off; the others set it from the approval as they read the document.
        if (!m_family.zeroBalanceFollowsApproval)
            setZeroBalanceShown(false);
        m_firstActivation = true;
        DataRefresh();
        m_landedCost = m_family.side == WaybillSide::Incoming && !m_family.order ? KNCalc(m_ctx, m_header.whole(QStringLiteral("nakl_number"))) : 0.0;
        if (m_sortBatches)
            m_sortBatches(setting::read(m_ctx, setting::BatchSorting(m_family.windowName)));
        doc_number_Change();
        makeContextTabs();
    });
    m_ctx.ui.setBusy(false);
    // The window is shown, and so activated, before it loads: an active window does now what
    // its activation does with a document (the working state, the context tabs selected).
    if (m_active)
        Form_Activate();
}

bool WaybillWindow::DataRefresh()
{
    return guarded(m_ctx, QStringLiteral("DataRefresh"), false, [&] {
        const WorkingStatusText reading(m_ctx, TranslateWord(m_ctx, QStringLiteral("Reading Data"), m_family.windowName));
        const bool reread = !m_family.keepsEditsOnRefresh || m_firstActivation || !m_header.isLoaded() ||
                            m_header.whole(QStringLiteral("nakl_number")) != m_documentNumber || m_header.whole(QStringLiteral("utv")) != 0 ||
                            naklApproved(m_ctx, m_documentNumber);
        if (reread && !m_header.open(m_ctx, m_documentNumber))
            return false;
        m_bottomLine = GetDocBottomLine(m_ctx, m_header.whole(QStringLiteral("nakl_number")), m_ctx.valP());
        m_lines->setApproved(m_bottomLine.utv);
        if (m_family.zeroBalanceFollowsApproval) {
            m_state.zeroBalanceShown = m_bottomLine.utv;
            m_lines->setZeroBalanceShown(m_bottomLine.utv);
        }
        if (reread)
            m_lines->requery();
        CreatePG();
        m_lines->readTotals();
        m_services.shell->menuUpdate();
        return true;
    });
}

void WaybillWindow::CreatePG()
{
    guarded(m_ctx, QStringLiteral("CreatePG"), [&] {
        if (!m_family.items)
            return;
        m_pane->showItems(m_ctx, m_family.windowName, m_family.items(m_ctx, m_header.record(), m_state));
    });
}

void WaybillWindow::rereadBottomLine() { m_bottomLine = GetDocBottomLine(m_ctx, m_documentNumber, m_ctx.valP()); }

QString WaybillWindow::caption() const { return windowTitle(); }

void WaybillWindow::doc_number_Change()
{
    guarded(m_ctx, QStringLiteral("doc_number_Change"), [&] {
        const int type = m_header.whole(QStringLiteral("nakl_type"));
        const QString word = m_family.captionWord ? m_family.captionWord(type) : QString();
        const QString title = TranslateWord(m_ctx, word, m_family.windowName, QStringLiteral("DockingPane1")) +
                              NzValue(m_header.value(QStringLiteral("doc_number")), QString()).toString();
        m_pane->setTitle(title);
        setWindowTitle(title);
    });
}

void WaybillWindow::makeContextTabs()
{
    if (!ribbonBar())
        return;
    const int type = m_header.whole(QStringLiteral("nakl_type"));
    // A window with its own tab builds it for the type of each document it loads.
    if (m_parts.hasOwnTab()) {
        forgetTabs();
        guarded(m_ctx, QStringLiteral("ContextTabCreate"), [&] {
            m_editorTab = m_parts.contextTab(*ribbonBar(), m_services.shell->builders(), type);
        });
        return;
    }
    if (m_family.order) {
        // The order's tab is named by its type: made anew for each order shown.
        forgetTabs();
        guarded(m_ctx, QStringLiteral("ContextTabCreate"), [&] { buildOrderTab(type); });
        return;
    }
    if (m_family.side == WaybillSide::Incoming) {
        if (!m_editorTab)
            buildTabs(type);
        return;
    }
    // The outgoing tabs follow the document's family: transfers apart from sales.
    if (m_editorTab) {
        const QString other = otherFamilyContextWord(type);
        if (other.isEmpty() || m_editorTab->contextCaption().compare(tabWord(m_ctx, other), Qt::CaseInsensitive) != 0)
            return;
    }
    forgetTabs();
    guarded(m_ctx, QStringLiteral("ContextTabCreate"), [&] { buildTabs(type); });
}

void WaybillWindow::forgetTabs()
{
    for (ribbon::RibbonTab* tab : {m_editorTab.data(), m_toolsTab.data()})
        if (tab)
            ribbonBar()->removeTab(tab->position());
    m_editorTab = nullptr;
    m_toolsTab = nullptr;
}

void WaybillWindow::buildOrderTab(int naklType)
{
    using namespace MenuCompiler;
    const BuilderHost& services = m_services.shell->builders();
    BuildArgs args;
    args.naklType = naklType;
    const QString caption = is(naklType, DocType::ClientOrder)    ? QStringLiteral("Client Order")
                            : is(naklType, DocType::TransferQuery) ? QStringLiteral("Transfer Query")
                                                                   : QStringLiteral("Purchase Order");
    m_editorTab = ribbonBar()->insertTab(kOrderTab, tabWord(m_ctx, caption));
    m_editorTab->setContextColor(ribbon::ContextColor::Blue);
    m_editorTab->setContextCaption(tabWord(m_ctx, QStringLiteral("Document Works")));
    const auto group = [&](const char* word, int id, const Builder& builder) {
        build(builder, *m_editorTab->addGroup(tabWord(m_ctx, QLatin1String(word)), id), args, services);
    };
    group("New", kNewGroup, CreateNaklPrihodNewGroup);
    group("Approve Tools", kApproveGroup, CreateNaklApproveGroup);
    group("Additional Tools", kToolsGroup, CreateOrderAddToolsGroup);
}

void WaybillWindow::buildTabs(int naklType)
{
    using namespace MenuCompiler;
    ribbon::RibbonBar& bar = *ribbonBar();
    const BuilderHost& services = m_services.shell->builders();
    const bool incoming = m_family.side == WaybillSide::Incoming;
    const QString context = tabWord(m_ctx, incoming ? QStringLiteral("Purchase Invoice") : outgoingContextWord(naklType));
    const ribbon::ContextColor colour =
        incoming ? ribbon::ContextColor::Blue : (is(naklType, DocType::TransferIssue) ? ribbon::ContextColor::Purple : ribbon::ContextColor::Green);
    BuildArgs args;
    args.naklType = naklType;
    args.actType = naklType;
    args.caller = incoming ? CallerWindow::IncomingEditor : CallerWindow::OutgoingEditor;
    const auto group = [&](ribbon::RibbonTab* tab, const char* caption, int id, const Builder& builder) {
        build(builder, *tab->addGroup(tabWord(m_ctx, QLatin1String(caption)), id), args, services);
    };

    m_editorTab = bar.insertTab(incoming ? kIncomingEditorTab : kOutgoingEditorTab, tabWord(m_ctx, QStringLiteral("Editor")));
    m_editorTab->setContextColor(colour);
    m_editorTab->setContextCaption(context);
    group(m_editorTab, "New", kNewGroup, incoming ? CreateNaklPrihodNewGroup : CreateNaklRashodNewGroup);
    group(m_editorTab, "Approve Tools", kApproveGroup, CreateNaklApproveGroup);
    group(m_editorTab, "Additional Tools", kToolsGroup, incoming ? CreateNaklPrihodAddToolsGroup : CreateNaklRashodAddToolsGroup);

    m_toolsTab = bar.insertTab(incoming ? kIncomingToolsTab : kOutgoingToolsTab, tabWord(m_ctx, QStringLiteral("Tools")));
    m_toolsTab->setContextColor(colour);
    m_toolsTab->setContextCaption(context);
    group(m_toolsTab, "Automation", kToolsGroup, CreateAutomationGroup);
    if (incoming)
        group(m_toolsTab, "Terminal Data Collector", kToolsGroup, CreateTCDToolsGroup);
}

QMenu* WaybillWindow::showLinesContextMenu(const QPoint& globalPos)
{
    ribbon::CommandBars* bars = m_services.shell->commandBars();
    if (!bars || !m_header.isLoaded())
        return nullptr;
    QMenu* shown = nullptr;
    guarded(m_ctx, QStringLiteral("NaklTovarContext"), [&] {
        MenuCompiler::BuildArgs args;
        args.naklType = m_header.whole(QStringLiteral("nakl_type"));
        args.actType = args.naklType;
        args.caller = m_family.side == WaybillSide::Act        ? MenuCompiler::CallerWindow::ActEditor
                      : m_family.order                         ? MenuCompiler::CallerWindow::Other
                      : m_family.side == WaybillSide::Incoming ? MenuCompiler::CallerWindow::IncomingEditor
                                                               : MenuCompiler::CallerWindow::OutgoingEditor;
        args.grid = qobject_cast<DataGrid*>(m_lines->lineGrid());
        const MenuCompiler::BuilderHost& services = m_services.shell->builders();
        shown = orv::showLinesContextMenu(*bars, services, args, globalPos);
    });
    return shown;
}

void WaybillWindow::Form_Activate()
{
    m_active = true;
    guarded(m_ctx, QStringLiteral("Form_Activate"), [&] {
        if (!m_header.isLoaded())
            return;
        WorkingState& state = m_ctx.state();
        setActiveGrid(m_ctx, *this, kLineGrid);
        m_ctx.setActivePointNumber(m_header.whole(QStringLiteral("point1_number")));
        state.setActiveDocNumber(m_header.whole(QStringLiteral("nakl_number")));
        state.setActiveClientNumber(m_header.whole(QStringLiteral("point2_number")));
        if (m_editorTab) {
            if (m_toolsTab)
                m_toolsTab->setVisible(true);
            m_editorTab->setVisible(true);
            ribbonBar()->setSelectedTab(m_editorTab);
        }
        if (m_firstActivation) {
            m_firstActivation = false;
            return;
        }
        // Deleted while the window waited (on another workstation): say so and close, rather
        // than let the clerk edit what is no more.
        if (documentGoneSaid(m_ctx, m_header.whole(QStringLiteral("nakl_number")), caption())) {
            dropDocument(CloseMode::Hide);
            return;
        }
        if (RefreshManual(m_ctx)) {
            m_services.shell->menuUpdate();
        } else {
            DataRefresh();
        }
    });
    restoreFocus();
}

void WaybillWindow::restoreFocus()
{
    auto* grid = qobject_cast<DataGrid*>(m_lines->lineGrid());
    if (m_savedFocusInCell && grid && grid->isVisible()) {
        // Left from a line cell being typed: the keyboard goes back to the grid, and the outgoing
        // waybill's grid takes up editing that cell again where the document may be edited.
        grid->setFocus();
        if (m_family.windowName.compare(WindowNames::OutgoingWaybill, Qt::CaseInsensitive) == 0 && grid->allowUpdate())
            guarded(m_ctx, QStringLiteral("Form_Activate"), [&] { grid->setText(m_savedCellText); });
        return;
    }
    if (m_savedFocus && m_savedFocus->isVisible())
        m_savedFocus->setFocus();
}

void WaybillWindow::Form_Deactivate()
{
    m_active = false;
    guarded(m_ctx, QStringLiteral("Form_Deactivate"), [&] {
        setActiveGrid(m_ctx, *this, {});
        m_savedFocus = m_lastFocus ? m_lastFocus.data() : focusWidget();
        m_savedFocusInCell = m_lastFocusInCell;
        m_savedCellText = m_lastCellText;
        if (m_editorTab) {
            m_editorTab->setVisible(false);
            if (m_toolsTab)
                m_toolsTab->setVisible(false);
            ribbonBar()->setSelectedTab(ribbonBar()->tab(0));
        }
    });
}

void WaybillWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void WaybillWindow::Form_Resize()
{
    guarded(m_ctx, QStringLiteral("Form_Resize"), [&] {
        if (m_skipFirstResize) {
            m_skipFirstResize = false;
            return;
        }
        if (height() < kSmallestHeight || width() < kSmallestWidth)
            return;
        if (m_referenceSize.width() == 0 || m_referenceSize.height() == 0)
            m_referenceSize = size();
        const int widthChange = width() - m_referenceSize.width();
        const int heightChange = height() - m_referenceSize.height();
        if (widthChange == 0 && heightChange == 0)
            return;
        const int half = roundHalfEven(heightChange / 2.0);
        if (half != 0)
            m_lines->growDropDowns(half);
        m_referenceSize = size();
    });
}

bool WaybillWindow::closeDocument(CloseMode mode)
{
    bool gone = false;
    const bool saved = guarded(m_ctx, QStringLiteral("Form_QueryUnload"), [&] {
        if (!m_header.isLoaded())
            return;
        // Deleted meanwhile (from the journal, or on another workstation): nothing to save into.
        if (!documentExists(m_ctx, m_header.whole(QStringLiteral("nakl_number")))) {
            gone = true;
            return;
        }
        if (m_family.waybillClose || m_family.remembersArticle) {
            // The order remembers its article only: it has no agent.
            const QString type = QString::number(m_header.whole(QStringLiteral("nakl_type")));
            setting::write(m_ctx, setting::DocumentArticle(type), m_header.whole(QStringLiteral("articl_number")));
            if (m_family.waybillClose && !m_family.order)
                setting::write(m_ctx, setting::DocumentAgent(type), m_header.whole(QStringLiteral("agent_number")));
        }
        // Asked of the database: another workstation may have approved it meanwhile.
        if (naklApproved(m_ctx, m_header.whole(QStringLiteral("nakl_number")))) {
            m_header.cancel();
            return;
        }
        m_lines->commitPendingEdit();
        // An order or act approved on another workstation meanwhile must stay approved: their
        // close writes only the columns changed here.
        if (m_family.waybillClose && !m_family.order)
            m_header.setValue(QStringLiteral("utv"), 0);
        m_header.save();
    });
    if (gone) {
        dropDocument(mode);
        return true;
    }
    // A document whose save failed stays in the window with its changes.
    if (!saved)
        return false;
    // A document made for this window and left empty does not stay behind.
    if (m_newDocument > 0 && m_newDocument == m_documentNumber) {
        const int made = std::exchange(m_newDocument, 0);
        guarded(m_ctx, QStringLiteral("Form_QueryUnload"), [&] { dropEmptyDocument(m_ctx, made); });
    }
    if (mode == CloseMode::Hide) {
        m_lines->release();
        m_header.release();
        m_firstActivation = true;
        hideWindow();
    }
    return true;
}

void WaybillWindow::dropDocument(CloseMode mode)
{
    // The line being edited and the header's changes go with the document, unwritten.
    if (auto* grid = qobject_cast<DataGrid*>(m_lines->lineGrid()))
        guarded(m_ctx, QStringLiteral("Form_QueryUnload"), [&] { grid->cancelRow(); });
    m_header.cancel();
    m_lines->release();
    m_header.release();
    m_documentNumber = 0;
    m_newDocument = 0;
    m_firstActivation = true;
    if (mode == CloseMode::Hide)
        hideWindow();
}

void WaybillWindow::documentIsNew(int naklNumber)
{
    if (m_header.isLoaded() && naklNumber == m_documentNumber)
        m_newDocument = naklNumber;
}

void WaybillWindow::dropDeletedDocument()
{
    if (m_header.isLoaded())
        dropDocument(CloseMode::Hide);
}

void WaybillWindow::hideWindow()
{
    hideWithFrame(this);
}

void WaybillWindow::closeEvent(QCloseEvent* event)
{
    // The window outlives its documents: closing hides it.
    event->ignore();
    closeDocument(CloseMode::Hide);
}

void WaybillWindow::close() { closeDocument(CloseMode::Hide); }

void WaybillWindow::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    closeDocument(CloseMode::ProgramEnd);
    guarded(m_ctx, QStringLiteral("Form_Unload"), [&] {
        setActiveGrid(m_ctx, *this, {});
        if (m_active)
            Form_Deactivate();
        SaveFormLayout(m_ctx, this);
        setting::write(m_ctx, setting::HidePane(m_family.windowName), m_pane->isCollapsed());
    });
}

void WaybillWindow::btnPay_Click()
{
    if (!m_header.isLoaded())
        return;
    const int payment = guarded(m_ctx, QStringLiteral("btnPay_Click"), 0, [&] {
        // The payment opens in the cash window: without one, nothing is written. The cash window
        // open before goes once the payment's checks have passed, never for a refused payment.
        const auto mayWrite = [this] {
            unloadCashOrderWindow();
            if (m_services.windows && m_services.windows->isDefined(kCashOrderWindow))
                return true;
            MenuCompiler::sayNotAvailableYet(m_ctx, kCashOrderWindow);
            return false;
        };
        if (m_family.pay) {
            DataRefresh();
            return m_family.pay(m_ctx, m_header, mayWrite);
        }
        return CreateWaybillPayment(m_ctx, m_header, mayWrite);
    });
    if (payment > 0 && m_services.windows)
        MenuCompiler::openDocument(m_ctx, *m_services.windows, kCashOrderWindow, payment);
}

void WaybillWindow::pickGoods()
{
    guarded(m_ctx, QStringLiteral("CallTovarSelector"), [&] { m_lines->selectGoods(); });
}

void WaybillWindow::expandRowByQuantity()
{
    guarded(m_ctx, QStringLiteral("ExpandRowByQuantity"), [&] { m_lines->expandRowByQuantity(); });
}

void WaybillWindow::deleteEmptyLines()
{
    guarded(m_ctx, QStringLiteral("DeleteEmpty"), [&] { m_lines->deleteEmptyLines(); });
}

void WaybillWindow::deleteSelectedLines()
{
    guarded(m_ctx, QStringLiteral("perech_KeyUp"), [&] { m_lines->deleteSelected(); });
}

void WaybillWindow::discountCardInput()
{
    if (!m_family.discountCard || !m_header.isLoaded())
        return;
    guarded(m_ctx, QStringLiteral("DiscountCardInput"), [&] {
        const QString field = QStringLiteral("CardNumber");
        bool ok = false;
        const QString typed = QInputDialog::getText(this, TranslateWord(m_ctx, QStringLiteral("Discount Card Input"), m_family.windowName, field),
                                                    TranslateWord(m_ctx, QStringLiteral("Please, Input Discount Card Number"), m_family.windowName, field),
                                                    QLineEdit::Normal, QStringLiteral("0"), &ok);
        if (ok)
            m_family.discountCard(m_ctx, *this, typed);
    });
}

void WaybillWindow::saveLines()
{
    m_lines->commitPendingEdit();
    m_lines->requery();
}

void WaybillWindow::setItemValueByCaption(const QString& captionWord, const QVariant& value)
{
    const QString id = m_pane->grid().findByCaption(TranslateWord(m_ctx, captionWord, m_family.windowName, QStringLiteral("PG")));
    if (id.isEmpty())
        throw errors::itemNotFound(captionWord);
    m_pane->grid().setValue(id, value);
}

void WaybillWindow::setItemValue(int key, const QVariant& value)
{
    const QString id = HeaderPane::idOf(key);
    if (!m_pane->grid().contains(id))
        throw errors::itemNotFound(id);
    m_pane->grid().setValue(id, value);
}

void WaybillWindow::setItemValueColor(int key, const QColor& color) { m_pane->grid().setValueColor(HeaderPane::idOf(key), color); }

void WaybillWindow::setItemReadOnly(int key, bool readOnly) { m_pane->grid().setReadOnly(HeaderPane::idOf(key), readOnly); }

void WaybillWindow::setItemChoices(int key, const QList<HeaderChoice>& choices)
{
    QList<PropertyChoice> list;
    for (const HeaderChoice& c : choices)
        list << PropertyChoice{c.shown, c.stored};
    m_pane->grid().setChoices(HeaderPane::idOf(key), list);
}

void WaybillWindow::applyMarkup(double markup)
{
    m_state.markup = markup;
    m_lines->applyMarkup(markup);
}

void WaybillWindow::showHeaderPane() { m_pane->setCollapsed(false); }

bool WaybillWindow::showWindow(const QString& name, bool modal)
{
    if (!m_services.windows) {
        MenuCompiler::sayNotAvailableYet(m_ctx, name);
        return false;
    }
    if (modal)
        return MenuCompiler::FormShowModal(m_ctx, *m_services.windows, name);
    return MenuCompiler::FormShowRefresh(m_ctx, *m_services.windows, name);
}

std::optional<int> WaybillWindow::selectClient()
{
    if (!m_services.windows) {
        MenuCompiler::sayNotAvailableYet(m_ctx, kClientSelector);
        return std::nullopt;
    }
    return MenuCompiler::pick(m_ctx, *m_services.windows, kClientSelector, m_header.whole(QStringLiteral("point2_number")));
}

bool WaybillWindow::openOrder(int naklNumber)
{
    if (!m_services.windows)
        return showWindow(kOrderWindow, false);
    return MenuCompiler::openDocument(m_ctx, *m_services.windows, kOrderWindow, naklNumber);
}

OutgoingDocument& WaybillWindow::document()
{
    if (!m_document)
        throw errors::objectClosed();
    return *m_document;
}

void WaybillWindow::setItemHidden(int key, bool hidden) { m_pane->grid().setHidden(HeaderPane::idOf(key), hidden); }

void WaybillWindow::setItemListOnly(int key, bool listOnly) { m_pane->grid().setListOnly(HeaderPane::idOf(key), listOnly); }

void WaybillWindow::setZeroBalanceShown(bool shown)
{
    m_state.zeroBalanceShown = shown;
    m_lines->setZeroBalanceShown(shown);
}

void WaybillWindow::linesRewritten()
{
    m_lines->requery();
    showTotals();
}

void WaybillWindow::showTotals()
{
    rereadBottomLine();
    m_lines->readTotals();
}

void WaybillWindow::unloadCashOrderWindow()
{
    if (m_services.windows)
        MenuCompiler::unloadIfLoaded(*m_services.windows, kCashOrderWindow);
}

QString WaybillWindow::printSlip(int naklNumber)
{
    // The shop slip of the sale, for the business day, straight to the printer; the run tells
    // itself what kept a slip from printing (no printer, a broken report).
    constexpr int kShopSlipReport = 41;
    const QDateTime day(ActiveDate(m_ctx), QTime(0, 0));
    ReportRequest request;
    request.number = kShopSlipReport;
    request.start = day;
    request.end = day;
    request.filter = QStringLiteral("nakl_number=%1").arg(naklNumber);
    request.directPrint = true;
    m_services.desk->printReport(request);
    return {};
}

void WaybillWindow::openNextSalesInvoice()
{
    // The approval's own command is still running and the dispatcher takes one command at a
    // time: the next sale is opened once control is back in the event loop.
    QMetaObject::invokeMethod(this, [this] { m_services.desk->newSalesInvoice(); }, Qt::QueuedConnection);
}

LinePasteWindow WaybillWindow::pastedLinesKind() const
{
    const LinePasteWindow own = m_family.side == WaybillSide::Incoming ? LinePasteWindow::Incoming : LinePasteWindow::Outgoing;
    return m_lines->pastedLinesKind().value_or(own);
}

} // namespace orv
