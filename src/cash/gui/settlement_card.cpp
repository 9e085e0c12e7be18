/*
 * Shows a client's settlements for a period: documents with opening and closing balances on one
 * tab, reservations on the other. The constructor loads both lists; after that a change of tab or
 * period, and a later activation unless refreshing is manual, go through tabChanged, which reads
 * only the list in view. The current document's number goes to the context's state, which is set
 * before the shell's menu is updated. unload does the closing work once, called from closeEvent or
 * the destructor. The code uses services.shell unchecked, so it has to be set.
 */
#include "cash/gui/settlement_card.h"

#include "cash/invoice_from_reserve.h"
#include "cash/settlements.h"
#include "db/best_effort.h"
#include "windowkit/gui/popup_menus.h"
#include "windowkit/gui/ribbon_builders.h"
#include "windowkit/gui/widget_windows.h"
#include "windowkit/window_interfaces.h"
#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_types.h"
#include "common/lookup.h"
#include "db/value.h"
#include "documents/clipboard/clipboard_text.h"
#include "journal/journal_rows.h"
#include "lang/gui/form_translation.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/grid/data_grid.h"
#include "ui/gui/grid_copy.h"
#include "platform/grid/grid_column.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_group.h"
#include "platform/ribbon/ribbon_tab.h"
#include "posting/frame/document_deletion.h"
#include "session/guarded.h"
#include "ui/gui/placed_controls.h"
#include "orvfield/orvtextbox.h"
#include "ui/color_work.h"
#include "windowkit/gui/active_grid.h"
#include "ui/gui/date_viewer.h"
#include "ui/gui/flag_column.h"
#include "ui/gui/grid_columns.h"
#include "ui/gui/grid_controls.h"
#include "ui/gui/grid_input.h"
#include "ui/gui/grid_navigator.h"
#include "ui/gui/grid_requery.h"
#include "ui/gui/palette_colors.h"
#include "ui/gui/window_layout.h"
#include "ui/refresh_manual.h"
#include "ui/sort_text.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"
#include "workstation/uihost.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv {

const QString SettlementCard::kName = QStringLiteral("vzr");

