/*
 * Runs small in-memory reports through ReportRun and checks the ReportDocument that comes out,
 * looking up texts, pages and rectangles by control name. The tests build a layout, add handlers
 * or a script where they need them, execute, and compare positions in twips counted from the
 * paper's corner, so the 200 twip margins show up in the sums. Handlers and script objects are
 * handed over by reference or pointer and must live until execute() returns. Many tests use the
 * same sales rows, whose amounts are 10 and 5 for client A, 30, 5 and 8 for B and 100 for C, 158
 * in all. Faults are expected as an Error with a message number and a text that names the culprit.
 */
#include <QCoreApplication>
#include <functional>
#include <gtest/gtest.h>

#include "lang/message_ids.h"
#include "platform/report/report_fixture.h"
#include "platform/report/report_run.h"

namespace orv::report::test {
namespace {

// The amounts in row order: two rows of A, three of B, one of C.
const QStringList kAllAmounts = {"10", "5", "30", "5", "8", "100"};

// A report over the sales rows grouped by client.
std::unique_ptr<Report> groupedReport()
{
    // The page is 20000 twips high, enough for all six rows, so a second page appears only where a
    // test asks for one.
    auto report = smallReport(salesRows(), 6000, 20000);
    // The group breaks on the client field, and one call makes both its header and its footer
    // section.
    ReportSection& header = report->addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("client"));
    addField(header, QStringLiteral("hClient"), QStringLiteral("client"), 0);
    ReportSection& detail = report->section(QStringLiteral("Detail"));
    addField(detail, QStringLiteral("item"), QStringLiteral("item"), 0);
    addField(detail, QStringLiteral("amount"), QStringLiteral("amount"), 1000);
    return report;
}

// Adds a field that totals the amount column. The type sets the range that is totalled, the
// running value sets whether and how far the figure builds up from print to print, and the
// function is a sum unless another is given. It returns the field so that the caller can move it
// from its place at 3000.
Field& summary(ReportSection& s, const QString& name, int type, int running, int func = Sum)
{
    Field& f = addField(s, name, QStringLiteral("amount"), 3000);
    f.setSummaryType(type);
    f.setSummaryRunning(running);
    f.setSummaryFunc(func);
    return f;
}

TEST(ReportRun, GroupsPrintSubtotalsAndRunningTotalsAndResetPerGroup)
{
    auto report = groupedReport();
    ReportSection& detail = report->section(QStringLiteral("Detail"));
    ReportSection& footer = report->section(QStringLiteral("GroupFooter1"));
    // A running grand total builds up over every row and passes the group ends: 10, 15, 45, 50,
    // 58, 158.
    summary(detail, QStringLiteral("runAll"), GrandTotal, RunningAll).setLeft(2000);
    // The same figure kept within the group starts again with each client: 10, 15, then 30, 35,
    // 43, then 100.
    summary(detail, QStringLiteral("runGroup"), SubTotal, RunningGroup);
    summary(footer, QStringLiteral("subTotal"), SubTotal, RunningNone);
    summary(footer, QStringLiteral("subCount"), SubTotal, RunningNone, Count).setLeft(0);
    // A subtotal that runs over all groups adds each group to those before it: 15, 15 + 43 = 58,
    // 58 + 100 = 158.
    summary(footer, QStringLiteral("runningSubTotal"), SubTotal, RunningAll).setLeft(1000);
    summary(footer, QStringLiteral("groupMax"), SubTotal, RunningNone, Max).setLeft(4000);
    ReportSection& reportFooter = report->addSection(SectionType::ReportFooter, QStringLiteral("ReportFooter"));
    summary(reportFooter, QStringLiteral("grand"), GrandTotal, RunningNone);
    // The average is taken over rows and not over groups: 158 / 6, and not (15 + 43 + 100) / 3.
    summary(reportFooter, QStringLiteral("average"), GrandTotal, RunningNone, Avg).setLeft(0);

    const ReportDocument doc = ReportRun(*report, QLocale::c()).execute();

    struct Case {
        const char* control;
        QStringList texts;
    };
    // The expected prints of each control in print order. Detail controls have six, those of the
    // group sections three, and those of the report footer one. The average is written with 15
    // significant digits, 26.3333333333333.
    const QList<Case> cases = {
        {"hClient", {"A", "B", "C"}},
        {"item", {"pen", "ink", "pad", "pen", "cap", "box"}},
        {"amount", kAllAmounts},
        {"runAll", {"10", "15", "45", "50", "58", "158"}},
        {"runGroup", {"10", "15", "30", "35", "43", "100"}},
        {"subTotal", {"15", "43", "100"}},
        {"subCount", {"2", "3", "1"}},
        {"runningSubTotal", {"15", "58", "158"}},
        {"groupMax", {"10", "30", "100"}},
        {"grand", {"158"}},
        {"average", {QString::number(158.0 / 6, 'g', 15)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(str(textsOf(doc, QLatin1String(c.control))), str(c.texts)) << c.control;

    // Print order: each header, its rows, its footer, and the report footer last.
    const QStringList order = doc.pages.first().texts();
    // The lookups match whole texts. "15" is printed several times for A, as a running total of
    // its second row and as a subtotal in its footer, and never for B or C, so its last place lies
    // in A's footer.
    EXPECT_LT(order.indexOf("A"), order.indexOf("pen"));
    EXPECT_LT(order.indexOf("ink"), order.indexOf("15"));
    EXPECT_LT(order.lastIndexOf("15"), order.indexOf("B"));
    // The average comes last although it stands to the left of the grand total; it was the last
    // control added.
    EXPECT_EQ(order.last(), QString::number(158.0 / 6, 'g', 15));
}

TEST(ReportRun, PageTotalsAndPageNOfMFollowTheGroupsOnTheirPages)
{
    auto report = groupedReport();
    // Gives each client a page of its own. The break after the last group must not leave an empty
    // fourth page.
    report->section(QStringLiteral("GroupFooter1")).setNewPage(NewPageAfter);
    ReportSection& pageFooter = report->addSection(SectionType::PageFooter, QStringLiteral("PageFooter"));
    // Totals what was printed on the page. As each page holds one client here, the figures equal
    // the subtotals.
    summary(pageFooter, QStringLiteral("pageTotal"), PageTotal, RunningNone);
    Field& page = addField(pageFooter, QStringLiteral("txtPage"), QString(), 0);
    // A page count that runs over all is the number of the current page; without running, as in
    // txtPages, it is the number of pages in the whole report. The latter is known only once the
    // last page is laid out, and still page one has to show 3.
    page.setSummaryType(PageCount);
    page.setSummaryRunning(RunningAll);
    Field& pages = addField(pageFooter, QStringLiteral("txtPages"), QString(), 1000);
    pages.setSummaryType(PageCount);

    const ReportDocument doc = ReportRun(*report, QLocale::c()).execute();

    ASSERT_EQ(doc.pages.size(), 3);
    EXPECT_EQ(pagesOf(doc, QStringLiteral("hClient")), (QList<int>{0, 1, 2}));
    EXPECT_EQ(str(textsOf(doc, QStringLiteral("pageTotal"))), str((QStringList{"15", "43", "100"})));
    EXPECT_EQ(str(textsOf(doc, QStringLiteral("txtPage"))), str((QStringList{"1", "2", "3"})));
    EXPECT_EQ(str(textsOf(doc, QStringLiteral("txtPages"))), str((QStringList{"3", "3", "3"})));
    // The page footer stands at the bottom margin.
    const QRectF footer = rectsOf(doc, QStringLiteral("txtPage")).first();
    // Paper height less the bottom margin of 200 less the footer's own height: the footer keeps
    // this place however little the page holds.
    EXPECT_DOUBLE_EQ(footer.top(), 20000 - 200 - pageFooter.height());
}

TEST(ReportRun, AMissingPageFooterIsNoFaultWhenPageNumbersAreAsked)
{
    auto report = groupedReport();
    // The result says whether there is a page footer to switch, not whether it is now visible: it
    // is false with no such section, and true below even when the footer is being hidden.
    EXPECT_FALSE(report->setPageFooterVisible(true));
    ReportSection& footer = report->addSection(SectionType::PageFooter, QStringLiteral("PageFooter"));
    EXPECT_TRUE(report->setPageFooterVisible(false));
    EXPECT_FALSE(footer.visible());
}

TEST(ReportRun, DetailColumnsFillDownThenAcrossOrAcrossThenDown)
{
    // 10 rows of 500 twips; the page leaves 2000 twips: 4 rows a column, 3 columns a page.
    auto rows = std::make_shared<TableRows>(QStringList{QStringLiteral("n")});
    // Twelve rows fill the 4 x 3 places of the first page, and rows 13 and 14 go on to the second.
    for (int i = 1; i <= 14; ++i)
        rows->append({i});
    struct Case {
        int direction;
        QList<int> pages;      // of rows 1..14
        QList<int> columns;    // 0..2
        QList<int> lines;      // place in the column, from 0
    };
    const QList<Case> cases = {
        {DownAcross, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1},
                     {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 0, 0},
                     {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1}},
        {AcrossDown, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1},
                     {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1},
                     {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0, 0}},
    };
    for (const Case& c : cases) {
        // 3400 less two margins of 200 leaves 3000, or three columns of 1000; 2400 less the
        // margins leaves 2000, or four rows of 500. Both cases read the same rows object, so a run
        // has to start from its first row again.
        auto report = smallReport(rows, 3400, 2400);
        ReportSection& detail = report->section(QStringLiteral("Detail"));
        detail.setHeight(500);
        detail.setColumnCount(3);
        detail.setColumnDirection(c.direction);
        addField(detail, QStringLiteral("n"), QStringLiteral("n"), 0, 0, 900, 500);
        const ReportDocument doc = ReportRun(*report, QLocale::c()).execute();

        EXPECT_EQ(pagesOf(doc, QStringLiteral("n")), c.pages) << c.direction;
        QList<int> columns;
        QList<int> lines;
        for (const QRectF& r : rectsOf(doc, QStringLiteral("n"))) {
            columns << int((r.left() - 200) / 1000);
            lines << int((r.top() - 200) / 500);
        }
        EXPECT_EQ(columns, c.columns) << c.direction;
        EXPECT_EQ(lines, c.lines) << c.direction;
    }
}

TEST(ReportRun, AGrowingFieldPushesTheNextRowDown)
{
    auto rows = std::make_shared<TableRows>(QStringList{QStringLiteral("text")},
                                            QList<QVariantList>{{"short"},
                                                                {"a long text that wraps over several lines of its narrow box"},
                                                                {"after"}});
    auto report = smallReport(rows, 6000, 20000);
    ReportSection& detail = report->section(QStringLiteral("Detail"));
    // Both fields show the same text in boxes of the same size, so the permission to grow is the
    // only difference between them.
    Field& text = addField(detail, QStringLiteral("text"), QStringLiteral("text"), 0, 0, 1200, 300);
    text.setCanGrow(true);
    Field& fixed = addField(detail, QStringLiteral("fixed"), QStringLiteral("text"), 2000, 0, 1200, 300);

    const ReportDocument doc = ReportRun(*report, QLocale::c()).execute();

    const QList<QRectF> grown = rectsOf(doc, QStringLiteral("text"));
    const QList<QRectF> other = rectsOf(doc, QStringLiteral("fixed"));
    ASSERT_EQ(grown.size(), 3);
    EXPECT_DOUBLE_EQ(grown.at(0).height(), 300);
    EXPECT_GT(grown.at(1).height(), 3 * 300);
    // The grown field sets the height of its whole row, and the next row starts right where it
    // ends.
    EXPECT_DOUBLE_EQ(grown.at(2).top(), grown.at(1).bottom());
    EXPECT_DOUBLE_EQ(other.at(1).height(), fixed.height());   // a field that cannot grow keeps its box
    EXPECT_DOUBLE_EQ(fixed.height(), 300);                   // and the layout keeps its design sizes
    EXPECT_DOUBLE_EQ(detail.height(), 300);
}

TEST(ReportRun, SectionsMoveWholeToTheNextPageAndShrinkToWhatTheyShow)
{
    auto rows = std::make_shared<TableRows>(QStringList{QStringLiteral("client"), QStringLiteral("note")},
                                            QList<QVariantList>{{"A", "x"}, {"A", ""}, {"A", "y"}, {"A", ""}, {"B", "z"}});
    // Builds a fresh layout on each call, since page height and the keep rule differ from run to
    // run. In each row the label takes the first 300 twips and the note the next 500.
    auto layout = [&rows](double pageHeight, int keep) {
        auto report = smallReport(rows, 6000, pageHeight);
        ReportSection& header = report->addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("client"));
        header.setHeight(400);
        header.setGrpKeepTogether(keep);
        addField(header, QStringLiteral("hClient"), QStringLiteral("client"), 0, 0, 1000, 400);
        // With no height of its own, the footer adds nothing to the sums below.
        report->section(QStringLiteral("GroupFooter1")).setHeight(0);
        ReportSection& detail = report->section(QStringLiteral("Detail"));
        detail.setHeight(800);
        detail.setCanShrink(true);
        addField(detail, QStringLiteral("label"), QStringLiteral("client"), 0, 0, 1000, 300);
        addField(detail, QStringLiteral("note"), QStringLiteral("note"), 0, 300, 1000, 500).setCanShrink(true);
        return report;
    };

    // A row shrinks to its lowest field: the label alone when the note is empty, the note
    // shrunk to its one line otherwise.
    auto tall = layout(20000, KeepNone);
    const ReportDocument all = ReportRun(*tall, QLocale::c()).execute();
    const QList<QRectF> labels = rectsOf(all, QStringLiteral("label"));
    const QList<QRectF> notes = rectsOf(all, QStringLiteral("note"));
    // Rows are counted from 0: row 1 has an empty note, so row 2 follows it after the label's 300
    // twips and not after the design height of 800.
    EXPECT_DOUBLE_EQ(labels.at(2).top() - labels.at(1).top(), 300);
    EXPECT_LT(notes.at(0).height(), 500);
    EXPECT_DOUBLE_EQ(labels.at(1).top(), notes.at(0).bottom());

    // A page that ends 100 twips below where B's header (400) would end: the header fits, its
    // first row does not. Kept with its first row, the header moves to the next page too.
    const double pageHeight = labels.at(3).top() + 300 + 400 + 100 + 200;
    // labels.at(3) is A's last row, 300 high with its note empty. After it come B's header of 400,
    // the 100 twips to spare and the bottom margin of 200. B's row needs its label's 300 at least,
    // so it can't stand in the 100 that are left.
    for (int keep : {KeepNone, KeepFirstDetail}) {
        auto report = layout(pageHeight, keep);
        const ReportDocument doc = ReportRun(*report, QLocale::c()).execute();
        // Without the rule B's header stays alone at the foot of the first page; with
        // KeepFirstDetail it goes over with its row.
        EXPECT_EQ(pagesOf(doc, QStringLiteral("hClient")), (QList<int>{0, keep == KeepNone ? 0 : 1})) << keep;
        EXPECT_EQ(pagesOf(doc, QStringLiteral("label")), (QList<int>{0, 0, 0, 0, 1})) << keep;   // the row moved whole
    }
}

// A form that breaks the page before every row of more than one piece, and fits its row's
// fields to the section's final height.
struct BreakingForm : ReportHandlers {
    void sectionEvent(ReportRun& run, ReportSection& section, SectionEvent event) override
    {
        if (section.objectName() != QLatin1String("Detail"))
            return;
        // Comes before the row is placed, so the break can still act on it. It is switched both
        // ways on each row, so that a row of one piece doesn't take over the setting of the row
        // before.
        if (event == SectionEvent::Format)
            run.report().controlAs<PageBreak>(QStringLiteral("PageBreak1")).setEnabled(run.field(QStringLiteral("qty")).toInt() > 1);
        // By now growing and shrinking are done and section.height() is final, while a change to a
        // control still reaches the print: 300 - 15 = 285.
        if (event == SectionEvent::BeforePrint)
            for (ReportControl* c : section.controls())
                if (c->kind() == ControlKind::Field)
                    c->setHeight(section.height() - 15);
    }
};

TEST(ReportRun, APageBreakSwitchedByAnEventStartsAPage)
{
    auto report = smallReport(salesRows(), 6000, 20000);
    ReportSection& detail = report->section(QStringLiteral("Detail"));
    // Placed at the very top, the break sends the whole row to the new page and leaves no part of
    // it behind.
    detail.add<PageBreak>(QStringLiteral("PageBreak1")).setTop(0);
    addField(detail, QStringLiteral("item"), QStringLiteral("item"), 0, 0, 1000, 200);
    BreakingForm form;
    ReportRun run(*report, QLocale::c());
    run.addHandlers(form);
    const ReportDocument doc = run.execute();

    // qty 2 1 3 1 2 1: a new page before pen, pad and cap (not before the first row).
    EXPECT_EQ(pagesOf(doc, QStringLiteral("item")), (QList<int>{0, 0, 1, 1, 2, 2}));
    for (const QRectF& r : rectsOf(doc, QStringLiteral("item")))
        EXPECT_DOUBLE_EQ(r.height(), 300 - 15);
    // The height set in BeforePrint holds for the one print, and the design height comes back
    // afterwards.
    EXPECT_DOUBLE_EQ(report->control(QStringLiteral("item")).height(), 200);   // only for that print
}

struct TocForm : ReportHandlers {
    void sectionEvent(ReportRun& run, ReportSection& section, SectionEvent event) override
    {
        // The backslash parts the levels, so "Clients\A" is an entry A below an entry Clients. The
        // entry is added while the header is being formatted, before its final place is known.
        if (section.objectName() == QLatin1String("GroupHeader1") && event == SectionEvent::Format)
            run.addTocEntry(QStringLiteral("Clients\\") + run.field(QStringLiteral("client")).toString());
    }
};

TEST(ReportRun, TableOfContentsEntriesOpenLevelsAndPointWhereTheirSectionPrints)
{
    auto report = groupedReport();
    report->section(QStringLiteral("GroupFooter1")).setNewPage(NewPageAfter);
    TocForm form;
    ReportRun run(*report, QLocale::c());
    run.addHandlers(form);
    const ReportDocument doc = run.execute();

    struct Entry {
        QString text;
        int level;
        int page;
    };
    // Three calls give four entries. "Clients" is opened by the first and shared by the other two,
    // and it keeps the page of the first client.
    const QList<Entry> expected = {{"Clients", 0, 0}, {"A", 1, 0}, {"B", 1, 1}, {"C", 1, 2}};
    ASSERT_EQ(doc.toc.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(doc.toc.at(i).text, expected.at(i).text);
        EXPECT_EQ(doc.toc.at(i).level, expected.at(i).level) << i;
        EXPECT_EQ(doc.toc.at(i).page, expected.at(i).page) << i;
    }
    // Entry 2 is B, and 200 is the top margin.
    EXPECT_DOUBLE_EQ(doc.toc.at(2).y, 200);   // B's header starts its page
}

TEST(ReportRun, ScriptedLayoutSeesTheEventsInTheirOrder)
{
    // Two rows of one client give a single group, so each section except Detail prints once.
    auto rows = std::make_shared<TableRows>(QStringList{QStringLiteral("client"), QStringLiteral("item")},
                                            QList<QVariantList>{{"A", "pen"}, {"A", "ink"}});
    auto report = smallReport(rows, 6000, 20000);
    report->addSection(SectionType::ReportHeader, QStringLiteral("ReportHeader"));
    report->addSection(SectionType::PageHeader, QStringLiteral("PageHeader"));
    report->addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("client"));
    report->addSection(SectionType::PageFooter, QStringLiteral("PageFooter"));
    // The label collects the script's log. Its caption is set in ReportEnd, when the pages are
    // already printed, so the test reads it from the layout and not from the document.
    addLabel(report->addSection(SectionType::ReportFooter, QStringLiteral("ReportFooter")), QStringLiteral("Log"), QString(), 0);
    // The script makes its section handlers in a loop, as global functions named after section and
    // event, which is how the run finds them. Each Format entry also notes the current item, so
    // the log shows which row the fields hold at that time.
    report->setScript(QStringLiteral(R"(
var log = [];
function note(what) { log.push(what); }
function ActiveReport_ReportStart() { note("ReportStart"); }
function ActiveReport_DataInitialize() { note("DataInitialize"); rpt.AddField("Position"); }
function ActiveReport_FetchData(eof) { note("FetchData " + rpt.Fields("item")); }
function ActiveReport_PageStart() { note("PageStart " + rpt.PageNumber); }
function ActiveReport_ReportEnd() { note("ReportEnd"); Log.Caption = log.join(", "); }
var sections = ["ReportHeader", "PageHeader", "GroupHeader1", "Detail", "GroupFooter1", "PageFooter", "ReportFooter"];
sections.forEach(function (s) {
    this[s + "_Format"] = function () { note(s + " Format " + rpt.Fields("item")); };
    this[s + "_BeforePrint"] = function () { note(s + " BeforePrint"); };
    this[s + "_AfterPrint"] = function () { note(s + " AfterPrint"); };
}, this);
)"));
    ReportRun(*report, QLocale::c()).execute();

    const QStringList printed = {"ReportHeader", "PageHeader"};
    // The first row is fetched before the first page starts, which is why even the report header
    // can show "pen".
    QStringList expected = {"ReportStart", "DataInitialize", "FetchData pen", "PageStart 1"};
    // Every section goes through the same three steps, and the item is noted only in the first of
    // them.
    auto section = [&expected](const QString& s, const QString& item) {
        expected << s + " Format " + item << s + " BeforePrint" << s + " AfterPrint";
    };
    // The report header comes before the page header on the first page.
    section("ReportHeader", "pen");
    section("PageHeader", "pen");
    section("GroupHeader1", "pen");
    section("Detail", "pen");
    // The next row is fetched only after the current one is printed.
    expected << "FetchData ink";
    section("Detail", "ink");
    section("GroupFooter1", "ink");   // the fields still hold the group's last row
    // The rows are used up by now, and the fields go on holding the last one.
    section("ReportFooter", "ink");
    // The page footer comes after the report footer because it is printed when the page is closed.
    section("PageFooter", "ink");
    expected << "ReportEnd";
    // The entries are joined with ", " and none of them contains it, so splitting gives the same
    // list back.
    EXPECT_EQ(str(report->controlAs<Label>(QStringLiteral("Log")).caption().split(", ")), str(expected));
}

TEST(ReportRun, AScriptErrorStopsTheRunWithOneErrorNamingTheLayoutAndLine)
{
    struct Case {
        const char* script;
        const char* line;
        const char* words;
    };
    // The cases cover an undefined name, a script that can't be parsed, an error thrown by the
    // script itself, and names that the report doesn't have. Lines are counted from 1 within the
    // script: the undefined name in the first case stands on its third line.
    const QList<Case> cases = {
        {"function Detail_Format() {\n  var a = 1;\n  nothing.here = 2;\n}", "3", "nothing"},
        {"var ok = 1;\nfunction (", "2", ""},
        {"function ActiveReport_FetchData() {\n  throw new Error('refused');\n}", "2", "refused"},
        {"function Detail_Format() { rpt.Control('NoSuchControl'); }", "1", "NoSuchControl"},
        {"function Detail_Format() { rpt.Fields('no_such_field'); }", "1", "no_such_field"},
    };
    for (const Case& c : cases) {
        auto report = groupedReport();
        report->setObjectName(QStringLiteral("InvoiceLayout"));
        report->setScript(QString::fromUtf8(c.script));
        try {
            ReportRun(*report, QLocale::c()).execute();
            ADD_FAILURE() << c.script << ": no error";
        } catch (const Error& e) {
            // All kinds of script fault share one message number; the line and the words in the
            // text tell them apart.
            EXPECT_EQ(e.number(), Msg::ReportScriptFailed) << c.script;
            EXPECT_TRUE(e.description().contains(QLatin1String("InvoiceLayout"))) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QStringLiteral("line %1:").arg(QLatin1String(c.line)))) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QLatin1String(c.words))) << e.description().toStdString();
        }
    }
}

