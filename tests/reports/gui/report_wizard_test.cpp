// The report wizard, its filter and the viewer's variant pane as a user drives them, over a
// report of the list with variants in two languages.
#include <QFile>
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>

#include "windowkit/dispatcher.h"
#include "commands/program_commands.h"
#include "windowkit/window_registry.h"
#include "lang/message_ids.h"
#include "session/business_date.h"
#include "reports/gui/report_windows.h"
#include "support/fake_program_frame.h"
#include <QMdiArea>
#include <QPointer>
#include <QMdiSubWindow>
#include "platform/grid/data_drop_down.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/report/display_list.h"
#include "reports/gui/report_filter_panel.h"
#include "reports/gui/report_viewer.h"
#include "reports/gui/report_viewer_window.h"
#include "reports/gui/report_wizard.h"
#include "reports/report_filter_store.h"
#include "support/main_schema_fixture.h"
#include "workstation/local_params.h"

namespace orv::test {
namespace {

// The filter's outside, for a wizard made alone: the calls it gets, and no menu.
class LoggedFilterHost : public ReportFilterHost {
public:
    void pickGoods() override { calls << QStringLiteral("pickGoods"); }
    void pickClients() override { calls << QStringLiteral("pickClients"); }
    QMenu* filterMenu(DataGrid&, const QPoint&) override
    {
        calls << QStringLiteral("filterMenu");
        // There is no menu to offer here; the call is recorded all the same.
        return nullptr;
    }
    // The calls in order. A test compares the whole list, so an unexpected extra call fails it as
    // well.
    QStringList calls;
};

// Each test starts with one added report that has three variants, a user who may run reports, and
// a wizard set to open on that report. The right lives in the main database behind db(), the
// reports and their variants in the workstation's own behind reportsDb(), so a test can break one
// and leave the other working.
class ReportWizardWindowTest : public MainSchemaTest {
protected:
    // Owned by the fixture, so it outlives the wizards that the tests make and hand it to.
    LoggedFilterHost filterHost;
    // The list also holds shipped reports, such as number 22 used further down, so the fixture's
    // report has a number of its own.
    static constexpr int kReport = 9100;
    Connection& reportsDb() { return ctx().local(LocalDatabase::Reports); }
    void SetUp() override
    {
        MainSchemaTest::SetUp();
        // Stops here after a skip or a failure in the base, because ctx() and the databases may
        // not be usable then.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The right is checked for the active user, so a user who has it is added and made active.
        // Tests withdraw it later by updating the same column.
        ctx().setActiveUser(addUser(QStringLiteral("Reporter"), {{QStringLiteral("report_access"), 1}}));
        SetLocalParam(ctx(), QStringLiteral("code_lng"), 1);
        SetLocalParam(ctx(), QStringLiteral("DefaultReportNumber"), kReport);
        // A report for one day with two filter kinds, a default variant, a paper out of range
        // and no currency.
        reportsDb().execute(QStringLiteral("insert into reports (report_number, report_name, visible, fav, def_value, vid_money, paper_size,"
                                           " start_date_on, end_date_on, kat_select, tovar_select) values (?, 'Aaa rests on a day', 1, 1, 2, null, 7, 0, 1, 1, 1)"),
                            {kReport});
        // Variants 1 and 2 carry the language number stored in code_lng above, variant 3 another.
        // Both variant lists must therefore show two entries, not three.
        for (const auto& [vid, name, lang] : std::vector<std::tuple<int, const char*, int>>{{1, "Wide", 1}, {2, "Compact", 1}, {3, "Russian", 0}})
            reportsDb().execute(QStringLiteral("insert into report_call (report_number, vid_rep, rep_vid_name, lang_number) values (?, ?, ?, ?)"),
                                {kReport, vid, QString::fromLatin1(name), lang});
    }
    // Reads one column of the fixture's report. A column name cannot be bound as a parameter, so
    // it is put into the statement text, and callers must pass a literal. A null in the column
    // comes back as 0 through toInt().
    QVariant stored(const char* column)
    {
        return reportsDb().scalar(QStringLiteral("select %1 from reports where report_number=?").arg(QLatin1String(column)), {kReport});
    }
    // The database hands out report_call_number at the insert, so it is looked up by report and
    // variant instead of being assumed.
    int callNumber(int vid)
    {
        return reportsDb().scalar(QStringLiteral("select report_call_number from report_call where report_number=? and vid_rep=?"), {kReport, vid}).toInt();
    }
    // A one-page result for the viewer. The number is what matters: through it the viewer finds
    // the variants stored for the fixture's report.
    ReportShown shownReport()
    {
        ReportShown shown;
        shown.number = kReport;
        shown.caption = QStringLiteral("Rests");
        auto doc = std::make_shared<report::ReportDocument>();
        doc->pages << report::ReportPage{QSizeF(11906, 16838), {}};
        shown.document = doc;
        return shown;
    }
};

// Follows a choice from the stored row into the wizard's controls, back into the row when the
// report runs, and then shows that without the right the same steps change nothing.
TEST_P(ReportWizardWindowTest, TheWizardOpensOnTheStoredReportAndStoresTheChoiceBeforeItRuns)
{
    QList<ReportParams> runs;
    // The callback takes the place of the engine, so the size of the list tells how often the
    // wizard really ran a report.
    auto wizard = std::make_unique<ReportWizard>(ctx(), [&](const ReportParams& p) { runs << p; }, filterHost);
    ASSERT_EQ(wizard->selectedReport(), kReport);
    const DataGrid& list = *wizard->reportList();
    const int nameColumn = list.indexOf(list.columnByField(QStringLiteral("trans_report_name")));
    EXPECT_EQ(list.cellText(list.row(), nameColumn), QStringLiteral("Aaa rests on a day"));
    EXPECT_TRUE(list.cellStyle(list.row(), nameColumn).font.bold()) << "a favourite";
    // isHidden() is asked because the wizard itself is never shown here, and isVisible() would be
    // false for every child. The report has start_date_on 0 and end_date_on 1, so a single date is
    // left to choose.
    EXPECT_TRUE(wizard->startPicker()->isHidden());
    EXPECT_FALSE(wizard->endPicker()->isHidden());
    EXPECT_EQ(wizard->endLabel()->text(), QStringLiteral("On Date"));
    // The report was stored with kat_select and tovar_select on, which gives kinds 3 and 4.
    EXPECT_EQ(wizard->filterPanel()->offeredKinds(), (QList<int>{3, 4}));
    QStringList shown;
    for (int i = 0; i < wizard->variantBox()->count(); ++i)
        shown << wizard->variantBox()->itemText(i);
    EXPECT_EQ(shown, (QStringList{"Compact", "Wide"})) << "the interface language's, by name";
    // The stored def_value is 2, the variant named "Compact", so the default is found by its
    // number and not by its place in the box.
    EXPECT_EQ(wizard->variantBox()->currentText(), QStringLiteral("Compact"));
    EXPECT_EQ(wizard->paperBox()->currentIndex(), -1) << "a stored paper out of range";
    EXPECT_EQ(wizard->currencyBox()->currentIndex(), 0) << "no stored currency";

    // The box is sorted by name, so index 1 is "Wide", which is variant 1. The stored default must
    // go from 2 to 1, the variant number and not the index of some other order.
    wizard->variantBox()->setCurrentIndex(1);
    wizard->currencyBox()->setCurrentIndex(1);
    wizard->showReport();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs.at(0).number, kReport);
    EXPECT_EQ(stored("def_value").toInt(), 1);
    EXPECT_EQ(stored("vid_money").toInt(), 1);
    // The box had no selection, and its -1 replaces the 7 that was stored before.
    EXPECT_EQ(stored("paper_size").toInt(), -1) << "no paper chosen";
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("LastReport"), 0).toInt(), kReport);

    // Without the right nothing is stored or run.
    db().execute(QStringLiteral("update \"user\" set report_access=0"));
    // Index 0 is "Compact", variant 2. Had the wizard stored the choice before checking the right,
    // def_value would now read 2 instead of 1.
    wizard->variantBox()->setCurrentIndex(0);
    wizard->showReport();
    EXPECT_EQ(runs.size(), 1);
    EXPECT_TRUE(ui().numbers().contains(Msg::NoReportRight));
    EXPECT_EQ(stored("def_value").toInt(), 1);

    // Destroys the wizard first, so that whatever it stores on closing is in place when the
    // parameter is read.
    wizard.reset();
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("DefaultReportNumber"), 0).toInt(), kReport) << "the next opening takes the report";
}

