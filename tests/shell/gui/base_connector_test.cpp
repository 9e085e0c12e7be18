/*
 * Drives the connection dialog through its widgets and checks what it does with a connection
 * string, its fields, its test buttons and its save and cancel buttons. The first fixture builds
 * one shown dialog for each test and catches its two outputs: messages land in the recording host,
 * while the button pressed and the connection handed over land in fixture members. Strings go in
 * through setConnectionString or the fields, and clicks are simulated mouse events. A second,
 * parameterised fixture repeats the save against the test's own database on each engine.
 */
#include "shell/gui/base_connector.h"

#include "windowkit/window_registry.h"
#include "db/connection.h"
#include "lang/message_ids.h"
#include "lang/translate.h"
#include "shell/connection_fields.h"
#include "shell/gui/shell_fixture.h"
#include "support/password_checked_server.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

// The dialog over a workstation with its local databases (for the messages and time-outs).
class BaseConnectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // dialog without checking that it was made.
        ASSERT_TRUE(m_dir.isValid());
        PathRoots roots;
        roots.documents = m_dir.path();
        roots.programs = m_dir.path() + QStringLiteral("/programs");
        roots.program = m_dir.path() + QStringLiteral("/programs/orv3");
        ctx = std::make_unique<Context>(host, Paths(roots));
        // The local databases have to be open before the dialog is built, and SetLocalParam relies
        // on them in the time-out test.
        ASSERT_TRUE(openLocalDatabases(*ctx));
        InitTTW(*ctx);
        dialog = std::make_unique<BaseConnector>(*ctx, &windows);
        // The handler receives ownership of the connection, so it is moved into the fixture, where
        // it outlives the callback and can be examined after the click.
        dialog->setDialogButtonsPressed([this](int button, std::unique_ptr<Connection> c) {
            buttons << button;
            connection = std::move(c);
        });
        // isVisible() is false for any child of a hidden window, so the panel checks mean
        // something only once the dialog is shown.
        dialog->show();
    }
    // Looks up by object name and type, and gives null when nothing matches. The callers
    // dereference the result at once, so the names must match the dialog's exactly.
    template <class T>
    T* child(const char* name) { return dialog->findChild<T*>(QString::fromLatin1(name)); }
    void click(const char* name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    // Gives the path of a database that can be opened, in contrast to none.db, which the tests
    // name without creating. The local connection is destroyed on return, before the dialog opens
    // the same file.
    QString aDatabaseFile()
    {
        const QString file = m_dir.path() + QStringLiteral("/other.db");
        Connection c;
        c.open(QStringLiteral("Provider=SQLite;Data Source=") + file, true);
        return file;
    }

    // Members are destroyed in reverse order: the dialog goes before the registry and the context
    // it was given, and the directory is removed last, after the databases in it are released.
    QTemporaryDir m_dir;
    RecordingHost host;
    std::unique_ptr<Context> ctx;
    WindowRegistry windows;
    std::unique_ptr<BaseConnector> dialog;
    QList<int> buttons;
    std::unique_ptr<Connection> connection;
};

TEST_F(BaseConnectorTest, AGivenStringChoosesThePanelAndFillsTheFields)
{
    // Integrated Security selects mode 0, which disables the user fields; the port stays part of
    // the server name, as db1:5433.
    dialog->setConnectionString(QStringLiteral("Provider=PostgreSQL;Integrated Security=SSPI;Initial Catalog=shop;Data Source=db1:5433"));
    EXPECT_EQ(dialog->ConnectionType(), 1);
    EXPECT_TRUE(child<QWidget>("BaseConnectFrame1")->isVisible());
    EXPECT_FALSE(child<QWidget>("BaseConnectFrame0")->isVisible());
    EXPECT_EQ(dialog->AuthentificationMode(), 0);
    EXPECT_FALSE(child<QLineEdit>("UserName")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>("UserPassword")->isEnabled());
    EXPECT_EQ(child<QLineEdit>("SQLServerName")->text(), QStringLiteral("db1:5433"));
    EXPECT_EQ(child<QLineEdit>("DatabaseName")->text(), QStringLiteral("shop"));

    dialog->setConnectionString(QStringLiteral("Provider=SQLite;Data Source=/data/orv_be.db"));
    EXPECT_EQ(dialog->ConnectionType(), 0);
    EXPECT_TRUE(child<QWidget>("BaseConnectFrame0")->isVisible());
    EXPECT_FALSE(child<QWidget>("BaseConnectFrame1")->isVisible());
    EXPECT_EQ(child<QLineEdit>("PathToDatabase")->text(), QStringLiteral("/data/orv_be.db"));
    EXPECT_TRUE(child<QLineEdit>("PathToDatabase")->isReadOnly());
    // The file panel has no password of its own.
    EXPECT_EQ(child<QWidget>("BaseConnectFrame0")->findChildren<QLineEdit*>().size(), 1);
    EXPECT_FALSE(dialog->CreateDatabaseVisible());
    // Known to the commands while it lives.
    EXPECT_NE(windows.loaded(WindowNames::ConnectionDialog), nullptr);
}

