#pragma once
#include <QString>

namespace orv {

// A window of the program as commands and start-up reach it: by its design name. Windows
// implement it (the widget side does so in windowkit/gui), tests fake it; the core never sees a
// widget. Further abilities that commands call (reloading, requerying, the selection ...) are
// small interfaces of their own beside this one.
class ProgramWindow {
public:
    virtual ~ProgramWindow() = default;

    // The design name the window is known by ("main_form", "nakl_list", "orv" ...).
    virtual QString windowName() const = 0;
    // Whether the window is loaded (made and not yet unloaded).
    virtual bool isLoaded() const = 0;
    // Shows the window modeless: loads it when it is not loaded, brings it to the front.
    virtual void showWindow() = 0;
    // Shows the window modally, owned by the main window; returns when it closes.
    virtual void showModal() { showWindow(); }
    // Paints the window at once.
    virtual void repaintWindow() {}
    // Unloads the window (its own unload step runs).
    virtual void unloadWindow() = 0;
    // The window goes with the program: a window that outlives its documents (and only hides
    // when closed) closes its document and stores its layout here.
    virtual void unloadWithProgram() { unloadWindow(); }
    // Makes the window take the current colour scheme (a window shown for the first time).
    virtual void applySkin() {}
};

// A window that keeps its data in a public load routine, which reloads it from the working
// state (the current document, goods item, department, DoMenuCmd). The windows that reload on
// every show implement it.
class LoadsData {
public:
    virtual ~LoadsData() = default;
    virtual void LoadData() = 0;
};

} // namespace orv
