#pragma once
#include "windowkit/window_services.h"

class QWidget;

namespace orv {

class Context;
class WindowRegistry;

// The exports of the report in the viewer: the text file, the RTF document, the HTML page and the
// workbook ask for the file over `parent`, proposed in the data folder under the report's
// caption; the TIFF copy goes to the workstation's TIFF folder and answers its path.
class ReportExportDialogs final : public ReportExports {
public:
    ReportExportDialogs(Context& ctx, WindowRegistry& windows, QWidget* parent) : m_ctx(ctx), m_windows(windows), m_parent(parent) {}

    QString writeTiff() override;
    void exportWorkbook() override;
    void exportHtml() override;
    void exportRtf() override;
    void exportCsv() override;

private:
    Context& m_ctx;
    WindowRegistry& m_windows;
    QWidget* m_parent;
};

} // namespace orv
