#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

class QTimer;
class QWidget;

namespace orv {

class Paths;
class WindowRegistry;

// What the settings window reaches of the program around it. The program's lives beside the
// window's definition; tests give a fake.
class SettingsSurroundings {
public:
    virtual ~SettingsSurroundings() = default;

    // The main window's timer of the shop server's import cycle, off while the window is open;
    // null when there is no main window.
    virtual QTimer* serverCycle() = 0;
    // The windows the partner picker shows ("ClientSelector") and the connection dialog joins;
    // null when there are none (the picker then says so).
    virtual WindowRegistry* windows() = 0;
    // The main window's active child window lays itself out again after Apply.
    virtual void relayoutActiveWindow() = 0;
    // Clears the whole database ("Clear Database"); the program ends after it ran.
    virtual void clearDatabase() = 0;
    // Replicates the whole catalogue from the franchise service, by time or by barcodes.
    virtual void fullReplication(bool byBarcodes) = 0;
};

// The dialogs the settings window asks the user's choices with. `StandardSettingsChoosers` shows
// the standard ones; tests answer in their place.
class SettingsChoosers {
public:
    virtual ~SettingsChoosers() = default;

    // A folder, "" when cancelled.
    virtual QString chooseFolder(QWidget* owner, const QString& title) = 0;
    // A colour starting from `start`, none when cancelled.
    virtual std::optional<QColor> chooseColour(QWidget* owner, const QColor& start, const QString& title) = 0;
    // A font starting from `start`, none when cancelled.
    virtual std::optional<QFont> chooseFont(QWidget* owner, const QFont& start, const QString& title) = 0;
    // A picture file to open, "" when cancelled.
    virtual QString choosePicture(QWidget* owner, const QString& title, const QString& filter) = 0;
};

// The standard folder, colour, font and file dialogs.
class StandardSettingsChoosers final : public SettingsChoosers {
public:
    explicit StandardSettingsChoosers(const Paths& paths) : m_paths(paths) {}
    QString chooseFolder(QWidget* owner, const QString& title) override;
    std::optional<QColor> chooseColour(QWidget* owner, const QColor& start, const QString& title) override;
    std::optional<QFont> chooseFont(QWidget* owner, const QFont& start, const QString& title) override;
    QString choosePicture(QWidget* owner, const QString& title, const QString& filter) override;

private:
    const Paths& m_paths;
};

} // namespace orv
