/*
 * Builds a grid that compares stock between departments, with goods in the rows and departments
 * across. LoadData() picks the variant and departments, builds and opens the pivot query, and
 * fill() writes headings, totals and rows; the variant, source and query are kept for the tips,
 * export and printing that follow. Query column n stands in grid column n + 1, because grid column
 * 0 is a fixed one left blank. The ribbon tab exists only while a built comparison is shown, and
 * unload() takes it away on close or destruction.
 */
#include "stock/gui/rests_point_compare.h"

#include "common/lookup.h"
#include "db/error.h"
#include "lang/gui/form_translation.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/flex_grid.h"
#include "platform/grid/grid_printer.h"
#include "platform/ribbon/command_ids.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_group.h"
#include "platform/ribbon/ribbon_tab.h"
#include "session/guarded.h"
#include "ui/gui/grid_style.h"
#include "ui/gui/window_layout.h"
#include "workstation/context.h"
#include "workstation/uihost.h"
#include "workstation/gui/file_pickers.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QHelpEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>

namespace orv {

const QString RestsPointCompare::kName = QStringLiteral("RestsPointCompare");

namespace {

const QString kGridName = QStringLiteral("VSFlexGrid1");
const QColor kTotalText(0, 0, 255);
// The first heading row is 480 twips high.
constexpr int kHeadingHeight = 32;
// The tab follows every tab of the main window.
constexpr int kComparisonTab = 5060;
constexpr int kReportToolsGroup = 5061;

// Looks a word up under this window's grid, which is where the goods headings, total captions,
// tips and report buttons have their translations.
QString tw(Context& ctx, const QString& word)
{
    return TranslateWord(ctx, word, RestsPointCompare::kName, kGridName);
}

} // namespace

RestsPointCompare::RestsPointCompare(Context& ctx, WindowShell& shell, QWidget* parent) : QWidget(parent), m_ctx(ctx), m_shell(shell)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Compare Rests by Departments"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    m_grid = new FlexGrid(this);
    m_grid->setObjectName(kGridName);
    m_grid->setMouseTracking(true);
    // Tooltip events go to the viewport and not to the grid itself, so the filter has to sit
    // there.
    m_grid->viewport()->installEventFilter(this);
    layout->addWidget(m_grid);
    // The grid must exist and be named before this, since its name is the key for translation.
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        TranslateForm(m_ctx, this);
        LoadFormLayout(m_ctx, this);
    });
}

RestsPointCompare::~RestsPointCompare()
{
    unload();
}

void RestsPointCompare::unload()
{
    // Both closeEvent() and the destructor come here; the flag lets only the first call remove the
    // tab and save the layout.
    if (m_unloaded)
        return;
    m_unloaded = true;
    guarded(m_ctx, QStringLiteral("Form_Unload"), [&] {
        removeRibbonTab();
        SaveFormLayout(m_ctx, this);
    });
}

void RestsPointCompare::addRibbonTab()
{
    ribbon::RibbonBar* bar = m_shell.ribbon();
    // A shell without a ribbon is allowed: the comparison still works, only without its tab.
    if (!bar)
        return;
    // The tab is built once and kept in m_tab; a call while it exists only selects it again.
    if (!m_tab) {
        const auto word = [&](const char* text) { return TranslateWord(m_ctx, QLatin1String(text), QStringLiteral("orv"), QStringLiteral("CommandBars")); };
        m_tab = bar->insertTab(kComparisonTab, word("Compare Rests by Departments"));
        m_tab->setContextCaption(word("Reports"));
        m_tab->setContextColor(ribbon::ContextColor::Yellow);
        ribbon::RibbonGroup* tools = m_tab->addGroup(word("Report Tools"), kReportToolsGroup);
        tools->addControl(ribbon::ControlKind::Button, Cmd::ComparisonPrint, tw(m_ctx, QStringLiteral("Print")));
        tools->addControl(ribbon::ControlKind::Button, Cmd::ComparisonToExcel, tw(m_ctx, QStringLiteral("Export to Microsoft Excel")));
    }
    bar->setSelectedTab(m_tab);
}