namespace {

constexpr int kCardTab = 5113;
constexpr int kQuickGroup = 5042;
constexpr int kActionsGroup = 5043;
constexpr int kDesignWidth = 11735;
constexpr int kDesignHeight = 7095;
// The two grid names serve as object names and for setActiveGrid; this one is also part of the key
// under which the sorting is stored.
const QString kDocGrid = QStringLiteral("list_nakl");
const QString kRezervGrid = QStringLiteral("RezervList");
// The reserve list's order and filter bar, as the workstation keeps them; the card reads them
// and leaves them as they are.

constexpr const char* kDocColumns[][2] = {
    {"flag", nullptr},           {"nakl_number", nullptr},          {"doc_number", nullptr},
    {"rash_prih", nullptr},      {"name_point", nullptr},           {"date_utv", "Date Approved"},
    {"nakl_type", nullptr},      {"utv", nullptr},                  {"sum_vzr", nullptr},
    {"sum_vzr_dol", nullptr},    {"articl_name", nullptr},          {"osn", nullptr},
    {"prim", nullptr},           {"fiscal_document", "Fiscal Document"}, {"bundle_nakl_number", "Bundle Document"},
    {"user_name", "Operator"},   {"sum_payment", nullptr},          {"sum_payment_dol", nullptr},
    {"agent_name", "Commercial Agent"}, {"delive_address", "Delivery Address"}};
// Each pair is a field and its heading; nullptr uses the field name as the heading. So reestr_kol
// is headed "kol", while cena_rozn keeps its own name.
constexpr const char* kRezervColumns[][2] = {{"list_number", nullptr}, {"tovar_name", nullptr},  {"reestr_kol", "kol"},
                                             {"kol_current", "Reserved"}, {"cena_rozn", nullptr}, {"cena_dol", nullptr},
                                             {"nakl_number", nullptr}, {"doc_number", nullptr},  {"date_utv", nullptr},
                                             {"date_nakl", "Reserve Date"}, {"name_point", nullptr}};

// N is deduced from the column table, so a column can be added there without a count to maintain.
// Both grids are read-only but allow several rows to be selected, which deletion and the invoice
// from reservations rely on.
template <size_t N>
DataGrid* listGrid(QWidget* parent, const QString& name, const char* const (&columns)[N][2])
{
    auto* g = new DataGrid(parent);
    g->setObjectName(name);
    g->setAllowUpdate(false);
    g->setAllowAddNew(false);
    g->setAllowDelete(false);
    g->setMarqueeStyle(MarqueeStyle::HighlightRow);
    g->setMultiSelect(MultiSelect::Extended);
    for (const auto& c : columns) {
        const QString field = QLatin1String(c[0]);
        GridColumn* column = g->addColumn(field, c[1] ? QLatin1String(c[1]) : field);
        // The format follows from the field name: sum_vzr and cena_dol get it, kol_current does
        // not. A new money column needs one of these prefixes to be shown alike.
        if (field.startsWith(QLatin1String("sum_")) || field.startsWith(QLatin1String("cena_")))
            column->setNumberFormat(QStringLiteral("Standard"));
        if (field == QLatin1String("utv"))
            column->showYesNo();
    }
    return g;
}

// A balance of the period: a locked number box in bold.
ORVTextBox* saldoBox(QWidget* parent, const char* name)
{
    NumberBoxDesign design;
    design.name = QLatin1String(name);
    design.format = QStringLiteral("0.00");
    design.locked = true;
    ORVTextBox* box = placeNumberBox(parent, design);
    QFont f = box->Font();
    f.setBold(true);
    box->setFieldFont(f);
    return box;
}

// Grid stands for no colour of its own and gives an invalid QColor. The row style callback tests
// isValid and then leaves the style as it was.
QColor colourOf(RowColour colour, const QPalette& palette)
{
    const PaletteColors system(palette);
    switch (colour) {
    case RowColour::Green: return toQColor(LikeGreen(system));
    case RowColour::Blue: return toQColor(LikeBlue(system));
    case RowColour::Cyan: return toQColor(LikeCyan(system));
    case RowColour::Magenta: return toQColor(LikeMagenta(system));
    case RowColour::Yellow: return toQColor(LikeYellow(system));
    case RowColour::Red: return toQColor(LikeRed(system));
    case RowColour::Grid: break;
    }
    return {};
}

// A null field counts as 0, which the callers here take as no document.
int wholeOf(const QVariant& v)
{
    return NzValue(v, 0).toInt();
}

} // namespace

SettlementCard::SettlementCard(Context& ctx, CashWindowServices services, int client, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_services(std::move(services)), m_client(client)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Settlement Client Card"));
    resize(toPixels(this, kDesignWidth), toPixels(this, kDesignHeight));
    // The controls have to exist before the block below, which translates them, fills them and
    // hands them to the navigator and the period viewer.
    buildControls();
    m_ctx.ui.setBusy(true);
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        AddNaklTypeToGrid(m_ctx, *m_docGrid);
        TranslateForm(m_ctx, this);
        // Leaves only the guarded block: the busy state is still lifted below. Navigator, period
        // and row sets stay unset, so later code tests for them, and showEvent closes the card.
        if (m_client <= 0)
            return;
        m_name->setText(GetNameOfPoint(m_ctx, m_client));
        m_navigator = new GridNavigator(m_ctx, this);
        m_navigator->NavigatorCreate(m_docGrid, m_frame);
        // The key comes to "vzr!list_nakl" and must equal the one unload stores under, or the
        // user's sorting is not found again.
        m_navigator->restoreSorting(kName + QLatin1Char('!') + kDocGrid, 5);
        m_period = new DateViewer(m_ctx, this);
        // The period is set before periodChanged is connected and before either list is read: the
        // queries take their dates from these controls, and an earlier connection could read the
        // lists too soon.
        m_period->InitPeriod(m_start, m_end);
        connect(m_period, &DateViewer::periodChanged, this, [this] { tabChanged(); });
        DoMySelect();
        // The filter bar is set before the read, as DoRezervSelect takes its filter from this
        // grid.
        m_rezervGrid->setFilterBar(setting::read(m_ctx, setting::SettlementReserveFilterBar));
        DoRezervSelect();
        // The stored value is a column number, passed on as if its heading had been clicked. This
        // has to follow DoRezervSelect, because without a row set the click does nothing.
        RezervList_HeadClick(setting::read(m_ctx, setting::SettlementReserveSorting));
        // The document under the cursor is the one chosen for the commands.
        if (m_docRows && m_docRows->recordCount() > 0)
            if (const std::optional<DataGrid::Bookmark> current = m_docGrid->bookmark())
                m_docGrid->addSelBookmark(*current);
    });
    m_ctx.ui.setBusy(false);
}

