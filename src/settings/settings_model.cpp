/*
 * Holds the settings window's state in memory and carries it to and from the stores. load fills
 * three tables under case-folded names: the current state, the state as loaded, and whether the
 * store already holds it. setValue changes the first, and apply writes the keys where the tables
 * call for it, then refreshes the program's own copies and runs the revaluation. Most work runs
 * inside step, which turns an exception into a line of m_failures, so later stages look at that
 * list to learn whether to go on. load has to come before apply, since it fills the list of keys.
 */
#include "settings/settings_model.h"

#include <QSet>
#include <algorithm>
#include <optional>

#include "common/documents/doc_header_lookups.h"
#include "common/lookup.h"
#include "common/settings/currency.h"
#include "common/settings/date_change.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/transaction.h"
#include "db/recordset.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/message_life_time.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "session/error_report.h"
#include "session/global_params.h"
#include "session/users.h"
#include "settings/rate_revaluation.h"
#include "settings/setting_values.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"
#include "workstation/uihost.h"

namespace orv::settings {

namespace {

// The rate and the terminal type are left out of Apply's first save: the rate goes through the
// revaluation, the terminal type is stored after it.
const QString kRate = QStringLiteral("current_kurs");
const QString kTerminalType = QStringLiteral("TCDType");
const QString kShopServerMode = QStringLiteral("ShopServerMode");
const QString kHeadLines = QStringLiteral("HeadLines");

// Has to fold as value() and loadedValue() in the header do, or their lookups would miss what is
// inserted here.
QString folded(const QString& name)
{
    return name.toCaseFolded();
}

// The busy pointer while Apply runs, however it ends.
class Busy {
public:
    explicit Busy(UiHost& ui) : m_ui(ui) { m_ui.setBusy(true); }
    ~Busy() { m_ui.setBusy(false); }
    // A copy would switch the busy pointer off when it ended, while Apply was still running.
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    UiHost& m_ui;
};

bool containsValue(const QList<ListItem>& items, const QVariant& value)
{
    // An empty value would convert to 0 and could match an item numbered 0.
    if (isNullOrEmpty(value))
        return false;
    for (const ListItem& item : items) {
        if (item.value == value.toInt())
            return true;
    }
    return false;
}

// Expects the number in column 0 and the name in column 1, so the queries must select them in that
// order. A null name becomes empty text, a null number 0.
QList<ListItem> listOf(Recordset& rs)
{
    QList<ListItem> out;
    for (; !rs.eof(); rs.moveNext())
        out << ListItem{NzValue(rs.value(1), QString()).toString(), NzValue(rs.value(0), 0).toInt()};
    return out;
}

} // namespace

SettingsModel::SettingsModel(Context& ctx) : m_ctx(ctx) {}

// Runs the body and goes on after a failure, adding one line such as "izmer: ..." to m_failures.
// The body stops where it raised, but what it had assigned by then stays. An exception not derived
// from std::exception is not caught.
template <class Step>
void SettingsModel::step(const QString& what, Step&& body)
{
    try {
        body();
    } catch (const std::exception& e) {
        m_failures << what + QStringLiteral(": ") + errorInfoOf(e).description;
    }
}

// An unknown name is out of scope as well, so once this answers true settingKey(name) can be
// dereferenced.
bool SettingsModel::inScope(const QString& name) const
{
    const SettingKey* key = settingKey(name);
    return key && (m_admin || !key->isGlobal());
}

void SettingsModel::load()
{
    m_failures.clear();
    // Cleared first, so that a failed check leaves the user without the global keys.
    m_admin = false;
    step(QStringLiteral("AdminIsAccess"), [&] { m_admin = AdminIsAccess(m_ctx, m_ctx.activeUser()); });
    m_keys.clear();
    for (const SettingKey& key : settingKeys()) {
        // Pointers are kept, which relies on settingKeys() holding its list in place as long as
        // the model lives.
        if (m_admin || !key.isGlobal())
            m_keys << &key;
    }
    // Both lists are read before the keys because loadKey checks the language and the unit against
    // them.
    step(QStringLiteral("lang"), [&] {
        Recordset rs;
        rs.open(m_ctx.local(LocalDatabase::Lp), QStringLiteral("select lang_number, lang_name from lang order by lang_number"));
        m_languages = listOf(rs);
    });
    step(QStringLiteral("izmer"), [&] {
        RecordsetPtr rs = lookup::open(m_ctx, QStringLiteral("select izmer_number, izmer_name from izmer order by izmer_number"));
        m_units = listOf(*rs);
    });
    m_state.clear();
    m_loaded.clear();
    m_held.clear();
    for (const SettingKey* key : m_keys)
        loadKey(*key);
    // Checking one mode unchecks the others, also as the stored values are set in turn: of
    // several stored as on, the one set last stays on.
    QString lastOn;
    for (const QString& mode : exclusiveModeKeys()) {
        if (m_state.value(folded(mode)).toBool())
            lastOn = mode;
    }
    for (const QString& mode : exclusiveModeKeys()) {
        // Only the current state is switched off. The loaded one still says on, so changed()
        // answers true and Apply stores the mode as off.
        if (!lastOn.isEmpty() && mode != lastOn && inScope(mode))
            m_state.insert(folded(mode), false);
    }
}

void SettingsModel::loadKey(const SettingKey& key)
{
    // A key that cannot be read shows its plain default and counts as unchanged; Apply stores
    // what the window shows for it.
    QVariant state = key.fallback;
    // Stays false when a read raises, which makes the key due in the next Apply even if the user
    // leaves it alone.
    bool held = false;
    step(key.name, [&] {
        state = loadState(m_ctx, key);
        // A number no longer in its list is shown as no choice. storedAsShown counts these two
        // kinds as held, so Apply leaves the stored number alone until the user picks another.
        if ((key.kind == Kind::Language && !containsValue(m_languages, state)) || (key.kind == Kind::Unit && !containsValue(m_units, state)))
            state = QVariant();
        held = storedAsShown(m_ctx, key, state);
    });
    // The same state goes into both tables, so a freshly loaded key is not changed.
    m_loaded.insert(folded(key.name), state);
    m_state.insert(folded(key.name), state);
    m_held.insert(folded(key.name), held);
}

QStringList SettingsModel::setValue(const QString& name, const QVariant& state)
{
    if (!inScope(name))
        return {};
    const SettingKey& key = *settingKey(name);
    QVariant v = state;
    // Clamped before it is kept, so a typed 7 is held as 4 and the window can show the corrected
    // number.
    if (key.name == kHeadLines)
        v = clampHeadLines(v.toDouble());
    // A life time a message box cannot keep is refused: the state stays as it was.
    if (key.name == QLatin1String("MsgLifeTime") && !MessageLifeTimeSeconds(v))
        return {};
    // The key itself is listed even when the new state equals the old one, in the spelling of the
    // key table and not the caller's.
    QStringList changedNames{key.name};
    m_state.insert(folded(key.name), v);
    // Switching a mode on switches off those that were on; switching one off leaves the others as
    // they are.
    if (exclusiveModeKeys().contains(key.name) && v.toBool()) {
        for (const QString& other : exclusiveModeKeys()) {
            if (other == key.name || !m_state.value(folded(other)).toBool())
                continue;
            m_state.insert(folded(other), false);
            changedNames << other;
        }
    }
    return changedNames;
}

bool SettingsModel::changed(const QString& name) const
{
    const SettingKey* key = settingKey(name);
    return key && !sameState(*key, value(name), loadedValue(name));
}

QString SettingsModel::partnerName(int pointNumber) const
{
    // 0 stands for no partner and is not looked up. A failed lookup gives an empty name and is not
    // added to the failures.
    try {
        return pointNumber == 0 ? QString() : GetNameOfPoint(m_ctx, pointNumber);
    } catch (const std::exception&) {
        return {};
    }
}

void SettingsModel::reportFailures(const QString& procedure) const
{
    // The list is left as it is after the report; the next load or apply clears it.
    if (m_failures.isEmpty())
        return;
    ErrorInfo info;
    info.number = ErrorNumber::Unspecified;
    info.description = TranslateWord(m_ctx, QStringLiteral("These settings could not be read or stored:"), QStringLiteral("settingsForm")) +
                       QLatin1Char('\n') + m_failures.join(QLatin1Char('\n'));
    info.source = QStringLiteral("settingsForm");
    ReportError(m_ctx, procedure, -1, info);
}

bool SettingsModel::due(const SettingKey& key) const
{
    // A key without an entry counts as held, so it is written only if its state changed.
    return changed(key.name) || !m_held.value(folded(key.name), true);
}

template <class Wanted>
bool SettingsModel::storeDue(Wanted&& wanted, QStringList& stored)
{
    QList<const SettingKey*> keys;
    for (const SettingKey* key : m_keys) {
        if (wanted(*key) && due(*key))
            keys << key;
    }
    // With nothing due no transaction is opened, and that counts as success.
    if (keys.isEmpty())
        return true;
    const bool global = std::any_of(keys.cbegin(), keys.cend(), [](const SettingKey* k) { return k->isGlobal(); });
    const int failuresBefore = int(m_failures.size());
    QStringList written;
    {
        // The books first, then the workstation's file: each is locked once for the whole save.
        std::optional<Transaction> books;
        std::optional<Transaction> workstation;
        step(QStringLiteral("BeginTrans"), [&] {
            // The books are not locked when just workstation or news keys are due.
            if (global)
                books.emplace(m_ctx.mainConnection());
            workstation.emplace(m_ctx.local(LocalDatabase::Settings));
        });
        if (int(m_failures.size()) == failuresBefore) {
            // The news program's store is a file of its own: written once the databases hold
            // the save.
            for (const SettingKey* key : keys) {
                // The loop goes on after a failed write, so the report names every key that could
                // not be stored and not just the first; the commit below is then skipped.
                if (key->store != Store::News)
                    step(key->name, [&] { storeState(m_ctx, *key, value(key->name)); });
            }
        }
        if (int(m_failures.size()) == failuresBefore) {
            step(QStringLiteral("CommitTrans"), [&] {
                if (books)
                    books->commit();
                workstation->commit();
            });
        }
        // The names are taken only after the commit. The block then closes, and a transaction left
        // uncommitted is rolled back there, before the parameters are read again below.
        if (int(m_failures.size()) == failuresBefore) {
            for (const SettingKey* key : keys)
                written << key->name;
        }
    }
    // At least one key was due, so an empty list can only mean that the save failed.
    if (written.isEmpty()) {
        // Rolled back: the workstation's parameters are read from the file again.
        m_ctx.localParams().forget();
        return false;
    }
    for (const SettingKey* key : keys) {
        if (key->store == Store::News)
            step(key->name, [&] { storeState(m_ctx, *key, value(key->name)); });
    }
    for (const SettingKey* key : keys) {
        // What was just saved becomes the new baseline, so a second Apply without further changes
        // does not write these keys again.
        m_loaded.insert(folded(key->name), value(key->name));
        m_held.insert(folded(key->name), true);
        if (key->kind == Kind::Language && !isNullOrEmpty(value(key->name)))
            step(key->name, [&] { ShowMessage(m_ctx, Msg::LanguageChangesAtNextStart); });
    }
    stored << written;
    return int(m_failures.size()) == failuresBefore;
}

void SettingsModel::refreshHeld(const QStringList& stored)
{
    const auto has = [&](const QString& prefix) {
        // Prefixes are compared so that one test covers a family of keys, such as the price levels
        // numbered after "CenaRoznName".
        return std::any_of(stored.cbegin(), stored.cend(), [&](const QString& n) { return n.startsWith(prefix); });
    };
    // The context keeps copies of these values, and without a fresh read the program would go on
    // with those from before the save. A failed read is listed and keeps the window open.
    if (has(QStringLiteral("TimeOfDateChange")))
        step(QStringLiteral("time_of_date_change"), [&] { m_ctx.setTimeOfDateChange(TimeOfDateChange(m_ctx)); });
    if (has(QStringLiteral("CenaRoznName")))
        step(QStringLiteral("price_list_names"), [&] { m_ctx.setPriceListNames(GetPriceListNames(m_ctx)); });
    if (has(QStringLiteral("val_p")))
        step(QStringLiteral("current_val_p"), [&] { m_ctx.setValP(Val_P(m_ctx)); });
    if (has(QStringLiteral("char_after_point")))
        BuildNewValueFormat(m_ctx);
}

ApplyEnd SettingsModel::apply(ApplyingWindow& window)
{
    // Leaves before anything is touched, the failures of the last run included.
    if (m_ctx.inTransaction())
        return ApplyEnd::StaysOpen;
    m_failures.clear();
    Busy busy(m_ctx.ui);

    // A new rate is checked before anything is stored.
    bool newRate = false;
    // A rate box that was edited but still equals the stored rate leaves newRate false, and no
    // revaluation runs.
    if (inScope(kRate) && changed(kRate)) {
        step(kRate, [&] { newRate = rateDiffers(m_ctx, value(kRate).toDouble()); });
        if (newRate && !acceptableRate(m_ctx, value(kRate).toDouble()))
            return ApplyEnd::StaysOpen;
    }

    QStringList stored;
    if (!storeDue([](const SettingKey& key) { return key.kind != Kind::Rate && key.name != kTerminalType; }, stored)) {
        reportFailures(QStringLiteral("btnApply_Click"));
        return ApplyEnd::StaysOpen;
    }
    // Comes after the commit, since it reads the values back from the stores.
    refreshHeld(stored);
    if (!value(kShopServerMode).toBool())
        step(QStringLiteral("ServerCycleTimer"), [&] { window.stopServerCycle(); });
    step(QStringLiteral("Form_Resize"), [&] { window.relayout(); });
    // A failure in the refresh, the window steps or the earlier rate check ends Apply here. The
    // keys saved above stay saved, but the revaluation is not started.
    if (!m_failures.isEmpty()) {
        reportFailures(QStringLiteral("btnApply_Click"));
        return ApplyEnd::StaysOpen;
    }

    if (newRate) {
        switch (ApplyNewRate(m_ctx, value(kRate).toDouble(), [&](bool running) { window.revaluationRunning(running); })) {
        case RateChange::Declined:
            return ApplyEnd::Closes;
        case RateChange::Failed:
            // The box shows the stored rate again.
            step(kRate, [&] {
                // Both tables take the stored rate, so the box counts as unchanged and the next
                // Apply does not try the refused number again.
                const double storedRate = current_kurs(m_ctx);
                m_state.insert(folded(kRate), storedRate);
                m_loaded.insert(folded(kRate), storedRate);
            });
            // The list was empty before the revaluation, so this drops at most a line from reading
            // the rate again.
            m_failures.clear();
            return ApplyEnd::StaysOpen;
        case RateChange::Unchanged:
        case RateChange::Done:
            // The rate does not pass through storeDue, so its loaded state is brought up to date
            // here.
            m_loaded.insert(folded(kRate), value(kRate));
            break;
        }
    }

    // The answer is not needed: m_failures is empty at this point, so any line in it comes from
    // this save.
    storeDue([](const SettingKey& key) { return key.name == kTerminalType; }, stored);
    if (!m_failures.isEmpty()) {
        reportFailures(QStringLiteral("btnApply_Click"));
        return ApplyEnd::StaysOpen;
    }
    step(kShopServerMode, [&] {
        const QVariant mode = setting::value(m_ctx, setting::ShopServerMode);
        // Asks the stored setting, not the box. It may be a Boolean or a number, and -1 and 1 both
        // count as on.
        if (mode.typeId() == QMetaType::Bool ? mode.toBool() : mode.toDouble() != 0)
            ShowMessage(m_ctx, Msg::ShopServerModeAtNextStart);
    });
    return ApplyEnd::Closes;
}

double clampHeadLines(double value)
{
    // Written as a negation so that a NaN, which fails every comparison, also becomes 1. 0.4
    // becomes 1, 2.5 stays and 9 becomes 4.
    if (!(value >= 1))
        value = 1;
    if (value > 4)
        value = 4;
    return value;
}

const QList<EnablingRule>& enablingRules()
{
    // Built at the first call and shared afterwards. The controls include buttons, which are not
    // settings keys, so these names cannot all be looked up in the model.
    static const QList<EnablingRule> rules{
        {QStringLiteral("UseFTPTransport"),
         {QStringLiteral("FTPAddress"), QStringLiteral("FTPLogin"), QStringLiteral("FTPPassword"), QStringLiteral("btnTestFTPConnection")}},
        {QStringLiteral("WaterMarkOn"), {QStringLiteral("btnWaterMarkLoad"), QStringLiteral("WaterMarkImage")}},
        {QStringLiteral("LogoTypeOn"), {QStringLiteral("btnLogoTypeLoad"), QStringLiteral("LogoTypePicture")}},
        {QStringLiteral("UseFranchiseService"), {QStringLiteral("FranchiseServiceAddress")}},
        {QStringLiteral("CellBorders"), {QStringLiteral("CellBorderColor"), QStringLiteral("btnBorderColor")}},
    };
    return rules;
}

QHash<QString, bool> enabledControls(const SettingsModel& model)
{
    QHash<QString, bool> out;
    for (const EnablingRule& rule : enablingRules()) {
        // Controls of a rule out of scope are missing from the answer instead of being listed as
        // disabled, so a caller should not read a missing name as false.
        if (!model.inScope(rule.key))
            continue;
        for (const QString& control : rule.controls)
            out.insert(control, model.value(rule.key).toBool());
    }
    return out;
}

} // namespace orv::settings