TEST(ReportRun, AScriptReachesOnlyWhatItIsGiven)
{
    auto report = groupedReport();
    // An object of the host, given to the script under the name VBCode. Its object name is what
    // the script reads back to show that it reached this very object.
    QObject vbCode;
    vbCode.setObjectName(QStringLiteral("functions"));
    addLabel(report->addSection(SectionType::ReportFooter, QStringLiteral("ReportFooter")), QStringLiteral("Seen"), QString(), 0);
    // Four names of wider script environments must be undefined, and the script's try to destroy a
    // section must throw, which adds "kept". ReportStart comes before any printing, so the caption
    // set there shows up in the report footer.
    report->setScript(QStringLiteral(R"(
function ActiveReport_ReportStart() {
    var seen = [typeof XMLHttpRequest, typeof require, typeof Qt, typeof console, typeof VBCode, VBCode.objectName];
    try { Detail.destroy(); } catch (e) { seen.push("kept"); }
    Seen.Caption = seen.join(" ");
}
)"));
    ReportRun run(*report, QLocale::c());
    // Has to come before execute(), as ReportStart already uses the name. The run gets a pointer,
    // so vbCode must outlive it.
    run.addScriptObject(QStringLiteral("VBCode"), &vbCode);
    const ReportDocument doc = run.execute();
    EXPECT_EQ(str(textsOf(doc, QStringLiteral("Seen"))), str(QStringList{"undefined undefined undefined undefined object functions kept"}));
    // The word "kept" shows only that the call threw; this shows that the section is still there.
    EXPECT_NE(report->findSection(QStringLiteral("Detail")), nullptr);
}

// A field of the row starts every row empty, so a row whose step did not fill it shows nothing
// rather than the row before's figure; a field of the run keeps its value from row to row.
TEST(ReportRun, RowFieldsStartEveryRowEmptyRunFieldsKeepTheirValue)
{
    auto report = groupedReport();
    ReportSection& detail = report->section(QStringLiteral("Detail"));
    // Both fields are bound to names that the rows lack. The handlers below add them when the data
    // is set up; otherwise the run would stop with a missing field.
    addField(detail, QStringLiteral("ofRow"), QStringLiteral("ofRow"), 2000);
    addField(detail, QStringLiteral("ofRun"), QStringLiteral("ofRun"), 3000);
    struct FirstRowOnly : ReportHandlers {
        void dataInitialize(ReportRun& run) override
        {
            run.addRowField(QStringLiteral("ofRow"));
            run.addField(QStringLiteral("ofRun"));
            // A name the rows have stays their column.
            run.addRowField(QStringLiteral("amount"));
        }
        void fetchData(ReportRun& run) override
        {
            // Only the first row fills the two fields, so what the other five print depends on the
            // kind of field alone.
            if (run.row() != 0)
                return;
            run.setField(QStringLiteral("ofRow"), 7);
            run.setField(QStringLiteral("ofRun"), 7);
        }
    } handlers;
    ReportRun run(*report, QLocale::c());
    run.addHandlers(handlers);
    const ReportDocument doc = run.execute();
    // The row field prints 7 once and is then empty for five rows; the run field repeats its 7 on
    // all six.
    EXPECT_EQ(textsOf(doc, QStringLiteral("ofRow")), (QStringList{"7", "", "", "", "", ""}));
    EXPECT_EQ(textsOf(doc, QStringLiteral("ofRun")), (QStringList{"7", "7", "7", "7", "7", "7"}));
    // Had the third call above replaced the column with an empty row field, the amounts would be
    // gone here.
    EXPECT_EQ(textsOf(doc, QStringLiteral("amount")), kAllAmounts);
}

TEST(ReportRun, MissingNamesAreErrorsThatNameTheReport)
{
    auto report = groupedReport();
    struct Case {
        const char* what;
        std::function<void()> call;
        int number;
    };
    // The calls are kept as functions so that each one throws inside the try block below. Asking
    // Detail for hClient fails although the report has that control, because a section looks only
    // among its own. HCLIENT is refused in Detail because names are unique in the whole report,
    // whatever their case. The last case changes the report, so it stands at the end.
    const QList<Case> cases = {
        {"section", [&] { report->section(QStringLiteral("GroupHeader9")); }, Msg::ReportNameMissing},
        {"control", [&] { report->control(QStringLiteral("txtNothing")); }, Msg::ReportNameMissing},
        {"control of a section", [&] { report->section(QStringLiteral("detail")).control(QStringLiteral("hClient")); }, Msg::ReportNameMissing},
        {"name taken", [&] { report->section(QStringLiteral("Detail")).add<Label>(QStringLiteral("HCLIENT")); }, Msg::ReportNameTaken},
        {"bound to a missing field", [&] {
             // Binding to an unknown column is accepted here; the error comes when the report is
             // run.
             addField(report->section(QStringLiteral("Detail")), QStringLiteral("bad"), QStringLiteral("no_column"), 0);
             ReportRun(*report, QLocale::c()).execute();
         }, Msg::ReportFieldMissing},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), c.number) << c.what;
            EXPECT_TRUE(e.description().contains(QLatin1String("TestReport"))) << c.what;
        }
    }
    // Names are found without regard to letter case.
    EXPECT_EQ(&report->control(QStringLiteral("HCLIENT")), report->findControl(QStringLiteral("hClient")));
}

