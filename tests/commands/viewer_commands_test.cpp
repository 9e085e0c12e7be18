/*
 * Checks the commands of the report viewer and those around reports, the terminal and the database
 * copies. Two fixtures each register one group of commands on a Dispatcher and attach fake windows
 * to a registry; each case then sets the active window, the state of the fakes and the user or
 * settings, and calls doActiveMenu. The viewer, the other windows and the noted services write to
 * one list of calls, so a comparison covers the order between them as well as the calls. Messages
 * to the user are compared apart from that list. The database copies can also end the program,
 * which shows as a ProgramTerminated exception.
 */
#include "windowkit/dispatcher.h"
#include "commands/report_commands.h"
#include "commands/viewer_commands.h"
#include "windowkit/window_registry.h"

#include "commands/fake_command_windows.h"
#include "lang/message_ids.h"
#include "support/fake_routines.h"
#include "support/main_schema_fixture.h"
#include "support/scripted_ui.h"
#include "workstation/local_params.h"

using namespace orv;
using namespace orv::test;

namespace {

// The report viewer with its control; calls noted as "report_view.Member:args".
class FakeViewer : public FakeCommandWindow, public ReportViewerControl {
public:
    // The window name given to the base is the one the commands look for and the prefix of the
    // notes, as in "report_view.page:2".
    explicit FakeViewer(QStringList& calls) : FakeCommandWindow(QStringLiteral("report_view"), calls) {}
    bool report = true;
    int pages = 0;
    // Counts from 0: with 3 pages the last one is 2.
    int page = 0;
    int paper = 9;
    // Differs from the paper the cases start with, so a paper left over from the dialog would
    // show.
    int paperChosenInDialog = 5;
    bool userReport = false;

    bool hasReport() const override { return report; }
    int pageCount() const override { return pages; }
    int currentPage() const override { return page; }
    // Notes the call even when the page stays the same, so a needless move would show in the list.
    void setCurrentPage(int p) override
    {
        page = p;
        note(QStringLiteral("page"), QString::number(p));
    }
    void singlePageView(int p) override { note(QStringLiteral("singlePageView"), QString::number(p)); }
    void multiPageView(int a, int b, int c) override { note(QStringLiteral("multiPageView"), QStringLiteral("%1,%2,%3").arg(a).arg(b).arg(c)); }
    void find(const QString& text) override { note(QStringLiteral("find"), text); }
    void printNow() override { note(QStringLiteral("printNow")); }
    void printWithDialog() override
    {
        // The paper is noted before the dialog changes it. With 9 set, the note reads
        // printWithDialog:9 and the viewer is then left at 5 until someone sets it back.
        note(QStringLiteral("printWithDialog"), QString::number(paper));
        paper = paperChosenInDialog;
    }
    int paperSize() const override { return paper; }
    void setPaperSize(int code) override
    {
        paper = code;
        note(QStringLiteral("setPaperSize"), QString::number(code));
    }
    // The same name turns up in "paper of Label", which shows that the paper is asked for this
    // device.
    QString printerDeviceName() const override { return QStringLiteral("Label"); }
    void setPaperDimensions(double w, double h) override { note(QStringLiteral("setPaperDimensions"), QStringLiteral("%1x%2").arg(w).arg(h)); }
    // Three names bound the printer commands: FirstPrinter + 2 picks "C", and FirstPrinter + 4
    // lies past the end and does nothing.
    QStringList printerNames() const override { return {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}; }
    void setReportPrinter(const QString& name) override { note(QStringLiteral("setReportPrinter"), name); }
    bool isUserReport() const override { return userReport; }
    void saveUserReportLayout() override { note(QStringLiteral("saveUserReportLayout")); }
    void rerun() override { note(QStringLiteral("rerun")); }
};

// The exports and the program around the viewer, noting each call.
class NotedExports : public ReportExports, public ViewerHost {
public:
    // One object serves as both the exports and the viewer's host, so it is passed twice when the
    // commands are added.
    explicit NotedExports(QStringList& calls) : m_calls(calls) {}
    // What writeTiff returns. "r.tif" leads to the message that the report was written; the case
    // with QString() gives no message.
    QString tiffFile;

