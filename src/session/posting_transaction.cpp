#include "session/posting_transaction.h"

#include "db/connection.h"
#include "workstation/context.h"
#include "db/error.h"
#include "session/error_report.h"
#include "audit/journal.h"
#include "workstation/uihost.h"
#include "lang/messages.h"
#include "lang/translate.h"

namespace orv {

namespace {

// The status texts of a posting, in the words of the window that posts.
void statusBegin(Context& ctx)
{
    WriteStatusBarText(ctx, TranslateWord(ctx, QStringLiteral("Begin Transaction..."), ctx.ui.activeFormName()));
}

void statusEnd(Context& ctx, bool committed)
{
    WriteStatusBarText(ctx, committed ? TranslateWord(ctx, QStringLiteral("Transaction Commited"), ctx.ui.activeFormName())
                                      : TranslateWord(ctx, QStringLiteral("Transaction Rollbacked"), ctx.ui.activeFormName()));
}

// Ends the transaction without its changes. A commit that failed may leave the file database
// inside its transaction, which the connection no longer counts as open.
void undo(Context& ctx, const QString& procedure, bool afterFailedCommit)
{
    Connection& c = *ctx.dbs;
    try {
        if (afterFailedCommit) {
            if (c.isOpen() && !c.linkIsDown())
                c.execute(QStringLiteral("ROLLBACK"));
        } else {
            c.rollback();
        }
    } catch (const std::exception& e) {
        if (!afterFailedCommit)
            ReportError(ctx, procedure, -1, e);
    }
}

// Leaves the posting state whatever happened: the flag is cleared and the held journal rows
// are stored.
void finish(Context& ctx, bool committed)
{
    ctx.in_transaction = false;
    ReleaseJournalRows(ctx, committed);
    statusEnd(ctx, committed);
}

} // namespace

bool RunPostingTransaction(Context& ctx, const QString& procedure, const std::function<bool()>& posting)
{
    try {
        if (ctx.in_transaction || ctx.held_journal_rows)
            throw Error(ErrorNumber::StatementFailed, QStringLiteral("A posting transaction is already open."));
        if (!ctx.dbs)
            throw Error(ErrorNumber::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
        statusBegin(ctx);
        ctx.dbs->beginTransaction();
    } catch (const std::exception& e) {
        ReportError(ctx, procedure, -1, e);
        return false;
    }
    ctx.in_transaction = true;
    HoldJournalRows(ctx);

    bool ok = false;
    try {
        ok = posting();
    } catch (const std::exception& e) {
        ReportError(ctx, procedure, -1, e);
        ok = false;
    } catch (...) {
        // Not an error of the posting (the program is ending): leave nothing open behind.
        undo(ctx, procedure, false);
        finish(ctx, false);
        throw;
    }

    if (ok) {
        try {
            ctx.dbs->commit();
        } catch (const std::exception& e) {
            ReportError(ctx, procedure, -1, e);
            undo(ctx, procedure, true);
            ok = false;
        }
    } else {
        undo(ctx, procedure, false);
    }
    finish(ctx, ok);
    return ok;
}

} // namespace orv
