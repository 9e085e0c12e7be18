#include "exchange/zip/unzip.h"

#include "exchange/codec/code_page.h"
#include "exchange/exchange_errors.h"
#include "workstation/file_moves.h"
#include "workstation/text_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include <zip.h>

namespace orv {

namespace {

QString codeText(int code)
{
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return text;
}

QString methodName(zip_int32_t method)
{
    switch (method) {
    case ZIP_CM_STORE: return QStringLiteral("Stored");
    case ZIP_CM_DEFLATE: return QStringLiteral("Deflated");
    case ZIP_CM_DEFLATE64: return QStringLiteral("Deflate64");
    case ZIP_CM_BZIP2: return QStringLiteral("BZip2");
    case ZIP_CM_LZMA: return QStringLiteral("LZMA");
    case ZIP_CM_XZ: return QStringLiteral("XZ");
    default: return QStringLiteral("Method %1").arg(method);
    }
}

// The archive, open for reading for the length of one call.
class OpenArchive {
public:
    explicit OpenArchive(const QString& path) { m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &m_code); }
    ~OpenArchive()
    {
        if (m_zip)
            zip_discard(m_zip);
    }
    OpenArchive(const OpenArchive&) = delete;
    OpenArchive& operator=(const OpenArchive&) = delete;
    zip_t* get() const { return m_zip; }
    // The engine's code of the failed open (never 0 then).
    int code() const { return m_code ? m_code : ZIP_ER_INTERNAL; }

private:
    zip_t* m_zip = nullptr;
    int m_code = 0;
};

// An entry's name is safe to write under the target folder: no root, no "..", no "." and
// nothing empty between separators.
bool safeRelativePath(const QStringList& parts)
{
    if (parts.isEmpty())
        return false;
    for (const QString& p : parts)
        if (p.isEmpty() || p == QLatin1String(".") || p == QLatin1String(".."))
            return false;
    return true;
}

// The entries of the archive, or none (the reason in `error`) when it holds more than allowed.
std::optional<zip_int64_t> entryCount(zip_t* zip, const UnzipOptions& options, QString& error)
{
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    if (options.MaxEntries > 0 && count > options.MaxEntries) {
        error = QStringLiteral("the archive holds %1 entries, more than the %2 allowed").arg(count).arg(options.MaxEntries);
        return std::nullopt;
    }
    return count;
}

} // namespace

void SplitEntryPath(QString& text, QString& folder)
{
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    text.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const qsizetype last = text.lastIndexOf(QLatin1Char('\\'));
    folder.clear();
    if (last >= 0) {
        folder = text.left(last);
        text = text.mid(last + 1);
    }
}

void ClassUnZip::setZipFile(const QString& path)
{
    m_zipFile = path;
    m_entries.clear();
}

const UnzipEntry& ClassUnZip::entry(int lIndex) const
{
    if (lIndex < 1 || lIndex > m_entries.size())
        throw subscriptOutOfRange();
    return m_entries.at(lIndex - 1);
}

void ClassUnZip::setFileSelected(int lIndex, bool selected)
{
    entry(lIndex);
    m_entries[lIndex - 1].FileSelected = selected;
}

int ClassUnZip::Directory()
{
    m_lastError.clear();
    OpenArchive archive(m_zipFile);
    if (!archive.get()) {
        m_lastError = codeText(archive.code());
        return archive.code();
    }
    const std::optional<zip_int64_t> count = entryCount(archive.get(), m_options, m_lastError);
    if (!count)
        return kTooManyEntries;
    for (zip_int64_t i = 0; i < *count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &st) != 0)
            continue;
        UnzipEntry e;
        e.archiveName = QString::fromUtf8(st.name);
        e.FileName = e.archiveName;
        SplitEntryPath(e.FileName, e.FileDirectory);
        if (e.FileName.isEmpty())
            continue;   // a folder entry
        e.index = zip_uint64_t(i);
        e.FileSize = qint64(st.size);
        e.packedSize = qint64(st.comp_size);
        e.FileCompressionRatio = st.size > 0 ? int(qint64(st.comp_size) * 100 / qint64(st.size)) : 0;
        e.FileCompressionMethod = methodName(st.comp_method);
        QDateTime date = QDateTime::fromSecsSinceEpoch(st.mtime);
        e.FileDate = QDateTime(date.date(), QTime(date.time().hour(), date.time().minute()));
        e.FileCRC = st.crc;
        e.FileEncrypted = st.encryption_method != ZIP_EM_NONE;
        m_entries.append(e);
    }
    return 0;
}