SettlementCard::~SettlementCard()
{
    unload();
    // The grids are child widgets, deleted by the QWidget base only after the card's own members
    // are gone. Detaching them here keeps them from holding row sets that no longer exist.
    for (DataGrid* g : {m_docGrid, m_rezervGrid})
        g->setDataSource(nullptr);
}

void SettlementCard::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("name_point"));
    m_name->setReadOnly(true);
    top->addWidget(m_name, 2);
    auto* picture = new QWidget(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    auto* period = new QGridLayout(picture);
    period->setContentsMargins(0, 0, 0, 0);
    m_start = new QDateEdit(picture);
    m_start->setObjectName(QStringLiteral("start_date"));
    m_start->setCalendarPopup(true);
    m_end = new QDateEdit(picture);
    m_end->setObjectName(QStringLiteral("end_date"));
    m_end->setCalendarPopup(true);
    period->addWidget(new QLabel(QStringLiteral("Start date"), picture), 0, 0);
    period->addWidget(m_start, 0, 1);
    period->addWidget(new QLabel(QStringLiteral("In Saldo"), picture), 0, 2);
    // The balance boxes are not kept in members. DoMySelect finds them by these names and uses the
    // result unchecked, so a renamed box must be renamed there too.
    period->addWidget(saldoBox(picture, "InSaldo"), 0, 3);
    period->addWidget(new QLabel(QStringLiteral("In Saldo USD"), picture), 0, 4);
    period->addWidget(saldoBox(picture, "InSaldoUSD"), 0, 5);
    period->addWidget(new QLabel(QStringLiteral("End date"), picture), 1, 0);
    period->addWidget(m_end, 1, 1);
    top->addWidget(picture, 3);
    layout->addLayout(top);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("VzrTabControl1"));
    auto* page = new QWidget(m_tabs);
    page->setObjectName(QStringLiteral("TabControlPage1"));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    m_docGrid = listGrid(page, kDocGrid, kDocColumns);
    GridColumn* direction = m_docGrid->columnByField(QStringLiteral("rash_prih"));
    // Both nonzero forms, -1 and 1, read as Receipt, and 0 as Issue.
    direction->setValueItems({{-1, QStringLiteral("Receipt")}, {1, QStringLiteral("Receipt")}, {0, QStringLiteral("Issue")}});
    direction->setTranslateValueItems(true);
    showDocumentFlags(*m_docGrid->columnByField(QStringLiteral("flag")));
    m_docGrid->setCellStyleCallback([this](int row, int column, CellStyle& style) {
        // Display-only: the flag's colour.
        BestEffort([&] {
            // Only the flag column is coloured here; an invalid colour leaves the cell's style
            // unchanged.
            if (m_docGrid->column(column)->dataField() == QLatin1String("flag"))
                if (const QColor c = documentFlagColor(m_docGrid->fieldValue(row, QStringLiteral("flag")), m_docGrid->palette()); c.isValid())
                    style.foreColor = c;
        });
    });
    m_docGrid->setFetchRowStyle(true);
    m_docGrid->setRowStyleCallback([this](int row, CellStyle& style) {
        // Display-only: the row's colour and weight.
        BestEffort([&] {
            // Colour comes from the document type and bold from the approval field, independently
            // of each other, so a row can have either, both or neither.
            if (const QColor c = colourOf(rowColourOf(m_docGrid->fieldValue(row, QStringLiteral("nakl_type"))), m_docGrid->palette()); c.isValid())
                style.foreColor = c;
            if (rowBold(m_docGrid->fieldValue(row, QStringLiteral("utv"))))
                style.font.setBold(true);
        });
    });
    m_frame = new QWidget(page);
    m_frame->setObjectName(QStringLiteral("CommandBarsFrame1"));
    // The frame starts empty, with a layout in place; the constructor passes it to the navigator
    // together with the document grid.
    m_frame->setLayout(new QHBoxLayout);
    m_frame->layout()->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(m_docGrid, 1);
    pageLayout->addWidget(m_frame);
    m_tabs->addTab(page, QStringLiteral("Document List"));
    m_rezervGrid = listGrid(m_tabs, kRezervGrid, kRezervColumns);
    m_tabs->addTab(m_rezervGrid, QStringLiteral("Reserve List"));
    layout->addWidget(m_tabs, 1);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("pictBottom"));
    auto* saldo = new QHBoxLayout(bottom);
    saldo->setContentsMargins(0, 0, 0, 0);
    saldo->addStretch(1);
    saldo->addWidget(new QLabel(QStringLiteral("Out Saldo"), bottom));
    saldo->addWidget(saldoBox(bottom, "OutSaldo"));
    saldo->addWidget(new QLabel(QStringLiteral("Out Saldo USD"), bottom));
    saldo->addWidget(saldoBox(bottom, "OutSaldoUSD"));
    layout->addWidget(bottom);

    // Connected after both tabs are added: adding the first tab already changes the current index,
    // and tabChanged would then run before the constructor has set the period.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { tabChanged(); });
    for (DataGrid* g : {m_docGrid, m_rezervGrid}) {
        connect(g, &DataGrid::rowColChange, this, [this] { rowChanged(); });
        connect(g, &QAbstractItemView::doubleClicked, this, [this] {
            m_services.shell->doActiveMenu(Cmd::Edit);
        });
        // The queued connection runs SelBksCorr from the event loop, after the grid has returned
        // from the code that raised the signal. g is captured by value because the loop variable
        // is gone by then.
        connect(
            g, &DataGrid::selChange, this, [this, g] { guarded(m_ctx, g->objectName() + QStringLiteral("_SelChange"), [&] { SelBksCorr(*g); }); },
            Qt::QueuedConnection);
    }
    connect(m_rezervGrid, &DataGrid::headClick, this, [this](int column) { RezervList_HeadClick(column); });
    connect(m_rezervGrid, &DataGrid::filterChange, this, [this] {
        guarded(m_ctx, QStringLiteral("RezervList_FilterChange"), [&] {
            if (!m_rezervRows)
                return;
            // The bookmark is taken before filtering, since row numbers shift when rows drop out:
            // row 8 may become row 2 or vanish, while the bookmark still names the same
            // reservation.
            const std::optional<DataGrid::Bookmark> current = m_rezervGrid->bookmark();
            m_rezervRows->setFilter(GetMyFilter(*m_rezervGrid));
            // The clone gets the same filter, so that it keeps showing the same records as the row
            // set itself.
            if (m_rezervClone)
                m_rezervClone->setFilter(m_rezervRows->filter());
            // The cursor stays on its reservation while the filter keeps it, else goes to the first.
            if (current && m_rezervGrid->rowOfBookmark(*current) >= 0)
                m_rezervGrid->setBookmark(*current);
            else if (m_rezervGrid->recordRowCount() > 0)
                m_rezervGrid->setRow(0);
            // Called explicitly because the record under the cursor may be another one now, and
            // the menu commands depend on its document.
            rowChanged();
        });
    });
    connect(m_docGrid, &DataGrid::keyUp, this, [this](int key, Qt::KeyboardModifiers) {
        // Delete works from the keyboard on the document grid only; this handler is not connected
        // for the reserve grid, where double click still opens the document.
        if (key == Qt::Key_Delete)
            btnDelete_Click();
        else if (key == Qt::Key_Return || key == Qt::Key_Enter)
            m_services.shell->doActiveMenu(Cmd::Edit);
    });
    m_docGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_docGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        guarded(m_ctx, QStringLiteral("list_nakl_MouseUp"), [&] {
            ribbon::CommandBars* bars = m_services.shell->commandBars();
            if (!bars)
                return;
            // A right click reaches this only through the custom context menu policy set above.
            // The position arrives in viewport coordinates for a scrolling view, which is why the
            // viewport, not the grid, maps it to the screen.
            MenuCompiler::BuildArgs args;
            args.grid = m_docGrid;
            popupBuiltMenu(m_ctx, *bars, m_services.shell->builders(), QStringLiteral("NaklListContext"), MenuCompiler::CreateDocDrop, args, true,
                           m_docGrid->viewport()->mapToGlobal(at));
        });
    });
}

