/*
 * Lets an owner's login through without a box; otherwise asks the database for its current_user,
 * so the refusal names the login actually in effect.
 */
#include "session/books_owner.h"

#include "db/connection.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "schema/database_shape.h"
#include "workstation/context.h"

namespace orv {

bool booksOwnerOrSay(Context& ctx, const QString& tool)
{
    Connection& main = ctx.mainConnection();
    if (loginOwnsBooks(main))
        return true;
    ShowMessage(ctx, Msg::ToolNeedsBooksOwner, {tool, main.scalar(QStringLiteral("SELECT current_user")).toString()});
    return false;
}

} // namespace orv
