/*
 * Translates a settings key between the value in its store, the state its control shows and the
 * value a save writes. loadState reads and decodes, falling back on defaultState for a missing
 * key; storedForm turns a state back, and storeState writes the result. storedAsShown compares
 * storedForm's answer with what the store holds, so a change to how a kind is kept must be made in
 * the decoder and in storedForm together. Nothing is remembered here between calls: the key's
 * kind, source and store choose the path, and errors leave as exceptions.
 */
#include "settings/setting_values.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <limits>

#include "common/settings/currency.h"
#include "common/settings/date_change.h"
#include "common/settings/default_partners.h"
#include "common/settings/default_unit.h"
#include "common/settings/document_sequence.h"
#include "common/text/leading_number.h"
#include "db/error.h"
#include "db/value.h"
#include "db/value_text.h"
#include "exchange/codec/md5.h"
#include "lang/translate.h"
#include "session/global_params.h"
#include "session/secret_params.h"
#include "workstation/context.h"
#include "workstation/language.h"
#include "workstation/local_params.h"
#include "workstation/news_program.h"

namespace orv::settings {

namespace {

const QString kForm = QStringLiteral("settingsForm");

// A stored value that the key's control cannot show; the value itself is not named (it may be
// a password).
Error unsuitable(const SettingKey& key)
{
    return Error(ErrorNumber::TypeMismatch, QStringLiteral("The stored value of %1 does not suit its control.").arg(key.name));
}

// A Boolean does not count as a number, since both callers deal with it before asking. Text does
// not count either, so "12" kept for a workstation number box raises in numberOf instead of being
// converted.
bool isNumeric(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
        return true;
    default:
        return false;
    }
}

// A workstation value as a number: a Boolean counts -1 or 0, as it always has.
double numberOf(const SettingKey& key, const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    if (!isNumeric(v))
        throw unsuitable(key);
    return v.toDouble();
}

bool flagOf(const SettingKey& key, const QVariant& v)
{
    // Not a test for -1 alone: 1 or any other number but zero reads as on too.
    return numberOf(key, v) != 0;
}

QString textOf(const QVariant& v)
{
    const QString t = v.toString();
    // An invalid or null value gives a null string, which is replaced by an empty one that is not
    // null.
    return t.isNull() ? QStringLiteral("") : t;
}

// A price level's column: "cena_rozn_sprav" for level 1, "cena_roznN" for the others.
QString priceLevelColumn(const SettingKey& key)
{
    // The level is the digits after the 12-letter prefix: "CenaRoznName3" gives 3 and so
    // "cena_rozn3", while "CenaRoznName1" takes the special name.
    const int level = key.name.mid(QStringLiteral("CenaRoznName").size()).toInt();
    return level == 1 ? QStringLiteral("cena_rozn_sprav") : QStringLiteral("cena_rozn%1").arg(level);
}

// Whether the key's control shows what a service reads (the key's own default included)
// rather than the stored value itself.
bool readThroughService(Source source)
{
    // A source missing from this list falls under default, and loadState then skips the store.
    // Untouched does so as well and ends as an invalid state. A new source whose keys hold a plain
    // value has to be listed, or the value would be written but not read back.
    switch (source) {
    case Source::Fixed:
    case Source::DataFolder:
    case Source::ReportFolder:
    case Source::DocumentsFolder:
    case Source::PriceLevelName:
    case Source::CurrencyWord:
        return false;
    default:
        return true;
    }
}

// Takes a value that is present; loadState has already sent missing keys to defaultState. A global
// option pair comes out as 0 or 1, without the -1 for "neither" that decodeLocal can answer.
QVariant decodeGlobal(const SettingKey& key, const QVariant& raw)
{
    switch (key.kind) {
    case Kind::CheckBox:
        return raw.toBool();
    case Kind::OptionPair:
        return raw.toBool() ? 1 : 0;
    case Kind::Number:
        return raw.toDouble();
    case Kind::Date: {
        // A value that gives no valid date raises instead of leaving the box blank; of a valid one
        // the time of day is dropped.
        const QDateTime d = variantToDate(raw);
        if (!d.isValid())
            throw unsuitable(key);
        return d.date();
    }
    case Kind::LeadingNumber:
        // The box for this kind holds text, which merchantNumber turns into a number again when it
        // is stored.
        return QString::number(raw.toLongLong());
    default:
        return textOf(raw);
    }
}

QVariant decodeLocal(const SettingKey& key, const QVariant& raw)
{
    switch (key.kind) {
    case Kind::CheckBox:
    case Kind::FontBold:
    case Kind::FontItalic:
        return flagOf(key, raw);
    case Kind::OptionPair: {
        // True or -1 chooses the second button, False or 0 the first; anything else neither.
        if (raw.typeId() == QMetaType::Bool)
            return raw.toBool() ? 1 : 0;
        if (isNumeric(raw)) {
            const double d = raw.toDouble();
            return d == -1 ? 1 : d == 0 ? 0 : -1;
        }
        return -1;
    }
    case Kind::IndexList:
        // Here the state is a list index, so a stored -1 becomes 1; storedForm negates it again.
        return flagOf(key, raw) ? 1 : 0;
    case Kind::Number:
    case Kind::FontSize:
        return numberOf(key, raw);
    case Kind::Colour: {
        const double d = numberOf(key, raw);
        // Whole numbers from 0 to 16777215 pass. 255.5, 16777216 and a stored True, which numberOf
        // turns into -1, all raise; the test comes before the cast so that no value is cut to fit.
        if (d != std::trunc(d) || d < 0 || d > 0xFFFFFF)
            throw unsuitable(key);
        return int(d);
    }
    default:
        return textOf(raw);
    }
}

} // namespace

