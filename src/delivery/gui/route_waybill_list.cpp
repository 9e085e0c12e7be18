/*
 * Shows the waybills of a chosen period in a grid and starts the work on them. Reading goes
 * through DoMySelect, which turns the two dates and the filter texts into a query, refills m_rows,
 * hands m_clone to the navigator and sums four columns into the footer. A new period, a changed
 * filter, a deletion and an activation all lead back to it, and it does nothing until the
 * constructor has set m_loaded. New and Edit only send a command to the shell, while deletion
 * passes the selected keys to deleteRouteWaybills.
 */
#include "delivery/gui/route_waybill_list.h"

#include "delivery/delivery_lists.h"
#include "db/error.h"
#include "db/value.h"
#include "delivery/gui/child_grid_setup.h"
#include "delivery/route_waybill.h"
#include "lang/gui/form_translation.h"
#include "lang/translate.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/guarded.h"
#include "session/named_sql.h"
#include "ui/gui/browse_list.h"
#include "ui/gui/date_viewer.h"
#include "ui/gui/grid_navigator.h"
#include "ui/gui/grid_requery.h"
#include "ui/gui/window_layout.h"
#include "workstation/context.h"

#include <QApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orv {

namespace {

// Besides naming the window, this is the scope of its translations and, joined with kGrid as
// "RouteNaklList!list_RouteNakl", the key of the stored sorting. The key must be the same when it
// is restored and when it is stored.
const QString kForm = QStringLiteral("RouteNaklList");
const QString kGrid = QStringLiteral("list_RouteNakl");
// A new list is sorted by the car's model.
constexpr int kDefaultSortColumn = 4;

// The order matters: counted from 0, entry 4 is "model", which kDefaultSortColumn points at. A
// column put in before it shifts the default sorting.
const QList<WaybillColumn> kColumns = {
    {"route_list_number", "route_list_number", false}, {"route_number", "Route", false}, {"comment", "comment", false},
    {"osn", "Support. doc-t", false}, {"model", "Mark", false}, {"date_utv", "date_utv", false},
    {"utv", "utv", false}, {"name_point", "Expeditor", false}, {"sum_rozn", "sum_rozn", true},
    {"sum_dol", "sum_dol", true}, {"weight", "weight", false}, {"volume", "volume", false},
    {"distance", "distance", false},
};

} // namespace

// The controls come first, because the layout and the navigator work on them. The filter signal is
// connected after the navigator is made, and the first read comes last.
RouteWaybillList::RouteWaybillList(Context& ctx, WindowShell& shell, QWidget* parent)
    : WorkspaceListWindow(ctx, kForm, parent), m_shell(shell)
{
    setWindowTitle(TranslateWord(ctx, QStringLiteral("SI Route List"), kForm));
    setMinimumSize(800, 460);
    buildControls();
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        TranslateForm(m_ctx, this);
        LoadFormLayout(m_ctx, this);
        m_navigator = new GridNavigator(m_ctx, this);
        m_navigator->NavigatorCreate(m_grid, m_frame);
        // Only the column is kept: every new list sorts it ascending.
        m_navigator->restoreSorting(kForm + QLatin1Char('!') + kGrid, kDefaultSortColumn, false);
    });
    // After the navigator has filtered the rows: the list is read again under the filter-bar
    // texts, so the totals cover what passes them, and the typing goes on where it was.
    connect(m_grid, &DataGrid::filterChange, this, [this] {
        // Taken before the read, which may move the focus. With no filter active nothing is
        // remembered and the focus is not set back.
        QWidget* typing = m_grid->filterActive() ? QApplication::focusWidget() : nullptr;
        const int col = m_grid->col();
        DoMySelect();
        m_grid->setCol(col);
        if (typing)
            typing->setFocus();
    });
    // Up to here a call of DoMySelect returns at once, so the list is first read when everything
    // it uses has been set up.
    m_loaded = true;
    DoMySelect();
}

// Unloading is called here and not left to the base destructor, where a virtual call would no
// longer reach unloading() of this class.
RouteWaybillList::~RouteWaybillList()
{
    unload();
    // m_rows and m_clone are released before the base class destroys the child widgets, so the
    // grid is detached from its data first.
    m_grid->setDataSource(nullptr);
}

// Finds a date field by its object name, "start_date" or "end_date"; another name gives null.
QDateEdit* RouteWaybillList::picker(const QString& name) const { return findChild<QDateEdit*>(name); }

