// The secrets a new shop types into the program (the FTP password and a service's key in the
// settings, the server password of the move to PostgreSQL) are kept where a copy of the data
// folder does not reveal them: in the desktop's keyring where the session has one (a session
// bus and a keyring daemon the test starts for itself), else sealed under the user's own key.
// The same program reads them back on the user's account; a copy of the data folder alone, on
// another account, shows none of them.
#include "db/connection_string.h"
#include "lang/message_ids.h"
#include "maintenance/create_database.h"
#include "maintenance/gui/convert_wizard.h"
#include "platform/ribbon/command_ids.h"
#include "session/main_connection.h"
#include "session/passwd.h"
#include "settings/gui/settings_form.h"
#include "shell/gui/first_day_walk.h"
#include "shell/gui/start_master.h"
#include "workstation/secret_store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

using namespace orv;
using namespace orv::test;

namespace {

// A session bus and a Secret Service of the test's own, unlocked, in a temporary home; the
// program finds them as it finds a desktop's, through DBUS_SESSION_BUS_ADDRESS.
class TestKeyring {
public:
    bool start(QString* why)
    {
        const QString bus = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        const QString keyring = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        if (bus.isEmpty() || keyring.isEmpty()) {
            *why = QStringLiteral("dbus-daemon or gnome-keyring-daemon is not installed (scripts/setup installs them)");
            return false;
        }
        const QString home = m_home.path();
        QDir().mkpath(home + QStringLiteral("/runtime"));
        QFile::setPermissions(home + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_bus.setProgram(bus);
        m_bus.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                            QStringLiteral("--address=unix:path=") + home + QStringLiteral("/bus")});
        m_bus.start();
        if (!m_bus.waitForStarted(5000) || !m_bus.waitForReadyRead(5000)) {
            *why = QStringLiteral("dbus-daemon did not start: ") + QString::fromLocal8Bit(m_bus.readAllStandardError());
            return false;
        }
        m_address = QString::fromLocal8Bit(m_bus.readLine()).trimmed();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
        env.remove(QStringLiteral("DISPLAY"));
        m_keyring.setProcessEnvironment(env);
        m_keyring.setProgram(keyring);
        m_keyring.setArguments({QStringLiteral("--unlock"), QStringLiteral("--components=secrets"), QStringLiteral("--foreground")});
        m_keyring.start();
        if (!m_keyring.waitForStarted(5000)) {
            *why = QStringLiteral("gnome-keyring-daemon did not start");
            return false;
        }
        // The login keyring's password, on standard input, unlocks it (and makes it).
        m_keyring.write("orv-test");
        m_keyring.closeWriteChannel();
        // Ready once it owns the Secret Service's name on the bus.
        const QString send = QStandardPaths::findExecutable(QStringLiteral("dbus-send"));
        for (int i = 0; i < 100; ++i) {
            QProcess ask;
            ask.setProcessEnvironment(env);
            ask.start(send, {QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=org.freedesktop.DBus"),
                             QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                             QStringLiteral("string:org.freedesktop.secrets")});
            ask.waitForFinished(5000);
            if (ask.readAllStandardOutput().contains("boolean true"))
                return true;
            QTest::qWait(100);
        }
        *why = QStringLiteral("gnome-keyring-daemon did not take the Secret Service's name: ") + QString::fromLocal8Bit(m_keyring.readAllStandardError());
        return false;
    }
    void stop()
    {
        for (QProcess* p : {&m_keyring, &m_bus}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(3000)) {
                    p->kill();
                    p->waitForFinished(3000);
                }
            }
        }
    }
    const QString& address() const { return m_address; }

private:
    QTemporaryDir m_home;
    QProcess m_bus;
    QProcess m_keyring;
    QString m_address;
};

const QString kFtpPassword = QStringLiteral("Ftp pass-7731");
const QString kMapsKey = QStringLiteral("maps-key-4492-zz");
const QString kServerPassword = QStringLiteral("Pg secret-5518");