// The report list is a grid of the visible reports by their names in the interface language, the
// stored names bound as they are (a quote included), favourites bold, the others not, also with
// more reports than one statement may join; it draws empty rows below the last report unless
// the workstation says not to.
TEST_P(ReportWizardWindowTest, TheReportListShowsTheVisibleReportsByNameAndDrawsEmptyRowsAsTheWorkstationSays)
{
    // The hidden report is marked as a favourite, so its absence from the list can come only from
    // visible=0. The doubled quotes are SQL's way of writing O'Neil's tally.
    reportsDb().execute(QStringLiteral("insert into reports (report_number, report_name, visible, fav) values (9101, 'Bbb plain', 1, 0),"
                                       " (9102, 'Abc hidden', 0, 1), (9103, 'O''Neil''s tally', 1, 0)"));
    // Counts i from 1 to 600 and adds reports 20001 to 20600 in one statement. Finding "Many 600"
    // later shows that the list was not cut short.
    reportsDb().execute(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<600)"
                                       " insert into reports (report_number, report_name, visible, fav) select 20000+i, 'Many '||i, 1, 0 from n"));
    struct Case {
        const char* what;
        // Without a value the parameter is left unstored, which tests the default.
        std::optional<bool> stored;
        bool emptyRows;
    };
    // "Not set" has to come first: the later cases store EmptyRows, and nothing removes it again
    // within the test.
    for (const Case& c : {Case{"not set", std::nullopt, true}, Case{"off", false, false}, Case{"on", true, true}}) {
        SCOPED_TRACE(c.what);
        if (c.stored)
            SetLocalParam(ctx(), QStringLiteral("EmptyRows"), *c.stored);
        // A new wizard for each case, made after the setting is stored, so that it opens with that
        // setting.
        auto wizard = std::make_unique<ReportWizard>(ctx(), [](const ReportParams&) {}, filterHost);
        const DataGrid& list = *wizard->reportList();
        EXPECT_EQ(list.emptyRows(), c.emptyRows);
        const int nameColumn = list.indexOf(list.columnByField(QStringLiteral("trans_report_name")));
        ASSERT_GE(nameColumn, 0);
        EXPECT_EQ(list.column(nameColumn)->caption(), QStringLiteral("Report Name"));
        QStringList names;
        QList<bool> bold;
        for (int row = 0; row < list.recordRowCount(); ++row) {
            names << list.cellText(row, nameColumn);
            bold << list.cellStyle(row, nameColumn).font.bold();
        }
        EXPECT_FALSE(names.contains(QStringLiteral("Abc hidden")));
        EXPECT_TRUE(names.contains(QStringLiteral("Many 600")));
        const qsizetype aaa = names.indexOf(QStringLiteral("Aaa rests on a day"));
        const qsizetype bbb = names.indexOf(QStringLiteral("Bbb plain"));
        const qsizetype quoted = names.indexOf(QStringLiteral("O'Neil's tally"));
        ASSERT_TRUE(aaa >= 0 && bbb >= 0 && quoted >= 0) << names.join(QLatin1Char('|')).toStdString();
        // Positions are compared with each other and not with fixed numbers, because shipped
        // reports may stand between these three.
        EXPECT_TRUE(aaa < bbb && bbb < quoted);
        EXPECT_TRUE(bold.at(aaa));
        EXPECT_FALSE(bold.at(bbb));
        EXPECT_FALSE(bold.at(quoted));
        // The keyboard: a report's first letters choose it, and the arrow the next one, with its
        // variants.
        QTest::keyClicks(wizard->reportList(), QStringLiteral("Bbb"));
        EXPECT_EQ(wizard->selectedReport(), 9101);
        EXPECT_EQ(wizard->currentEntry()->name, QStringLiteral("Bbb plain"));
        QTest::keyClick(wizard->reportList(), Qt::Key_Down);
        // The expected name is taken from the list read above, so the test does not need to know
        // which report follows "Bbb plain".
        EXPECT_EQ(list.cellText(list.row(), nameColumn), names.value(bbb + 1));
        EXPECT_EQ(wizard->currentEntry()->shownName, names.value(bbb + 1));
        // The hidden report's number names no row; the quoted one is chosen as any other.
        EXPECT_FALSE(wizard->selectReport(9102));
        EXPECT_TRUE(wizard->selectReport(9103));
        EXPECT_EQ(wizard->selectedReport(), 9103);
        EXPECT_EQ(list.cellText(list.row(), nameColumn), QStringLiteral("O'Neil's tally"));
        EXPECT_EQ(wizard->currentEntry()->name, QStringLiteral("O'Neil's tally"));
    }
}

