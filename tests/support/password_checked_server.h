#pragma once
// A PostgreSQL cluster of a test's own whose logins over loopback check their passwords.
#include "db/connection_string.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>
#include <unistd.h>

namespace orv::test {

// A small PostgreSQL cluster of the test's own whose logins over loopback check passwords
// (SCRAM), unlike the shared server of the other tests, where every login is trusted. Its
// administrator comes in through the cluster's socket folder without a password.
class PasswordCheckedServer {
public:
    // False with the reason when the cluster cannot be made or started.
    bool start(QString& why)
    {
        const QString bin = QStringLiteral("/usr/lib/postgresql/15/bin");
        if (!QFileInfo::exists(bin + QStringLiteral("/initdb"))) {
            why = QStringLiteral("no PostgreSQL 15 server programs in ") + bin;
            return false;
        }
        if (!m_dir.isValid()) {
            why = QStringLiteral("no temporary folder");
            return false;
        }
        // The server runs as postgres when the tests run as root, and must reach its folder.
        QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther);
        m_ctl = bin + QStringLiteral("/pg_ctl");
        if (!run(bin + QStringLiteral("/initdb"), {QStringLiteral("-D"), data(), QStringLiteral("-U"), QStringLiteral("postgres"),
                                                   QStringLiteral("--auth-local=trust"), QStringLiteral("--auth-host=scram-sha-256"),
                                                   QStringLiteral("--encoding=UTF8"), QStringLiteral("--locale=C.UTF-8")},
                 why))
            return false;
        // A free port is picked, let go and only then taken by the server; with many tests
        // connecting at once, an outgoing connection may take it in between, so a refused start
        // tries another.
        for (int attempt = 0;; ++attempt) {
            QTcpServer probe;
            if (!probe.listen(QHostAddress::LocalHost, 0)) {
                why = QStringLiteral("no free loopback port");
                return false;
            }
            m_port = probe.serverPort();
            probe.close();
            const QString options = QStringLiteral("-c listen_addresses=127.0.0.1 -c port=%1 -c unix_socket_directories=%2 -c fsync=off")
                                        .arg(m_port)
                                        .arg(m_dir.path());
            if (run(m_ctl, {QStringLiteral("-D"), data(), QStringLiteral("-l"), m_dir.filePath(QStringLiteral("server.log")), QStringLiteral("-w"),
                            QStringLiteral("-o"), options, QStringLiteral("start")},
                    why))
                break;
            if (attempt == 4) {
                QFile log(m_dir.filePath(QStringLiteral("server.log")));
                if (log.open(QIODevice::ReadOnly))
                    why += QString::fromLocal8Bit(log.readAll().right(2000));
                return false;
            }
        }
        m_started = true;
        return true;
    }
    ~PasswordCheckedServer()
    {
        QString ignored;
        if (m_started)
            run(m_ctl, {QStringLiteral("-D"), data(), QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("stop")}, ignored);
    }

    // The administrator, through the socket folder.
    QString adminConnectionString(const QString& database = QStringLiteral("postgres")) const
    {
        return QStringLiteral("Provider=PostgreSQL;Data Source=%1:%2;Initial Catalog=%3;User ID=postgres").arg(m_dir.path()).arg(m_port).arg(database);
    }
    // A login over loopback, the password written as the program writes values.
    QString loginConnectionString(const QString& user, const QString& password, const QString& database = QStringLiteral("postgres")) const
    {
        return QStringLiteral("Provider=PostgreSQL;Data Source=127.0.0.1:%1;Initial Catalog=%3;User ID=%2;Password=").arg(m_port).arg(user, database) +
               connectionStringValue(password);
    }

    // What one of the server's own client programs (psql, createdb, ...) did.
    struct ClientRun {
        int exitCode = -1;
        QString output;   // standard output
        QString errors;   // standard error
    };
    // Runs a client program of the server (`psql`, `createdb`, `createuser`) as the administrator
    // through the socket folder, or, when `password` is given, as `user` over loopback, the way
    // the set-up in docs/POSTGRESQL.md runs them.
    ClientRun client(const QString& program, const QStringList& arguments, const QString& user = QStringLiteral("postgres"),
                     const QString& password = QString()) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("PGPASSWORD"));
        env.remove(QStringLiteral("PGSERVICE"));
        if (!password.isNull())
            env.insert(QStringLiteral("PGPASSWORD"), password);
        env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("30"));
        p.setProcessEnvironment(env);
        const QString host = password.isNull() ? m_dir.path() : QStringLiteral("127.0.0.1");
        p.start(QStringLiteral("/usr/lib/postgresql/15/bin/") + program,
                QStringList{QStringLiteral("-h"), host, QStringLiteral("-p"), QString::number(m_port), QStringLiteral("-U"), user} + arguments);
        ClientRun run;
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) {
            run.errors = QStringLiteral("%1 did not end").arg(program);
            return run;
        }
        run.exitCode = p.exitCode();
        run.output = QString::fromLocal8Bit(p.readAllStandardOutput());
        run.errors = QString::fromLocal8Bit(p.readAllStandardError());
        return run;
    }

private:
    QString data() const { return m_dir.filePath(QStringLiteral("data")); }
    static bool run(const QString& program, QStringList args, QString& why)
    {
        QProcess p;
        if (::geteuid() == 0) {
            args.prepend(program);
            args = QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--")} + args;
            p.start(QStringLiteral("runuser"), args);
        } else {
            p.start(program, args);
        }
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            why = program + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAllStandardError() + p.readAllStandardOutput());
            return false;
        }
        return true;
    }

    // Not under the tests' temporary folder: that may be private to the user running the tests,
    // and the server runs as postgres when they run as root.
    QTemporaryDir m_dir{QStringLiteral("/tmp/orv-password-server-XXXXXX")};
    quint16 m_port = 0;
    QString m_ctl;
    bool m_started = false;
};

} // namespace orv::test
