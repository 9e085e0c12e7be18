#pragma once

namespace orv {

class Context;
class MainWindow;
class WindowRegistry;

// Defines the settings window "settingsForm" in the registry: made afresh for each showing, as a
// dialog owned by the main window, with the main window's shop-server timer and its active child
// window's re-layout.
void defineSettingsWindow(WindowRegistry& windows, Context& ctx, MainWindow* mainWindow);

} // namespace orv