int localOffsetHours(int biasMinutes)
{
    // Dividing by 60.0 keeps the half hours for the rounding: a bias of -330 gives 5.5 and then 6,
    // a bias of 300 gives -5.
    return int(std::nearbyint(-biasMinutes / 60.0));
}

double shownTimeOfDateChange(double stored, int biasMinutes)
{
    // With a bias of -120 a stored 0.25 (06:00) is shown as 0.25 + 2/24, about 0.3333 (08:00).
    // storedTimeOfDateChange subtracts the same offset, so both must be given the same bias.
    return stored + localOffsetHours(biasMinutes) / 24.0;
}

double storedTimeOfDateChange(double shown, int biasMinutes)
{
    return shown - localOffsetHours(biasMinutes) / 24.0;
}

int merchantNumber(const QString& text)
{
    const double n = std::nearbyint(leadingNumber(text));
    // The range is tested while the number is still a double, because casting one that does not
    // fit an int is undefined. 2.5 has become 2 by now and 3.5 has become 4.
    if (!std::isfinite(n) || n > std::numeric_limits<int>::max() || n < std::numeric_limits<int>::min())
        throw errors::overflow();
    return int(n);
}

QVariant defaultState(Context& ctx, const SettingKey& key)
{
    // For the sources that go through a service this is more than a fallback: loadState answers it
    // as the key's state without looking at the store itself.
    switch (key.source) {
    case Source::Fixed:
        return key.fallback;
    case Source::DataFolder:
        return ctx.DefaultPath();
    case Source::ReportFolder:
        return ctx.DefaultPath() + QStringLiteral("/Reports3");
    case Source::DocumentsFolder:
        return ctx.paths().MyDocumentsPath() + QStringLiteral("/ORV3DataBase");
    case Source::PriceLevelName:
        return TranslateWord(ctx, priceLevelColumn(key), kForm, key.control);
    case Source::InterfaceLanguage:
        return code_lng(ctx);
    case Source::DefaultUnit:
        return IzmerNumberDefault(ctx);
    case Source::DefaultReceiver:
        return ReceiverNumberDef(ctx);
    case Source::DefaultSupplier:
        return SUPPLIERNumberDef(ctx);
    case Source::FranchiseCustomer:
        return GetFranchiseCustomerId(ctx);
    case Source::DocumentSequence:
        return DocumentSequenceCheck(ctx);
    case Source::DateChangeTime:
        return shownTimeOfDateChange(TimeOfDateChange(ctx), TimeZoneBias());
    case Source::SessionCurrency:
        // The two currency modes are shown as choice 0 or 1, whatever the nonzero number is.
        return ctx.valP() != 0 ? 1 : 0;
    case Source::StoredRate:
        return current_kurs(ctx);
    case Source::CurrencyWord:
        // Any key of this source other than "cent_name" gets the money name.
        return key.name == QLatin1String("cent_name") ? DefaultCentName(ctx) : DefaultMoneyName(ctx);
    case Source::Untouched:
        break;
    }
    // Reached for Untouched: an invalid state, which the control shows as empty.
    return {};
}