// Without a visible report the wizard opens on an empty list, and Show Report says that no
// report is chosen and runs nothing.
TEST_P(ReportWizardWindowTest, WithoutAVisibleReportTheListIsEmptyAndShowReportRunsNothing)
{
    // Hides the shipped reports as well, since a single visible one would give the wizard
    // something to select.
    reportsDb().execute(QStringLiteral("update reports set visible=0"));
    int runs = 0;
    auto wizard = std::make_unique<ReportWizard>(ctx(), [&](const ReportParams&) { ++runs; }, filterHost);
    EXPECT_EQ(wizard->reportList()->recordRowCount(), 0);
    EXPECT_EQ(wizard->selectedReport(), 0);
    EXPECT_EQ(wizard->variantBox()->count(), 0);
    // Clicks the real button instead of calling showReport(), so its connection is tested too.
    QTest::mouseClick(wizard->findChild<QPushButton*>(QStringLiteral("ShowReport")), Qt::LeftButton);
    EXPECT_EQ(runs, 0);
    // The whole list of messages is compared, so a second message would fail the test as well.
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::NoReportChosen}));
}

// A right that cannot be read is told once and runs nothing; the wizard stays open.
TEST_P(ReportWizardWindowTest, ARightThatCannotBeReadIsReportedOnceAndRunsNothing)
{
    QList<ReportParams> runs;
    auto wizard = std::make_unique<ReportWizard>(ctx(), [&](const ReportParams& p) { runs << p; }, filterHost);
    // With the column renamed, reading the right fails with a database error instead of answering
    // that the user lacks it.
    db().execute(QStringLiteral("alter table \"user\" rename column report_access to report_access_gone"));
    // Drops what the connection remembers of the tables, so that the renamed column is noticed.
    db().forgetSchemaCache();
    const QString report = ctx().paths().dataFile(QStringLiteral("report.txt"));
    // Removed beforehand, so the count below covers this failure alone.
    QFile::remove(report);
    ui().clear();
    wizard->showReport();
    EXPECT_TRUE(runs.isEmpty());
    // A failed read must not be passed off as a refusal, so the message about the missing right
    // may not appear.
    EXPECT_FALSE(ui().numbers().contains(Msg::NoReportRight));
    QFile f(report);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // The heading "Report Created" is counted: two would mean that the same error was reported at
    // two levels.
    EXPECT_EQ(text.count(QStringLiteral("Report Created")), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("report_access"))) << text.toStdString();
}

