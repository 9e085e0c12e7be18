#pragma once
#include <QIODevice>
#include <QString>

class QFile;

namespace orv {

// The data folder holds the books (password hashes included), the workstation's settings with
// their stored connection strings, the error report and the logs: the folder and everything the
// program writes in it are readable and writable by their owner only, whichever code writes
// them. Every writer in the data folder goes through these.

// Makes `folder` with the missing folders above it, each owner-only; an existing `folder` is made
// owner-only too, the folders above it that were already there are left as they are. False when
// it cannot be made.
bool makePrivateFolder(const QString& folder);

// Makes an existing file owner-only; nothing when it is not there.
void makePrivate(const QString& file);

// The same for a database file and the journal, -wal and -shm files beside it.
void makeDatabasePrivate(const QString& databaseFile);

// Creates an empty owner-only file unless one is there already (an existing one is made
// owner-only). SQLite gives a database's journal, -wal and -shm files the access of the database
// file, so a database made in such a file is private with all its parts from its first write.
// False when it cannot be created.
bool createPrivateFile(const QString& file);

// Opens `file` as QFile::open does; a file it creates is owner-only from the start, an existing
// one is made owner-only.
bool openPrivate(QFile& file, QIODevice::OpenMode mode);

// For a writer that does not know where it writes (an export to a path the user chose): a file
// written into an owner-only folder, such as the data folder, is made owner-only as well; one
// written elsewhere keeps the access it was given.
void keepPrivateInPrivateFolder(const QString& file);

} // namespace orv