class SecretsTestBase : public FirstDayProgram {
protected:
    void SetUp() override
    {
        FirstDayProgram::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        withWorkstation([](Context& c) { SetLocalParam(c, QStringLiteral("ORVConnectionString"), defaultConnectionString(c)); });
        setParam(QStringLiteral("SaveDataBaseCopyOnExit"), false);
        const QString options = postgresConnectionOptions();
        if (!options.isEmpty()) {
            const auto option = [&](const QString& key, const QString& fallback) {
                for (const QString& part : options.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    if (part.startsWith(key + QLatin1Char('=')))
                        return part.mid(key.size() + 1);
                return fallback;
            };
            m_server.server = option(QStringLiteral("host"), QStringLiteral("127.0.0.1")) + QLatin1Char(':') + option(QStringLiteral("port"), QStringLiteral("5432"));
            m_server.catalog = QStringLiteral("orvt_secrets_%1").arg(QCoreApplication::applicationPid());
            m_server.user = option(QStringLiteral("user"), QStringLiteral("postgres"));
            m_server.password = option(QStringLiteral("password"), QString());
            const QString script = creationScriptFileName();
            QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(script), QDir(m_roots.program).filePath(script));
        } else if (qEnvironmentVariable("CI") == QLatin1String("true")) {
            FAIL() << "CI=true but no PostgreSQL server is configured (ORV_TEST_PG)";
        }
    }
    void TearDown() override
    {
        m_w.reset();
        m_run.reset();
        Connection admin;
        if (!m_server.catalog.isEmpty() && admin.open(serverConnectionString(m_server, QStringLiteral("postgres"))))
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_server.catalog));
        FirstDayProgram::TearDown();
    }
    // Starts the program on a data folder as a user would, on these roots.
    void startOn(const PathRoots& roots)
    {
        m_run = std::make_unique<Run>(roots);
        m_run->host.setTimedBoxSecond(kBoxSecond);
        m_w = std::make_unique<MainWindow>(m_run->ctx, m_run->host);
        m_w->MDIForm_Load({});
        ASSERT_TRUE(m_w->startUpCompleted()) << m_w->startUpStage();
        if (StartMaster* wizard = m_w->startMaster())
            wizard->close();
        m_w->resize(1400, 900);
        m_w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_w.get()));
        m_run->host.messages.clear();
    }
    // The settings window, as the user opens it and looks at the secrets' boxes (and types new
    // ones into them when `typed` is set).
    QStringList secretsInSettings(bool typed)
    {
        QStringList shown;
        whenModal<SettingsForm>([&](SettingsForm* form) {
            form->wndTaskPanel_ItemClick(1, 6);
            auto* ftp = form->findChild<QCheckBox*>(QStringLiteral("UseFTPTransport"));
            if (typed && !ftp->isChecked())
                ftp->click();
            const QList<std::tuple<int, int, QString, QString>> boxes{{1, 6, QStringLiteral("FTPPassword"), kFtpPassword},
                                                                      {2, 6, QStringLiteral("MapsServiceKey"), kMapsKey}};
            for (const auto& [group, page, name, text] : boxes) {
                form->wndTaskPanel_ItemClick(group, page);
                auto* box = form->findChild<QLineEdit*>(name);
                if (!box) {
                    shown << QStringLiteral("<no box %1>").arg(name);
                    continue;
                }
                EXPECT_EQ(box->echoMode(), QLineEdit::Password) << name.toStdString();
                if (typed) {
                    box->setFocus();
                    box->selectAll();
                    QTest::keyClicks(box, text);
                }
                shown << box->text();
            }
            form->findChild<QPushButton*>(typed ? QStringLiteral("btnApply") : QStringLiteral("btnCancel"))->click();
        });
        click(Cmd::Settings);
        return shown;
    }
    // The move to the server, with its password typed; the switch declined, so the
    // workstation keeps it for later.
    void moveToTheServer()
    {
        bool moved = false;
        whenModal<SQLConvertWizard>([&](SQLConvertWizard* wizard) {
            wizard->findChild<QLineEdit*>(QStringLiteral("SQLServerName"))->setText(m_server.server);
            wizard->findChild<QLineEdit*>(QStringLiteral("DatabaseName"))->setText(m_server.catalog);
            auto* authentication = wizard->findChild<QComboBox*>(QStringLiteral("AuthentificationMode"));
            authentication->setCurrentIndex(1);
            emit authentication->activated(1);
            wizard->findChild<QLineEdit*>(QStringLiteral("UserName"))->setText(m_server.user);
            // The test's server takes any password of its user: this one is the user's secret.
            wizard->findChild<QLineEdit*>(QStringLiteral("UserPassword"))->setText(m_server.password.isEmpty() ? kServerPassword : m_server.password);
            m_run->host.answers << vbNo;
            moved = true;
            wizard->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        });
        click(Cmd::SqlServer);
        EXPECT_TRUE(moved);
        told({Msg::ConversionCompleted, Msg::StillOnFileSwitchToServer}, "moved");
    }
    QString serverPassword() const { return m_server.password.isEmpty() ? kServerPassword : m_server.password; }
    // Every byte of every file of the data folder.
    static QByteArray folderBytes(const QString& folder)
    {
        QByteArray all;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                all += f.readAll();
        }
        return all;
    }
    QString storedLocal(const QString& name)
    {
        return m_run->ctx.local(LocalDatabase::Settings).scalar(QStringLiteral("select param_value from local_par where param_name=?"), {name}).toString();
    }

    // The user's day: the secrets typed, the books moved; then what the data folder holds, what
    // the user's next start reads back, and what a copy of the data folder alone shows.
    void walk(const QString& keptMark)
    {
        ASSERT_NO_FATAL_FAILURE(startOn(m_roots));
        EXPECT_EQ(secretsInSettings(true), (QStringList{kFtpPassword, kMapsKey}));
        const bool server = !m_server.catalog.isEmpty();
        if (server) {
            ASSERT_NO_FATAL_FAILURE(moveToTheServer());
        }
        for (const QString& name : {QStringLiteral("FTPPassword"), QStringLiteral("orv_par.MapsServiceKey")})
            EXPECT_TRUE(storedLocal(name).startsWith(keptMark)) << name.toStdString() << " " << storedLocal(name).toStdString();
        if (server) {
            EXPECT_TRUE(isKeptSecret(GetParameterFromConnection(storedLocal(QStringLiteral("MovedToServerConnectionString")), QStringLiteral("Password"))));
        }
        ASSERT_NO_FATAL_FAILURE(endProgram());

        // Nothing of them in the data folder: neither in clear nor in the scramble older
        // programs used.
        const QString folder = Paths(m_roots).DefaultPath();
        const QByteArray bytes = folderBytes(folder);
        ASSERT_FALSE(bytes.isEmpty());
        QStringList secrets{kFtpPassword, kMapsKey};
        if (server)
            secrets << serverPassword();
        for (const QString& secret : secrets) {
            EXPECT_FALSE(bytes.contains(secret.toUtf8())) << secret.toStdString();
            EXPECT_FALSE(bytes.contains(ReadPasswd(secret).toUtf8())) << secret.toStdString();
        }

        // The user's next start reads them back.
        ASSERT_NO_FATAL_FAILURE(startOn(m_roots));
        EXPECT_EQ(secretsInSettings(false), (QStringList{kFtpPassword, kMapsKey}));
        if (server) {
            EXPECT_EQ(GetParameterFromConnection(MovedToServerConnectionString(m_run->ctx), QStringLiteral("Password")), serverPassword());
        }
        ASSERT_NO_FATAL_FAILURE(endProgram());

        // The data folder alone, copied to another account: its own documents and configuration
        // folders, no way to this user's keyring.
        PathRoots other = m_roots;
        other.documents = m_dir.filePath(QStringLiteral("other/Documents"));
        other.configuration = m_dir.filePath(QStringLiteral("other/config"));
        const QString copy = Paths(other).DefaultPath();
        ASSERT_TRUE(QDir().mkpath(copy));
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString to = copy + file.mid(folder.size());
            QDir().mkpath(QFileInfo(to).path());
            ASSERT_TRUE(QFile::copy(file, to)) << file.toStdString();
        }
        const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        ASSERT_NO_FATAL_FAILURE(startOn(other));
        EXPECT_EQ(secretsInSettings(false), (QStringList{QString(), QString()}));
        if (server) {
            const QString moved = MovedToServerConnectionString(m_run->ctx);
            EXPECT_EQ(GetParameterFromConnection(moved, QStringLiteral("Initial Catalog")), m_server.catalog);
            EXPECT_TRUE(GetParameterFromConnection(moved, QStringLiteral("Password")).isEmpty()) << moved.toStdString();
        }
        ASSERT_NO_FATAL_FAILURE(endProgram());
        if (!bus.isEmpty())
            qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
    }

    ServerDatabase m_server;
};

