#include "db/connection_string.h"

#include <QRegularExpression>
#include <QStringList>

namespace orv {

QString GetParameterFromConnection(const QString& connectionString, const QString& key)
{
    const QString needle = key + QLatin1Char('=');
    const int at = connectionString.indexOf(needle, 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    const QString rest = connectionString.mid(at + needle.size());
    const int semicolon = rest.indexOf(QLatin1Char(';'));
    return semicolon < 0 ? rest : rest.left(semicolon);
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
    const QStringList parts = connectionString.split(QLatin1Char(';'));
    for (const QString& part : parts) {
        const QString k = part.section(QLatin1Char('='), 0, 0).trimmed();
        if (k.compare(QStringLiteral("Password"), Qt::CaseInsensitive) == 0 ||
            k.compare(QStringLiteral("Pwd"), Qt::CaseInsensitive) == 0)
            continue;
        kept << part;
    }
    return kept.join(QLatin1Char(';'));
}

QString maskPasswords(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("((?:password|pwd)\\s*=)[^;\\r\\n\"]*"),
                                       QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    out.replace(re, QStringLiteral("\\1***"));
    return out;
}

} // namespace orv
