#include "lang/messages.h"

#include "db/connection.h"
#include "workstation/context.h"
#include "audit/journal.h"
#include "workstation/language.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"
#include "workstation/private_files.h"
#include "workstation/report_file.h"
#include "db/query_runner.h"
#include "workstation/text_codec.h"
#include "db/value.h"
#include "db/value_text.h"
#include "lang/message_ids.h"
#include "lang/message_life_time.h"
#include "lang/translate.h"
#include "lang/translation_state.h"

#include <QFile>
#include <cmath>
#include <optional>

namespace orv {

namespace {

const QString kProgramTitle = QStringLiteral("ORV");
const QString kTimedTitle = QStringLiteral("Timed Message Box");

int answerOf(int buttons, int answer)
{
    return buttons % 16 == vbOKOnly ? 0 : answer;
}

MessageRequest requestFor(Context& ctx, int number, const QVariantList& params, int buttons, const QString& text)
{
    MessageRequest r;
    r.number = number;
    for (const QVariant& p : params)
        r.params << variantText(p, ctx.systemLocale());
    r.buttons = buttons;
    r.text = text;
    r.title = kProgramTitle;
    return r;
}

// What a question answers when its box cannot be shown: the answer that changes nothing. Cancel
// where the box has it, No for a Yes/No question, Abort for Abort/Retry/Ignore; 0 for OK alone.
int refusedAnswer(int buttons)
{
    switch (buttons % 16) {
    case vbOKOnly: return 0;
    case vbYesNo: return vbNo;
    case vbAbortRetryIgnore: return vbAbort;
    default: return vbCancel;
    }
}

int plainBox(Context& ctx, int number, const QVariantList& params, int buttons, const QString& text)
{
    const int answer = ctx.ui.showMessage(requestFor(ctx, number, params, buttons, text));
    return answerOf(buttons, answer == kClosedUnanswered ? refusedAnswer(buttons) : answer);
}

// The stored text of a message in the interface language; none when the number has no row or
// the lookup fails.
std::optional<QString> storedText(Context& ctx, int number)
{
    try {
        const int language = code_lng(ctx);
        const RecordsetPtr rs = OpenRecordset(ctx.local(LocalDatabase::Lp), QStringLiteral("select * from trans_table_msg where (lang_number=?)and(code_msg=?)"), {language, number});
        if (!rs->isOpen() || rs->eof())
            return std::nullopt;
        return NzValue(rs->value(QStringLiteral("lng_msg")), QString()).toString();
    } catch (const std::exception&) {
        return std::nullopt;   // the box shows the message by its number, as one without a row
    }
}

QString withParameters(Context& ctx, QString text, const QVariantList& params)
{
    for (int n = 1; n <= 8 && n <= params.size(); ++n) {
        const QVariant& p = params.at(n - 1);
        if (isNullOrEmpty(p))   // left out (invalid) or Null: the marker stays
            continue;
        text.replace(QStringLiteral("<param%1>").arg(n), variantText(p, ctx.systemLocale()), Qt::CaseInsensitive);
    }
    return text;
}

} // namespace

void journalMessage(Context& ctx, const QString& text)
{
    JournalEntry entry;
    entry.operation = QStringLiteral("Message");
    entry.point1 = ctx.activePointNumber();
    entry.point2 = ctx.state().ActiveClientNumber;
    entry.tovar = ctx.state().ActiveTovarNumber;
    entry.message = text;
    WriteSysJrn(ctx, entry);
    try {
        if (const auto& seen = translationState(ctx).messageJournalled)
            seen(entry);
    } catch (const std::exception&) {
        // An onlooker's failure is its own: the journal has the entry.
    }
}

namespace {

void appendServerLog(Context& ctx, const QString& text)
{
    try {
        const QDateTime now = ctx.now();
        const QString line = shortDateText(now.date(), ctx.systemLocale()) + QLatin1Char(';') + longTimeText(now.time(), ctx.systemLocale()) +
                             QLatin1Char(';') + text + QStringLiteral("\r\n");
        QFile f(ctx.paths().dataFile(QStringLiteral("orv2_server.log")));
        if (openPrivate(f, QIODevice::WriteOnly | QIODevice::Append))
            f.write(encodeText(line, QStringLiteral("WINDOWS-1251")));
    } catch (const std::exception&) {
        // The server's log is a copy: the message went to the journal before it.
    }
}

// The answer a box of these buttons gives when it is asked to close: Cancel where it has a
// Cancel button, OK where OK is its only button; none where it has neither (it stays open).
std::optional<int> closeAnswer(int buttons)
{
    switch (buttons % 16) {
    case vbOKOnly: return vbOK;
    case vbOKCancel:
    case vbYesNoCancel:
    case vbRetryCancel: return vbCancel;
    default: return std::nullopt;
    }
}

// The self-closing box of a posting transaction; a negative life time never ends. A life time
// the box cannot keep (no number, or milliseconds that do not fit) is a failure: ShowMessage
// reports it once and the question answers what changes nothing.
int timedBox(Context& ctx, MessageRequest request)
{
    const QVariant life = setting::value(ctx, setting::MessageLifeTime);
    const std::optional<int> lifeSeconds = MessageLifeTimeSeconds(life);
    if (!lifeSeconds)
        throw Error(ErrorNumber::InvalidArgument, QStringLiteral("MsgLifeTime \"%1\" is not a life time a message box can keep").arg(life.toString()));
    const int seconds = *lifeSeconds;
    request.title = kTimedTitle;
    if (seconds >= 0) {
        if (const auto answer = closeAnswer(request.buttons)) {
            request.timeoutSeconds = seconds == 0 ? 5 : seconds;
            request.timeoutAnswer = *answer;
            // The user sees how long the box waits: a question left unanswered cancels.
            request.countdownText = TranslateWord(ctx, *answer == vbCancel ? QStringLiteral("Unanswered, this question cancels in <seconds> s")
                                                                           : QStringLiteral("This message closes by itself in <seconds> s"),
                                                  kTimedTitle);
        }
    }
    int answer = ctx.ui.showMessage(request);
    if (answer == kClosedUnanswered) {
        answer = request.timeoutAnswer;
        // A question cancelled for want of an answer is told of once the posting is undone.
        if (answer == vbCancel)
            ctx.unansweredQuestion() = {request.number, request.timeoutSeconds};
    }
    return answerOf(request.buttons, answer);
}

} // namespace

std::optional<int> MessageLifeTimeSeconds(const QVariant& stored)
{
    bool ok = false;
    const double value = stored.toString().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const double seconds = std::nearbyint(value);
    if (seconds * 1000.0 > 2147483647.0 || seconds * 1000.0 < -2147483648.0)
        return std::nullopt;
    return int(seconds);
}

void WriteStatusBarText(Context& ctx, const QString& text)
{
    try {
        ctx.ui.writeStatusText(text);
    } catch (const std::exception&) {
        // Display-only: a status text that cannot be shown is lost, the work goes on.
    }
}

WorkingStatusText::WorkingStatusText(Context& ctx, const QString& text) : m_ctx(ctx), m_text(text), m_before(ctx.ui.unseenStatusText())
{
    WriteStatusBarText(m_ctx, m_text);
}

WorkingStatusText::~WorkingStatusText()
{
    if (m_ctx.ui.writtenStatusText() == m_text)
        WriteStatusBarText(m_ctx, m_before);
}

namespace {

// The bits of a box's buttons that choose its button set (the rest choose its icon).
constexpr int kButtonSetMask = 0x0F;

// ShowMessage's work; `timed` gives the box the life time a posting's boxes have.
int showBox(Context& ctx, MessageId number, const QVariantList& params, int buttons, const QString& freeText, bool timed)
{
    try {
        if (ctx.shopServerMode())
            for (int i = 0; i < 3; ++i)
                ctx.ui.beep();

        QString text;
        if (!freeText.isEmpty()) {
            text = freeText;
        } else {
            const std::optional<QString> stored = storedText(ctx, number);
            if (!stored)
                return plainBox(ctx, number, params, buttons, QStringLiteral("Code of message %1. Message missing.").arg(number));
            if (number == Msg::DatabaseConnectionSucceeded || number == Msg::ConnectionSavedProgramCloses)
                return plainBox(ctx, number, params, vbOKOnly, *stored);
            text = QString::number(number) + QStringLiteral(": ") + withParameters(ctx, *stored, params);
            journalMessage(ctx, text);
        }

        if (ctx.shopServerMode()) {
            appendServerLog(ctx, text);
            return 1;
        }
        const MessageRequest request = requestFor(ctx, number, params, buttons, text);
        if (timed)
            return timedBox(ctx, request);
        const int answer = ctx.ui.showMessage(request);
        return answerOf(buttons, answer == kClosedUnanswered ? refusedAnswer(buttons) : answer);
    } catch (const std::exception& e) {
        // No box means no consent: the caller reads the answer that changes nothing. The box
        // cannot tell of its own failure, so the error report does, once.
        NoteFailure(ctx, QStringLiteral("ShowMessage"), e);
        return refusedAnswer(buttons);
    }
}

} // namespace

int ShowMessage(Context& ctx, MessageId number, const QVariantList& params, int buttons, const QString& freeText)
{
    if (ctx.hasMainConnection() && ctx.mainConnection().inTransaction()) {
        Connection& main = ctx.mainConnection();
        // A box that only tells (a refusal, a notice, a failure's report) waits for the
        // transaction to end: the user reads it with the locks let go. One that asks is shown
        // now, after those told before it, and inside a posting with the life time a posting's
        // boxes have.
        if ((buttons & kButtonSetMask) == vbOKOnly) {
            main.afterTransaction([&ctx, number, params, buttons, freeText] { showBox(ctx, number, params, buttons, freeText, false); });
            return 0;   // not answered yet, as a box closed unanswered
        }
        main.runStepsAfterTransaction();
    }
    return showBox(ctx, number, params, buttons, freeText, ctx.inPosting());
}

QString MessageText(Context& ctx, MessageId number, const QVariantList& params)
{
    const std::optional<QString> stored = storedText(ctx, number);
    if (!stored)
        return QStringLiteral("Code of message %1. Message missing.").arg(number);
    return QString::number(number) + QStringLiteral(": ") + withParameters(ctx, *stored, params);
}

int AskPostingQuestion(Context& ctx, MessageId number, const QVariantList& params)
{
    return showBox(ctx, number, params, vbOKCancel, QString(), true);
}

} // namespace orv