void RouteWaybillList::buildControls()
{
    auto word = [this](const char* w) { return TranslateWord(m_ctx, QLatin1String(w), kForm); };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* top = new QHBoxLayout;
    m_start = new QDateEdit(this);
    m_start->setObjectName(QStringLiteral("start_date"));
    m_start->setCalendarPopup(true);
    m_end = new QDateEdit(this);
    m_end->setObjectName(QStringLiteral("end_date"));
    m_end->setCalendarPopup(true);
    top->addWidget(new QLabel(word("Start date"), this));
    top->addWidget(m_start);
    top->addWidget(new QLabel(word("End date"), this));
    top->addWidget(m_end);
    top->addStretch(1);
    layout->addLayout(top);

    // The grid receives the same deletion handler as the Delete button, so both ways run the same
    // checks and the same re-read.
    m_grid = makeWaybillGrid(this, kGrid, kColumns, word, [this] { btnDelete_Click(); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { m_shell.run(Cmd::Edit); });
    layout->addWidget(m_grid, 1);
    m_frame = new QWidget(this);
    m_frame->setObjectName(QStringLiteral("CommandBarsFrame1"));
    m_frame->setLayout(new QHBoxLayout);
    m_frame->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("pictBottom"));
    auto* buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(0, 0, 0, 0);
    addButtonRow(buttons, bottom,
                 {{"btnNew", word("New"), [this] { m_shell.run(Cmd::NewSiRoute); }},
                  {"btnEdit", word("Edit"), [this] { m_shell.run(Cmd::Edit); }},
                  {"btnDelete", word("Delete"), [this] { btnDelete_Click(); }}},
                 word("Close"));
    layout->addWidget(bottom);

    m_period = new DateViewer(m_ctx, this);
    m_period->InitPeriod(m_start, m_end);
    // Connected after InitPeriod, so setting the initial dates does not reach DoMySelect through
    // this signal.
    connect(m_period, &DateViewer::periodChanged, this, [this] { DoMySelect(); });
}

// Reads the list for the period and the current filter, then renews the navigator's rows and the
// footer. It may be called at any time: before loading has finished, or with an invalid date, the
// rows stay as they are.
void RouteWaybillList::DoMySelect()
{
    if (!m_loaded)
        return;
    guarded(m_ctx, QStringLiteral("DoMySelect"), [&] {
        if (!m_start->date().isValid() || !m_end->date().isValid())
            return;
        const SqlStatement list = routeWaybillListQuery(m_ctx, m_start->date(), m_end->date());
        // The sorting of the rows now shown is carried over to the new ones; on the first read
        // there are none and the sort text is empty.
        m_clone = GridReqv(m_ctx.mainConnection(), *m_grid, m_rows, list.sql, GetMyFilter(*m_grid), m_rows ? m_rows->sort() : QString(), list.params);
        if (m_navigator)
            m_navigator->NavigatorRequery(m_clone.get());
        // The totals of the rows that pass the filter, when the workstation shows them.
        if (!showTotalsFooter(m_ctx, *m_grid))
            return;
        // The two arrays run in parallel: sums[0] belongs to "sum_rozn" and sums[3] to "volume". A
        // further total needs both arrays and both loop limits changed.
        double sums[4] = {};
        const char* summed[] = {"sum_rozn", "sum_dol", "weight", "volume"};
        // The rows as shown: a plain clone would count the ones the filter hides.
        RecordsetPtr all = m_rows->cloneAsShown();
        // A Null counts as 0, so weights of 10, Null and 5.5 give 15.5.
        for (; !all->eof(); all->moveNext())
            for (int i = 0; i < 4; ++i)
                sums[i] += NzValue(all->value(QLatin1String(summed[i])), 0).toDouble();
        for (int i = 0; i < 4; ++i)
            setFooterText(*m_grid, summed[i], formatCellValue(sums[i], m_ctx.newValueFormat()));
    });
}

// Turns the grid's selection into waybill numbers by placing a clone on each selected bookmark,
// which leaves m_rows on its own row. Without rows or a selection the list is empty.
QList<int> RouteWaybillList::selectedKeys() const
{
    QList<int> keys;
    if (!m_rows || m_rows->recordCount() == 0)
        return keys;
    RecordsetPtr clone = m_rows->clone();
    for (const DataGrid::Bookmark b : m_grid->selBookmarks()) {
        clone->setBookmark(b);
        keys << NzValue(clone->value(QStringLiteral("route_list_number")), 0).toInt();
    }
    return keys;
}

// Also 0 when the grid has no current bookmark, so a caller can treat 0 as "no waybill".
int RouteWaybillList::currentKey() const
{
    if (!m_rows || m_rows->recordCount() == 0 || !m_grid->bookmark())
        return 0;
    return NzValue(m_grid->fieldValue(m_grid->row(), QStringLiteral("route_list_number")), 0).toInt();
}

void RouteWaybillList::btnDelete_Click()
{
    guarded(m_ctx, QStringLiteral("btnDelete_Click"), [&] {
        // Nothing deleted, be it for a missing right, Cancel or approved waybills only, leaves the
        // rows and the selection alone.
        if (deleteRouteWaybills(m_ctx, selectedKeys()) == 0)
            return;
        // The bookmarks belong to the rows before the deletion, so they are dropped before the
        // list is read again.
        m_grid->clearSelBookmarks();
        DoMySelect();
    });
}

void RouteWaybillList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The first callback reads the list before publishing the grid, the second withdraws it. The
    // grid is also published by the show itself, below.
    activateFromFirstShow(
        [this] {
            DoMySelect();
            publishGrid(kGrid);
        },
        [this] { withdrawGrid(kGrid); });
    publishGrid(kGrid);
}

void RouteWaybillList::unloading()
{
    withdrawGrid(kGrid);
    if (m_navigator) {
        // Stored under the key the constructor restores from, and before release(), while the
        // navigator is still in use. The navigator can be missing if loading did not get as far as
        // making it.
        m_navigator->storeSorting(kForm + QLatin1Char('!') + kGrid, false);
        m_navigator->release();
    }
}

} // namespace orv