TEST_P(ReportWizardWindowTest, TemplatesAreMadeSavedChosenAndDeletedFromTheButtons)
{
    ReportWizard wizard(ctx(), [](const ReportParams&) {}, filterHost);
    ReportFilterPanel& panel = *wizard.filterPanel();
    QList<std::optional<QString>> names;
    // Answers the panel's question for a name from a queue. An empty queue answers with no name,
    // which is how the panel sees a cancelled question.
    panel.setAskName([&](const QString&, const QString&, const QString&) { return names.isEmpty() ? std::nullopt : names.takeFirst(); });
    ReportFilterStore store(ctx().local(LocalDatabase::Filter));
    // Counts the templates in the store and not in the panel's grid, so a template shown but not
    // kept would be noticed.
    auto templates = [&] { return store.templates(kReport).size(); };

    // The working filter is still empty, so there is nothing to save and no name has been queued
    // for it.
    panel.saveTemplateAs();
    EXPECT_EQ(ui().numbers().value(0), int(Msg::ReportFilterEmpty));
    // The queue is empty, so this call is a cancelled question. The next one gets two blanks,
    // which count as no name. Both end in the same message, and mid(1) below skips the message of
    // the empty filter.
    panel.newTemplate();
    names << QStringLiteral("  ");
    panel.newTemplate();
    EXPECT_EQ(ui().numbers().mid(1), (QList<int>{Msg::ReportTemplateNameEmpty, Msg::ReportTemplateNameEmpty})) << "cancelled, blank";
    EXPECT_EQ(templates(), 0);

    store.addCurrent({3, QStringLiteral("\\Food%"), 0});
    // The last value tells include from exclude: 0 includes, -1 excludes. This row keeps milk out
    // of the food chosen above.
    store.addCurrent({4, QStringLiteral("Milk"), -1});
    // The rows went into the store behind the panel's back, so the panel has to read them again
    // before it can save them.
    panel.requeryFilter();
    names << QStringLiteral("Food, no milk");
    panel.saveTemplateAs();
    ASSERT_EQ(templates(), 1);
    names << QStringLiteral("Empty");
    panel.newTemplate();
    EXPECT_EQ(templates(), 2);
    EXPECT_EQ(panel.filterRows()->recordCount(), 0) << "a new template empties the working filter";

    panel.templateGrid()->setRow(0);
    // Copies the template's two rows back into the working filter, which newTemplate had emptied.
    panel.makeTemplateCurrent();
    EXPECT_EQ(panel.filterRows()->recordCount(), 2) << "the first template made current";

    ui().clear();
    // One answer is queued, and the first deletion uses it up and is cancelled. The second call
    // gets the fake's default answer, under which the template goes.
    ui().answers << vbCancel;
    panel.deleteTemplate();
    EXPECT_EQ(templates(), 2);
    // The question names the template about to be deleted, so the user can tell which one is
    // meant.
    EXPECT_EQ(ui().messages.value(0).params.value(0), QStringLiteral("Food, no milk"));
    panel.deleteTemplate();
    EXPECT_EQ(templates(), 1);
    EXPECT_EQ(panel.filterRows()->recordCount(), 2) << "the working filter stays";

    panel.filterGrid()->setRow(0);
    // Row 0 is the category row, so the goods row for milk must be the one left in the store.
    panel.deleteFilterRows(true);
    EXPECT_EQ(store.currentRows(), (QList<FilterRow>{{4, QStringLiteral("Milk"), -1}}));
}

TEST_P(ReportWizardWindowTest, TheViewersPaneListsTheVariantsAndRunsWithTheChosenStyle)
{
    // Each run is kept as the variant's number and the style it was run with.
    QList<std::pair<int, int>> reruns;
    {
        // The inner scope ends the first viewer before the second is made, so the second can
        // inherit a style only through something stored, and it must not.
        ReportViewer viewer(ctx());
        viewer.setRerun([&](const ReportVariant& v, int style) { reruns.append({v.vid, style}); });
        viewer.setReport(shownReport());
        ASSERT_EQ(viewer.variants().size(), 2);
        // The report's default is variant 2, "Compact", which stands in row 0 because the variants
        // are sorted by name.
        EXPECT_EQ(viewer.variants().at(viewer.selectedVariantRow()).vid, 2) << "the default selected";
        EXPECT_EQ(viewer.variantGrid()->item(0, 2)->text(), QStringLiteral("Yes"));
        EXPECT_EQ(viewer.variantGrid()->item(1, 2)->text(), QStringLiteral("No"));
        viewer.btnFinish_Click();
        // Choosing a style runs the selected variant at once, giving {2, 5}. Selecting a row runs
        // nothing; the button press after it gives {1, 5}, the new variant with the style kept.
        viewer.chooseStyle(5);
        viewer.selectVariantRow(1);
        viewer.btnFinish_Click();
    }
    ReportViewer reopened(ctx());
    reopened.setRerun([&](const ReportVariant& v, int style) { reruns.append({v.vid, style}); });
    reopened.setReport(shownReport());
    reopened.btnFinish_Click();
    using Run = std::pair<int, int>;
    EXPECT_EQ(reruns, (QList<Run>{{2, 0}, {2, 5}, {1, 5}, {2, 0}}))
        << "a style chosen here goes with later runs; a reopened viewer starts at the standard look";
}

