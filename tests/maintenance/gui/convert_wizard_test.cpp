#include "maintenance/gui/convert_wizard.h"

#include "lang/message_ids.h"
#include "maintenance/maintenance_fixture.h"
#include "session/main_connection.h"
#include "session/secret_params.h"
#include "workstation/local_params.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace orv::test {
namespace {

class ConvertWizardTest : public MainMaintenanceTest {
protected:
    void SetUp() override
    {
        MainMaintenanceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        put(QStringLiteral("point"), {QStringLiteral("point_number"), QStringLiteral("name_point"), QStringLiteral("post")}, {4, QStringLiteral("Shop"), 0});
        put(QStringLiteral("nakl"), {QStringLiteral("nakl_number"), QStringLiteral("nakl_type"), QStringLiteral("point1_number")}, {12, 1, 4});
        wizard = std::make_unique<SQLConvertWizard>(ctx());
        // The new database is the test's target; its creation is tested on its own.
        wizard->setCreateDatabase([this](const ServerDatabase& db) {
            asked = db;
            return m_targetDb->connect();
        });
        wizard->show();
    }
    void TearDown() override
    {
        wizard.reset();
        MainMaintenanceTest::TearDown();
    }
    template <class T>
    T* child(const char* name) { return wizard->findChild<T*>(QLatin1String(name)); }
    QCheckBox* option(const char* name) { return child<QCheckBox>(name); }
    void clickOk() { QTest::mouseClick(child<QPushButton>("btnOk"), Qt::LeftButton); }
    void nameTheDatabase() { QTest::keyClicks(child<QLineEdit>("DatabaseName"), QStringLiteral("Shop")); }
    // A click on the box itself, at its left end, whatever the length of its caption.
    static void tick(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }
    int targetCount(const char* table) { return target().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toInt(); }

    std::unique_ptr<SQLConvertWizard> wizard;
    ServerDatabase asked;
};

TEST_P(ConvertWizardTest, TheBoxesFollowTheOptionRuleAndTheAuthentication)
{
    EXPECT_FALSE(child<QLineEdit>("UserName")->isEnabled());
    QTest::keyClick(child<QComboBox>("AuthentificationMode"), Qt::Key_Down);
    EXPECT_TRUE(child<QLineEdit>("UserName")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>("UserPassword")->isEnabled());

    QCheckBox* users = option("chkConvertUsersDictionary");
    QCheckBox* documents = option("chkConvertDocuments");
    tick(option("chkConvertContractorsDepartmentsDictionary"));
    EXPECT_FALSE(users->isEnabled() || users->isChecked() || documents->isEnabled() || documents->isChecked());
    tick(option("chkConvertContractorsDepartmentsDictionary"));
    EXPECT_TRUE(users->isEnabled());
    EXPECT_FALSE(users->isChecked() || documents->isEnabled());
    tick(users);
    EXPECT_TRUE(documents->isEnabled());
    EXPECT_FALSE(documents->isChecked());
}

TEST_P(ConvertWizardTest, OkCopiesTheChosenTablesSaysSoAndCloses)
{
    QTest::keyClicks(child<QLineEdit>("SQLServerName"), QStringLiteral("db.local:5432"));
    QTest::keyClicks(child<QLineEdit>("DatabaseName"), QStringLiteral("Shop 2026"));
    clickOk();
    EXPECT_EQ(asked.server, QStringLiteral("db.local:5432"));
    EXPECT_EQ(asked.catalog, QStringLiteral("Shop 2026"));
    EXPECT_FALSE(asked.userAndPassword);
    EXPECT_EQ(targetCount("point"), 1);
    EXPECT_EQ(targetCount("nakl"), 1);
    EXPECT_EQ(ui().statusTexts.last(), QStringLiteral("Conversion completed."));
    EXPECT_EQ(wizard->result(), int(QDialog::Accepted));
    if (isPostgres()) {
        // From a server to a server: nothing to switch.
        EXPECT_EQ(ui().numbers(), QList<int>{Msg::ConversionCompleted});
        EXPECT_TRUE(MovedToServerConnectionString(ctx()).isEmpty());
        return;
    }
    // From the file: the user is told the workstation still works on it and is offered the
    // server; declined, the server is kept for the connection dialog to offer later.
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::ConversionCompleted, Msg::StillOnFileSwitchToServer}));
    EXPECT_EQ(ui().messages.last().buttons % 16, int(vbYesNo));
    EXPECT_EQ(ui().messages.last().params.value(1), target().databaseLabel());
    EXPECT_EQ(MovedToServerConnectionString(ctx()), AddPasswordToConnectionString(&target()));
    // Its password, when it has one, is in the secret store, not in the parameter.
    const QString stored = GetLocalParam(ctx(), QStringLiteral("MovedToServerConnectionString"), QString()).toString();
    EXPECT_TRUE(target().password().isEmpty() || !stored.contains(target().password())) << stored.toStdString();
    EXPECT_FALSE(ctx().mainConnection().isPostgres());
}

// Yes to the switch stores the server as this workstation's database and ends the program, to
// start again on the server.
// Without a database name the server would be asked to create a database with none: the
// user is told to name it, and nothing is created or copied.
TEST_P(ConvertWizardTest, OkWithoutADatabaseNameAsksForOneAndCopiesNothing)
{
    QTest::keyClicks(child<QLineEdit>("SQLServerName"), QStringLiteral("db.local:5432"));
    clickOk();
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ServerDatabaseNameEmpty});
    EXPECT_TRUE(asked.server.isEmpty());
    EXPECT_EQ(targetCount("point"), 0);
    EXPECT_TRUE(wizard->isVisible());
}

TEST_P(ConvertWizardTest, TheSwitchToTheServerIsStoredAndTheProgramEnds)
{
    if (isPostgres())
        GTEST_SKIP() << "a move from the file database";
    ui().answers.enqueue(vbYes);
    nameTheDatabase();
    EXPECT_THROW(wizard->btnOk_Click(), ProgramTerminated);
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::ConversionCompleted, Msg::StillOnFileSwitchToServer, Msg::ConnectionSavedProgramCloses}));
    const QString stored = GetLocalParam(ctx(), QStringLiteral("ORVConnectionString"), QString()).toString();
    EXPECT_EQ(openedConnectionString(ctx(), stored), AddPasswordToConnectionString(&target()));
}

TEST_P(ConvertWizardTest, AFailedRunLeavesTheTargetEmptyAndASecondOkSucceeds)
{
    target().execute(QStringLiteral("INSERT INTO nakl (nakl_number, nakl_type) OVERRIDING SYSTEM VALUE VALUES (12, 5)"));
    nameTheDatabase();
    clickOk();
    EXPECT_EQ(targetCount("point"), 0);
    EXPECT_TRUE(ui().numbers().contains(Msg::RunLeftTargetAsItWas));
    EXPECT_FALSE(ui().numbers().contains(Msg::ConversionCompleted));
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_TRUE(child<QPushButton>("btnOk")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("btnCancel")->isEnabled());
    EXPECT_FALSE(ui().progressVisible);

    target().execute(QStringLiteral("DELETE FROM nakl"));
    ui().clear();
    clickOk();
    EXPECT_EQ(targetCount("point"), 1);
    EXPECT_EQ(ui().numbers().value(0), int(Msg::ConversionCompleted));
}

ORV_ON_BOTH_ENGINES(ConvertWizardTest);

} // namespace
} // namespace orv::test
