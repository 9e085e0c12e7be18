/*
 * Sets and removes the check point of a department by rewriting the `check_point` column of its
 * documents in `nakl`. Both commands test the administrator right, find the current document and
 * work on that document's first department. Setting clears the old marks before writing new ones,
 * and both end by refreshing the journal if it is the active window.
 */
#include "commands/check_point_commands.h"

#include "windowkit/active_window.h"
#include "windowkit/dispatcher.h"
#include "windowkit/window_interfaces.h"
#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_types.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/transaction.h"
#include "lang/message_ids.h"
#include "session/users.h"
#include "workstation/context.h"

namespace orv {

namespace {

// These numbers are stored in the database, so changing them would alter the meaning of rows
// already marked. Both real marks are above 0, which the clearing condition relies on.
enum CheckPointMark { NoMark = 0, BeforeCheckPoint = 1, CheckPointDocument = 2 };

// The department's marks back to 0, Null included, so that no document holds Null afterwards.
void clearMarks(Connection& db, int pointNumber)
{
    // Turning Null into 0 matters to SetCheckPoint, whose last update picks rows with `check_point
    // = 0`; a Null would never match and its document would stay unmarked.
    db.execute(QStringLiteral("update nakl set check_point = ? where point1_number = ? and (check_point > 0 or check_point is null)"),
               {int(NoMark), pointNumber});
}

void requeryJournal(Context& ctx, WindowRegistry& windows)
{
    if (auto* journal = ActiveWindow::as<Requeries>(ctx, windows, DocWindows::Journal))
        journal->Requery();
}

} // namespace

// Suppose document 50 is dated the 10th. Document 40 of the same day gets 1 and document 60 of
// that day stays 0, but document 60 dated the 9th would get 1, since the number counts only within
// one date.
void SetCheckPoint(Session& session, int naklNumber)
{
    inProcedure("SetCheckPoint", [&] {
        const int point = GetPoint1Nakl(session, naklNumber);
        const QDateTime date = GetDateofNakl(session, naklNumber);
        Connection& db = session.mainConnection();
        Transaction t(db);
        clearMarks(db, point);
        db.execute(QStringLiteral("update nakl set check_point = ? where nakl_number = ?"), {int(CheckPointDocument), naklNumber});
        // Every document of the department, approved or not, dated before the check point or on
        // its date with a lower number.
        db.execute(QStringLiteral("update nakl set check_point = ? where point1_number = ? and check_point = ?"
                                  " and (date_utv < ? or (date_utv = ? and nakl_number < ?))"),
                   {int(BeforeCheckPoint), point, int(NoMark), date, date, naklNumber});
        // An error in any of the updates leaves before this line, so the former marks are kept.
        t.commit();
    });
}

void ClearCheckPoints(Session& session, int pointNumber)
{
    inProcedure("ClearCheckPoints", [&] {
        Connection& db = session.mainConnection();
        Transaction t(db);
        clearMarks(db, pointNumber);
        t.commit();
    });
}

void addCheckPointCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows)
{
    dispatcher.add(CommandStage::Chain, Cmd::SetCheckPoint, [&ctx, &windows](CommandCall&) {
        if (!AdminIsAccess(ctx, ctx.activeUser()))
            return MenuCompiler::refuse(ctx, Msg::AdministratorsOnly);
        const int doc = ActiveWindow::document(ctx.ui, windows);
        if (doc < 1)
            return MenuCompiler::refuse(ctx, Msg::NoCurrentDocument);
        if (!naklApproved(ctx, doc))
            return MenuCompiler::refuse(ctx, Msg::CheckPointNotApproved);
        SetCheckPoint(ctx, doc);
        requeryJournal(ctx, windows);
        return Finish::Continues;
    });
    dispatcher.add(CommandStage::Chain, Cmd::RemoveCheckPoint, [&ctx, &windows](CommandCall&) {
        if (!AdminIsAccess(ctx, ctx.activeUser()))
            return MenuCompiler::refuse(ctx, Msg::AdministratorsOnly);
        const int doc = ActiveWindow::document(ctx.ui, windows);
        // Without a current document nothing is cleared and no message is shown, unlike the set
        // command, which refuses; the journal is still refreshed.
        if (doc > 0)
            ClearCheckPoints(ctx, GetPoint1Nakl(ctx, doc));
        requeryJournal(ctx, windows);
        return Finish::Continues;
    });
}

} // namespace orv
