/*
 * Runs reports through the report engine on a test database and checks the pages it hands over,
 * the query text it leaves in a file and the messages it gives. A recording output takes the place
 * of windows and printers, and the fixture builds one engine over it for a test. The reports are
 * shipped ones, or layouts that a test saves in the temporary folder and lists in the local
 * reports database; either way the engine finds them by number. What is recorded piles up within a
 * test, so a test that runs several reports clears the lists or counts on from the earlier runs.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <functional>

#include "db/query_runner.h"
#include "lang/message_ids.h"
#include "platform/report/display_list.h"
#include "platform/report/drawing_controls.h"
#include "platform/report/flow_controls.h"
#include "platform/report/layout_xml.h"
#include "platform/report/report.h"
#include "platform/report/report_section.h"
#include "platform/report/text_controls.h"
#include "reports/new_user_layout.h"
#include "reports/report_on_air.h"
#include "reports/gui/report_viewer.h"
#include "reports/gui/report_viewer_window.h"
#include "reports/user_data.h"
#include "support/main_schema_fixture.h"
#include "workstation/local_params.h"

namespace orv::test {
namespace {

// Keeps what the engine hands over, so that a test can tell whether a run was shown, printed or
// sent to the comparison of rests. It knows a single printer, "Label printer".
struct Recorded : ReportOutput {
    QList<ReportShown> shown;
    int printed = 0;
    QList<SqlStatement> compared;
    QList<int> comparedVariants;
    void show(const ReportShown& s) override { shown << s; }
    bool print(const report::ReportDocument&, const QString&) override
    {
        // Only counted; the true tells the engine that the print went through.
        ++printed;
        return true;
    }
    void compareRests(const SqlStatement& q, int variant) override
    {
        compared << q;
        comparedVariants << variant;
    }
    std::optional<QString> installedPrinter(const QString& name) override
    {
        // Other names give nullopt, which is how a layout that names a missing printer is tried
        // out.
        return name == QLatin1String("Label printer") ? std::optional<QString>(name) : std::nullopt;
    }
    std::optional<QSizeF> printerPaper(const QString& name) override
    {
        // The width of 3000 turns up again as the page width of the layout that names this
        // printer.
        return name == QLatin1String("Label printer") ? std::optional<QSizeF>(QSizeF(3000, 2000)) : std::nullopt;
    }
};

// Every text the pages print, in order.
QStringList printedTexts(const report::ReportDocument& doc)
{
    // Items without text, such as pictures, are left out, so counting a name in the result counts
    // the places where it is printed.
    QStringList out;
    for (const report::ReportPage& page : doc.pages)
        for (const report::DisplayItem& item : page.items)
            if (!item.text.isEmpty())
                out << item.text;
    return out;
}

// A shop with two goods and one document of three lines. Milk stands on two of the lines, so a
// form of this document names it twice and bread once.
class ReportLaunch : public MainSchemaTest {
protected:
    void SetUp() override
    {
        MainSchemaTest::SetUp();
        // The base function returns on its own when it skips or fails, so the rows below must not
        // be added without this check.
        if (IsSkipped() || HasFatalFailure())
            return;
        shop = addDepartment(QStringLiteral("Shop"));
        milk = addRow(QStringLiteral("tovar"), QStringLiteral("tovar_number"), {{QStringLiteral("tovar_name"), QStringLiteral("Milk")}});
        bread = addRow(QStringLiteral("tovar"), QStringLiteral("tovar_number"), {{QStringLiteral("tovar_name"), QStringLiteral("Bread")}});
        // The quantities 2.5, 3 and 0 are a fraction, a whole number and nothing, which the test
        // of the labels needs.
        doc = addDocument(0, {{milk, 2.5, 10}, {bread, 3, 4}, {milk, 0, 10}});
        engine = std::make_unique<ReportEngine>(ctx(), output);
    }

    struct Line {
        int tovar;
        double kol;
        double price;
    };
    // Stores a document of the given type at the shop. The quantity after is one more and the
    // price after is double, so a result shows which of the two prices it was taken from. All
    // documents share the doc_number 7; tests tell them apart by the returned nakl_number.
    int addDocument(int type, const QList<Line>& lines)
    {
        const int n = addRow(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                             {{QStringLiteral("nakl_type"), type}, {QStringLiteral("point1_number"), shop}, {QStringLiteral("doc_number"), 7}});
        for (const Line& l : lines)
            addRow(QStringLiteral("list"), QStringLiteral("list_number"),
                   {{QStringLiteral("nakl_number"), n}, {QStringLiteral("tovar_number"), l.tovar}, {QStringLiteral("kol"), l.kol},
                    {QStringLiteral("cena_rozn"), l.price}, {QStringLiteral("kol_after"), l.kol + 1}, {QStringLiteral("cena_rozn_after"), l.price * 2}});
        return n;
    }
    // A user's layout file listed as the only variant of a new report.
    int addUserReport(const QString& file, const QString& userData, const QString& dataSource = QString(), const QString& script = QString(),
                      const std::function<void(report::ReportSection&)>& moreInDetail = {})
    {
        // Builds the layout in memory, saves it as a file and then lists that file as a report.
        // With userData empty, the SQL in dataSource is what the report runs.
        report::Report r(QStringLiteral("UserLayout"));
        r.setDocumentName(QStringLiteral("User report"));
        r.setUserData(userData);
        r.setScript(script);
        report::ReportSection& detail = r.addSection(report::SectionType::Detail, QStringLiteral("Detail"));
        detail.setHeight(300);
        detail.add<report::DataControl>(QStringLiteral("DataControl1")).setSource(dataSource);
        detail.add<report::Field>(QStringLiteral("fldName")).setDataField(QStringLiteral("tovar_name"));
        detail.add<report::Label>(QStringLiteral("lblWords"));
        // Lets a test put further controls in the section before the layout is saved; a control
        // added later would not be in the file.
        if (moreInDetail)
            moreInDetail(detail);
        const QString path = QDir(tempPath()).filePath(file);
        report::saveLayout(r, path);
        Connection& reports = ctx().local(LocalDatabase::Reports);
        // The default variant 1 has to match the vid_rep of the row added to report_call below, or
        // the launch would find no variant to run.
        reports.execute(QStringLiteral("insert into reports (report_name, def_value) values (?, 1)"), {file});
        // Reads back the number given to the new row as the highest one, which holds as long as
        // new reports are numbered upwards.
        Cursor q = reports.query(QStringLiteral("select max(report_number) from reports"));
        q.next();
        const int number = q.value(0).toInt();
        // Marks the variant as a user's report and points it to the saved file.
        reports.execute(QStringLiteral("insert into report_call (report_number, vid_rep, user_report, path_to_report) values (?, 1, 1, ?)"), {number, path});
        return number;
    }
    QString repSql() const
    {
        QFile f(engine->repSqlPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<none>");
    }
    int rows(const QString& table)
    {
        Cursor q = db().query(QStringLiteral("select count(*) from ") + table);
        q.next();
        return q.value(0).toInt();
    }
    // Asks for the whole of 2026. An empty condition adds no "where" to the query.
    ReportParams params(int number, const QString& condition = QString())
    {
        ReportParams p;
        p.number = number;
        p.start = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
        p.end = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59));
        p.addSql = condition;
        return p;
    }

    int shop = 0, milk = 0, bread = 0, doc = 0;
    // Declared before the engine that is built over it, so it is destroyed after the engine.
    Recorded output;
    std::unique_ptr<ReportEngine> engine;
};

TEST_P(ReportLaunch, ABuiltInFormShowsItsDocumentAndLeavesItsQueryInRepsql)
{
    // A filter condition left from an earlier report is not applied to a launched one.
    ctx().local(LocalDatabase::Filter).execute(QStringLiteral("insert into current_filter (field_name, field_value, incl_excl) values (4, 'Bread', 0)"));
    // This launch does more than run the report: it also stores the number as LastReport and
    // empties the filter, both checked below.
    ASSERT_TRUE(ReportFast(ctx(), *engine, params(3, QStringLiteral("nakl_number=%1").arg(doc))));
    ASSERT_EQ(output.shown.size(), 1);
    EXPECT_EQ(output.shown[0].caption, QStringLiteral("PI Report"));
    EXPECT_FALSE(output.shown[0].isUserReport);
    const QStringList texts = printedTexts(*output.shown[0].document);
    EXPECT_EQ(texts.count(QStringLiteral("Milk")), 2) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texts.count(QStringLiteral("Bread")), 1);
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("LastReport"), 0).toInt(), 3);
    Cursor f = ctx().local(LocalDatabase::Filter).query(QStringLiteral("select count(*) from current_filter"));
    f.next();
    EXPECT_EQ(f.value(0).toInt(), 0);
    Cursor stored = ctx().local(LocalDatabase::Reports).query(QStringLiteral("select sql_instruction from reports where report_number=3"));
    stored.next();
    // The stored query is wrapped as a subquery, so the condition can name its result columns. The
    // document number of the condition has become a bound parameter, seen here as "?".
    EXPECT_EQ(repSql(), QStringLiteral("select * from (") + stored.value(0).toString() + QStringLiteral(") Mysql where nakl_number = ?  order by nakl_number, list_number\r\n"));
    // Masks out the read bits of group and others; neither may be set on the query file.
    EXPECT_EQ(QFile(engine->repSqlPath()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(ReportLaunch, EveryShippedReportRunsOnTheEngine)
{
    // Makes the document's labels first, so that a report reading PriceShields has rows to print.
    PreparePriceShields(ctx(), doc);
    // The numbers are gathered before the first run, so no report is run halfway through this
    // cursor.
    QList<int> numbers;
    Cursor q = ctx().local(LocalDatabase::Reports).query(QStringLiteral("select report_number from reports order by report_number"));
    while (q.next())
        numbers << q.value(0).toInt();
    // Without a lower bound an empty list would let the loops below pass with nothing run.
    ASSERT_GE(numbers.size(), 20);
    for (int number : numbers)
        for (bool second : {false, true}) {
            // Cleared for every run, because the checks below expect the result of this one alone.
            ui().clear();
            output.shown.clear();
            output.compared.clear();
            ReportParams p = params(number);
            p.secondCurrency = second;
            engine->ReportOnAir(p);
            EXPECT_TRUE(ui().messages.isEmpty()) << number << (second ? " in the second currency: " : ": ") << ui().messages.value(0).text.toStdString();
            // Report 20 builds the comparison of rests between departments in its own window.
            if (number == 20) {
                EXPECT_EQ(output.compared.size(), 1);
                continue;
            }
            // Fatal on failure, since the first shown report is read next.
            ASSERT_EQ(output.shown.size(), 1) << number;
            EXPECT_FALSE(output.shown[0].document->pages.isEmpty()) << number;
        }
}

TEST_P(ReportLaunch, MissingReportsAndVariantsAreSaid)
{
    // Number 999 has no row in reports, while 998, added below, has a row but no variant; the two
    // give different messages.
    EXPECT_FALSE(ReportFast(ctx(), *engine, params(999)));
    ctx().local(LocalDatabase::Reports).execute(QStringLiteral("insert into reports (report_number, report_name) values (998, 'Bare')"));
    EXPECT_FALSE(ReportFast(ctx(), *engine, params(998)));
    // A default variant that no variant row has: the engine says so, and the launch reports it did not print.
    ctx().local(LocalDatabase::Reports).execute(QStringLiteral("update reports set def_value=5 where report_number=3"));
    EXPECT_FALSE(ReportFast(ctx(), *engine, params(3)));
    engine->ReportOnAir(params(0));
    // Four launches, three messages: one of them ends without a word.
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::ReportNotInList, Msg::ReportHasNoVariants, Msg::ReportNotInList}));
    // The message carries the number that was asked for as its first parameter.
    EXPECT_EQ(ui().messages[0].params.value(0).toInt(), 999);
    EXPECT_TRUE(output.shown.isEmpty());
    // None of these launches got as far as writing the query file.
    EXPECT_EQ(repSql(), QStringLiteral("<none>"));
}

TEST_P(ReportLaunch, ReportTwentyGoesToTheRestsComparison)
{
    // The shipped report 20 replaced by one whose query is known here.
    ctx().local(LocalDatabase::Reports).execute(QStringLiteral("delete from report_call where report_number=20"));
    ctx().local(LocalDatabase::Reports).execute(QStringLiteral("delete from reports where report_number=20"));
    ctx().local(LocalDatabase::Reports).execute(QStringLiteral("insert into reports (report_number, report_name, sql_instruction) values (20, 'Rests', 'select tovar_number from tovar')"));
    ctx().local(LocalDatabase::Reports).execute(QStringLiteral("insert into report_call (report_number, vid_rep) values (20, 0)"));
    engine->ReportOnAir(params(20));
    ASSERT_EQ(output.compared.size(), 1);
    // No condition and no sort were given, so the wrapped query ends right after its alias and a
    // blank.
    EXPECT_EQ(output.compared[0].sql, QStringLiteral("select * from (select tovar_number from tovar) Mysql "));
    EXPECT_EQ(output.comparedVariants, QList<int>{0});
    EXPECT_TRUE(output.shown.isEmpty());
    // The file is there but empty: the query went to the comparison and not into the file.
    EXPECT_EQ(repSql(), QString());
    // The next report runs as usual.
    engine->ReportOnAir(params(3, QStringLiteral("nakl_number=%1").arg(doc)));
    EXPECT_EQ(output.shown.size(), 1);
}

TEST_P(ReportLaunch, AUserLayoutRunsItsOwnSqlAndScript)
{
    // The script runs at the start of the report and writes 115 in words into the label, which is
    // read back from the report below.
    const QString script = QStringLiteral("function ActiveReport_ReportStart() { lblWords.Caption = VBCode.translateNumberEng(115); }");
    // Without UserData the data control's SQL runs, its ORDER BY taken as the sort.
    const int bare = addUserReport(QStringLiteral("bare.xml"), QString(), QStringLiteral("select tovar_name from tovar order by tovar_name desc"), script);
    engine->ReportOnAir(params(bare));
    ASSERT_EQ(output.shown.size(), 1);
    EXPECT_TRUE(output.shown[0].isUserReport);
    EXPECT_EQ(output.shown[0].caption, QStringLiteral("User report"));
    const QStringList texts = printedTexts(*output.shown[0].document);
    // Sorted by name downwards, Milk has to come before Bread; in rising order it would be the
    // other way round.
    EXPECT_LT(texts.indexOf(QStringLiteral("Milk")), texts.indexOf(QStringLiteral("Bread")));
    // The "order by" is cut out of the inner query and put after the wrapper. The blank that stood
    // before it stays inside the bracket, and the sort text keeps its own leading blank, which
    // gives the two blanks after "by".
    EXPECT_EQ(repSql(), QStringLiteral("select * from (select tovar_name from tovar ) Mysql  order by  tovar_name desc\r\n"));
    // The engine still holds the report after the run. The words end in a blank, which is part of
    // the expected text.
    EXPECT_EQ(engine->currentReport()->controlAs<report::Label>(QStringLiteral("lblWords")).caption(), QStringLiteral("One Hundred Fifteen "));

    // UserData's Sort By wins over the SQL's own order, and "0" sorts nothing.
    const int sorted = addUserReport(QStringLiteral("sorted.xml"), QStringLiteral("SQLString=select tovar_name from tovar order by tovar_name SQLString;Sort By=tovar_name desc;"));
    engine->ReportOnAir(params(sorted));
    // The SQL's own rising order is dropped here as well, and only the "desc" from UserData is
    // applied.
    EXPECT_EQ(repSql(), QStringLiteral("select * from (select tovar_name from tovar ) Mysql  order by tovar_name desc\r\n"));
    // The query runs wrapped, so a sort naming a column by its table sorts by the column.
    const int qualified = addUserReport(QStringLiteral("qualified.xml"), QString(),
                                        QStringLiteral("select t.tovar_name, t.tovar_number from tovar t order by t.tovar_name desc, \"t\".tovar_number"), script);
    engine->ReportOnAir(params(qualified));
    // Both t. and "t". are taken off, because the alias t is known only inside the bracket;
    // outside it the columns belong to Mysql. The "desc" stays with its column.
    EXPECT_EQ(repSql(), QStringLiteral("select * from (select t.tovar_name, t.tovar_number from tovar t ) Mysql  order by  tovar_name desc, tovar_number\r\n"));
    ASSERT_FALSE(output.shown.isEmpty());
    EXPECT_TRUE(ui().messages.isEmpty()) << ::testing::PrintToString(ui().numbers());
    // Several reports have been shown by now, so the last one is read.
    const QStringList qualifiedTexts = printedTexts(*output.shown.last().document);
    EXPECT_LT(qualifiedTexts.indexOf(QStringLiteral("Milk")), qualifiedTexts.indexOf(QStringLiteral("Bread")));
    const int unsorted = addUserReport(QStringLiteral("unsorted.xml"), QStringLiteral("SQLString=select tovar_name from tovar SQLString;Sort By=0;"));
    engine->ReportOnAir(params(unsorted));
    // A sort of "0" leaves no "order by" at all.
    EXPECT_EQ(repSql(), QStringLiteral("select * from (select tovar_name from tovar) Mysql \r\n"));
    EXPECT_TRUE(ui().messages.isEmpty());
}

// A user report's script that puts each goods item's picture on its row: the item whose file
// holds a picture shows it; a file that is gone or is no picture leaves its row without one, and
// the report runs on to its end with nothing said.
TEST_P(ReportLaunch, AGoodsPictureThatCannotBeLoadedLeavesItsRowWithoutOne)
{
    // A real picture file, for the one row that has to show an image.
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString picture = QDir(tempPath()).filePath(QStringLiteral("cheese.png"));
    ASSERT_TRUE(red.save(picture));
    // Named like a picture but holding plain text, so only reading its content can tell that it is
    // none.
    const QString text = QDir(tempPath()).filePath(QStringLiteral("honey.png"));
    QFile notAPicture(text);
    ASSERT_TRUE(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("no picture here");
    notAPicture.close();
    const struct {
        const char* name;
        QString file;
    } goods[] = {{"Cheese", picture}, {"Honey", text}, {"Salt", QDir(tempPath()).filePath(QStringLiteral("gone.png"))}};
    for (const auto& g : goods)
        addRow(QStringLiteral("tovar"), QStringLiteral("tovar_number"), {{QStringLiteral("tovar_name"), QLatin1String(g.name)}, {QStringLiteral("tov_picture"), g.file}});
    // The query asks for goods with a picture path, which keeps the fixture's Milk and Bread off
    // the report. The script runs as each row is laid out and sets the picture from that row's
    // goods number.
    const int n = addUserReport(
        QStringLiteral("pictures.xml"),
        QStringLiteral("SQLString=select tovar_number, tovar_name from tovar where tov_picture is not null order by tovar_name SQLString;"), QString(),
        QStringLiteral("function Detail_Format() { imgGoods.PictureData = VBCode.RptGetTovarPicture(rpt.Fields('tovar_number')); }"),
        [](report::ReportSection& detail) { detail.add<report::Picture>(QStringLiteral("imgGoods")).setLeft(3000); });
    ASSERT_TRUE(engine->ReportOnAir(params(n))) << ::testing::PrintToString(ui().numbers());
    EXPECT_TRUE(ui().messages.isEmpty()) << ::testing::PrintToString(ui().numbers());
    ASSERT_EQ(output.shown.size(), 1);
    // Each row's name and whether a picture is drawn beside it.
    QStringList names, pictured;
    // One picture control serves all rows, so Cheese's image could stay on for Honey and Salt. An
    // image counts for a name when their tops differ by less than 1 and it is not null.
    for (const report::ReportPage& page : output.shown[0].document->pages)
        for (const report::DisplayItem* name : page.findAll(QStringLiteral("fldName"))) {
            names << name->text;
            for (const report::DisplayItem* image : page.findAll(QStringLiteral("imgGoods")))
                if (qAbs(image->rect.top() - name->rect.top()) < 1 && !image->image.isNull())
                    pictured << name->text;
        }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Cheese"), QStringLiteral("Honey"), QStringLiteral("Salt")}));
    EXPECT_EQ(pictured, QStringList{QStringLiteral("Cheese")});
}

// The run's condition compares result columns with numbers as the engines compare them: a
// fraction against a whole-number column is a fraction on PostgreSQL as on SQLite.
TEST_P(ReportLaunch, AConditionComparesFractionsWithWholeNumberColumns)
{
    const int n = addUserReport(QStringLiteral("numbers.xml"), QStringLiteral("SQLString=select tovar_number, tovar_name from tovar SQLString;"));
    // With Milk as 1 and Bread as 2, the first condition reads "more than 0.5 and less than 1.5"
    // and gives Milk. Cut to whole numbers it would be "more than 0 and less than 1", which no row
    // meets.
    const struct {
        QString condition;
        QStringList names;
    } cases[] = {
        {QStringLiteral("tovar_number>%1.5 and tovar_number<%2.5").arg(milk - 1).arg(milk), {QStringLiteral("Milk")}},
        {QStringLiteral("tovar_number>%1.5").arg(milk), {QStringLiteral("Bread")}},
        {QStringLiteral("tovar_number=%1 or tovar_number=%2").arg(milk).arg(bread), {QStringLiteral("Milk"), QStringLiteral("Bread")}},
        {QStringLiteral("tovar_number=%1.0").arg(bread), {QStringLiteral("Bread")}},
        {QStringLiteral("tovar_number<-0.5"), {}},
    };
    for (const auto& c : cases) {
        output.shown.clear();
        // The last condition matches no goods, and the run still has to succeed and show its
        // report.
        ASSERT_TRUE(engine->ReportOnAir(params(n, c.condition))) << c.condition.toStdString() << ": " << ::testing::PrintToString(ui().numbers());
        ASSERT_EQ(output.shown.size(), 1);
        const QStringList texts = printedTexts(*output.shown[0].document);
        // Compares presence with expectation for both names, so goods that should be missing are
        // checked as well; an empty list asks for neither.
        for (const QString& name : {QStringLiteral("Milk"), QStringLiteral("Bread")})
            EXPECT_EQ(texts.contains(name), c.names.contains(name)) << c.condition.toStdString() << " " << name.toStdString();
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(ReportLaunch, AUserLayoutThatWritesIsRefusedAndChangesNothing)
{
    // Counted before the attempts, to be compared once all of them have run.
    const int before = rows(QStringLiteral("tovar"));
    int file = 0;
    // A plain delete, then two texts that hold a further statement. The second closes the
    // wrapper's bracket itself, puts the delete after it and opens a new bracket for the wrapper
    // to close. The third starts with a valid query that has a subquery of its own.
    for (const char* sql : {"delete from tovar", "select 1 as x) Mysql; delete from tovar; select * from (select 1 as x",
                            "select tovar_name from tovar where tovar_number in (select tovar_number from tovar); update tovar set tovar_name='x'"}) {
        // A new file and report for each text, so no attempt reuses the layout of the one before.
        const int n = addUserReport(QStringLiteral("writes%1.xml").arg(++file),
                                    QStringLiteral("SQLString=%1 SQLString;").arg(QLatin1String(sql)));
        ui().clear();
        engine->ReportOnAir(params(n));
        // Exactly one message for each text, and nothing shown.
        EXPECT_EQ(ui().messages.size(), 1) << sql;
        EXPECT_TRUE(output.shown.isEmpty()) << sql;
    }
    EXPECT_EQ(rows(QStringLiteral("tovar")), before);
    // The update would leave the number of rows as it was, so its trace is looked for by the name
    // it would have written.
    Cursor q = db().query(QStringLiteral("select count(*) from tovar where tovar_name='x'"));
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST_P(ReportLaunch, ANewLayoutRunsOnceItHasSqlAndKeepsNoConnection)
{
    // A new layout starts with its report name in UserData but without a variant name, and it is
    // given its SQL only below.
    std::unique_ptr<report::Report> layout = newUserLayout(QStringLiteral("Stock by shop"));
    QString userData = layout->userData();
    EXPECT_EQ(readReportUserData(userData, UserDataKey::ReportName), QStringLiteral("Stock by shop"));
    EXPECT_FALSE(readReportUserData(userData, UserDataKey::ReportVidName).isValid());
    layout->dataControl()->setSource(QStringLiteral("select tovar_name from tovar"));
    const QString path = QDir(tempPath()).filePath(QStringLiteral("new.xml"));
    report::saveLayout(*layout, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    // Looks for the connection both ways: by the usual key of a connection string and by the test
    // database's own string in full.
    EXPECT_FALSE(xml.contains("Provider=")) << "the layout holds a connection string";
    EXPECT_FALSE(xml.contains(database().connectionString().toUtf8()));

    Connection& reports = ctx().local(LocalDatabase::Reports);
    // Listed by hand under a fixed number, with the default variant 1 that the next row provides.
    reports.execute(QStringLiteral("insert into reports (report_number, report_name, def_value) values (700, 'Stock by shop', 1)"));
    reports.execute(QStringLiteral("insert into report_call (report_number, vid_rep, user_report, path_to_report) values (700, 1, 1, ?)"), {path});
    engine->ReportOnAir(params(700));
    ASSERT_EQ(output.shown.size(), 1) << ui().messages.value(0).text.toStdString();
    // The SQL comes from the data control and has no order of its own, so the wrapped query ends
    // without a sort.
    EXPECT_EQ(repSql(), QStringLiteral("select * from (select tovar_name from tovar) Mysql \r\n"));
}

TEST_P(ReportLaunch, ALayoutFileThatIsNotALayoutIsSaid)
{
    const int n = addUserReport(QStringLiteral("gone.xml"), QString());
    // The report stays listed while its file is replaced by plain text under the same name, so the
    // run fails only when it loads the layout.
    QFile(QDir(tempPath()).filePath(QStringLiteral("gone.xml"))).remove();
    QFile junk(QDir(tempPath()).filePath(QStringLiteral("gone.xml")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a layout");
    junk.close();
    engine->ReportOnAir(params(n));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ReportLayoutNotLoadable});
    EXPECT_EQ(repSql(), QString());
}

TEST_P(ReportLaunch, ThePrintersOwnPaperAndTheProgressOfManyRows)
{
    // Enough rows to pass the thousand at which the status bar shows a count.
    db().execute(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<1100) insert into tovar (tovar_name) select 'Item' from n"));
    const int n = addUserReport(QStringLiteral("labels.xml"), QStringLiteral("SQLString=select tovar_name from tovar SQLString;SelectedPrinter=Label printer;"));
    // Names a printer that the output does not know; its query asks for a single goods number to
    // keep the run short.
    const int other = addUserReport(QStringLiteral("other.xml"), QStringLiteral("SQLString=select tovar_name from tovar where tovar_number=1 SQLString;SelectedPrinter=Gone;"));
    // Both files are loaded again to give them a non-standard paper size, so a change made by the
    // engine can be told from the layout's own value.
    for (const QString& file : {QStringLiteral("labels.xml"), QStringLiteral("other.xml")}) {
        report::Report r;
        report::loadLayout(r, QDir(tempPath()).filePath(file));
        r.pageSettings()->setPaperSize(report::kPaperNonStandard);
        report::saveLayout(r, QDir(tempPath()).filePath(file));
    }
    engine->ReportOnAir(params(n));
    const report::PageSettings& page = *engine->currentReport()->pageSettings();
    // The layout takes on the printer's paper: the size turns into user-defined and the width
    // becomes the 3000 that the output reports.
    EXPECT_EQ(page.paperSize(), report::kPaperUserDefined);
    EXPECT_EQ(page.paperWidth(), 3000);
    EXPECT_TRUE(ui().statusTexts.contains(QStringLiteral("Reading Data Records Affected:1000"))) << ui().statusTexts.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(ui().progressVisible);
    // Without a printer of that name the layout keeps its paper.
    engine->ReportOnAir(params(other));
    EXPECT_EQ(engine->currentReport()->pageSettings()->paperSize(), report::kPaperNonStandard);
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(ReportLaunch, DirectPrintDoesNotShow)
{
    ReportParams p = params(3, QStringLiteral("nakl_number=%1").arg(doc));
    // The run then ends in the output's print and not in its show.
    p.directPrint = true;
    engine->ReportOnAir(p);
    EXPECT_EQ(output.printed, 1);
    EXPECT_TRUE(output.shown.isEmpty());
}

// The viewer as the commands reach it: the report on view, a search, the printer the layout
// names, and the same report run again as it was asked for.
TEST_P(ReportLaunch, TheViewerWindowFindsPrintsAndRunsItsReportAgain)
{
    const QString condition = QStringLiteral("nakl_number=%1").arg(doc);
    engine->ReportOnAir(params(3, condition));
    ASSERT_EQ(output.shown.size(), 1);
    // Shares the test's engine, so a report run again from the window lands in the same recorder.
    ReportViewerWindow window(ctx(), *engine, nullptr);
    EXPECT_FALSE(window.hasReport());
    window.showWindow();
    // The recorder opens no window, so the report it kept is put into the viewer by hand.
    widgetOf<ReportViewer>(window).setReport(output.shown[0]);
    ASSERT_TRUE(window.hasReport());
    EXPECT_GE(window.pageCount(), 1);
    EXPECT_FALSE(window.isUserReport());
    window.find(QStringLiteral("no such text anywhere"));
    // A search without a match leaves the view on the first page, which is 0.
    EXPECT_EQ(window.currentPage(), 0);
    // A printer the computer does not have is told by name, and nothing fails.
    window.setReportPrinter(QStringLiteral("Printer that is not here"));
    EXPECT_EQ(window.printerDeviceName(), QStringLiteral("Printer that is not here"));
    window.printNow();
    // Fatal on failure, as the parameters of the first message are read next. Only the print gives
    // a message; setting the name before it gives none.
    ASSERT_EQ(ui().numbers(), QList<int>{Msg::ReportPrinterMissing});
    EXPECT_EQ(ui().messages[0].params.value(0), QStringLiteral("Printer that is not here"));
    // Goes through the engine once more, so a second report is recorded with the number and the
    // condition of the first.
    window.rerun();
    ASSERT_EQ(output.shown.size(), 2);
    EXPECT_EQ(output.shown[1].params.number, 3);
    EXPECT_EQ(output.shown[1].params.addSql, condition);
    window.unloadWindow();
}

TEST_P(ReportLaunch, LabelsFollowTheQuantitiesAndAreMadeOnce)
{
    // Type 4 has to take its price from after the change, type 5 from before it. The quantity
    // 1.000001 is just above one.
    const int revaluation = addDocument(4, {{milk, 1, 10}});
    const int correction = addDocument(5, {{bread, 1.000001, 4}});
    // Made twice on purpose: had the second pass added labels, the lists below would be twice as
    // long.
    for (int i = 0; i < 2; ++i)
        for (int d : {doc, revaluation, correction})
            PreparePriceShields(ctx(), d);
    // Sorted by the label's own number, the prices come in the order in which the labels were
    // made, which is the order of the document's lines.
    auto labels = [&](int d) {
        QList<double> prices;
        Cursor q = db().query(QStringLiteral("select cena_rozn from PriceShields where nakl_number=? order by PriceShieldsId"), {d});
        while (q.next())
            prices << q.value(0).toDouble();
        return prices;
    };
    // 2.5 gives 3 labels, 3 gives 3 and 0 gives 1.
    EXPECT_EQ(labels(doc), (QList<double>{10, 10, 10, 4, 4, 4, 10}));
    // One label at 20, the doubled price after the change, and not at the old 10.
    EXPECT_EQ(labels(revaluation), (QList<double>{20}));
    // The tiny excess over one makes a second label, and both carry the price 4 and not the 8
    // after.
    EXPECT_EQ(labels(correction), (QList<double>{4, 4}));
    // There is no document 0, and the call throws instead of making nothing.
    EXPECT_THROW(PreparePriceShields(ctx(), 0), Error);

    // The name picks the report here, so the number in the parameters is left at 0.
    ReportFastByName(ctx(), *engine, QStringLiteral("barcodes from document"), params(0, QStringLiteral("nakl_number=%1").arg(doc)));
    ASSERT_EQ(output.shown.size(), 1);
    // Milk's two lines give 3 + 1 labels, each printed with its name.
    EXPECT_EQ(printedTexts(*output.shown[0].document).count(QStringLiteral("Milk")), 4);
}

ORV_ON_BOTH_ENGINES(ReportLaunch);

} // namespace
} // namespace orv::test
