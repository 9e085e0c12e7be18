// The designer's ribbon commands on a small layout: what each does to the selected objects and
// the page, and the state it shows for a selection.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "platform/report/drawing_controls.h"
#include "platform/report/report.h"
#include "platform/report/report_section.h"
#include "platform/report/report_units.h"
#include "platform/report/text_controls.h"
#include "reports/designer/designer_commands.h"
#include "reports/designer/designer_document.h"
#include "reports/designer/query_check.h"
#include "reports/user_data.h"

namespace orv::test {
namespace {

using report::ReportSection;
using report::SectionType;

// Detail holds the data control, a label, a field, a line and a shape; a group around it.
struct DesignedLayout {
    // The group goes in through the report itself and the boxes through setRect, not through the
    // document's own editing calls, so the layout starts out unmodified and with the boxes exactly
    // as written.
    DesignedLayout()
    {
        doc.newReport(QStringLiteral("R"));
        r().addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("post"));
        ReportSection& detail = *r().detailByName();
        place(detail.add<report::Label>(QStringLiteral("L1")), QRectF(0, 0, 1440, 270));
        place(detail.add<report::Field>(QStringLiteral("F1")), QRectF(900, 360, 720, 540));
        // Off the 90-unit grid in place and size, which gives To Grid something to do: 100 goes to
        // 90, 1000 to 990, and the height 10 grows to one whole step instead of vanishing to 0.
        place(detail.add<report::Line>(QStringLiteral("Ln")), QRectF(100, 100, 1000, 10));
        place(detail.add<report::Shape>(QStringLiteral("Sh")), QRectF(2000, 0, 500, 500));
    }
    // Sets the box directly, past the snapping of placeControl; otherwise Ln would not start at
    // 100, 100.
    static void place(report::ReportControl& c, const QRectF& box) { c.setRect(box); }
    report::Report& r() const { return doc.report(); }
    // Looks among the sections first, so a section would win over a control of the same name.
    QObject* object(const QString& name) const
    {
        if (ReportSection* s = r().findSection(name))
            return s;
        return r().findControl(name);
    }
    // Keeps the order of the names, which matters because the first selected control is the one
    // the others are measured by. The word "report" stands for the report object itself.
    QList<QObject*> objects(const QStringList& names) const
    {
        QList<QObject*> out;
        for (const QString& n : names)
            out << (n == QLatin1String("report") ? static_cast<QObject*>(&r()) : object(n));
        return out;
    }
    QRectF box(const char* name) const { return r().control(QLatin1String(name)).rect(); }
    report::TextControl& label() const { return r().controlAs<report::Label>(QStringLiteral("L1")); }
    report::TextControl& field() const { return r().controlAs<report::Field>(QStringLiteral("F1")); }
    report::Shape& shape() const { return r().controlAs<report::Shape>(QStringLiteral("Sh")); }
    QStringList sectionNames() const
    {
        QStringList names;
        for (ReportSection* s : r().sections())
            names << s->objectName();
        return names;
    }
    // Resolves the names to objects at the moment of the call, so a selection can be written down
    // in a table before the layout it applies to exists.
    bool run(int id, const QStringList& selected, DesignerInput in = {}) { return runDesignerCommand(doc, objects(selected), id, in); }
    // Mutable so that the const accessors above can hand out a changeable report, while the
    // expectations take the layout by const reference.
    mutable DesignerDocument doc;
};

// The locale decides how a typed number is read; the C locale, with its decimal point, is the
// default for cases that don't care.
DesignerInput textInput(const QString& t, const QLocale& locale = QLocale::c())
{
    DesignerInput in;
    in.text = t;
    in.locale = locale;
    return in;
}

DesignerInput colourInput(int c)
{
    DesignerInput in;
    in.colour = c;
    return in;
}

// A table of commands, each run on a fresh layout so that no case sees the effect of an earlier
// one. A new command needs a row here with its id, its selection, its input and what it should
// leave behind.
TEST(DesignerCommands, EachCommandChangesTheSelectedObjectsOfItsKindsAndNothingElse)
{
    struct Case {
        const char* what;
        int id;
        // Order counts. F1 spans 900 to 1620 across and 360 to 900 down, so with F1 first the 1440
        // wide L1 ends at 1620 and starts at 180 when rights are aligned, has its centre at 900 +
        // 360 = 1260, and its middle at 360 + 270 = 630.
        QStringList selected;
        DesignerInput in;
        // Called after the command has run, with the layout it ran on.
        std::function<void(const DesignedLayout&)> expect;
    };
    const int red = report::rgbValue(255, 0, 0);
    // The first selected control is the measure of the others.
    const QList<Case> cases = {
        {"align lefts", 1045, {"F1", "L1"}, {}, [](const DesignedLayout& l) { EXPECT_EQ(l.box("L1"), QRectF(900, 0, 1440, 270)); }},
        {"align rights", 1046, {"F1", "L1"}, {}, [](const DesignedLayout& l) { EXPECT_EQ(l.box("L1"), QRectF(180, 0, 1440, 270)); }},
        {"align centres", 1050, {"F1", "L1"}, {}, [](const DesignedLayout& l) { EXPECT_EQ(l.box("L1").center().x(), 1260); }},
        {"align tops", 1047, {"F1", "L1"}, {}, [](const DesignedLayout& l) { EXPECT_EQ(l.box("L1").top(), 360); }},
        {"align middles", 1049, {"F1", "L1"}, {}, [](const DesignedLayout& l) { EXPECT_EQ(l.box("L1").center().y(), 630); }},
        {"align bottoms", 1048, {"F1", "L1"}, {}, [](const DesignedLayout& l) { EXPECT_EQ(l.box("L1").bottom(), 900); }},
        {"to the grid", 1051, {"Ln"}, {}, [](const DesignedLayout& l) { EXPECT_EQ(l.box("Ln"), QRectF(90, 90, 990, 90)); }},
        {"same width", 1060, {"F1", "L1", "Sh"}, {}, [](const DesignedLayout& l) {
             // Only the width comes from F1: L1 shrinks from 1440 and Sh grows from 500, both to
             // 720, while Sh keeps its height of 500.
             EXPECT_EQ(l.box("L1").width(), 720);
             EXPECT_EQ(l.box("Sh").size(), QSizeF(720, 500));
         }},
        {"same height", 1059, {"F1", "L1"}, {}, [](const DesignedLayout& l) { EXPECT_EQ(l.box("L1").size(), QSizeF(1440, 540)); }},
        {"same size", 1061, {"F1", "L1"}, {}, [](const DesignedLayout& l) { EXPECT_EQ(l.box("L1"), QRectF(0, 0, 720, 540)); }},
        {"send to back", 1057, {"Sh"}, {}, [](const DesignedLayout& l) { EXPECT_EQ(l.r().detailByName()->controls().first()->objectName(), "Sh"); }},
        {"bring to front", 1056, {"L1"}, {}, [](const DesignedLayout& l) { EXPECT_EQ(l.r().detailByName()->controls().last()->objectName(), "L1"); }},
        // Bold, italic and underline set the opposite of what the button shows; a line has no font.
        {"bold", 1007, {"L1", "Ln"}, {}, [](const DesignedLayout& l) { EXPECT_TRUE(l.label().font()->bold()); }},
        {"not italic", 1008, {"L1"}, [] { DesignerInput i; i.checked = true; return i; }(),
         [](const DesignedLayout& l) { EXPECT_FALSE(l.label().font()->italic()); }},
        {"underline", 1009, {"F1", "Sh"}, {}, [](const DesignedLayout& l) { EXPECT_TRUE(l.field().font()->underline()); }},
        {"font face", 1005, {"L1", "Sh"}, textInput("Arial"), [](const DesignedLayout& l) { EXPECT_EQ(l.label().font()->family(), "Arial"); }},
        {"font size", 1006, {"F1"}, textInput("14"), [](const DesignedLayout& l) { EXPECT_EQ(l.field().font()->size(), 14); }},
        {"fore colour", 1010, {"L1", "Sh"}, colourInput(red), [red](const DesignedLayout& l) { EXPECT_EQ(l.label().foreColor(), red); }},
        {"auto fore colour", 1039, {"L1"}, {}, [](const DesignedLayout& l) { EXPECT_EQ(l.label().foreColor(), report::kBlack); }},
        // The background reaches sections too, except through the colour dialog.
        {"background", 1011, {"Detail", "L1", "Sh"}, colourInput(red), [red](const DesignedLayout& l) {
             // Giving a colour also turns the back style to opaque, for the section and for the
             // shape; a transparent object would not show its new colour.
             EXPECT_EQ(l.r().detailByName()->backColor(), red);
             EXPECT_EQ(l.r().detailByName()->backStyle(), report::BackOpaque);
             EXPECT_EQ(l.label().backColor(), red);
             EXPECT_EQ(l.shape().backStyle(), report::BackOpaque);
         }},
        {"more background colours", 1041, {"Detail", "Sh"}, colourInput(red), [red](const DesignedLayout& l) {
             // The section is selected too but keeps its white, while the shape beside it takes
             // the red.
             EXPECT_EQ(l.r().detailByName()->backColor(), report::kWhite);
             EXPECT_EQ(l.shape().backColor(), red);
         }},
        {"transparent", 1037, {"Detail", "Sh"}, {}, [](const DesignedLayout& l) { EXPECT_EQ(l.shape().backStyle(), report::BackTransparent); }},
        {"text right", 1023, {"F1", "Sh"}, {}, [](const DesignedLayout& l) { EXPECT_EQ(l.field().alignment(), report::AlignRight); }},
        {"text centre", 1024, {"F1"}, {}, [](const DesignedLayout& l) { EXPECT_EQ(l.field().alignment(), report::AlignCenter); }},
        {"border", 1054, {"F1"}, {}, [](const DesignedLayout& l) { EXPECT_EQ(l.field().border()->leftStyle(), report::Solid); }},
        // Sections: a group header goes with its footer; header and footer pairs come and go.
        {"insert group", 1063, {}, {}, [](const DesignedLayout& l) { EXPECT_EQ(l.sectionNames().size(), 5); }},
        {"delete group", 1066, {"GroupFooter1"}, {}, [](const DesignedLayout& l) {
             // Selecting the footer alone is enough to take its header away as well, since a group
             // can't stand with one half.
             EXPECT_EQ(l.sectionNames(), QStringList{"Detail"});
         }},
        {"page header and footer", 1064, {}, {}, [](const DesignedLayout& l) {
             // A new pair wraps what is there: the header goes in front of the group header and
             // the footer after the group footer.
             EXPECT_EQ(l.sectionNames(), (QStringList{"PageHeader", "GroupHeader1", "Detail", "GroupFooter1", "PageFooter"}));
         }},
        {"report header and footer", 1065, {}, {}, [](const DesignedLayout& l) {
             // The report pair goes round the group in the same way.
             EXPECT_EQ(l.sectionNames(), (QStringList{"ReportHeader", "GroupHeader1", "Detail", "GroupFooter1", "ReportFooter"}));
         }},
    };
    for (const Case& c : cases) {
        // Names the failing row, since the expectations inside the lambdas all report from this
        // one table.
        SCOPED_TRACE(c.what);
        DesignedLayout l;
        // The section cases compare whole lists of names, so they mean something only if the start
        // is these three; stop here if it isn't.
        ASSERT_EQ(l.sectionNames(), (QStringList{"GroupHeader1", "Detail", "GroupFooter1"})) << "the new layout";
        // No command in the table sets a line style, so the shape's must survive even the cases
        // that select the shape.
        const QByteArray shapeBefore = QByteArray::number(l.shape().lineStyle());
        EXPECT_TRUE(l.run(c.id, c.selected, c.in));
        c.expect(l);
        // The flag can come only from the command, because building the layout leaves it unset;
        // the next test relies on the same start.
        EXPECT_TRUE(l.doc.modified());
        // What is not selected, and a line under a font command, stays.
        if (!c.selected.contains(QStringLiteral("Ln")) && c.id != 1063 && c.id != 1064 && c.id != 1065 && c.id != 1066) {
            // Cases that select Ln and the four section commands are left out of this comparison.
            EXPECT_EQ(l.box("Ln"), QRectF(100, 100, 1000, 10));
        }
        EXPECT_EQ(QByteArray::number(l.shape().lineStyle()), shapeBefore);
    }
}

// A command may be run with nothing to do, and then it must not raise the modified flag, or the
// user would be asked to save a layout that did not change. The font face command counts as idle
// here because its input carries no name.
TEST(DesignerCommands, CommandsThatFindNothingToChangeLeaveTheLayoutUnsaved)
{
    // Alignment wants two controls, a section command a section that may go, fonts a text.
    const QList<std::pair<int, QStringList>> idle = {{1045, {"L1"}}, {1066, {"Detail"}}, {1007, {"Ln", "Sh"}},
                                                     {1041, {"Detail"}}, {1005, {"L1"}}, {1053, {}}};
    for (const auto& [id, selected] : idle) {
        DesignedLayout l;
        // The result is left unchecked, since what matters here is the flag and not whether the id
        // was known.
        l.run(id, selected);
        EXPECT_FALSE(l.doc.modified()) << id;
    }
    DesignedLayout l;
    // False tells the caller that the command was not carried out here, the same answer as for an
    // id such as 1500 that belongs to no command.
    EXPECT_FALSE(l.run(1081, {})) << "the preview is the window's";
    EXPECT_FALSE(l.run(1027, {})) << "a tool is the window's";
    EXPECT_FALSE(l.run(1500, {}));
    // Snap To Grid switches the grid off and on without touching the layout.
    l.run(1053, {});
    // Snapping is on in a new document, so the first run switches it off.
    EXPECT_FALSE(l.doc.snapping());
    // With the grid off the box is kept to the unit. Snapped, it would have become 0, 90, 990,
    // 180.
    l.doc.placeControl(l.r().control(QStringLiteral("L1")), QRectF(33, 47, 1000, 200));
    EXPECT_EQ(l.box("L1"), QRectF(33, 47, 1000, 200));
    l.run(1053, {});
    EXPECT_TRUE(l.doc.snapping());
}

// Asks for the state of a verb without running it, then checks that the list of ribbon controls
// and the lookup by id agree.
TEST(DesignerCommands, TheStateOfEachCommandFollowsTheSelection)
{
    using V = DesignerVerb;
    // The status is compared as a whole number, so off also means not checked, and on means
    // enabled but not checked.
    constexpr int off = 0;
    constexpr int on = VerbStatus::Enabled;
    constexpr int onChecked = VerbStatus::Enabled | VerbStatus::Checked;
    struct Case {
        DesignerVerb verb;
        // An empty list is nothing selected, which is enough for the page, report and grid verbs.
        QStringList selected;
        int status;
    };
    // One layout serves all the rows, because asking for a state changes nothing.
    DesignedLayout l;
    // L1 alone shows Bold as checked. With F1, which is not bold, selected before it, the button
    // stays enabled but loses its check.
    l.label().font()->setBold(true);
    // Makes Text Center checked for F1 and leaves Text Left merely enabled.
    l.field().setAlignment(report::AlignCenter);
    const QList<Case> cases = {
        {V::AlignLefts, {"report"}, off},         {V::AlignLefts, {"L1"}, off},        {V::AlignLefts, {"L1", "Ln"}, on},
        {V::SameSize, {"Sh", "Ln"}, on},          {V::ToGrid, {"Ln"}, on},             {V::BringToFront, {"Detail"}, off},
        {V::Bold, {"L1"}, onChecked},             {V::Bold, {"F1", "L1"}, on},         {V::Bold, {"Ln", "Sh"}, off},
        {V::TextCenter, {"F1"}, onChecked},       {V::TextLeft, {"F1"}, on},           {V::FontName, {"report"}, off},
        {V::BackColor, {"Detail"}, on},           {V::BackColor, {"Ln"}, off},         {V::FormatBorder, {"Sh"}, off},
        {V::DeleteSection, {"Detail"}, off},      {V::DeleteSection, {"GroupHeader1"}, on}, {V::DeleteSection, {"L1"}, off},
        {V::PageHeaderFooter, {}, on},            {V::ReportHeaderFooter, {}, on},     {V::SnapToGrid, {}, onChecked},
        {V::InsertGroup, {"report"}, on},
    };
    for (const Case& c : cases)
        EXPECT_EQ(verbStatus(l.doc, l.objects(c.selected), c.verb), c.status) << int(c.verb) << " " << c.selected.join(',').toStdString();
    // Every ribbon control of a verb is listed once.
    QList<int> ids;
    for (const RibbonVerb& v : ribbonVerbs()) {
        // An id listed twice could name two verbs, and verbOfId can return just one of them.
        EXPECT_FALSE(ids.contains(v.id)) << v.id;
        ids << v.id;
        EXPECT_EQ(verbOfId(v.id), v.verb);
    }
}

// Page commands work on the report and not on a selection, so they run with nothing selected.
// Typed text goes in as millimetres and is stored in twips, 1440 to 25.4 mm.
TEST(DesignerCommands, PageCommandsTakeMillimetresInTheUsersWayAndNeverANegativeMargin)
{
    const QLocale russian(QLocale::Russian);
    struct Case {
        int id;
        // Reading is lenient. "12,5" gives 12 in the C locale, where the comma ends the number,
        // but 12.5 in Russian, where "12.5" with a point is taken as well. " 7 mm" gives 7, "abc"
        // gives 0, and "-3" is raised to 0.
        QString text;
        QLocale locale;
        double millimetres;
    };
    const QList<Case> cases = {
        {1079, "-3", QLocale::c(), 0},        {1079, "12.5", QLocale::c(), 12.5}, {1080, "12,5", QLocale::c(), 12},
        {1077, "12,5", russian, 12.5},        {1078, "12.5", russian, 12.5},      {1079, "abc", QLocale::c(), 0},
        {1079, " 7 mm", QLocale::c(), 7},     {1075, "148", QLocale::c(), 148},   {1076, ".5", QLocale::c(), 0.5},
    };
    for (const Case& c : cases) {
        DesignedLayout l;
        // Text that holds no number still counts as a command carried out, so the run must succeed
        // for "abc" too.
        ASSERT_TRUE(l.run(c.id, {}, textInput(c.text, c.locale)));
        const report::PageSettings& page = *l.r().pageSettings();
        // Picks the one page value that the id sets; the last branch is left for 1076, the paper
        // height.
        const double twips = c.id == 1079   ? page.leftMargin()
                             : c.id == 1080 ? page.rightMargin()
                             : c.id == 1077 ? page.topMargin()
                             : c.id == 1078 ? page.bottomMargin()
                             : c.id == 1075 ? page.paperWidth()
                                            : page.paperHeight();
        // The narrow tolerance means twips keep their fraction: 12.5 mm is about 708.66 twips, and
        // rounding to 709 would read back as 12.506 mm.
        EXPECT_NEAR(millimetresFromTwips(twips), c.millimetres, 1e-9) << c.id << " " << c.text.toStdString();
    }
    // The boxes show two decimals in the user's way.
    EXPECT_EQ(millimetreText(1440, QLocale::c()), "25.40");
    // 567 twips are 10.00125 mm, which two decimals show as 10.00.
    EXPECT_EQ(millimetreText(567, QLocale::c()), "10.00");
    EXPECT_EQ(millimetreText(0, russian), "0,00");

    // The presets, in whole millimetres.
    const std::pair<int, QList<double>> presets[] = {{1071, {17, 5, 10, 10}}, {1072, {20, 10, 15, 15}}, {1073, {5, 5, 5, 5}}, {1074, {0, 0, 0, 0}}};
    // Each preset lists left, right, top and bottom, in the order the margins are read back below.
    for (const auto& [id, mm] : presets) {
        DesignedLayout l;
        l.run(id, {});
        const report::PageSettings& page = *l.r().pageSettings();
        // Rounded to hundredths so that a margin kept in whole twips would pass as well: 964 twips
        // are 17.0039 mm and count as 17.
        EXPECT_EQ((QList<double>{std::round(millimetresFromTwips(page.leftMargin()) * 100) / 100, std::round(millimetresFromTwips(page.rightMargin()) * 100) / 100,
                                 std::round(millimetresFromTwips(page.topMargin()) * 100) / 100, std::round(millimetresFromTwips(page.bottomMargin()) * 100) / 100}),
                  mm)
            << id;
    }

    DesignedLayout l;
    // Landscape comes first, so the portrait check after it proves a change and not just the
    // default.
    l.run(1070, {});
    EXPECT_EQ(l.r().pageSettings()->orientation(), report::OrientationLandscape);
    l.run(1069, {});
    EXPECT_EQ(l.r().pageSettings()->orientation(), report::OrientationPortrait);
    // The page is back to portrait here, so the size is expected unturned, 2000 wide and 3000
    // high.
    choosePaper(l.doc, report::kPaperUserDefined, QSizeF(2000, 3000));
    EXPECT_EQ(l.r().pageSettings()->pageSize(), QSizeF(2000, 3000));
}

// The SQL is wrapped twice, first into the query state and then into the layout file, and each
// wrapping must be undone exactly once. An entity that the user typed inside a string literal
// therefore has to come back as typed, not as the character it names.
TEST(DesignerCommands, SqlWithMarkupCharactersSurvivesTheLayoutFile)
{
    QTemporaryDir folder;
    for (const char* sql : {"select * from point where name_point = '&lt;' and post < 3", "select 'a & b', 'x&amp;y' from point where 1 <> 2",
                            "select name_point from point where post > 0"}) {
        DesignerDocument doc;
        doc.newReport(QStringLiteral("R"));
        doc.setLayoutSql(queryLayoutText(QLatin1String(sql)));
        // The same file is written over for each query, so each round reads what it has just
        // saved.
        const QString file = folder.filePath(QStringLiteral("sql.xml"));
        doc.saveAs(file);
        // A second document, so that the SQL can come only from the file and not from memory.
        DesignerDocument back;
        back.load(file);
        EXPECT_EQ(GetSQLfromLayoutSQL(back.layoutSql()), QLatin1String(sql));
    }
}

} // namespace
} // namespace orv::test
