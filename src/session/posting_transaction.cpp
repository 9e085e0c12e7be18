#include "session/posting_transaction.h"

#include "audit/journal.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/transaction.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "session/guarded.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

#include <utility>
#include <vector>

namespace orv {

namespace {

// The status text of a posting, in the words of the window that posts.
void status(Context& ctx, const char* word)
{
    WriteStatusBarText(ctx, TranslateWord(ctx, QLatin1String(word), ctx.ui.activeFormName()));
}

// Holds the audit-journal rows while the posting transaction is open, and stores them once it
// has ended, whichever way it ended.
class HeldJournal {
public:
    explicit HeldJournal(Context& ctx) : m_ctx(ctx) { HoldJournalRows(ctx); }
    ~HeldJournal() { ReleaseJournalRows(m_ctx, m_committed); }
    void committed() { m_committed = true; }

private:
    Context& m_ctx;
    bool m_committed = false;
};

// Holds the after-commit steps of the posting transaction that is open; whatever way it ends,
// none is left for the next.
class AfterCommitSteps {
public:
    explicit AfterCommitSteps(Session& session) : m_session(session) { session.afterPostingCommit().clear(); }
    ~AfterCommitSteps() { m_session.afterPostingCommit().clear(); }
    std::vector<std::function<void()>> take() { return std::exchange(m_session.afterPostingCommit(), {}); }

private:
    Session& m_session;
};

} // namespace

bool RunPostingTransaction(Context& ctx, const QString& procedure, const std::function<bool()>& posting)
{
    bool committed = false;
    bool began = false;
    ctx.unansweredQuestion() = {};
    guarded(ctx, procedure, [&] {
        Connection& c = ctx.mainConnection();
        if (c.inTransaction())
            throw errors::transactionAlreadyOpen();
        status(ctx, "Begin Transaction...");
        began = true;
        HeldJournal journal(ctx);
        AfterCommitSteps steps(ctx);
        Transaction transaction(c, TransactionKind::Posting);
        if (!posting())
            return;   // the guard rolls back
        transaction.commit();
        journal.committed();
        committed = true;
        // What the posting does outside the database comes first once it is committed; the
        // journal's rows are stored after it, as the guards go.
        for (const std::function<void()>& step : steps.take())
            guarded(ctx, procedure, step);
    });
    if (began)
        status(ctx, committed ? "Transaction Commited" : "Transaction Rollbacked");
    // A question that closed itself inside the transaction refused the posting on the user's
    // behalf: say so now that nothing holds locks, or the document looks merely unchanged.
    const Session::UnansweredQuestion unanswered = std::exchange(ctx.unansweredQuestion(), {});
    if (!committed && unanswered.number != 0)
        ShowMessage(ctx, Msg::PostingCancelledUnanswered, {unanswered.number, unanswered.seconds});
    return committed;
}

void AfterPostingCommit(Session& session, std::function<void()> step)
{
    RequirePostingTransaction(session, QStringLiteral("AfterPostingCommit"));
    session.afterPostingCommit().push_back(std::move(step));
}

void RequirePostingTransaction(Session& session, const QString& procedure)
{
    if (!session.inPosting())
        throw Error(ErrorNumber::InvalidProcedureCall,
                    QStringLiteral("%1 runs only inside a posting transaction on the main connection, and none is open: nothing was posted.").arg(procedure));
}

} // namespace orv
