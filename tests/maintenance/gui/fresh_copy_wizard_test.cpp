/*
 * Drives the fresh-copy wizard as a user would, through its named widgets, against a source
 * database holding one store, one supplier and one document between them. A test stores the
 * target's connection string first and then opens the wizard, which reads it. What the wizard did
 * is read back from three places: its widgets, the scripted user interface (message numbers,
 * status texts, progress) and the target database.
 */
#include "maintenance/gui/fresh_copy_wizard.h"

#include "lang/message_ids.h"
#include "maintenance/maintenance_fixture.h"
#include "session/main_connection.h"
#include "workstation/local_params.h"

#include "platform/grid/data_combo.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"

#include <QApplication>
#include <QDateEdit>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace orv::test {
namespace {

// The base fixture gives both databases the main schema; this one adds the source rows and the
// wizard's lifetime. The wizard is not made in SetUp, because tests first change the source rows
// or the stored target.
class FreshCopyWizardTest : public MainMaintenanceTest {
protected:
    void SetUp() override
    {
        MainMaintenanceTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // checked again here before any row is put into a database that may not exist.
        if (IsSkipped() || HasFatalFailure())
            return;
        const QStringList pointCols{QStringLiteral("point_number"), QStringLiteral("name_point"), QStringLiteral("post")};
        put(QStringLiteral("point"), pointCols, {1, QStringLiteral("Main Store"), 0});
        put(QStringLiteral("point"), pointCols, {11, QStringLiteral("Supplier"), 1});
        // One document of 10 June 2025 with the sum 40. The tests rely on both values: the date is
        // the earliest one the wizard shows, and the sum becomes the supplier's opening balance.
        put(QStringLiteral("nakl"), QStringLiteral("nakl_number nakl_type point1_number point2_number date_utv utv rash_prih sum_vzr").split(QLatin1Char(' ')),
            {1, 1, 1, 11, QDateTime(QDate(2025, 6, 10), QTime(0, 0)), 1, 1, 40.0});
    }
    void open()
    {
        wizard = std::make_unique<SQLFreshCopyWizard>(ctx());
        wizard->show();
    }
    void TearDown() override
    {
        // The wizard works on ctx(), so it goes before the base class takes the databases down.
        // Left to the fixture's destructor, it would outlive them.
        wizard.reset();
        MainMaintenanceTest::TearDown();
    }
    // Finds a widget by its object name and type. findChild gives null when either does not match,
    // and callers use the result at once, so the names here must follow the wizard's.
    template <class T>
    T* child(const char* name) { return wizard->findChild<T*>(QLatin1String(name)); }
    void clickOk() { QTest::mouseClick(child<QPushButton>("btnOk"), Qt::LeftButton); }
    // The string is kept in the form storedConnectionString gives it, while the wizard is expected
    // to hand back the plain one.
    void storeTarget(const QString& connectionString) { SetLocalParam(ctx(), QStringLiteral("FreshCopyConnectionString"), storedConnectionString(connectionString)); }

