#include "session/global_params.h"

#include "db/connection.h"
#include "session/global_setting.h"
#include "workstation/context.h"
#include "db/error.h"
#include "db/transaction.h"
#include "db/query_runner.h"
#include "db/value.h"
#include "db/value_text.h"
#include "db/posting_cache.h"
#include "session/reads_ahead.h"

#include <QHash>
#include <cmath>
#include <limits>
#include <optional>

namespace orv {

namespace {

const QDate kEpoch(1899, 12, 30);
const QString kParamQuery = QStringLiteral("select * from orv_par where param_name=?");

// The value of a parameter row by its declared type; the default for an unknown type.
QVariant typedValue(const Recordset& rs, const QVariant& defaultValue)
{
    switch (NzValue(rs.value(QStringLiteral("param_type")), 0).toInt()) {
    case ParamText: return NzValue(rs.value(QStringLiteral("text_value")), QString()).toString().trimmed();
    case ParamBool: return NzValue(rs.value(QStringLiteral("bool_value")), false).toBool();
    case ParamLong: return NzValue(rs.value(QStringLiteral("long_value")), 0).toInt();
    case ParamDouble: return NzValue(rs.value(QStringLiteral("double_value")), 0.0).toDouble();
    default: return defaultValue;
    }
}

// The parameters a posting has read, by trimmed name: the value typed by its row, or none when
// the row is missing or of an unknown type (the caller's default then). Every write of orv_par
// runs in a level of its own (SetORVParam, the document counters), so the kept values go with it.
thread_local PostingCache<QHash<QString, std::optional<QVariant>>> tReadParams;

// The names of `names` the open posting has not read yet, each once.
QStringList unreadParams(Session& session, const QStringList& names)
{
    const QHash<QString, std::optional<QVariant>>* read = tReadParams.on(session.mainConnection());
    QStringList wanted;
    if (!read)
        return wanted;
    for (const QString& name : names) {
        const QString key = name.trimmed();
        if (!read->contains(key) && !wanted.contains(key))
            wanted << key;
    }
    return wanted;
}

SqlStatement paramsRead(const QStringList& wanted)
{
    QVariantList params;
    for (const QString& key : wanted)
        params << key;
    const QString marks = QStringLiteral("?,").repeated(int(wanted.size())).chopped(1);
    return {QStringLiteral("select * from orv_par where param_name in (%1)").arg(marks), params};
}

RecordsetPtr openParam(Session& session, const QString& name, LockType lock)
{
    const SqlStatement read = paramRead(name);
    return OpenRecordset(session.mainConnection(), read.sql, read.params, lock);
}

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Bool: return true;
    default: return false;
    }
}

bool isDate(const QVariant& v)
{
    return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate;
}

// A number from a value: numbers and Booleans as they are, dates as their day serial, a text
// that reads as a number in the C or the regional form. Anything else is a type mismatch.
double numberOf(const QVariant& v, const QLocale& locale)
{
    if (isNumber(v))
        return v.toDouble();
    if (isDate(v))
        return dateToSerial(v.toDateTime());
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        bool ok = false;
        double d = t.toDouble(&ok);
        if (!ok)
            d = locale.toDouble(t, &ok);
        if (ok && std::isfinite(d))
            return d;
    }
    throw errors::typeMismatch();
}

