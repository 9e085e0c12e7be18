#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

#include "db/error.h"
#include "lang/message_ids.h"

namespace orv {

class Session;

// A message a posting has for the user, shown once its transaction has ended.
struct PostingMessage {
    MessageId number = Msg::FreeText;
    QVariantList params;
};

// A failure that ended a posting: reported once its transaction has ended, under the name of the
// posting procedure it arose in. `deadlocked`: the server chose the posting's transaction to
// break a deadlock with another workstation's, and the posting may go through when run again.
struct PostingFailure {
    QString procedure;
    ErrorInfo error;
    bool deadlocked = false;
};

// The answers the user has given to a posting's questions, by the question's key. A posting
// that asks a question it has an answer for takes the answer and goes on.
class PostingAnswers {
public:
    std::optional<bool> of(const QString& key) const
    {
        const auto it = m_answers.constFind(key);
        return it == m_answers.constEnd() ? std::nullopt : std::optional<bool>(*it);
    }
    void record(const QString& key, bool goOn) { m_answers.insert(key, goOn); }
    bool isEmpty() const { return m_answers.isEmpty(); }

private:
    QHash<QString, bool> m_answers;
};

// What a posting (an approval, a roll-back) answers once its transaction has ended: done (and
// committed), refused (nothing written; the message says why, or the failure that ended it is
// to be reported) or asks (nothing written; the posting needs the answer to the question
// under `answerKey` and runs again with it). `told` holds what the posting said on its way
// (warnings that did not stop it), to be shown before the outcome itself.
struct Outcome {
    enum class Kind { Done, Refused, Asks };

    Kind kind = Kind::Done;
    PostingMessage message;
    QString answerKey;
    QList<PostingMessage> told;
    std::optional<PostingFailure> failure;

    static Outcome done() { return {}; }
    static Outcome refused(MessageId number = Msg::FreeText, QVariantList params = {})
    {
        return {Kind::Refused, {number, std::move(params)}, {}, {}, {}};
    }
    static Outcome asks(MessageId number, QVariantList params, QString key)
    {
        return {Kind::Asks, {number, std::move(params)}, std::move(key), {}, {}};
    }

    bool isDone() const { return kind == Kind::Done; }
    bool isRefused() const { return kind == Kind::Refused; }
    bool asksQuestion() const { return kind == Kind::Asks; }
};

// The key of a question when its site gives none: its number and parameters, so the same
// question about the same line is answered once, and a question whose figures changed between
// two runs (another workstation posted meanwhile) is asked again.
QString questionKey(MessageId number, const QVariantList& params);

// The posting run that is open on a session: the answers it was given, the refusal it met
// first and what it told on its way. Set by the posting's runner for as long as it runs.
class PostingRun {
public:
    explicit PostingRun(PostingAnswers answers) : m_answers(std::move(answers)) {}

    const PostingAnswers& answers() const { return m_answers; }
    // The first refusal stands: what follows it is the unwinding of the steps it stopped.
    void refuse(PostingMessage message)
    {
        if (!m_refusal)
            m_refusal = std::move(message);
    }
    const std::optional<PostingMessage>& refusal() const { return m_refusal; }
    void tell(PostingMessage message) { m_told.push_back(std::move(message)); }
    const QList<PostingMessage>& told() const { return m_told; }
    // The first failure stands, as the first refusal does; it is reported once the posting's
    // transaction has ended, never while it holds the rows it wrote.
    void fail(PostingFailure failure)
    {
        if (!m_failure)
            m_failure = std::move(failure);
    }
    const std::optional<PostingFailure>& failure() const { return m_failure; }

private:
    PostingAnswers m_answers;
    std::optional<PostingMessage> m_refusal;
    QList<PostingMessage> m_told;
    std::optional<PostingFailure> m_failure;
};

// The posting run open on `session`, none outside the runner (RunPosting sets it for as long as
// it runs the posting).
PostingRun* OpenPostingRun(const Session& session);

// Raised by a posting's question that has no answer yet: it unwinds the posting (its
// transaction rolls back) up to the runner, which answers Outcome::asks. Deliberately not a
// std::exception: the postings' own failure handling (guarded) lets it pass.
struct PostingQuestion {
    PostingMessage question;
    QString key;
};

} // namespace orv
