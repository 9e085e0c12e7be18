/*
 * Works out a firm's financial result for a period and shows it as a table in local currency or
 * USD. The constructor sets up period and currency and then has the table figured once; every
 * later change of these ends in DateViewer_PeriodChanged, which rebuilds the whole grid from the
 * controls' current values. The layout is saved once, by done or else by the destructor, with
 * m_unloaded keeping the two apart.
 */
#include "cash/gui/fin_result_window.h"

#include "cash/fin_result.h"
#include "common/settings/currency.h"
#include "lang/gui/form_translation.h"
#include "lang/translate.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/flex_grid.h"
#include "session/global_params.h"
#include "session/guarded.h"
#include "ui/gui/date_viewer.h"
#include "ui/gui/grid_style.h"
#include "ui/gui/window_layout.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cstdlib>

namespace orv {

const QString FinResultWindow::kName = QStringLiteral("FinResult");

namespace {

const QString kGrid = QStringLiteral("VSFlexGrid1");
constexpr int kColumns = 6;
constexpr int kHeaderHeight = 32;
const QColor kTotalText(0, 0, 255);
const QColor kTotalBack(255, 255, 255);

QLabel* label(QWidget* parent, const char* name, const char* text)
{
    auto* l = new QLabel(QLatin1String(text), parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QDateEdit* datePicker(QWidget* parent, const char* name)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    return d;
}

} // namespace

FinResultWindow::FinResultWindow(Context& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Financial Result"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_start = datePicker(this, "start_date");
    m_end = datePicker(this, "end_date");
    m_currency = new QComboBox(this);
    m_currency->setObjectName(QStringLiteral("vid_money"));
    m_currency->setEditable(false);
    top->addWidget(label(this, "Label1", "Start date"));
    top->addWidget(m_start);
    top->addSpacing(24);
    top->addWidget(label(this, "Label2", "End date"));
    top->addWidget(m_end);
    top->addSpacing(24);
    top->addWidget(label(this, "Label4", "Currency"));
    top->addWidget(m_currency);
    top->addStretch(1);
    layout->addLayout(top);
    m_grid = new FlexGrid(this);
    m_grid->setObjectName(kGrid);
    layout->addWidget(m_grid, 1);
    resize(780, 420);

    m_ctx.ui.setBusy(true);
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        TranslateForm(m_ctx, this);
        LoadFormLayout(m_ctx, this);
        m_grid->setCols(kColumns);
        m_grid->setFixedCols(1);
        m_currency->addItem(MoneyNameOrUsd(m_ctx));
        // The order of the two items matters: index 1 is read as USD when the table is figured,
        // index 0 as the local currency.
        m_currency->addItem(TranslateWord(m_ctx, QStringLiteral("USD"), kName, QStringLiteral("vid_money")));
        m_period = new DateViewer(m_ctx, this);
        // The dates are initialised before the signals are connected, so setting them does not
        // figure the table early.
        m_period->InitPeriod(m_start, m_end);
        connect(m_period, &DateViewer::periodChanged, this, [this] { DateViewer_PeriodChanged(); });
        connect(m_currency, &QComboBox::currentIndexChanged, this, [this] { DateViewer_PeriodChanged(); });
        // Both 1 and -1 in valP start the window in USD; any other value starts it in the local
        // currency.
        const int shown = std::abs(m_ctx.valP()) == 1 ? 1 : 0;
        // setCurrentIndex raises no signal when the index stays the same, so that case needs a
        // direct call. With index 0 current, shown = 0 calls directly and shown = 1 goes through
        // the signal; either way the table is figured once.
        if (m_currency->currentIndex() == shown)
            DateViewer_PeriodChanged();
        else
            m_currency->setCurrentIndex(shown);
    });
    m_ctx.ui.setBusy(false);
}

FinResultWindow::~FinResultWindow()
{
    // Covers a window destroyed without passing through done. The child controls still exist at
    // this point, as QWidget deletes them only after this body.
    if (!m_unloaded)
        guarded(m_ctx, QStringLiteral("Form_Unload"), [&] { SaveFormLayout(m_ctx, this); });
}

