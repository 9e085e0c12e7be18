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

#include <QHash>
#include <QThread>
#include <QStringList>
#include <mutex>
#include <optional>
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

// The posting runs open, one at most per session (each workstation's context posts on its own
// thread in the race tests, hence the lock).
std::mutex& runsLock()
{
    static std::mutex lock;
    return lock;
}
QHash<const Session*, PostingRun*>& openRuns()
{
    static QHash<const Session*, PostingRun*> runs;
    return runs;
}

// The posting run of a session for as long as the runner runs one.
class OpenRun {
public:
    OpenRun(const Session& session, PostingRun& run) : m_session(session)
    {
        const std::lock_guard<std::mutex> held(runsLock());
        openRuns().insert(&session, &run);
    }
    ~OpenRun()
    {
        const std::lock_guard<std::mutex> held(runsLock());
        openRuns().remove(&m_session);
    }
    OpenRun(const OpenRun&) = delete;
    OpenRun& operator=(const OpenRun&) = delete;

private:
    const Session& m_session;
};

// Rounds of questions a posting may ask before it is refused: each round answers one question,
// so only a posting whose questions change with every run meets it.
constexpr int kMostQuestions = 200;

} // namespace

PostingRun* OpenPostingRun(const Session& session)
{
    const std::lock_guard<std::mutex> held(runsLock());
    return openRuns().value(&session, nullptr);
}

QString questionKey(MessageId number, const QVariantList& params)
{
    QStringList parts{QString::number(number)};
    for (const QVariant& p : params)
        parts << p.toString();
    return parts.join(QChar(0x1f));
}

namespace {

// How often a posting whose transaction the server chose to break a deadlock with is run again
// before the user is told: another workstation's posting on the same stock goes through
// meanwhile, and the next run mostly does too.
constexpr int kDeadlockRetries = 4;

// The windows' painting held while a posting runs (UiHost::holdWindowPainting): its passes
// draw their progress and nothing else, and what it changed is drawn once, after it.
class WindowPaintingHold {
public:
    explicit WindowPaintingHold(UiHost& ui) : m_ui(ui) { m_ui.holdWindowPainting(true); }
    ~WindowPaintingHold() { m_ui.holdWindowPainting(false); }
    WindowPaintingHold(const WindowPaintingHold&) = delete;
    WindowPaintingHold& operator=(const WindowPaintingHold&) = delete;

private:
    UiHost& m_ui;
};

// One run of the posting in a transaction of its own; what it answers once that has ended.
Outcome runOnce(Context& ctx, const QString& procedure, const PostingAnswers& answers, const std::function<bool()>& posting)
{
    const WindowPaintingHold held(ctx.ui);
    bool committed = false;
    bool began = false;
    std::optional<PostingQuestion> question;
    std::optional<PostingFailure> failed;
    PostingRun run(answers);
    ctx.unansweredQuestion() = {};
    try {
        Connection& c = ctx.mainConnection();
        if (c.inTransaction())
            throw errors::transactionAlreadyOpen();
        status(ctx, "Begin Transaction...");
        began = true;
        HeldJournal journal(ctx);
        AfterCommitSteps steps(ctx);
        try {
            Transaction transaction(c, TransactionKind::Posting);
            OpenRun open(ctx, run);
            // A failure that a posting met and let pass (one of an attached document's, say)
            // ends it all the same: what it wrote before it failed is not to be kept.
            if (posting() && !run.failure()) {
                transaction.commit();
                committed = true;
            }
        } catch (PostingQuestion& asked) {
            // The transaction has rolled back on the way out: nothing is held while the user thinks.
            question = std::move(asked);
        }
        if (committed) {
            journal.committed();
            // What the posting does outside the database comes first once it is committed; the
            // journal's rows are stored after it, as the guards go.
            for (const std::function<void()>& step : steps.take())
                guarded(ctx, procedure, step);
        }
    } catch (const std::exception& e) {
        // Caught once the transaction and the journal's hold have ended: reported after the
        // roll-back, with the outcome.
        failed = PostingFailure{procedure, errorInfoOf(e), chosenAsDeadlockVictim(e)};
    }
    if (began)
        status(ctx, committed ? "Transaction Commited" : "Transaction Rollbacked");
    const Session::UnansweredQuestion unanswered = std::exchange(ctx.unansweredQuestion(), {});
    if (!failed)
        failed = run.failure();
    Outcome outcome;
    if (committed) {
        outcome = Outcome::done();
        // A step refused inside a posting that went on without it (an import that keeps its
        // document unapproved when the approval is refused) is told: its reason is what the
        // user, or the server's log, needs to put the document right.
        if (run.refusal())
            outcome.told.push_back(*run.refusal());
    } else if (question)
        outcome = Outcome::asks(question->question.number, question->question.params, question->key);
    else if (unanswered.number != 0) {
        // A box of the posting that counted down and closed itself refused the posting on the
        // user's behalf: say so after what refused it, or the document looks merely unchanged.
        outcome = Outcome::refused(Msg::PostingCancelledUnanswered, {unanswered.number, unanswered.seconds});
        if (run.refusal())
            outcome.told.push_back(*run.refusal());
    } else if (run.refusal())
        outcome = Outcome::refused(run.refusal()->number, run.refusal()->params);
    else
        outcome = Outcome::refused();
    outcome.told = run.told() + outcome.told;
    if (!question)
        outcome.failure = failed;
    return outcome;
}

} // namespace

