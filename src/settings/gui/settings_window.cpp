#include "settings/gui/settings_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <memory>

#include "windowkit/gui/widget_windows.h"
#include "windowkit/window_registry.h"
#include "exchange/web/catalogue_replication.h"
#include "maintenance/gui/database_services.h"
#include "settings/gui/settings_form.h"
#include "shell/gui/main_window.h"

namespace orv {

namespace {

// Asks the main window's active child window to lay itself out again, when it can.
void relayoutActiveWindow(MainWindow* mainWindow)
{
    QMdiSubWindow* sub = mainWindow && mainWindow->mdiArea() ? mainWindow->mdiArea()->activeSubWindow() : nullptr;
    QWidget* child = sub ? sub->widget() : nullptr;
    if (child && child->metaObject()->indexOfMethod("Form_Resize()") >= 0)
        QMetaObject::invokeMethod(child, "Form_Resize");
}

// The settings window's surroundings in the program: the main window's cycle and active child,
// the window registry, the clearing of the database and the catalogue's replication.
class ProgramSettingsSurroundings final : public SettingsSurroundings {
public:
    ProgramSettingsSurroundings(WindowRegistry& windows, Context& ctx, MainWindow* mainWindow)
        : m_windows(windows), m_ctx(ctx), m_mainWindow(mainWindow)
    {
    }

    QTimer* serverCycle() override { return m_mainWindow ? m_mainWindow->serverCycleTimer() : nullptr; }
    WindowRegistry* windows() override { return &m_windows; }
    void relayoutActiveWindow() override { orv::relayoutActiveWindow(m_mainWindow); }
    void clearDatabase() override { orv::clearDatabase(m_ctx); }
    void fullReplication(bool byBarcodes) override
    {
        MakeFullReplication(m_ctx, byBarcodes ? ReplicationMode::ByBarcodes : ReplicationMode::ByTime);
    }

private:
    WindowRegistry& m_windows;
    Context& m_ctx;
    MainWindow* m_mainWindow;
};

} // namespace

void defineSettingsWindow(WindowRegistry& windows, Context& ctx, MainWindow* mainWindow)
{
    auto surroundings = std::make_shared<ProgramSettingsSurroundings>(windows, ctx, mainWindow);
    windows.define(WindowNames::SettingsDialog, [surroundings, &ctx, mainWindow] {
        return std::make_unique<WidgetWindow>(
            WindowNames::SettingsDialog,
            [surroundings, &ctx, mainWindow]() -> QWidget* { return new SettingsForm(ctx, *surroundings, mainWindow); },
            nullptr);
    });
}

} // namespace orv
