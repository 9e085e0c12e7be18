#include "platform/grid/grid_printer.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "db/error.h"
#include "lang/translate.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/flex_grid.h"
#include "workstation/context.h"

namespace orv {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
const QString kStartPicker = QStringLiteral("start_date");
constexpr double kScreenDpi = 96;
constexpr double kCellPadding = 4;   // screen pixels, scaled to the device
constexpr double kPageMarginMm = 10;

} // namespace

QString gridPageHeader(Context& ctx, const QString& windowName, const QString& caption, const QString& gridName,
                       const QString& activeWindowName, const std::optional<PrintPeriod>& period)
{
    QString header = TranslateWord(ctx, caption, windowName, gridName);
    if (!period)
        return header;
    const QLocale& locale = ctx.systemLocale();
    const QChar blank = QLatin1Char(' ');
    header += kLineEnd + TranslateWord(ctx, QStringLiteral("Report Period"), windowName, gridName) + blank
        + TranslateWord(ctx, QStringLiteral("From"), activeWindowName, kStartPicker) + blank + locale.toString(period->start, QLocale::ShortFormat) + blank
        + TranslateWord(ctx, QStringLiteral("To"), activeWindowName, kStartPicker) + blank + locale.toString(period->end, QLocale::ShortFormat);
    return header;
}

QString gridPageFooter(int page)
{
    return QStringLiteral("Page: %1").arg(page);
}

PrintedTable printedTable(const DataGrid& grid)
{
    PrintedTable t;
    t.font = grid.font();
    std::vector<std::pair<int, int>> ordered;   // (display order, index)
    for (int c = 0; c < grid.columnCount(); ++c)
        if (grid.column(c)->visible())
            ordered.emplace_back(grid.column(c)->order(), c);
    std::sort(ordered.begin(), ordered.end());
    const auto cellAt = [](const QString& text, int col, bool bold) {
        PrintedCell cell;
        cell.text = text;
        cell.bold = bold;
        cell.originCol = col;
        return cell;
    };
    std::vector<PrintedCell> captions;
    for (const auto& [order, index] : ordered) {
        t.widths.push_back(std::max(1, grid.column(index)->width()));
        captions.push_back(cellAt(grid.column(index)->caption(), int(captions.size()), true));
    }
    t.headings.push_back(std::move(captions));
    // Each cell aligned as the screen shows it: numbers to the right.
    const QAbstractItemModel& model = *grid.model();
    for (int row = 0; row < grid.recordRowCount(); ++row) {
        std::vector<PrintedCell> line;
        for (const auto& [order, index] : ordered) {
            const QModelIndex at = model.index(row, index);
            PrintedCell cell = cellAt(grid.cellText(row, index), int(line.size()), false);
            const QVariant alignment = at.data(Qt::TextAlignmentRole);
            if (alignment.isValid())
                cell.alignment = Qt::Alignment(alignment.toInt());
            // A check box prints as its tick: the flag is on the page, not only on the screen.
            if (grid.column(index)->checkBox()) {
                cell.text = at.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStringLiteral("\u2713") : QString();
                cell.alignment = Qt::AlignCenter;
            }
            line.push_back(std::move(cell));
        }
        for (PrintedCell& cell : line)
            cell.originRow = int(t.rows.size());
        t.rows.push_back(std::move(line));
    }
    return t;
}

