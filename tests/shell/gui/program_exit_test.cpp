// The books after a normal exit from the program: the database files alone hold them, with
// nothing left in the logs beside them, though a report's connection to the books was still
// open when the program ended.
#include "lang/message_ids.h"
#include "platform/ribbon/command_ids.h"
#include "reports/gui/report_viewer.h"
#include "reports/gui/report_wizard.h"
#include "session/main_connection.h"
#include "shell/gui/first_day_walk.h"
#include "shell/gui/main_window.h"
#include "shell/gui/start_master.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>

using namespace orv;
using namespace orv::test;

namespace {

class ProgramExitBooksTest : public FirstDayProgram {
protected:
    void SetUp() override
    {
        FirstDayProgram::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        withWorkstation([](Context& c) { SetLocalParam(c, QStringLiteral("ORVConnectionString"), defaultConnectionString(c)); });
        setParam(QStringLiteral("SaveDataBaseCopyOnExit"), false);
    }
    // A copy of one file of the data folder alone, without the log beside it.
    std::unique_ptr<Connection> copyAlone(const QString& file)
    {
        const QString copy = m_dir.filePath(QStringLiteral("copy_") + file);
        QFile::remove(copy);
        if (!QFile::copy(dataFile(file), copy))
            return nullptr;
        auto c = std::make_unique<Connection>();
        if (!c->open(QStringLiteral("Provider=SQLite;Data Source=") + copy))
            return nullptr;
        return c;
    }
};

TEST_P(ProgramExitBooksTest, ACopyOfEachDatabaseFileAloneAfterExitHoldsTheDay)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    told({Msg::AdministratorCreated}, "first start");
    if (StartMaster* wizard = m_w->startMaster())
        wizard->close();
    // The day's books, written by the program.
    Connection& books = m_run->ctx.mainConnection();
    books.execute(QStringLiteral("insert into point(name_point, post) values ('Corner Shop', 0)"));
    books.execute(QStringLiteral("insert into point(name_point, post) values ('Anna Smith', 1)"));
    const int shop = books.scalar(QStringLiteral("select point_number from point where post=0")).toInt();
    const int anna = books.scalar(QStringLiteral("select point_number from point where post<>0")).toInt();
    for (int i = 0; i < 3; ++i)
        books.execute(QStringLiteral("insert into nakl(nakl_type, doc_number, date_nakl, point1_number, point2_number, sum_rozn, utv) values (1, ?, ?, ?, ?, ?, 1)"),
                      {i + 1, QDateTime(QDate::currentDate(), QTime(10 + i, 0)), shop, anna, 12.5 * (i + 1)});
    m_run->ctx.setActivePointNumber(shop);

    // A report of the day from the wizard: its connection to the books stays open.
    ASSERT_NO_FATAL_FAILURE(click(Cmd::ReportWizard));
    auto* wizard = shownWindow<ReportWizard>();
    ASSERT_NE(wizard, nullptr) << m_run->host.numbers().value(0);
    ASSERT_TRUE(wizard->selectReport(15));
    wizard->setPeriod(QDate::currentDate(), QDate::currentDate());
    wizard->findChild<QPushButton*>(QStringLiteral("ShowReport"))->click();
    settle();
    ASSERT_NE(shownWindow<ReportViewer>(), nullptr) << m_run->host.numbers().value(0);
    told({}, "report");

    // Exit from the application menu; the process ends where the program ends, so nothing of
    // it is let go after that.
    ribbon::RibbonControl* exit = m_w->ribbonBar()->systemButton()->commandBar()->findControl(Cmd::Exit);
    ASSERT_NE(exit, nullptr);
    EXPECT_THROW(exit->execute(), ProgramTerminated);

    auto copy = copyAlone(QStringLiteral("orv_be.db"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->scalar(QStringLiteral("select count(*) from point")).toInt(), 2);
    EXPECT_EQ(copy->scalar(QStringLiteral("select count(*) from nakl where point1_number=?"), {shop}).toInt(), 3);
    // The workstation's own files: the department remembered, the journal's closing entry.
    auto settings = copyAlone(QStringLiteral("settings4.db"));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->scalar(QStringLiteral("select param_value from local_par where param_name='ActivePointNumber'")).toInt(), shop);
    auto journal = copyAlone(QStringLiteral("orv_jrn.db"));
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(journal->scalar(QStringLiteral("select count(*) from sys_jrn where name_oper='End'")).toInt(), 1);
    m_w.reset();
    m_run.reset();
}

INSTANTIATE_TEST_SUITE_P(FreshFolder, ProgramExitBooksTest, ::testing::Values(Engine::SQLite), engineParamName);

} // namespace