// No desktop session: the secrets are sealed under a key in the user's configuration folder,
// readable by the user alone.
class SecretsSealedTest : public SecretsTestBase {};

TEST_P(SecretsSealedTest, ACopyOfTheDataFolderAloneYieldsNoSecret)
{
    ASSERT_TRUE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"));
    ASSERT_NO_FATAL_FAILURE(walk(QStringLiteral("orv-sealed:")));
    const QFileInfo key(sealingKeyFile(Paths(m_roots)));
    EXPECT_TRUE(key.exists());
    EXPECT_EQ(key.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther), QFileDevice::Permissions());
    EXPECT_FALSE(key.absoluteFilePath().startsWith(Paths(m_roots).DefaultPath()));
}

// A desktop session with a keyring: the secrets are in the keyring, the data folder holds only
// references to them.
class SecretsInTheKeyringTest : public SecretsTestBase {
protected:
    static void SetUpTestSuite()
    {
        s_keyring = new TestKeyring;
        if (!s_keyring->start(&s_why)) {
            s_keyring->stop();
            return;
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", s_keyring->address().toLocal8Bit());
    }
    static void TearDownTestSuite()
    {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        if (s_keyring)
            s_keyring->stop();
        delete s_keyring;
        s_keyring = nullptr;
    }
    void SetUp() override
    {
        if (!s_why.isEmpty()) {
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                FAIL() << "CI=true but the test's keyring could not run: " << s_why.toStdString();
            GTEST_SKIP() << s_why.toStdString();
        }
        SecretsTestBase::SetUp();
    }
    static inline TestKeyring* s_keyring = nullptr;
    static inline QString s_why;
};

TEST_P(SecretsInTheKeyringTest, ACopyOfTheDataFolderAloneYieldsNoSecret)
{
    ASSERT_NO_FATAL_FAILURE(walk(QStringLiteral("orv-keyring:")));
    // Nothing was sealed: no key was made.
    EXPECT_FALSE(QFile::exists(sealingKeyFile(Paths(m_roots))));
}

INSTANTIATE_TEST_SUITE_P(FreshFolder, SecretsSealedTest, ::testing::Values(Engine::SQLite), engineParamName);
INSTANTIATE_TEST_SUITE_P(FreshFolder, SecretsInTheKeyringTest, ::testing::Values(Engine::SQLite), engineParamName);

} // namespace
