#include "session/posting_transaction.h"

#include "audit/journal.h"
#include "db/connection.h"
#include "db/transaction.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "session/guarded.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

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

} // namespace

bool RunPostingTransaction(Context& ctx, const QString& procedure, const std::function<bool()>& posting)
{
    bool committed = false;
    bool began = false;
    guarded(ctx, procedure, [&] {
        Connection& c = ctx.mainConnection();
        if (c.inTransaction())
            throw errors::transactionAlreadyOpen();
        status(ctx, "Begin Transaction...");
        began = true;
        HeldJournal journal(ctx);
        Transaction transaction(c, TransactionKind::Posting);
        if (!posting())
            return;   // the guard rolls back
        transaction.commit();
        journal.committed();
        committed = true;
    });
    if (began)
        status(ctx, committed ? "Transaction Commited" : "Transaction Rollbacked");
    return committed;
}

} // namespace orv