PrintedTable printedTable(const FlexGrid& grid, int leadingColumns)
{
    const int leading = leadingColumns < 0 ? grid.fixedCols() : leadingColumns;
    PrintedTable t;
    t.font = grid.font();
    const FlexGridModel& model = *grid.flexModel();
    // The columns and rows printed, and where each lands.
    std::vector<int> columns;
    std::vector<int> printedCol(size_t(grid.cols()), -1);
    for (int c = 0; c < grid.cols(); ++c) {
        if (grid.isColumnHidden(c))
            continue;
        bool any = c >= grid.fixedCols();
        for (int r = 0; !any && r < grid.rows(); ++r)
            any = !grid.text(r, c).isEmpty();
        if (!any)
            continue;
        printedCol[size_t(c)] = int(columns.size());
        columns.push_back(c);
        t.widths.push_back(std::max(1, grid.colWidth(c)));
        if (c < leading)
            ++t.fixedColumns;
    }
    std::vector<int> printedRow(size_t(grid.rows()), -1);
    int headings = 0;
    int body = 0;
    for (int r = 0; r < grid.rows(); ++r)
        if (!grid.isRowHidden(r))
            printedRow[size_t(r)] = r < grid.fixedRows() ? headings++ : body++;
    t.headings.assign(size_t(headings), std::vector<PrintedCell>(columns.size()));
    t.rows.assign(size_t(body), std::vector<PrintedCell>(columns.size()));
    const auto part = [&](int r) -> std::vector<std::vector<PrintedCell>>& { return r < grid.fixedRows() ? t.headings : t.rows; };
    // Each cell as it shows; a merged cell's span taken from its first cell, the one met first.
    std::vector<bool> placed(size_t(grid.rows()) * size_t(grid.cols()), false);
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            if (printedRow[size_t(r)] < 0 || printedCol[size_t(c)] < 0 || placed[size_t(r) * size_t(grid.cols()) + size_t(c)])
                continue;
            const FlexCell& source = model.cell(r, c);
            PrintedCell cell;
            const QColor behind = source.backColor.isValid() ? source.backColor : grid.gridBackColor();
            const bool unseen = source.foreColor.isValid() && source.foreColor == behind;
            cell.text = unseen ? QString() : source.text;
            cell.color = source.foreColor;
            cell.bold = (source.marks & FlexBold) != 0;
            const QVariant alignment = model.data(model.index(r, c), Qt::TextAlignmentRole);
            if (alignment.isValid())
                cell.alignment = Qt::Alignment(alignment.toInt());
            cell.picture = source.picture;
            const int rowSpan = std::max(1, grid.spanOfRow(r, c));
            const int colSpan = std::max(1, grid.spanOfCol(r, c));
            cell.originRow = printedRow[size_t(r)];
            cell.originCol = printedCol[size_t(c)];
            // The span as it prints: over the rows and columns of it that are printed.
            cell.rowSpan = 0;
            for (int k = r; k < std::min(grid.rows(), r + rowSpan); ++k)
                if (printedRow[size_t(k)] >= 0)
                    ++cell.rowSpan;
            cell.colSpan = 0;
            for (int k = c; k < std::min(grid.cols(), c + colSpan); ++k)
                if (printedCol[size_t(k)] >= 0)
                    ++cell.colSpan;
            for (int kr = r; kr < std::min(grid.rows(), r + rowSpan); ++kr) {
                for (int kc = c; kc < std::min(grid.cols(), c + colSpan); ++kc) {
                    placed[size_t(kr) * size_t(grid.cols()) + size_t(kc)] = true;
                    if (printedRow[size_t(kr)] >= 0 && printedCol[size_t(kc)] >= 0 && (kr != r || kc != c)) {
                        PrintedCell& covered = part(kr)[size_t(printedRow[size_t(kr)])][size_t(printedCol[size_t(kc)])];
                        covered.originRow = cell.originRow;
                        covered.originCol = cell.originCol;
                    }
                }
            }
            part(r)[size_t(printedRow[size_t(r)])][size_t(printedCol[size_t(c)])] = cell;
        }
    }
    return t;
}

GridPrintLayout::GridPrintLayout(const DataGrid& grid, const QString& header, QPaintDevice& device)
    : GridPrintLayout(printedTable(grid), header, device, PrintOverflow::AcrossPages)
{
}

GridPrintLayout::GridPrintLayout(PrintedTable table, const QString& header, QPaintDevice& device, PrintOverflow overflow)
    : m_table(std::move(table)), m_header(QString(header).replace(kLineEnd, QStringLiteral("\n"))), m_page(device.width(), device.height())
{
    const double scale = device.logicalDpiX() / kScreenDpi;
    const int columns = int(m_table.widths.size());
    const auto width = [&](int c) { return m_table.widths[size_t(c)] * scale; };
    const int fixed = std::clamp(m_table.fixedColumns, 0, columns);
    double fixedWidth = 0;
    for (int c = 0; c < fixed; ++c)
        fixedWidth += width(c);
    const double room = m_page.width() - fixedWidth;
    if (overflow == PrintOverflow::AcrossPages && room > 0) {
        // The columns after the fixed ones shared out over pages side by side.
        Band band;
        double used = 0;
        const auto startBand = [&] {
            band = Band{};
            for (int c = 0; c < fixed; ++c)
                band.columns.emplace_back(c, width(c));
            used = 0;
        };
        startBand();
        for (int c = fixed; c < columns; ++c) {
            const double w = std::min(width(c), room);
            if (used > 0 && used + w > room) {
                m_bands.push_back(band);
                startBand();
            }
            band.columns.emplace_back(c, w);
            used += w;
        }
        m_bands.push_back(band);
    } else {
        Band band;
        double total = 0;
        for (int c = 0; c < columns; ++c) {
            band.columns.emplace_back(c, width(c));
            total += width(c);
        }
        if (total > m_page.width())
            for (auto& column : band.columns)
                column.second *= m_page.width() / total;
        m_bands.push_back(band);
    }
    const QFontMetricsF metrics(m_table.font, &device);
    m_textHeight = metrics.height();
    m_padding = kCellPadding * scale;
    m_lineHeight = m_textHeight + m_padding;
    m_headerHeight = (m_header.count(QLatin1Char('\n')) + 1) * m_textHeight + m_lineHeight / 2;
    const double rowsArea = m_page.height() - m_textHeight - m_headerHeight - double(m_table.headings.size()) * m_lineHeight;
    m_rowsPerPage = std::max(1, int(std::floor(rowsArea / m_lineHeight)));
    m_rowPages = std::max(1, (int(m_table.rows.size()) + m_rowsPerPage - 1) / m_rowsPerPage);
}