void RestsPointCompare::removeRibbonTab()
{
    ribbon::RibbonBar* bar = m_shell.ribbon();
    if (!bar || !m_tab)
        return;
    bar->removeTabAndSelectFirst(m_tab);
    // The bar has dropped the tab, so the pointer is cleared; a repeated call then does nothing
    // and addRibbonTab() builds a new one.
    m_tab = nullptr;
}

void RestsPointCompare::LoadData(const ComparisonSource& source, int variant)
{
    m_ctx.ui.setBusy(true);
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        // The tab stands for a comparison built: none until this one is.
        removeRibbonTab();
        m_grid->clearCells();
        m_grid->setRows(0);
        m_variant = comparisonVariant(variant);
        // comparisonVariant() gives no value for a number it does not know. The error is thrown
        // inside guarded(), under the name Form_Load.
        if (!m_variant)
            throw Error(ErrorNumber::Unspecified, QStringLiteral("The comparison has no variant %1.").arg(variant));
        // Kept because cellTip() asks for more figures later, and they must come from the same
        // source as the grid.
        m_source = source;
        m_departments = comparisonDepartments(m_ctx, source);
        if (m_departments.isEmpty())
            return;
        m_query = buildComparisonQuery(source, *m_variant, m_departments);
        RecordsetPtr pivot = lookup::open(m_ctx, m_query.sql, m_query.params);
        fill(*pivot);
        // Reached only when the grid has been filled, so that printing and export are offered for
        // a finished comparison.
        addRibbonTab();
    });
    // The early returns above leave only the lambda, so the progress bar and busy state are still
    // reset after them.
    m_ctx.ui.setProgressVisible(false);
    m_ctx.ui.setBusy(false);
}

// Turns one pivot value into cell text by the column's measure; totals pass through here too, so
// they read like the figures below them. The measure is compared in its untranslated form, so the
// names here must match those in the query's columns.
QString RestsPointCompare::valueText(const ComparisonColumn& column, const QVariant& value) const
{
    // Null gives an empty cell, which keeps "no record" apart from a zero.
    if (value.isNull())
        return QString();
    if (column.measure == QLatin1String("Date of Last Issue")) {
        const QDateTime at = value.toDateTime();
        // Only the day is shown. A value that does not convert to a date is shown as the text it
        // came with.
        return at.isValid() ? at.date().toString(QStringLiteral("yyyy-MM-dd")) : value.toString();
    }
    if (column.measure == QLatin1String("Profit Perc"))
        return formatCellValue(value.toDouble(), QStringLiteral("#.##%"));
    // Quantities are written without padded decimals: 3 reads "3" and 12.5 reads "12.5", whereas
    // money follows the workstation's value format.
    if (column.measure == QLatin1String("Kol") || column.measure == QLatin1String("Quantity"))
        return QString::number(value.toDouble());
    return formatCellValue(value.toDouble(), m_ctx.newValueFormat());
}

