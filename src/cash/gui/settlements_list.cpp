/*
 * Keeps a read-only grid of clients in step with the database through one query path, DoMySelect,
 * shared by the constructor, the check box and a later activation. After each query the navigator
 * gets the new clone, and rowChanged puts the current client's number in the context state. The
 * Debt column is bound to no field: the grid asks debtOf for it while painting, so its failures
 * are reported later from the event loop. Form_Deactivate marks the list for a new query, and the
 * next Form_Activate uses up that mark.
 */
#include "cash/gui/settlements_list.h"

#include "cash/settlements.h"
#include "windowkit/gui/ribbon_builders.h"
#include "common/partners/debt_and_cards.h"
#include "db/value.h"
#include "lang/gui/form_translation.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/business_date.h"
#include "session/error_report.h"
#include "session/guarded.h"
#include "ui/bookmarks.h"
#include "ui/gui/grid_navigator.h"
#include "ui/gui/grid_requery.h"
#include "ui/refresh_manual.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "db/best_effort.h"
#include "workstation/local_setting.h"

#include <QCheckBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace orv {

const QString SettlementsList::kName = QStringLiteral("vzr_list");

namespace {

// One name for three uses: the grid's object name, the second half of the sorting key, and the
// name the grid is published and withdrawn under.
const QString kGrid = QStringLiteral("list_client");

// Null counts as 0 and any other number as on, so both 1 and -1 mean yes.
bool flagOn(const QVariant& v) { return NzValue(v, 0).toDouble() != 0; }

} // namespace

// The controls come first because the navigator is built on m_grid and m_frame. Until then
// m_navigator is null, which is why DoMySelect, Form_Activate and unloading test it.
SettlementsList::SettlementsList(Context& ctx, WindowShell& shell, QWidget* parent)
    : WorkspaceListWindow(ctx, kName, parent), m_shell(shell), m_colours(palette())
{
    setWindowTitle(QStringLiteral("Settlements List"));
    buildControls();
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        TranslateForm(m_ctx, this);
        m_navigator = new GridNavigator(m_ctx, this);
        m_navigator->NavigatorCreate(m_grid, m_frame);
        m_navigator->restoreSorting(kName + QLatin1Char('!') + kGrid, 1);
        DoMySelect();
    });
}

SettlementsList::~SettlementsList()
{
    // Called here rather than left to a base destructor, where a virtual call such as unloading()
    // would no longer reach this class.
    unload();
    // The recordsets are members and go before the grid, a child widget deleted later by QWidget's
    // destructor, so the grid must let go of them first.
    m_grid->setDataSource(nullptr);
}

