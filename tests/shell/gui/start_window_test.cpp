#include "shell/gui/start_window.h"

#include "lang/message_ids.h"
#include "lang/translate.h"
#include "session/error_report.h"
#include "db/connection_string.h"
#include "session/main_connection.h"
#include "session/user_passwords.h"
#include "shell/gui/base_connector.h"
#include "shell/gui/shell_fixture.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

// The start window on its own, over a workstation whose local databases are open (as the
// main window's start-up leaves them).
class StartWindowTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        run = newRun();
        ASSERT_TRUE(openLocalDatabases(run->ctx));
        InitTTW(run->ctx);
    }
    std::unique_ptr<StartWindow> show(const CommandLineLogin& commandLine = {})
    {
        auto w = std::make_unique<StartWindow>(run->ctx, run->host, commandLine);
        w->show();
        return w;
    }
    // Generous: a password hash takes a while on a loaded machine; the wait ends as soon as it holds.
    static bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 30000); }
    static bool visible(StartWindow& w, const char* name) { return w.findChild<QWidget*>(QString::fromLatin1(name))->isVisible(); }
    std::unique_ptr<Run> run;
};

// The window waits for nothing but its own first paint: once it has painted, the events already
// waiting open the books and log the lone user in, without a pause of its own before either.
TEST_P(StartWindowTest, TheWorkStartsAsSoonAsTheWindowHasPainted)
{
    {
        auto c = mainDb();
        c->execute(QStringLiteral("insert into \"user\"(user_name, admin, closed) values ('clerk', 1, 0)"));
    }
    auto w = show();
    w->repaint();
    for (int i = 0; i < 5 && w->isVisible(); ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(run->ctx.hasMainConnection());
    EXPECT_GT(run->ctx.activeUser(), 0);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), StartWindow::LoggedIn);
}

// The lone user's empty password checked ahead, on a connection of its own, before the start
// window opens the books: the login goes by the password stored when it reads it. One set in
// between is asked for, the fields shown and nobody logged in.
TEST_P(StartWindowTest, TheLoneUsersPasswordCheckedAheadIsAskedForWhenSetSince)
{
    for (const bool setSince : {false, true}) {
        SCOPED_TRACE(setSince ? "a password set since" : "still no password");
        int lone = 0;
        {
            auto c = mainDb();
            c->execute(QStringLiteral("delete from \"user\""));
            lone = addUserWithPassword(*c, QStringLiteral("clerk"), QString(), true);
        }
        checkLoneUserPasswordAhead(run->ctx).wait();
        if (setSince) {
            auto c = mainDb();
            c->execute(QStringLiteral("update \"user\" set user_passwd=? where user_number=?"), {hashPassword(QStringLiteral("Pass-1")), lone});
        }
        run->ctx.setActiveUser(0);
        auto w = show();
        if (setSince) {
            ASSERT_TRUE(waitFor([&] { return visible(*w, "user_name"); }));
            EXPECT_TRUE(visible(*w, "Password"));
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(run->ctx.activeUser(), 0);
        } else {
            ASSERT_TRUE(waitFor([&] { return !w->isVisible(); }));
            EXPECT_EQ(w->result(), StartWindow::LoggedIn);
            EXPECT_EQ(run->ctx.activeUser(), lone);
            EXPECT_FALSE(visible(*w, "user_name"));
        }
        EXPECT_TRUE(run->host.messages.isEmpty());
        w.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_P(StartWindowTest, ALoneClosedUserWithoutPasswordFailsAndClosingEndsTheProgram)
{
    {
        auto c = mainDb();
        c->execute(QStringLiteral("insert into \"user\"(user_name, admin, closed) values ('1', 0, 1)"));
    }
    auto w = show();
    ASSERT_TRUE(waitFor([&] { return run->host.numbers().contains(Msg::UserNameEmptyOrUnknown); }));
    // Made administrator (and still closed), then the automatic press finds no active user.
    EXPECT_EQ(run->host.numbers(), (QList<int>{Msg::AdministratorCreated, Msg::UserNameEmptyOrUnknown}));
    EXPECT_FALSE(visible(*w, "user_name"));
    EXPECT_TRUE(w->isVisible());
    w->close();
    EXPECT_EQ(w->result(), StartWindow::EndAtOnce);
    EXPECT_EQ(run->ctx.activeUser(), 0);
}

TEST_P(StartWindowTest, ACommandLineLoginWithAWrongPasswordLeavesTheFieldsFilledIn)
{
    {
        auto c = mainDb();
        addUserWithPassword(*c, QStringLiteral("anna"), QStringLiteral("Pass-1"), true);
    }
    auto w = show({QStringLiteral("anna"), QStringLiteral("pass-1")});
    ASSERT_TRUE(waitFor([&] { return !run->host.messages.isEmpty(); }));
    EXPECT_EQ(run->host.numbers(), QList<int>{Msg::WrongPassword});
    EXPECT_EQ(w->attempts().failedLogins(), 1);
    for (const char* name : {"user_name", "Password", "StartBtn", "ChangePasswordBtn", "btnChangeConnection", "Label1", "Label2", "Log"})
        EXPECT_TRUE(visible(*w, name)) << name;
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("user_name"))->text(), QStringLiteral("anna"));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("Password"))->text(), QStringLiteral("pass-1"));
    // What the error report prints of the open windows never shows the password.
    ReportError(run->ctx, QStringLiteral("Probe"), -1, ErrorInfo{ErrorNumber::Unspecified, QStringLiteral("probe"), QStringLiteral("test")});
    QFile report(dataFile(QStringLiteral("report.txt")));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(report.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("probe")));
    EXPECT_FALSE(text.contains(QStringLiteral("pass-1")));
}

