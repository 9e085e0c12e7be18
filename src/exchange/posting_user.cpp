/*
 * Decides whether a user named by an exchange file may post its documents on this workstation, and
 * journals the user the posting goes under. A list of users in the local settings, when it holds
 * any, settles the question alone; without one the user's own rights do. A refusal is shown here,
 * so callers add no reason of their own.
 */
#include "exchange/posting_user.h"

#include "audit/journal.h"
#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_types.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "session/rights.h"
#include "session/users.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

#include <QRegularExpression>

namespace orv {

namespace {

// The users the parameter lists; none when it is empty.
QList<int> listedShopUsers(Context& ctx)
{
    // Items that are no whole numbers are dropped: "5, 7;abc 12" gives 5, 7 and 12.
    const QString listed = setting::read(ctx, setting::ShopServerUsers);
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    QList<int> users;
    for (const QString& item : listed.split(separators, Qt::SkipEmptyParts)) {
        bool ok = false;
        const int number = item.toInt(&ok);
        if (ok)
            users << number;
    }
    return users;
}

} // namespace

// The active user passes at once. With no list, a known document type needs the Edit right for it
// at the department; without a type, access to the department is enough.
bool shopUserMayPost(Context& ctx, int userNumber, int department, std::optional<int> type, const QString& fileName, const QString& errFolder)
{
    if (userNumber == ctx.activeUser())
        return true;
    const QList<int> listed = listedShopUsers(ctx);
    if (!listed.isEmpty()) {
        if (listed.contains(userNumber))
            return true;
        ShowMessage(ctx, Msg::FileUserNotShopUser, {fileName, userNumber, errFolder});
        return false;
    }
    if (!type) {
        if (PointIsAccess(ctx, department, userNumber))
            return true;
        ShowMessage(ctx, Msg::FileUserNotAtDepartment, {fileName, userNumber, GetNameOfPoint(ctx, department), errFolder});
        return false;
    }
    if (GetRight(ctx, userNumber, department, *type, QStringLiteral("Edit")))
        return true;
    ShowMessage(ctx, Msg::FileUserMayNotPost,
                {fileName, userNumber, TranslateWord(ctx, TypeDocumentName(*type), QString(), QString()), GetNameOfPoint(ctx, department), errFolder});
    return false;
}

void journalPostingUser(Context& ctx, const QString& fileName, int userNumber, bool namedByFile, const std::optional<QString>& userName)
{
    QString name = userName.value_or(QString());
    // A failed name lookup must not stop the import, so it is swallowed.
    try {
        if (!userName)
            name = GetUserName(ctx, userNumber);
    } catch (const std::exception&) {
        // The journal line then names the user by number alone.
    }
    JournalEntry entry;
    entry.operation = QStringLiteral("Import Posting User");
    // The name and the ending go in through one arg() call, so a "%4" inside a user name is not
    // taken for a placeholder.
    entry.message = QStringLiteral("%1: user %2 %3, %4")
                        .arg(fileName)
                        .arg(userNumber)
                        .arg(name,
                             namedByFile ? QStringLiteral("named by the file") : QStringLiteral("the shop server's own user"));
    WriteSysJrn(ctx, entry);
}

} // namespace orv