void SettlementsList::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(kGrid);
    m_grid->setAllowUpdate(false);
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setMultiSelect(MultiSelect::Extended);
    m_grid->setAlternatingRowStyle(true);
    // The order matters: kDebtColumn is 7 counted from 0, which is the entry captioned Debt. A
    // column added or moved before it means changing that constant too.
    const struct {
        const char* field;
        const char* caption;
        const char* format;
    } columns[] = {{"point_number", "point_number", nullptr}, {"name_point", "Client Name", nullptr}, {"cli_group_name", "cli_group_name", nullptr},
                   {"address", "address", nullptr},           {"saldo", "saldo", "Standard"},         {"saldo_u_e", "saldo_u_e", "Standard"},
                   {"DayZad", "DayZad", nullptr},             {"", "Debt", nullptr},                  {"closed", "closed", "Yes/No"},
                   {"point_comment", "Comment", nullptr}};
    for (const auto& c : columns) {
        GridColumn* column = m_grid->addColumn(QLatin1String(c.field), QLatin1String(c.caption));
        if (c.format && QLatin1String(c.format) == QLatin1String("Yes/No"))
            column->showYesNo();
        else if (c.format)
            column->setNumberFormat(QLatin1String(c.format));
        column->setFetchStyle(true);
    }
    // The two item values must stay the ones debtOf returns.
    GridColumn* debt = m_grid->column(kDebtColumn);
    debt->addValueItem(0, QString());
    debt->addValueItem(1, QStringLiteral("Expired"));
    debt->setTranslateValueItems(true);
    m_grid->setUnboundFetch([this](int row, int column) { return column == kDebtColumn ? debtOf(row) : QVariant(); });
    m_grid->setFetchRowStyle(true);
    m_grid->setRowStyleCallback([this](int row, CellStyle& style) {
        BestEffort([&] { m_colours.apply(*m_grid, row, style); });   // display-only: the row's colours
    });
    m_grid->setCellStyleCallback([this](int row, int column, CellStyle& style) {
        // Display-only: the day limit is not seen where it is not in force.
        BestEffort([&] {
            // The value is hidden by drawing its text in the background colour, with the palette's
            // Base when the style has no background of its own. The column is found by field name,
            // so this test does not depend on the column order.
            if (m_grid->column(column)->dataField().compare(QLatin1String("DayZad"), Qt::CaseInsensitive) == 0 &&
                !flagOn(m_grid->fieldValue(row, QStringLiteral("DayZadOn"))))
                style.foreColor = style.backColor.isValid() ? style.backColor : palette().color(QPalette::Base);
        });
    });
    m_frame = new QWidget(this);
    m_frame->setObjectName(QStringLiteral("CommandBarsFrame1"));
    m_frame->setLayout(new QHBoxLayout);
    m_frame->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_frame);
    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("pictBottom"));
    auto* buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(0, 0, 0, 0);
    addButtonRow(buttons, bottom, {{"btnEdit", QStringLiteral("Edit"), [this] { btnEdit_Click(); }}}, QStringLiteral("Close"));
    m_noNull = new QCheckBox(QStringLiteral("No Null Saldo"), bottom);
    m_noNull->setObjectName(QStringLiteral("NoNull"));
    // Beside Edit, and after it in the keyboard's order.
    buttons->insertWidget(1, m_noNull);
    // The buttons are found by object name, so addButtonRow has to run before this.
    QWidget::setTabOrder(bottom->findChild<QPushButton*>(QStringLiteral("btnEdit")), m_noNull);
    QWidget::setTabOrder(m_noNull, bottom->findChild<QPushButton*>(QStringLiteral("btnClose")));
    layout->addWidget(bottom);

    // Qt emits clicked for a click but not for setChecked, so setting the box from code neither
    // stores the setting nor reads the list again. DoMySelect takes the state from the box itself,
    // not from the stored value.
    connect(m_noNull, &QCheckBox::clicked, this, [this](bool on) {
        guarded(m_ctx, QStringLiteral("NoNull_Click"), [&] { setting::write(m_ctx, setting::SettlementsWithoutZeros, on ? -1 : 0); });
        DoMySelect();
    });
    connect(m_grid, &DataGrid::rowColChange, this, [this] { rowChanged(); });
    // Queued, so SelBksCorr runs from the event loop once the grid has finished the change that
    // raised the signal.
    connect(
        m_grid, &DataGrid::selChange, this, [this] { guarded(m_ctx, QStringLiteral("list_client_SelChange"), [&] { SelBksCorr(*m_grid); }); },
        Qt::QueuedConnection);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { btnEdit_Click(); });
    connect(m_grid, &DataGrid::mouseDown, this, [this](Qt::MouseButton pressed, Qt::KeyboardModifiers, const QPoint&) {
        if (pressed != Qt::RightButton)
            return;
        guarded(m_ctx, QStringLiteral("list_client_MouseUp"), [&] {
            MenuCompiler::BuildArgs args;
            args.grid = m_grid;
            m_shell.popup(QStringLiteral("ClientContext"), MenuCompiler::CreateClientContext, args, QCursor::pos());
        });
    });
}

