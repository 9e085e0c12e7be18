/*
 * Checks two parts of the report model without printing anything: the page size that PageSettings
 * works out from paper code, orientation and set measures, and the place a Report gives each added
 * section. Each test builds its own objects, so neither depends on the other.
 */
#include <gtest/gtest.h>

#include "db/error.h"
#include "platform/report/report_fixture.h"

namespace orv::report::test {
namespace {

TEST(ReportModel, PaperCodesAndOrientationGiveThePageSize)
{
    struct Case {
        int code;
        int orientation;
        double width, height;   // PaperWidth and PaperHeight set
        QSizeF page;
    };
    // Sizes are in twips, 1440 to the inch: the 210 mm side of A4 gives 210 / 25.4 * 1440 = 11906.
    // Landscape swaps the two sides.
    const QList<Case> cases = {
        {kPaperA4, OrientationPortrait, 0, 0, {11906, 16838}},
        {kPaperA4, OrientationLandscape, 0, 0, {16838, 11906}},
        {kPaperA5, OrientationPortrait, 0, 0, {8391, 11906}},
        {kPaperUserDefined, OrientationPortrait, 1710, 1005, {1710, 1005}},
        {300, OrientationPortrait, 4536, 2835, {4536, 2835}},   // a printer's own paper with its size
        {300, OrientationPortrait, 0, 0, {11906, 16838}},       // without one: A4
        {0, OrientationPortrait, 0, 0, {11906, 16838}},
    };
    for (const Case& c : cases) {
        PageSettings page;
        page.setPaperSize(c.code);
        page.setOrientation(c.orientation);
        page.setPaperWidth(c.width);
        page.setPaperHeight(c.height);
        EXPECT_EQ(page.pageSize(), c.page) << c.code << " " << c.orientation;
    }
}

TEST(ReportModel, SectionsStandInPrintOrderWhateverOrderTheyAreAddedIn)
{
    Report report;
    report.addSection(SectionType::ReportFooter, QStringLiteral("RF"));
    report.addSection(SectionType::Detail, QStringLiteral("D"));
    // A group brings two sections that land on either side of Detail. The second group nests in
    // the first, so GH2 follows GH1 while GF2 comes before GF1.
    report.addGroup(QStringLiteral("GH1"), QStringLiteral("GF1"), QStringLiteral("a"));
    report.addSection(SectionType::PageFooter, QStringLiteral("PF"));
    report.addGroup(QStringLiteral("GH2"), QStringLiteral("GF2"), QStringLiteral("b"));   // inside GH1
    report.addSection(SectionType::PageHeader, QStringLiteral("PH"));
    report.addSection(SectionType::ReportHeader, QStringLiteral("RH"));
    QStringList order;
    for (const ReportSection* s : report.sections())
        order << s->objectName();
    EXPECT_EQ(str(order), "RH | PH | GH1 | GH2 | D | GF2 | GF1 | PF | RF");

    // A file lists them in that order; one that does not is refused.
    EXPECT_THROW(report.appendSection(SectionType::Detail, QStringLiteral("D2")), Error);
    // addSection accepts types in any order, so this throw comes from the page header already
    // present.
    EXPECT_THROW(report.addSection(SectionType::PageHeader, QStringLiteral("PH2")), Error);
    EXPECT_THROW(report.addSection(SectionType::GroupHeader, QStringLiteral("gh1")), Error);   // the name is taken
}

} // namespace
} // namespace orv::report::test
