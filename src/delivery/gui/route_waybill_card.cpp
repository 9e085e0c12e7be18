/*
 * Builds the route waybill card and carries each user action to the database and back to the
 * screen. Header edits are gathered into m_waybill and stored once complete; actions that need a
 * waybill number go through headerReady first. After an action the card does not work out the
 * result itself: requeryDocuments reads the invoices, totals and approval flag back, and
 * showHeader and applyReadOnly bring the controls into line. m_loading keeps the code's own
 * changes to the controls from being taken for edits, and m_dirty marks a header whose last edit
 * has not reached the database.
 */
#include "delivery/gui/route_waybill_card.h"

#include "windowkit/gui/main_ribbon.h"
#include "delivery/delivery_lists.h"
#include "windowkit/window_services.h"
#include "common/documents/document_date_range.h"
#include "common/lookup.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/value.h"
#include "delivery/gui/child_grid_setup.h"
#include "lang/gui/form_translation.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "posting/waybills/route_waybill_approval.h"
#include "session/guarded.h"
#include "session/named_sql.h"
#include "ui/gui/placed_controls.h"
#include "orvfield/orvtextbox.h"
#include "orvfield/shadow_label.h"
#include "ui/gui/date_viewer.h"
#include "ui/gui/grid_columns.h"
#include "ui/gui/grid_requery.h"
#include "ui/gui/window_layout.h"
#include "workstation/context.h"
#include "workstation/local_setting.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace orv {

namespace {

// Serves as window name, translation context and prefix of the stored sorting key, so a changed
// value also loses the sort column users have saved.
const QString kForm = QStringLiteral("RouteNaklCard");
constexpr int kGoodsReport = 43;

// The order matters beyond the display: requeryDocuments writes the row count into the footer of
// column 2, which is doc_number counting from 0, and the sort column is saved between openings as
// a column number.
const QList<WaybillColumn> kColumns = {
    {"route_list_number", "route_list_number", false}, {"nakl_number", "nakl_number", false}, {"doc_number", "doc_number", false},
    {"Location", "Location", false}, {"receiver", "Receiver", false}, {"delive_address", "Delivery Address", false},
    {"date_utv", "Date Issue", false}, {"osn", "osn", false}, {"prim", "prim", false}, {"articl_name", "articl_name", false},
    {"sum_tara", "sum_tara", true}, {"sum_tara_dol", "sum_tara_dol", true}, {"sum_rozn", "sum_rozn", true}, {"sum_dol", "sum_dol", true},
    {"sum_payment", "opl_sum", true}, {"sum_payment_dol", "opl_sum_dol", true}, {"sum_opl", "sum_to_opl", true},
    {"sum_opl_dol", "sum_to_opl_dol", true}, {"sum_weight", "Weight", false}, {"sum_volume", "Volume", false},
    {"sort_number", "sort_number", false}, {"up_point_distance", "Up Point Distance", false}, {"utv", "utv", false},
    {"agent_name", "Commercial Agent", false},
};

// Fills a combo with the rows of a read-only list: the key as the item's data, the text shown.
void fillCombo(QComboBox* combo, const QList<DeliveryChoice>& choices)
{
    // The choice is remembered by key, not by position, because the new list may be longer,
    // shorter or in another order.
    const QVariant kept = combo->currentData();
    // Clearing and refilling would emit currentIndexChanged, which on the header combos leads to
    // headerEdited.
    const QSignalBlocker quiet(combo);
    combo->clear();
    // The blank row with key 0 stands for "nothing chosen" and must stay at index 0, which is the
    // fallback below and in choose.
    combo->addItem(QString(), 0);
    for (const DeliveryChoice& c : choices)
        combo->addItem(c.shown, c.number);
    // findData returns -1 for a key that is no longer listed, and max turns that into the blank
    // row. With 7 chosen before and no 7 in the new list, the index goes from -1 to 0.
    combo->setCurrentIndex(std::max(0, combo->findData(kept)));
}

// Selects by key without raising an edit; a key that is not in the list shows the blank row. The
// combo must be filled beforehand, or every key ends up blank.
void choose(QComboBox* combo, int key)
{
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(std::max(0, combo->findData(key)));
}

// An empty combo has no current data, which converts to 0, the same answer as the blank row.
int chosen(const QComboBox* combo) { return combo->currentData().toInt(); }

// The invoices' sorted column, kept under the grid's design name.
setting::Key<setting::Store::Local, int> sortingKey() { return setting::SortingColumn.withDefault(kForm + QStringLiteral("!perech"), 0); }

} // namespace