TEST_F(BaseConnectorTest, TheFieldsOfEachPanelMakeTheirString)
{
    dialog->setConnectionType(1);
    dialog->setAuthentificationMode(1);
    child<QLineEdit>("SQLServerName")->setText(QStringLiteral("db1"));
    // The spaces around the name are trimmed: " shop " becomes Initial Catalog=shop.
    child<QLineEdit>("DatabaseName")->setText(QStringLiteral(" shop "));
    child<QLineEdit>("UserName")->setText(QStringLiteral("clerk"));
    // A semicolon separates the parts of the string, so this password has to come out in quotes or
    // it would be cut at "p".
    child<QLineEdit>("UserPassword")->setText(QStringLiteral("p;w"));
    EXPECT_EQ(dialog->fieldsConnectionString(), QStringLiteral("Provider=PostgreSQL;Initial Catalog=shop;Data Source=db1;User ID=clerk;Password=\"p;w\""));
    // Choosing the operating-system user in the list switches the user fields off.
    auto* list = child<QComboBox>("cmbAuthentificationMode");
    list->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, the signal of a user's own pick, so the handler is
    // called directly.
    dialog->cmbAuthentificationMode_Click();
    EXPECT_FALSE(child<QLineEdit>("UserPassword")->isEnabled());
    // The name and password typed earlier no longer appear in the string once the mode is 0.
    EXPECT_EQ(dialog->fieldsConnectionString(), QStringLiteral("Provider=PostgreSQL;Integrated Security=SSPI;Initial Catalog=shop;Data Source=db1"));

    child<QRadioButton>("ConnType0")->click();
    // Stands in for the file dialog by accepting the folder and file name proposed, which gives
    // DefaultPath() followed by /orv_be.db.
    dialog->setFileChooser([](const QString&, const QString& folder, const QString& fileName, const QString&) { return folder + QLatin1Char('/') + fileName; });
    click("btnPathConnect");
    EXPECT_EQ(dialog->fieldsConnectionString(), QStringLiteral("Provider=SQLite;Data Source=") + ctx->DefaultPath() + QStringLiteral("/orv_be.db"));
    // A cancelled choice keeps the path.
    dialog->setFileChooser([](const QString&, const QString&, const QString&, const QString&) { return QString(); });
    click("btnPathConnect");
    EXPECT_TRUE(dialog->fieldsConnectionString().endsWith(QStringLiteral("/orv_be.db")));
    // The string given stays what the property answers.
    dialog->setConnectionString(QStringLiteral("Provider=SQLite;Data Source=/given.db"));
    // Read-only blocks typing, not setText, so the field now differs from the string given.
    child<QLineEdit>("PathToDatabase")->setText(QStringLiteral("/edited.db"));
    EXPECT_EQ(dialog->ConnectionString(), QStringLiteral("Provider=SQLite;Data Source=/given.db"));
}

TEST_F(BaseConnectorTest, TestSaysWhetherItWorkedAndKeepsTheDialogOpen)
{
    dialog->setConnectionString(QStringLiteral("Provider=SQLite;Data Source=") + aDatabaseFile());
    click("btnTestConnection0");
    EXPECT_EQ(host.numbers(), QList<int>{Msg::DatabaseConnectionSucceeded});
    // The host accumulates messages, so the success must be cleared before the next click is
    // counted.
    host.messages.clear();
    dialog->setConnectionString(QStringLiteral("Provider=SQLite;Data Source=") + m_dir.path() + QStringLiteral("/none.db"));
    click("btnTestConnection0");
    // One box with the reason, naming the file.
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_NE(host.messages.first().number, Msg::DatabaseConnectionSucceeded);
    EXPECT_TRUE(host.messages.first().text.contains(QStringLiteral("none.db")));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(buttons.isEmpty());
}

// A server that refuses the password typed: the dialog says so in the program's words, naming
// the server and the login and where the password is set, never with the server's own text.
TEST_F(BaseConnectorTest, AWrongServerPasswordIsToldInTheProgramsWords)
{
    PasswordCheckedServer server;
    QString why;
    if (!server.start(why)) {
        // On CI a server that cannot start is a failure, so the test cannot drop out unnoticed;
        // elsewhere it is skipped with the reason.
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            FAIL() << "CI=true but no password-checked PostgreSQL cluster could be started: " << why.toStdString();
        GTEST_SKIP() << why.toStdString();
    }
    // Declared after the server, so it is closed before the server goes away.
    Connection admin;
    ASSERT_TRUE(admin.open(server.adminConnectionString())) << admin.lastErrorText().toStdString();
    admin.execute(QStringLiteral("CREATE ROLE clerk LOGIN PASSWORD 'right one'"));
    const QString cs = server.loginConnectionString(QStringLiteral("clerk"), QStringLiteral("right one"));
    dialog->setConnectionString(cs);
    click("btnTestConnection1");
    EXPECT_EQ(host.numbers(), QList<int>{Msg::DatabaseConnectionSucceeded});
    host.messages.clear();
    // Changes the field but not the string given, so the refusal shows that the test button
    // connects with what the fields hold.
    child<QLineEdit>("UserPassword")->setText(QStringLiteral("wrong one"));
    click("btnTestConnection1");
    ASSERT_EQ(host.numbers(), QList<int>{Msg::ServerPasswordRefused});
    EXPECT_EQ(host.messages.first().params.value(1), QStringLiteral("clerk"));
    // Parameter 0 is the server and 1 the login. Just the beginning is compared, because a port
    // may follow the address.
    EXPECT_TRUE(host.messages.first().params.value(0).startsWith(QStringLiteral("127.0.0.1"))) << host.messages.first().params.value(0).toStdString();
    EXPECT_FALSE(host.messages.first().text.contains(QStringLiteral("password authentication failed"))) << host.messages.first().text.toStdString();
    EXPECT_FALSE(host.messages.first().text.contains(QStringLiteral("wrong one")));
}