    QString writeTiff() override
    {
        m_calls << QStringLiteral("tiff");
        return tiffFile;
    }
    void exportWorkbook() override { m_calls << QStringLiteral("xls"); }
    void exportHtml() override { m_calls << QStringLiteral("html"); }
    void exportRtf() override { m_calls << QStringLiteral("rtf"); }
    void exportCsv() override { m_calls << QStringLiteral("csv"); }
    // Answers with the same 58 by 40 for every device; these numbers come back in
    // setPaperDimensions:58x40.
    std::optional<QSizeF> printerPaper(const QString& device) override
    {
        m_calls << QStringLiteral("paper of ") + device;
        return QSizeF(58, 40);
    }
    void openDesigner() override { m_calls << QStringLiteral("designer"); }
    void menuUpdate() override { m_calls << QStringLiteral("menu update"); }

private:
    // The test's own list, shared with the viewer. That is how "paper of Label" can be checked to
    // come before the viewer's setPaperSize.
    QStringList& m_calls;
};

class ViewerCommandsTest : public MainSchemaTest {
protected:
    void SetUp() override
    {
        MainSchemaTest::SetUp();
        // The base SetUp may have failed or skipped the test, which does not stop this function by
        // itself.
        if (HasFatalFailure() || IsSkipped())
            return;
        dispatcher = std::make_unique<Dispatcher>(ctx());
        addViewerCommands(*dispatcher, ctx(), windows, dialogue, exports, exports);
        windows.attach(&viewer);
    }
    void TearDown() override
    {
        // viewer is declared after windows and is destroyed before it, so it leaves the registry
        // here while both exist.
        windows.detach(&viewer);
        MainSchemaTest::TearDown();
    }
    WindowRegistry windows;
    std::unique_ptr<Dispatcher> dispatcher;
    QStringList calls;
    // Takes a reference to calls, which therefore has to be declared above it, as for exports
    // below.
    FakeViewer viewer{calls};
    FakeUserDialogue dialogue;
    // Another name for the dialogue's own field: a case that assigns to it changes what the
    // dialogue answers. It must follow dialogue in the class, and tiffFile must follow exports for
    // the same reason.
    std::optional<QString>& answer = dialogue.answer;
    NotedExports exports{calls};
    QString& tiffFile = exports.tiffFile;
};

TEST_P(ViewerCommandsTest, PagesFindLayoutsAndExportsWhileTheViewerIsLoaded)
{
    // A page command moves only if the target exists: page 1 of 3 goes to 2, page 2 stays, and
    // with no pages LastPage does not go to -1. An export needs a page or a report: ExportToExcel
    // and ReportExport have a report, ExportToWord has two pages without one, and ExportToText
    // with neither writes nothing.
    const struct {
        CommandId id;
        // False makes another window active. Paging, layout, export and designer cases with false
        // still act, since the viewer has to be loaded but not active.
        bool active;
        int pages;
        int page;
        bool report;
        // What the dialogue returns to Find. Only the text "milk" starts a search; QString() and
        // nullopt both end the command with no call and no refresh.
        std::optional<QString> answer;
        QStringList calls;
    } cases[] = {
        {Cmd::NextPage, false, 3, 1, true, {}, {QStringLiteral("report_view.page:2"), QStringLiteral("menu update")}},
        // No move past either end, and no refresh then.
        {Cmd::NextPage, true, 3, 2, true, {}, {}},
        {Cmd::PreviousPage, true, 3, 0, true, {}, {}},
        {Cmd::LastPage, true, 3, 0, true, {}, {QStringLiteral("report_view.page:2"), QStringLiteral("menu update")}},
        {Cmd::FirstPage, true, 0, 0, true, {}, {}},
        {Cmd::LastPage, true, 0, 0, true, {}, {}},
        {Cmd::TwoPages, false, 0, 0, true, {}, {QStringLiteral("report_view.multiPageView:0,1,2")}},
        {Cmd::MultiPages, true, 0, 0, true, {}, {QStringLiteral("report_view.multiPageView:0,2,2")}},
        {Cmd::OnePage, true, 0, 0, true, {}, {QStringLiteral("report_view.singlePageView:0")}},
        {Cmd::Find, true, 0, 0, true, QStringLiteral("milk"), {QStringLiteral("report_view.find:milk"), QStringLiteral("menu update")}},
        {Cmd::Find, true, 0, 0, true, QString(), {}},
        {Cmd::Find, true, 0, 0, true, std::nullopt, {}},
        {Cmd::ExportToExcel, false, 2, 0, true, {}, {QStringLiteral("xls")}},
        {Cmd::ReportExport, true, 0, 0, true, {}, {QStringLiteral("xls")}},
        {Cmd::ExportToWord, true, 2, 0, false, {}, {QStringLiteral("rtf")}},
        // Nothing to write.
        {Cmd::ExportToText, true, 0, 0, false, {}, {}},
        {Cmd::Designer, false, 0, 0, true, {}, {QStringLiteral("designer")}},
    };
    for (const auto& c : cases) {
        calls.clear();
        ui().activeForm = c.active ? QStringLiteral("report_view") : QStringLiteral("nakl_list");
        viewer.pages = c.pages;
        viewer.page = c.page;
        viewer.report = c.report;
        answer = c.answer;
        // False also for the cases that do nothing, so the calls are what separates them.
        EXPECT_FALSE(dispatcher->doActiveMenu(c.id));
        EXPECT_EQ(calls, c.calls) << c.id << " pages " << c.pages << " at " << c.page;
    }
    // With the viewer closed none of them acts.
    viewer.loaded = false;
    // The last case left "designer" in the list.
    calls.clear();
    for (CommandId id : {Cmd::NextPage, Cmd::TwoPages, Cmd::Find, Cmd::ExportToExcel, Cmd::Designer})
        dispatcher->doActiveMenu(id);
    EXPECT_TRUE(calls.isEmpty());
}

TEST_P(ViewerCommandsTest, PrintingInTheActiveViewer)
{
    // Paper 255 is the special case. The size of the printer "Label" is asked for, the code
    // becomes 256 and the size 58x40, and only then does the dialog open; afterwards 256 is set
    // again, not 255, because that was the paper just before the dialog. 254 goes to the dialog
    // unchanged. With the TIFF setting on, Print and QuickPrint both write the file and do not
    // touch the viewer.
    const struct {
        CommandId id;
        bool active;
        bool tiff;
        QString tiffFile;
        int paper;
        QStringList calls;
        QList<int> messages;
        int paperAfter;
    } cases[] = {
        {Cmd::QuickPrint, true, false, {}, 9, {QStringLiteral("report_view.printNow")}, {}, 9},
        // The paper chosen in the dialog does not stay with the report.
        {Cmd::Print, true, false, {}, 9, {QStringLiteral("report_view.printWithDialog:9"), QStringLiteral("report_view.setPaperSize:9")}, {}, 9},
        // A custom paper takes the installed printer's dimensions as a user-defined size.
        {Cmd::Print, true, false, {}, 255,
         {QStringLiteral("paper of Label"), QStringLiteral("report_view.setPaperSize:256"), QStringLiteral("report_view.setPaperDimensions:58x40"),
          QStringLiteral("report_view.printWithDialog:256"), QStringLiteral("report_view.setPaperSize:256")},
         {}, 256},
        {Cmd::Print, true, false, {}, 254, {QStringLiteral("report_view.printWithDialog:254"), QStringLiteral("report_view.setPaperSize:254")}, {}, 254},
        {Cmd::Print, true, true, QStringLiteral("r.tif"), 9, {QStringLiteral("tiff")}, {Msg::ReportWrittenToTiff}, 9},
        {Cmd::QuickPrint, true, true, QString(), 9, {QStringLiteral("tiff")}, {}, 9},
        // Printing needs the viewer to be the active window; elsewhere the key does nothing.
        {Cmd::QuickPrint, false, false, {}, 9, {}, {}, 9},
        {Cmd::Print, false, false, {}, 9, {}, {}, 9},
    };
    for (const auto& c : cases) {
        calls.clear();
        ui().clear();
        ui().activeForm = c.active ? QStringLiteral("report_view") : QStringLiteral("nakl_list");
        // Written in every case, also when false, because the setting would otherwise stay on
        // after a TIFF case.
        SetLocalParam(ctx(), QStringLiteral("PrintReportToTIFF"), c.tiff);
        tiffFile = c.tiffFile;
        // Set anew each time, since the dialog and the custom paper both change it.
        viewer.paper = c.paper;
        dispatcher->doActiveMenu(c.id);
        EXPECT_EQ(calls, c.calls) << c.id << " paper " << c.paper;
        EXPECT_EQ(ui().numbers(), c.messages) << c.id << " paper " << c.paper;
        // Without the setPaperSize after the dialog this would be 5 in each Print case that opened
        // it.
        EXPECT_EQ(viewer.paper, c.paperAfter) << c.id << " paper " << c.paper;
    }
    // The active viewer with no report shown prints nothing and says nothing.
    viewer.report = false;
    ui().activeForm = QStringLiteral("report_view");
    // Both settings are tried because the missing report has to stop the printer and the TIFF file
    // alike, before either is started.
    for (const bool tiff : {false, true}) {
        SetLocalParam(ctx(), QStringLiteral("PrintReportToTIFF"), tiff);
        for (CommandId id : {Cmd::Print, Cmd::QuickPrint}) {
            calls.clear();
            ui().clear();
            dispatcher->doActiveMenu(id);
            EXPECT_TRUE(calls.isEmpty()) << id << " tiff " << tiff;
            EXPECT_TRUE(ui().numbers().isEmpty()) << id << " tiff " << tiff;
        }
    }
}

// The terminal and the database copies, noting each call.
class NotedExchange : public TerminalExchange, public DatabaseCopies {
public:
    // Stands for the terminal and the database copies at once, so the fixture passes it twice.
    explicit NotedExchange(QStringList& calls) : m_calls(calls) {}
    // The result of both the reserve copy and the restore. It is false by default, so the routing
    // cases can run these commands without ending the program.
    bool copyWritten = false;

