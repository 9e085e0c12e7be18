#include "exchange/ftp/ftp_client.h"

#include "db/error.h"
#include "exchange/ftp/ftp_error_report.h"
#include "workstation/file_moves.h"
#include "workstation/paths.h"
#include "workstation/workstation.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <curl/curl.h>
#include <mutex>

namespace orv {

namespace {

constexpr long kConnectSeconds = 30;
constexpr long kResponseSeconds = 60;
constexpr long kStallSeconds = 60;   // a transfer that moves no byte for this long fails
constexpr qint64 kWaitingEveryMs = 100;

CURL* curlOf(void* handle) { return static_cast<CURL*>(handle); }

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A listed name the client takes: a plain file name, nothing a path or a command could hide in.
bool plainName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String("..")) || name.contains(QLatin1Char('/')) ||
        name.contains(QLatin1Char('\\')))
        return false;
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

struct ListedItem {
    QString name;
    bool folder = false;
    qint64 size = 0;
};

// One line of a machine listing (MLSD): "fact=value;fact=value; name".
std::optional<ListedItem> mlsdItem(const QString& line)
{
    const qsizetype space = line.indexOf(QLatin1Char(' '));
    if (space < 0)
        return std::nullopt;
    ListedItem item;
    item.name = line.mid(space + 1);
    for (const QString& fact : line.left(space).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString key = fact.section(QLatin1Char('='), 0, 0).toLower();
        const QString value = fact.section(QLatin1Char('='), 1);
        if (key == QLatin1String("type")) {
            const QString type = value.toLower();
            if (type == QLatin1String("cdir") || type == QLatin1String("pdir"))
                return std::nullopt;
            item.folder = type == QLatin1String("dir");
        } else if (key == QLatin1String("size")) {
            item.size = value.toLongLong();
        }
    }
    return item;
}

// One line of a plain listing (LIST), in the Unix or the DOS form.
std::optional<ListedItem> listItem(const QString& line)
{
    static const QRegularExpression unix(QStringLiteral("^([dl-])[rwxsStT-]{9}\\S*\\s+\\S+\\s+\\S+\\s+\\S+\\s+(\\d+)\\s+\\S+\\s+\\S+\\s+\\S+\\s(.+)$"));
    static const QRegularExpression dos(QStringLiteral("^\\d\\d-\\d\\d-\\d\\d+\\s+\\d\\d:\\d\\d[AP]M\\s+(<DIR>|\\d+)\\s+(.+)$"));
    ListedItem item;
    if (const auto m = unix.match(line); m.hasMatch()) {
        if (m.captured(1) == QLatin1String("l"))
            return std::nullopt;
        item.folder = m.captured(1) == QLatin1String("d");
        item.size = m.captured(2).toLongLong();
        item.name = m.captured(3);
        return item;
    }
    if (const auto m = dos.match(line); m.hasMatch()) {
        item.folder = m.captured(1) == QLatin1String("<DIR>");
        item.size = item.folder ? 0 : m.captured(1).toLongLong();
        item.name = m.captured(2);
        return item;
    }
    return std::nullopt;
}

