/*
 * Finds the program's windows by name and carries out the steps that show them, settle their
 * unsaved typing and end the program. A lookup tries attached windows first, then the defined
 * entries, whose window is made on first request and owned by its entry. FormShowRefresh builds on
 * that lookup: it shows the window, reloads it if its name is listed, then tells the listeners. An
 * unload is bracketed by beginUnload and endUnload, and a window between the two no longer counts
 * as loaded. UnloadAllForms does not call settleUnsavedTyping, so a caller that wants the question
 * must ask it beforehand.
 */
#include "windowkit/window_registry.h"
#include "windowkit/window_interfaces.h"

#include "db/error.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

#include <cstdlib>

namespace orv {

struct WindowRegistry::Defined {
    QString name;
    Maker maker;
    // Null until window() first asks for it. The entry owns it, so pointers handed out last only
    // until the name is redefined or the registry goes.
    std::unique_ptr<ProgramWindow> made;
};

namespace {

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The windows whose public load routine runs on every show, in the order they are told apart.
const QStringList& reloadingWindows()
{
    // A window listed here must implement LoadsData, or FormShowRefresh raises after showing it.
    static const QStringList names{QStringLiteral("nakl_list"), QStringLiteral("nakl_prihod"), QStringLiteral("nakl_rashod"),
                                   QStringLiteral("tovar_form"), WindowNames::StockRegister, QStringLiteral("LogViewer"),
                                   QStringLiteral("akt_per"), QStringLiteral("Order"), QStringLiteral("ProdAct"),
                                   WindowNames::PointList,       WindowNames::UserList};
    return names;
}

// Translation keys of the window names, as the user reads them in "not available yet".
const QString kWindowNameForm = QStringLiteral("orv");
const QString kWindowNameField = QStringLiteral("WindowName");

// Unloads a window unless it is gone already or its unload is under way.
void unloadIfLoaded(WindowRegistry& windows, const QString& name)
{
    if (ProgramWindow* w = windows.loaded(name)) {
        windows.beginUnload(w);
        w->unloadWindow();
        windows.endUnload(w);
    }
}

} // namespace

WindowRegistry::WindowRegistry() = default;
WindowRegistry::~WindowRegistry() = default;

void WindowRegistry::define(const QString& name, Maker maker)
{
    for (auto& d : m_defined) {
        if (sameName(d->name, name)) {
            d->maker = std::move(maker);
            // Destroys the window made by the earlier maker; the next window() call makes one with
            // the new maker.
            d->made.reset();
            return;
        }
    }
    auto d = std::make_shared<Defined>();
    d->name = name;
    d->maker = std::move(maker);
    m_defined << d;
}

bool WindowRegistry::isDefined(const QString& name) const
{
    // Only names are compared, so asking does not make a window.
    for (const auto& d : m_defined)
        if (sameName(d->name, name))
            return true;
    for (const ProgramWindow* w : m_attached)
        if (sameName(w->windowName(), name))
            return true;
    return false;
}

void WindowRegistry::attach(ProgramWindow* window)
{
    if (window && !m_attached.contains(window))
        m_attached << window;
}

void WindowRegistry::detach(ProgramWindow* window)
{
    m_attached.removeAll(window);
    // A window may go in the middle of its own unload; clearing its mark here leaves no stale
    // pointer, and the endUnload that follows finds nothing to remove.
    m_unloading.removeAll(window);
}

ProgramWindow* WindowRegistry::window(const QString& name)
{
    for (ProgramWindow* w : m_attached)
        if (sameName(w->windowName(), name))
            return w;
    for (auto& d : m_defined) {
        if (!sameName(d->name, name))
            continue;
        // The maker runs again on the next lookup if it gave null, and callers treat that null as
        // a window not available yet.
        if (!d->made && d->maker)
            d->made = d->maker();
        return d->made.get();
    }
    return nullptr;
}

QList<ProgramWindow*> WindowRegistry::allWindows() const
{
    QList<ProgramWindow*> out = m_attached;
    for (const auto& d : m_defined)
        if (d->made)
            out << d->made.get();
    return out;
}

ProgramWindow* WindowRegistry::loaded(const QString& name) const
{
    // Matching uses the window's own windowName(), not the name it was defined under, so the two
    // must agree for a defined window to be found here.
    for (ProgramWindow* w : allWindows())
        if (sameName(w->windowName(), name) && !isUnloading(w) && w->isLoaded())
            return w;
    return nullptr;
}

QList<ProgramWindow*> WindowRegistry::loadedWindows() const
{
    QList<ProgramWindow*> out;
    for (ProgramWindow* w : allWindows())
        if (!isUnloading(w) && w->isLoaded())
            out << w;
    return out;
}

QStringList WindowRegistry::definedNames() const
{
    QStringList out;
    for (const auto& d : m_defined)
        out << d->name;
    return out;
}

void WindowRegistry::beginUnload(ProgramWindow* window)
{
    m_unloading << window;
}

void WindowRegistry::windowShown(const QString& name)
{
    for (const auto& listener : m_shownListeners)
        listener(name);
}

void WindowRegistry::endUnload(ProgramWindow* window)
{
    m_unloading.removeOne(window);
}

bool WindowRegistry::isUnloading(const ProgramWindow* window) const
{
    return m_unloading.contains(window);
}

namespace MenuCompiler {

bool reloadsOnShow(const QString& name)
{
    return reloadingWindows().contains(name, Qt::CaseInsensitive);
}

void sayNotAvailableYet(Context& ctx, const QString& what)
{
    ShowMessage(ctx, Msg::NotAvailableYet, {TranslateWord(ctx, what, kWindowNameForm, kWindowNameField)});
}

bool FormShowRefresh(Context& ctx, WindowRegistry& windows, const QString& name)
{
    ProgramWindow* w = windows.window(name);
    if (!w) {
        sayNotAvailableYet(ctx, name);
        return false;
    }
    // Read before showWindow(), which may load the window and so hide that this is its first show.
    const bool wasLoaded = w->isLoaded();
    w->showWindow();
    if (reloadsOnShow(name)) {
        w->repaintWindow();
        auto* loader = dynamic_cast<LoadsData*>(w);
        if (!loader)
            throw errors::unspecified(QStringLiteral("The window %1 has no data load routine.").arg(name));
        loader->LoadData();
    }
    if (!wasLoaded)
        w->applySkin();
    // Told last, so a listener such as the recent-documents list reads the window after its
    // reload; if LoadData raises, the listeners hear nothing.
    windows.windowShown(name);
    return true;
}

bool FormShowModal(Context& ctx, WindowRegistry& windows, const QString& name)
{
    ProgramWindow* w = windows.window(name);
    if (!w) {
        sayNotAvailableYet(ctx, name);
        return false;
    }
    const bool wasLoaded = w->isLoaded();
    // The scheme goes on before the show because showModal() holds control while the dialog is
    // open. Listeners are not told of a modal show.
    if (!wasLoaded)
        w->applySkin();
    w->showModal();
    return true;
}

bool settleUnsavedTyping(Context& ctx, WindowRegistry& windows, bool mayStay)
{
    QList<HoldsTyping*> typed;
    QStringList captions;
    for (ProgramWindow* window : windows.loadedWindows())
        if (auto* holds = dynamic_cast<HoldsTyping*>(window); holds && holds->hasUnsavedTyping()) {
            typed << holds;
            captions << holds->typingCaption();
        }
    if (typed.isEmpty())
        return true;
    const int answer = ShowMessage(ctx, Msg::UnsavedTypingOnExit, {typed.size(), captions.join(QStringLiteral(", "))},
                                   (mayStay ? vbYesNoCancel : vbYesNo) | vbQuestion);
    if (answer == vbCancel)
        return false;
    // Windows are settled one by one, and earlier saves are not undone. With three windows, answer
    // Yes and the second refusing: if the user may stay, the first is saved, the second comes
    // forward with its typing, the third is untouched and the answer is false. If not, the second
    // is shown, its typing dropped, the third still gets its save, and the answer is true. On No,
    // saveTyping() is not called at all.
    for (int i = 0; i < typed.size(); ++i) {
        if (answer == vbYes && !typed[i]->saveTyping()) {
            // A cross-cast: HoldsTyping knows nothing of showing, but the same object is also a
            // ProgramWindow.
            if (auto* window = dynamic_cast<ProgramWindow*>(typed[i]))
                window->showWindow();
            // What could not be saved is not lost without a word when nothing can stop the end.
            if (mayStay)
                return false;
        }
        typed[i]->dropTyping();
    }
    return true;
}

void UnloadAllForms(UiHost& ui, WindowRegistry& windows)
{
    unloadIfLoaded(windows, WindowNames::ConnectionDialog);
    unloadIfLoaded(windows, WindowNames::SettingsDialog);
    // The main window's own unload step comes back here; by then it counts as unloading and
    // is left alone, and that nested call ends the program.
    unloadIfLoaded(windows, WindowNames::MainWindow);
    // When the main window's unload comes back here, the nested call runs these lines; otherwise
    // the outer call does.
    unloadIfLoaded(windows, WindowNames::ReportViewer);
    unloadIfLoaded(windows, WindowNames::ReportWizard);
    ui.terminate(0);
    std::abort();  // terminate() never returns
}

} // namespace MenuCompiler

} // namespace orv