QStringList ClassUnZip::includeList() const
{
    QStringList names;
    for (const UnzipEntry& e : m_entries)
        if (e.FileSelected)
            names << QString(e.FileDirectory.isEmpty() ? e.FileName : e.FileDirectory + QLatin1Char('/') + e.FileName).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (names.size() == m_entries.size())
        names.clear();
    return names;
}

namespace {

// One extraction run: the state the entries share.
class Extraction {
public:
    Extraction(const UnzipOptions& options, UnzipEvents& events, const QString& folder) : m_o(options), m_events(events), m_folder(folder) {}

    // False with the reason in `error` when the entry was not written; true also when it was
    // passed over on purpose (an existing file kept).
    bool entry(zip_t* zip, const zip_stat_t& st, const QString& name, const QString& folder, QString& error);
    bool cancelled() const { return m_cancelled; }
    void ask(const QString& name)
    {
        bool cancel = false;
        if (m_events.Cancel)
            m_events.Cancel(name, cancel);
        m_cancelled = cancel;
    }

private:
    bool keepExisting(const QString& target, const QDateTime& entryDate);
    zip_file_t* openEntry(zip_t* zip, const zip_stat_t& st, QString& error);

    const UnzipOptions& m_o;
    UnzipEvents& m_events;
    QString m_folder;
    bool m_passwordRefused = false;
    bool m_replaceAll = false;
    bool m_replaceNone = false;
    bool m_cancelled = false;
    qint64 m_total = 0;
};

bool Extraction::keepExisting(const QString& target, const QDateTime& entryDate)
{
    if (m_o.ExtractOnlyNewer)
        return QFileInfo(target).lastModified() >= entryDate;
    if (m_o.OverwriteExisting || m_replaceAll)
        return false;
    if (m_replaceNone)
        return true;
    int response = ClassUnZip::ReplaceNo;
    if (m_events.OverwritePrompt)
        m_events.OverwritePrompt(target, response);
    if (response == ClassUnZip::ReplaceAll)
        m_replaceAll = true;
    if (response == ClassUnZip::ReplaceNone)
        m_replaceNone = true;
    return !(response == ClassUnZip::ReplaceYes || response == ClassUnZip::ReplaceAll);
}

zip_file_t* Extraction::openEntry(zip_t* zip, const zip_stat_t& st, QString& error)
{
    if (st.encryption_method == ZIP_EM_NONE) {
        zip_file_t* f = zip_fopen_index(zip, st.index, 0);
        if (!f)
            error = QString::fromUtf8(zip_strerror(zip));
        return f;
    }
    if (m_passwordRefused) {
        error = codeText(ZIP_ER_NOPASSWD);
        return nullptr;
    }
    QString password;
    bool cancel = false;
    if (m_events.PasswordRequest)
        m_events.PasswordRequest(password, cancel);
    password = password.trimmed();
    if (password.isEmpty() || cancel) {
        m_passwordRefused = true;
        error = codeText(ZIP_ER_NOPASSWD);
        return nullptr;
    }
    zip_file_t* f = zip_fopen_index_encrypted(zip, st.index, 0, encodeText(password, kDefaultExchangeCodePage).constData());
    if (!f)
        error = QString::fromUtf8(zip_strerror(zip));
    return f;
}

bool Extraction::entry(zip_t* zip, const zip_stat_t& st, const QString& name, const QString& folder, QString& error)
{
    QStringList parts;
    if (m_o.UseFolderNames && !folder.isEmpty())
        parts = folder.split(QLatin1Char('\\'));
    parts << name;
    if (!safeRelativePath(parts)) {
        error = QStringLiteral("the name is not a safe file name");
        return false;
    }
    QString relative = parts.join(QLatin1Char('/'));
    if (m_o.SpaceToUnderScore)
        relative.replace(QLatin1Char(' '), QLatin1Char('_'));
    const QString target = QDir(m_folder).filePath(relative);
    const QDateTime date = QDateTime::fromSecsSinceEpoch(st.mtime);
    const bool replacing = !m_o.TestZip && QFileInfo::exists(target);
    if (replacing && keepExisting(target, date))
        return true;

    zip_file_t* f = openEntry(zip, st, error);
    if (!f)
        return false;
    // The entry's bytes into `part`, or only read through when testing.
    const auto pump = [&](QFile* part) {
        const qint64 allowed = qint64(m_o.MaxRatio) * std::max<qint64>(1, qint64(st.comp_size));
        qint64 written = 0;
        bool lastWasCr = false;
        char buffer[64 * 1024];
        for (;;) {
            const zip_int64_t n = zip_fread(f, buffer, sizeof buffer);
            if (n < 0) {
                error = QString::fromUtf8(zip_file_strerror(f));
                return false;
            }
            if (n == 0)
                return true;
            written += n;
            m_total += n;
            if (written > qint64(st.size) || m_total > m_o.MaxTotalSize || (written > ClassUnZip::kRatioFloor && written > allowed)) {
                error = QStringLiteral("the entry unpacks to more than the archive may hold (%1 bytes written)").arg(written);
                return false;
            }
            if (!part)
                continue;
            QByteArray chunk(buffer, int(n));
            if (m_o.ConvertCRToCRLF) {
                QByteArray converted;
                converted.reserve(chunk.size() + chunk.size() / 16);
                for (const char c : std::as_const(chunk)) {
                    if (c == '\n' && !lastWasCr)
                        converted.append('\r');
                    converted.append(c);
                    lastWasCr = c == '\r';
                }
                chunk = converted;
            }
            if (part->write(chunk) != chunk.size()) {
                error = part->errorString();
                return false;
            }
        }
    };
    if (m_o.TestZip) {
        const bool ok = pump(nullptr);
        zip_fclose(f);
        return ok;
    }
    QDir().mkpath(QFileInfo(target).absolutePath());
    bool ok = false;
    bool told = false;
    try {
        replaceFileWhole(
            target,
            [&](const QString& partName) {
                QFile part(partName);
                if (!part.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                    error = part.errorString();
                    told = true;
                } else if (!pump(&part)) {
                    told = true;
                } else if (part.flush()) {
                    part.setFileTime(date, QFileDevice::FileModificationTime);
                    return;
                }
                throw errors::unspecified(error);
            },
            FileAccess::OwnerOnly);
        ok = true;
    } catch (const std::exception&) {
        // Recorded: the unpacking fails naming the file that could not be written.
        if (!told)
            error = QStringLiteral("the file %1 cannot be written").arg(target);
    }
    zip_fclose(f);
    if (!ok)
        return false;
    if (m_o.MessageLevel >= 0 && m_events.Progress)
        m_events.Progress(1, QStringLiteral("  inflating: ") + relative.replace(QLatin1Char('/'), QLatin1Char('\\')));
    return true;
}

} // namespace