// A variant list that cannot be read is said once where it is shown, the wizard's and the
// viewer's alike; the list stays empty and the report is on view all the same.
TEST_P(ReportWizardWindowTest, AVariantListThatCannotBeReadIsReportedOnceWhereItIsShown)
{
    // Breaks the query for the variants alone: the report itself can still be selected and shown.
    reportsDb().execute(QStringLiteral("alter table report_call rename column rep_vid_name to rep_vid_name_gone"));
    reportsDb().forgetSchemaCache();
    struct Case {
        const char* where;
        // Opens the window, lets it go again and returns how many variants it listed.
        std::function<int()> open;   // the variants shown
    };
    // Both windows go through the same checks below, so neither may stay silent or report the
    // failure twice.
    const Case cases[] = {
        {"the wizard", [&] {
             ReportWizard wizard(ctx(), [](const ReportParams&) {}, filterHost);
             EXPECT_EQ(wizard.selectedReport(), kReport);
             return wizard.variantBox()->count();
         }},
        {"the viewer", [&] {
             ReportViewer viewer(ctx());
             viewer.setReport(shownReport());
             EXPECT_EQ(viewer.pageView().pageCount(), 1) << "the report on view";
             return viewer.variantGrid()->rowCount();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // The report file and the messages are cleared for each case, so the second case is not
        // counted together with the first.
        QFile::remove(ctx().paths().dataFile(QStringLiteral("report.txt")));
        ui().clear();
        EXPECT_EQ(c.open(), 0);
        EXPECT_EQ(ui().numbers(), QList<int>{int(Msg::FreeText)});
        // The message has to carry the database's own text, recognised here by the name of the
        // column that could not be found.
        EXPECT_TRUE(ui().messages.value(0).text.contains(QStringLiteral("rep_vid_name"))) << ui().messages.value(0).text.toStdString();
        EXPECT_EQ(reportText().count(QStringLiteral("Report Created")), 1);
        EXPECT_TRUE(reported(QStringLiteral("vid_rep_fill")));
    }
}

TEST_P(ReportWizardWindowTest, TheViewersRunStoresTheDefaultAndTheStyleOnlyWithTheRight)
{
    // The runs in this test only need to store the choice, so their output is dropped.
    struct NoOutput : ReportOutput {
        void show(const ReportShown&) override {}
        bool print(const report::ReportDocument&, const QString&) override { return true; }
        void compareRests(const SqlStatement&, int) override {}
    } output;
    ReportEngine engine(ctx(), output);
    // Made without a workspace, so the viewer is reached through window.widget() and not through a
    // subwindow.
    ReportViewerWindow window(ctx(), engine, nullptr);
    window.showWindow();
    auto* viewer = qobject_cast<ReportViewer*>(window.widget());
    ASSERT_NE(viewer, nullptr);
    viewer->setReport(shownReport());
    // Row 1 is "Wide", variant 1. Choosing the style runs it, so the default goes from 2 to 1 and
    // style 8 is stored for that variant alone.
    viewer->selectVariantRow(1);
    viewer->chooseStyle(8);
    EXPECT_EQ(stored("def_value").toInt(), 1) << "the double-clicked variant is the default";
    EXPECT_EQ(reportsDb().scalar(QStringLiteral("select report_style from report_call where report_call_number=?"), {callNumber(1)}).toInt(), 8);
    EXPECT_EQ(reportsDb().scalar(QStringLiteral("select report_style from report_call where report_call_number=?"), {callNumber(2)}).toInt(), 0);

    db().execute(QStringLiteral("update \"user\" set report_access=0"));
    ui().clear();
    // Row 0 is variant 2, and neither it nor style 3 may reach the tables once the right is gone:
    // the default stays 1 and the style stays 0.
    viewer->selectVariantRow(0);
    viewer->chooseStyle(3);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NoReportRight});
    EXPECT_EQ(stored("def_value").toInt(), 1);
    EXPECT_EQ(reportsDb().scalar(QStringLiteral("select report_style from report_call where report_call_number=?"), {callNumber(2)}).toInt(), 0);

    // Closed and opened again, "Show Report" without a style chosen gives the variant the
    // standard look back.
    db().execute(QStringLiteral("update \"user\" set report_access=1"));
    window.unloadWindow();
    // Carries out the deletion of the old viewer now, so that the window opens with a new one that
    // has no style chosen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window.showWindow();
    auto* again = qobject_cast<ReportViewer*>(window.widget());
    ASSERT_NE(again, nullptr);
    again->setReport(shownReport());
    again->selectVariantRow(1);
    auto* showButton = again->findChild<QPushButton*>(QStringLiteral("btnFinish"));
    ASSERT_NE(showButton, nullptr);
    QTest::mouseClick(showButton, Qt::LeftButton);
    // The value was 8 before the click, so 0 shows that the run wrote the standard look and did
    // not just leave the column alone.
    EXPECT_EQ(reportsDb().scalar(QStringLiteral("select report_style from report_call where report_call_number=?"), {callNumber(1)}).toInt(), 0);
    window.unloadWindow();
    // The viewer goes while the workstation it keeps its pane in is still there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_P(ReportWizardWindowTest, TheViewersPaneKeepsItsWidthAndHiddenState)
{
    // The pane's width when the viewer closes, and when it opens again.
    auto reopened = [&](const QList<int>& sizes) {
        int atClose = 0;
        {
            ReportViewer viewer(ctx());
            viewer.resize(1000, 600);
            viewer.show();
            viewer.splitter()->setSizes(sizes);
            // setSizes() does not emit splitterMoved, which Qt sends when the handle is dragged,
            // so the signal is sent by hand.
            emit viewer.splitter()->splitterMoved(sizes.value(0), 1);   // as the user's drag tells it
            // The splitter may adjust the sizes it is given to the room it has, so the width it
            // really took is read back.
            atClose = viewer.splitter()->sizes().value(1);
        }
        ReportViewer again(ctx());
        again.resize(1000, 600);
        again.show();
        return std::make_pair(atClose, again.splitter()->sizes().value(1));
    };
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("report_view!PaneWidth"), 0).toInt(), 0) << "nothing stored before";
    {
        ReportViewer first(ctx());
        first.resize(1000, 600);
        first.show();
        // The tolerance leaves room for the splitter's handle and for rounding in the layout.
        EXPECT_NEAR(first.splitter()->sizes().value(1), 300, 30) << "300 pixels when nothing was stored";
        emit first.splitter()->splitterMoved(700, 1);
    }
    const auto [width, shown] = reopened({700, 250});
    EXPECT_NEAR(shown, width, 4);
    EXPECT_NEAR(width, 250, 30);
    // The fallback is the opposite of what is expected here and in the later check of the same
    // parameter, so a value that was never stored fails both.
    EXPECT_FALSE(GetLocalParam(ctx(), QStringLiteral("report_view!HidePane"), true).toBool());
    EXPECT_EQ(reopened({1000, 0}).second, 0) << "hidden";
    EXPECT_TRUE(GetLocalParam(ctx(), QStringLiteral("report_view!HidePane"), false).toBool());
    // Hiding gives the pane a width of 0, but that must not be stored: about 250 stays, so the
    // pane can come back at its former size.
    EXPECT_NEAR(GetLocalParam(ctx(), QStringLiteral("report_view!PaneWidth"), 0).toInt(), width, 4) << "the width it had before it was hidden";
}

