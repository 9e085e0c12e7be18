/*
 * Lays out and fills two stock reports, one of receipts by department and one of revaluation
 * documents, on a shared goods table. Each constructor adds its headers and group, then calls
 * addRowsAndFooters() for the sections below them and addTable() to place captions, row fields and
 * totals from one list of columns. During a run dataInitialize() prepares signatures and shading,
 * and fetchData() shades each row. The receipt report also works out its two sums there, while the
 * revaluation report prints sums that come with the data.
 */
#include "reports/forms/receipt_revaluation_forms.h"

#include "db/decimal_round.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "platform/report/report_section.h"
#include "platform/report/text_controls.h"
#include "reports/forms/form_frame.h"
#include "reports/registers/list_report_frame.h"

namespace orv::forms {

namespace {

using report::AlignCenter;
using report::AlignLeft;
using report::AlignRight;
using report::Field;
using report::ReportSection;
using report::SectionType;

constexpr double kFont = 8.5;
constexpr double kBaseFont = 10;
constexpr double kTotalRow = 283;
const QString kMoney = QStringLiteral("#,##0.00");

// A column of the goods table: caption, Detail field and its binding, left, width, whether it
// shows money, and the names of the group's and the report's totals (none for a column without).
struct Column {
    // One string serves as name and binding of the Detail field, and with "_label" added as the
    // name of its caption. A column with a null groupTotal gets no report total either, so give
    // both names or neither.
    const char* caption;
    const char* field;
    double left;
    double width;
    bool money;
    const char* groupTotal;
    const char* reportTotal;
};

// Where the table's parts go: the captions' section and top, the height of a caption and of a
// row, the group footer and the report footer that take the totals, and their font size.
struct TablePlace {
    // Sections are held by reference and not owned; the struct serves just for the call of
    // addTable(). The captions may go into any section, which lets one report print them once in
    // its header and the other with every group.
    ReportSection& captions;
    double captionTop;
    double captionHeight;
    double rowHeight;
    ReportSection& groupFooter;
    ReportSection& reportFooter;
    double totalFont;
};

// The goods reports of the stock documents: a group of rows with its totals, the totals of the
// whole report, the two signatures; alternate rows shaded without touching the fields' font
// colour, and every field of a row as high as the row.
class GoodsTableReport : public ListReport {
public:
    using ListReport::ListReport;

    void sectionEvent(report::ReportRun& run, ReportSection& section, report::SectionEvent event) override
    {
        (void)run;
        // Done just before the section prints, when the row's values are already in the fields.
        if (section.type() == SectionType::Detail && event == report::SectionEvent::BeforePrint)
            fitRowHeight(section);
    }

protected:
    // After the group header: the Detail row, the group footer, the page-number footer and the
    // report footer with room for the totals and the signatures.
    struct Footers {
        ReportSection& group;
        ReportSection& report;
    };
    // The group must have been added before this call, because GroupFooter1 is looked up and not
    // created here. The Detail made here is in turn the one addTable() fills, so the order is
    // group, this, table.
    Footers addRowsAndFooters()
    {
        addSection(SectionType::Detail, QStringLiteral("Detail"));
        ReportSection& group = section(QStringLiteral("GroupFooter1"));
        group.setHeight(kTotalRow);
        addPageFooter(285);
        ReportSection& footer = addSection(SectionType::ReportFooter, QStringLiteral("ReportFooter"));
        // Holds the row of totals at the top and the signatures further down, which both reports
        // start near 1410.
        footer.setHeight(1700);
        return {group, footer};
    }