// Lines [first, last) of the headings or the rows, from `top` down. A merged cell is drawn once,
// at its first line and column on this page, over as much of its span as the page holds.
void GridPrintLayout::paintLines(QPainter& painter, const Band& band, const std::vector<std::vector<PrintedCell>>& lines, int first, int last,
                                 double top) const
{
    const int n = int(band.columns.size());
    std::vector<double> left(size_t(n) + 1, 0);
    for (int k = 0; k < n; ++k)
        left[size_t(k) + 1] = left[size_t(k)] + band.columns[size_t(k)].second;
    for (int r = first; r < last; ++r) {
        for (int k = 0; k < n; ++k) {
            const int col = band.columns[size_t(k)].first;
            const PrintedCell& here = lines[size_t(r)][size_t(col)];
            const PrintedCell& origin = lines[size_t(here.originRow)][size_t(here.originCol)];
            // Drawn where the span first shows on this page: its first line here, its first column here.
            if (r != std::max(here.originRow, first) || (k > 0 && band.columns[size_t(k) - 1].first >= here.originCol))
                continue;
            int end = k + 1;
            while (end < n && band.columns[size_t(end)].first < here.originCol + origin.colSpan)
                ++end;
            const int lastLine = std::min(here.originRow + origin.rowSpan, last);
            const QRectF cell(left[size_t(k)], top + (r - first) * m_lineHeight, left[size_t(end)] - left[size_t(k)], (lastLine - r) * m_lineHeight);
            if (!origin.picture.isNull())
                painter.drawPixmap(cell, origin.picture, QRectF(origin.picture.rect()));
            painter.setPen(Qt::black);
            painter.drawRect(cell);
            QFont f = m_table.font;
            f.setBold(origin.bold);
            painter.setFont(f);
            painter.setPen(origin.color.isValid() ? origin.color : QColor(Qt::black));
            painter.drawText(cell.adjusted(m_padding, 0, -m_padding, 0), int(origin.alignment), origin.text);
        }
    }
}

void GridPrintLayout::paintPage(QPainter& painter, int page) const
{
    const Band& band = m_bands[size_t(page % int(m_bands.size()))];
    const int rowPage = page / int(m_bands.size());
    painter.setFont(m_table.font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, 0, m_page.width(), m_headerHeight), Qt::AlignLeft | Qt::AlignTop, m_header);
    const int headings = int(m_table.headings.size());
    paintLines(painter, band, m_table.headings, 0, headings, m_headerHeight);
    const int first = rowPage * m_rowsPerPage;
    const int last = std::min(int(m_table.rows.size()), first + m_rowsPerPage);
    paintLines(painter, band, m_table.rows, first, last, m_headerHeight + headings * m_lineHeight);
    painter.setFont(m_table.font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, m_page.height() - m_textHeight, m_page.width(), m_textHeight), Qt::AlignHCenter | Qt::AlignBottom,
                     gridPageFooter(page + 1));
}

void setGridPageMargins(QPagedPaintDevice& device)
{
    device.setPageMargins(QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm), QPageLayout::Millimeter);
}

namespace {

int printLayout(const GridPrintLayout& layout, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        throw Error(ErrorNumber::Unspecified, QStringLiteral("The printer cannot be used."));
    for (int page = 0; page < layout.pageCount(); ++page) {
        if (page > 0)
            device.newPage();
        layout.paintPage(painter, page);
    }
    return layout.pageCount();
}

} // namespace

int printGrid(const DataGrid& grid, const QString& header, QPagedPaintDevice& device)
{
    return printLayout(GridPrintLayout(grid, header, device), device);
}

int printGrid(const FlexGrid& grid, const QString& header, QPagedPaintDevice& device, int leadingColumns)
{
    return printLayout(GridPrintLayout(printedTable(grid, leadingColumns), header, device, PrintOverflow::AcrossPages), device);
}

void GridPreviewShow(const DataGrid& grid, const QString& header, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    setGridPageMargins(printer);
    QPrintPreviewDialog preview(&printer, parent);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&grid, &header](QPrinter* target) { printGrid(grid, header, *target); });
    preview.exec();
}

} // namespace orv
