#pragma once
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "reports/report_on_air.h"
#include "reports/report_variants.h"

class QLabel;
class QPushButton;
class QSplitter;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace orv {

class Context;
class ReportViewerRibbon;
struct ReportPrinters;
namespace report {
class ReportPageView;
struct ReportDocument;
}

// Prints a finished report on the printer of that device name (the default one for ""); a
// printer that is not installed is told to the user (it is theirs to fix, not a fault), and
// the answer is false; true when the pages went to the printer.
bool printShownReport(Context& ctx, const report::ReportDocument& document, const QString& printerName);

// The report viewer: the last report run, page by page, with its printing and its PDF copy,
// and beside it the report's other variants of the interface language, from which "Show
// Report" (or a double-click) runs the report again. Each such run stores the viewer's colour
// style with the variant: the standard look (0) until a style is chosen in the gallery, then
// that one for every later run from this viewer; the side pane keeps its width and whether it was hidden. The
// report's table of contents stands left of the pages while the workstation asks for it
// (TOCVisible); a click on an entry shows its page. While the viewer is the active window the
// ribbon shows its tab; a right click over the report opens the menu of its commands.
class ReportViewer : public QWidget {
    Q_OBJECT
public:
    // Runs the report again with the variant and the viewer's style.
    using Rerun = std::function<void(const ReportVariant& variant, int style)>;

    explicit ReportViewer(Context& ctx, QWidget* parent = nullptr);
    ~ReportViewer() override;
    void setRerun(Rerun rerun) { m_rerun = std::move(rerun); }
    // The ribbon tab and context menu the viewer shows, and the printers they list.
    void setRibbon(std::shared_ptr<ReportViewerRibbon> ribbon, std::function<ReportPrinters()> printers);

    void setReport(const ReportShown& shown);
    // Lets the report it shows go (a report printed straight away is not left on the screen).
    void clear();
    const ReportShown& shown() const { return m_shown; }
    report::ReportPageView& pageView() const { return *m_view; }

    void printReport();
    void savePdf(const QString& path);

    // The variants of the report on view, the default one selected.
    void vid_rep_fill();
    const QList<ReportVariant>& variants() const { return m_variants; }
    int selectedVariantRow() const;
    void selectVariantRow(int row);
    // "Show Report": the selected variant becomes the report's default and runs.
    void btnFinish_Click();
    // The style gallery's choice: kept for this viewer's later runs, and the report runs.
    void chooseStyle(int style);
    QTableWidget* variantGrid() const { return m_grid; }
    QWidget* variantPane() const { return m_pane; }
    QSplitter* splitter() const { return m_split; }
    // The table of contents, shown or hidden as the workstation's TOCVisible says.
    void applyTocSetting();
    QTreeWidget* tocPane() const { return m_toc; }
    // The context menu of the report at the screen position.
    void showContextMenu(const QPoint& at);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updatePageLabel();
    void storePane();
    void fillToc();
    void watchActivation();


    Context& m_ctx;
    ReportShown m_shown;
    report::ReportPageView* m_view;
    QLabel* m_page;
    QSplitter* m_split;
    QTreeWidget* m_toc;
    std::shared_ptr<ReportViewerRibbon> m_ribbon;
    std::function<ReportPrinters()> m_printers;
    bool m_watchingActivation = false;
    QWidget* m_pane;
    QTableWidget* m_grid;
    QPushButton* m_finish;
    QList<ReportVariant> m_variants;
    Rerun m_rerun;
    int m_style = 0;
    bool m_paneRestored = false;
};

} // namespace orv