QLineEdit* SettlementCard::box(const QString& name) const
{
    // Returns null when no line edit has that name.
    return findChild<QLineEdit*>(name);
}

ORVTextBox* SettlementCard::saldo(const QString& name) const
{
    return findChild<ORVTextBox*>(name);
}

// ---- the lists ----

void SettlementCard::DoMySelect()
{
    guarded(m_ctx, QStringLiteral("DoMySelect"), [&] {
        // Without a client there is nothing to query, and the grid and balances stay as they are.
        if (m_client <= 0)
            return;
        const QDate start = m_start->date(), end = m_end->date();
        const CashStatement s = settlementDocuments(m_ctx, m_client, start, end, m_ctx.activeUser());
        // Filter and sort order are read from the present grid and row set and passed to the new
        // query, so a refresh keeps what the user has set. On the first read there is no row set
        // yet and the order is empty.
        m_docClone = GridReqv(m_ctx.mainConnection(), *m_docGrid, m_docRows, s.sql, GetMyFilter(*m_docGrid), m_docRows ? m_docRows->sort() : QString(),
                              s.params);
        // The balances use the same client and the same two dates as the list, read once above, so
        // figures and rows describe one period.
        const SettlementBalances b = settlementBalances(m_ctx, m_client, start, end);
        const auto show = [&](const char* name, double value) { saldo(QLatin1String(name))->setValue(value); };
        show("InSaldo", b.in.saldo);
        show("InSaldoUSD", b.in.saldoDol);
        show("OutSaldo", b.out.saldo);
        show("OutSaldoUSD", b.out.saldoDol);
        // The navigator is given a plain pointer to the clone, and m_docClone has just been
        // reassigned, so it needs the new one after each read.
        if (m_navigator)
            m_navigator->NavigatorRequery(m_docClone.get());
        rowChanged();
    });
}

