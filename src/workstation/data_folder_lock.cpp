/*
 * Holds a data folder for one start of the program at a time. The constructor makes the folder and
 * the lock file, then tries a non-blocking flock until it succeeds; the destructor gives the lock
 * up by closing the descriptor.
 */
#include "workstation/data_folder_lock.h"

#include "db/error.h"
#include "workstation/private_files.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace orv {

namespace {
constexpr int kRetryMilliseconds = 20;
}

DataFolderLock::DataFolderLock(const QString& folder, const std::function<void()>& whileWaiting)
{
    if (!makePrivateFolder(folder))
        throw errors::unspecified(QStringLiteral("The data folder %1 cannot be created.").arg(QDir::toNativeSeparators(folder)));
    const QString file = QDir(folder).filePath(lockFileName());
    m_fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (m_fd < 0)
        throw errors::unspecified(QStringLiteral("The lock file %1 cannot be created: %2").arg(file, QString::fromLocal8Bit(std::strerror(errno))));
    makePrivate(file);
    // A blocking flock would leave no room to run the callback. EWOULDBLOCK and EINTR mean try
    // again; any other error ends the wait.
    while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            // Taken before close, which may change errno.
            const QString reason = QString::fromLocal8Bit(std::strerror(errno));
            ::close(m_fd);
            m_fd = -1;
            throw errors::unspecified(QStringLiteral("The lock file %1 cannot be locked: %2").arg(file, reason));
        }
        if (whileWaiting) {
            // A constructor that throws never gets its destructor run, so the descriptor is closed
            // here before the callback's exception goes on.
            try {
                whileWaiting();
            } catch (...) {
                ::close(m_fd);
                throw;
            }
        }
        QThread::msleep(kRetryMilliseconds);
    }
}

DataFolderLock::~DataFolderLock()
{
    if (m_fd >= 0)
        ::close(m_fd);   // closing the file releases the lock
}

} // namespace orv
