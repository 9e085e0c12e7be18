#pragma once
#include <QColor>
#include <QDate>
#include <QFont>
#include <QPixmap>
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
class FlexGrid;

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

// What a printed grid shows: its columns, the heading rows printed at the top of every page and
// the rows under them, each cell with its text and look. A cell that spans others (merged cells)
// is printed once over them, and again at the top of a page or the left of a page's columns
// when it runs on there.
struct PrintedCell {
    QString text;
    QColor color;   // of the text; none prints black
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool bold = false;
    QPixmap picture;   // stretched behind the cell
    // The cell whose span covers this one (its row among the headings or the rows, its
    // column), and that span; a cell of its own is its own origin with a span of 1.
    int originRow = 0;
    int originCol = 0;
    int rowSpan = 1;
    int colSpan = 1;
};
struct PrintedTable {
    QFont font;
    std::vector<double> widths;   // screen pixels, one a column
    int fixedColumns = 0;         // the first columns, printed beside each page's others
    std::vector<std::vector<PrintedCell>> headings;
    std::vector<std::vector<PrintedCell>> rows;
};
// A list grid as it prints: the visible columns in their order under their captions, one row a
// record, each cell's text as the grid shows it.
PrintedTable printedTable(const DataGrid& grid);
// A sheet grid as it prints: its fixed rows as the headings, its cells with their texts, text
// colours, marks, alignment, pictures and merges. A text the screen does not show (in the colour
// behind it) is not printed, nor is a fixed column that holds no text. The first
// `leadingColumns` of the grid (its fixed columns when -1) are printed beside each page's others.
PrintedTable printedTable(const FlexGrid& grid, int leadingColumns = -1);

// When the columns are wider than the page: narrowed to its width (the text keeps its size, so
// narrowed cells cut it off), or shared out over pages side by side (each with the fixed
// columns), a column wider than the page alone narrowed. A list grid shares its columns out:
// every cell is printed whole.
enum class PrintOverflow { Narrow, AcrossPages };

// The table's rows laid out on pages of one device: on each page the header at the top, then
// the headings and one line per row, and the page footer at the bottom. Pages go down the rows;
// columns shared out across pages give, for each stretch of rows, one page per share.
class GridPrintLayout {
public:
    GridPrintLayout(PrintedTable table, const QString& header, QPaintDevice& device, PrintOverflow overflow = PrintOverflow::Narrow);
    GridPrintLayout(const DataGrid& grid, const QString& header, QPaintDevice& device);
    int pageCount() const { return m_rowPages * int(m_bands.size()); }
    // Paints page `page` (from 0) with a painter open on the device.
    void paintPage(QPainter& painter, int page) const;

private:
    // The columns of one page across, with their widths on the device.
    struct Band {
        std::vector<std::pair<int, double>> columns;
    };
    void paintLines(QPainter& painter, const Band& band, const std::vector<std::vector<PrintedCell>>& lines, int first, int last, double top) const;

    PrintedTable m_table;
    QString m_header;
    QSizeF m_page;
    std::vector<Band> m_bands;
    double m_textHeight = 0;
    double m_lineHeight = 0;
    double m_padding = 0;
    double m_headerHeight = 0;
    int m_rowsPerPage = 1;
    int m_rowPages = 1;
};

// Gives the device the printout's page margins (10 mm on every side), so nothing is drawn where
// a printer cannot print; the user may change them in the preview's page setup afterwards.
void setGridPageMargins(QPagedPaintDevice& device);

// Prints the grid's rows onto the device page by page; answers the number of pages.
int printGrid(const DataGrid& grid, const QString& header, QPagedPaintDevice& device);
// Prints a sheet grid with every row and column, over as many pages as it takes (the leading
// columns as printedTable takes them).
int printGrid(const FlexGrid& grid, const QString& header, QPagedPaintDevice& device, int leadingColumns = -1);

// Shows the print preview of the grid with that header; the user prints from it.
void GridPreviewShow(const DataGrid& grid, const QString& header, QWidget* parent);

} // namespace orv