    std::unique_ptr<SQLFreshCopyWizard> wizard;
};

TEST_P(FreshCopyWizardTest, LoadsTheStoredTargetAndKeepsTheFirstDateAfterTheEarliestApproval)
{
    storeTarget(m_targetDb->connectionString());
    open();
    EXPECT_EQ(wizard->targetConnectionString(), m_targetDb->connectionString());
    EXPECT_TRUE(child<QWidget>("BaseConnectFrame_1")->isVisible());
    EXPECT_FALSE(child<QLineEdit>("DatabaseName")->text().isEmpty());
    EXPECT_EQ(child<QDateEdit>("DateOfFirstDocument")->date(), QDate(2025, 6, 10));
    // 1 June lies before the only document, so the field does not keep it: it moves to 11 June,
    // the day after the document's 10 June.
    child<QDateEdit>("NewDateOfFirstDocument")->setDate(QDate(2025, 6, 1));
    EXPECT_EQ(child<QDateEdit>("NewDateOfFirstDocument")->date(), QDate(2025, 6, 11));
}

// The supplier list shows number, name, group and both balances, the balances with two
// decimals; the article list its number and name.
TEST_P(FreshCopyWizardTest, TheListsShowTheirColumnsAndTheBalancesWithTwoDecimals)
{
    db().execute(QStringLiteral("update point set saldo=?, saldo_dol=? where point_number=11"), {1234.5, -7.0});
    open();
    const auto fields = [](DataCombo* c) {
        QStringList out;
        for (int i = 0; i < c->grid()->columnCount(); ++i)
            out << c->grid()->column(i)->dataField();
        return out;
    };
    auto* clients = child<DataCombo>("cmbClient");
    auto* articles = child<DataCombo>("cmbArticle");
    EXPECT_EQ(fields(clients), (QStringList{QStringLiteral("point_number"), QStringLiteral("name_point"), QStringLiteral("cli_group_name"),
                                            QStringLiteral("saldo"), QStringLiteral("saldo_dol")}));
    EXPECT_EQ(fields(articles), (QStringList{QStringLiteral("articl_number"), QStringLiteral("articl_name")}));
    clients->showList();
    QTest::qWait(20);
    DataGrid* list = clients->grid();
    int row = -1;
    // The row is looked up by the supplier's number, so the list's order does not matter. If it is
    // not found, row stays -1 and the assertion stops the test before a cell is read.
    for (int r = 0; r < list->recordRowCount(); ++r)
        if (list->cellText(r, 0) == QStringLiteral("11"))
            row = r;
    ASSERT_GE(row, 0);
    // Separators depend on the locale: 1234.5 may read "1234.50", "1 234,50" or "1,234.50", but
    // two decimals are required.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^1\\D?234[.,]50$")).match(list->cellText(row, 3)).hasMatch()) << list->cellText(row, 3).toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^-7[.,]00$")).match(list->cellText(row, 4)).hasMatch()) << list->cellText(row, 4).toStdString();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(wizard.get()), Qt::Key_Escape);
}

TEST_P(FreshCopyWizardTest, OkMakesTheFreshCopyAtTheChosenDate)
{
    storeTarget(m_targetDb->connectionString());
    open();
    // 1 July is after the document of 10 June, so its 40 falls before the new start and has to
    // arrive as a balance.
    child<QDateEdit>("NewDateOfFirstDocument")->setDate(QDate(2025, 7, 1));
    clickOk();
    // Success shows no message box; the status text alone tells it.
    EXPECT_TRUE(ui().numbers().isEmpty());
    EXPECT_EQ(ui().statusTexts.last(), QStringLiteral("The fresh database is ready."));
    // The supplier's balance before the date is its opening document.
    EXPECT_EQ(target().scalar(QStringLiteral("SELECT sum_vzr FROM nakl WHERE nakl_type = 10 AND point2_number = 11")).toDouble(), 40.0);
    EXPECT_EQ(target().scalar(QStringLiteral("SELECT COUNT(*) FROM nakl WHERE nakl_type = 1")).toInt(), 1);
    EXPECT_FALSE(ui().progressVisible);
}

TEST_P(FreshCopyWizardTest, ATargetThatCannotBeUsedSaysSoOnEveryRun)
{
    struct Case {
        const char* label;
        QString stored;
        int message;
        QString says;   // what the box's parameter tells
    };
    const Case cases[] = {
        {"file database", QStringLiteral("Provider=SQLite;Data Source=") + tempPath() + QStringLiteral("/fresh.db"), Msg::FreshCopyNeedsServerDatabase,
         QStringLiteral("fresh.db")},
        {"no such server database", QStringLiteral("Provider=PostgreSQL;Data Source=127.0.0.1:1;Initial Catalog=none;User ID=x;Password=secret7"),
         Msg::FreshCopyTargetUnusable, QStringLiteral("127.0.0.1")},
        {"no database chosen", QString(), Msg::FreshCopyTargetUnusable, QStringLiteral("No new database is chosen: choose it with Change Connection.")},
    };
    for (const Case& c : cases) {
        storeTarget(c.stored);
        open();
        // Drops whatever opening the wizard reported, so that the numbers below come from the two
        // clicks alone.
        ui().clear();
        clickOk();
        // The second click shows that a failed run leaves the wizard usable: the same message
        // comes again and the window stays open.
        clickOk();
        EXPECT_EQ(ui().numbers(), (QList<int>{c.message, c.message})) << c.label;
        // value() gives an empty text when no message came, so the checks below fail with the
        // case's label instead of crashing.
        const QString said = ui().messages.value(0).params.value(0);
        EXPECT_TRUE(said.contains(c.says)) << c.label << ": " << said.toStdString();
        // The message may name the server but must not repeat the password from the connection
        // string.
        EXPECT_FALSE(said.contains(QStringLiteral("secret7"))) << c.label;
        EXPECT_TRUE(wizard->isVisible()) << c.label;
    }
}

// The parameter changes the source only; the fixture makes the target on PostgreSQL for either
// engine.
ORV_ON_BOTH_ENGINES(FreshCopyWizardTest);

} // namespace
} // namespace orv::test