// The controls must exist before translation and the saved layout are applied to them, and before
// LoadData fills them. The load has its own guarded block, apart from the translation and layout
// step.
RouteWaybillCard::RouteWaybillCard(Context& ctx, int waybill, WindowShell& shell, ReportLauncher& reports, QWidget* parent)
    : WorkspaceListWindow(ctx, kForm, parent), m_opened(waybill), m_shell(shell), m_reports(reports)
{
    setWindowTitle(TranslateWord(ctx, QStringLiteral("SI Route Card"), kForm));
    setMinimumSize(900, 560);
    buildControls();
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        TranslateForm(m_ctx, this);
        LoadFormLayout(m_ctx, this);
    });
    LoadData();
}

RouteWaybillCard::~RouteWaybillCard()
{
    // Called here while the object is still a RouteWaybillCard; from a base class destructor a
    // virtual call would no longer reach this class's unloading.
    unload();
    // The grid is a child widget and is deleted by the QWidget destructor, after the member m_rows
    // is gone, so it is detached from the rows first.
    m_grid->setDataSource(nullptr);
}

// These three look controls up by the object names given in buildControls and return null for an
// unknown name. applyReadOnly uses the result unchecked, so renaming a button there means renaming
// it here too.
QComboBox* RouteWaybillCard::combo(const QString& name) const { return findChild<QComboBox*>(name); }
QPushButton* RouteWaybillCard::button(const QString& name) const { return findChild<QPushButton*>(name); }
QDateEdit* RouteWaybillCard::picker(const QString& name) const { return findChild<QDateEdit*>(name); }

