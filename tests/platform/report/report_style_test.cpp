/*
 * Checks how applyReportStyle recolours a finished layout. Header colours and the fixed detail
 * colours are set at once, while the changing row background comes from the banding object it
 * returns, which has to receive a Format event for each detail row. A null result means there are
 * no rows to band. The tests start from a layout with colours of its own, so that a control the
 * style left alone can be recognised.
 */
#include <gtest/gtest.h>

#include "platform/report/report_run.h"
#include "platform/report/report_style.h"
#include "platform/report/report_units.h"
#include "platform/report/report_fixture.h"

namespace orv::report::test {
namespace {

// Neither colour occurs in the palettes expected below, so finding one afterwards proves that the
// control was not repainted.
constexpr int kOwnFore = rgbValue(1, 2, 3);
constexpr int kOwnBack = rgbValue(4, 5, 6);

// A layout whose labels and fields carry colours of their own; its Detail section is named
// in lower case.
std::unique_ptr<Report> colouredLayout(const QString& detailName = QStringLiteral("detail"))
{
    auto report = std::make_unique<Report>(QStringLiteral("Styled"));
    ReportSection& header = report->addSection(SectionType::PageHeader, QStringLiteral("PageHeader"));
    ReportSection& detail = report->addSection(SectionType::Detail, detailName);
    addLabel(header, QStringLiteral("hLabel"), QStringLiteral("Name"), 0);
    addField(header, QStringLiteral("hField"), QString(), 1000);
    addLabel(detail, QStringLiteral("dLabel"), QStringLiteral("x"), 0);
    addField(detail, QStringLiteral("dField"), QString(), 1000);
    detail.add<Line>(QStringLiteral("dLine"));
    for (ReportSection* s : report->sections())
        for (ReportControl* c : s->controls())
            if (auto* t = qobject_cast<TextControl*>(c)) {
                // Only text controls get here: qobject_cast gives null for any other kind, which
                // then keeps its default colours.
                t->setForeColor(kOwnFore);
                t->setBackColor(kOwnBack);
                t->border()->setAllColors(kOwnFore);
            }
    return report;
}

TEST(ReportStyles, EachStyleColoursHeadersAndBandsDetailRowsFromItsPalette)
{
    const int white = kWhite;
    const int black = kBlack;
    struct Case {
        int style;
        int headerFore, headerBack, headerBorder;
        // Rows count from one, so oddBack belongs to the first row printed.
        int detailFore, oddBack, evenBack, detailBorder;
    };
    // Styles 8, 9 and 13 expect white for odd and even rows alike, yet they too must return a
    // banding object.
    const QList<Case> cases = {
        {1, black, white, black, black, rgbValue(211, 211, 211), white, black},
        {2, rgbValue(54, 95, 145), white, rgbValue(79, 129, 189), rgbValue(54, 95, 145), rgbValue(211, 223, 238), white, rgbValue(79, 129, 189)},
        {6, rgbValue(49, 132, 155), white, rgbValue(75, 172, 198), rgbValue(49, 132, 155), rgbValue(210, 234, 241), white, rgbValue(75, 172, 198)},
        {8, white, black, white, black, white, white, black},
        {9, white, rgbValue(79, 129, 189), white, black, white, white, rgbValue(79, 129, 189)},
        {13, white, rgbValue(75, 192, 198), white, black, white, white, rgbValue(75, 192, 198)},
        {15, black, white, black, black, rgbValue(192, 192, 192), white, black},
        {20, black, white, rgbValue(75, 172, 198), black, rgbValue(210, 234, 241), white, rgbValue(75, 172, 198)},
        {21, black, white, rgbValue(247, 150, 70), black, rgbValue(253, 228, 208), white, rgbValue(247, 150, 70)},
    };
    for (const Case& c : cases) {
        auto report = colouredLayout();
        StyleRecords records;
        std::unique_ptr<StyleRowBanding> banding = applyReportStyle(*report, c.style, records);
        // Has to be an ASSERT, since banding is dereferenced further down.
        ASSERT_NE(banding, nullptr) << c.style;
        for (const char* name : {"hLabel", "hField"}) {
            // The unchecked cast holds because colouredLayout creates these two names as a Label
            // and a Field.
            const auto& t = static_cast<const TextControl&>(report->control(QLatin1String(name)));
            EXPECT_EQ(t.foreColor(), c.headerFore) << c.style << name;
            EXPECT_EQ(t.backColor(), c.headerBack) << c.style << name;
            EXPECT_EQ(t.backStyle(), BackOpaque) << c.style << name;
            EXPECT_EQ(t.border()->color(ReportBorder::Left), c.headerBorder) << c.style << name;
        }
        // Text and border colours of the detail field are already in place before any row is
        // formatted; only its background waits for the events.
        auto& field = report->controlAs<Field>(QStringLiteral("dField"));
        EXPECT_EQ(field.foreColor(), c.detailFore) << c.style;
        EXPECT_EQ(field.border()->color(ReportBorder::Bottom), c.detailBorder) << c.style;
        EXPECT_EQ(field.border()->style(ReportBorder::Bottom), 0) << c.style;   // styles change colours only

        // The run is never started; it only serves as an argument for the events sent by hand.
        // Three rows show that the bands alternate and come back: style 1 gives grey 211, white,
        // grey 211.
        ReportRun run(*report);
        QList<int> backs;
        for (int row = 0; row < 3; ++row) {
            banding->sectionEvent(run, *report->detailByName(), SectionEvent::Format);
            backs << field.backColor();
        }
        EXPECT_EQ(backs, (QList<int>{c.oddBack, c.evenBack, c.oddBack})) << c.style;
        // Labels of the Detail section keep their layout colours under every style.
        EXPECT_EQ(report->controlAs<Label>(QStringLiteral("dLabel")).backColor(), kOwnBack) << c.style;
        EXPECT_EQ(reportStyleCaption(c.style).isEmpty(), false);
    }
}

TEST(ReportStyles, ANumberOutsideTheStylesKeepsTheLayoutsColours)
{
    // Values just outside and far outside the range 1 to 21. The layout stays as it was and the
    // header record keeps its default value.
    for (int style : {0, -1, 22, 1000}) {
        auto report = colouredLayout();
        StyleRecords records;
        EXPECT_EQ(applyReportStyle(*report, style, records), nullptr) << style;
        EXPECT_EQ(report->controlAs<Field>(QStringLiteral("hField")).backColor(), kOwnBack) << style;
        EXPECT_EQ(report->controlAs<Field>(QStringLiteral("dField")).backColor(), kOwnBack) << style;
        EXPECT_EQ(records.header, StyleRecord{}) << style;
    }
    // Number 0 has a caption although it applies no colours, whereas 22 has none.
    EXPECT_EQ(reportStyleCaption(0), QStringLiteral("Standard"));
    EXPECT_EQ(reportStyleCaption(13), QStringLiteral("Light List - Accent 5"));
    EXPECT_EQ(reportStyleCaption(22), QString());
}

TEST(ReportStyles, WithoutASectionNamedDetailEverySectionTakesTheHeaderColoursAndNoRowsAreBanded)
{
    // The section still has the type Detail, but the style looks for it by name, so "Body" is not
    // found.
    auto report = colouredLayout(QStringLiteral("Body"));
    StyleRecords records;
    EXPECT_EQ(applyReportStyle(*report, 1, records), nullptr);
    // White is the header background of style 1. The label changes as well, though in a section
    // named Detail it would have kept its own colour.
    EXPECT_EQ(report->controlAs<Label>(QStringLiteral("dLabel")).backColor(), kWhite);
    EXPECT_EQ(report->controlAs<Field>(QStringLiteral("dField")).backColor(), kWhite);
}

} // namespace
} // namespace orv::report::test