bool ClassUnZip::Unzip()
{
    m_lastError.clear();
    if (m_zipFile.isEmpty())
        return false;
    const QStringList includes = includeList();
    OpenArchive archive(m_zipFile);
    if (!archive.get()) {
        m_lastError = codeText(archive.code());
        return false;
    }
    const Qt::CaseSensitivity cs = m_options.CaseSensitiveFileNames ? Qt::CaseSensitive : Qt::CaseInsensitive;
    Extraction run(m_options, m_events, m_unzipFolder);
    bool ok = true;
    const std::optional<zip_int64_t> count = entryCount(archive.get(), m_options, m_lastError);
    if (!count)
        return false;
    for (zip_int64_t i = 0; i < *count && !run.cancelled(); ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &st) != 0) {
            ok = false;
            m_lastError = QString::fromUtf8(zip_strerror(archive.get()));
            continue;
        }
        const QString full = QString::fromUtf8(st.name);
        QString name = full;
        QString folder;
        SplitEntryPath(name, folder);
        if (name.isEmpty())
            continue;
        const QString path = QString(folder.isEmpty() ? name : folder + QLatin1Char('/') + name).replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!includes.isEmpty() && !includes.contains(path, cs))
            continue;
        run.ask(full);
        if (run.cancelled()) {
            ok = false;
            m_lastError = QStringLiteral("cancelled at %1").arg(full);
            break;
        }
        QString error;
        if (!run.entry(archive.get(), st, name, folder, error)) {
            ok = false;
            m_lastError = QStringLiteral("%1: %2").arg(full, error);
        }
    }
    return ok;
}

void ClassUnZip::GetVersion(int& lMajor, int& lMinor, int& lRevision, QDateTime& dDate, QString& sExtraInfo) const
{
    (void)dDate;
    const QStringList parts = QString::fromLatin1(zip_libzip_version()).split(QLatin1Char('.'));
    lMajor = parts.value(0).toInt();
    lMinor = parts.value(1).toInt();
    lRevision = parts.value(2).toInt();
    sExtraInfo.clear();
}

} // namespace orv