// With DayZadOn 0 or null the answer is an empty value and DebtWipeOut is not called. With it set,
// a true result gives 0 and a false one gives 1, shown as Expired.
QVariant SettlementsList::debtOf(int row)
{
    // The exchange returns the old flag while setting it, so if 40 rows fail in one fill, the
    // first schedules a report and the other 39 stay silent. The error is copied into the timer's
    // lambda because the exception is gone when it runs.
    try {
        // The overdue test reads the database: only for a shown column and a client with a limit.
        if (!m_grid->column(kDebtColumn)->visible() || !flagOn(m_grid->fieldValue(row, QStringLiteral("DayZadOn"))))
            return {};
        const int client = NzValue(m_grid->fieldValue(row, QStringLiteral("point_number")), 0).toInt();
        // The debt is judged at midnight of the session's active date, not by the computer's
        // clock.
        return DebtWipeOut(m_ctx, client, QDateTime(ActiveDate(m_ctx), QTime(0, 0)), m_ctx.valP()) ? 0 : 1;
    } catch (const std::exception& e) {
        // Asked while the grid paints: no box there, and one for the whole fill, not one a row.
        if (!std::exchange(m_debtFailureTold, true))
            QTimer::singleShot(0, this, [this, failure = errorInfoOf(e)] { ReportError(m_ctx, QStringLiteral("DebtWipeOut"), -1, failure); });
        return {};
    }
}

void SettlementsList::DoMySelect()
{
    guarded(m_ctx, QStringLiteral("DoMySelect"), [&] {
        // Cleared before the query, so that a failure in the new fill can be reported again.
        m_debtFailureTold = false;
        const CashStatement s = settlementClients(m_ctx, m_noNull->isChecked());
        // The sort is read from the old recordset before GridReqv starts, so the user's order
        // carries over to the new rows. On the first call m_rows is still null and the sort is
        // empty.
        m_clone = GridReqv(m_ctx.mainConnection(), *m_grid, m_rows, s.sql, GetMyFilter(*m_grid), m_rows ? m_rows->sort() : QString(), s.params);
        // The navigator gets a bare pointer while m_clone owns the recordset, so it has to be told
        // after every requery.
        if (m_navigator)
            m_navigator->NavigatorRequery(m_clone.get());
        // Called directly, so the shared client number fits the new rows even if the grid reports
        // no move.
        rowChanged();
    });
}

int SettlementsList::currentClient() const
{
    try {
        // The row must lie among the record rows: with 12 of them, 0 to 11 are accepted, while -1
        // and 12 give client 0.
        if (m_rows && m_rows->recordCount() > 0 && m_grid->row() >= 0 && m_grid->row() < m_grid->recordRowCount())
            return NzValue(m_grid->fieldValue(m_grid->row(), QStringLiteral("point_number")), 0).toInt();
    } catch (const std::exception&) {
        // A row that cannot be read shows no client: the commands on it stay disabled.
    }
    return 0;
}

void SettlementsList::rowChanged()
{
    m_ctx.state().setActiveClientNumber(currentClient());
}

void SettlementsList::btnEdit_Click()
{
    // The command carries no client number; what this window shares is the number rowChanged last
    // put in the state.
    m_shell.doActiveMenu(Cmd::ClientSettlements);
}

void SettlementsList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    activateFromFirstShow([this] { Form_Activate(); }, [this] { Form_Deactivate(); });
    // The constructor has already read the list and m_requeryPending starts false, so the first
    // show does not query a second time.
    Form_Activate();
}

void SettlementsList::Form_Activate()
{
    guarded(m_ctx, QStringLiteral("Form_Activate"), [&] {
        if (m_navigator)
            m_navigator->RestoreFirstRow();
        // The pending mark is tested first, so RefreshManual is asked only after a deactivation.
        if (m_requeryPending && !RefreshManual(m_ctx))
            DoMySelect();
        // Cleared even when manual refresh skipped the query: the skipped reading is not kept for
        // a later activation.
        m_requeryPending = false;
        publishGrid(kGrid);
    });
}

void SettlementsList::Form_Deactivate()
{
    m_requeryPending = true;
    withdrawGrid(kGrid);
}

void SettlementsList::unloading()
{
    Form_Deactivate();
    if (m_navigator) {
        // The key must match the one the constructor restores from, "vzr_list!list_client", and
        // the sorting is stored before the navigator is released.
        m_navigator->storeSorting(kName + QLatin1Char('!') + kGrid);
        m_navigator->release();
    }
}

} // namespace orv