// The value converted to the kind of the value column of the type; Null and Empty give Null.
QVariant columnValue(int type, const QVariant& value, const QLocale& locale)
{
    if (isNullOrEmpty(value))
        return nullValue();
    switch (type) {
    case ParamText: return variantText(value, locale);
    case ParamBool: {
        if (value.typeId() == QMetaType::QString) {
            const QString t = value.toString().trimmed();
            if (t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
                return true;
            if (t.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
                return false;
        }
        return numberOf(value, locale) != 0;
    }
    case ParamLong: {
        // Whole numbers round half to even, as a conversion to a long always has.
        const double d = std::nearbyint(numberOf(value, locale));
        if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            throw errors::overflow();
        return int(d);
    }
    case ParamDouble: return numberOf(value, locale);
    default: return {};
    }
}

QString valueColumn(int type)
{
    switch (type) {
    case ParamText: return QStringLiteral("text_value");
    case ParamBool: return QStringLiteral("bool_value");
    case ParamLong: return QStringLiteral("long_value");
    case ParamDouble: return QStringLiteral("double_value");
    default: return {};
    }
}

} // namespace

QVariant GetORVParam(Session& session, const QString& name, const QVariant& defaultValue)
{
    return inProcedure("GetORVParam", [&] {
        // A posting reads some parameters once a line: one read each is enough.
        QHash<QString, std::optional<QVariant>>* read = tReadParams.on(session.mainConnection());
        const QString key = name.trimmed();
        if (read) {
            if (const auto known = read->constFind(key); known != read->constEnd())
                return known->value_or(defaultValue);
        }
        RecordsetPtr rs = openParam(session, name, LockType::ReadOnly);
        std::optional<QVariant> value;
        if (!rs->isEmpty()) {
            const QVariant typed = typedValue(*rs, QVariant());
            if (typed.isValid())
                value = typed;
        }
        if (read)
            read->insert(key, value);
        return value.value_or(defaultValue);
    });
}

void ReadORVParamsForPosting(Session& session, const QStringList& names)
{
    inProcedure("GetORVParam", [&] {
        const QStringList wanted = unreadParams(session, names);
        if (wanted.isEmpty())
            return;
        QHash<QString, std::optional<QVariant>>* read = tReadParams.on(session.mainConnection());
        const SqlStatement statement = paramsRead(wanted);
        RecordsetPtr rs = OpenRecordset(session.mainConnection(), statement.sql, statement.params, LockType::ReadOnly);
        // The names match in any letter case, as one name's own read does.
        QHash<QString, std::optional<QVariant>> found;
        for (; !rs->eof(); rs->moveNext()) {
            const QString stored = NzValue(rs->value(QStringLiteral("param_name")), QString()).toString();
            const QVariant typed = typedValue(*rs, QVariant());
            for (const QString& key : wanted) {
                if (key.compare(stored, Qt::CaseInsensitive) == 0)
                    found.insert(key, typed.isValid() ? std::optional<QVariant>(typed) : std::nullopt);
            }
        }
        for (const QString& key : wanted)
            read->insert(key, found.value(key));
    });
}

SqlStatement paramRead(const QString& name)
{
    return {kParamQuery, {name.trimmed()}};
}

std::optional<SqlStatement> postingParamsRead(Session& session, const QStringList& names)
{
    const QStringList wanted = unreadParams(session, names);
    if (wanted.isEmpty())
        return std::nullopt;
    return paramsRead(wanted);
}

void SetORVParam(Context& ctx, const QString& name, int type, const QVariant& value)
{
    inProcedure("SetORVParam", [&] {
        const QString column = valueColumn(type);
        const QVariant stored = column.isEmpty() ? QVariant() : columnValue(type, value, ctx.systemLocale());
        // Inside a transaction of the caller this is a savepoint: a refused save must not spoil
        // that transaction on the server.
        Transaction write(ctx.mainConnection());
        RecordsetPtr rs = openParam(ctx, name, LockType::Optimistic);
        if (rs->isEmpty()) {
            rs->addNew();
            // Stored under the name it is read by: a name passed with blanks around it is
            // found by its trimmed form only.
            rs->setValue(QStringLiteral("param_name"), name.trimmed());
        }
        rs->setValue(QStringLiteral("param_type"), type);
        if (!column.isEmpty())
            rs->setValue(column, stored);
        rs->update();
        write.commit();
    });
}

QStringList GetPriceListNames(Context& ctx)
{
    return inProcedure("GetPriceListNames", [&] {
        QStringList defaults;
        QVariantList names;
        defaults << QStringLiteral("cena_rozn_sprav");
        names << setting::PriceName(1).name;
        for (int n = 2; n <= 15; ++n) {
            defaults << QStringLiteral("cena_rozn%1").arg(n);
            names << setting::PriceName(n).name;
        }
        // The fifteen names in one read; the first row of a name counts.
        QString marks = QStringLiteral("?");
        for (int i = 1; i < names.size(); ++i)
            marks += QStringLiteral(",?");
        RecordsetPtr rs = OpenRecordset(ctx.mainConnection(), QStringLiteral("select * from orv_par where param_name in (%1)").arg(marks), names);
        QHash<QString, QVariant> rows;
        for (; !rs->eof(); rs->moveNext()) {
            const QString key = rs->value(QStringLiteral("param_name")).toString().trimmed().toCaseFolded();
            if (!rows.contains(key))
                rows.insert(key, typedValue(*rs, nullValue()));
        }
        QStringList out;
        for (int i = 0; i < names.size(); ++i) {
            const QVariant v = rows.value(names.at(i).toString().toCaseFolded(), defaults.at(i));
            out << (isNullValue(v) ? defaults.at(i) : variantText(v, ctx.systemLocale()));
        }
        return out;
    });
}

double current_kurs(Context& ctx)
{
    return inProcedure("current_kurs", [&] { return numberOf(setting::value(ctx, setting::CurrentRate), ctx.systemLocale()); });
}

double dateToSerial(const QDateTime& value)
{
    const qint64 days = kEpoch.daysTo(value.date());
    const double fraction = value.time().msecsSinceStartOfDay() / 86400000.0;
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

QDateTime serialToDate(double serial)
{
    const double whole = std::trunc(serial);
    qint64 seconds = std::llround(std::fabs(serial - whole) * 86400.0);
    QDate day = kEpoch.addDays(qint64(whole));
    if (seconds >= 86400) {
        day = day.addDays(1);
        seconds -= 86400;
    }
    return QDateTime(day, QTime(0, 0).addSecs(int(seconds)));
}

QDateTime variantToDate(const QVariant& value)
{
    if (isNullOrEmpty(value))
        return {};
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (isNumber(value) && value.typeId() != QMetaType::Bool)
        return serialToDate(value.toDouble());
    if (value.typeId() == QMetaType::QString) {
        const QString t = value.toString().trimmed();
        QDateTime d = QDateTime::fromString(t, Qt::ISODate);
        if (!d.isValid())
            d = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!d.isValid()) {
            const QDate day = QDate::fromString(t, Qt::ISODate);
            if (day.isValid())
                d = QDateTime(day, QTime(0, 0));
        }
        return d;
    }
    return {};
}

} // namespace orv
