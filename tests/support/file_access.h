#pragma once
#include <QDir>
#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace orv::test {

// A folder outside the data folder that others may enter and read, as most folders are, with
// the usual file-creation mask set while the object lives: a file made there without asking
// for owner-only access shows as readable by others.
class FolderOthersMayRead {
public:
    explicit FolderOthersMayRead(const QString& path) : m_oldMask(::umask(022))
    {
        QDir().mkpath(path);
        ::chmod(QFile::encodeName(path).constData(), 0755);
    }
    ~FolderOthersMayRead() { ::umask(m_oldMask); }
    FolderOthersMayRead(const FolderOthersMayRead&) = delete;
    FolderOthersMayRead& operator=(const FolderOthersMayRead&) = delete;

private:
    mode_t m_oldMask;
};

// The access bits of a file; 07777 when it is not there.
inline mode_t accessOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 07777;
}

} // namespace orv::test