    void addTable(const TablePlace& p, std::initializer_list<Column> columns)
    {
        ReportSection& detail = detailSection();
        detail.setHeight(p.rowHeight);
        for (const Column& c : columns) {
            const QString field = QLatin1String(c.field);
            // A column at left 0, the goods name in both reports, is aligned left and the others
            // right, so a further text column would come out right-aligned.
            const int align = c.left == 0 ? AlignLeft : AlignRight;
            const QString format = c.money ? kMoney : QString();
            addLabel(p.captions, field + QStringLiteral("_label"), QLatin1String(c.caption), c.left, p.captionTop, c.width, p.captionHeight, kFont,
                     align);
            addField(detail, field, field, c.left, 0, c.width, p.rowHeight, kFont, align).setOutputFormat(format);
            // Columns such as a unit price have no meaningful sum and stop here, after their
            // caption and field.
            if (!c.groupTotal)
                continue;
            // A group's totals start again with every group; the report's run over all of them.
            Field& sub = addField(p.groupFooter, QLatin1String(c.groupTotal), field, c.left, 0, c.width, kTotalRow, p.totalFont, AlignRight);
            sub.setOutputFormat(format);
            sub.setSummaryType(report::SubTotal);
            sub.setSummaryRunning(report::RunningGroup);
            // Bound to the same field as the group's total, so it adds up the rows themselves and
            // not the totals of the groups.
            Field& total = addField(p.reportFooter, QLatin1String(c.reportTotal), field, c.left, 0, c.width, kTotalRow, p.totalFont, AlignRight);
            total.setOutputFormat(format);
            total.setSummaryType(report::GrandTotal);
        }
        detail.add<report::DataControl>(QStringLiteral("DataControl1")).setVisible(false);
    }

    void shadeRow(report::ReportRun& run)
    {
        // Passing back the colour a field already has leaves its font colour unchanged, so that
        // only the shading differs.
        shadeWithFontColor(run, [](Field& f) { return std::optional<int>(f.foreColor()); });
        // The flag is turned after the row has used it, so the next row gets the other shade;
        // turning it first would swap the shades from the first row on.
        flipRowFlag();
    }
};

class ReceiptReportForm : public GoodsTableReport {
public:
    ReceiptReportForm() : GoodsTableReport(QStringLiteral("receipt_report"), QStringLiteral("Receipt Report"))
    {
        setPrintWidth(10200);
        // The six columns take the width of an A4 page less narrow margins.
        pageSettings()->setLeftMargin(850);
        pageSettings()->setRightMargin(567);
        ReportSection& header = addSection(SectionType::ReportHeader, QStringLiteral("ReportHeader"));
        header.setHeight(1550);
        addLabel(header, QStringLiteral("Label1"), QStringLiteral("Receipt Report"), 0, 0, 5500, 570, 14.5, AlignCenter, true);
        addPeriodBlock(header, {6500, 3800, 5500, 1000, 6500, 3800, 285, 570});
        addSection(SectionType::PageHeader, QStringLiteral("PageHeader")).setHeight(0);
        // Groups by number but prints name_point, so two departments that share a name still form
        // separate groups.
        ReportSection& group = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("point_number"));
        group.setHeight(kTotalRow);
        addField(group, QStringLiteral("Field46"), QStringLiteral("name_point"), 0, 0, 5000, kTotalRow, kBaseFont);
        auto [groupFooter, footer] = addRowsAndFooters();
        addField(groupFooter, QStringLiteral("Field50"), QStringLiteral("name_point"), 0, 0, 5000, kTotalRow, kBaseFont);
        addLabel(footer, QStringLiteral("label49"), QStringLiteral("Report Bottom Line"), 0, 0, 5000, kTotalRow, kFont, AlignRight);
        // The captions go into the report header and so print once. They end at 870 + 680 = 1550,
        // the header's height, directly above the first group. The report total of sum_rozn is
        // called sum_rozn_bottom because the Detail field already bears the plain name.
        addTable({header, 870, 680, 225, groupFooter, footer, kBaseFont},
                 {{"Description", "tovar_name", 0, 5000, false, nullptr, nullptr},
                  {"Quantity", "sum_kol", 5000, 1000, false, "Field47", "Field44"},
                  {"cena_opt", "c_opt", 6000, 1000, true, nullptr, nullptr},
                  {"summa_opt", "sum_opt", 7000, 1000, true, "Field48", "Field45"},
                  {"cena_rozn", "c_rozn", 8000, 1000, true, nullptr, nullptr},
                  {"summa_rozn", "sum_rozn", 9000, 1000, true, "Field49", "sum_rozn_bottom"}});
        addSignatureBlock(footer, {708, 1408, 0, 4615, 4635, 1650, 6310, 3890});
    }

    void dataInitialize(report::ReportRun& run) override
    {
        fillPeriod(run);
        readAlternateRows();
        // Both sums are declared before any row is read, since fetchData() sets them and the
        // totals of group and report are bound to them.
        run.addRowField(QStringLiteral("sum_opt"));
        run.addRowField(QStringLiteral("sum_rozn"));
        fillSignatures(run);
    }

