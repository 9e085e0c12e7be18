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

// The report viewer as the command-bar events reach it: each call acts on the viewer while one
// is loaded and does nothing otherwise.
class ViewerOnRibbon {
public:
    virtual ~ViewerOnRibbon() = default;
    // -2 the whole page, -1 the page width, otherwise a percentage.
    virtual void setZoom(int zoom) = 0;
    // The pages of the report on view; 0 without one.
    virtual int pageCount() = 0;
    // Shows the page with this index (from 0).
    virtual void showPage(int page) = 0;
    // A click in the style gallery: the style its selected item stands for.
    virtual void chooseStyle(ribbon::RibbonControl& control) = 0;
};

// The report designer as the command-bar events reach it, while one is loaded.
class DesignerOnRibbon {
public:
    virtual ~DesignerOnRibbon() = default;
    // A designer command, executed by its control (null for a key).
    virtual void menuExecute(ribbon::RibbonControl* control) = 0;
    // Fills the paper-size pop-up with the current printer's sizes.
    virtual void fillPaperSizes(ribbon::CommandBar& bar) = 0;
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

    // Where the viewer's and designer's controls go; null: nowhere. They outlive the events.
    void setReportViewer(ViewerOnRibbon* viewer) { m_viewer = viewer; }
    void setReportDesigner(DesignerOnRibbon* designer) { m_designer = designer; }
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
    ViewerOnRibbon* m_viewer = nullptr;
    DesignerOnRibbon* m_designer = nullptr;
    std::function<void(double, int)> m_revaluate;
    QLineEdit* m_pageNumber;
};

// The leading whole number of a text (after blanks), 0 when it starts with none.
int leadingNumber(const QString& text);

} // namespace orv::MenuCompiler