void FinResultWindow::done(int result)
{
    if (!m_unloaded) {
        // Set before saving, so that neither a second done nor the destructor saves again.
        m_unloaded = true;
        guarded(m_ctx, QStringLiteral("Form_Unload"), [&] { SaveFormLayout(m_ctx, this); });
    }
    QDialog::done(result);
}

void FinResultWindow::setPeriod(const QDate& start, const QDate& end)
{
    {
        // With signals live, each setDate could figure the table, the first time with one new and
        // one old date. The blockers end with the inner scope, before the single call below.
        const QSignalBlocker quietStart(m_start);
        const QSignalBlocker quietEnd(m_end);
        m_start->setDate(start);
        m_end->setDate(end);
    }
    DateViewer_PeriodChanged();
}

void FinResultWindow::DateViewer_PeriodChanged()
{
    m_ctx.ui.setBusy(true);
    guarded(m_ctx, QStringLiteral("DateViewer_PeriodChanged"), [&] {
        const auto word = [this](const char* base) { return TranslateWord(m_ctx, QLatin1String(base), kName, kGrid); };
        const QString format = m_ctx.newValueFormat();
        const auto figure = [&](double value) { return formatCellValue(value, format, m_ctx.systemLocale()); };
        FlexGrid& g = *m_grid;
        g.clearCells();
        // Cutting the grid to its heading row drops the previous result; the rows below are
        // appended one at a time.
        g.setRows(1);
        g.setFixedRows(1);
        g.setRowHeightOf(0, kHeaderHeight);
        const QPixmap picture = HeadingPicture(m_ctx);
        for (int c = 1; c < g.cols(); ++c)
            g.setCellPicture(0, c, picture);

        const QList<FinResultRow> rows = finResult(m_ctx, m_start->date(), m_end->date(), m_currency->currentIndex() == 1);
        const auto put = [&](int row, const QString& side, const QString& item, double start, double end, double change) {
            g.setText(row, SideColumn, side);
            g.setText(row, ItemColumn, item);
            g.setText(row, StartColumn, figure(start));
            g.setText(row, EndColumn, figure(end));
            g.setText(row, ResultColumn, figure(change));
        };
        const auto totalRow = [&](const QString& caption, const FinResultTotal& t) {
            // The old row count is the index of the new last row: with 3 rows present, the total
            // goes to row 3 and the count becomes 4.
            const int row = g.rows();
            g.setRows(row + 1);
            put(row, caption, QString(), t.start, t.end, t.change);
            for (int c = SideColumn; c < g.cols(); ++c) {
                g.setCellForeColor(row, c, kTotalText);
                g.setCellBackColor(row, c, kTotalBack);
            }
        };
        // Each side's items, then its total; the grand total last.
        for (const bool passive : {false, true}) {
            // With two active items and one passive, rows 1 and 2 hold the active ones, 3 their
            // total, 4 the passive one, 5 its total and 6 the grand total. With no items the three
            // totals still appear.
            const QString side = word(passive ? "Passive" : "Active");
            for (const FinResultRow& r : rows) {
                if (r.passive != passive)
                    continue;
                const int row = g.rows();
                g.setRows(row + 1);
                // The side's name is written into each item row, so that the merge of SideColumn
                // below can join them into one cell. The total row's different caption ends the
                // run.
                put(row, side, word(r.word), r.start, r.end, r.change());
            }
            totalRow(word("Total") + QLatin1Char(' ') + side, finResultTotal(rows, passive));
        }
        totalRow(word("Total"), finResultTotal(rows));
        g.setRangeAlignment(1, StartColumn, g.rows() - 1, ResultColumn, Qt::AlignRight | Qt::AlignVCenter);

        g.setText(0, SideColumn, word("act_pass"));
        g.setText(0, StartColumn, word("Start Data"));
        g.setText(0, EndColumn, word("End Data"));
        g.setText(0, ResultColumn, word("Result"));
        g.setMergeCol(SideColumn, true);
        g.mergeNow();
        // Widths are fitted last, when headings and figures are all in place.
        g.autoSizeCols(0, g.cols() - 1);
    });
    m_ctx.ui.setBusy(false);
}

} // namespace orv
