#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "windowkit/program_window.h"
#include "windowkit/window_interfaces.h"
#include "db/error.h"

class QDialog;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace orv {

class WindowRegistry;

// A window that exists on its own (the main window, a dialog a caller made) known to the
// registry by its design name while it lives. It belongs to its widget and detaches itself
// when the widget goes. Unloading closes the widget, unless the window unloads in its own way.
class AttachedWindow : public QObject, public ProgramWindow {
    Q_OBJECT
public:
    AttachedWindow(WindowRegistry& registry, QWidget* widget, const QString& name, std::function<void()> unload = {});
    ~AttachedWindow() override;

    QString windowName() const override { return m_name; }
    bool isLoaded() const override;
    void showWindow() override;
    void repaintWindow() override;
    void unloadWindow() override;

private:
    WindowRegistry& m_registry;
    std::weak_ptr<void> m_registryAlive;
    QPointer<QWidget> m_widget;
    QString m_name;
    std::function<void()> m_unload;
    bool m_unloaded = false;
};

// A window commands show by name that exists once: made on its first show as a child window
// of the main window's workspace (or as a window of its own without a workspace), and gone
// when it is closed. A window that reloads on every show implements LoadsData itself; this
// passes the call on.
class WidgetWindow : public ProgramWindow, public LoadsData, public HoldsTyping {
public:
    using Maker = std::function<QWidget*()>;
    WidgetWindow(const QString& name, Maker make, QMdiArea* workspace);
    ~WidgetWindow() override;

    QString windowName() const override { return m_name; }
    bool isLoaded() const override { return !m_widget.isNull(); }
    void showWindow() override;
    // A dialog runs its own event loop until it closes; any other window is shown application
    // modal.
    void showModal() override;
    void repaintWindow() override;
    void unloadWindow() override;
    void applySkin() override;
    // Raises when the window has no data load routine of its own.
    void LoadData() override;
    // The typing its widget's watcher (UnsavedWork) knows of; none without one.
    bool hasUnsavedTyping() const override;
    QString typingCaption() const override;
    bool saveTyping() override;
    void dropTyping() override;

    QWidget* widget() const { return m_widget; }

private:
    void make(bool inWorkspace);

    QString m_name;
    Maker m_make;
    QPointer<QMdiArea> m_workspace;
    QPointer<QWidget> m_widget;
    QPointer<QMdiSubWindow> m_sub;
};

// A card window that opens on the record a command gives it: its widget is made for the record
// last given.
class RecordWindow : public WidgetWindow, public OpensOnRecord {
public:
    using RecordMaker = std::function<QWidget*(int record)>;
    RecordWindow(const QString& name, RecordMaker make, QMdiArea* workspace);

    void openOn(int record) override { m_record = record; }
    int record() const { return m_record; }

private:
    int m_record = 0;
};

// The widget of a window made by a WidgetWindow, as its own class; raises when it is closed.
template <class W>
W& widgetOf(const WidgetWindow& window)
{
    auto* w = qobject_cast<W*>(window.widget());
    if (!w)
        throw errors::objectClosed();
    return *w;
}

// Closes a child window together with its frame in the workspace (or alone outside one).
void closeWithFrame(QWidget* window);
// Hides it the same way, to be shown again as it is.
void hideWithFrame(QWidget* window);

// A modal picker made anew for every opening, over the main window, and gone when it closes.
// `make` receives the parent the dialog is to have.
class PickerWindow : public ProgramWindow {
public:
    using Maker = std::function<QDialog*(QWidget* parent)>;
    PickerWindow(const QString& name, Maker make, QMdiArea* workspace);
    ~PickerWindow() override;

    QString windowName() const override { return m_name; }
    bool isLoaded() const override { return !m_dialog.isNull(); }
    void showWindow() override { showModal(); }
    void showModal() override;
    void unloadWindow() override;

protected:
    // The dialog as it closed, before it goes.
    virtual void closed(QDialog&) {}

private:
    QString m_name;
    Maker m_make;
    QPointer<QMdiArea> m_workspace;
    QPointer<QDialog> m_dialog;
};

// The dialog of a record picker: what was chosen in it when it closed.
class ChoosesRecord {
public:
    virtual ~ChoosesRecord() = default;
    virtual std::optional<int> chosenRecord() const = 0;
};

// A picker that answers its choice (the client selector): its dialog is made for the caller's
// record and read for the chosen one as it closes.
class RecordPickerWindow : public PickerWindow, public PicksRecord {
public:
    using RecordMaker = std::function<QDialog*(QWidget* parent, int current)>;
    RecordPickerWindow(const QString& name, RecordMaker make, QMdiArea* workspace);

    std::optional<int> pickRecord(int current) override;

protected:
    void closed(QDialog& dialog) override;

private:
    int m_current = 0;
    std::optional<int> m_chosen;
};

} // namespace orv
