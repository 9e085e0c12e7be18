/*
 * Reads and edits the UserData text of a layout, a run of pairs in which the key is repeated
 * before the closing semicolon, and extracts SQL held between tags. storedText finds a pair for
 * both directions: readReportUserData turns its value into a string or a Boolean, and
 * SetOriginalSQL uses the value as written to locate the pair it replaces. Reading is not free of
 * effects, since the caller's text may be trimmed and given a final semicolon.
 */
#include "reports/user_data.h"

#include <optional>

#include "db/error.h"
#include "session/guarded.h"

namespace orv {

QString userDataKeyName(UserDataKey key)
{
    // Indexed by the enum value, so the order here must match UserDataKey, and the bound 15 below
    // must match the number of names.
    static const char* const names[] = {"ReportName",    "ReportVidName", "SQLString",       "Sort By",       "SelectedPrinter",
                                        "PointSelect",   "CliGroupSelect", "ClientSelect",   "KatSelect",     "TovarSelect",
                                        "ArticlSelect",  "AgentSelect",   "StartDateSelect", "EndDateSelect", "IncapsulatedWhere"};
    const int i = int(key);
    return i >= 0 && i < 15 ? QLatin1String(names[i]) : QString();
}

namespace {

bool isBooleanKey(UserDataKey key)
{
    // Relies on the order of the enum: PointSelect and whatever follows it are read as Booleans.
    return int(key) >= int(UserDataKey::PointSelect);
}

// The stored form of a value.
QString storedValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    bool number = false;
    // Numbers equal to 0, 1 or -1 are stored as words, so "-1" becomes "true" and "0.0" becomes
    // "false", while "12" stays as it is.
    const double d = value.toString().trimmed().toDouble(&number);
    if (number && d == 0)
        return QStringLiteral("false");
    if (number && (d == 1 || d == -1))
        return QStringLiteral("true");
    return value.toString().trimmed();
}

} // namespace

namespace {

// The value of the key's first pair as it stands in the text, trimmed; none when the key is
// missing or its value empty. The text is normalised in place to end with ";".
std::optional<QString> storedText(QString& userData, UserDataKey key)
{
    const QString trimmed = userData.trimmed();
    if (!trimmed.endsWith(QLatin1Char(';')))
        userData = trimmed + QLatin1Char(';');
    const QString name = userDataKeyName(key);
    const int start = userData.indexOf(name + QLatin1Char('='), 0, Qt::CaseInsensitive);
    if (start < 0)
        return std::nullopt;
    // The repeated key ends the pair, which lets a value contain semicolons. In "ReportName=Sales
    // ReportName;" the pair starts at 0 and the second name stands at 17, leaving
    // "ReportName=Sales" and the value "Sales".
    int end = userData.indexOf(name + QLatin1Char(';'), start + 1, Qt::CaseInsensitive);
    // A pair without the repeated key runs to the next semicolon, which the normalising above
    // guarantees.
    if (end < 0)
        end = userData.indexOf(QLatin1Char(';'), start + 1);
    const QString pair = userData.mid(start, end - start).trimmed();
    // Cut at the first equals sign, so later ones, as in an SQL condition, stay in the value.
    const QString value = pair.mid(pair.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

} // namespace

QVariant readReportUserData(QString& userData, UserDataKey key)
{
    // An empty text gives the number 0, unlike a missing key in a text that has others, which
    // gives an invalid QVariant.
    if (userData.isEmpty())
        return 0;
    const std::optional<QString> stored = storedText(userData, key);
    if (!stored)
        return {};
    QString value = *stored;
    // The words are turned into digits for string keys as well, so a ReportName of "true" reads as
    // "1".
    if (value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || value == QLatin1String("-1"))
        value = QStringLiteral("1");
    else if (value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        value = QStringLiteral("0");
    if (!isBooleanKey(key))
        return value;
    bool number = false;
    const double d = value.toDouble(&number);
    if (!number)
        throw Error(ErrorNumber::TypeMismatch, QStringLiteral("Type mismatch: the key %1 holds \"%2\", which is neither true nor false.")
                                                   .arg(userDataKeyName(key), value));
    // Any number but 0 is true: "2" gives true, and "-1" has already become "1".
    return d != 0;
}

QVariant GetReportUserData(Context& ctx, QString& userData, UserDataKey key)
{
    // The error thrown for a value that is no Boolean ends here, and the caller gets an invalid
    // QVariant.
    return guarded(ctx, QStringLiteral("GetReportUserData"), QVariant(), [&] { return readReportUserData(userData, key); });
}

QString SetOriginalSQL(QString& userData, UserDataKey key, const QVariant& value)
{
    const QString name = userDataKeyName(key);
    const QString v = storedValue(value);
    // The form written repeats the key, for example "PointSelect=true PointSelect;".
    const QString closed = name + QLatin1Char('=') + v + QLatin1Char(' ') + name + QLatin1Char(';');
    if (!userData.contains(name + QLatin1Char('='), Qt::CaseInsensitive)) {
        userData += closed;
        return userData;
    }
    // The pair is found by the value as it is written ("-1", "TRUE" or a word that is no
    // Boolean as well), and a value that differs only in letter case is the one stored.
    const QString old = storedText(userData, key).value_or(QString());
    if (old.compare(v, Qt::CaseInsensitive) == 0)
        return userData;
    const QString before = userData;
    // The form with the repeated key is tried first; if the text is unchanged, the short form
    // "PointSelect=-1;" is looked for and upgraded to the closed one.
    userData.replace(name + QLatin1Char('=') + old + QLatin1Char(' ') + name + QLatin1Char(';'), closed, Qt::CaseInsensitive);
    if (userData.compare(before, Qt::CaseInsensitive) == 0)
        userData.replace(name + QLatin1Char('=') + old + QLatin1Char(';'), closed, Qt::CaseInsensitive);
    return userData;
}

QString GetSQLfromLayoutSQL(const QString& text)
{
    const QString open = QStringLiteral("<SQL>");
    const int start = text.indexOf(open, 0, Qt::CaseInsensitive);
    const int end = text.indexOf(QStringLiteral("</SQL>"), 0, Qt::CaseInsensitive);
    // Without both tags in the right order the text is taken to be plain SQL and returned as it
    // is, with its entities left alone.
    if (start < 0 || end < 0 || end < start + open.size())
        return text;
    // With the opening tag at 0 and the closing one at 13, this takes 13 - 0 - 5 = 8 characters
    // from position 5.
    QString sql = text.mid(start + open.size(), end - start - open.size());
    sql.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    sql.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    // Last, so that "&amp;lt;" reads back as "&lt;" and not as "<".
    sql.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return sql;
}

} // namespace orv
