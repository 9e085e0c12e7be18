#pragma once
#include <QWidget>

#include "reports/report_on_air.h"

class QLabel;

namespace orv {

class Context;
namespace report {
class ReportPageView;
struct ReportDocument;
}

// Prints a finished report on the printer of that device name (the default one for ""); a
// printer that is not installed is told to the user (it is theirs to fix, not a fault).
void printShownReport(Context& ctx, const report::ReportDocument& document, const QString& printerName);

// The report viewer: the last report run, page by page, with its printing and its PDF copy.
class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(Context& ctx, QWidget* parent = nullptr);

    void setReport(const ReportShown& shown);
    // Lets the report it shows go (a report printed straight away is not left on the screen).
    void clear();
    const ReportShown& shown() const { return m_shown; }
    report::ReportPageView& pageView() const { return *m_view; }

    void printReport();
    void savePdf(const QString& path);

private:
    void updatePageLabel();

    Context& m_ctx;
    ReportShown m_shown;
    report::ReportPageView* m_view;
    QLabel* m_page;
};

} // namespace orv
