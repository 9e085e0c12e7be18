/*
 * Picks the login and password out of the program's arguments by prefix.
 */
#include "shell/command_line.h"

namespace orv {

namespace {
const QString kLogin = QStringLiteral("-login:");
const QString kPassword = QStringLiteral("-password:");
}

CommandLineLogin parseCommandLine(const QStringList& arguments)
{
    CommandLineLogin out;
    const QString line = arguments.join(QLatin1Char(' '));
    if (line.isEmpty())
        return out;
    // Joining first means an argument holding a blank is split too: "-login:Ann Lee" gives "Ann",
    // and "Lee" matches no prefix.
    for (const QString& piece : line.split(QLatin1Char(' '))) {
        const QString part = piece.trimmed();
        if (part.startsWith(kLogin, Qt::CaseInsensitive))
            out.login = part.mid(kLogin.size()).trimmed();
        else if (part.startsWith(kPassword, Qt::CaseInsensitive))
            out.password = part.mid(kPassword.size()).trimmed();
    }
    return out;
}

} // namespace orv