TEST_P(StartWindowTest, ChangePasswordThenStartWithTheNewOne)
{
    int anna = 0;
    {
        auto c = mainDb();
        anna = addUserWithPassword(*c, QStringLiteral("anna"), QStringLiteral("Pass-1"), true);
        addUserWithPassword(*c, QStringLiteral("boris"), QStringLiteral("Pass-2"), false);
    }
    auto w = show();
    auto* name = w->findChild<QLineEdit*>(QStringLiteral("user_name"));
    auto* password = w->findChild<QLineEdit*>(QStringLiteral("Password"));
    ASSERT_TRUE(waitFor([&] { return name->isVisible(); }));
    EXPECT_FALSE(visible(*w, "Log"));
    // The password box shows stars.
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, password), int('*'));
    w->setNewPasswordAsker([] { return QStringLiteral("New-pass"); });
    name->setText(QStringLiteral("anna"));
    password->setText(QStringLiteral("Pass-1"));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("ChangePasswordBtn")), Qt::LeftButton);
    EXPECT_EQ(run->host.numbers(), QList<int>{Msg::NewPasswordStored});
    EXPECT_EQ(password->text(), QStringLiteral("New-pass"));
    EXPECT_TRUE(w->isVisible());
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("StartBtn")), Qt::LeftButton);
    EXPECT_EQ(w->result(), StartWindow::LoggedIn);
    EXPECT_EQ(run->ctx.activeUser(), anna);
    EXPECT_FALSE(w->isVisible());
}

// After the books were moved to a server, "Change Connection" on a workstation still working on
// its file offers that server: the file is shown as it is, and choosing the server type shows
// the server just filled.
TEST_P(StartWindowTest, ChangeConnectionOffersTheServerTheBooksWereMovedTo)
{
    if (engine() != Engine::SQLite)
        GTEST_SKIP() << "a workstation on its file database";
    {
        auto c = mainDb();
        addUserWithPassword(*c, QStringLiteral("anna"), QStringLiteral("Pass-1"), true);
        addUserWithPassword(*c, QStringLiteral("boris"), QStringLiteral("Pass-2"), false);
    }
    const QString server = QStringLiteral("Provider=PostgreSQL;Initial Catalog=shop;Data Source=db1:5433;User ID=clerk;Password=secret");
    SetLocalParam(run->ctx, QStringLiteral("MovedToServerConnectionString"), storedConnectionString(server));
    auto w = show();
    ASSERT_TRUE(waitFor([&] { return visible(*w, "btnChangeConnection"); }));
    bool offered = false;
    whenModal<BaseConnector>([&](BaseConnector* bc) {
        EXPECT_EQ(bc->ConnectionType(), 0);
        EXPECT_EQ(bc->findChild<QLineEdit*>(QStringLiteral("PathToDatabase"))->text(), GetParameterFromConnection(m_db->connectionString(), QStringLiteral("Data Source")));
        bc->findChild<QRadioButton*>(QStringLiteral("ConnType1"))->click();
        EXPECT_EQ(bc->ConnectionType(), 1);
        EXPECT_EQ(bc->fieldsConnectionString(), QStringLiteral("Provider=PostgreSQL;Initial Catalog=shop;Data Source=db1:5433;User ID=clerk;Password=secret"));
        offered = true;
        QTest::mouseClick(bc->findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
    });
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnChangeConnection")), Qt::LeftButton);
    EXPECT_TRUE(offered);
    EXPECT_TRUE(w->isVisible());
}

TEST_P(StartWindowTest, TheLogAlwaysShowsTwentyLines)
{
    auto w = show();
    EXPECT_EQ(w->logText().split(QLatin1Char('\n')).size(), StartWindow::kLogLines);
    for (int i = 1; i <= 25; ++i)
        w->LogUpdate(QStringLiteral("line %1").arg(i));
    const QStringList lines = w->logText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), StartWindow::kLogLines);
    EXPECT_EQ(lines.first(), QStringLiteral("line 6"));
    EXPECT_EQ(lines.last(), QStringLiteral("line 25"));
}

ORV_ON_BOTH_ENGINES(StartWindowTest);

} // namespace