    void exportDocument(int n) override { m_calls << QStringLiteral("terminal export %1").arg(n); }
    void importDocument(int n) override { m_calls << QStringLiteral("terminal import %1").arg(n); }
    bool saveReserveCopy() override
    {
        m_calls << QStringLiteral("reserve copy");
        return copyWritten;
    }
    bool restoreReserveCopy() override
    {
        m_calls << QStringLiteral("restore");
        return copyWritten;
    }
    void exportShopDatabase() override { m_calls << QStringLiteral("shop export"); }

private:
    QStringList& m_calls;
};

// Registers the report commands with two users, who differ in the admin right, and with a set of
// open windows. Cases close a window by its loaded flag; it stays attached until TearDown.
class ReportCommandsTest : public MainSchemaTest {
protected:
    void SetUp() override
    {
        MainSchemaTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        admin = addUser(QStringLiteral("anna"), {{QStringLiteral("admin"), 1}});
        clerk = addUser(QStringLiteral("boris"), {{QStringLiteral("admin"), 0}});
        dispatcher = std::make_unique<Dispatcher>(ctx());
        addReportCommands(*dispatcher, ctx(), windows, exchange, exchange);
        for (const QString& name : {QStringLiteral("report_wizard"), QStringLiteral("akt_per"), QStringLiteral("nakl_rashod"), QStringLiteral("FinResult"),
                                    QStringLiteral("RestsPointCompare"), QStringLiteral("DocImport")}) {
            // Each window is held by pointer, so its address in the registry stays good when the
            // vector grows and moves its elements.
            open.push_back(std::make_unique<FakeCommandWindow>(name, calls));
            windows.attach(open.back().get());
        }
        windows.attach(&viewer);
    }
    void TearDown() override
    {
        // After a SetUp that returned early this list is empty and the loop does nothing.
        for (auto& w : open)
            windows.detach(w.get());
        windows.detach(&viewer);
        MainSchemaTest::TearDown();
    }
    WindowRegistry windows;
    std::unique_ptr<Dispatcher> dispatcher;
    std::vector<std::unique_ptr<FakeCommandWindow>> open;
    QStringList calls;
    FakeViewer viewer{calls};
    NotedExchange exchange{calls};
    // Another name for the field of exchange, so it has to be declared after it.
    bool& copyWritten = exchange.copyWritten;
    int admin = 0, clerk = 0;
};

TEST_P(ReportCommandsTest, RoutingByWindowAndRight)
{
    // The right is checked at different points. FinancialResult unloads the open window first, so
    // the clerk gets both FinResult.unload and the refusal, while the restore and the shop export
    // are refused with no call at all. A printer command counts from FirstPrinter into the
    // viewer's names and needs the viewer active; rerun comes last, after the printer is set and,
    // for a user report, saved.
    const struct {
        CommandId id;
        QString active;
        bool isAdmin;
        bool userReport;
        // Names of windows to count as not loaded in this case; a command meant for one of them
        // does nothing and gives no message.
        QStringList closed;
        QStringList calls;
        QList<int> messages;
    } cases[] = {
        {Cmd::SetDefault, QString(), false, false, {}, {QStringLiteral("report_wizard.SaveDefaultReport")}, {}},
        {Cmd::DeleteReportType, QString(), false, false, {}, {QStringLiteral("report_wizard.DeleteReport")}, {}},
        {Cmd::SetDefault, QString(), false, false, {QStringLiteral("report_wizard")}, {}, {}},
        // The third printer; a user report keeps it in its file.
        {CommandId(Cmd::FirstPrinter + 2), QStringLiteral("report_view"), false, true, {},
         {QStringLiteral("report_view.setReportPrinter:C"), QStringLiteral("report_view.saveUserReportLayout"), QStringLiteral("report_view.rerun")}, {}},
        {CommandId(Cmd::FirstPrinter + 2), QStringLiteral("report_view"), false, false, {}, {QStringLiteral("report_view.setReportPrinter:C"), QStringLiteral("report_view.rerun")}, {}},
        {CommandId(Cmd::FirstPrinter + 4), QStringLiteral("report_view"), false, false, {}, {}, {}},
        {CommandId(Cmd::FirstPrinter + 1), QStringLiteral("nakl_list"), false, false, {}, {}, {}},
        // After an import the active editor's lines are read again; the inactive act is not.
        {Cmd::TcdImport, QStringLiteral("nakl_rashod"), false, false, {},
         {QStringLiteral("terminal import 40"), QStringLiteral("nakl_rashod.requeryLines"), QStringLiteral("nakl_rashod.linesAfterUpdate")}, {}},
        // The terminal and the import wizard take the document of the window they came from.
        {Cmd::TcdExport, QStringLiteral("nakl_rashod"), false, false, {}, {QStringLiteral("terminal export 40")}, {}},
        {Cmd::DocumentImportWizard, QStringLiteral("nakl_rashod"), false, false, {}, {QStringLiteral("DocImport.show"), QStringLiteral("DocImport.setNaklNumber:40")}, {}},
        {Cmd::ComparisonPrint, QString(), false, false, {}, {QStringLiteral("RestsPointCompare.FlexPrint")}, {}},
        {Cmd::ComparisonToExcel, QString(), false, false, {QStringLiteral("RestsPointCompare")}, {}, {}},
        // The financial result: an open one closes first, even for a user who is then refused.
        {Cmd::FinancialResult, QString(), false, false, {}, {QStringLiteral("FinResult.unload")}, {Msg::AdministratorsOnly}},
        {Cmd::FinancialResult, QString(), true, false, {}, {QStringLiteral("FinResult.unload"), QStringLiteral("FinResult.show")}, {}},
        // Any user takes a reserve copy; the restore, which replaces everyone's books, and the
        // shop database, which carries every user and right, are the administrators'.
        {Cmd::CreateDatabaseReserveCopy, QString(), false, false, {}, {QStringLiteral("reserve copy")}, {}},
        {Cmd::CreateDatabaseReserveCopy, QString(), true, false, {}, {QStringLiteral("reserve copy")}, {}},
        {Cmd::RestoreDatabaseFromReserveCopy, QString(), false, false, {}, {}, {Msg::AdministratorsOnly}},
        {Cmd::RestoreDatabaseFromReserveCopy, QString(), true, false, {}, {QStringLiteral("restore")}, {}},
        {Cmd::ShopExport, QString(), false, false, {}, {}, {Msg::AdministratorsOnly}},
        {Cmd::ShopExport, QString(), true, false, {}, {QStringLiteral("shop export")}, {}},
    };
    for (const auto& c : cases) {
        calls.clear();
        ui().clear();
        ui().activeForm = c.active;
        // Chosen for every case, so the rights of the case before do not carry over.
        ctx().setActiveUser(c.isAdmin ? admin : clerk);
        for (auto& w : open)
            w->naklNumber = 40;  // what the window shows
        viewer.userReport = c.userReport;
        // Sets the flag on every window, not just on the closed ones, so a window closed in one
        // case is open again in the next.
        for (auto& w : open)
            w->loaded = !c.closed.contains(w->windowName());
        // A refused command returns false too; the refusal shows only in the messages.
        EXPECT_FALSE(dispatcher->doActiveMenu(c.id));
        EXPECT_EQ(calls, c.calls) << c.id << " " << qPrintable(c.active);
        EXPECT_EQ(ui().numbers(), c.messages) << c.id << " " << qPrintable(c.active);
    }
}

// A copy of a file database and a restore end the program: the database was replaced under the
// open windows. A copy of books on the server leaves them open, and the program goes on.
TEST_P(ReportCommandsTest, AWrittenOrRestoredCopyEndsTheProgram)
{
    // The restore turns away a user without the admin right before it starts, so only an
    // administrator can get as far as the end of the program.
    ctx().setActiveUser(admin);
    // The fake now reports success, which is what the ending depends on; with false the same two
    // commands simply return in the routing test.
    copyWritten = true;
    if (isPostgres()) {
        // The copy succeeds here as well, yet the command returns and the session goes on.
        EXPECT_NO_THROW(dispatcher->doActiveMenu(Cmd::CreateDatabaseReserveCopy));
    } else {
        EXPECT_THROW(dispatcher->doActiveMenu(Cmd::CreateDatabaseReserveCopy), ProgramTerminated);
    }
    // Expected on both engines, unlike the copy above: after a restore the open windows show data
    // that has been replaced, whichever database holds it.
    EXPECT_THROW(dispatcher->doActiveMenu(Cmd::RestoreDatabaseFromReserveCopy), ProgramTerminated);
}

// Both fixtures need a line of their own, because the parameters are given to one suite at a time.
ORV_ON_BOTH_ENGINES(ViewerCommandsTest);
ORV_ON_BOTH_ENGINES(ReportCommandsTest);

} // namespace
