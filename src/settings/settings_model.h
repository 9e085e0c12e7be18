#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "settings/setting_keys.h"

namespace orv {
class Context;
}

namespace orv::settings {

// An item of a pick list: its text and the number it stands for.
struct ListItem {
    QString text;
    int value = 0;
};

// The settings window as Apply sees it: what Apply does beside storing, through the window that
// owns the model and the main window around it. The settings window implements it.
class ApplyingWindow {
public:
    virtual ~ApplyingWindow() = default;

    // The shop server's import cycle stops (shop-server mode is left unchecked); nothing where
    // there is no cycle.
    virtual void stopServerCycle() = 0;
    // The main window's active child window lays itself out again.
    virtual void relayout() = 0;
    // The currency revaluation runs (true) or has ended (false).
    virtual void revaluationRunning(bool running) = 0;
};

// How Apply ended: the window closes, or stays open (a step failed, the rate was refused or its
// revaluation rolled back, or a posting transaction was open).
enum class ApplyEnd { Closes, StaysOpen };

// The settings window without its widgets: every key's control state, loaded from the two
// stores, changed through the window's controls and stored by Apply.
//
// The global keys belong to administrators: for anyone else they are neither shown, read nor
// written. Apply stores every key whose state changed since the window loaded and every key the
// stores do not hold as the window shows it (missing, kept in another form, a partner no longer
// valid), so that after one Apply every key the window showed is stored; a global key another
// workstation changed meanwhile and this one left alone keeps the other's value. The keys of
// one Apply are written in one transaction per database: a write that fails, or an end of the
// program halfway, leaves that database as it was before the Apply. A step that fails while
// loading or applying is passed over and listed; the list is reported once, and a failed Apply
// leaves the window open.
class SettingsModel {
public:
    explicit SettingsModel(Context& ctx);

    // Reads every key in scope, the language and unit lists and the names of the partners.
    // Shop, kitchen and shop-server mode exclude each other as they are loaded: of several
    // stored as on, the one loaded last stays on (and Apply stores the others as off).
    void load();
    bool administrator() const { return m_admin; }

    // The keys the window shows: all for an administrator, the workstation's own for others.
    const QList<const SettingKey*>& keys() const { return m_keys; }
    bool inScope(const QString& name) const;

    QVariant value(const QString& name) const { return m_state.value(name.toCaseFolded()); }
    QVariant loadedValue(const QString& name) const { return m_loaded.value(name.toCaseFolded()); }
    // Sets a control's state as the user's action does, with the rules that follow from it;
    // answers the names of every key whose state changed (the one set and those a rule changed).
    // A key out of scope, or a value the program cannot use, changes nothing.
    QStringList setValue(const QString& name, const QVariant& state);
    // Whether the key's state differs from what the window loaded.
    bool changed(const QString& name) const;

    const QList<ListItem>& languages() const { return m_languages; }
    const QList<ListItem>& units() const { return m_units; }
    // The name of a partner (the empty text for none or a point that no longer exists).
    QString partnerName(int pointNumber) const;

    // The failures of the last load or apply, one line each naming the key or step.
    const QStringList& failures() const { return m_failures; }
    // Reports the failures of the last load or apply once under the procedure's name; nothing
    // when there were none.
    void reportFailures(const QString& procedure) const;

    // Stores the keys due (see above): the global ones and the workstation's, each database's in
    // one transaction; the new language is announced (416) once they are committed; the values
    // the program holds are read afresh (the time of date change,
    // the price level names, the currency mode, the number format); then the shop server's
    // cycle stops unless shop-server mode is on, and the active window lays itself out again.
    // A new rate is refused before anything is written when it is not above zero, and is applied
    // last by the currency revaluation; declining it closes the window, a failure leaves it open
    // with the stored rate shown again. Then the terminal type, and message 511 while shop-server
    // mode is stored as on. Does nothing while a posting transaction is open.
    ApplyEnd apply(ApplyingWindow& window);

private:
    void loadKey(const SettingKey& key);
    // Whether Apply writes the key: changed, or not held by its store as shown.
    bool due(const SettingKey& key) const;
    // Writes the keys due among those `wanted` takes, each database's in one transaction, and
    // adds their names to `stored`; false, with nothing of them stored, when a write or a commit
    // failed (the failures say which).
    template <class Wanted>
    bool storeDue(Wanted&& wanted, QStringList& stored);
    void refreshHeld(const QStringList& stored);
    template <class Step>
    void step(const QString& what, Step&& body);

    Context& m_ctx;
    bool m_admin = false;
    QList<const SettingKey*> m_keys;
    QHash<QString, QVariant> m_state;
    QHash<QString, QVariant> m_loaded;
    // Whether each key's store holds its loaded state as Apply would write it.
    QHash<QString, bool> m_held;
    QList<ListItem> m_languages;
    QList<ListItem> m_units;
    QHash<int, QString> m_partnerNames;
    QStringList m_failures;
};

// The rule of the "Head Lines" box: a value below 1 becomes 1, one above 4 becomes 4.
double clampHeadLines(double value);

// The controls a check box enables while it is checked (the FTP boxes and their test, the
// watermark and logo pictures with their buttons, the franchise address, the border colour).
struct EnablingRule {
    QString key;
    QStringList controls;
};
const QList<EnablingRule>& enablingRules();
// Every control an enabling rule governs, with whether the states enable it.
QHash<QString, bool> enabledControls(const SettingsModel& model);

} // namespace orv::settings
