#include "workstation/file_moves.h"

#include "db/error.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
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

} // namespace orv