    void fetchData(report::ReportRun& run) override
    {
        // The data brings prices and a quantity; the sums are made here. At a c_opt of 12.50 and a
        // sum_kol of 4, sum_opt is 50.
        const double kol = number(run, QStringLiteral("sum_kol"));
        run.setField(QStringLiteral("sum_opt"), roundNoise(number(run, QStringLiteral("c_opt")) * kol));
        run.setField(QStringLiteral("sum_rozn"), roundNoise(number(run, QStringLiteral("c_rozn")) * kol));
        shadeRow(run);
    }
};

class RevaluationReportForm : public GoodsTableReport {
public:
    RevaluationReportForm() : GoodsTableReport(QStringLiteral("revaluation_report"), QStringLiteral("Revaluation"))
    {
        setPrintWidth(9011);
        addSection(SectionType::ReportHeader, QStringLiteral("ReportHeader")).setHeight(0);
        addSection(SectionType::PageHeader, QStringLiteral("PageHeader")).setHeight(0);
        ReportSection& group = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("nakl_number"));
        group.setHeight(2480);
        addField(group, QStringLiteral("Field49"), QStringLiteral("name_point"), 0, 0, 4961, kTotalRow, kBaseFont);
        addLabel(group, QStringLiteral("Label1"), QStringLiteral("Revaluation No."), 0, 354, 4961, 426, 14.5, AlignRight, true);
        addField(group, QStringLiteral("doc_number"), QStringLiteral("doc_number"), 4961, 354, 4050, 426, 14.5);
        // The three lines follow one another at a pitch of 283, the row height (780, 1063, 1346),
        // and end at 1629, above the captions at 1772.
        const struct {
            const char* label;
            const char* caption;
            const char* field;
            const char* binding;
            double top;
        } rows[] = {{"Label2", "Date", "date_utv", "date_utv", 780}, {"Label3", "osn", "Field2", "osn", 1063}, {"Label4", "prim", "Field3", "prim", 1346}};
        for (const auto& r : rows) {
            addLabel(group, QLatin1String(r.label), QLatin1String(r.caption), 0, r.top, 2976, kTotalRow, kFont, AlignRight);
            addField(group, QLatin1String(r.field), QLatin1String(r.binding), 2976, r.top, 6035, kTotalRow, kFont);
        }
        // The table above has no place for a format, so the date gets its own once the loop has
        // created the field.
        controlAs<Field>(QStringLiteral("date_utv")).setOutputFormat(QStringLiteral("dd mmmm yyyy"));
        auto [groupFooter, footer] = addRowsAndFooters();
        addLabel(groupFooter, QStringLiteral("label49"), QStringLiteral("Total"), 0, 0, 3969, kTotalRow, kFont);
        addLabel(footer, QStringLiteral("Label92"), QStringLiteral("Report Bottom Line"), 0, 0, 2976, kTotalRow, kFont, AlignRight);
        // The captions go into the group header and are repeated for each document; 1772 + 708 =
        // 2480 is that header's height. The last column ends at 7087 + 1924 = 9011, the print
        // width.
        addTable({group, 1772, 708, 283, groupFooter, footer, kFont},
                 {{"Description", "tovar_name", 0, 3969, false, nullptr, nullptr},
                  {"Quantity", "kol", 3969, 992, false, "Field44", "Field46"},
                  {"Price Before", "c_rozn", 4961, 992, true, nullptr, nullptr},
                  {"Price After", "c_rozn_after", 5953, 1134, true, nullptr, nullptr},
                  {"summa_rozn", "Summa", 7087, 1924, true, "Field45", "Field47"}});
        addSignatureBlock(footer, {709, 1417, 0, 3969, 3969, 1984, 5953, 3058});
    }

    void dataInitialize(report::ReportRun& run) override
    {
        // No period is filled in, because this layout has no period block, and no row fields are
        // added, because fetchData() calculates none.
        readAlternateRows();
        fillSignatures(run);
    }

    void fetchData(report::ReportRun& run) override { shadeRow(run); }
};

} // namespace

std::unique_ptr<BuiltInForm> makeReceiptReportForm()
{
    return std::make_unique<ReceiptReportForm>();
}

std::unique_ptr<BuiltInForm> makeRevaluationReportForm()
{
    return std::make_unique<RevaluationReportForm>();
}

} // namespace orv::forms