QVariant loadState(Context& ctx, const SettingKey& key)
{
    // The order of these tests matters: service keys leave first, then the news program's, then
    // secrets, and what remains is a plain parameter that needs decoding.
    if (readThroughService(key.source))
        return defaultState(ctx, key);
    if (key.store == Store::News)
        return newsProgramSetting(ctx.paths(), key.name, defaultState(ctx, key).toString());
    if (key.kind == Kind::Secret) {
        const QString fallback = defaultState(ctx, key).toString();
        return key.isGlobal() ? GetORVSecret(ctx, key.name, fallback) : GetLocalSecret(ctx, key.name, fallback);
    }
    // The invalid default tells a missing key from one stored as 0 or as empty text, which must be
    // decoded and shown as it is.
    const QVariant raw = key.isGlobal() ? GetORVParam(ctx, key.name, QVariant()) : GetLocalParam(ctx, key.name, QVariant());
    if (!raw.isValid())
        return defaultState(ctx, key);
    return key.isGlobal() ? decodeGlobal(key, raw) : decodeLocal(key, raw);
}

QVariant storedForm(const SettingKey& key, const QVariant& state, int biasMinutes)
{
    switch (key.kind) {
    case Kind::CheckBox:
        // The two stores keep a check differently: a Boolean for a global key, the number -1 or 0
        // for a workstation key. decodeLocal reads both forms.
        if (key.isGlobal())
            return state.toBool();
        return state.toBool() ? -1 : 0;
    case Kind::OptionPair:
        // For a global key a state of -1 gives nothing to store and the old value stays; for a
        // workstation key the same state falls through and gives False.
        if (key.isGlobal() && state.toInt() != 0 && state.toInt() != 1)
            return {};
        return state.toInt() == 1;
    case Kind::IndexList:
        return -state.toInt();
    case Kind::Text:
    case Kind::Folder:
    case Kind::Picture:
    case Kind::FontName:
    case Kind::Secret:
        return textOf(state);
    case Kind::Number:
    case Kind::FontSize:
        return state.toDouble();
    case Kind::FontBold:
    case Kind::FontItalic:
    case Kind::Currency:
        return state.toBool();
    case Kind::Colour:
    case Kind::Partner:
        return state.toInt();
    case Kind::Language:
    case Kind::Unit:
        // With no item chosen there is no number to write; toInt would make it 0.
        if (isNullOrEmpty(state))
            return {};
        return state.toInt();
    case Kind::Date:
        // Midnight makes the serial a whole number of days.
        return dateToSerial(QDateTime(state.toDate(), QTime(0, 0)));
    case Kind::TimeOfDay:
        return storedTimeOfDateChange(state.toDouble(), biasMinutes);
    case Kind::LeadingNumber:
        return merchantNumber(state.toString());
    case Kind::Password:
        // An empty box means the password was not touched; hashing it would replace the stored
        // digest with that of an empty text.
        if (isNullOrEmpty(state))
            return {};
        return MD5().MakeMD5(state.toString());
    case Kind::Rate:
        // The rate is not written through here: SettingsModel::apply hands it to the currency
        // revaluation.
        break;
    }
    return {};
}