void SettlementCard::DoRezervSelect()
{
    guarded(m_ctx, QStringLiteral("DoRezervSelect"), [&] {
        if (m_client <= 0)
            return;
        // Follows DoMySelect with its own row set and clone, but has no balances or navigator to
        // update.
        const CashStatement s = settlementReservations(m_ctx, m_client, m_start->date(), m_end->date(), m_ctx.activeUser());
        m_rezervClone = GridReqv(m_ctx.mainConnection(), *m_rezervGrid, m_rezervRows, s.sql, GetMyFilter(*m_rezervGrid),
                                 m_rezervRows ? m_rezervRows->sort() : QString(), s.params);
    });
}

// A heading of the reserve list sorts it by the column's field, the second time the other way,
// and the cursor stays on its reservation.
void SettlementCard::RezervList_HeadClick(int column)
{
    guarded(m_ctx, QStringLiteral("RezervList_HeadClick"), [&] {
        // The clone is passed along with the row set to be sorted by the same heading. Before the
        // first read there is nothing to sort.
        if (m_rezervRows)
            sortByHeading(*m_rezervGrid, *m_rezervRows, m_rezervClone.get(), column);
    });
}

void SettlementCard::tabChanged()
{
    guarded(m_ctx, QStringLiteral("VzrTabControl1_SelectedChanged"), [&] {
        // Also reached when the period changes. Only the visible list is read then; the hidden one
        // is read with the new dates once its tab is chosen, as that comes through here as well.
        const bool reserve = m_tabs->currentIndex() == Reservations;
        setActiveGrid(m_ctx, *this, reserve ? kRezervGrid : kDocGrid);
        if (reserve)
            DoRezervSelect();
        else
            DoMySelect();
        m_services.shell->menuUpdate();
    });
}

int SettlementCard::currentDocument() const
{
    // Both grids carry nakl_number, so the tab in front decides which row is meant.
    DataGrid* g = m_tabs->currentIndex() == Reservations ? m_rezervGrid : m_docGrid;
    try {
        // The row must lie within the records: with 5 records, rows 0 to 4 are valid. An empty
        // grid or no current row gives 0, that is, no document.
        if (g->recordRowCount() == 0 || g->row() < 0 || g->row() >= g->recordRowCount())
            return 0;
        return wholeOf(g->fieldValue(g->row(), QStringLiteral("nakl_number")));
    } catch (const std::exception&) {
        return 0;   // a row that cannot be read names no document: the commands on it stay disabled
    }
}

