#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "windowkit/program_window.h"
#include "workstation/window_names.h"

namespace orv {

class Context;
class UiHost;

// The program's windows by design name. A window that exists once is defined with a maker and
// made on its first show; a window that exists on its own (the main window, a dialog a caller
// made) is attached while it lives. Names are matched without regard to letter case.
class WindowRegistry {
public:
    using Maker = std::function<std::unique_ptr<ProgramWindow>()>;

    WindowRegistry();
    ~WindowRegistry();
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    // A window commands show by name; a second definition of a name replaces the first (and
    // drops the window made by it).
    void define(const QString& name, Maker maker);
    bool isDefined(const QString& name) const;
    // A window that exists on its own; the caller detaches it before it goes (while the
    // registry lives: lifetime() tells).
    void attach(ProgramWindow* window);
    void detach(ProgramWindow* window);
    std::weak_ptr<void> lifetime() const { return m_lifetime; }

    // The window of that name: the attached one, else the defined one (made now when it was
    // not made yet); null when the name has no window.
    ProgramWindow* window(const QString& name);
    // The first loaded window of that name, null when none is loaded. A window whose unload
    // is under way no longer counts as loaded.
    ProgramWindow* loaded(const QString& name) const;
    // Every loaded window, attached ones first; and the names of the windows defined (those the
    // program has built, whether made yet or not).
    QList<ProgramWindow*> loadedWindows() const;
    QStringList definedNames() const;

    // Listeners told, with its name, of every window FormShowRefresh has shown (and reloaded).
    void onShown(std::function<void(const QString& name)> listener) { m_shownListeners.append(std::move(listener)); }
    void windowShown(const QString& name);

    // Marks a window whose unload is under way (its unload step may end the program through
    // UnloadAllForms, which must not unload it a second time).
    void beginUnload(ProgramWindow* window);
    void endUnload(ProgramWindow* window);
    bool isUnloading(const ProgramWindow* window) const;

private:
    struct Defined;
    QList<ProgramWindow*> allWindows() const;

    QList<std::shared_ptr<Defined>> m_defined;
    QList<ProgramWindow*> m_attached;
    QList<const ProgramWindow*> m_unloading;
    QList<std::function<void(const QString&)>> m_shownListeners;
    std::shared_ptr<void> m_lifetime = std::make_shared<int>(0);
};

namespace MenuCompiler {

// Tells the user that a window or routine is not built yet, naming it (translated as a window
// name of the main window).
void sayNotAvailableYet(Context& ctx, const QString& what);

// The one way a command opens a window: shows it modeless (loading it when needed, or only
// bringing it to the front); the document journal, the two waybill editors, the act and order
// windows (on the same kept frame), the goods card,
// the stock register and the audit journal viewer then reload their data (LoadData) on every
// show; a window shown for the first time takes the colour scheme. A name that has no window
// yet shows message "not available yet" naming it, changes nothing and answers false. Errors
// of the window reach the caller.
bool FormShowRefresh(Context& ctx, WindowRegistry& windows, const QString& name);

// Shows a dialog modally; a name that has no window yet says so. Answers whether it was shown.
bool FormShowModal(Context& ctx, WindowRegistry& windows, const QString& name);

// Whether a window of that name reloads on every show.
bool reloadsOnShow(const QString& name);

// Before the program ends: the windows that hold typing not saved are named in one question.
// Yes saves each (a save refused brings its window forward and answers false: the program
// stays); No lets every one go without its typing. With `mayStay` the question has Cancel,
// which answers false and keeps everything; without it (an end nothing can stop) it asks Yes or
// No only. True when the program may end; true at once when no window holds typing.
bool settleUnsavedTyping(Context& ctx, WindowRegistry& windows, bool mayStay);

// Ends the program in order: the first connection dialog and the settings dialog are
// unloaded, then the main window (whose own unload step comes back here, and is not unloaded
// a second time), then the report viewer and the report wizard; then the program ends at once
// (UiHost::terminate), other windows discarded with it.
[[noreturn]] void UnloadAllForms(UiHost& ui, WindowRegistry& windows);

} // namespace MenuCompiler

} // namespace orv
