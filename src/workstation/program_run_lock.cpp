#include "workstation/program_run_lock.h"

#include "workstation/private_files.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace orv {

ProgramRunLock::ProgramRunLock(const QString& folder)
{
    if (!makePrivateFolder(folder))
        return;
    const QString file = QDir(folder).filePath(fileName());
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return;
    makePrivate(file);
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        m_fd = fd;
        return;
    }
    m_heldElsewhere = errno == EWOULDBLOCK;
    QFile text(file);
    if (m_heldElsewhere && text.open(QIODevice::ReadOnly))
        m_holder = QString::fromUtf8(text.read(4096)).trimmed();
    ::close(fd);
}

ProgramRunLock::~ProgramRunLock()
{
    if (m_fd >= 0)
        ::close(m_fd);   // closing the file releases the lock
}

void ProgramRunLock::describe(const QString& text)
{
    if (m_fd < 0)
        return;
    const QByteArray bytes = text.toUtf8();
    if (::ftruncate(m_fd, 0) != 0 || ::pwrite(m_fd, bytes.constData(), size_t(bytes.size()), 0) < 0)
        return;   // the mark holds without its words
}

} // namespace orv