Outcome RunPosting(Context& ctx, const QString& procedure, const PostingAnswers& answers, const std::function<bool()>& posting)
{
    for (int retry = 0;; ++retry) {
        Outcome outcome = runOnce(ctx, procedure, answers, posting);
        if (!outcome.failure || !outcome.failure->deadlocked || outcome.isDone())
            return outcome;
        if (retry < kDeadlockRetries) {
            // Whoever won the deadlock goes on meanwhile; each retry waits a little longer.
            QThread::msleep(20 * (retry + 1));
            continue;
        }
        // Still a deadlock victim: the user is told in the program's words, not the server's.
        Outcome refused = Outcome::refused(Msg::PostingDeadlocked);
        refused.told = outcome.told;
        return refused;
    }
}

void ShowOutcome(Context& ctx, const Outcome& outcome)
{
    for (const PostingMessage& m : outcome.told)
        ShowMessage(ctx, m.number, m.params);
    if (outcome.isRefused() && outcome.message.number != Msg::FreeText)
        ShowMessage(ctx, outcome.message.number, outcome.message.params);
    if (outcome.failure)
        ReportError(ctx, outcome.failure->procedure, -1, outcome.failure->error);
}

Outcome RunUntilAnswered(Context& ctx, const std::function<Outcome(const PostingAnswers&)>& attempt, PostingAnswers answers)
{
    for (int round = 0; round < kMostQuestions; ++round) {
        const Outcome outcome = attempt(answers);
        if (!outcome.asksQuestion()) {
            ShowOutcome(ctx, outcome);
            return outcome;
        }
        ctx.unansweredQuestion() = {};
        const int answer = AskPostingQuestion(ctx, outcome.message.number, outcome.message.params);
        const Session::UnansweredQuestion unanswered = std::exchange(ctx.unansweredQuestion(), {});
        if (unanswered.number != 0) {
            // Nobody answered: the posting does not go on, and the user is told why nothing happened.
            Outcome refused = Outcome::refused(Msg::PostingCancelledUnanswered, {unanswered.number, unanswered.seconds});
            refused.told = outcome.told;
            ShowOutcome(ctx, refused);
            return refused;
        }
        answers.record(outcome.answerKey, answer != vbCancel);
    }
    return Outcome::refused();
}

bool RunPostingTransaction(Context& ctx, const QString& procedure, const std::function<bool()>& posting)
{
    return RunUntilAnswered(ctx, [&](const PostingAnswers& answers) { return RunPosting(ctx, procedure, answers, posting); }).isDone();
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
