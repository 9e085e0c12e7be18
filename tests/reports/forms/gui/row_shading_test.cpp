#include "platform/report/report_style.h"
#include "reports/forms/form_frame.h"
#include "reports/forms/gui/printed_forms_fixture.h"

namespace orv::test {
namespace {

// The document forms with a line table shade every second line of a run when the workstation
// asks for alternate rows, the count running on from one document to the next; without the
// switch no line is filled.
class RowShadingTest : public PrintedFormsTest {};

TEST_P(RowShadingTest, AlternateRowsShadeEverySecondLineOfTheDocumentForms)
{
    const int first = sale(m_department, QStringLiteral("A-1"), {{m_tea, 1, {}}, {m_milk, 2, {}}, {m_crate, 1, {}}});
    const int second = sale(m_department, QStringLiteral("A-2"), {{m_tea, 2, {}}});
    const QString both = QStringLiteral("nakl_number=%1 or nakl_number=%2").arg(first).arg(second);
    struct Form {
        const char* what;
        int report;
        std::optional<int> variant;
        const char* cell;
    };
    const Form forms[] = {
        {"sales invoice", 5, 0, "pos_number"},         {"TORG-12", 5, 13, "Field18"},
        {"invoice with VAT", 31, std::nullopt, "tovar_name"}, {"purchase invoice", 3, 0, "tovar_name"},
        {"transfer note", 4, 0, "tovar_name"},
    };
    const int shade = forms::AlternateRows::shadeColor();
    const QString shaded = QColor(shade & 0xFF, (shade >> 8) & 0xFF, (shade >> 16) & 0xFF).name();
    const QString white = QStringLiteral("#ffffff");
    for (bool on : {true, false}) {
        SetLocalParam(ctx(), QStringLiteral("AltRowReport"), on);
        for (const Form& f : forms) {
            SCOPED_TRACE(std::string(f.what) + (on ? ", alternate rows on" : ", alternate rows off"));
            const report::ReportDocument& doc = print(f.report, both, f.variant);
            QStringList backs;
            for (const report::ReportPage& page : doc.pages)
                for (const report::DisplayItem* item : page.findAll(QLatin1String(f.cell)))
                    backs << (item->backColor.isValid() ? item->backColor.name() : QStringLiteral("none"));
            EXPECT_EQ(joined(backs), joined(on ? QStringList{white, shaded, white, shaded} : QStringList(4, QStringLiteral("none"))));
        }
    }
}

// The colour style chosen in the viewer reaches the forms that draw their own grid: the headings
// and the head take the style's header colours and the lines its text colour; the row shading
// still owns the lines' background.
TEST_P(RowShadingTest, TheViewersColourStyleReachesTheDrawnForms)
{
    const int doc = sale(m_department, QStringLiteral("A-1"), {{m_tea, 1, {}}, {m_milk, 2, {}}});
    const QString condition = QStringLiteral("nakl_number=%1").arg(doc);
    constexpr int kStyle = 9;   // Light List - Accent 1: white words on the accent over the lines
    report::StyleRecords records;
    ASSERT_TRUE(report::fillStyleRecords(kStyle, records));
    const auto colour = [](int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF).name(); };
    struct Form {
        const char* what;
        int report;
        std::optional<int> variant;
        const char* heading;   // a label of the column headings
        const char* cell;      // a field of the lines
    };
    const Form forms[] = {
        {"price list", 22, 0, "tovar_namelabel", "tovar_name"},
        {"sales invoice", 5, 0, "Label96", "pos_number"},
        {"TORG-12", 5, 13, "Heading2", "Field18"},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.what);
        ctx().local(LocalDatabase::Reports).execute(QStringLiteral("update report_call set report_style=? where report_number=?"), {kStyle, f.report});
        const report::ReportDocument& printed = print(f.report, f.report == 22 ? QString() : condition, f.variant);
        ASSERT_FALSE(printed.pages.isEmpty());
        const report::DisplayItem* heading = printed.pages.first().find(QLatin1String(f.heading));
        const report::DisplayItem* cell = printed.pages.first().find(QLatin1String(f.cell));
        ASSERT_TRUE(heading && cell);
        EXPECT_EQ(heading->backColor.isValid() ? heading->backColor.name() : QStringLiteral("none"), colour(records.header[1]));
        EXPECT_EQ(heading->foreColor.name(), colour(records.header[0]));
    }
}

ORV_ON_BOTH_ENGINES(RowShadingTest);

} // namespace
} // namespace orv::test
