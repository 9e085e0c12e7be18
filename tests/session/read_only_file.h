#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace orv::test {

// A file the program may read and not write while the object lives: its mode is read-only, as
// a user would make it. The mode alone does not stop a process run by root, as the tests are
// under CI: there the file is made immutable as well. `made()` is false where neither can be
// done (then a test skips).
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& file) : m_file(file)
    {
        QFile::setPermissions(m_file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        if (geteuid() == 0)
            m_immutable = setImmutable(true);
        const QByteArray path = QFile::encodeName(m_file);
        m_made = ::access(path.constData(), W_OK) != 0;
    }
    ~ReadOnlyFile()
    {
        if (m_immutable)
            setImmutable(false);
        QFile::setPermissions(m_file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    bool made() const { return m_made; }

private:
    bool setImmutable(bool on)
    {
        const int fd = ::open(QFile::encodeName(m_file).constData(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    QString m_file;
    bool m_immutable = false;
    bool m_made = false;
};

} // namespace orv::test
