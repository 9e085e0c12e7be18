#pragma once
#include "platform/ribbon/command_ids.h"

#include <QObject>

#include <functional>
#include <optional>

class QLineEdit;
class QWidget;

namespace orv::ribbon {
class CommandBar;
class CommandBars;
class RibbonControl;
} // namespace orv::ribbon

namespace orv::MenuCompiler {

// The report viewer as the command-bar events use it, while it is loaded.
struct ReportViewerRoute {
    // -2 the whole page, -1 the page width, otherwise a percentage.
    std::function<void(int zoom)> setZoom;
    std::function<int()> pageCount;
    // Shows the page with this index (from 0).
    std::function<void(int page)> showPage;
    // A click in the style gallery.
    std::function<void(ribbon::RibbonControl& control)> menuExecute;
};

struct ReportDesignerRoute {
    std::function<void(ribbon::RibbonControl* control)> menuExecute;
    // Fills the paper-size pop-up with the current printer's sizes.
    std::function<void(ribbon::CommandBar& bar)> fillPaperSizes;
};

// Where the events of the main window's command bars go: a control's execution (after the few
// commands that need the control itself) to the dispatcher, a hovered control's caption to the
// status bar, a pop-up about to open to whoever fills it. Also the page-number box that the
// report viewer's ribbon shows.
class CommandBarEvents : public QObject {
    Q_OBJECT
public:
    struct Routes {
        // The dispatcher, for every command but the revaluation percent.
        std::function<void(CommandId id, ribbon::RibbonControl* control)> dispatch;
        std::function<void(const QString& text)> statusText;
        // (word) -> the word translated for the main window's command bars.
        std::function<QString(const QString& word)> caption;
        std::function<void(const QString& procedure, const QString& description)> reportError;
    };

    CommandBarEvents(ribbon::CommandBars& bars, Routes routes, QWidget* site);

    // Set while the windows exist; empty when they are not loaded.
    void setReportViewer(std::optional<ReportViewerRoute> viewer) { m_viewer = std::move(viewer); }
    void setReportDesigner(std::optional<ReportDesignerRoute> designer) { m_designer = std::move(designer); }
    // The act editor's revaluation by a percentage with a rounding step (0 none, 1 to 5 for
    // 0.01 to 100).
    void setRevaluation(std::function<void(double percent, int rounding)> revaluate) { m_revaluate = std::move(revaluate); }

    // The main window's page-number box (hidden until the viewer shows it).
    QLineEdit* pageReportNumber() const { return m_pageNumber; }

    // The bars' executed control (or key), by its control id: here it becomes the command.
    void CommandBars_Execute(int controlId, ribbon::RibbonControl* control);
    void CommandBars_ControlSelected(ribbon::RibbonControl* control);
    void CommandBars_InitCommandsPopup(ribbon::CommandBar* bar);
    void PageReportNumber_Change();

private:
    void zoom(ribbon::RibbonControl& control);
    void revaluate(ribbon::RibbonControl& control);

    ribbon::CommandBars& m_bars;
    Routes m_routes;
    std::optional<ReportViewerRoute> m_viewer;
    std::optional<ReportDesignerRoute> m_designer;
    std::function<void(double, int)> m_revaluate;
    QLineEdit* m_pageNumber;
};

// The leading whole number of a text (after blanks), 0 when it starts with none.
int leadingNumber(const QString& text);

} // namespace orv::MenuCompiler
