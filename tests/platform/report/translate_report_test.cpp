/*
 * Runs TranslateReport on a small form and checks what it leaves behind: scaled sizes, translated
 * captions, cell borders, border colours and the watermark. The fixture stores the language and
 * two words in a workstation, and its helpers build a fresh form and, where stored parameters
 * would carry over from case to case, a fresh workstation. Parameters must be stored before the
 * call, since the call reads them. The tests then look at the form, the shown messages and the log
 * file.
 */
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include "lang/workstation_fixture.h"
#include "platform/report/report_fixture.h"
#include "platform/report/report_units.h"
#include "platform/report/translate_report.h"
#include "workstation/local_params.h"

namespace orv::report::test {
namespace {

// The fixture's own workstation suits tests that share one set of parameters. A test that needs a
// parameter to be absent takes a separate one from the helper below.
class TranslateReportTest : public orv::test::LocalWorkstationTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the context used on the next lines belongs to the
        // workstation it prepares.
        LocalWorkstationTest::SetUp();
        SetLocalParam(ctx(), QStringLiteral("code_lng"), 0);   // Russian: character set 204
        // One word belongs to a label of the form and the other to the form's own caption, so both
        // routes are covered. The label dLabel has no word on purpose and must keep its text.
        addWord(0, QStringLiteral("Summa"), QStringLiteral("Invoice"), QStringLiteral("lblSum"), QStringLiteral("Сумма"));
        addWord(0, QStringLiteral("Invoice"), QStringLiteral("Invoice"), QStringLiteral("Caption"), QStringLiteral("Накладная"));
    }

    // A form with a header label and field and a Detail label and field, all bordered.
    std::unique_ptr<Report> form(const QString& detailName = QStringLiteral("Detail"))
    {
        // The report name and the control names match the words stored in SetUp, so renaming them
        // here would leave the captions untranslated.
        auto report = std::make_unique<Report>(QStringLiteral("Invoice"));
        report->setCaption(QStringLiteral("Invoice"));
        report->setPrintWidth(10800);
        ReportSection& header = report->addSection(SectionType::PageHeader, QStringLiteral("PageHeader"));
        ReportSection& detail = report->addSection(SectionType::Detail, detailName);
        header.setHeight(900);
        detail.setHeight(600);
        // The font sizes 9, 8, 10 and 5 are chosen around the floor of six points: at a scale of
        // 1.5 they give exactly 6, below 6, above 6, and a size that was under the floor from the
        // start.
        addLabel(header, QStringLiteral("lblSum"), QStringLiteral("Summa"), 1440, 300, 2880, 300).font()->setSize(9);
        addField(header, QStringLiteral("hField"), QString(), 0, 0, 1440, 300).font()->setSize(8);
        addLabel(detail, QStringLiteral("dLabel"), QStringLiteral("Qty"), 0, 0, 1440, 300).font()->setSize(10);
        addField(detail, QStringLiteral("dField"), QString(), 1440, 0, 2880, 300).font()->setSize(5);
        // A control without text, font or border of the text kind, so that the translation also
        // meets one while it goes through the Detail section.
        detail.add<Line>(QStringLiteral("dLine"));
        // The borders start out solid so that a test can tell a border taken off from one that was
        // never there.
        for (ReportSection* s : report->sections())
            for (ReportControl* c : s->controls())
                if (auto* t = qobject_cast<TextControl*>(c))
                    t->border()->setAllStyles(Solid);
        return report;
    }

    // A workstation of its own for a case whose parameters must start unset.
    std::unique_ptr<orv::test::TestWorkstation> workstation(int n)
    {
        // The number makes the folder differ from case to case, so that what one case stores is
        // not found by the next.
        return std::make_unique<orv::test::TestWorkstation>(tempPath() + QStringLiteral("/case%1").arg(n), QString());
    }

    // Writes a small valid picture and returns its path, for the cases in which the watermark must
    // load.
    QString pngFile()
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::gray);
        const QString path = tempPath() + QStringLiteral("/mark.png");
        image.save(path);
        return path;
    }
};