void SettlementCard::rowChanged()
{
    // The active document number is shared through the context. While another window is active, a
    // refresh of this card must not overwrite that window's number; Form_Activate sets it when the
    // card comes to the front.
    if (m_ctx.ui.activeFormName().compare(kName, Qt::CaseInsensitive) != 0)
        return;
    m_ctx.state().setActiveDocNumber(currentDocument());
    m_services.shell->menuUpdate();
}

// ---- deletion and the invoice from reservations ----

void SettlementCard::btnDelete_Click()
{
    guarded(m_ctx, QStringLiteral("btnDelete_Click"), [&] {
        // The selection is copied first, so the loop does not depend on what happens to the grid's
        // own list of bookmarks.
        const QList<DataGrid::Bookmark> chosen = m_docGrid->selBookmarks();
        if (chosen.isEmpty())
            return;
        if (ShowMessage(m_ctx, Msg::DeleteSelectedDocumentsQuestion, {}, vbOKCancel) == vbCancel)
            return;
        for (const DataGrid::Bookmark b : chosen) {
            // The grid is not read again until the loop ends, so the bookmarks still lead to their
            // rows.
            const int doc = wholeOf(m_docGrid->fieldValue(m_docGrid->rowOfBookmark(b), QStringLiteral("nakl_number")));
            // Approval is asked for each document just before its deletion, not taken from the utv
            // column. With 101, 102 and 103 selected and 102 approved, 102 is reported and left,
            // and the loop goes on to 103.
            if (naklApproved(m_ctx, doc)) {
                ShowMessage(m_ctx, Msg::ApprovedDocumentNotDeleted, {doc});
                continue;
            }
            guarded(m_ctx, QStringLiteral("btnDelete_Click"), [&] { DeleteDocument(m_ctx, doc); });
        }
        // The bookmarks belong to the old rows, so they are dropped before the list is read again.
        m_docGrid->clearSelBookmarks();
        DoMySelect();
    });
}

void SettlementCard::CreateNaklFromRezerv()
{
    guarded(m_ctx, QStringLiteral("CreateNaklFromRezerv"), [&] {
        QList<ChosenReservation> chosen;
        for (const DataGrid::Bookmark b : m_rezervGrid->selBookmarks()) {
            const int row = m_rezervGrid->rowOfBookmark(b);
            // A null amount or price becomes 0. Fields are read by name, so reestr_number can be
            // used here although the grid has no column for it.
            const auto number = [&](const char* field) { return NzValue(m_rezervGrid->fieldValue(row, QLatin1String(field)), 0).toDouble(); };
            chosen << ChosenReservation{int(number("reestr_number")), number("kol_current"), number("cena_rozn"), number("cena_dol")};
        }
        // The orv:: prefix is needed: the plain name would find this member function, which hides
        // the free function that creates the invoice.
        const int doc = orv::CreateNaklFromRezerv(m_ctx, m_client, chosen);
        // No document was created, so the active number stays and no window opens.
        if (doc <= 0)
            return;
        m_ctx.state().setActiveDocNumber(doc);
        // openDocument is optional; without it the new document is only made the active one.
        if (m_services.openDocument)
            m_services.openDocument(DocWindows::OutgoingWaybill, doc);
    });
}

// ---- the period as the commands read it ----

QDateTime SettlementCard::startDate() const { return QDateTime(m_start->date(), QTime(0, 0)); }
// The end is midnight at the start of the last day: for 31 March it is 31 March 00:00. A caller
// that needs the whole day has to allow for that.
QDateTime SettlementCard::endDate() const { return QDateTime(m_end->date(), QTime(0, 0)); }
// The time of day is dropped, since the period is kept in whole days.
void SettlementCard::setStartDate(const QDateTime& date) { m_start->setDate(date.date()); }
void SettlementCard::setEndDate(const QDateTime& date) { m_end->setDate(date.date()); }

// ---- the window's life ----