QString normalisedFolder(const QString& current, const QString& dir)
{
    QStringList parts;
    const QString whole = dir.startsWith(QLatin1Char('/')) ? dir : current + QLatin1Char('/') + dir;
    for (const QString& p : whole.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (p == QLatin1String("."))
            continue;
        if (p == QLatin1String("..")) {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts << p;
    }
    return QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

} // namespace

// What one call to the server does and brings back.
struct ftpdetail::Transfer {
    QByteArray url;
    bool noBody = false;
    QByteArray customRequest;
    QByteArray quote;
    QFile* download = nullptr;
    QFile* upload = nullptr;
    QByteArray listing;
    CURLcode code = CURLE_OK;
    QString error;
    QElapsedTimer sinceWaiting;
    const std::function<void()>* whileWaiting = nullptr;
};

namespace {

size_t writeBody(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<ftpdetail::Transfer*>(user);
    const qint64 n = qint64(size * count);
    if (t->download)
        return t->download->write(data, n) == n ? size_t(n) : 0;
    t->listing.append(data, n);
    return size_t(n);
}

size_t readBody(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<ftpdetail::Transfer*>(user);
    const qint64 n = t->upload->read(data, qint64(size * count));
    return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* t = static_cast<ftpdetail::Transfer*>(user);
    if (t->whileWaiting && *t->whileWaiting && t->sinceWaiting.elapsed() >= kWaitingEveryMs) {
        (*t->whileWaiting)();
        t->sinceWaiting.restart();
    }
    return 0;
}

} // namespace

FTP::FTP(Workstation& workstation) : m_workstation(workstation) {}

FTP::~FTP()
{
    if (m_curl)
        curl_easy_cleanup(curlOf(m_curl));
}

void FTP::Init(const QString& strServerName, const QString& strUserName, const QString& strPassword)
{
    m_server = strServerName.trimmed();
    m_user = strUserName;
    m_password = strPassword;
}

void FTP::ConnectionOpen()
{
    initCurlOnce();
    if (m_curl)
        curl_easy_cleanup(curlOf(m_curl));
    m_curl = curl_easy_init();
    m_sessionOpen = false;
    m_folder = QStringLiteral("/");
}

QByteArray FTP::urlOf(const QString& folder, const QString& name) const
{
    QByteArray url = "ftp://" + m_server.toUtf8();
    for (const QString& part : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        url += '/' + QUrl::toPercentEncoding(part);
    url += '/';
    if (!name.isEmpty())
        url += QUrl::toPercentEncoding(name);
    return url;
}

void FTP::WriteErrorReport(const QString& label, const QString& text)
{
    WriteFtpErrorReport(m_workstation, label, text, m_password);
}

bool FTP::perform(Transfer& t, const QString& label)
{
    CURL* c = curlOf(m_curl);
    curl_easy_reset(c);
    char errors[CURL_ERROR_SIZE] = {0};
    const QByteArray user = m_user.toUtf8();
    const QByteArray password = m_password.toUtf8();
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errors);
    curl_easy_setopt(c, CURLOPT_URL, t.url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, kResponseSeconds);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    if (t.noBody)
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    if (!t.customRequest.isEmpty())
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, t.customRequest.constData());
    curl_slist* quote = nullptr;
    if (!t.quote.isEmpty()) {
        quote = curl_slist_append(nullptr, t.quote.constData());
        curl_easy_setopt(c, CURLOPT_QUOTE, quote);
    }
    if (t.upload) {
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, readBody);
        curl_easy_setopt(c, CURLOPT_READDATA, &t);
        curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(t.upload->size()));
    }
    t.whileWaiting = &whileWaiting;
    t.sinceWaiting.start();
    t.code = curl_easy_perform(c);
    curl_slist_free_all(quote);
    if (t.code == CURLE_OK)
        return true;
    t.error = QStringLiteral("(%1) %2").arg(int(t.code)).arg(QString::fromUtf8(errors[0] ? errors : curl_easy_strerror(t.code)).trimmed());
    if (!label.isEmpty())
        WriteErrorReport(label, t.error);
    return false;
}

void FTP::end(int code, bool ok, const QString& why)
{
    if (!EndCommand)
        return;
    if (ok) {
        EndCommand(code, nullptr);
    } else {
        const Error error(ErrorNumber::Unspecified, why);
        EndCommand(code, &error);
    }
}

void FTP::SessionOpen()
{
    if (m_sessionOpen || !m_curl)
        return;
    static const QRegularExpression host(QStringLiteral("^[^\\s/@\\\\?#]+$"));
    if (!host.match(m_server).hasMatch()) {
        WriteErrorReport(QStringLiteral("ftp: SessionOpen"), QStringLiteral("(invalid server name) ") + m_server);
        return;
    }
    Transfer t;
    t.url = urlOf(QStringLiteral("/"));
    t.noBody = true;
    m_sessionOpen = perform(t, QStringLiteral("ftp: SessionOpen"));
}

void FTP::ClearCollections()
{
    m_attributes.clear();
    m_names.clear();
    m_sizes.clear();
}

void FTP::FillItemsCollections(const QString& strDirectory, const QString& strFileMask)
{
    if (BeginCommand)
        BeginCommand(FillItems);
    ClearCollections();
    if (!strDirectory.isEmpty())
        CommandCWD(strDirectory);
    const QString label = QStringLiteral("ftp: FillItemsCollections");
    bool ok = m_sessionOpen;
    QString why = QStringLiteral("no session");
    if (m_sessionOpen) {
        Transfer t;
        t.url = urlOf(m_folder);
        t.customRequest = "MLSD";
        bool machine = perform(t, QString());
        if (!machine) {
            // A server without machine listings gets the plain one.
            t = Transfer();
            t.url = urlOf(m_folder);
            ok = perform(t, QString());
            if (!ok)
                WriteErrorReport(label, QStringLiteral("(dError=%1) ").arg(int(t.code)) + t.error.section(QLatin1Char(' '), 1));
            why = t.error;
        }
        if (ok) {
            const QRegularExpression mask(QRegularExpression::wildcardToRegularExpression(strFileMask.isEmpty() ? QStringLiteral("*") : strFileMask),
                                          QRegularExpression::CaseInsensitiveOption);
            QString text = QString::fromUtf8(t.listing);
            text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                const std::optional<ListedItem> item = machine ? mlsdItem(line) : listItem(line);
                if (!item || !mask.match(item->name).hasMatch())
                    continue;
                if (!plainName(item->name)) {
                    WriteErrorReport(label, QStringLiteral("(refused name) the server listed \"%1\", which is no plain file name").arg(item->name));
                    continue;
                }
                m_attributes << (item->folder ? kAttributeDirectory : kAttributeNormal);
                m_names << item->name;
                m_sizes << item->size;
            }
        }
    }
    end(FillItems, ok, why);
}

