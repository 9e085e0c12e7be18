#pragma once
#include <QHash>
#include <QWidget>
#include <functional>
#include <optional>

#include "windowkit/gui/window_shell.h"
#include "common/sheets/xlsx_writer.h"
#include "db/recordset.h"
#include "stock/rests_comparison.h"

class QPrinter;

namespace orv {

class Context;
class FlexGrid;
namespace ribbon {
class RibbonBar;
class RibbonTab;
} // namespace ribbon

// "RestsPointCompare", "Compare Rests by Departments": a report's rows as a pivot of goods by
// department in one of five variants, computed by the database. The category column merges;
// the variants of single measures carry a grand total and a subtotal per category; the full
// comparison has three heading rows (department, measure, currency). Zeros do not show. The
// grid prints itself as text, every row and column over as many pages as it takes with the
// goods beside the departments on each, and is written to an .xlsx workbook with its heading
// rows and merges. Once a comparison is built, the main ribbon carries the window's tab
// ("Compare Rests by Departments", group "Report Tools") with Print and Export to Microsoft
// Excel until the window unloads.
class RestsPointCompare : public QWidget {
    Q_OBJECT
public:
    static const QString kName;
    using SaveAsker = std::function<QString(const QString& title, const QString& suggested)>;
    using PrinterAsker = std::function<bool(QPrinter& printer)>;

    explicit RestsPointCompare(Context& ctx, WindowShell& shell = detachedShell(), QWidget* parent = nullptr);
    ~RestsPointCompare() override;

    // Builds the comparison of the report's rows in the variant (0 to 4; any other number is
    // refused with nothing built). An empty report leaves the window empty.
    void LoadData(const ComparisonSource& source, int variant);
    // The rows of a later run of the report while the window is open: the tips read them from
    // now on, and the comparison shown stays the one built when the window loaded.
    void replaceSource(const ComparisonSource& source) { m_source = source; }
    void FlexPrint();
    void FlexToXLS();
    // The tip over a grid cell: the sale price (variants 0 and 2) or the quantity (1) of the
    // goods item at the column's department; "" elsewhere.
    QString cellTip(int row, int col) const;

    void setSaveAsker(SaveAsker asker) { m_askSave = std::move(asker); }
    void setPrinterAsker(PrinterAsker asker) { m_askPrinter = std::move(asker); }
    FlexGrid* grid() const { return m_grid; }
    int headerRows() const { return m_headerRows; }
    ribbon::RibbonTab* ribbonTab() const { return m_tab; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(Recordset& pivot);
    struct Totals {
        QList<double> grand;
        QHash<QString, QList<double>> byCategory;
    };
    Totals totalsOf(Recordset& pivot) const;
    void addTotalRow(const QString& caption, const QList<double>& sums);
    QString valueText(const ComparisonColumn& column, const QVariant& value) const;
    QList<SheetMerge> headerMerges() const;
    void addRibbonTab();
    void removeRibbonTab();
    void unload();

    Context& m_ctx;
    WindowShell& m_shell;
    ribbon::RibbonTab* m_tab = nullptr;
    FlexGrid* m_grid = nullptr;
    ComparisonSource m_source;
    ComparisonQuery m_query;
    std::optional<ComparisonVariant> m_variant;
    QStringList m_departments;
    int m_headerRows = 1;
    SaveAsker m_askSave;
    PrinterAsker m_askPrinter;
    bool m_unloaded = false;
};

} // namespace orv
