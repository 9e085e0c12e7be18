/*
 * Splits connection strings of "key=value" entries, looks values up in them, quotes values for
 * them and removes or masks passwords. Look-ups and the removal of passwords go through one
 * splitter, which gives each entry both as raw text and as key and unquoted value. Masking works
 * by pattern instead, so it also takes text that is not a connection string. Nothing is kept
 * between calls except the compiled pattern.
 */
#include "db/connection_string.h"

#include <QRegularExpression>
#include <QStringList>

namespace orv {

namespace {

// One "key=value" entry of a connection string: its raw text between the separators, its key
// and its value with the quotes taken off.
struct Entry {
    QString raw;
    QString key;
    QString value;
};

// The entries in order, split at the ";" outside quotes (empty pieces kept, so that joining the
// raw texts with ";" gives the string back).
QList<Entry> entriesOf(const QString& s)
{
    QList<Entry> out;
    int i = 0;
    const int n = int(s.size());
    // The bound is "<=" so that a trailing ";" yields a last empty entry: "a=1;" gives "a=1" and
    // "", which join back to "a=1;". An empty string gives one empty entry.
    while (i <= n) {
        Entry e;
        const int start = i;
        while (i < n && s.at(i) != QLatin1Char('=') && s.at(i) != QLatin1Char(';'))
            ++i;
        e.key = s.mid(start, i - start);
        if (i < n && s.at(i) == QLatin1Char('=')) {
            ++i;
            // A quote counts only directly after the "="; with a blank between them the value is
            // read as unquoted, quotes included.
            const QChar quote = i < n ? s.at(i) : QChar();
            if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
                ++i;
                while (i < n) {
                    if (s.at(i) == quote) {
                        // A doubled quote adds one quote and reading goes on; a single one ends
                        // the value. A quote that is never closed takes the rest of the string.
                        if (i + 1 < n && s.at(i + 1) == quote) {
                            e.value += quote;
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    e.value += s.at(i++);
                }
                // Text between the closing quote and the next ";" stays in the raw entry but not
                // in the value.
                while (i < n && s.at(i) != QLatin1Char(';'))
                    ++i;
            } else {
                const int v = i;
                while (i < n && s.at(i) != QLatin1Char(';'))
                    ++i;
                e.value = s.mid(v, i - v);
            }
        }
        e.raw = s.mid(start, i - start);
        out << e;
        ++i;  // past the ";" (or the end)
    }
    return out;
}

bool keyMatches(const QString& entryKey, const QString& key)
{
    const QString k = entryKey.trimmed();
    const QString wanted = key.trimmed();
    if (wanted.isEmpty() || !k.endsWith(wanted, Qt::CaseInsensitive))
        return false;
    // Index of the character before the matched ending, -1 when the keys are equal. For "Database
    // Password" and "Password" it is 17 - 8 - 1 = 8, the blank, so they match; "XPassword" has a
    // letter there and does not.
    const qsizetype before = k.size() - wanted.size() - 1;
    return before < 0 || !k.at(before).isLetterOrNumber();
}

} // namespace

QString GetParameterFromConnection(const QString& connectionString, const QString& key)
{
    for (const Entry& e : entriesOf(connectionString))
        if (keyMatches(e.key, key) && e.raw.contains(QLatin1Char('=')))
            return e.value;
    return {};
}

QString connectionStringValue(const QString& value)
{
    // An "=" needs no quotes, because the key ends at the first one and an unquoted value runs on
    // to the ";".
    const bool needsQuotes = value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('"')) || value.contains(QLatin1Char('\'')) ||
                             (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
    if (!needsQuotes)
        return value;
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

int GetConnectionType(const QString& connectionString)
{
    return GetParameterFromConnection(connectionString, QStringLiteral("Provider"))
                       .compare(QStringLiteral("SQLite"), Qt::CaseInsensitive) == 0
               ? ConnectionTypeFile
               : ConnectionTypeServer;
}

int GetAuthentificationMode(const QString& connectionString)
{
    return GetParameterFromConnection(connectionString, QStringLiteral("Integrated Security"))
                       .compare(QStringLiteral("SSPI"), Qt::CaseInsensitive) == 0
               ? 0
               : 1;
}

QString withoutPassword(const QString& connectionString)
{
    QStringList kept;
    for (const Entry& e : entriesOf(connectionString)) {
        const QString k = e.key.trimmed();
        if (k.compare(QStringLiteral("Password"), Qt::CaseInsensitive) == 0 ||
            k.compare(QStringLiteral("Pwd"), Qt::CaseInsensitive) == 0)
            continue;
        // Raw text is kept, so the remaining entries retain their quotes, blanks and order.
        kept << e.raw;
    }
    return kept.join(QLatin1Char(';'));
}

QString maskPasswords(const QString& text)
{
    // A quoted password may hold ";": the whole quoted value goes.
    static const QRegularExpression re(QStringLiteral("((?:password|pwd)\\s*=)(?:\"(?:[^\"]|\"\")*\"?|'(?:[^']|'')*'?|[^;\\r\\n\"]*)"),
                                       QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    // The first group puts the key and its "=" back: Password="a;b";X=1 becomes Password=***;X=1.
    out.replace(re, QStringLiteral("\\1***"));
    return out;
}

} // namespace orv
