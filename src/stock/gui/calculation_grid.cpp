/*
 * Shows the components of a production line in a child grid that drops down under a row of a
 * parent grid. The link's childOpening signal leads to opening(), which asks the LineOfRow
 * callback what the row stands for, runs the matching stock query, fills and captions the grid,
 * and makes it the window's active one. Each level is an object of this same class whose parent is
 * the grid of the level above, so the levels form a chain that grows by one when a level is first
 * opened. Column layouts are loaded on opening and saved on closing.
 */
#include "stock/gui/calculation_grid.h"

#include "lang/gui/form_translation.h"
#include "lang/translate.h"
#include "platform/grid/child_grid.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/grid/grid_types.h"
#include "session/guarded.h"
#include "stock/stock_card.h"
#include "windowkit/gui/active_grid.h"
#include "ui/gui/grid_columns.h"
#include "ui/gui/grid_controls.h"
#include "ui/gui/grid_input.h"
#include "ui/gui/grid_requery.h"
#include "ui/gui/grid_style.h"
#include "workstation/context.h"
#include "workstation/uihost.h"
#include "db/best_effort.h"

#include <QHeaderView>

namespace orv {

namespace {

constexpr int kProduced = 1;
// The calculation drops down a little narrower than the list it opens from and half its height;
// a deeper level as large as the one it opens from.
constexpr int kNarrowerTwips = 600;
constexpr int kHeightShare = 2;

// Three of these fields, list_prih_number, tovar_type and tovar_name, are also read by name in
// opening() to find a component's own calculation.
constexpr const char* kColumns[] = {"list_prih_number", "tovar_number", "reestr_number", "tovar_name",  "tovar_type",
                                    "kol",              "cena_opt",     "cena_opt_dol",  "Summa_opt", "Summa_opt_dol"};

} // namespace

CalculationGrid::CalculationGrid(Context& ctx, DataGrid& parent, LineOfRow lineOfRow, QWidget* window, const QString& treeName, int level)
    : QObject(&parent), m_ctx(ctx), m_lineOfRow(std::move(lineOfRow)), m_window(window), m_treeName(treeName), m_level(level)
{
    // The new grid and this object are both children of the parent grid, which deletes them; hence
    // the guarded pointers, which turn null if the grid goes first.
    m_grid = new DataGrid(&parent);
    // The top grid keeps the tree's name; a deeper one is its parent's name and the level above
    // it (Calculation1, Calculation12, Calculation123).
    m_grid->setObjectName(level == 1 ? treeName : parent.objectName() + QString::number(level - 1));
    m_grid->setWindowTitle(QStringLiteral("Calculation Details"));
    m_grid->setAllowUpdate(false);
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setMarqueeStyle(MarqueeStyle::HighlightRow);
    for (const char* f : kColumns) {
        GridColumn* c = m_grid->addColumn(QLatin1String(f), QLatin1String(f));
        // The letter case must be ignored here: the sums are spelt "Summa_opt" in the list, the
        // prefix in lower case.
        if (QLatin1String(f).startsWith(QLatin1String("cena_"), Qt::CaseInsensitive) || QLatin1String(f).startsWith(QLatin1String("summa_"), Qt::CaseInsensitive))
            c->setNumberFormat(QStringLiteral("Standard"));
    }
    // Display-only (BestEffort): the look of the calculation's columns.
    BestEffort([&] { AddTovarTypeToGrid(m_ctx, *m_grid); });
    m_link = new ChildGridLink(parent, *m_grid);
    // Only the top level gets a size of its own: 600 twips narrower, which is 40 pixels at 96 dots
    // per inch, and half the height.
    if (level == 1)
        m_link->setChildShare(toPixels(window ? window : &parent, kNarrowerTwips), kHeightShare);
    connect(m_link, &ChildGridLink::childOpening, this, [this](int row, bool& cancel) { opening(row, cancel); });
    connect(m_link, &ChildGridLink::childClosed, this, [this] {
        if (m_window)
            BestEffort([&] { SaveGridColumns(m_ctx, m_window, gridControl(*m_grid), QString()); });
    });
}

CalculationGrid::~CalculationGrid()
{
    // The grid is detached here because the recordsets held as members are released right after
    // this body, while the grid may live on.
    if (m_grid)
        m_grid->setDataSource(nullptr);
}

DataGrid* CalculationGrid::grid() const
{
    return m_grid;
}

ChildGridLink* CalculationGrid::link() const
{
    return m_link;
}

CalculationGrid* CalculationGrid::deeper() const
{
    return m_deeper;
}

void CalculationGrid::setEnabled(bool on)
{
    m_enabled = on;
    // Switching off also closes a calculation that is open; switching on opens nothing, it only
    // lets rows open again.
    if (m_link && !on)
        m_link->close();
    if (m_link && m_link->parentGrid())
        m_link->parentGrid()->verticalHeader()->setVisible(on);
}

void CalculationGrid::opening(int row, bool& cancel)
{
    // A disabled grid, a missing callback, a row without a line and a line number of zero or less
    // all end in the same refusal, before anything is queried or changed.
    const std::optional<Line> line = m_enabled && m_lineOfRow ? m_lineOfRow(row) : std::nullopt;
    if (!line || line->listNumber <= 0) {
        cancel = true;
        return;
    }
    // Set only after the refusals, so that the early return leaves no busy state behind; the last
    // line of the method clears it.
    m_ctx.ui.setBusy(true);
    // A missing or failing query is said once and leaves the calculation empty.
    guarded(m_ctx, QStringLiteral("Calculation_ChildOpening"), [&] {
        const StockStatement s = line->takenApart ? returnsOfLine(m_ctx, line->listNumber) : calculationOfLine(m_ctx, line->listNumber);
        m_clone = GridReqv(m_ctx.mainConnection(), *m_grid, m_rows, s.sql, QString(), QStringLiteral("tovar_name"), s.params);
        const QString form = m_window ? m_window->objectName() : QString();
        if (m_grid->recordRowCount() > 0)
            m_grid->setWindowTitle(TranslateWord(m_ctx, QStringLiteral("Production No."), form, m_treeName) + QLatin1Char(' ') +
                                   m_grid->fieldValue(0, QStringLiteral("doc_number")).toString() + QLatin1Char(' ') +
                                   TranslateWord(m_ctx, QStringLiteral("Product Calculation for"), form, m_treeName) + QStringLiteral(" '") +
                                   line->product + QLatin1Char('\''));
        m_grid->setToolTip(m_grid->windowTitle());
    });
    if (m_window) {
        BestEffort([&] { LoadGridColumns(m_ctx, m_window, gridControl(*m_grid), QString()); });
        BestEffort([&] { GridInit(m_ctx, gridControl(*m_grid)); });
        BestEffort([&] { trans_RowSource(m_ctx, m_grid, m_window->objectName(), m_treeName); });
        // The window's grid commands (its preview, its columns) now act on the calculation.
        setActiveGrid(m_ctx, *m_window, m_grid->objectName());
    }
    // Components that are produced items open their own calculation: the line their batch
    // came from.
    if (!m_deeper) {
        const QPointer<DataGrid> grid = m_grid;
        // Made once and reused for every later opening: the callback gets the row number at that
        // moment and reads the grid's current rows, so it holds nothing of the calculation shown
        // when it was made.
        m_deeper = new CalculationGrid(
            m_ctx, *m_grid,
            [grid](int r) -> std::optional<Line> {
                if (!grid || grid->fieldValue(r, QStringLiteral("tovar_type")).toInt() != kProduced)
                    return std::nullopt;
                // takenApart keeps its default of false, so the deeper levels always show
                // components, never returned goods. A line number that reads as 0 is refused by
                // the deeper opening().
                return Line{grid->fieldValue(r, QStringLiteral("list_prih_number")).toInt(), grid->fieldValue(r, QStringLiteral("tovar_name")).toString()};
            },
            m_window, m_treeName, m_level + 1);
    }
    m_ctx.ui.setBusy(false);
}

} // namespace orv