TEST(ReportRun, ABarcodeThatCannotHoldItsCodeStopsTheRunNamingTheControlAndTheCode)
{
    // The first code has 13 digits and a right check digit: 24 from the odd places plus 3 x 31
    // from the even ones makes 117, and 3 more reaches 120. The second has only 8 digits, too few
    // for EAN-13.
    auto rows = std::make_shared<TableRows>(QStringList{QStringLiteral("code")}, QList<QVariantList>{{"4601234567893"}, {"46012345"}});
    auto report = smallReport(rows);
    Barcode& code = report->section(QStringLiteral("Detail")).add<Barcode>(QStringLiteral("Barcode1"));
    code.setDataField(QStringLiteral("code"));
    code.setStyle(EAN_13);
    try {
        ReportRun(*report, QLocale::c()).execute();
        ADD_FAILURE() << "printed";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), Msg::ReportBarcodeInvalid);
        EXPECT_TRUE(e.description().contains(QLatin1String("Barcode1")));
        EXPECT_TRUE(e.description().contains(QLatin1String("46012345")));
    }
}

// A form that feeds its sub-report with the lines of each client, as printed forms attach and
// feed theirs.
struct SubReportForm : ReportHandlers {
    // The same sub-report that is attached to the place in the layout, so rows set here are the
    // ones it prints next.
    std::shared_ptr<Report> sub;
    void sectionEvent(ReportRun& run, ReportSection& section, SectionEvent event) override
    {
        // The rows have to be in place while the header is being formatted, because the
        // sub-report's height decides how far the header grows.
        if (section.objectName() != QLatin1String("GroupHeader1") || event != SectionEvent::Format)
            return;
        const QString client = run.field(QStringLiteral("client")).toString();
        // A new set of rows for each client, so that each print of the sub-report starts from a
        // first row.
        auto lines = std::make_shared<TableRows>(QStringList{QStringLiteral("line")});
        // Three lines for B and one for each other client, so only B's header should differ in
        // height.
        for (int i = 1; i <= (client == QLatin1String("B") ? 3 : 1); ++i)
            lines->append({client + QString::number(i)});
        sub->dataControl()->setRows(lines);
    }
};

