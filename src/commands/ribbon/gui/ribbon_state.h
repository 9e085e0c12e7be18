#pragma once
#include "commands/ribbon/control_state.h"

#include <functional>

namespace orv {
class CommandRegistry;
class Context;
} // namespace orv

namespace orv::ribbon {
class CommandBar;
class CommandBars;
class RibbonControl;
} // namespace orv::ribbon

namespace orv::MenuCompiler {

// What the open windows tell the walk about what the user works on.
class WindowsOnView {
public:
    virtual ~WindowsOnView() = default;
    // The document the commands act on: the active window's, 0 for none.
    virtual int activeDocument() const = 0;
    // Adds what the open windows answer (active window, viewer, grid, trees) to the inputs of a
    // walk.
    virtual void addInputs(ControlStateInputs& in) const = 0;
};

// Keeps the enabled and checked state of the command-bar controls in step with what the user
// works on. The state of a command is its registry command's, so every control with its id
// shows it; a context menu's own controls take it directly as well.
class ControlStateWalk {
public:
    // The current document and what the windows answer come from `windows`; the working state,
    // the clipboard and the lookups are read here.
    ControlStateWalk(Context& ctx, CommandRegistry& commands, ribbon::CommandBars& bars, const WindowsOnView& windows);

    // The full refresh: reads the current document's approval and type once, then walks every
    // tab's groups, the tab row, the quick access and the application menu. Nothing is
    // reported: a step that fails is skipped.
    void MenuUpdate();
    // Refreshes the controls of one bar and of the sub-bars of its controls, with the document
    // state of the last full refresh. An error ends the walk and reaches the caller.
    void BarControlsUpdate(ribbon::CommandBar& bar);
    void MenuItemUpdate(ribbon::RibbonControl& control, const ControlStateInputs& in);

    // The current document as the last full refresh read it.
    bool activeDocApproved() const { return m_docApproved; }
    int activeDocType() const { return m_docType; }

    // Shows the page on view (rule of the report viewer) in the page-number box; set by the
    // owner of the box. Called with the page number counted from 1.
    void setPageNumberBox(std::function<void(int pageNumber)> show) { m_showPage = std::move(show); }

private:
    ControlStateInputs inputs();
    void walk(ribbon::CommandBar& bar, const ControlStateInputs& in);

    Context& m_ctx;
    CommandRegistry& m_commands;
    ribbon::CommandBars& m_bars;
    const WindowsOnView& m_windows;
    std::function<void(int)> m_showPage;
    int m_doc = 0;
    bool m_docApproved = false;
    int m_docType = -1;
};

} // namespace orv::MenuCompiler