TEST_F(TranslateReportTest, PaperScalesSizesAndFontsWithTheSixPointFloor)
{
    struct Case {
        int paper;
        double margin;
        double fieldWidth;   // dField, 2880 in the layout
        double sectionHeight;
        double sizes[4];     // lblSum 9, hField 8, dLabel 10, dField 5
    };
    // The second paper divides by 1.5: margin 1440 / 1.5 = 960, field 2880 / 1.5 = 1920, section
    // 600 / 1.5 = 400. The third divides by 190 / 72, about 2.64, so the field becomes about 1091.
    // Its margin is a fixed 72, not the 546 that scaling would give, and the largest font, 10 /
    // 2.64 = 3.8, rises to the floor.
    const QList<Case> cases = {
        {0, 1440, 2880, 600, {9, 8, 10, 6}},
        {1, 960, 1920, 400, {6, 6, 10 / 1.5, 6}},
        {2, 72, 2880 / (190.0 / 72), 600 / (190.0 / 72), {6, 6, 6, 6}},
        {5, 1440, 2880, 600, {9, 8, 10, 6}},   // no paper chosen
    };
    for (const Case& c : cases) {
        // A new form for each paper, because the call changes the form in place and a second call
        // would scale it again.
        auto report = form();
        EXPECT_TRUE(TranslateReport(ctx(), *report, c.paper, true));
        const PageSettings& page = *report->pageSettings();
        for (double m : {page.leftMargin(), page.rightMargin(), page.topMargin(), page.bottomMargin()})
            EXPECT_DOUBLE_EQ(m, c.margin) << c.paper;
        EXPECT_NEAR(report->control(QStringLiteral("dField")).width(), c.fieldWidth, 1e-9) << c.paper;
        EXPECT_NEAR(report->section(QStringLiteral("Detail")).height(), c.sectionHeight, 1e-9) << c.paper;
        EXPECT_NEAR(report->printWidth(), 10800 / paperScaleFactor(c.paper), 1e-9) << c.paper;
        const char* names[] = {"lblSum", "hField", "dLabel", "dField"};
        for (int i = 0; i < 4; ++i) {
            const ReportFont& font = *static_cast<TextControl&>(report->control(QLatin1String(names[i]))).font();
            EXPECT_NEAR(font.size(), c.sizes[i], 1e-9) << c.paper << names[i];
            // 204 follows from the language number stored in SetUp and holds on any paper.
            EXPECT_EQ(font.charset(), 204) << c.paper << names[i];
        }
        EXPECT_EQ(report->controlAs<Label>(QStringLiteral("lblSum")).caption(), QStringLiteral("Сумма"));
        EXPECT_EQ(report->controlAs<Label>(QStringLiteral("dLabel")).caption(), QStringLiteral("Qty"));   // no row for it
        EXPECT_EQ(report->caption(), QStringLiteral("Накладная"));
        EXPECT_TRUE(report->section(QStringLiteral("Detail")).canGrow());
    }
    // A control 2880 twips wide is about 1091 on the ribbon.
    EXPECT_NEAR(2880 / paperScaleFactor(2), 1091, 1);
}

TEST_F(TranslateReportTest, CellBordersComeOffOnlyTheDetailFieldsAndEveryBorderTakesTheColour)
{
    struct Case {
        const char* detailName;
        QVariant cellBorders;   // invalid: not stored
        bool useSettings;
        int detailField, detailLabel, headerField;   // border style after
        int colour;
    };
    const int red = rgbValue(255, 0, 0);
    // The section is found by its name without regard to case: "DETAIL" still loses its borders,
    // while "Body" keeps them although its type is Detail. Only a stored false removes the
    // borders, so a missing value counts as true. The colour goes to all the text controls in
    // every case with the settings on, also where no style changes.
    const QList<Case> cases = {
        {"Detail", false, true, 0, Solid, Solid, red},
        {"DETAIL", false, true, 0, Solid, Solid, red},
        {"Detail", true, true, Solid, Solid, Solid, red},
        {"Detail", QVariant(), true, Solid, Solid, Solid, red},
        {"Body", false, true, Solid, Solid, Solid, red},       // no Detail section: no style changes
        {"Detail", false, false, Solid, Solid, Solid, 0},      // report settings off: nothing of them
    };
    int n = 0;
    for (const Case& c : cases) {
        auto ws = workstation(++n);
        if (c.cellBorders.isValid())
            SetLocalParam(*ws->ctx, QStringLiteral("CellBorders"), c.cellBorders);
        // Stored in every case, also in the one with the settings off, where the expected colour 0
        // shows that the stored value was not used.
        SetLocalParam(*ws->ctx, QStringLiteral("CellBorderColor"), red);
        auto report = form(QLatin1String(c.detailName));
        TranslateReport(*ws->ctx, *report, 0, c.useSettings);
        auto border = [&](const char* name) { return static_cast<TextControl&>(report->control(QLatin1String(name))).border(); };
        EXPECT_EQ(border("dField")->style(ReportBorder::Top), c.detailField) << c.detailName;
        EXPECT_EQ(border("dField")->style(ReportBorder::Left), c.detailField) << c.detailName;
        EXPECT_EQ(border("dLabel")->style(ReportBorder::Top), c.detailLabel) << c.detailName;
        EXPECT_EQ(border("hField")->style(ReportBorder::Top), c.headerField) << c.detailName;
        for (const char* name : {"dField", "dLabel", "hField", "lblSum"})
            EXPECT_EQ(border(name)->color(ReportBorder::Right), c.colour) << c.detailName << name;
    }
}

