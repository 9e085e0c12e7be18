#include "workstation/secret_store.h"

#include "db/error.h"
#include "workstation/private_files.h"
#include "workstation/workstation.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QLockFile>
#include <QUuid>

#include <sodium.h>

// GLib names a member "signals", which Qt's keyword macro would rewrite.
#pragma push_macro("signals")
#undef signals
#include <libsecret/secret.h>
#pragma pop_macro("signals")

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <optional>

namespace orv {

namespace {

const QString kKeyringMark = QStringLiteral("orv-keyring:");
const QString kSealedMark = QStringLiteral("orv-sealed:");
constexpr auto kTextForm = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// The program's items in the desktop's keyring, found by the id their kept form names.
const SecretSchema* keyringSchema()
{
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = "org.orv3.Secret";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0] = {"secret-id", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return &schema;
}

// Whether the user's session has a message bus on which a desktop's secret store may answer:
// without one nothing is asked of D-Bus at all (no bus is started for the asking).
bool sessionHasBus()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return address && *address;
}

// The keyring's answers; an error drops the answer (and the GLib error with it).
bool keyringStore(const QString& id, const QString& label, const QString& secret)
{
    GError* error = nullptr;
    const QByteArray idText = id.toUtf8();
    const QByteArray labelText = label.toUtf8();
    QByteArray secretText = secret.toUtf8();
    const gboolean stored = secret_password_store_sync(keyringSchema(), SECRET_COLLECTION_DEFAULT, labelText.constData(), secretText.constData(), nullptr,
                                                       &error, "secret-id", idText.constData(), nullptr);
    sodium_memzero(secretText.data(), size_t(secretText.size()));
    if (error)
        g_error_free(error);
    return stored && !error;
}

std::optional<QString> keyringLookup(const QString& id)
{
    GError* error = nullptr;
    const QByteArray idText = id.toUtf8();
    gchar* found = secret_password_lookup_sync(keyringSchema(), nullptr, &error, "secret-id", idText.constData(), nullptr);
    if (error)
        g_error_free(error);
    if (!found)
        return std::nullopt;
    const QString secret = QString::fromUtf8(found);
    secret_password_free(found);
    return secret;
}

void keyringClear(const QString& id)
{
    GError* error = nullptr;
    const QByteArray idText = id.toUtf8();
    secret_password_clear_sync(keyringSchema(), nullptr, &error, "secret-id", idText.constData(), nullptr);
    if (error)
        g_error_free(error);
}

bool sodiumReady()
{
    static const int ready = sodium_init();
    return ready >= 0;
}

// Writes `bytes` to the disk under `file`'s name, never over another file of that name: into an
// owner-only file of its own first, flushed to the disk, then linked to the name (which fails
// when the name is taken), and the folder's entry flushed too. A crash leaves either no file
// or the whole key, never an empty one. False when it is not written (or the name was taken).
bool writeDurablyWithoutReplacing(const QString& file, const QByteArray& bytes)
{
    const QString part = file + QStringLiteral(".part");
    const QByteArray partName = QFile::encodeName(part);
    const QByteArray fileName = QFile::encodeName(file);
    ::unlink(partName.constData());
    const int fd = ::open(partName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    written = written && ::link(partName.constData(), fileName.constData()) == 0;
    ::unlink(partName.constData());
    if (!written)
        return false;
    const int folder = ::open(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

// The user's sealing key: read from its file, or made there (readable by the user alone, in a
// folder only the user may enter) when `make` is set. None when it is not there or unreadable.
// An empty file is a key that was never written (a program stopped between making the file and
// writing the key, before keys were written whole): nothing was sealed under it, and a key that
// is to be made takes its place.
std::optional<QByteArray> sealingKey(const Workstation& workstation, bool make)
{
    if (!sodiumReady())
        return std::nullopt;
    const QString file = sealingKeyFile(workstation.paths());
    enum class Found { Nothing, Empty, Key, Unusable };
    QByteArray key;
    const auto read = [&file, &key] {
        QFile f(file);
        if (!f.exists())
            return Found::Nothing;
        // A key anyone else may read is no one's own any more; it is made private again.
        makePrivate(file);
        if (!f.open(QIODevice::ReadOnly))
            return Found::Unusable;
        key = f.readAll();
        if (key.isEmpty())
            return Found::Empty;
        return key.size() == int(crypto_secretbox_KEYBYTES) ? Found::Key : Found::Unusable;
    };
    Found found = read();
    if (found == Found::Key)
        return key;
    if (!make || found == Found::Unusable || !makePrivateFolder(QFileInfo(file).absolutePath()))
        return std::nullopt;
    // One program at a time makes the key; the other then reads it.
    QLockFile lock(file + QStringLiteral(".lock"));
    if (!lock.lock())
        return std::nullopt;
    found = read();
    if (found == Found::Key)
        return key;
    if (found == Found::Unusable || (found == Found::Empty && !QFile::remove(file)))
        return std::nullopt;
    QByteArray made(crypto_secretbox_KEYBYTES, '\0');
    randombytes_buf(made.data(), size_t(made.size()));
    if (!writeDurablyWithoutReplacing(file, made)) {
        sodium_memzero(made.data(), size_t(made.size()));
        return std::nullopt;
    }
    return made;
}

std::optional<QString> sealed(const Workstation& workstation, const QString& secret)
{
    const std::optional<QByteArray> key = sealingKey(workstation, true);
    if (!key)
        return std::nullopt;
    QByteArray plain = secret.toUtf8();
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.constData()), quint64(plain.size()), nonce,
                          reinterpret_cast<const unsigned char*>(key->constData()));
    sodium_memzero(plain.data(), size_t(plain.size()));
    return kSealedMark + QString::fromLatin1(box.toBase64(kTextForm));
}

QString opened(const Workstation& workstation, const QString& text)
{
    const std::optional<QByteArray> key = sealingKey(workstation, false);
    if (!key)
        return {};
    const QByteArray box = QByteArray::fromBase64(text.toLatin1(), kTextForm);
    if (box.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return {};
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    QByteArray plain(box.size() - int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES), '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   quint64(box.size()) - crypto_secretbox_NONCEBYTES, nonce, reinterpret_cast<const unsigned char*>(key->constData())) != 0)
        return {};
    const QString secret = QString::fromUtf8(plain);
    sodium_memzero(plain.data(), size_t(plain.size()));
    return secret;
}

} // namespace

QString sealingKeyFile(const Paths& paths)
{
    return paths.configurationFolder() + QStringLiteral("/secret.key");
}

bool isKeptSecret(const QString& stored)
{
    return stored.startsWith(kKeyringMark) || stored.startsWith(kSealedMark);
}

QString keepSecret(Workstation& workstation, const QString& label, const QString& secret, const QString& replacing)
{
    forgetSecret(workstation, replacing);
    if (secret.isEmpty())
        return {};
    if (sessionHasBus()) {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (keyringStore(id, QStringLiteral("orv3: ") + label, secret))
            return kKeyringMark + id;
    }
    if (const std::optional<QString> form = sealed(workstation, secret))
        return *form;
    throw errors::unspecified(QStringLiteral("The secret %1 can be kept neither in the desktop's keyring nor under the key in %2.")
                                  .arg(label, QDir::toNativeSeparators(sealingKeyFile(workstation.paths()))));
}

QString keptSecret(Workstation& workstation, const QString& stored)
{
    if (stored.startsWith(kSealedMark))
        return opened(workstation, stored.mid(kSealedMark.size()));
    if (stored.startsWith(kKeyringMark) && sessionHasBus())
        return keyringLookup(stored.mid(kKeyringMark.size())).value_or(QString());
    return {};
}

void forgetSecret(Workstation& workstation, const QString& stored)
{
    (void)workstation;
    if (stored.startsWith(kKeyringMark) && sessionHasBus())
        keyringClear(stored.mid(kKeyringMark.size()));
}

} // namespace orv