// Row 0 (and in the full comparison rows 1 and 2) carry the headings; the goods rows follow,
// in the single-measure variants after the grand total, each category after its subtotal.
void RestsPointCompare::fill(Recordset& pivot)
{
    const bool full = m_variant == ComparisonVariant::Full;
    m_headerRows = full ? 3 : 1;
    // One more than the query has, for the fixed column 0. With 3 goods columns and 4 department
    // columns there are 8 grid columns, and the first department figure stands in grid column 4.
    const int cols = int(m_query.columns.size()) + 1;
    m_grid->setCols(cols);
    m_grid->setRows(m_headerRows);
    m_grid->setFixedCols(1);
    m_grid->setFixedRows(m_headerRows);
    for (int c = 1; c < cols; ++c) {
        const ComparisonColumn& column = m_query.columns.at(c - 1);
        // A column without a department describes the goods. Its word is written into every
        // heading row, so that the equal texts can merge into one tall heading.
        if (column.department.isEmpty()) {
            for (int r = 0; r < m_headerRows; ++r)
                m_grid->setText(r, c, tw(m_ctx, column.measure));
        } else if (full) {
            m_grid->setText(0, c, column.department);
            m_grid->setText(1, c, TranslateWord(m_ctx, column.measure, kName, QString()));
            m_grid->setText(2, c, TranslateWord(m_ctx, column.currency.isEmpty() ? column.measure : column.currency, kName, QString()));
        } else {
            // With two measures per department the name alone would not tell the columns apart, so
            // the measure is added to it; the other single-row variants carry one measure and need
            // only the department.
            m_grid->setText(0, c, m_variant == ComparisonVariant::QuantityAndSum ? column.department + QLatin1Char(' ') + tw(m_ctx, column.measure)
                                                                                   : column.department);
        }
    }
    std::optional<Totals> totals;
    if (!full) {
        // The sums are taken in a pass of their own before any goods row is written, because the
        // grand total and subtotals stand above the rows they add up.
        totals = totalsOf(pivot);
        addTotalRow(tw(m_ctx, QStringLiteral("Grand Total")), totals->grand);
    }
    QString category;
    // Starts again from the first record, since totalsOf() has left the recordset at its end.
    for (pivot.moveFirst(); !pivot.eof(); pivot.moveNext()) {
        // Each category's subtotal stands above its rows.
        if (totals && (m_grid->rows() == m_headerRows + 1 || pivot.value(0).toString() != category)) {
            category = pivot.value(0).toString();
            addTotalRow(category, totals->byCategory.value(category));
        }
        const int row = m_grid->rows();
        m_grid->setRows(row + 1);
        for (int c = 1; c < cols; ++c) {
            const ComparisonColumn& column = m_query.columns.at(c - 1);
            const QVariant v = pivot.value(c - 1);
            // Goods fields are copied as text and only department figures are formatted. A zero
            // painted white below still has its text in the cell, so the export to Excel contains
            // it.
            m_grid->setText(row, c, column.department.isEmpty() ? v.toString() : valueText(column, v));
            // Zeros do not show on the white.
            if (!column.department.isEmpty() && !v.isNull() && v.toDouble() == 0)
                m_grid->setCellForeColor(row, c, Qt::white);
        }
    }
    // The category merges down; in the full comparison only the headings merge, the goods
    // headings and each department's measures down as well, so that a measure without a
    // currency stands once over its two heading rows.
    m_grid->setMergeFixedOnly(full);
    for (int c = 1; c < cols; ++c)
        m_grid->setMergeCol(c, c == 1 || full);
    for (int r = 0; r < m_headerRows; ++r)
        m_grid->setMergeRow(r, true);
    // Done once, after the texts and merge flags that it depends on are in place.
    m_grid->mergeNow();
    // The headings over the scheme's heading picture.
    const QPixmap heading = HeadingPicture(m_ctx);
    for (int r = 0; r < m_headerRows; ++r)
        for (int c = 1; c < cols; ++c)
            m_grid->setCellPicture(r, c, heading);
    m_grid->setRowHeightOf(0, kHeadingHeight);
}

// The sums of every department column over all rows and per category (the prices of the
// sale-price variant too).
RestsPointCompare::Totals RestsPointCompare::totalsOf(Recordset& pivot) const
{
    const int cols = int(m_query.columns.size());
    Totals t;
    // Sized for all the query's columns, goods included, so that one index serves the query, the
    // sums and addTotalRow(); the goods entries simply stay 0.
    t.grand = QList<double>(cols, 0.0);
    for (pivot.moveFirst(); !pivot.eof(); pivot.moveNext()) {
        // The first record of a category creates an empty list here, which is then filled with
        // zeros. The reference is used only within this pass of the loop, before another key can
        // be inserted.
        QList<double>& category = t.byCategory[pivot.value(0).toString()];
        if (category.isEmpty())
            category = QList<double>(cols, 0.0);
        for (int c = m_query.goodsColumns; c < cols; ++c) {
            // A null figure converts to 0 and so adds nothing to either sum.
            const double v = pivot.value(c).toDouble();
            t.grand[c] += v;
            category[c] += v;
        }
    }
    return t;
}