void RouteWaybillCard::buildControls()
{
    auto word = [this](const char* w) { return TranslateWord(m_ctx, QLatin1String(w), kForm); };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    auto* header = new QGridLayout;
    auto* title = placeCardTitle(this, QStringLiteral("ShadowLabel1"), word("SI Route Card No."));
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("route_list_number"));
    m_number->setReadOnly(true);
    m_number->setMaximumWidth(120);
    auto makeCombo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->setMinimumWidth(220);
        // This signal also fires when code changes the index, hence the signal blockers in
        // fillCombo and choose and the m_loading test in headerEdited.
        connect(c, &QComboBox::currentIndexChanged, this, [this] { headerEdited(); });
        return c;
    };
    m_route = makeCombo("RouteList");
    m_expeditor = makeCombo("ExpeditorCombo");
    m_car = makeCombo("CarCombo");
    m_osn = new QLineEdit(this);
    m_osn->setObjectName(QStringLiteral("osn"));
    // editingFinished can come without any change, for instance on Enter, so the text is compared
    // with the waybill's to avoid marking the header dirty for nothing.
    connect(m_osn, &QLineEdit::editingFinished, this, [this] {
        if (m_osn->text() != m_waybill.osn)
            headerEdited();
    });
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("date_utv"));
    m_date->setCalendarPopup(true);
    connect(m_date, &QDateEdit::dateChanged, this, [this] { headerEdited(); });
    header->addWidget(title, 0, 0);
    header->addWidget(m_number, 0, 1);
    header->addWidget(new QLabel(word("Date Approved"), this), 0, 2);
    header->addWidget(m_date, 0, 3);
    header->addWidget(new QLabel(word("Route"), this), 1, 0);
    header->addWidget(m_route, 1, 1);
    header->addWidget(new QLabel(word("Expeditor"), this), 1, 2);
    header->addWidget(m_expeditor, 1, 3);
    header->addWidget(new QLabel(word("Car"), this), 2, 0);
    header->addWidget(m_car, 2, 1);
    header->addWidget(new QLabel(word("Support. doc-t"), this), 2, 2);
    header->addWidget(m_osn, 2, 3);
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);
    layout->addLayout(header);

    // Not "perech": that name belongs to the document line grids and their context menu. An
    // invoice that is no longer approved stands out in bold: it does not count in the totals.
    m_grid = makeWaybillGrid(this, QStringLiteral("route_perech"), kColumns, word, [this] { btnDeleteSI_Click(); });
    connect(m_grid, &DataGrid::rowColChange, this, [this] { rowChanged(); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { btnPrintSI_Click(); });
    connect(m_grid, &DataGrid::headClick, this, [this](int column) { perech_HeadClick(column); });
    layout->addWidget(m_grid, 1);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("pictBottom"));
    auto* panel = new QGridLayout(bottom);
    panel->setContentsMargins(0, 0, 0, 0);
    m_start = new QDateEdit(bottom);
    m_start->setObjectName(QStringLiteral("start_date"));
    m_start->setCalendarPopup(true);
    m_end = new QDateEdit(bottom);
    m_end->setObjectName(QStringLiteral("end_date"));
    m_end->setCalendarPopup(true);
    m_add = new QComboBox(bottom);
    m_add->setObjectName(QStringLiteral("SIAddCombo"));
    m_add->setMinimumWidth(320);
    // activated comes from the user's choice and not from setCurrentIndex, so resetting the list
    // in refreshAddList adds no invoice. The blank row has key 0 and is passed over.
    connect(m_add, &QComboBox::activated, this, [this](int index) {
        if (const int nakl = m_add->itemData(index).toInt(); nakl > 0)
            btnAddSI(nakl);
    });
    panel->addWidget(new QLabel(word("Start Fill Date"), bottom), 0, 0);
    panel->addWidget(m_start, 0, 1);
    panel->addWidget(new QLabel(word("End Fill Date"), bottom), 0, 2);
    panel->addWidget(m_end, 0, 3);
    panel->addWidget(m_add, 0, 4, 1, 3);
    // The boxes go into m_totals in this order, and showHeader fills them by position: a total
    // added or moved here needs the same change in its values array.
    const char* totals[][2] = {{"distance", "Total Distance"}, {"volume", "Total Volume"}, {"weight", "Total Weight"},
                               {"sum_rozn", "Summa"}, {"sum_dol", "USD"}};
    int col = 0;
    for (const auto& t : totals) {
        NumberBoxDesign design;
        design.name = QLatin1String(t[0]);
        design.format = QStringLiteral("0.00");
        design.locked = true;
        ORVTextBox* box = placeNumberBox(bottom, design);
        auto* pair = new QHBoxLayout;
        pair->addWidget(new QLabel(word(t[1]), bottom));
        pair->addWidget(box);
        panel->addLayout(pair, 1, col++);
        m_totals << box;
    }
    struct Button {
        const char* name;
        const char* caption;
        void (RouteWaybillCard::*click)();
    };
    const Button buttons[] = {{"btnFill", "Fill SI Table", &RouteWaybillCard::btnFill_Click},
                              {"btnRefreshSITable", "Refresh SI Table", &RouteWaybillCard::btnRefreshSITable_Click},
                              {"btnDeleteSI", "Delete SI", &RouteWaybillCard::btnDeleteSI_Click},
                              {"btnPrintSI", "Open SI", &RouteWaybillCard::btnPrintSI_Click},
                              {"btnApprove", "Approve", &RouteWaybillCard::btnApprove_Click},
                              {"btnRollBack", "Roll back", &RouteWaybillCard::btnRollBack_Click},
                              {"btnPrint", "Print", &RouteWaybillCard::btnPrint_Click},
                              {"btnPrintGoods", "Route List Goods Report", &RouteWaybillCard::btnPrintGoods_Click}};
    auto* row = new QHBoxLayout;
    for (const Button& b : buttons) {
        auto* push = new QPushButton(word(b.caption), bottom);
        push->setObjectName(QLatin1String(b.name));
        // The two buttons that change the approval state are set in bold to stand apart from the
        // rest.
        if (b.click == &RouteWaybillCard::btnApprove_Click || b.click == &RouteWaybillCard::btnRollBack_Click) {
            QFont bold = push->font();
            bold.setBold(true);
            push->setFont(bold);
        }
        connect(push, &QPushButton::clicked, this, b.click);
        row->addWidget(push);
    }
    panel->addLayout(row, 2, 0, 1, 7);
    layout->addWidget(bottom);

    m_period = new DateViewer(m_ctx, this);
    m_period->InitPeriod(m_start, m_end);
    // Connected after InitPeriod, so setting the initial dates does not query the add list;
    // LoadData makes the first fill.
    connect(m_period, &DateViewer::periodChanged, this, [this] { guarded(m_ctx, QStringLiteral("SIAddCombo_Refresh"), [&] { refreshAddList(); }); });
}

