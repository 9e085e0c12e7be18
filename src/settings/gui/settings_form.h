#pragma once
#include <QColor>
#include <QDialog>
#include <QFont>
#include <QHash>
#include <QPointer>
#include <functional>
#include <optional>

#include "settings/settings_model.h"
#include "settings/settings_pages.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;
class QVBoxLayout;

namespace orv {

class Context;
class TaskPanel;
class WindowRegistry;

// What the settings window reaches outside itself. Every chooser has a standard dialog unless
// a caller replaces it.
struct SettingsFormServices {
    // The main window's timer of the shop server's import cycle: off while the window is open.
    QTimer* serverCycle = nullptr;
    // The main window's active child window lays itself out again after Apply.
    std::function<void()> relayout;
    // The windows the partner picker shows ("ClientSelector") and the connection dialog joins.
    WindowRegistry* windows = nullptr;
    // A folder ("" for Cancel), a colour, a font, a picture file ("" for Cancel).
    std::function<QString(QWidget* owner, const QString& title)> chooseFolder;
    std::function<std::optional<QColor>(QWidget* owner, const QColor& start, const QString& title)> chooseColour;
    std::function<std::optional<QFont>(QWidget* owner, const QFont& start, const QString& title)> chooseFont;
    std::function<QString(QWidget* owner, const QString& title, const QString& filter)> choosePicture;
    // The clearing of the whole database ("Clear Database"); the program ends after it ran.
    std::function<void()> clearDatabase;
    // The full replication of the catalogue from the franchise service, by time or by barcodes.
    std::function<void(bool byBarcodes)> fullReplication;
};

// The settings window "settingsForm": the workstation's settings on six pages of "Local
// Settings" and, for administrators, the business's on six pages of "Global Settings", chosen in
// a task panel that remembers the last page. "Apply" stores what changed and closes the window
// (unless a step failed or a new rate was not applied); "Cancel" closes it storing nothing.
// While it is open the shop server's import cycle rests; closing the window arms it again when
// the workstation runs as the shop server. While a revaluation runs, Apply and the rate are
// disabled and the window does not close.
class SettingsForm : public QDialog {
    Q_OBJECT
public:
    SettingsForm(Context& ctx, SettingsFormServices services, QWidget* owner = nullptr);
    ~SettingsForm() override;

    settings::SettingsModel& model() { return m_model; }
    // The page shown now (its container's name), "" while none is chosen.
    QString currentPage() const;
    // The container of a page ("param4" ...), null when the window has no such page.
    QWidget* page(const QString& container) const;
    TaskPanel* taskPanel() const { return m_panel; }

    void done(int result) override;

public slots:
    void wndTaskPanel_ItemClick(int group, int position);
    void btnApply_Click();
    void btnCancel_Click();
    void btnChangeConnection_Click();
    void btnTestFTPConnection_Click();
    void btnTranslator_Click();

private:
    struct Binding;
    void Form_Load();
    void CreateTaskPanel();
    void buildPages();
    QWidget* buildPage(const settings::SettingsPage& page);
    void addKeyRow(QWidget* page, QVBoxLayout* rows, const settings::SettingKey& key);
    void addPageTools(QWidget* page, QVBoxLayout* rows, const QString& container);
    QWidget* makeControl(QWidget* page, const settings::SettingKey& key);
    QWidget* withButton(QWidget* page, QWidget* box, const QString& buttonName, std::function<void()> onClick);
    QWidget* makeReserveGrid(QWidget* page);
    QWidget* makeConnectionFrames(QWidget* page);
    void edit(const QString& key, const QVariant& state);
    void show(const QString& key);
    void showAll();
    void applyEnabling();
    void showConnection();
    void showPicture(const QString& pathKey);
    void pickFolder(const settings::SettingKey& key);
    void pickPartner(const QString& key);
    void pickColour(const QString& key, const QString& control);
    void pickFont(const QString& prefix, const QString& control);
    void pickPicture(const QString& pathKey, const QString& titleControl);
    QFont fontOf(const QString& prefix) const;
    QString word(const QString& base, const QString& control = QString()) const;

    Context& m_ctx;
    SettingsFormServices m_services;
    settings::SettingsModel m_model;
    TaskPanel* m_panel = nullptr;
    QStackedWidget* m_pages = nullptr;
    QWidget* m_noPage = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_cancel = nullptr;
    QHash<QString, QWidget*> m_containers;
    QHash<QString, std::function<void()>> m_show;
    QHash<QString, QWidget*> m_controls;
    bool m_timerWasArmed = false;
};

} // namespace orv
