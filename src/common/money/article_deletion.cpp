/*
 * Deletes articles one by one, testing before each deletion that no document names the article,
 * and supplies the query for their list.
 */
#include "common/money/article_deletion.h"

#include "common/lookup.h"
#include "db/connection.h"
#include "db/error.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "workstation/context.h"

namespace orv {

int deleteArticles(Context& ctx, const QList<int>& articles)
{
    return inProcedure("DeleteRow", [&] {
        int deleted = 0;
        for (const int article : articles) {
            // With articles 5, 7 and 9 where only 7 is in use, 5 is deleted, the message names 7,
            // 9 is not looked at and the answer is 1.
            if (lookup::anyRow(ctx, QStringLiteral("select nakl_number from nakl where articl_number = ? limit 1"), {article})) {
                ShowMessage(ctx, Msg::ArticleInUse,
                            {lookup::firstValue(ctx, QStringLiteral("select articl_name from articl where articl_number = ?"), {article},
                                                QStringLiteral("articl_name"), QString())});
                break;
            }
            // The count adds up what execute answers for each statement, not the passes of the
            // loop.
            deleted += ctx.mainConnection().execute(QStringLiteral("delete from articl where articl_number = ?"), {article});
        }
        return deleted;
    });
}


QString articleListQuery()
{
    return QStringLiteral("select * from articl order by articl_name");
}

} // namespace orv