// Replaces m_waybill with the stored state of m_opened, so edits not yet stored are dropped. The
// combos are filled before showHeader because it selects by key, and the rows are read before the
// sort because perech_HeadClick does nothing without a recordset.
void RouteWaybillCard::LoadData()
{
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        m_loading = true;
        m_waybill = loadRouteWaybill(m_ctx, m_opened);
        m_dirty = false;
        fillCombo(m_route, routeChoices(m_ctx));
        fillCombo(m_expeditor, expeditorChoices(m_ctx));
        fillCombo(m_car, carChoices(m_ctx));
        showHeader();
        m_loading = false;
        requeryDocuments();
        perech_HeadClick(setting::read(m_ctx, sortingKey()));
        refreshAddList();
    });
    // Repeated outside the block in case the load stopped part way: a flag left set would make
    // headerEdited ignore every later edit.
    m_loading = false;
}

void RouteWaybillCard::perech_HeadClick(int column)
{
    guarded(m_ctx, QStringLiteral("perech_HeadClick"), [&] {
        if (m_rows)
            sortByHeading(*m_grid, *m_rows, nullptr, column);
    });
}

void RouteWaybillCard::showHeader()
{
    // The earlier value is restored rather than false, because LoadData calls this with the flag
    // already set and goes on loading afterwards.
    const bool wasLoading = m_loading;
    m_loading = true;
    // A waybill not yet stored has no number to show, so the box stays empty instead of showing 0.
    m_number->setText(m_waybill.stored() ? QString::number(m_waybill.number) : QString());
    choose(m_route, m_waybill.route);
    choose(m_car, m_waybill.car);
    choose(m_expeditor, m_waybill.expeditor);
    m_osn->setText(m_waybill.osn);
    {
        const QSignalBlocker quiet(m_date);
        m_date->setDate(m_waybill.date);
    }
    // Same order as the totals table in buildControls: index 0 is the distance, index 4 the sum in
    // dollars.
    const double values[] = {m_waybill.distance, m_waybill.volume, m_waybill.weight, m_waybill.sumRozn, m_waybill.sumDol};
    for (int i = 0; i < m_totals.size(); ++i)
        m_totals[i]->setValue(values[i]);
    m_loading = wasLoading;
    applyReadOnly();
}

// Copies all five fields whichever one changed, so m_waybill matches the screen after any edit. If
// the header is incomplete or the store is refused, m_dirty stays set, and the next edit, a button
// that needs the header or the closing of the card tries again.
void RouteWaybillCard::headerEdited()
{
    if (m_loading || m_waybill.approved)
        return;
    m_waybill.route = chosen(m_route);
    m_waybill.car = chosen(m_car);
    m_waybill.expeditor = chosen(m_expeditor);
    m_waybill.osn = m_osn->text();
    m_waybill.date = m_date->date();
    m_dirty = true;
    // Stored as soon as it is whole; until then nothing reaches the database.
    if (m_waybill.complete())
        guarded(m_ctx, QStringLiteral("perech_GotFocus"), [&] { storeHeader(); });
}

bool RouteWaybillCard::storeHeader()
{
    // A clean, stored header needs no write. A new waybill goes on even when nothing was edited,
    // since the callers need its number.
    if (!m_dirty && m_waybill.stored())
        return true;
    if (!storeRouteWaybillHeader(m_ctx, m_waybill)) {
        // The focus moves to the route when the header is incomplete; after any other refusal it
        // stays where it was.
        if (!m_waybill.complete())
            m_route->setFocus();
        return false;
    }
    m_dirty = false;
    m_number->setText(QString::number(m_waybill.number));
    // A new waybill was opened as 0; from now on LoadData must load the stored one and not start
    // another.
    m_opened = m_waybill.number;
    return true;
}

bool RouteWaybillCard::headerReady() { return storeHeader(); }