TEST_F(BaseConnectorTest, SaveHandsOverAnOpenConnectionOnlyAndCancelOrTheFrameHandsNothing)
{
    dialog->setConnectionString(QStringLiteral("Provider=SQLite;Data Source=") + m_dir.path() + QStringLiteral("/none.db"));
    // A failed save neither reports a button nor closes the dialog, so the fields can still be
    // corrected.
    click("btnSaveConnection");
    EXPECT_TRUE(buttons.isEmpty());
    EXPECT_TRUE(dialog->isVisible());

    dialog->setConnectionString(QStringLiteral("Provider=SQLite;Data Source=") + aDatabaseFile());
    click("btnSaveConnection");
    EXPECT_EQ(buttons, QList<int>{BaseConnector::SaveConnection});
    ASSERT_TRUE(connection);
    EXPECT_TRUE(connection->isOpen());
    EXPECT_FALSE(dialog->isVisible());

    // The first round presses the Cancel button, the second closes the window by its frame.
    // Comparing the whole list also proves that Cancel is reported once, not again when the window
    // closes.
    for (const bool byFrame : {false, true}) {
        buttons.clear();
        BaseConnector other(*ctx, &windows);
        other.setDialogButtonsPressed([this](int button, std::unique_ptr<Connection> c) {
            buttons << button;
            EXPECT_FALSE(c);
        });
        other.show();
        if (byFrame)
            other.close();
        else
            QTest::mouseClick(other.findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
        EXPECT_EQ(buttons, QList<int>{BaseConnector::Cancel});
        EXPECT_FALSE(other.isVisible());
    }
}

TEST_F(BaseConnectorTest, AServerThatNeverAnswersGivesUpWithinTheTimeOut)
{
    // Accepts the connection and never says a word.
    QTcpServer silent;
    // The system completes the TCP handshake for a listening socket by itself, so the client
    // connects and then waits for a reply that does not come.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    // Set before the click, so that the attempt uses this short limit.
    SetLocalParam(*ctx, QStringLiteral("ConnectionTimeOut"), 2);
    dialog->setConnectionString(QStringLiteral("Provider=PostgreSQL;Initial Catalog=shop;Data Source=127.0.0.1:%1;User ID=clerk;Password=pw")
                                    .arg(silent.serverPort()));
    click("btnTestConnection1");
    // The checks follow the click without waiting, so the attempt has to be over when the click
    // returns.
    EXPECT_FALSE(host.numbers().contains(Msg::DatabaseConnectionSucceeded));
    ASSERT_TRUE(host.numbers().contains(Msg::ServerDatabaseUnreachable));
    // The password is not shown with the reason.
    for (const auto& m : host.messages)
        EXPECT_FALSE((m.text + m.params.join(QLatin1Char(' '))).contains(QStringLiteral("pw"))) << m.text.toStdString();
    EXPECT_TRUE(dialog->isVisible());
}

// The dialog on each engine: the database of the test opens from the fields.
class BaseConnectorEngineTest : public ShellTest {};

TEST_P(BaseConnectorEngineTest, SaveOpensTheDatabaseTheFieldsName)
{
    auto run = newRun();
    ASSERT_TRUE(openLocalDatabases(run->ctx));
    // Built without a window registry, which the dialog accepts as null. The run is declared
    // first, so its context outlives the dialog.
    BaseConnector dialog(run->ctx, nullptr);
    std::unique_ptr<Connection> opened;
    dialog.setDialogButtonsPressed([&](int, std::unique_ptr<Connection> c) { opened = std::move(c); });
    dialog.setConnectionString(m_db->connectionString());
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnSaveConnection")), Qt::LeftButton);
    ASSERT_TRUE(opened);
    // Shows that the string was taken to the right panel and opened with the engine under test.
    EXPECT_EQ(opened->engine(), engine());
    EXPECT_GE(opened->scalar(QStringLiteral("select count(*) from point")).toInt(), 0);
}

ORV_ON_BOTH_ENGINES(BaseConnectorEngineTest);

} // namespace
