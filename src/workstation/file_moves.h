#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace orv {

// Moves the file `from` to `to` in one step that never replaces a file there: false, with
// nothing moved, when `to` exists (another start of the program may have put it there the
// moment before). Raises, naming both, on any other failure.
bool moveWithoutReplacing(const QString& from, const QString& to);

// Who may read a file put in place whole: its owner only (copies of the databases, downloads,
// extracted and exported files, whatever folder they land in), or whoever the user's
// file-creation mask lets, for a file a peer program reads that may run under another account
// (the fiscal printer's file).
enum class FileAccess { OwnerOnly, Usual };

// The one way a file is put in place whole: `write` makes the new content in the file beside
// `target` named target + ".part" (created empty; owner-only for FileAccess::OwnerOnly), which
// is then flushed to the disk and renamed onto `target` in one step, so the name always holds
// the old file or the new one, never a part and never nothing, whenever the program dies. With
// FileAccess::OwnerOnly the new file is owner-only. While it is written the part file is locked,
// so that a start of the program cleaning up (removeStaleParts) leaves it alone. A failure of
// `write` (an exception) or of the rename removes the part file, leaves `target` as it was and
// raises, naming the file.
void replaceFileWhole(const QString& target, const std::function<void(const QString& partFile)>& write,
                      FileAccess access = FileAccess::OwnerOnly);

// replaceFileWhole with the bytes as the new content.
void replaceFileWhole(const QString& target, const QByteArray& bytes, FileAccess access = FileAccess::OwnerOnly);

// The ".part" file replaceFileWhole writes beside `target`.
QString partFileOf(const QString& target);

// Removes the ".part" files in `folder` whose names match one of `patterns` (as "*.orvbk.part")
// and that nobody is writing now, with the journal, -wal and -shm files a database engine kept
// beside them: what a program killed in the middle of replaceFileWhole left. Nothing for a
// folder that is not there; a file that cannot be removed is left.
void removeStaleParts(const QString& folder, const QStringList& patterns);

} // namespace orv