std::optional<QVariantList> FTP::ItemCollection(int collection_name) const
{
    QVariantList out;
    switch (collection_name) {
    case 1:
        for (const quint32 a : m_attributes)
            out << a;
        return out;
    case 2:
        for (const QString& n : m_names)
            out << n;
        return out;
    case 3:
        for (const qint64 s : m_sizes)
            out << s;
        return out;
    default:
        return std::nullopt;
    }
}

bool FTP::CommandCWD(const QString& strDir)
{
    if (BeginCommand)
        BeginCommand(CWD);
    bool ok = false;
    QString why = QStringLiteral("no folder");
    if (!strDir.isEmpty() && m_sessionOpen) {
        const QString folder = normalisedFolder(m_folder, strDir);
        Transfer t;
        t.url = urlOf(folder);
        t.noBody = true;
        ok = perform(t, QStringLiteral("ftp: CommandCWD"));
        why = t.error;
        if (ok)
            m_folder = folder;
    }
    end(CWD, ok, why);
    return ok;
}

bool FTP::CommandDelete(const QString& strRemoteFileName)
{
    if (BeginCommand)
        BeginCommand(Delete);
    bool ok = false;
    QString why = QStringLiteral("no session or no name");
    if (m_sessionOpen && !strRemoteFileName.isEmpty()) {
        if (!plainName(strRemoteFileName)) {
            why = QStringLiteral("(refused name) ") + strRemoteFileName;
            WriteErrorReport(QStringLiteral("ftp: CommandDelete"), why);
        } else {
            Transfer t;
            t.url = urlOf(m_folder);
            t.noBody = true;
            t.quote = "DELE " + strRemoteFileName.toUtf8();
            ok = perform(t, QStringLiteral("ftp: CommandDelete"));
            why = t.error;
        }
    }
    end(Delete, ok, why);
    return ok;
}

bool FTP::CommandGet(const QString& strRemoteFileName, QString& strLocalFileName)
{
    if (BeginCommand)
        BeginCommand(Get);
    bool ok = false;
    QString why = QStringLiteral("no session or no name");
    if (m_sessionOpen && !strRemoteFileName.isEmpty()) {
        if (strLocalFileName.isEmpty())
            strLocalFileName = m_workstation.paths().path_to_prog() + QLatin1Char('/') + GetFileNameOnly(strRemoteFileName, 2);
        // The download lands under a temporary name and replaces the target only when complete.
        bool told = false;
        try {
            replaceFileWhole(
                strLocalFileName,
                [&](const QString& partName) {
                    QFile part(partName);
                    if (!part.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                        why = QStringLiteral("(%1) %2").arg(part.fileName(), part.errorString());
                        WriteErrorReport(QStringLiteral("ftp: CommandGet"), why);
                        told = true;
                        throw errors::unspecified(why);
                    }
                    Transfer t;
                    t.url = urlOf(m_folder, strRemoteFileName);
                    t.download = &part;
                    const bool done = perform(t, QStringLiteral("ftp: CommandGet")) && part.flush();
                    why = t.error;
                    told = !done;
                    if (!done)
                        throw errors::unspecified(why);
                },
                FileAccess::OwnerOnly);
            ok = true;
        } catch (const std::exception& e) {
            // A failed opening of the part file or download has been told already.
            if (!told)
                WriteErrorReport(QStringLiteral("ftp: CommandGet"), why = QStringLiteral("(rename) %1 cannot be written: %2").arg(strLocalFileName, errorInfoOf(e).description));
        }
    }
    end(Get, ok, why);
    return ok;
}

bool FTP::CommandPut(const QString& strLocalFileName, QString& strRemoteFileName)
{
    bool ok = false;
    QString why = QStringLiteral("no session or no file");
    QFile local(strLocalFileName);
    if (m_sessionOpen && QFileInfo(strLocalFileName).isFile()) {
        if (strRemoteFileName.isEmpty())
            strRemoteFileName = GetFileNameOnly(strLocalFileName, 1);
        if (!local.open(QIODevice::ReadOnly)) {
            why = QStringLiteral("(%1) %2").arg(strLocalFileName, local.errorString());
            WriteErrorReport(QStringLiteral("ftp: CommandPut"), why);
        } else {
            Transfer t;
            t.url = urlOf(m_folder, strRemoteFileName);
            t.upload = &local;
            ok = perform(t, QStringLiteral("ftp: CommandPut"));
            why = t.error;
        }
    }
    end(Put, ok, why);
    return ok;
}

QString FTP::GetFileNameOnly(const QString& path, int kind)
{
    qsizetype at = path.lastIndexOf(kind == 1 ? QLatin1Char('\\') : QLatin1Char('/'));
    if (kind == 1)
        at = std::max(at, path.lastIndexOf(QLatin1Char('/')));
    return at < 0 ? path : path.mid(at + 1);
}

} // namespace orv