void storeState(Context& ctx, const SettingKey& key, const QVariant& state)
{
    const QVariant value = storedForm(key, state, TimeZoneBias());
    // Nothing to store is not an error, and the store keeps what it had.
    if (!value.isValid())
        return;
    if (key.store == Store::News) {
        setNewsProgramSetting(ctx.paths(), key.writeName(), value.toString());
        return;
    }
    // A password's digest and a service's key are kept scrambled, never in clear.
    if (key.kind == Kind::Secret || key.kind == Kind::Password) {
        if (key.isGlobal())
            SetORVSecret(ctx, key.writeName(), value.toString());
        else
            SetLocalSecret(ctx, key.writeName(), value.toString());
        return;
    }
    if (key.isGlobal())
        SetORVParam(ctx, key.writeName(), key.globalType(), value);
    else
        SetLocalParam(ctx, key.writeName(), value);
}

bool storedAsShown(Context& ctx, const SettingKey& key, const QVariant& state)
{
    switch (key.kind) {
    case Kind::Language:
    case Kind::Unit:
    case Kind::Password:
    case Kind::Rate:
        return true;
    case Kind::Secret:
        // A secret's kept form is new at every write: only a missing one is written unasked.
        return key.isGlobal() || ctx.localParams().GetLocalParamText(key.writeName()).has_value();
    default:
        break;
    }
    if (key.store == Store::News)
        return false;
    const QVariant form = storedForm(key, state, TimeZoneBias());
    // A state with nothing to write counts as held, otherwise Apply would take the key up again
    // each time without storing anything.
    if (!form.isValid())
        return true;
    if (!key.isGlobal()) {
        const std::optional<QString> text = ctx.localParams().GetLocalParamText(key.name);
        // The workstation store is compared as text, so the same value spelt differently is not
        // held and gets written again.
        return text && *text == variantText(form, QLocale());
    }
    const QVariant stored = GetORVParam(ctx, key.name, QVariant());
    if (!stored.isValid())
        return false;
    const bool storedText = stored.typeId() == QMetaType::QString;
    // Text and number do not match even when they read alike: a stored "5" against the number 5 is
    // not held.
    if (storedText || form.typeId() == QMetaType::QString)
        return storedText && form.typeId() == QMetaType::QString && stored.toString() == form.toString();
    const double x = stored.toDouble(), y = form.toDouble();
    // The tolerance grows with the values but not below 1e-9: near 1000000 it is 0.001. Booleans
    // take part as 1 and 0.
    return std::fabs(x - y) <= 1e-9 * std::max({1.0, std::fabs(x), std::fabs(y)});
}

bool sameState(const SettingKey& key, const QVariant& a, const QVariant& b)
{
    // Two empty states are the same and an empty one differs from any other, so an empty box is
    // not taken for 0 or False by the conversions below.
    if (isNullOrEmpty(a) || isNullOrEmpty(b))
        return isNullOrEmpty(a) == isNullOrEmpty(b);
    switch (key.kind) {
    case Kind::Number:
    case Kind::FontSize:
    case Kind::TimeOfDay:
    case Kind::Rate: {
        const double x = a.toDouble(), y = b.toDouble();
        return std::fabs(x - y) <= 1e-9 * std::max({1.0, std::fabs(x), std::fabs(y)});
    }
    case Kind::CheckBox:
    case Kind::FontBold:
    case Kind::FontItalic:
        return a.toBool() == b.toBool();
    case Kind::Date:
        return a.toDate() == b.toDate();
    case Kind::Text:
    case Kind::Folder:
    case Kind::Picture:
    case Kind::FontName:
    case Kind::LeadingNumber:
    case Kind::Password:
    case Kind::Secret:
        return a.toString() == b.toString();
    default:
        // What remains are choices, indexes, colours and numbers from lists, all whole numbers.
        return a.toInt() == b.toInt();
    }
}

} // namespace orv::settings