void SettlementCard::showRibbonTab()
{
    ribbon::CommandBars* bars = m_services.shell->commandBars();
    ribbon::RibbonBar* bar = bars ? bars->ribbonBar() : nullptr;
    // m_tab tells whether the card's tab is on the ribbon, so a repeated activation does not
    // insert a second one.
    if (!bar || m_tab)
        return;
    // These captions are translated under "orv" and "CommandBars", not under the card's own name.
    const auto word = [&](const char* text) { return TranslateWord(m_ctx, QLatin1String(text), QStringLiteral("orv"), QStringLiteral("CommandBars")); };
    const MenuCompiler::BuilderHost& services = m_services.shell->builders();
    MenuCompiler::BuildArgs args;
    m_tab = bar->insertTab(kCardTab, word("Settlement Client Card"));
    m_tab->setContextCaption(word("Document Works"));
    m_tab->setContextColor(ribbon::ContextColor::Cyan);
    MenuCompiler::build(MenuCompiler::CreateDocQuickGroup, *m_tab->addGroup(word("Quickly"), kQuickGroup), args, services);
    MenuCompiler::build(MenuCompiler::CreateDocVzrGroup, *m_tab->addGroup(word("Document Actions"), kActionsGroup), args, services);
    bar->setSelectedTab(m_tab);
}

void SettlementCard::removeRibbonTab()
{
    ribbon::CommandBars* bars = m_services.shell->commandBars();
    ribbon::RibbonBar* bar = bars ? bars->ribbonBar() : nullptr;
    if (!bar || !m_tab)
        return;
    bar->removeTabAndSelectFirst(m_tab);
    // Cleared so that the next activation inserts the tab again, and so that unload after an
    // earlier deactivation finds nothing to remove.
    m_tab = nullptr;
}

void SettlementCard::Form_Activate()
{
    guarded(m_ctx, QStringLiteral("Form_Activate"), [&] {
        setActiveGrid(m_ctx, *this, m_tabs->currentIndex() == Reservations ? kRezervGrid : kDocGrid);
        // The constructor has just read both lists, so the first activation skips the refresh.
        // Later ones read the visible list again, unless the user refreshes by hand.
        if (m_firstActivate)
            m_firstActivate = false;
        else if (!RefreshManual(m_ctx))
            tabChanged();
        // Set directly and not through rowChanged, which does nothing unless the context already
        // names this card as the active window.
        m_ctx.state().setActiveDocNumber(currentDocument());
        showRibbonTab();
        m_services.shell->menuUpdate();
    });
}

void SettlementCard::Form_Deactivate()
{
    // The empty name withdraws this card's grid as the active one.
    setActiveGrid(m_ctx, *this, {});
    guarded(m_ctx, QStringLiteral("Form_Deactivate"), [&] { removeRibbonTab(); });
}

void SettlementCard::unload()
{
    if (m_unloaded)
        return;
    // Set before the work starts, so a call that comes in meanwhile, or later from the destructor
    // after closeEvent, returns at once.
    m_unloaded = true;
    guarded(m_ctx, QStringLiteral("Form_Unload"), [&] {
        if (m_navigator) {
            // The sorting is stored while the navigator is still attached; release comes after it.
            // A card without a client has no navigator and skips both.
            m_navigator->storeSorting(kName + QLatin1Char('!') + kDocGrid);
            m_navigator->release();
        }
        Form_Deactivate();
        SaveFormLayout(m_ctx, this);
    });
}

void SettlementCard::closeEvent(QCloseEvent* event)
{
    unload();
    QWidget::closeEvent(event);
}

std::optional<QString> SettlementCard::clipboardCopyText()
{
    // Only the document grid, or a widget inside it, supplies text. With the focus elsewhere, or
    // with no documents loaded, nullopt says that this card has nothing of its own to copy.
    const QWidget* focus = focusWidget();
    if (!m_docRows || !focus || (focus != m_docGrid && !m_docGrid->isAncestorOf(focus)))
        return std::nullopt;
    return GridCopyText(-1, gridCopyOf(*m_docGrid, QStringLiteral("nakl_number")));
}

void SettlementCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window can be shown many times; the stored layout is applied only the first time, so
    // hiding and showing the card does not undo what the user has changed since.
    if (!m_layoutLoaded) {
        m_layoutLoaded = true;
        guarded(m_ctx, QStringLiteral("Form_Load"), [&] { LoadFormLayout(m_ctx, this); });
        // A card opened for no client goes at once.
        if (m_client <= 0)
            QMetaObject::invokeMethod(this, [this] { closeWithFrame(this); }, Qt::QueuedConnection);
    }
}

} // namespace orv