void RouteWaybillCard::requeryDocuments()
{
    guarded(m_ctx, QStringLiteral("btnRefreshSITable_Click"), [&] {
        // A new waybill lists nothing.
        const SqlStatement documents = routeWaybillDocumentsQuery(m_ctx, m_waybill.stored() ? m_waybill.number : 0);
        // The present sort is passed on so that a refresh keeps the user's order; on the first
        // load there is no recordset yet and the sort is empty.
        GridReqv(m_ctx.mainConnection(), *m_grid, m_rows, documents.sql, QString(), m_rows ? m_rows->sort() : QString(), documents.params);
        if (GridColumn* c = m_grid->column(2))
            c->setFooterText(QString::number(m_rows ? m_rows->recordCount() : 0));
        if (m_waybill.stored()) {
            // Adding, filling, approving and rolling back change the database and not m_waybill,
            // so the result is read back here. With a dirty header, the typed route, car,
            // expeditor, document and date survive, while the totals and the approval flag below
            // are still taken from the database.
            const RouteWaybill stored = loadRouteWaybill(m_ctx, m_waybill.number);
            // What the user has not stored yet stays on screen.
            if (!m_dirty)
                m_waybill = stored;
            m_waybill.sumRozn = stored.sumRozn;
            m_waybill.sumDol = stored.sumDol;
            m_waybill.weight = stored.weight;
            m_waybill.volume = stored.volume;
            m_waybill.distance = stored.distance;
            // Taken over even when the header is dirty: if the waybill turns out to be approved,
            // showHeader locks the card and the pending edits are no longer stored.
            m_waybill.approved = stored.approved;
        }
        showHeader();
        rowChanged();
    });
}

// fillCombo would restore the former choice, so the list is put back to the blank row; otherwise
// the last invoice picked could remain shown as if still to be added. Errors are left to the
// callers, which all run this inside guarded.
void RouteWaybillCard::refreshAddList()
{
    fillCombo(m_add, documentsToAdd(m_ctx, m_start->date(), m_end->date()));
    const QSignalBlocker quiet(m_add);
    m_add->setCurrentIndex(0);
}

void RouteWaybillCard::applyReadOnly()
{
    const bool approved = m_waybill.approved;
    for (QComboBox* c : {m_route, m_car, m_expeditor, m_add})
        c->setEnabled(!approved);
    // Read-only rather than disabled, so the text can still be selected and copied.
    m_osn->setReadOnly(approved);
    m_date->setEnabled(!approved);
    for (const char* name : {"btnApprove", "btnFill", "btnRefreshSITable"})
        button(QLatin1String(name))->setEnabled(!approved);
    // "Delete SI", "Open SI" and the prints stay on: on an approved waybill removing does nothing.
    button(QStringLiteral("btnRollBack"))->setEnabled(approved);
}

// Walks a clone, so that jumping from bookmark to bookmark does not move the grid's current row.
// The result is empty when there are no rows or none is selected, and a null number is returned as
// 0.
QList<int> RouteWaybillCard::selectedDocuments() const
{
    QList<int> keys;
    if (!m_rows || m_rows->recordCount() == 0)
        return keys;
    RecordsetPtr clone = m_rows->clone();
    for (const DataGrid::Bookmark b : m_grid->selBookmarks()) {
        clone->setBookmark(b);
        keys << NzValue(clone->value(QStringLiteral("nakl_number")), 0).toInt();
    }
    return keys;
}

int RouteWaybillCard::currentDocument() const
{
    if (!m_rows || m_rows->recordCount() == 0 || !m_grid->bookmark())
        return 0;
    return NzValue(m_grid->fieldValue(m_grid->row(), QStringLiteral("nakl_number")), 0).toInt();
}

// Keeps the session's active document number equal to the current invoice, or 0 for none. It runs
// on row changes, after a requery and on activation, because each of these can change which
// invoice is current.
void RouteWaybillCard::rowChanged()
{
    m_ctx.state().setActiveDocNumber(currentDocument());
}

void RouteWaybillCard::btnAddSI(int naklNumber)
{
    guarded(m_ctx, QStringLiteral("btnAddSI_Click"), [&] {
        // The invoice is bound by waybill number, which a new waybill gets when its header is
        // stored; an incomplete header stops the action here.
        if (!headerReady())
            return;
        addToRouteWaybill(m_ctx, m_waybill.number, naklNumber);
        requeryDocuments();
        refreshAddList();
    });
}

void RouteWaybillCard::btnDeleteSI_Click()
{
    guarded(m_ctx, QStringLiteral("btnDeleteSI_Click"), [&] {
        // An approved waybill keeps its invoices without a word.
        if (m_waybill.approved || !headerReady())
            return;
        // When the removal is not carried out, the selection is left as it was, so the user can
        // try again without marking the rows anew.
        if (!removeFromRouteWaybill(m_ctx, m_waybill.number, selectedDocuments()))
            return;
        m_grid->clearSelBookmarks();
        requeryDocuments();
        refreshAddList();
    });
}

