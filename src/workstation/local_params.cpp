/*
 * Reads and writes the workstation's parameters in the local_par table, and reads single keys of
 * settings.ini. LocalParams keeps one open recordset and an index from case-folded names to
 * bookmarks. findRow moves that shared cursor to a row and its callers then work on the current
 * row, so nothing may move the cursor in between. Values are stored as text, and GetLocalParam
 * works out the type again on each read.
 */
#include "workstation/local_params.h"

#include "db/connection.h"
#include "db/decimal_round.h"
#include "workstation/workstation.h"
#include "workstation/language.h"
#include "workstation/local_setting.h"
#include "db/query_runner.h"
#include "db/error.h"
#include "workstation/text_codec.h"
#include "db/value.h"
#include "db/value_text.h"

#include <QFile>
#include <cmath>

namespace orv {

void LocalParams::ensureCursor()
{
    if (m_cursor && m_cursor->isOpen())
        return;
    // The bookmarks belong to the recordset that gave them, so the index is emptied before a new
    // one is opened.
    m_rowOf.clear();
    m_cursor = OpenRecordset(m_workstation.local(LocalDatabase::Settings), QStringLiteral("select * from local_par"), {}, LockType::Optimistic);
    const int field = m_cursor->fieldIndex(QStringLiteral("param_name"));
    for (m_cursor->moveFirst(); !m_cursor->eof(); m_cursor->moveNext()) {
        const QString folded = m_cursor->value(field).toString().toCaseFolded();
        // Where names repeat, the first row read wins, for reads and writes alike.
        if (!m_rowOf.contains(folded))
            m_rowOf.insert(folded, m_cursor->bookmark());
    }
}

bool LocalParams::findRow(const QString& name)
{
    ensureCursor();
    const auto row = m_rowOf.constFind(name.toCaseFolded());
    if (row == m_rowOf.cend())
        return false;
    m_cursor->setBookmark(*row);
    return true;
}

// Picks a type by the text's form: with a decimal point, "12.0" gives the integer 12, "2.5" the
// double 2.5, and "3000000000", beyond 32 bits, stays text. Blanks around a number are ignored,
// but text comes back untrimmed.
QVariant typedParameterValue(const QString& s, const QLocale& locale)
{
    if (s.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
        return false;
    // A locale that groups digits with points would read "1.234.567" as a number; two or more
    // points keep it text.
    if (CountRepeatSubstr(s, QStringLiteral(".")) >= 2)
        return s;
    bool ok = false;
    const double d = locale.toDouble(s.trimmed(), &ok);
    if (!ok || !std::isfinite(d))
        return s;
    // Converted to a 32-bit integer to the nearest whole number (halves to even); a value
    // outside that range stays text.
    const double rounded = std::nearbyint(d);
    if (rounded < -2147483648.0 || rounded > 2147483647.0)
        return s;
    const int l = int(rounded);
    const double diff = d - l;
    // The distance from the whole number is rounded before the test, so a difference that rounds
    // away still yields an integer.
    const double scaled = roundNoise(std::fabs(diff));
    if (scaled == 0)
        return l;
    return d;
}

QVariant LocalParams::GetLocalParam(const QString& name, const QVariant& defaultValue)
{
    if (!findRow(name))
        return defaultValue;
    // A stored null reads as empty text; the default is for a missing row only.
    const QString s = NzValue(m_cursor->value(QStringLiteral("param_value")), QString()).toString();
    return typedParameterValue(s, QLocale());
}

std::optional<QString> LocalParams::GetLocalParamText(const QString& name)
{
    if (!findRow(name))
        return std::nullopt;
    return NzValue(m_cursor->value(QStringLiteral("param_value")), QString()).toString();
}

void LocalParams::SetLocalParam(const QString& name, const QVariant& value)
{
    inProcedure("SetLocalParam", [&] {
        // Refused before the cursor is moved or a row is begun.
        if (isNullValue(value))
            throw errors::invalidUseOfNull();
        const bool found = findRow(name);
        try {
            if (!found) {
                m_cursor->addNew();
                m_cursor->setValue(QStringLiteral("param_name"), name);
            }
            // Written in the default locale, the one GetLocalParam parses with; the two must agree
            // or decimals would be misread.
            m_cursor->setValue(QStringLiteral("param_value"), variantText(value, QLocale()));
            m_cursor->update();
            // The index is built once per recordset, so a new row is entered here; otherwise the
            // next call would add the name again.
            if (!found)
                m_rowOf.insert(name.toCaseFolded(), m_cursor->bookmark());
        } catch (...) {
            // The cursor outlives this call, so an unfinished edit is dropped before the next
            // caller can meet it.
            if (m_cursor && m_cursor->isOpen() && m_cursor->editMode() != EditMode::None)
                m_cursor->cancelUpdate();
            throw;
        }
    });
}

void LocalParams::forget()
{
    // The next access opens the table again and rebuilds the index.
    m_cursor.reset();
    m_rowOf.clear();
}

QVariant GetLocalParam(Workstation& workstation, const QString& name, const QVariant& defaultValue)
{
    return workstation.localParams().GetLocalParam(name, defaultValue);
}

bool closeAfterApproval(Workstation& workstation)
{
    return setting::read(workstation, setting::CloseAfterApproval);
}

void SetLocalParam(Workstation& workstation, const QString& name, const QVariant& value)
{
    workstation.localParams().SetLocalParam(name, value);
}

// The first matching key in the section wins. A missing file or key gives the default, but a key
// with nothing after its equals sign gives empty text.
QString LoadIni(const Workstation& workstation, const QString& section, const QString& key, const QString& defaultValue)
{
    return inProcedure("LoadIni", [&] {
        QString result = defaultValue;
        QFile file(workstation.paths().dataFile(QStringLiteral("settings.ini")));
        if (file.open(QIODevice::ReadOnly)) {
            const QString text = decodeText(file.readAll(), QStringLiteral("WINDOWS-1251"));
            bool inSection = false;
            for (QString line : text.split(QLatin1Char('\n'))) {
                // This also takes off the carriage return of a Windows line end, which would
                // otherwise hide a section's closing bracket.
                line = line.trimmed();
                if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
                    inSection = line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
                    continue;
                }
                if (!inSection || line.startsWith(QLatin1Char(';')))
                    continue;
                const int eq = line.indexOf(QLatin1Char('='));
                // An index of 0 means a line without a key, -1 a line without an equals sign.
                if (eq <= 0 || line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
                    continue;
                QString v = line.mid(eq + 1).trimmed();
                // One matching pair of quotes comes off; the size test keeps a lone quote mark
                // from counting as both ends.
                if (v.size() >= 2 && ((v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"'))) ||
                                      (v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))))
                    v = v.mid(1, v.size() - 2);
                result = v;
                break;
            }
        }
        // The profile buffer held 300 characters, the last one its terminator.
        return result.left(299).trimmed();
    });
}

} // namespace orv
