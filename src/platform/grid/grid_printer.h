#pragma once
#include <QDate>
#include <QSizeF>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QWidget;

namespace orv {

class Context;
class DataGrid;

// The period a list or report window shows in its start_date and end_date pickers.
struct PrintPeriod {
    QDate start;
    QDate end;
};

// The page header of a printed grid: the translated caption of the grid's window (translated
// for that window and the grid), and with a period a second line "Report Period From <start>
// To <end>" in the interface language (the words of the period translated for the active window
// and its start_date picker), the dates in the system's short date format.
QString gridPageHeader(Context& ctx, const QString& windowName, const QString& caption, const QString& gridName,
                       const QString& activeWindowName, const std::optional<PrintPeriod>& period);

// The footer of page `page` (from 1), centred under the rows.
QString gridPageFooter(int page);

// The grid's rows laid out on pages of one device: on each page the header at the top, then
// the visible columns in their order under their captions (narrowed to the page width when
// wider), one line per row, and the page footer at the bottom.
class GridPrintLayout {
public:
    GridPrintLayout(const DataGrid& grid, const QString& header, QPaintDevice& device);
    int pageCount() const { return m_pages; }
    // Paints page `page` (from 0) with a painter open on the device.
    void paintPage(QPainter& painter, int page) const;

private:
    const DataGrid& m_grid;
    QString m_header;
    QSizeF m_page;
    std::vector<std::pair<int, double>> m_columns;   // (column index, width)
    double m_textHeight = 0;
    double m_lineHeight = 0;
    double m_padding = 0;
    double m_headerHeight = 0;
    int m_rowsPerPage = 1;
    int m_pages = 1;
};

// Gives the device the printout's page margins (10 mm on every side), so nothing is drawn where
// a printer cannot print; the user may change them in the preview's page setup afterwards.
void setGridPageMargins(QPagedPaintDevice& device);

// Prints the grid's rows onto the device page by page; answers the number of pages.
int printGrid(const DataGrid& grid, const QString& header, QPagedPaintDevice& device);

// Shows the print preview of the grid with that header; the user prints from it.
void GridPreviewShow(const DataGrid& grid, const QString& header, QWidget* parent);

} // namespace orv