TEST_F(TranslateReportTest, TheWatermarkIsLaidOnlyWhenSwitchedOnWithAPath)
{
    const QString png = pngFile();
    struct Case {
        const char* what;
        QVariant on;     // invalid: not stored
        QString path;
        bool laid;
    };
    // The two cases with blanks belong together: a path of blanks counts as no path, while blanks
    // around a real path are cut off and the picture is still found.
    const QList<Case> cases = {
        {"on with a picture", true, png, true},
        {"on with a blank path", true, QStringLiteral("   "), false},
        {"off", false, png, false},
        {"not stored", QVariant(), png, false},
        {"a path in blanks", true, QStringLiteral("  ") + png + QStringLiteral(" "), true},
    };
    int n = 0;
    for (const Case& c : cases) {
        auto ws = workstation(++n);
        if (c.on.isValid())
            SetLocalParam(*ws->ctx, QStringLiteral("WaterMarkOn"), c.on);
        SetLocalParam(*ws->ctx, QStringLiteral("WaterMarkPath"), c.path);
        auto report = form();
        EXPECT_TRUE(TranslateReport(*ws->ctx, *report, 0, true));
        EXPECT_EQ(!report->waterMarkImage().isNull(), c.laid) << c.what;
        // Placement is checked only where a picture was laid; the other cases say nothing about
        // these two values.
        if (c.laid) {
            EXPECT_EQ(report->waterMarkAlignment(), 2) << c.what;
            EXPECT_EQ(report->waterMarkSizeMode(), 1) << c.what;
        }
        EXPECT_TRUE(ws->ui.messages.isEmpty()) << c.what;
    }
}

TEST_F(TranslateReportTest, AWatermarkThatCannotBeReadIsLoggedOnceAndTheFormGoesOn)
{
    // The name ends like a picture but the content is plain text, so the failure comes from
    // reading the image and not from a missing file.
    const QString notAPicture = tempPath() + QStringLiteral("/mark.png");
    QFile file(notAPicture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is no picture");
    // Closed before the call, so that the bytes are on disk when the watermark is read.
    file.close();
    SetLocalParam(ctx(), QStringLiteral("WaterMarkOn"), true);
    SetLocalParam(ctx(), QStringLiteral("WaterMarkPath"), notAPicture);
    auto report = form();

    // Paper 1 is chosen so that a later step leaves a trace: the margin of 960 below shows that
    // the work went on after the failed picture.
    EXPECT_TRUE(TranslateReport(ctx(), *report, 1, true));

    EXPECT_TRUE(report->waterMarkImage().isNull());
    EXPECT_EQ(report->waterMarkAlignment(), 2);   // the settings are still made
    EXPECT_DOUBLE_EQ(report->pageSettings()->leftMargin(), 960);   // and the steps after it ran
    EXPECT_TRUE(ui().messages.isEmpty());   // no box
    QFile log(ctx().paths().dataFile(QStringLiteral("report.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // The path must occur in the log exactly once, so a second report of the same failure would
    // fail here.
    EXPECT_EQ(text.count(notAPicture), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("TranslateReport")));
}

} // namespace
} // namespace orv::report::test
