/*
 * Shows a cross table of goods against suppliers, built in one pass while the window is
 * constructed. The comparison is read and marked first, fill then sizes the grid and writes its
 * texts and colours, and format sets alignment, widths and merging. The order matters, because
 * format takes its ranges from the row and column counts that fill leaves. Each item has a price
 * row with a date row below it, each supplier a pair of columns, and one hidden row closes the
 * grid.
 */
#include "import/gui/price_comparison_window.h"

#include "common/settings/currency.h"
#include "import/price_comparison.h"
#include "lang/gui/form_translation.h"
#include "lang/translate.h"
#include "platform/grid/flex_grid.h"
#include "session/guarded.h"
#include "ui/gui/grid_style.h"
#include "ui/gui/window_layout.h"
#include "workstation/context.h"

#include <QCloseEvent>
#include <QLocale>
#include <QVBoxLayout>

namespace orv {

const QString PriceComparisonWindow::kName = QStringLiteral("PriceImportAll");

namespace {

const QString kGridName = QStringLiteral("FlxGrd");
// Columns 0 to 2 hold the running number, the goods number and the name. Supplier s has 3 + 2s for
// the national currency and 4 + 2s for USD, so supplier 2 is in columns 7 and 8.
constexpr int kFirstSupplierCol = 3;
// Rows 0 and 1 are headings. Item i has its prices in row 2 + 2i and its dates in the row below,
// so item 3 is in rows 8 and 9.
constexpr int kFirstItemRow = 2;
constexpr qreal kNumberPoints = 11;
constexpr qreal kNamePoints = 12;
// Supplier columns are fitted to one width and then narrowed to this share of it.
constexpr double kSupplierWidthShare = 0.6;

// The texts around a cell's own are padded with blanks so that neighbours differ where they
// must not be merged: the two date cells of one supplier share their padding, and the next
// supplier's do not.
QString padded(const QString& text, int col)
{
    // For the first supplier col is 3, for the second 5, so the same date under both gives texts
    // of different length.
    const QString blanks(col, QLatin1Char(' '));
    return blanks + text + blanks;
}

// Uses the default locale's separators, with two decimals.
QString priceText(double price) { return QLocale().toString(price, 'f', 2); }

} // namespace

// The goods list is used only during the build and is not kept. The grid gets its two heading rows
// before the guarded part, so a failure in the reading still leaves a valid, empty table.
PriceComparisonWindow::PriceComparisonWindow(Context& ctx, const QList<int>& goods, QWidget* parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Перекрёстная таблица цен товаров и поставщиков"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_grid = new FlexGrid(this);
    m_grid->setObjectName(kGridName);
    layout->addWidget(m_grid);
    m_grid->setRows(2);
    m_grid->setCols(3);
    m_grid->setFixedRows(2);
    // What is built stays shown when a step fails; the failure is reported once.
    guarded(m_ctx, QStringLiteral("PriceImportAll_Load"), [&] { build(goods); });
}

// A step that fails skips those after it. The saved layout is loaded last, so that format's widths
// do not overwrite what it brings back.
void PriceComparisonWindow::build(const QList<int>& goods)
{
    TranslateForm(m_ctx, this);
    PriceComparison comparison = comparePrices(m_ctx.mainConnection(), goods, QDateTime::currentDateTime().addYears(-1));
    markComparison(comparison);
    fill(comparison);
    format(comparison);
    LoadFormLayout(m_ctx, this);
}

// Expects supplierNames, and each item's prices and marks, to run parallel to
// comparison.suppliers: one index s serves them all.
void PriceComparisonWindow::fill(const PriceComparison& comparison)
{
    const auto word = [&](const QString& w) { return TranslateWord(m_ctx, w, kName, kGridName); };
    const int suppliers = int(comparison.suppliers.size());
    m_grid->setCols(kFirstSupplierCol + 2 * suppliers);
    const QStringList headings{word(QStringLiteral("№ on order")), word(QStringLiteral("Tovar_number")), word(QStringLiteral("tovar_name"))};
    for (int c = 0; c < kFirstSupplierCol; ++c) {
        // The same text in both heading rows lets the merged columns 0 and 2 show one tall
        // heading.
        m_grid->setText(0, c, headings.at(c));
        m_grid->setText(1, c, headings.at(c));
    }
    const QString money = MoneyName(m_ctx);
    const QString usd = word(QStringLiteral("USD"));
    for (int s = 0; s < suppliers; ++s) {
        const int c = kFirstSupplierCol + 2 * s;
        const QString name = comparison.supplierNames.at(s);
        // An unknown supplier's heading is one blank, so it is not merged with its neighbour's.
        m_grid->setText(0, c, name.isEmpty() ? QStringLiteral(" ") : name);
        // Repeating the name lets row 0 merge across the supplier's pair; row 1 is not merged and
        // names the currency of each column.
        m_grid->setText(0, c + 1, name.isEmpty() ? QStringLiteral(" ") : name);
        m_grid->setText(1, c, money);
        m_grid->setText(1, c + 1, usd);
    }
    // Three items give 2 + 6 + 1 = 9 rows: items in rows 2 to 7 and the hidden one at 8. Without
    // items the hidden row is row 2.
    m_grid->setRows(kFirstItemRow + 2 * int(comparison.items.size()) + 1);
    for (int i = 0; i < comparison.items.size(); ++i) {
        const ComparedItem& item = comparison.items.at(i);
        const int r = kFirstItemRow + 2 * i;
        // Number and name are repeated in the date row so that the two cells merge into one.
        for (const int row : {r, r + 1}) {
            m_grid->setText(row, 0, QString::number(i + 1) + QLatin1Char(' '));
            m_grid->setText(row, 1, QString::number(item.tovarNumber));
            m_grid->setText(row, 2, QStringLiteral("  ") + item.name);
        }
        for (int s = 0; s < suppliers; ++s) {
            const int c = kFirstSupplierCol + 2 * s;
            const std::optional<SupplierPrice>& price = item.prices.at(s);
            // Without a price the marks are not looked at, and the dashes merge over the pair just
            // as a date does.
            if (!price) {
                m_grid->setText(r, c, QStringLiteral("X"));
                m_grid->setText(r, c + 1, QStringLiteral("X "));
                m_grid->setText(r + 1, c, padded(QStringLiteral("---"), c));
                m_grid->setText(r + 1, c + 1, padded(QStringLiteral("---"), c));
                continue;
            }
            m_grid->setText(r, c, priceText(price->price));
            m_grid->setText(r, c + 1, priceText(price->priceDol));
            // A price without a date leaves only the padding, 6 blanks for the first supplier and
            // 10 for the second, so even empty dates do not merge across suppliers.
            const QString date = price->date ? price->date->toString(QStringLiteral("dd-MM-yyyy")) : QString();
            m_grid->setText(r + 1, c, padded(date, c));
            // Padded by c, not c + 1: both texts must be equal for the pair to merge.
            m_grid->setText(r + 1, c + 1, padded(date, c));
            const PriceMarks& marks = item.marks.at(s);
            if (marks.best)
                m_grid->setCellBackColor(r, c, palette().color(QPalette::Highlight));
            if (marks.bestDol)
                m_grid->setCellBackColor(r, c + 1, palette().color(QPalette::Highlight));
            m_grid->setMark(r, c, FlexItalic, marks.italic);
            m_grid->setMark(r + 1, c, FlexBold, marks.latest);
            m_grid->setMark(r + 1, c + 1, FlexBold, marks.latest);
            // A zero price is written in the background colour: there is no price to show.
            if (price->price == 0)
                m_grid->setCellForeColor(r, c, m_grid->gridBackColor());
            if (price->priceDol == 0)
                m_grid->setCellForeColor(r, c + 1, m_grid->gridBackColor());
        }
    }
    // The last row keeps each pair's supplier number, out of sight.
    const int hidden = m_grid->rows() - 1;
    // Both columns of a pair get the number, so it can be read from whichever one is at hand.
    for (int s = 0; s < suppliers; ++s) {
        const int c = kFirstSupplierCol + 2 * s;
        m_grid->setText(hidden, c, QString::number(comparison.suppliers.at(s)));
        m_grid->setText(hidden, c + 1, QString::number(comparison.suppliers.at(s)));
    }
    m_grid->hideRow(hidden, true);
}

// Run it after fill, as the fitted widths and the merging depend on the texts.
void PriceComparisonWindow::format(const PriceComparison& comparison)
{
    const int last = m_grid->cols() - 1;
    // Leaves out the hidden row. Without items this is 1, below kFirstItemRow, and the item
    // formatting is skipped.
    const int lastItemRow = m_grid->rows() - 2;
    m_grid->setRangeAlignment(0, 0, 1, last, Qt::AlignHCenter | Qt::AlignBottom);
    m_grid->setRangeMark(0, 0, 1, last, FlexBold, true);
    if (lastItemRow >= kFirstItemRow) {
        m_grid->setRangeAlignment(kFirstItemRow, 0, lastItemRow, 0, Qt::AlignRight | Qt::AlignVCenter);
        // Without suppliers the last column is 2, and there is no supplier range to align.
        if (last >= kFirstSupplierCol)
            m_grid->setRangeAlignment(kFirstItemRow, kFirstSupplierCol, lastItemRow, last, Qt::AlignCenter);
        for (int r = kFirstItemRow; r <= lastItemRow; ++r) {
            m_grid->setCellFontSize(r, 0, kNumberPoints);
            m_grid->setCellFontSize(r, 2, kNamePoints);
        }
    }
    const QPixmap heading = HeadingPicture(m_ctx);
    if (!heading.isNull())
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c <= last; ++c)
                m_grid->setCellPicture(r, c, heading);
    // Suppliers fitted to one equal width, then narrowed; the goods number out of sight.
    if (last >= kFirstSupplierCol) {
        // Fitted widths of 80, 100 and 90 all become 60: the widest one times the share.
        m_grid->autoSizeCols(kFirstSupplierCol, last);
        int widest = 0;
        for (int c = kFirstSupplierCol; c <= last; ++c)
            widest = std::max(widest, m_grid->colWidth(c));
        for (int c = kFirstSupplierCol; c <= last; ++c)
            m_grid->setColWidth(c, int(std::lround(widest * kSupplierWidthShare)));
    }
    m_grid->autoSizeCols(0, 0);
    m_grid->setColWidth(1, 1);
    m_grid->autoSizeCols(2, 2);
    m_grid->setColWidth(2, m_grid->colWidth(2) * 2);
    m_grid->setMergeRow(0, true);
    // Only the date rows merge. The price rows stay out, or equal amounts in the two currencies
    // would run together.
    for (int i = 0; i < comparison.items.size(); ++i)
        m_grid->setMergeRow(kFirstItemRow + 2 * i + 1, true);
    m_grid->setMergeCol(0, true);
    m_grid->setMergeCol(2, true);
    m_grid->mergeNow();
}

void PriceComparisonWindow::closeEvent(QCloseEvent* event)
{
    // Guarded apart from the base call, so a layout that cannot be saved does not keep the window
    // open.
    guarded(m_ctx, QStringLiteral("Form_Unload"), [&] { SaveFormLayout(m_ctx, this); });
    QWidget::closeEvent(event);
}

} // namespace orv
