#pragma once
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <functional>

#include "settings/settings_model.h"
#include "settings/settings_pages.h"
#include "settings/gui/settings_surroundings.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;
class QVBoxLayout;

namespace orv {

class Context;
class TaskPanel;
class WindowRegistry;

// The settings window "settingsForm": the workstation's settings on six pages of "Local
// Settings" and, for administrators, the business's on six pages of "Global Settings", chosen in
// a task panel that remembers the last page. "Apply" stores what changed and closes the window
// (unless a step failed or a new rate was not applied); "Cancel" closes it storing nothing.
// While it is open the shop server's import cycle rests; closing the window arms it again when
// the workstation runs as the shop server. While a revaluation runs, Apply and the rate are
// disabled and the window does not close.
class SettingsForm : public QDialog, private settings::ApplyingWindow {
    Q_OBJECT
public:
    // The window asks its choices with the standard dialogs, or with `choosers`.
    SettingsForm(Context& ctx, SettingsSurroundings& surroundings, QWidget* owner = nullptr);
    SettingsForm(Context& ctx, SettingsSurroundings& surroundings, SettingsChoosers& choosers, QWidget* owner = nullptr);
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
    // ApplyingWindow: the cycle stops and is not armed again on closing; the active window is
    // laid out again through the surroundings; Apply and the rate rest while a revaluation runs.
    void stopServerCycle() override;
    void relayout() override;
    void revaluationRunning(bool running) override;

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
    SettingsSurroundings& m_surroundings;
    StandardSettingsChoosers m_standardChoosers;
    SettingsChoosers& m_choosers;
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
