#include "session/user_passwords.h"

#include "db/connection.h"
#include "workstation/session.h"
#include "db/error.h"
#include "session/error_report.h"
#include "session/passwd.h"
#include "workstation/context.h"
#include "db/query_runner.h"
#include "db/value.h"

#include <QMutex>
#include <QSet>
#include <chrono>
#include <future>
#include <optional>
#include <thread>
#include <sodium.h>

namespace orv {

namespace {

const QString kHashPrefix = QStringLiteral("$argon2id$");

void requireSodium()
{
    static const int ready = sodium_init();
    if (ready < 0)
        throw errors::unspecified(QStringLiteral("The password library cannot be initialised."));
}

// The stored hashes this process has found to accept the empty password, and the check of the
// empty password begun ahead on a thread of its own. A start with a lone user without a password
// checks it twice (choosing the automatic login, then logging in), and each check costs the slow
// hash's time and memory; the answer for the same stored text and the same (empty) password
// cannot differ. A password typed is never kept, in any form.
class EmptyPasswordHashes {
public:
    ~EmptyPasswordHashes()
    {
        if (m_ahead.joinable())
            m_ahead.join();
    }

    bool known(const QByteArray& hash)
    {
        const QMutexLocker lock(&m_mutex);
        return m_hashes.contains(hash);
    }
    void add(const QByteArray& hash)
    {
        const QMutexLocker lock(&m_mutex);
        m_hashes.insert(hash);
    }

    std::shared_future<void> beginAhead(std::function<QString()> read)
    {
        // A check begun before is let finish first: its thread adds what it found.
        if (m_ahead.joinable())
            m_ahead.join();
        const QMutexLocker lock(&m_mutex);
        std::promise<QByteArray> stored;
        std::promise<bool> accepted;
        m_stored = stored.get_future().share();
        m_accepted = accepted.get_future().share();
        std::promise<void> readDone;
        m_read = readDone.get_future().share();
        m_ahead = std::thread([this, read = std::move(read), stored = std::move(stored), accepted = std::move(accepted),
                               readDone = std::move(readDone)]() mutable {
            QByteArray hash;
            try {
                const QString text = read();
                if (isPasswordHash(text))
                    hash = text.toLatin1();
            } catch (...) {
                // Only a head start: the login reads and checks for itself.
            }
            stored.set_value(hash);
            readDone.set_value();
            const bool passed = !hash.isEmpty() && crypto_pwhash_str_verify(hash.constData(), "", 0) == 0;
            if (passed)
                add(hash);
            accepted.set_value(passed);
        });
        return m_read;
    }