void RouteWaybillCard::btnRefreshSITable_Click()
{
    guarded(m_ctx, QStringLiteral("btnRefreshSITable_Click"), [&] {
        // The totals are stored before the requery, which reads them back from the database; in
        // the other order the card would show the old ones. A new waybill skips this step and just
        // has its empty list read again.
        if (m_waybill.stored() && !m_waybill.approved) {
            if (!storeHeader())
                return;
            storeRouteWaybillTotals(m_ctx, m_waybill.number);
        }
        requeryDocuments();
        refreshAddList();
    });
}

void RouteWaybillCard::btnFill_Click()
{
    guarded(m_ctx, QStringLiteral("btnFill_Click"), [&] {
        if (!headerReady())
            return;
        // The invoices are read again when the fill reports success, while the add list is
        // refreshed in either case.
        if (fillRouteWaybill(m_ctx, m_waybill.number, m_start->date(), m_end->date()))
            requeryDocuments();
        refreshAddList();
    });
}

void RouteWaybillCard::btnApprove_Click()
{
    guarded(m_ctx, QStringLiteral("btnApprove_Click"), [&] {
        if (!headerReady())
            return;
        // The outcome is not tested here: requeryDocuments reads the approval flag back, so a
        // refused approval simply leaves the card open for editing.
        approveRouteWaybill(m_ctx, m_waybill.number);
        requeryDocuments();
    });
}

void RouteWaybillCard::btnRollBack_Click()
{
    guarded(m_ctx, QStringLiteral("btnRollBack_Click"), [&] {
        // Uses stored and not headerReady, since rolling back needs an existing waybill and should
        // not create one from a half-typed header.
        if (!m_waybill.stored())
            return;
        rollBackRouteWaybill(m_ctx, m_waybill.number);
        requeryDocuments();
    });
}

void RouteWaybillCard::btnPrint_Click()
{
    guarded(m_ctx, QStringLiteral("btnPrint_Click"), [&] {
        if (!headerReady())
            return;
        // Printed as stored: another workstation may have rolled it back meanwhile.
        if (!routeWaybillPrintable(m_ctx, m_waybill.number)) {
            ShowMessage(m_ctx, Msg::DocumentToPrintNotApproved);
            return;
        }
        m_shell.run(Cmd::DocumentToReport);
    });
}

void RouteWaybillCard::btnPrintGoods_Click()
{
    guarded(m_ctx, QStringLiteral("btnPrintGoods_Click"), [&] {
        if (!headerReady())
            return;
        // The state in the database decides here too, not m_waybill.approved, which is as old as
        // the last requery.
        if (!routeWaybillPrintable(m_ctx, m_waybill.number)) {
            ShowMessage(m_ctx, Msg::DocumentToPrintNotApproved);
            return;
        }
        // The report is limited to this waybill by its filter: number 12 gives
        // "route_list_number=12". Its dates come from StartDateMove and EndDateMove, not from the
        // fill period on the card.
        m_reports.launch({kGoodsReport, {}, StartDateMove(m_ctx), EndDateMove(m_ctx),
                          QStringLiteral("route_list_number=") + QString::number(m_waybill.number), false});
    });
}

// Also reached by a double click in the grid, so an empty list or a row without an invoice number
// must do nothing.
void RouteWaybillCard::btnPrintSI_Click()
{
    if (m_rows && m_rows->recordCount() > 0 && currentDocument() > 0)
        m_shell.run(Cmd::Edit);
}

void RouteWaybillCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Publishing the grid is paired with withdrawGrid in the second step below and in unloading; a
    // new activation step that leaves something behind needs its counterpart in both places.
    auto activated = [this] {
        publishGrid(m_grid->objectName());
        rowChanged();
        MenuCompiler::selectActionsTab(m_shell.ribbon());
    };
    activateFromFirstShow(activated, [this] { withdrawGrid(m_grid->objectName()); });
    activated();
}

void RouteWaybillCard::unloading()
{
    withdrawGrid(m_grid->objectName());
    // Saved while the grid still has its columns and rows; the destructor detaches the data after
    // this.
    guarded(m_ctx, QStringLiteral("Form_Unload"), [&] { setting::write(m_ctx, sortingKey(), GetSortingColumn(*m_grid)); });
    // A whole header not yet stored is kept; an incomplete one is not, and the approval flag is
    // never touched here.
    if (m_dirty && m_waybill.complete() && !m_waybill.approved)
        storeRouteWaybillHeader(m_ctx, m_waybill);
}

} // namespace orv
