#pragma once
#include <QString>

namespace orv {

// The mark a running program leaves in its data folder while it runs: the operating system's
// lock on the file "orv3.running" there, so it goes with the program however the program ends.
// The file names the process and, once known, the user who logged in, for the next copy to tell.
class ProgramRunLock {
public:
    // Takes the mark when no other copy holds it. Never raises: a folder or file that cannot be
    // made takes nothing (the program runs as before).
    explicit ProgramRunLock(const QString& folder);
    ~ProgramRunLock();
    ProgramRunLock(const ProgramRunLock&) = delete;
    ProgramRunLock& operator=(const ProgramRunLock&) = delete;

    // Whether another copy of the program holds the folder's mark.
    bool heldElsewhere() const { return m_heldElsewhere; }
    // What the other copy wrote of itself ("process 1234, user 1, since 09:12"); "" when it
    // wrote nothing.
    const QString& holder() const { return m_holder; }
    // Writes who works in this copy, for another copy to read; nothing when the mark is not
    // this copy's.
    void describe(const QString& text);

    static QString fileName() { return QStringLiteral("orv3.running"); }

private:
    int m_fd = -1;
    bool m_heldElsewhere = false;
    QString m_holder;
};

} // namespace orv
