/*
 * Shows cash figures per department for a period, with totals in the grid's footers. LoadData is
 * the one place that queries: it builds the statement from the two date edits, refills m_rows and
 * the grid, then writes the footers. The constructor, a changed period, setPeriod and later
 * activations all lead to it. Closing and destruction both go through unload, which saves the
 * layout once.
 */
#include "cash/gui/cash_bottom_line_window.h"

#include "cash/cash_bottom_line.h"
#include "lang/gui/form_translation.h"
#include "lang/translate.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/guarded.h"
#include "ui/gui/date_viewer.h"
#include "ui/gui/grid_requery.h"
#include "ui/gui/window_layout.h"
#include "ui/refresh_manual.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <utility>

namespace orv {

const QString CashBottomLineWindow::kName = QStringLiteral("CashBottomLine");

namespace {

const QString kGrid = QStringLiteral("list_point");
// The totals are written plainly, two decimals, no thousands separator.
const QString kTotalFormat = QStringLiteral("0.00");
// Columns 0 and 1 hold the department's number and name, so amount i stands in column 2 + i.
constexpr int kFirstAmountColumn = 2;

QDateEdit* datePicker(QWidget* parent, const char* name)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    return d;
}

} // namespace

CashBottomLineWindow::CashBottomLineWindow(Context& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Cash Bottom Line"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* top = new QHBoxLayout;
    m_start = datePicker(this, "start_date");
    m_end = datePicker(this, "end_date");
    auto* startLabel = new QLabel(QStringLiteral("Start date"), this);
    startLabel->setObjectName(QStringLiteral("Label1"));
    auto* endLabel = new QLabel(QStringLiteral("End date"), this);
    endLabel->setObjectName(QStringLiteral("Label2"));
    top->addWidget(startLabel);
    top->addWidget(m_start);
    top->addSpacing(24);
    top->addWidget(endLabel);
    top->addWidget(m_end);
    top->addStretch(1);
    layout->addLayout(top);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(kGrid);
    m_grid->setAllowUpdate(false);
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setMarqueeStyle(MarqueeStyle::HighlightRow);
    m_grid->setAlternatingRowStyle(true);
    m_grid->setColumnFooters(true);
    m_grid->addColumn(QStringLiteral("PointNumber"), QStringLiteral("point_number"));
    m_grid->addColumn(QStringLiteral("NamePoint"), QStringLiteral("name_point"))->setWidth(200);
    const char* const headings[] = {"Input Cash Rest", "Input Cash Rest USD", "Inpayment", "Inpayment USD",
                                    "Outpayment",      "Outpayment USD",      "Output Cash Rest", "Output Cash Rest USD"};
    // The headings run parallel to kCashBottomLineAmounts, whose length bounds the loop. An amount
    // added there needs its heading at the same index.
    for (size_t i = 0; i < kCashBottomLineAmounts.size(); ++i)
        m_grid->addColumn(QLatin1String(kCashBottomLineAmounts[i]), QLatin1String(headings[i]))->setNumberFormat(QStringLiteral("Standard"));
    layout->addWidget(m_grid, 1);

    m_ctx.ui.setBusy(true);
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        m_period = new DateViewer(m_ctx, this);
        m_period->InitPeriod(m_start, m_end);
        // Connected after InitPeriod, so a periodChanged sent while the period is set up starts no
        // calculation; the LoadData call below makes the first figures.
        connect(m_period, &DateViewer::periodChanged, this, [this] {
            m_ctx.ui.setBusy(true);
            guarded(m_ctx, QStringLiteral("DateViewer_PeriodChanged"), [&] { LoadData(); });
            m_ctx.ui.setBusy(false);
        });
        TranslateForm(m_ctx, this);
        LoadData();
        // Written once, because LoadData touches only the footers of the amount columns.
        m_grid->column(1)->setFooterText(TranslateWord(m_ctx, QStringLiteral("All Departments Bottom Line"), kName, kGrid));
    });
    m_ctx.ui.setBusy(false);
}

CashBottomLineWindow::~CashBottomLineWindow()
{
    unload();
    // The grid is a child widget and is destroyed only after the members, so it has to let go of
    // m_rows here, before the recordset is released.
    m_grid->setDataSource(nullptr);
}

void CashBottomLineWindow::LoadData()
{
    guarded(m_ctx, QStringLiteral("LoadData"), [&] {
        const CashStatement s = cashBottomLine(m_ctx.activeUser(), m_start->date(), m_end->date());
        // The sort of the rows shown so far is handed on so that a reload keeps the user's order.
        // On the first load there are no rows yet and it is empty.
        GridReqv(m_ctx.mainConnection(), *m_grid, m_rows, s.sql, QString(), m_rows ? m_rows->sort() : QString(), s.params);
        // Taken from m_rows after the requery, so footers and rows rest on the same data.
        // totals[0] goes to column 2 and totals[7] to column 9.
        const std::array<double, 8> totals = cashBottomLineTotals(*m_rows);
        for (size_t i = 0; i < totals.size(); ++i)
            m_grid->column(kFirstAmountColumn + int(i))->setFooterText(formatCellValue(totals[i], kTotalFormat, m_ctx.systemLocale()));
    });
}

void CashBottomLineWindow::setPeriod(const QDate& start, const QDate& end)
{
    {
        // With the signals let through, setting the first date could start a calculation for the
        // new start and the old end. LoadData runs once below, after both dates are in place.
        const QSignalBlocker quietStart(m_start);
        const QSignalBlocker quietEnd(m_end);
        m_start->setDate(start);
        m_end->setDate(end);
    }
    LoadData();
}

void CashBottomLineWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_activation.firstShow(m_ctx, this, [this] { Form_Activate(); }, [] {});
}

void CashBottomLineWindow::Form_Activate()
{
    repaint();
    // The figures of the first activation are those the load made.
    if (std::exchange(m_firstActivation, false))
        return;
    guarded(m_ctx, QStringLiteral("Form_Activate"), [&] {
        // When lists are refreshed by hand, activation leaves the old figures standing until a
        // date changes or LoadData is called.
        if (!RefreshManual(m_ctx))
            LoadData();
    });
}

void CashBottomLineWindow::closeEvent(QCloseEvent* event)
{
    unload();
    QWidget::closeEvent(event);
}

void CashBottomLineWindow::unload()
{
    if (m_unloaded)
        return;
    // Set before the layout is saved, so the destructor does not save again after a close, even if
    // that saving failed.
    m_unloaded = true;
    guarded(m_ctx, QStringLiteral("Form_Unload"), [&] { SaveFormLayout(m_ctx, this); });
}

} // namespace orv