TEST_P(ReportWizardWindowTest, ARowTypedIntoTheFilterGridTakesAnOfferedKindAndIncludes)
{
    ReportWizard wizard(ctx(), [](const ReportParams&) {}, filterHost);
    wizard.show();
    // Key events and editors depend on focus, and the window has to be the active one for the grid
    // to take it.
    QApplication::setActiveWindow(&wizard);
    DataGrid& grid = *wizard.filterPanel()->filterGrid();
    grid.setFocus();
    // Finds the cell editor by its object name and skips hidden ones, since the grid may keep an
    // editor that is not in use.
    auto editor = [&grid]() -> QLineEdit* {
        for (QLineEdit* e : grid.findChildren<QLineEdit*>(QStringLiteral("qt_grid_editor")))
            if (e->isVisible())
                return e;
        return nullptr;
    };
    const int kindColumn = grid.indexOf(grid.columnByField(QStringLiteral("field_name")));
    const int valueColumn = grid.indexOf(grid.columnByField(QStringLiteral("field_value")));
    // One past the last record is the row for a new entry. The filter is empty here, so that is
    // row 0.
    grid.setRow(grid.recordRowCount());
    grid.setCol(kindColumn);
    QTest::keyClick(&grid, Qt::Key_F2);
    ASSERT_TRUE(editor());
    DataDropDown* kinds = grid.columnByField(QStringLiteral("field_name"))->dropDown();
    kinds->dropFor(editor());
    ASSERT_EQ(kinds->grid()->recordRowCount(), 2) << "the kinds the report offers";
    // The first kind offered is the goods category, which the store keeps as 3.
    kinds->choose(0);
    grid.setCol(valueColumn);
    // Lets the editor of the kind cell finish closing, so that F2 opens one on the value cell.
    QCoreApplication::processEvents();
    QTest::keyClick(&grid, Qt::Key_F2);
    ASSERT_TRUE(editor());
    editor()->setText(QStringLiteral("\\Food%"));
    // Leaving the cell hands its text to the row; the row itself goes to the store with
    // commitRow().
    grid.setCol(kindColumn);
    QCoreApplication::processEvents();
    ASSERT_TRUE(grid.commitRow());
    // Nothing was entered for include or exclude, so the 0 in the last place is the default for a
    // new row.
    EXPECT_EQ(ReportFilterStore(ctx().local(LocalDatabase::Filter)).currentRows(), (QList<FilterRow>{{3, QStringLiteral("\\Food%"), 0}}));
    // The grid shows the kind by its caption although the store holds the number 3.
    EXPECT_EQ(grid.cellText(0, kindColumn), QStringLiteral("Goods Item Category"));
}