    // The answer of the check begun ahead for this stored text, waited for when that check is
    // at it; none when it read another text or has not read its own yet (the caller then asks
    // the slow hash itself rather than wait on another connection's read).
    std::optional<bool> answeredAhead(const QByteArray& hash)
    {
        std::shared_future<QByteArray> stored;
        std::shared_future<bool> accepted;
        {
            const QMutexLocker lock(&m_mutex);
            stored = m_stored;
            accepted = m_accepted;
        }
        if (!stored.valid() || stored.wait_for(std::chrono::seconds(0)) != std::future_status::ready || stored.get() != hash)
            return std::nullopt;
        return accepted.get();
    }

private:
    QMutex m_mutex;
    QSet<QByteArray> m_hashes;
    std::thread m_ahead;
    std::shared_future<QByteArray> m_stored;
    std::shared_future<bool> m_accepted;
    std::shared_future<void> m_read;
};

EmptyPasswordHashes& emptyPasswordHashes()
{
    static EmptyPasswordHashes hashes;
    return hashes;
}

bool verifyHash(const QString& stored, const QString& typed)
{
    requireSodium();
    const QByteArray hash = stored.toLatin1();
    if (typed.isEmpty()) {
        if (emptyPasswordHashes().known(hash))
            return true;
        if (const std::optional<bool> ahead = emptyPasswordHashes().answeredAhead(hash))
            return *ahead;
    }
    const QByteArray plain = typed.toUtf8();
    const bool passed = crypto_pwhash_str_verify(hash.constData(), plain.constData(), quint64(plain.size())) == 0;
    if (passed && typed.isEmpty())
        emptyPasswordHashes().add(hash);
    return passed;
}

// The scrambled form of older databases, compared without an early exit.
bool matchesScrambled(const QString& stored, const QString& typed)
{
    bool ok = false;
    const QString plain = scrambleText(stored, &ok);
    if (!ok)
        return false;
    const QByteArray a = plain.toUtf8();
    const QByteArray b = typed.toUtf8();
    return a.size() == b.size() && sodium_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

} // namespace

QString hashPassword(const QString& password)
{
    requireSodium();
    const QByteArray plain = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, plain.constData(), quint64(plain.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw errors::outOfMemory();
    return QString::fromLatin1(out);
}

bool isPasswordHash(const QString& stored)
{
    return stored.startsWith(kHashPrefix);
}

std::shared_future<void> checkEmptyPasswordAhead(std::function<QString()> storedPassword)
{
    requireSodium();
    return emptyPasswordHashes().beginAhead(std::move(storedPassword));
}

namespace {

// What the stored password says of the typed one: wrong, right, or right in a form older than
// the hash (scrambled, empty or Null), which is then to be replaced.
struct Verdict {
    bool passed = false;
    std::optional<QVariant> oldForm;   // the stored value, as read, when it is to be replaced
};

Verdict checkAgainstStored(Session& session, int userNumber, const QString& typed)
{
    RecordsetPtr rs = OpenRecordset(session.mainConnection(), QStringLiteral("select user_passwd from \"user\" where user_number=?"), {userNumber});
    if (rs->isEmpty())
        return {};
    const QVariant raw = rs->value(0);
    const QString stored = NzValue(raw, QString()).toString();
    if (isPasswordHash(stored))
        return {verifyHash(stored, typed), std::nullopt};
    if (!matchesScrambled(stored, typed))
        return {};
    return {true, raw};
}

} // namespace

bool CheckUserPassword(Session& session, int userNumber, const QString& typed)
{
    return inProcedure("CheckUserPassword", [&] { return checkAgainstStored(session, userNumber, typed).passed; });
}

bool CheckUserPassword(Context& ctx, int userNumber, const QString& typed)
{
    return inProcedure("CheckUserPassword", [&] {
        const Verdict verdict = checkAgainstStored(ctx, userNumber, typed);
        if (!verdict.oldForm)
            return verdict.passed;
        // Right password in the old form: from now on only its hash is kept. The write matches
        // the value just read, so a password changed meanwhile elsewhere is left alone.
        try {
            const QString hash = hashPassword(typed);
            Connection& c = ctx.mainConnection();
            if (isNullValue(*verdict.oldForm))
                c.execute(QStringLiteral("update \"user\" set user_passwd=? where user_number=? and user_passwd is null"), {hash, userNumber});
            else
                c.execute(QStringLiteral("update \"user\" set user_passwd=? where user_number=? and user_passwd=?"),
                          {hash, userNumber, verdict.oldForm->toString()});
        } catch (const std::exception& e) {
            // The login stands, and the next one tries again; meanwhile the old form stays in the
            // database, which the one who keeps it is told.
            ReportError(ctx, QStringLiteral("CheckUserPassword"), -1, e);
        }
        return true;
    });
}

QString WritePasswdByNumber(Session& session, int userNumber, const QString& password)
{
    return inProcedure("WritePasswdByNumber", [&] {
        RecordsetPtr rs = OpenRecordset(session.mainConnection(), QStringLiteral("select * from \"user\" where user_number=?"), {userNumber},
                                        LockType::Optimistic);
        if (rs->isEmpty())
            return QString();
        const QString hash = hashPassword(password);
        rs->setValue(QStringLiteral("user_passwd"), hash);
        rs->update();
        return hash;
    });
}

} // namespace orv
