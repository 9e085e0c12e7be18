#include "exchange/posting_user.h"

#include "audit/journal.h"
#include "session/users.h"
#include "workstation/context.h"
#include "workstation/local_params.h"

#include <QRegularExpression>

namespace orv {

bool isShopUser(Context& ctx, int userNumber)
{
    if (userNumber == ctx.activeUser())
        return true;
    const QString listed = GetLocalParam(ctx, QStringLiteral("ShopServerUsers"), QString()).toString();
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    for (const QString& item : listed.split(separators, Qt::SkipEmptyParts)) {
        bool ok = false;
        if (item.toInt(&ok) == userNumber && ok)
            return true;
    }
    return false;
}

void journalPostingUser(Context& ctx, const QString& fileName, int userNumber, bool namedByFile)
{
    QString name;
    try {
        name = GetUserName(ctx, userNumber);
    } catch (const std::exception&) {
    }
    JournalEntry entry;
    entry.operation = QStringLiteral("Import Posting User");
    entry.message = QStringLiteral("%1: user %2 %3, %4")
                        .arg(fileName)
                        .arg(userNumber)
                        .arg(name,
                             namedByFile ? QStringLiteral("named by the file") : QStringLiteral("the shop server's own user"));
    WriteSysJrn(ctx, entry);
}

} // namespace orv
