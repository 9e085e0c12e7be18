#include "workstation/file_moves.h"

#include "db/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

bool moveWithoutReplacing(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    // A file system without that kind of rename: a new hard link fails the same way on a name
    // that is taken.
    if (errno == EINVAL || errno == ENOSYS) {
        if (::link(source.constData(), target.constData()) == 0) {
            ::unlink(source.constData());
            return true;
        }
        if (errno == EEXIST)
            return false;
    }
    throw errors::unspecified(QStringLiteral("The file %1 cannot be moved to %2: %3").arg(from, to, QString::fromLocal8Bit(std::strerror(errno))));
}

namespace {

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The files a database engine keeps beside one it writes: left by a writer that was killed,
// they would be read as part of the next file of that name.
void removeCompanions(const QByteArray& path)
{
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        ::unlink((path + suffix).constData());
}

// Whether the open file `fd` is still the one at `path` (another start may have removed the
// name between the open and the lock).
bool stillNamed(int fd, const QByteArray& path)
{
    struct stat open;
    struct stat named;
    return ::fstat(fd, &open) == 0 && ::stat(path.constData(), &named) == 0 && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// The part file, created or taken over from a writer that is gone, empty, owner-only and locked
// for as long as the descriptor stays open; -1 with errno set when that fails, EWOULDBLOCK when
// another writer holds it.
int takePart(const QByteArray& part, FileAccess access)
{
    const bool ownerOnly = access == FileAccess::OwnerOnly;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = ::open(part.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                              ownerOnly ? S_IRUSR | S_IWUSR : S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH);
        if (fd < 0)
            return -1;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int why = errno;
            ::close(fd);
            errno = why;
            return -1;
        }
        if (!stillNamed(fd, part)) {
            ::close(fd);
            continue;
        }
        removeCompanions(part);
        if (::ftruncate(fd, 0) != 0 || (ownerOnly && ::fchmod(fd, S_IRUSR | S_IWUSR) != 0)) {
            const int why = errno;
            ::close(fd);
            errno = why;
            return -1;
        }
        return fd;
    }
    errno = EAGAIN;
    return -1;
}

// Makes a rename in `folder` last through a power cut.
void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

QString partFileOf(const QString& target)
{
    return target + QStringLiteral(".part");
}

void replaceFileWhole(const QString& target, const std::function<void(const QString& partFile)>& write, FileAccess access)
{
    const QString partName = partFileOf(target);
    const QByteArray part = QFile::encodeName(partName);
    const int fd = takePart(part, access);
    if (fd < 0) {
        if (errno == EWOULDBLOCK)
            throw errors::unspecified(QStringLiteral("The file %1 is being written by another program.").arg(target));
        throw errors::unspecified(QStringLiteral("The file %1 cannot be written: %2").arg(partName, systemError()));
    }
    const auto fail = [&](const QString& why) {
        removeCompanions(part);
        ::unlink(part.constData());
        ::close(fd);
        return errors::unspecified(why);
    };
    try {
        write(partName);
    } catch (...) {
        removeCompanions(part);
        ::unlink(part.constData());
        ::close(fd);
        throw;
    }
    // The writer may have put another file at the name: what is renamed is what is there.
    const int written = ::open(part.constData(), O_RDONLY | O_CLOEXEC);
    if (written < 0)
        throw fail(QStringLiteral("The file %1 cannot be written: %2").arg(partName, systemError()));
    const bool synced = ::fsync(written) == 0;
    if (access == FileAccess::OwnerOnly)
        ::fchmod(written, S_IRUSR | S_IWUSR);
    ::close(written);
    if (!synced)
        throw fail(QStringLiteral("The file %1 cannot be written: %2").arg(partName, systemError()));
    if (::rename(part.constData(), QFile::encodeName(target).constData()) != 0)
        throw fail(QStringLiteral("The file %1 cannot be replaced: %2").arg(target, systemError()));
    ::close(fd);
    syncFolder(QFileInfo(target).absolutePath());
}

void replaceFileWhole(const QString& target, const QByteArray& bytes, FileAccess access)
{
    replaceFileWhole(
        target,
        [&](const QString& partFile) {
            QFile file(partFile);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
                throw errors::unspecified(QStringLiteral("The file %1 cannot be written: %2").arg(partFile, file.errorString()));
        },
        access);
}

void removeStaleParts(const QString& folder, const QStringList& patterns)
{
    const QDir dir(folder);
    if (!dir.exists())
        return;
    for (const QString& name : dir.entryList(patterns, QDir::Files | QDir::Hidden | QDir::System)) {
        if (!name.endsWith(QLatin1String(".part")))
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // A writer that is alive holds its lock; one that is gone has left the file unlocked.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(fd, path)) {
            removeCompanions(path);
            ::unlink(path.constData());
        }
        ::close(fd);
    }
}

} // namespace orv