// Appends one blue row with the caption in the first visible column and the sums under the
// departments. The other goods columns stay empty. sums must have an entry for each query column,
// as totalsOf() provides.
void RestsPointCompare::addTotalRow(const QString& caption, const QList<double>& sums)
{
    const int row = m_grid->rows();
    m_grid->setRows(row + 1);
    m_grid->setText(row, 1, caption);
    m_grid->setCellForeColor(row, 1, kTotalText);
    for (int c = m_query.goodsColumns; c < m_query.columns.size(); ++c) {
        // c counts query columns, hence c + 1 in the grid.
        m_grid->setText(row, c + 1, valueText(m_query.columns.at(c), sums.at(c)));
        m_grid->setCellForeColor(row, c + 1, kTotalText);
    }
}

// Gives the figure that the variant leaves out: a quantity or sale-sum cell tells the sale price,
// a sale-price cell the quantity. The other variants have no tip. A failed lookup also gives none,
// so that moving the mouse does not bring up errors.
QString RestsPointCompare::cellTip(int row, int col) const
{
    QString tip;
    try {
        // Leaves out the goods columns, the headings and the grand total. With one heading row,
        // row 0 is the heading and row 1 the grand total, so tips begin at row 2.
        if (!m_variant || col < m_query.goodsColumns + 1 || row < m_headerRows + 1 || row >= m_grid->rows())
            return tip;
        const ComparisonColumn& column = m_query.columns.at(col - 1);
        const bool price = m_variant == ComparisonVariant::Quantities || m_variant == ComparisonVariant::SaleSums;
        if (!price && m_variant != ComparisonVariant::SalePrices)
            return tip;
        // Grid column goodsColumns is the last goods column, just left of the first department;
        // its text identifies the goods for the lookup.
        const QString goods = m_grid->text(row, m_query.goodsColumns);
        const std::optional<ComparisonCellFigures> figures = comparisonCellFigures(m_ctx, m_source, goods, column.department);
        if (!figures)
            return tip;
        tip = price ? tw(m_ctx, QStringLiteral("Sale Price")) + QStringLiteral(": ") + formatCellValue(figures->salePrice, m_ctx.newValueFormat())
                    : tw(m_ctx, QStringLiteral("Quantity")) + QStringLiteral(": ") + QString::number(figures->quantity);
    } catch (const std::exception&) {
    }
    return tip;
}

