#include "session/user_passwords.h"

#include "db/connection.h"
#include "workstation/context.h"
#include "db/error.h"
#include "session/error_report.h"
#include "session/passwd.h"
#include "db/query_runner.h"
#include "db/value.h"

#include <sodium.h>

namespace orv {

namespace {

const QString kHashPrefix = QStringLiteral("$argon2id$");

void requireSodium()
{
    static const int ready = sodium_init();
    if (ready < 0)
        throw Error(ErrorNumber::Unspecified, QStringLiteral("The password library cannot be initialised."));
}

bool verifyHash(const QString& stored, const QString& typed)
{
    requireSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray plain = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), plain.constData(), quint64(plain.size())) == 0;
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
        throw Error(7, QStringLiteral("Out of memory"));
    return QString::fromLatin1(out);
}

bool isPasswordHash(const QString& stored)
{
    return stored.startsWith(kHashPrefix);
}

bool CheckUserPassword(Context& ctx, int userNumber, const QString& typed)
{
    try {
        RecordsetPtr rs = OpenRecordset(ctx, QStringLiteral("select user_passwd from \"user\" where user_number=?"), ctx.dbs.get(),
                                        LockType::ReadOnly, {userNumber});
        if (!rs->isOpen())
            throw Error(ErrorNumber::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
        if (rs->isEmpty())
            return false;
        const QVariant raw = rs->value(0);
        const QString stored = NzValue(raw, QString()).toString();
        if (isPasswordHash(stored))
            return verifyHash(stored, typed);
        if (!matchesScrambled(stored, typed))
            return false;
        // Right password in the old form: from now on only its hash is kept. The write matches
        // the value just read, so a password changed meanwhile elsewhere is left alone.
        try {
            const QString hash = hashPassword(typed);
            if (isNullValue(raw))
                ctx.dbs->execute(QStringLiteral("update \"user\" set user_passwd=? where user_number=? and user_passwd is null"), {hash, userNumber});
            else
                ctx.dbs->execute(QStringLiteral("update \"user\" set user_passwd=? where user_number=? and user_passwd=?"),
                                 {hash, userNumber, stored});
        } catch (const std::exception& e) {
            // The login stands; the old form stays until the next login stores the hash.
            ReportError(ctx, QStringLiteral("CheckUserPassword"), -1, e);
        }
        return true;
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("CheckUserPassword"), -1, e);
        return false;
    }
}

QString WritePasswdByNumber(Context& ctx, int userNumber, const QString& password)
{
    try {
        RecordsetPtr rs = OpenRecordset(ctx, QStringLiteral("select * from \"user\" where user_number=?"), ctx.dbs.get(), LockType::Optimistic,
                                        {userNumber});
        if (!rs->isOpen())
            throw Error(ErrorNumber::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
        if (rs->isEmpty())
            return {};
        const QString hash = hashPassword(password);
        rs->setValue(QStringLiteral("user_passwd"), hash);
        rs->update();
        return hash;
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("WritePasswdByNumber"), -1, e);
        return {};
    }
}

} // namespace orv