TEST(ReportRun, ASubReportPrintsItsOwnRowsInsideItsSectionWhichGrows)
{
    auto report = groupedReport();
    ReportSection& header = report->section(QStringLiteral("GroupHeader1"));
    header.setHeight(300);
    // With the rows hidden, only headers and footers take up room, and distances between clients
    // can be worked out from those.
    report->section(QStringLiteral("Detail")).setVisible(false);
    SubReport& place = header.add<SubReport>(QStringLiteral("SubReport1"));
    // The place has no height and lies on the lower edge of the 300 twip header, so all the room
    // for the lines comes from growing.
    place.setRect(QRectF(1000, 300, 3000, 0));
    SubReportForm form;
    // Made without rows; the form supplies them before each print.
    form.sub = smallReport(nullptr);
    form.sub->section(QStringLiteral("Detail")).setHeight(250);
    addField(form.sub->section(QStringLiteral("Detail")), QStringLiteral("line"), QStringLiteral("line"), 0, 0, 1000, 250);
    place.attach(form.sub);
    ReportRun run(*report, QLocale::c());
    run.addHandlers(form);
    const ReportDocument doc = run.execute();

    // The lines of the sub-report stand among the items of the main document's pages, so they are
    // found by name like any other control.
    EXPECT_EQ(str(textsOf(doc, QStringLiteral("line"))), str((QStringList{"A1", "B1", "B2", "B3", "C1"})));
    const QList<QRectF> clients = rectsOf(doc, QStringLiteral("hClient"));
    const QList<QRectF> lines = rectsOf(doc, QStringLiteral("line"));
    // The page's margin plus the left edge of the place. The sub-report adds no margin of its own.
    EXPECT_DOUBLE_EQ(lines.at(0).left(), 200 + 1000);
    EXPECT_DOUBLE_EQ(lines.at(0).top(), clients.at(0).top() + 300);
    // B's three lines make its header 300 + 3 x 250 high, so C's starts below them and B's footer.
    const double footer = report->section(QStringLiteral("GroupFooter1")).height();
    // B's header takes 300 + 750 = 1050 twips, and the footer's height is added as the layout has
    // it.
    EXPECT_DOUBLE_EQ(clients.at(2).top(), clients.at(1).top() + 300 + 3 * 250 + footer);
}

} // namespace
} // namespace orv::report::test