bool RestsPointCompare::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid->viewport() && event->type() == QEvent::ToolTip) {
        auto* e = static_cast<QHelpEvent*>(event);
        const QModelIndex at = m_grid->indexAt(e->pos());
        const QString tip = at.isValid() ? cellTip(at.row(), at.column()) : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(e->globalPos(), tip, m_grid->viewport());
        // Consumed with or without a tip, so that the grid does not answer the same event.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Works out which heading cells are joined in the exported sheet, first across and then down.
// Columns are lowered by 1 because the export leaves out grid column 0: a department over grid
// columns 4 and 5 of row 0 becomes {0, 3, 0, 4}.
QList<SheetMerge> RestsPointCompare::headerMerges() const
{
    QList<SheetMerge> merges;
    const int cols = m_grid->cols();
    // Marks the cells already joined across, so that the downward pass leaves them out and no cell
    // ends up in two merges.
    QList<QList<bool>> taken(m_headerRows, QList<bool>(cols, false));
    // Equal words side by side in a heading row are one cell.
    for (int r = 0; r < m_headerRows; ++r) {
        for (int c = 1; c < cols;) {
            int end = c;
            // Empty headings are not joined across, so a run of blank cells stays separate.
            while (end + 1 < cols && !m_grid->text(r, c).isEmpty() && m_grid->text(r, end + 1) == m_grid->text(r, c))
                ++end;
            if (end > c) {
                merges << SheetMerge{r, c - 1, r, end - 1};
                for (int k = c; k <= end; ++k)
                    taken[r][k] = true;
            }
            // Continues after the run just handled, whether it was one cell or several.
            c = end + 1;
        }
    }
    // A column whose word stands in the rows below too is one cell down.
    for (int c = 1; c < cols; ++c) {
        int r = 0;
        while (r < m_headerRows) {
            int end = r;
            // A goods column with the same word in all three heading rows grows from r = 0 to end
            // = 2 and gives {0, c - 1, 2, c - 1}. With a single heading row this loop never
            // advances and nothing is merged down.
            while (end + 1 < m_headerRows && !taken[r][c] && !taken[end + 1][c] && m_grid->text(end + 1, c) == m_grid->text(r, c))
                ++end;
            if (end > r)
                merges << SheetMerge{r, c - 1, end, c - 1};
            r = end + 1;
        }
    }
    return merges;
}

void RestsPointCompare::FlexToXLS()
{
    guarded(m_ctx, QStringLiteral("FlexToXLS"), [&] {
        const QString title = TranslateWord(m_ctx, QStringLiteral("Save Report as Microsoft Excel File"), QStringLiteral("orv"), QStringLiteral("FileDialog"));
        const QString suggested = windowTitle() + QStringLiteral(".xlsx");
        // A callback in m_askSave, when set, answers in place of the file dialog. An empty path
        // means the user cancelled, and nothing is written.
        const QString path = m_askSave ? m_askSave(title, suggested)
                                       : SaveFileDialog(this, m_ctx.paths(), title, suggested, QStringLiteral("Microsoft Excel|*.xlsx"));
        if (path.isEmpty())
            return;
        m_ctx.ui.setBusy(true);
        QList<QList<QVariant>> rows;
        // The rows are the grid's texts as shown, headings and totals included, so figures go out
        // in their displayed format. Starting at column 1 must stay in step with the shift in
        // headerMerges().
        for (int r = 0; r < m_grid->rows(); ++r) {
            QList<QVariant> row;
            for (int c = 1; c < m_grid->cols(); ++c)
                row << QVariant(m_grid->text(r, c));
            rows << row;
        }
        try {
            writeXlsxSheet(path, windowTitle(), rows, headerMerges(), m_headerRows);
        } catch (...) {
            // The busy state ends before the exception travels on to guarded(), and it also ends
            // below before the question is asked, so the user is not prompted under a busy cursor.
            m_ctx.ui.setBusy(false);
            throw;
        }
        m_ctx.ui.setBusy(false);
        MessageRequest ask;
        ask.text = TranslateWord(m_ctx, QStringLiteral("Open report in Excel?"), QStringLiteral("ReportToXls"), QStringLiteral("ReportToXls"));
        ask.buttons = vbOKCancel;
        // The file is complete by now; declining only means that it is not opened.
        if (m_ctx.ui.showMessage(ask) == vbOK)
            QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    });
}

void RestsPointCompare::FlexPrint()
{
    guarded(m_ctx, QStringLiteral("FlexPrint"), [&] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(windowTitle());
        printer.setPageOrientation(QPageLayout::Landscape);
        // Orientation and margins are set before the dialog, which therefore opens with them and
        // may still change them.
        setGridPageMargins(printer);
        // As with the export, a callback in m_askPrinter replaces the dialog when one is set;
        // false from either ends the method without printing.
        const bool go = m_askPrinter ? m_askPrinter(printer) : QPrintDialog(&printer, this).exec() == QDialog::Accepted;
        if (!go)
            return;
        // The grid prints itself: every row and column as text, over as many pages as it takes,
        // the goods beside the departments on every page.
        printGrid(*m_grid, windowTitle(), printer, m_query.goodsColumns + 1);
    });
}

void RestsPointCompare::closeEvent(QCloseEvent* event)
{
    // The layout is saved and the tab removed while the window is still intact; the destructor's
    // later call then finds the work done.
    unload();
    QWidget::closeEvent(event);
}

} // namespace orv
