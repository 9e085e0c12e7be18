/*
 * Carries a report layout through its whole life: built by hand, saved, loaded, previewed,
 * replaced and dropped, with its query checked against a real database. Layouts are compared
 * through their XML text, which covers what is saved in one step. The document tests share a
 * fixture that plays the user: answers to questions are queued in ui() before a call, file names
 * come from the objects that asks() makes, and the messages shown are read afterwards. The
 * property pane tests need no database and work on a bare report.
 */
#include <gtest/gtest.h>

#include <deque>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "db/connection.h"
#include "lang/message_ids.h"
#include "platform/report/display_list.h"
#include "platform/report/drawing_controls.h"
#include "platform/report/flow_controls.h"
#include "platform/report/layout_xml.h"
#include "platform/report/report.h"
#include "platform/report/report_section.h"
#include "platform/report/report_units.h"
#include "platform/report/text_controls.h"
#include "reports/designer/designer_document.h"
#include "reports/designer/designer_preview.h"
#include "reports/designer/property_rows.h"
#include "reports/designer/query_check.h"
#include "reports/user_data.h"
#include "support/main_schema_fixture.h"

namespace orv::test {
namespace {

// The report designer's layout on a main database with two departments, by a user with the
// report right.
class DesignerDocumentTest : public MainSchemaTest {
protected:
    // The base class may skip or fail when its database can't be prepared. That ends only its own
    // function, so the check here is what keeps the rest from using a context that isn't there.
    void SetUp() override
    {
        MainSchemaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The report right is what openDesignerConnection asks for; without it the preview and
        // query tests could not begin.
        ctx().setActiveUser(addUser(QStringLiteral("Designer"), {{QStringLiteral("report_access"), 1}}));
        addDepartment(QStringLiteral("North"));
        addDepartment(QStringLiteral("South"));
    }
    QString path(const char* name) const { return QDir(folder.path()).filePath(QLatin1String(name)); }
    // A user's layout as a new user would draw it: a field from the query, a group with a
    // subtotal, a barcode, A5 landscape.
    void design(DesignerDocument& doc)
    {
        // Must come first: it makes the Detail section and the data control that the next lines
        // use without a null check.
        doc.newReport(QStringLiteral("Departments"));
        // The query is kept in two places, here as the state of the query editor and below as the
        // source of the data control. Both get the same text, and setting one does not show in the
        // other.
        doc.setLayoutSql(queryLayoutText(QStringLiteral("select name_point, post from point where point_number > 0 order by name_point")));
        report::Report& r = doc.report();
        r.dataControl()->setSource(QStringLiteral("select name_point, post from point where point_number > 0 order by name_point"));
        report::ReportSection& detail = *r.detailByName();
        // addControl returns the base type; the cast is valid because the kind asked for is the
        // class cast to, and the two must be changed together.
        auto& field = static_cast<report::Field&>(doc.addControl(detail, report::ControlKind::Field, QRectF(100, 10, 2000, 250)));
        field.setDataField(QStringLiteral("name_point"));
        auto& code = static_cast<report::Barcode&>(doc.addControl(detail, report::ControlKind::Barcode, QRectF(2200, 0, 1800, 400)));
        code.setDataField(QStringLiteral("name_point"));
        code.setStyle(report::Code128_Auto);
        // Adds the group header and footer that sectionOfType finds below, so it has to run before
        // them.
        doc.addGroup(QStringLiteral("post"));
        report::ReportSection* footer = r.sectionOfType(report::SectionType::GroupFooter);
        // In the footer, so that the total prints after the rows it counts.
        auto& total = static_cast<report::Field&>(doc.addControl(*footer, report::ControlKind::Field, QRectF(0, 0, 1440, 250)));
        total.setDataField(QStringLiteral("name_point"));
        total.setSummaryType(report::SubTotal);
        total.setSummaryFunc(report::Count);
        // A subtotal refers to its group by the object name of the header. With North and South in
        // one group of post, it prints 2.
        total.setSummaryGroup(r.sectionOfType(report::SectionType::GroupHeader)->objectName());
        // Paper and orientation are set apart: the A5 sheet is upright by itself and is turned by
        // the next line.
        r.pageSettings()->setPaperSize(report::kPaperA5);
        r.pageSettings()->setOrientation(report::OrientationLandscape);
    }
    // Answers the paths given, noting the proposed names of Save As.
    class ScriptedAsks : public DesignerAsks {
    public:
        // The list of proposals is held by reference and belongs to the fixture, so names noted by
        // several of these objects end up in one list.
        ScriptedAsks(std::optional<QString> save, std::optional<QString> open, QStringList& proposals)
            : m_save(std::move(save)), m_open(std::move(open)), m_proposals(proposals)
        {
        }
        // Notes the name even when the scripted answer is a cancel, which is an empty optional.
        std::optional<QString> saveFile(const QString& proposed) override
        {
            m_proposals << proposed;
            return m_save;
        }
        std::optional<QString> openFile() override { return m_open; }

