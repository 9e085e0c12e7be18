#include "workstation/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
constexpr mode_t kOwnerFileMode = S_IRUSR | S_IWUSR;
constexpr mode_t kOwnerFolderMode = S_IRWXU;
constexpr mode_t kOthersBits = S_IRWXG | S_IRWXO;

// Takes the group's and everybody's access away; the owner's stays as it is. A symbolic link is
// never followed: the access of whatever it points at is not ours to change.
void withdrawOthers(const QString& path)
{
    struct stat st;
    const QByteArray native = QFile::encodeName(path);
    if (::lstat(native.constData(), &st) != 0 || S_ISLNK(st.st_mode))
        return;
    if ((st.st_mode & kOthersBits) != 0)
        ::chmod(native.constData(), st.st_mode & 07777 & ~kOthersBits);
}

} // namespace

bool makePrivateFolder(const QString& folder)
{
    const QString absolute = QDir::cleanPath(QDir(folder).absolutePath());
    // The first folder that is missing, walking up; everything from there down is ours.
    QStringList missing;
    QString level = absolute;
    while (!QFileInfo::exists(level)) {
        missing.prepend(level);
        const QString parent = QFileInfo(level).path();
        if (parent == level)
            break;
        level = parent;
    }
    for (const QString& path : missing) {
        if (::mkdir(QFile::encodeName(path).constData(), kOwnerFolderMode) != 0 && errno != EEXIST)
            return false;
        withdrawOthers(path);
    }
    if (!QFileInfo(absolute).isDir())
        return false;
    withdrawOthers(absolute);
    return true;
}

void makePrivate(const QString& file)
{
    withdrawOthers(file);
}

void makeDatabasePrivate(const QString& databaseFile)
{
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        makePrivate(databaseFile + QLatin1String(suffix));
}

bool createPrivateFile(const QString& file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kOwnerFileMode);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno != EEXIST)
        return false;
    makePrivate(file);
    return true;
}

bool openPrivate(QFile& file, QIODevice::OpenMode mode)
{
    if (!file.open(mode, kOwnerFile))
        return false;
    makePrivate(file.fileName());
    return true;
}

void keepPrivateInPrivateFolder(const QString& file)
{
    struct stat folder;
    if (::stat(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), &folder) != 0)
        return;
    if ((folder.st_mode & kOthersBits) == 0)
        makePrivate(file);
}

} // namespace orv
