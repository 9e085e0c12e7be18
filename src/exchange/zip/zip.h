#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace orv {

// What a zip run asks and tells its owner.
struct ZipEvents {
    // Once per file added; setting the flag stops the run, which then changes nothing.
    std::function<void(const QString& sMsg, bool& bCancel)> Cancel;
    // The password of an encrypted archive; bConfirm is set on the second request of a run.
    std::function<void(QString& sPassword, int lMaxPasswordLength, bool bConfirm, bool& bCancel)> PasswordRequest;
    std::function<void(QString& sComment, bool& bCancel)> CommentRequest;
    std::function<void(int lCount, const QString& sMsg)> Progress;
};

// Creates, updates and prunes zip archives over libzip: the files named by the file masks (names or
// wildcard patterns, relative to BasePath) go into ZipFile, created when missing.
// ConvertCRLFToLF, ConvertLFToCRLF and StoreVolumeLabel are kept as set and change nothing here.
class ClassZip {
public:
    QString ZipFile;
    QString BasePath;
    bool Encrypt = false;                    // AES-256 with the password PasswordRequest gives
    bool IncludeSystemAndHiddenFiles = false; // files whose name begins with "." are taken too
    bool StoreVolumeLabel = false;
    bool StoreDirectories = false;           // folder entries of their own
    bool StoreFolderNames = false;           // entries keep their folders under BasePath
    bool AllowAppend = false;
    bool UpdateOnlyIfNewer = false;          // an entry is replaced only by a newer file
    bool FreshenFiles = false;               // only entries already in the archive are replaced
    bool AddComment = false;                 // the archive comment from CommentRequest
    bool ConvertCRLFToLF = false;
    bool ConvertLFToCRLF = false;
    bool RecurseSubDirs = false;             // the patterns match in the folders below as well

    // 0 verbose, 1 quiet, 2 neither; setting any other value changes nothing.
    int MessageLevel() const { return m_messageLevel; }
    void setMessageLevel(int eLevel);

    ZipEvents& events() { return m_events; }

    void ClearFileSpecs() { m_masks.clear(); }
    void AddFileSpec(const QString& sSpec) { m_masks << sSpec; }
    int FileSpecCount() const { return int(m_masks.size()); }
    // File mask nIndex, 1 to FileSpecCount; any other index raises the out-of-range error.
    QString FileSpec(int nIndex) const;

    // Adds the files the file masks name; keeps the result code (0 success).
    void Zip();
    bool Success() const { return m_result == 0; }
    // Removes the entries the file masks name; its result code is not kept.
    void Delete();
    QString lastError() const { return m_lastError; }

private:
    int run(bool deleting);

    int m_messageLevel = 2;
    ZipEvents m_events;
    QStringList m_masks;
    int m_result = -1;
    QString m_lastError;
};

} // namespace orv
