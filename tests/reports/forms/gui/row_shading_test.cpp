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

ORV_ON_BOTH_ENGINES(RowShadingTest);

} // namespace
} // namespace orv::test
