#pragma once
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <arpa/inet.h>
#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orv::test {

// A PostgreSQL server of a test's own, in a folder of its own, which the test may stop and
// start (the shared test server is not the test's to restart). Made with the server programs
// the test run's own server comes from; under root they run as the user postgres.
class PrivateServer {
public:
    PrivateServer() = default;
    ~PrivateServer()
    {
        if (m_started)
            control({QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("stop")});
        if (!m_folder.isEmpty())
            QDir(m_folder).removeRecursively();
    }
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    // Makes and starts the server; false with the reason in `why`.
    bool start(QString* why)
    {
        if (!QFileInfo::exists(bin(QStringLiteral("initdb")))) {
            *why = QStringLiteral("the server programs are not in ") + kBin;
            return false;
        }
        // The server's user must reach its folder: a temporary folder of the run that only its
        // owner may enter (mktemp's) is no place for it, /tmp is.
        QString base = QDir::tempPath();
        if (geteuid() == 0 && !(QFileInfo(base).permissions() & QFileDevice::ExeOther))
            base = QStringLiteral("/tmp");
        QByteArray folder = base.toLocal8Bit() + "/orv-pg-XXXXXX";
        if (!mkdtemp(folder.data())) {
            *why = QStringLiteral("no folder for the server");
            return false;
        }
        m_folder = QString::fromLocal8Bit(folder);
        QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                            QFileDevice::ExeOther | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
        if (geteuid() == 0 && !run(QStringLiteral("chown"), {QStringLiteral("postgres"), m_folder}, why))
            return false;
        m_port = freePort();
        if (!runAsServer(bin(QStringLiteral("initdb")),
                         {QStringLiteral("-D"), data(), QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("--auth=trust"),
                          QStringLiteral("--encoding=UTF8"), QStringLiteral("--locale=C.UTF-8")},
                         why))
            return false;
        // Encrypted, as a server installed by the system's packages is and its clients take it.
        if (!runAsServer(QStringLiteral("openssl"),
                         {QStringLiteral("req"), QStringLiteral("-new"), QStringLiteral("-x509"), QStringLiteral("-days"), QStringLiteral("2"),
                          QStringLiteral("-nodes"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"), QStringLiteral("-keyout"),
                          data() + QStringLiteral("/server.key"), QStringLiteral("-out"), data() + QStringLiteral("/server.crt")},
                         why)
            || !runAsServer(QStringLiteral("chmod"), {QStringLiteral("600"), data() + QStringLiteral("/server.key")}, why))
            return false;
        if (!control({QStringLiteral("-w"), QStringLiteral("-l"), m_folder + QStringLiteral("/server.log"), QStringLiteral("-o"), options(),
                      QStringLiteral("start")},
                     why))
            return false;
        m_started = true;
        return true;
    }

    // Stops the server as an administrator's fast shutdown does (each session told it is being
    // ended), and starts it again.
    bool stop(QString* why = nullptr) { return control({QStringLiteral("-w"), QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("stop")}, why); }
    bool startAgain(QString* why = nullptr)
    {
        return control({QStringLiteral("-w"), QStringLiteral("-l"), m_folder + QStringLiteral("/server.log"), QStringLiteral("-o"), options(),
                        QStringLiteral("start")},
                       why);
    }

    // Restarts the server: `immediate` ends its sessions at once, otherwise as a fast shutdown
    // does (each told it is being ended).
    bool restart(bool immediate, QString* why = nullptr)
    {
        return control({QStringLiteral("-w"), QStringLiteral("-m"), immediate ? QStringLiteral("immediate") : QStringLiteral("fast"),
                        QStringLiteral("-l"), m_folder + QStringLiteral("/server.log"), QStringLiteral("-o"), options(), QStringLiteral("restart")},
                       why);
    }

    QString connectionString() const
    {
        return QStringLiteral("Provider=PostgreSQL;Data Source=127.0.0.1:%1;Initial Catalog=postgres;User ID=postgres").arg(m_port);
    }

private:
    static constexpr const char* kBin = "/usr/lib/postgresql/15/bin";
    static QString bin(const QString& program) { return QLatin1String(kBin) + QLatin1Char('/') + program; }
    QString data() const { return m_folder + QStringLiteral("/data"); }
    QString options() const
    {
        return QStringLiteral("-c listen_addresses=127.0.0.1 -c port=%1 -c unix_socket_directories=%2 -c fsync=off -c ssl=on").arg(m_port).arg(m_folder);
    }

    bool control(QStringList args, QString* why = nullptr)
    {
        args.prepend(data());
        args.prepend(QStringLiteral("-D"));
        QString ignored;
        return runAsServer(bin(QStringLiteral("pg_ctl")), args, why ? why : &ignored);
    }

    static bool runAsServer(const QString& program, const QStringList& args, QString* why)
    {
        if (geteuid() != 0)
            return run(program, args, why);
        return run(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} + args, why);
    }

    static bool run(const QString& program, const QStringList& args, QString* why)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, args);
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            *why = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAll());
            return false;
        }
        return true;
    }

    static int freePort()
    {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(a);
        bind(s, reinterpret_cast<sockaddr*>(&a), sizeof(a));
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &length);
        const int port = ntohs(a.sin_port);
        close(s);
        return port;
    }

    QString m_folder;
    int m_port = 0;
    bool m_started = false;
};

} // namespace orv::test
