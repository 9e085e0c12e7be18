#pragma once
#include <QString>
#include <functional>

namespace orv {

// Lets one start of the program at a time set up a data folder (its local databases and the
// default main database); other starts on the same folder wait here until it is done. The lock
// is the operating system's lock on the file "orv3.lock" in the folder, so it goes with the
// program however the program ends, and a lock file left behind holds nobody up.
class DataFolderLock {
public:
    // Makes the folder (owner-only) when it is missing, then waits for the lock, running
    // `whileWaiting` between tries. Raises, naming the folder, when the folder or its lock file
    // cannot be made.
    explicit DataFolderLock(const QString& folder, const std::function<void()>& whileWaiting = {});
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    static QString lockFileName() { return QStringLiteral("orv3.lock"); }

private:
    int m_fd = -1;
};

} // namespace orv
