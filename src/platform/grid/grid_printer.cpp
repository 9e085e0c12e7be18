#include "platform/grid/grid_printer.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>
#include <functional>
#include <cmath>

#include "lang/translate.h"
#include "platform/grid/data_grid.h"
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

GridPrintLayout::GridPrintLayout(const DataGrid& grid, const QString& header, QPaintDevice& device)
    : m_grid(grid), m_header(QString(header).replace(kLineEnd, QStringLiteral("\n"))), m_page(device.width(), device.height())
{
    const double scale = device.logicalDpiX() / kScreenDpi;
    std::vector<std::pair<int, int>> ordered;   // (display order, index)
    for (int c = 0; c < grid.columnCount(); ++c)
        if (grid.column(c)->visible())
            ordered.emplace_back(grid.column(c)->order(), c);
    std::sort(ordered.begin(), ordered.end());
    double total = 0;
    for (const auto& [order, index] : ordered) {
        m_columns.emplace_back(index, std::max(1, grid.column(index)->width()) * scale);
        total += m_columns.back().second;
    }
    if (total > m_page.width())
        for (auto& column : m_columns)
            column.second *= m_page.width() / total;
    const QFontMetricsF metrics(grid.font(), &device);
    m_textHeight = metrics.height();
    m_padding = kCellPadding * scale;
    m_lineHeight = m_textHeight + m_padding;
    m_headerHeight = (m_header.count(QLatin1Char('\n')) + 1) * m_textHeight + m_lineHeight / 2;
    const double rowsArea = m_page.height() - m_textHeight - m_headerHeight - m_lineHeight;
    m_rowsPerPage = std::max(1, int(std::floor(rowsArea / m_lineHeight)));
    m_pages = std::max(1, (grid.recordRowCount() + m_rowsPerPage - 1) / m_rowsPerPage);
}

void GridPrintLayout::paintPage(QPainter& painter, int page) const
{
    painter.setFont(m_grid.font());
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, 0, m_page.width(), m_headerHeight), Qt::AlignLeft | Qt::AlignTop, m_header);
    const auto drawLine = [&](double top, const std::function<QString(int)>& text, bool bold) {
        QFont f = m_grid.font();
        f.setBold(bold);
        painter.setFont(f);
        double x = 0;
        for (const auto& [index, width] : m_columns) {
            const QRectF cell(x, top, width, m_lineHeight);
            painter.drawRect(cell);
            painter.drawText(cell.adjusted(m_padding, 0, -m_padding, 0), Qt::AlignVCenter | Qt::AlignLeft, text(index));
            x += width;
        }
    };
    double top = m_headerHeight;
    drawLine(top, [this](int index) { return m_grid.column(index)->caption(); }, true);
    const int first = page * m_rowsPerPage;
    const int last = std::min(m_grid.recordRowCount(), first + m_rowsPerPage);
    for (int row = first; row < last; ++row) {
        top += m_lineHeight;
        drawLine(top, [this, row](int index) { return m_grid.cellText(row, index); }, false);
    }
    painter.setFont(m_grid.font());
    painter.drawText(QRectF(0, m_page.height() - m_textHeight, m_page.width(), m_textHeight), Qt::AlignHCenter | Qt::AlignBottom,
                     gridPageFooter(page + 1));
}

void setGridPageMargins(QPagedPaintDevice& device)
{
    device.setPageMargins(QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm), QPageLayout::Millimeter);
}

int printGrid(const DataGrid& grid, const QString& header, QPagedPaintDevice& device)
{
    const GridPrintLayout layout(grid, header, device);
    QPainter painter(&device);
    for (int page = 0; page < layout.pageCount(); ++page) {
        if (page > 0)
            device.newPage();
        layout.paintPage(painter, page);
    }
    return layout.pageCount();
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