// The value cell's "..." by the row's kind: the category tree writes the chosen category's path
// pattern (the root is refused with message 6, Cancel changes nothing, "..." again closes the
// tree; the row keeps its include or exclude); goods and clients come back from their pickers a row each, the current row kept when
// it names the first already; a list kind opens the cell's list; a pasted name is a goods row.
TEST_P(ReportWizardWindowTest, TheValuePickersWriteWhatTheUserChose)
{
    db().execute(QStringLiteral("insert into kat(kat_name, top_kat, ext_kat_name) values ('Food', 0, '\\Food')"));
    // The number is given out by the database, and "Dairy" needs it as its parent in top_kat. The
    // full path of each category is kept in ext_kat_name.
    const int food = db().scalar(QStringLiteral("select kat_number from kat where kat_name='Food'")).toInt();
    db().execute(QStringLiteral("insert into kat(kat_name, top_kat, ext_kat_name) values ('Dairy', ?, '\\Food\\Dairy')"), {food});
    ReportWizard wizard(ctx(), [](const ReportParams&) {}, filterHost);
    wizard.resize(1100, 600);
    wizard.show();
    QApplication::setActiveWindow(&wizard);
    ReportFilterPanel& panel = *wizard.filterPanel();
    DataGrid& grid = *panel.filterGrid();
    ReportFilterStore store(ctx().local(LocalDatabase::Filter));
    // An exclude row with an old value, so that both the value written and the untouched -1 can be
    // checked after the choice.
    store.addCurrent({3, QStringLiteral("old"), -1});
    store.addCurrent({0, QString(), 0});
    panel.requeryFilter();
    grid.setRow(0);

    // What this button does depends on the kind of the current row: the same call opens the tree
    // here, the goods picker for kind 4 and the cell's own list for kind 5.
    panel.btnTovarSelect_Click();
    ASSERT_TRUE(panel.categoryPanel()->isVisible());
    QTreeWidget& tree = *panel.categoryTree();
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0)) << "the root selected";
    EXPECT_TRUE(tree.topLevelItem(0)->isExpanded());
    ui().clear();
    panel.btnTreeOk_Click();
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ChooseCategoryNotRoot});
    EXPECT_TRUE(panel.categoryPanel()->isVisible()) << "the tree stays open on the root";
    panel.btnTovarSelect_Click();
    EXPECT_FALSE(panel.categoryPanel()->isVisible()) << "\"...\" again closes it";
    panel.btnTovarSelect_Click();
    // Selects "Food" before cancelling, so there is a choice that must be thrown away.
    tree.setCurrentItem(tree.topLevelItem(0)->child(0));
    panel.btnTreeCancel_Click();
    EXPECT_EQ(store.currentRows().value(0).value, QStringLiteral("old")) << "Cancel changes nothing";
    panel.btnTovarSelect_Click();
    // From the root down through "Food" to "Dairy". Its path \Food\Dairy is stored with a % at the
    // end, so it works as a pattern that takes in whatever lies below it.
    tree.setCurrentItem(tree.topLevelItem(0)->child(0)->child(0));
    panel.btnTreeOk_Click();
    EXPECT_FALSE(panel.categoryPanel()->isVisible());
    EXPECT_EQ(store.currentRows().value(0), (FilterRow{3, QStringLiteral("\\Food\\Dairy%"), -1})) << "an exclude row stays one";

    // The goods picker: the current row already names the first item.
    store.emptyCurrent();
    store.addCurrent({4, QStringLiteral("Milk"), 0});
    panel.requeryFilter();
    grid.setRow(0);
    panel.btnTovarSelect_Click();
    EXPECT_EQ(filterHost.calls, QStringList{QStringLiteral("pickGoods")}) << "a goods row opens the goods picker";
    // The logged host opens no picker, so its result is applied directly. "Milk" is already the
    // value of the current row, which is kept, and the other two get rows of their own: three rows
    // in all, not four.
    ASSERT_EQ(ApplyGoods(ctx(), SelectorList{true, true, 3, 1, {{1, QStringLiteral("Milk")}, {2, QStringLiteral("Kefir")}, {3, QStringLiteral("Cream")}}},
                         panel.goodsTarget()),
              ApplyResult::Closes);
    EXPECT_EQ(store.currentRows(), (QList<FilterRow>{{4, QStringLiteral("Milk"), 0}, {4, QStringLiteral("Kefir"), 0}, {4, QStringLiteral("Cream"), 0}}));
    // The client picker into an empty filter.
    store.emptyCurrent();
    panel.requeryFilter();
    grid.setRow(0);
    // There is no row to keep here, so each client gets a new one, stored as kind 2.
    addClientsToFilter(ctx(), *panel.clientTarget(), {{5, QStringLiteral("Acme")}, {6, QStringLiteral("Birch")}});
    EXPECT_EQ(store.currentRows(), (QList<FilterRow>{{2, QStringLiteral("Acme"), 0}, {2, QStringLiteral("Birch"), 0}}));
    EXPECT_TRUE(grid.isVisible());
    // A pasted name.
    ASSERT_TRUE(panel.addFilterRow(FilterKind::GoodsItem, QStringLiteral("Bread")));
    // The pasted name follows the two client rows, so it is found at index 2, as an included goods
    // row.
    EXPECT_EQ(store.currentRows().value(2), (FilterRow{4, QStringLiteral("Bread"), 0}));

    // A list kind: "..." opens the cell's list, as Alt+Down does.
    store.emptyCurrent();
    store.addCurrent({5, QString(), 0});
    panel.requeryFilter();
    grid.setFocus();
    grid.setRow(0);
    grid.setCol(grid.indexOf(grid.columnByField(QStringLiteral("field_value"))));
    QTest::keyClick(&grid, Qt::Key_F2);
    QCoreApplication::processEvents();
    DataDropDown* values = grid.columnByField(QStringLiteral("field_value"))->dropDown();
    // Opening the editor with F2 must leave the list closed, or the check after the button press
    // would prove nothing.
    EXPECT_FALSE(values->isVisible());
    panel.btnTovarSelect_Click();
    EXPECT_TRUE(values->isVisible());
}

