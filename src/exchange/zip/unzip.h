#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace orv {

// One listed entry of an archive (an entry that only names a folder is not listed).
struct UnzipEntry {
    QString FileName;            // the name without its folder part
    QString FileDirectory;       // the folder part, separators written "\", empty at the root
    qint64 FileSize = 0;         // uncompressed size
    int FileCompressionRatio = 0;   // compressed size in percent of FileSize
    QString FileCompressionMethod;
    QDateTime FileDate;          // to the minute, seconds 0
    quint32 FileCRC = 0;
    bool FileEncrypted = false;
    bool FileSelected = true;    // the caller may clear it before Unzip
    qint64 FilePackedSize() const { return FileSize * FileCompressionRatio / 100; }

    QString archiveName;         // the entry's full name in the archive
    qint64 packedSize = 0;       // compressed size as the archive states it
    quint64 index = 0;           // position in the archive
};

// The option flags of a listing or extraction; all off by default.
struct UnzipOptions {
    bool ExtractOnlyNewer = false;        // an existing file is replaced only by a newer entry; new files come in
    bool SpaceToUnderScore = false;       // blanks in written names become "_"
    bool PromptToOverwrite = false;       // kept for the callers; an existing file is always asked about (OverwritePrompt)
    int MessageLevel = 0;                 // below 0: no Progress events
    bool TestZip = false;                 // reads and checks every entry, writes nothing
    bool UseFolderNames = false;          // keeps the entries' folders under the target folder
    bool OverwriteExisting = false;       // replaces existing files without asking
    bool ConvertCRToCRLF = false;         // writes every bare line feed as CR LF
    bool CaseSensitiveFileNames = false;  // the include list matches entry names with letter case
    // Limits against an archive that unpacks to far more than it holds (a zip bomb): the bytes
    // one extraction may write, and the factor by which an entry may exceed its packed size once
    // it is past kRatioFloor bytes.
    qint64 MaxTotalSize = qint64(512) * 1024 * 1024;
    int MaxRatio = 200;
    // The entries an archive may hold, folders counted; one that holds more is neither listed
    // nor extracted. 0: no limit.
    qint64 MaxEntries = 0;
};

// What the extraction asks and tells its owner while it runs.
struct UnzipEvents {
    // Once per entry written; setting the flag stops the extraction.
    std::function<void(const QString& sMsg, bool& bCancel)> Cancel;
    // A target file exists: 100 (as preset) keeps it, 102 replaces it, 103 replaces it and every
    // further one, 104 keeps it and every further one.
    std::function<void(const QString& sFile, int& eResponse)> OverwritePrompt;
    // An encrypted entry needs a password; an empty one or cancel refuses it, and every further
    // one of the same call without asking again.
    std::function<void(QString& sPassword, bool& bCancel)> PasswordRequest;
    std::function<void(int lCount, const QString& sMsg)> Progress;
};

// Lists the entries of a zip archive and extracts them into one folder, over libzip. Files are
// written under a temporary name and take their own name only once complete and checked, so
// an interrupted or refused entry never leaves a truncated file behind.
class ClassUnZip {
public:
    static constexpr qint64 kRatioFloor = 1024 * 1024;
    // What Directory answers for an archive beyond MaxEntries (no code of the engine's).
    static constexpr int kTooManyEntries = -1;
    enum Response { ReplaceNo = 100, ReplaceYes = 102, ReplaceAll = 103, ReplaceNone = 104 };

    // Setting the archive starts a new listing.
    QString ZipFile() const { return m_zipFile; }
    void setZipFile(const QString& path);
    QString UnzipFolder() const { return m_unzipFolder; }
    void setUnzipFolder(const QString& sFolder) { m_unzipFolder = sFolder; }

    UnzipOptions& options() { return m_options; }
    UnzipEvents& events() { return m_events; }

    int FileCount() const { return int(m_entries.size()); }
    // Entry lIndex, 1 to FileCount; any other index raises the out-of-range error.
    const UnzipEntry& entry(int lIndex) const;
    QString FileName(int lIndex) const { return entry(lIndex).FileName; }
    void setFileSelected(int lIndex, bool selected);

    // Lists the archive, appending its entries to the list (a second call without setting the
    // archive appends them again). 0 on success, kTooManyEntries (nothing listed) for an archive
    // beyond MaxEntries, else the engine's error code.
    int Directory();
    // Extracts the selected entries (all of them when every one or none is selected). True when
    // every entry asked for was written (or, with TestZip, checked), false when the archive is
    // not set, holds more entries than MaxEntries (nothing written) or anything failed;
    // lastError() then says what.
    bool Unzip();
    QString lastError() const { return m_lastError; }

    // The archive paths passed to the extraction: the selected entries', in list order, with "/"
    // separators; empty when every entry is selected.
    QStringList includeList() const;

    // The engine's version; dDate is left as the caller passed it.
    void GetVersion(int& lMajor, int& lMinor, int& lRevision, QDateTime& dDate, QString& sExtraInfo) const;

private:
    QString m_zipFile;
    QString m_unzipFolder;
    UnzipOptions m_options;
    UnzipEvents m_events;
    QList<UnzipEntry> m_entries;
    QString m_lastError;
};

// An entry name split as the listing reports it: cut before a NUL, "/" written "\", the folder
// part (empty at the root) and the name after the last separator.
void SplitEntryPath(QString& text, QString& folder);

} // namespace orv
