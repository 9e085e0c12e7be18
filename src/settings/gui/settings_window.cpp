#include "settings/gui/settings_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>

#include "commands/gui/widget_windows.h"
#include "commands/window_registry.h"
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

} // namespace

void defineSettingsWindow(WindowRegistry& windows, Context& ctx, MainWindow* mainWindow)
{
    windows.define(WindowNames::SettingsDialog, [&windows, &ctx, mainWindow] {
        return std::make_unique<WidgetWindow>(
            WindowNames::SettingsDialog,
            [&windows, &ctx, mainWindow]() -> QWidget* {
                SettingsFormServices services;
                services.serverCycle = mainWindow ? mainWindow->serverCycleTimer() : nullptr;
                services.relayout = [mainWindow] { relayoutActiveWindow(mainWindow); };
                services.windows = &windows;
                services.clearDatabase = [&ctx] { clearDatabase(ctx); };
                services.fullReplication = [&ctx](bool byBarcodes) {
                    MakeFullReplication(ctx, byBarcodes ? ReplicationMode::ByBarcodes : ReplicationMode::ByTime);
                };
                return new SettingsForm(ctx, services, mainWindow);
            },
            nullptr);
    });
}

} // namespace orv