// "Report Wizard" shows the wizard; a wizard hidden after a run comes back with a fresh period,
// a visible one keeps the period the user set.
TEST_P(ReportWizardWindowTest, TheWizardCommandResetsThePeriodOfAHiddenWizardOnly)
{
    // A fresh period ends on the program's active date and starts this many days before it.
    SetLocalParam(ctx(), QStringLiteral("view_period"), 30);
    QMdiArea workspace;
    workspace.resize(1000, 700);
    workspace.show();
    WindowRegistry windows;
    std::function<void()> findPlugIns;
    defineReportWindows(windows, ctx(), &workspace, findPlugIns);
    Dispatcher dispatcher(ctx());
    FakeProgramFrame frame;
    addProgramCommands(dispatcher, ctx(), windows, frame);
    const QDate end = ActiveDate(ctx());
    const QDate picked(2020, 3, 4);

    dispatcher.doActiveMenu(Cmd::ReportWizard);
    // The registry is asked first, so that a wizard left in the workspace but no longer loaded is
    // not taken for the open one.
    auto* wizard = windows.loaded(WindowNames::ReportWizard) ? workspace.findChild<ReportWizard*>() : nullptr;
    ASSERT_NE(wizard, nullptr);
    auto* start = wizard->findChild<QDateEdit*>(QStringLiteral("start_date"));
    auto* finish = wizard->findChild<QDateEdit*>(QStringLiteral("end_date"));
    EXPECT_EQ(finish->date(), end);
    EXPECT_EQ(start->date(), end.addDays(-30));

    // Dates years away from a fresh period, so keeping them and resetting them cannot be confused.
    wizard->setPeriod(picked, picked.addDays(1));
    dispatcher.doActiveMenu(Cmd::ReportWizard);
    EXPECT_EQ(start->date(), picked) << "a visible wizard keeps its period";

    // The frame is hidden and not the wizard inside it, so the command has to show this frame
    // again as well as reset the dates.
    wizard->parentWidget()->hide();
    dispatcher.doActiveMenu(Cmd::ReportWizard);
    EXPECT_FALSE(wizard->parentWidget()->isHidden());
    EXPECT_EQ(finish->date(), end);
    EXPECT_EQ(start->date(), end.addDays(-30));
    // Unloaded and deleted while the workspace, a local of this test, still exists.
    windows.loaded(WindowNames::ReportWizard)->unloadWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A report launched from another window starts with a fresh wizard: a loaded one is unloaded.
// The workstation's "CloseReportWizard" (on when missing) keeps it closed after the launch; off,
// the wizard stays open on the launched report and its period. The launch answers whether the
// report reached its output: a direct print that did not go out answers false.
TEST_P(ReportWizardWindowTest, ALaunchLeavesTheWizardAsTheWorkstationSaysAndTellsWhetherItPrinted)
{
    QMdiArea workspace;
    workspace.resize(1000, 700);
    workspace.show();
    WindowRegistry windows;
    std::function<void()> findPlugIns;
    int printed = 0;
    // Stands for a printer that can be taken away. The print callback reads it at each call, so
    // changing it later affects the launches that follow.
    bool printerThere = true;
    // The launcher is kept for the whole test. Its last argument replaces printing: it counts
    // successful prints alone and passes the outcome back, which launch() must then return.
    const std::unique_ptr<ReportLauncher> reports = defineReportWindows(windows, ctx(), &workspace, findPlugIns, {}, {},
                                                    [&](const report::ReportDocument&, const QString&) {
                                                        printed += printerThere ? 1 : 0;
                                                        return printerThere;
                                                    });
    Dispatcher dispatcher(ctx());
    FakeProgramFrame frame;
    addProgramCommands(dispatcher, ctx(), windows, frame);
    const QDateTime day(QDate(2024, 5, 6), QTime(0, 0));
    // The shipped price list, on books without goods.
    constexpr int kPriceList = 22;
    // Requests the price list for a single day, either to the viewer or straight to the printer.
    const auto launch = [&](bool directPrint) {
        ReportRequest r;
        r.number = kPriceList;
        r.start = day;
        r.end = day;
        r.directPrint = directPrint;
        return reports->launch(r);
    };
    // Looked up anew at each call, because a launch unloads the wizard and a pointer kept from
    // before would dangle.
    const auto wizard = [&]() -> ReportWizard* { return windows.loaded(WindowNames::ReportWizard) ? workspace.findChild<ReportWizard*>() : nullptr; };

    struct Case {
        const char* what;
        QVariant closeWizard;   // invalid: not stored
        bool wizardOpen;
    };
    // The case with nothing stored comes first, since the others leave a value behind. The values
    // are stored as text, where "-1" is on and "0" is off.
    const Case cases[] = {
        {"not stored: closed", QVariant(), false},
        {"on: closed", QStringLiteral("-1"), false},
        {"off: open on the report", QStringLiteral("0"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.closeWizard.isValid())
            SetLocalParam(ctx(), QStringLiteral("CloseReportWizard"), c.closeWizard);
        // A wizard the user had open is unloaded by the launch.
        dispatcher.doActiveMenu(Cmd::ReportWizard);
        ASSERT_NE(wizard(), nullptr);
        // A QPointer turns null when its object is destroyed. That proves the old wizard is gone,
        // even if a new one should be made at the same address.
        QPointer<ReportWizard> before = wizard();
        EXPECT_TRUE(launch(false));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(before.isNull());
        ReportWizard* after = wizard();
        // Open means loaded, in a frame, and with that frame not hidden. A wizard that does not
        // exist counts as closed.
        EXPECT_EQ(after != nullptr && after->parentWidget() && !after->parentWidget()->isHidden(), c.wizardOpen);
        if (c.wizardOpen && after) {
            EXPECT_EQ(after->selectedReport(), kPriceList);
            EXPECT_EQ(after->endPicker()->date(), day.date());
        }
        // The last case leaves a wizard open; unloading it here returns the workspace to the same
        // state after each case.
        if (ProgramWindow* loaded = windows.loaded(WindowNames::ReportWizard))
            loaded->unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The last case stored "0", so the wizard is set to close again before the direct prints.
    SetLocalParam(ctx(), QStringLiteral("CloseReportWizard"), -1);
    EXPECT_TRUE(launch(true));
    // The count was still 0 before this launch, so the three launches to the viewer sent nothing
    // to the printer.
    EXPECT_EQ(printed, 1);
    printerThere = false;
    EXPECT_FALSE(launch(true));
    // The failed print must not be counted, and it must not have been tried again with success.
    EXPECT_EQ(printed, 1);
    // A report the list does not hold is said so, and reached nothing.
    ui().clear();
    // Names a report instead of giving a number, and the list has none by that name.
    ReportRequest missing;
    missing.name = QStringLiteral("No Such Report");
    EXPECT_FALSE(reports->launch(missing));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ReportNotInList});
    // The earlier launches may have left the viewer loaded, and it has to go before the workspace
    // and the registry do.
    if (ProgramWindow* viewer = windows.loaded(WindowNames::ReportViewer))
        viewer->unloadWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Instantiates the suite for the database engines; without it the TEST_P bodies above would not
// run.
ORV_ON_BOTH_ENGINES(ReportWizardWindowTest);

} // namespace
} // namespace orv::test
