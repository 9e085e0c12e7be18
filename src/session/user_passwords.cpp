#include "session/user_passwords.h"

#include "db/connection.h"
#include "workstation/session.h"
#include "db/error.h"
#include "session/error_report.h"
#include "session/passwd.h"
#include "workstation/context.h"
#include "db/cursor.h"
#include "db/query_runner.h"
#include "db/value.h"

#include <QHash>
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

QString settingKey(const PasswordSetting& setting)
{
    return setting.setting + QLatin1Char('#') + QString::number(setting.hashChars);
}

// The hash of `typed` under the setting of a stored hash, in the stored hash's own form; none
// for a setting this program cannot read (then no password matches it).
std::optional<QString> hashUnder(const PasswordSetting& setting, const QString& typed)
{
    requireSodium();
    // $argon2id$v=19$m=<KiB>,t=<passes>,p=1$<salt>$
    const QStringList parts = setting.setting.split(QLatin1Char('$'));
    if (parts.size() != 6 || !parts[0].isEmpty() || parts[1] != QLatin1String("argon2id") || parts[2] != QLatin1String("v=19") ||
        !parts[5].isEmpty())
        return std::nullopt;
    qulonglong memoryKiB = 0;
    qulonglong passes = 0;
    for (const QString& limit : parts[3].split(QLatin1Char(','))) {
        bool ok = false;
        const qulonglong value = limit.mid(2).toULongLong(&ok);
        if (!ok)
            return std::nullopt;
        if (limit.startsWith(QLatin1String("m=")))
            memoryKiB = value;
        else if (limit.startsWith(QLatin1String("t=")))
            passes = value;
        else if (limit != QLatin1String("p=1"))
            return std::nullopt;
    }
    const QByteArray saltText = parts[4].toLatin1();
    unsigned char salt[crypto_pwhash_SALTBYTES];
    size_t saltLength = 0;
    if (sodium_base642bin(salt, sizeof salt, saltText.constData(), size_t(saltText.size()), nullptr, &saltLength, nullptr,
                          sodium_base64_VARIANT_ORIGINAL_NO_PADDING) != 0 ||
        saltLength != crypto_pwhash_SALTBYTES)
        return std::nullopt;
    const size_t hashBytes = size_t(setting.hashChars) * 3 / 4;
    const size_t memory = size_t(memoryKiB) * 1024;
    if (hashBytes < crypto_pwhash_BYTES_MIN || hashBytes > 1024 || passes < crypto_pwhash_OPSLIMIT_MIN || passes > crypto_pwhash_OPSLIMIT_MAX ||
        memory < crypto_pwhash_MEMLIMIT_MIN || memoryKiB > qulonglong(crypto_pwhash_MEMLIMIT_MAX) / 1024)
        return std::nullopt;
    QByteArray hash(int(hashBytes), '\0');
    const QByteArray plain = typed.toUtf8();
    if (crypto_pwhash(reinterpret_cast<unsigned char*>(hash.data()), hashBytes, plain.constData(), quint64(plain.size()), salt, passes, memory,
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw errors::outOfMemory();
    QByteArray text(int(sodium_base64_ENCODED_LEN(hashBytes, sodium_base64_VARIANT_ORIGINAL_NO_PADDING)), '\0');
    sodium_bin2base64(text.data(), size_t(text.size()), reinterpret_cast<const unsigned char*>(hash.constData()), hashBytes,
                      sodium_base64_VARIANT_ORIGINAL_NO_PADDING);
    return setting.setting + QString::fromLatin1(text.constData());
}

// The hashes of the empty password this process has made, by setting, and the one begun ahead
// on a thread of its own. A start with a lone user without a password checks it twice (choosing
// the automatic login, then logging in), and each hash costs the slow hash's time and memory;
// the empty password's hash under the same setting cannot differ. A password typed is never
// kept, in any form.
class EmptyPasswordHashes {
public:
    ~EmptyPasswordHashes()
    {
        if (m_ahead.joinable())
            m_ahead.join();
    }

    std::optional<QString> known(const PasswordSetting& setting)
    {
        const QMutexLocker lock(&m_mutex);
        const auto it = m_hashes.constFind(settingKey(setting));
        if (it == m_hashes.constEnd())
            return std::nullopt;
        return *it;
    }
    void add(const PasswordSetting& setting, const QString& hash)
    {
        const QMutexLocker lock(&m_mutex);
        m_hashes.insert(settingKey(setting), hash);
    }

    std::shared_future<void> beginAhead(std::function<std::optional<PasswordSetting>()> read)
    {
        // A hash begun before is let finish first: its thread adds what it made.
        if (m_ahead.joinable())
            m_ahead.join();
        const QMutexLocker lock(&m_mutex);
        std::promise<std::optional<PasswordSetting>> setting;
        std::promise<std::optional<QString>> made;
        m_setting = setting.get_future().share();
        m_made = made.get_future().share();
        std::promise<void> readDone;
        m_read = readDone.get_future().share();
        m_ahead = std::thread([this, read = std::move(read), setting = std::move(setting), made = std::move(made), readDone = std::move(readDone)]() mutable {
            std::optional<PasswordSetting> found;
            try {
                found = read();
                if (found && found->setting.isEmpty())
                    found.reset();
            } catch (...) {
                // Only a head start: the login reads and checks for itself.
            }
            setting.set_value(found);
            readDone.set_value();
            std::optional<QString> hash;
            try {
                if (found)
                    hash = hashUnder(*found, QString());
            } catch (...) {
            }
            if (hash)
                add(*found, *hash);
            made.set_value(hash);
        });
        return m_read;
    }

    // The hash begun ahead under this setting, waited for when that thread is at it; none when
    // it read another setting or has not read its own yet (the caller then makes the slow hash
    // itself rather than wait on another connection's read).
    std::optional<QString> madeAhead(const PasswordSetting& setting)
    {
        std::shared_future<std::optional<PasswordSetting>> read;
        std::shared_future<std::optional<QString>> made;
        {
            const QMutexLocker lock(&m_mutex);
            read = m_setting;
            made = m_made;
        }
        if (!read.valid() || read.wait_for(std::chrono::seconds(0)) != std::future_status::ready || read.get() != setting)
            return std::nullopt;
        return made.get();
    }

private:
    QMutex m_mutex;
    QHash<QString, QString> m_hashes;
    std::thread m_ahead;
    std::shared_future<std::optional<PasswordSetting>> m_setting;
    std::shared_future<std::optional<QString>> m_made;
    std::shared_future<void> m_read;
};

EmptyPasswordHashes& emptyPasswordHashes()
{
    static EmptyPasswordHashes hashes;
    return hashes;
}

// The typed password's hash in the form it is stored in when it is the user's, under the
// stored hash's setting; none when the setting cannot be read.
std::optional<QString> typedHash(const PasswordSetting& setting, const QString& typed)
{
    if (!typed.isEmpty())
        return hashUnder(setting, typed);
    if (const std::optional<QString> known = emptyPasswordHashes().known(setting))
        return known;
    if (const std::optional<QString> ahead = emptyPasswordHashes().madeAhead(setting))
        return ahead;
    const std::optional<QString> hash = hashUnder(setting, typed);
    if (hash)
        emptyPasswordHashes().add(setting, *hash);
    return hash;
}

bool sameText(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    return x.size() == y.size() && sodium_memcmp(x.constData(), y.constData(), size_t(x.size())) == 0;
}

// The scrambled form of older databases, compared without an early exit.
bool matchesScrambled(const QString& stored, const QString& typed)
{
    bool ok = false;
    const QString plain = scrambleText(stored, &ok);
    return ok && sameText(plain, typed);
}

// Whether the books' function finds the user's stored password to be exactly `candidate`.
bool serverMatches(Connection& c, int userNumber, const QString& candidate)
{
    return c.scalar(QStringLiteral("select orv_password_matches(?, ?)"), {userNumber, candidate}).toBool();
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

PasswordSetting passwordSettingOf(const QString& stored)
{
    if (!isPasswordHash(stored))
        return {};
    const int last = int(stored.lastIndexOf(QLatin1Char('$')));
    return {stored.left(last + 1), int(stored.size()) - last - 1};
}

std::optional<PasswordSetting> readPasswordSetting(Connection& connection, int userNumber)
{
    if (connection.isPostgres()) {
        Cursor q = connection.query(QStringLiteral("select setting, hash_chars from orv_password_setting(?)"), {userNumber});
        if (!q.next())
            return std::nullopt;
        return PasswordSetting{q.value(0).toString(), q.value(1).toInt()};
    }
    Cursor q = connection.query(QStringLiteral("select user_passwd from \"user\" where user_number=?"), {userNumber});
    if (!q.next())
        return std::nullopt;
    return passwordSettingOf(q.value(0).toString());
}

std::shared_future<void> checkEmptyPasswordAhead(std::function<std::optional<PasswordSetting>()> storedSetting)
{
    requireSodium();
    return emptyPasswordHashes().beginAhead(std::move(storedSetting));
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
    Connection& c = session.mainConnection();
    if (c.isPostgres()) {
        // The stored password is not read: the server compares.
        const std::optional<PasswordSetting> setting = readPasswordSetting(c, userNumber);
        if (!setting)
            return {};
        if (!setting->setting.isEmpty()) {
            const std::optional<QString> hash = typedHash(*setting, typed);
            return {hash && serverMatches(c, userNumber, *hash), std::nullopt};
        }
        bool ok = false;
        const QString scrambled = scrambleText(typed, &ok);
        if (!ok || !serverMatches(c, userNumber, scrambled))
            return {};
        return {true, QVariant(scrambled)};
    }
    RecordsetPtr rs = OpenRecordset(c, QStringLiteral("select user_passwd from \"user\" where user_number=?"), {userNumber});
    if (rs->isEmpty())
        return {};
    const QVariant raw = rs->value(0);
    const QString stored = NzValue(raw, QString()).toString();
    if (isPasswordHash(stored)) {
        const std::optional<QString> hash = typedHash(passwordSettingOf(stored), typed);
        return {hash && sameText(*hash, stored), std::nullopt};
    }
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
            if (c.isPostgres())
                c.scalar(QStringLiteral("select orv_password_replace(?, ?, ?)"), {userNumber, verdict.oldForm->toString(), hash});
            else if (isNullValue(*verdict.oldForm))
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
        // Written without reading the row back: on the server the stored password cannot be read.
        Connection& c = session.mainConnection();
        if (OpenRecordset(c, QStringLiteral("select user_number from \"user\" where user_number=?"), {userNumber})->isEmpty())
            return QString();
        const QString hash = hashPassword(password);
        c.execute(QStringLiteral("update \"user\" set user_passwd=? where user_number=?"), {hash, userNumber});
        return hash;
    });
}

} // namespace orv