    private:
        std::optional<QString> m_save;
        std::optional<QString> m_open;
        QStringList& m_proposals;
    };
    // Returns a reference into the deque. Adding to the end of a deque leaves earlier elements in
    // place, so objects handed out before stay valid, which a vector would not promise.
    DesignerAsks& asks(std::optional<QString> save, std::optional<QString> open = std::nullopt)
    {
        return made.emplace_back(std::move(save), std::move(open), proposals);
    }
    // Reduces the messages to their numbers, so a test can compare which were shown and in what
    // order without depending on their wording.
    QList<int> messageNumbers()
    {
        QList<int> out;
        for (const MessageRequest& m : ui().messages)
            out << m.number;
        return out;
    }

    QTemporaryDir folder;
    // Declared before the deque, so it outlives the scripted objects that refer to it.
    QStringList proposals;
    std::deque<ScriptedAsks> made;
};

// Saving and loading must lose nothing, judged first by the XML of the two layouts and then by the
// pages they print.
TEST_P(DesignerDocumentTest, ADesignedLayoutComesBackEqualAndPrintsTheSame)
{
    DesignerDocument doc;
    design(doc);
    EXPECT_TRUE(doc.modified());
    // The document has no file yet, so a plain save has to ask for a name as Save As does.
    ASSERT_TRUE(saveLayout(ctx(), doc, asks(path("sales.xml"))));
    // One entry means the user was asked once, and the name proposed is a fixed one, not the
    // report's caption.
    EXPECT_EQ(proposals, QStringList{QStringLiteral("NewReport.xml")});
    EXPECT_FALSE(doc.modified());
    // The document remembers the absolute path, so a later save does not depend on the current
    // folder.
    EXPECT_EQ(doc.fileName(), QFileInfo(path("sales.xml")).absoluteFilePath());

    DesignerDocument again;
    again.load(path("sales.xml"));
    EXPECT_EQ(report::layoutXml(again.report()), report::layoutXml(doc.report()));
    // No connection settings travel in the file.
    QFile f(path("sales.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Searches the raw bytes, so the name would be found wherever in the file it stood.
    EXPECT_FALSE(f.readAll().contains("ConnectionString"));

    // One fixed day serves as start and end for both previews, so a difference between them can't
    // come from the dates.
    const QDateTime day(QDate(2026, 3, 1), QTime(0, 0));
    const auto first = previewDocument(ctx(), doc.report(), day, day);
    const auto second = previewDocument(ctx(), again.report(), day, day);
    // Page counts are compared before the first page is looked at, and an empty result stops the
    // test here, because indexing an empty list would crash it.
    ASSERT_EQ(first->pages.size(), second->pages.size());
    ASSERT_FALSE(first->pages.isEmpty());
    EXPECT_EQ(first->pages[0].size, second->pages[0].size);
    EXPECT_GT(first->pages[0].size.width(), first->pages[0].size.height());   // landscape
    EXPECT_EQ(first->pages[0].texts(), second->pages[0].texts());
    EXPECT_TRUE(first->pages[0].texts().contains(QStringLiteral("North")));
    // The texts were already found equal on both sides; this and the line before make sure that
    // they are not equally empty of data.
    EXPECT_TRUE(first->pages[0].texts().contains(QStringLiteral("2")));   // the subtotal counts both
    // The preview leaves the edited layout as it was.
    EXPECT_EQ(report::layoutXml(again.report()), report::layoutXml(doc.report()));
}

// Place and size are rounded separately to steps of 90, with two limits: a place is not negative
// and a size is at least one step.
TEST_P(DesignerDocumentTest, PlacesAndSizesSnapToTheGrid)
{
    DesignerDocument doc;
    doc.newReport(QStringLiteral("R"));
    report::ReportControl& c = doc.addControl(*doc.report().detailByName(), report::ControlKind::Label, QRectF(0, 0, 900, 270));
    struct Case {
        QRectF asked;
        QRectF placed;
    };
    // Halves go up: 44 goes to 0 and 46 to 90, while 135 is a step and a half and goes to 180.
    // Sizes follow suit, 134 giving 90 and 300 giving 270. In the second row the place is raised
    // to 0 and the size 10 to 90.
    for (const Case& k : std::vector<Case>{{{44, 46, 1000, 300}, {0, 90, 990, 270}},
                                            {{-300, -10, 10, 10}, {0, 0, 90, 90}},
                                            {{1441, 135, 1440, 134}, {1440, 180, 1440, 90}}}) {
        doc.placeControl(c, k.asked);
        EXPECT_EQ(c.rect(), k.placed) << k.asked.x() << "," << k.asked.y();
    }
}

// Follows one document through the questions that guard unsaved work. The steps build on each
// other: each relies on the file name and the modified flag left by the one before.
TEST_P(DesignerDocumentTest, SavingOpeningAndClosingKeepTheWork)
{
    DesignerDocument doc;
    design(doc);
    // The measure for the rest of the test: after each failed or refused step the layout must
    // still give these bytes.
    const QByteArray designed = report::layoutXml(doc.report());

    // A cancelled Save As in the closing question keeps the window and the work.
    ui().answers.enqueue(vbYes);
    // Yes leads on to Save As, and cancelling there counts as cancelling the close, or the work
    // would be lost after the user asked to keep it.
    EXPECT_FALSE(mayDropChanges(ctx(), doc, asks(std::nullopt)));
    ui().answers.enqueue(vbCancel);
    // Cancel at the question itself ends it before any file is written, although a path stands
    // ready.
    EXPECT_FALSE(mayDropChanges(ctx(), doc, asks(path("x.xml"))));
    EXPECT_TRUE(doc.modified());
    EXPECT_FALSE(QFile::exists(path("x.xml")));
    // Clears the modified flag, so opening the next file comes without a question and needs no
    // queued answer.
    ASSERT_TRUE(saveLayoutAs(ctx(), doc, asks(path("kept.xml"))));

    // A file that is no layout: reported, and the layout and its file name stay, so the next
    // Save writes the same file again.
    QFile junk(path("junk.xml"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // Well-formed XML with a foreign root, so it has to be refused for its content and not for its
    // syntax.
    junk.write("<html/>");
    junk.close();
    // Drops the questions asked so far, so that the count below is of the report about the bad
    // file alone.
    ui().messages.clear();
    EXPECT_FALSE(openLayout(ctx(), doc, asks(std::nullopt, path("junk.xml"))));
    EXPECT_EQ(doc.fileName(), QFileInfo(path("kept.xml")).absoluteFilePath());
    EXPECT_EQ(report::layoutXml(doc.report()), designed);
    EXPECT_EQ(ui().messages.size(), 1);

    // Open asks before it replaces changes; No drops them.
    doc.report().setCaption(QStringLiteral("changed"));
    // The caption is set on the report directly, so the document has to be told of the change;
    // otherwise Open would replace it without asking.
    doc.markModified();
    ui().messages.clear();
    ui().answers.enqueue(vbCancel);
    EXPECT_FALSE(openLayout(ctx(), doc, asks(std::nullopt, path("kept.xml"))));
    EXPECT_EQ(doc.report().caption(), QStringLiteral("changed"));
    // No drops the caption and loads the kept file, which brings back the designed layout.
    ui().answers.enqueue(vbNo);
    EXPECT_TRUE(openLayout(ctx(), doc, asks(std::nullopt, path("kept.xml"))));
    EXPECT_EQ(report::layoutXml(doc.report()), designed);
    // One question for each of the two attempts to open, and no error message beside them.
    EXPECT_EQ(messageNumbers(), (QList<int>{430, 430}));
    // The question names the file whose changes are at stake.
    EXPECT_EQ(ui().messages.first().params.value(0), doc.fileName());
    // The layout was just loaded and is unmodified, so no answer is queued here.
    EXPECT_TRUE(mayDropChanges(ctx(), doc, asks(std::nullopt)));   // nothing to ask
}

// Covers the way of a query from check to saved state to column names. The counts of departments
// in between show that a refused query has also done nothing.
TEST_P(DesignerDocumentTest, QueriesAreCheckedOnTheReadOnlyConnectionAsOneSelect)
{
    auto connection = openDesignerConnection(ctx());
    const QDateTime now = ctx().now();
    // The query ends in a line comment and a semicolon, both harmless in a single select. Whatever
    // the check puts round the text must not be swallowed by the comment.
    EXPECT_NO_THROW(checkReportQuery(*connection, QStringLiteral("select name_point from point where name_point < 'x' -- to the end\n;"), now));
    EXPECT_NO_THROW(checkReportQuery(*connection, QStringLiteral("select count(*) from point where @start_date@ <= @end_date@"), now)
                    ) << "date markers are set before the check";
    // The kinds refused: an unknown table, a misspelt or empty statement, a plain write, a write
    // after a select, and text that closes a bracket early so that its delete would stand outside.
    for (const char* bad : {"select nothing from nowhere", "selec 1", "", "delete from point", "select 1; delete from point",
                            "update point set name_point = 'x'", "select 1) probe; delete from point; select * from (select 1"})
        EXPECT_THROW(checkReportQuery(*connection, QLatin1String(bad), now), std::exception) << bad;
    // Two rows under their own names mean that neither the deletes nor the rename to x took
    // effect.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from point where name_point in ('North', 'South')")).toInt(), 2);

    // The saved state reads back as the same SQL, comparisons and all.
    const QString sql = QStringLiteral("select * from point where point_number < 3 and post <> 1");
    const QString state = queryLayoutText(sql);
    EXPECT_TRUE(state.startsWith(QStringLiteral("<ActiveQueryBuilderLayout>")));
    EXPECT_EQ(GetSQLfromLayoutSQL(state), sql);
    DesignerDocument doc;
    doc.newReport(QStringLiteral("R"));
    doc.setLayoutSql(state);
    // The same text again after a stay in the document, which must hand the state back unaltered.
    EXPECT_EQ(GetSQLfromLayoutSQL(doc.layoutSql()), sql);

    // The columns of a query, plain or saved as a state, are read without a row; a query that
    // writes gives none and leaves the database as it was.
    const QStringList all = reportQueryFields(ctx(), state);
    // The caller need not know which form it holds: the saved state and the plain SQL give the
    // same columns.
    EXPECT_EQ(all, reportQueryFields(ctx(), sql));
    EXPECT_TRUE(all.contains(QStringLiteral("name_point"))) << all.join(QLatin1Char(',')).toStdString();
    // Columns come in the order of the select and under their alias, so post appears as kind.
    EXPECT_EQ(reportQueryFields(ctx(), queryLayoutText(QStringLiteral("select name_point, post as kind from point"))),
              (QStringList{QStringLiteral("name_point"), QStringLiteral("kind")}));
    EXPECT_THROW(reportQueryFields(ctx(), QStringLiteral("delete from point")), std::exception);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from point where name_point in ('North', 'South')")).toInt(), 2);

    // Without the report right there is no connection, and no columns either.
    db().execute(QStringLiteral("update \"user\" set report_access=0"));
    // The right was taken away in the table alone, while the context still has the user set at the
    // start, so it has to be looked up at the time of the call.
    EXPECT_THROW(openDesignerConnection(ctx()), std::exception);
    EXPECT_THROW(reportQueryFields(ctx(), QStringLiteral("select name_point from point")), std::exception);
}

// Reads the rows of a label, a picture and the report, then writes values back by path and checks
// what the objects hold afterwards. The later parts depend on the values set earlier.
TEST(DesignerProperties, RowsByIntrospectionAndWriteBack)
{
    report::Report r;
    report::ReportSection& detail = r.addSection(report::SectionType::Detail, QStringLiteral("Detail"));
    auto& label = detail.add<report::Label>();
    QStringList paths;
    // The list above keeps the order of the rows, and this gives a row by its path.
    QHash<QString, PropertyRow> byPath;
    for (const PropertyRow& row : propertyRows(label)) {
        paths << row.path;
        byPath.insert(row.path, row);
    }
    // The name row stands first and goes by Name; the Qt property behind it must not appear a
    // second time as objectName.
    EXPECT_EQ(paths.first(), QStringLiteral("Name"));
    EXPECT_TRUE(paths.contains(QStringLiteral("Caption")));
    EXPECT_LT(paths.indexOf(QStringLiteral("Caption")), paths.indexOf(QStringLiteral("Border.TopStyle")));
    EXPECT_FALSE(paths.contains(QStringLiteral("objectName")));
    EXPECT_FALSE(paths.contains(QStringLiteral("Tag")));
    // Each row has its category, caption, kind and a description; the font is one row, the
    // border's parts stand under the border.
    const struct {
        const char* path;
        const char* caption;
        const char* category;
        PropertyRowKind kind;
    } rows[] = {
        {"Name", "Name", "Misc", PropertyRowKind::Text},           {"Caption", "Caption", "Appearance", PropertyRowKind::Text},
        {"Left", "Left", "Layout", PropertyRowKind::Number},       {"ForeColor", "ForeColor", "Appearance", PropertyRowKind::Colour},
        {"Font", "Font", "Appearance", PropertyRowKind::Font},      {"CanGrow", "CanGrow", "Behavior", PropertyRowKind::Check},
        {"Border.TopStyle", "TopStyle", "Border", PropertyRowKind::Number}, {"Border.LeftColor", "LeftColor", "Border", PropertyRowKind::Colour},
    };
    // Inside this loop r is a line of the table and hides the report of the same name, which is
    // used again further down.
    for (const auto& r : rows) {
        // Stops the test when a path is missing, since the lookup below would otherwise compare an
        // empty row field by field.
        ASSERT_TRUE(byPath.contains(QLatin1String(r.path))) << r.path;
        const PropertyRow& row = byPath.value(QLatin1String(r.path));
        EXPECT_EQ(row.caption, QLatin1String(r.caption)) << r.path;
        EXPECT_EQ(row.category, QLatin1String(r.category)) << r.path;
        EXPECT_EQ(row.kind, r.kind) << r.path;
        EXPECT_FALSE(row.description.isEmpty()) << r.path;
    }
    // Left out of the rows, yet a path such as Font.Bold can still be written, as the cases below
    // show.
    EXPECT_FALSE(paths.contains(QStringLiteral("Font.Bold")));
    label.setForeColor(report::rgbValue(255, 0, 0));
    label.font()->setBold(true);
    // The rows are read anew, because a row holds the value from the time it was made.
    for (const PropertyRow& row : propertyRows(label)) {
        if (row.path == QLatin1String("ForeColor")) {
            // The report keeps a colour as a number, and the row offers it as a QColor that a
            // colour editor can take.
            EXPECT_EQ(row.value.value<QColor>(), QColor(255, 0, 0));
        } else if (row.path == QLatin1String("Font")) {
            EXPECT_TRUE(row.value.value<QFont>().bold());
        }
    }
    // Back to not bold, so that writing Font.Bold below has something to change.
    label.font()->setBold(false);
    auto& picture = detail.add<report::Picture>();
    const QList<PropertyRow> pictureRows = propertyRows(picture);
    const auto pictureRow = std::find_if(pictureRows.begin(), pictureRows.end(), [](const PropertyRow& p) { return p.path == QLatin1String("PictureData"); });
    // Guards the two lines that follow, which read through the iterator.
    ASSERT_NE(pictureRow, pictureRows.end());
    EXPECT_EQ(pictureRow->caption, QStringLiteral("Picture"));
    EXPECT_EQ(pictureRow->kind, PropertyRowKind::Picture);
    // Names are matched without regard to case, as tag and CONNECTIONSTRING show.
    for (const char* hidden : {"tag", "CONNECTIONSTRING", "Password", "CursorLocation"})
        EXPECT_TRUE(isHiddenProperty(QLatin1String(hidden))) << hidden;
    EXPECT_FALSE(isHiddenProperty(QStringLiteral("Caption")));
    struct Case {
        QObject* object;
        const char* path;
        QVariant value;
        // Whether writeProperty should accept the value; a refusal is an answer of false and not
        // an exception.
        bool taken;
    };
    QFont italic(QStringLiteral("Courier New"));
    italic.setPointSizeF(9);
    italic.setItalic(true);
    // A real picture, made in memory: its 4 by 3 size is what tells afterwards that the bytes were
    // decoded.
    QByteArray png;
    {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    // The rows run in order on the same two objects. A comma is taken as the decimal sign in
    // "12,5". An unknown path is refused at either level, a colour is refused where text belongs,
    // and so are bytes that are no picture.
    for (const Case& c : std::vector<Case>{{&label, "Caption", QStringLiteral("Total"), true},
                                           {&label, "Left", QStringLiteral("12,5"), true},
                                           {&label, "Top", QStringLiteral("abc"), false},
                                           {&label, "Font.Bold", true, true},
                                           {&label, "Font.Size", QStringLiteral("11.5"), true},
                                           {&label, "Nothing", 1, false},
                                           {&label, "Font.Nothing", 1, false},
                                           {&label, "BackColor", QColor(0, 128, 255), true},
                                           {&label, "Caption", QColor(0, 128, 255), false},
                                           {&picture, "PictureData", QByteArray("no picture"), false},
                                           {&picture, "PictureData", png, true}})
        EXPECT_EQ(writeProperty(*c.object, QLatin1String(c.path), c.value), c.taken) << c.path;
    EXPECT_EQ(label.caption(), QStringLiteral("Total"));
    EXPECT_DOUBLE_EQ(label.left(), 12.5);
    // Still 0, since the refused "abc" must leave the old value alone.
    EXPECT_DOUBLE_EQ(label.top(), 0);
    EXPECT_TRUE(label.font()->bold());
    EXPECT_DOUBLE_EQ(label.font()->size(), 11.5);
    EXPECT_EQ(label.backColor(), report::rgbValue(0, 128, 255));
    EXPECT_EQ(picture.image().size(), QSize(4, 3));
    // A font is taken whole: name, size and style.
    EXPECT_TRUE(writeProperty(label, QStringLiteral("Font"), italic));
    EXPECT_EQ(label.font()->family(), QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(label.font()->size(), 9);
    EXPECT_TRUE(label.font()->italic());
    // Bold was set through its own path a moment ago, so this shows that the new font replaces the
    // style and does not add to it.
    EXPECT_FALSE(label.font()->bold());
    // Empty data is accepted and clears the picture, unlike data that can't be read as one.
    EXPECT_TRUE(writeProperty(picture, QStringLiteral("PictureData"), QByteArray()));
    EXPECT_TRUE(picture.image().isNull());
    // The report's own rows reach into its page settings by the same dotted paths.
    const QList<PropertyRow> pageRows = propertyRows(r);
    EXPECT_TRUE(std::any_of(pageRows.begin(), pageRows.end(), [](const PropertyRow& p) { return p.path == QLatin1String("PageSettings.LeftMargin"); }));
}

// The list properties and their entries, as the pane offers them (caption=value).
TEST(DesignerProperties, ListPropertiesOfferTheirEntries)
{
    report::Report r;
    report::ReportSection& detail = r.addSection(report::SectionType::Detail, QStringLiteral("Detail"));
    auto& label = detail.add<report::Label>();
    auto& code = detail.add<report::Barcode>();
    // Joins caption and value of each entry into one string, so that a single comparison covers
    // the texts, the numbers and their order. A property without a list gives an empty string.
    const auto shown = [](const QObject& o, const char* name) {
        QStringList out;
        for (const EnumEntry& e : enumEntries(o, QLatin1String(name)))
            out << QStringLiteral("%1=%2").arg(e.caption).arg(e.value);
        return out.join(QLatin1Char('|'));
    };
    struct Case {
        const QObject* object;
        // Case does not matter here either: alignment and SUMMARYTYPE find their lists.
        const char* name;
        // The text is compared exactly, and the two spaces after SubTotal belong to its caption.
        // The list for Style depends on the object: the barcode offers its code types, the label
        // nothing.
        const char* entries;
    };
    for (const Case& c : std::vector<Case>{
             {&label, "BackStyle", "Transparent=0|Opaque=1"},
             {&label, "alignment", "Left=0|Right=1|Center=2"},
             {&label, "VerticalAlignment", "Top=0|Middle=1|Bottom=2"},
             {&detail, "GrpKeepTogether", "None=0|First Detail=1|All=2"},
             {&detail, "NewColumn", "None=0|Before=1|After=2|Before and After=3"},
             {&detail, "NewPage", "None=0|Before=1|After=2|Before and After=3"},
             {&detail, "Repeat", "None=0|Every Page=1|Every Column=2|All=3|Every Page Include No Detail=4"},
             {&label, "SummaryFunc", "Sum=0|Avg=1|Count=2|Min=3|Max=4|Var=5|VarP=6|StdDev=7|StdDevP=8|DSum=9|DAvg=10|DCount=11|DVar=12|"
                                     "DVarP=13|DStdDev=14|DStdDevP=15"},
             {&label, "SummaryRunning", "None=0|Group=1|All=2"},
             {&label, "SUMMARYTYPE", "None=0|GrandTotal=1|PageTotal=2|SubTotal  =3|PageCount=4"},
             {&r, "WaterMarkAlignment", "Top Left=0|Top Right=1|Center=2|Bottom Left=3|Bottom Right=4"},
             {&r, "WatermarkSizeMode", "Clip=0|Stretch=1|Zoom=2"},
             {&detail, "ColumnDirection", "DownAcross=0|AcrossDown=1"},
             {&label, "PictureAlignment", "Top Left=0|Top Right=1|Center=2|Bottom Left=3|Bottom Right=4"},
             {&label, "SizeMode", "Clip=0|Stretch=1|Zoom=2"},
             {&label, "LineStyle", "Transparent=0|Solid=1|Dash=2|Dot=3|Dash-Dot=4|Dash-Dot-Dot=5"},
             {&code, "CaptionPosition", "CaptionNone=0|CaptionAbove=1|CaptionBelow=2"},
             {&code, "Direction", "LeftToRight=0|RightToLeft=1|TopToBottom=2|BottomToTop=3"},
             {&code, "Style", "None=0|Ansi39=1|Ansi39x=2|Code_2_of_5=3|Code25intlv=4|Code25mat=5|Code39=6|Code39x=7|Code128A=8|Code128B=9|"
                              "Code128C=10|Code128_Auto=11|Code_93=12|Code93x=13|MSI=14|PostNet=15|CodaBar=16|EAN_8=17|EAN_13=18|UPC_A=19|"
                              "UPC_E0=20|UPC_E1=21|RM4SCC=22|UCCEAN128=23"},
             {&label, "Style", ""},
             {&label, "ForeColor", ""},
         })
        EXPECT_EQ(shown(*c.object, c.name), QLatin1String(c.entries)) << c.name;
}

// The order shown is not the order of the keys: 3 follows 1 directly, and 11 stands before 10.
// Sorting the items by key would fail here.
TEST(DesignerProperties, TheReportWizardItemsInTheirOrder)
{
    QStringList shown;
    // The number in the middle is the key and not the position, so a renumbered key is noticed as
    // well as a moved item.
    for (const ReportWizardItem& item : reportWizardItems())
        shown << QStringLiteral("%1/%2/%3").arg(item.caption).arg(int(item.key)).arg(item.text ? QStringLiteral("text") : QStringLiteral("check"));
    EXPECT_EQ(shown, (QStringList{"ReportWizardName/0/text", "ReportVariantName/1/text", "Sorting Order/3/text", "PointSelect/5/check",
                                  "CliGroupSelect/6/check", "ClientSelect/7/check", "KatSelect/8/check", "TovarSelect/9/check",
                                  "AgentSelect/11/check", "ArticlSelect/10/check", "StartDateSelect/12/check", "EndDateSelect/13/check",
                                  "IncapsulatedWhere/14/check"}));
}

} // namespace

// The TEST_P bodies above run only through an instantiation like this one; the property tests are
// plain TESTs and run once without it.
ORV_ON_BOTH_ENGINES(DesignerDocumentTest);

} // namespace orv::test
