/*
 * Lays out and runs a statement grouped by department, with one table of column positions driving
 * the headings, the detail cells, the subtotals and the grand totals. The constructor fixes the
 * sections; at run time dataInitialize fills the period and signatures and, for one variant,
 * reorders the rows in memory. That has to be done before printing, because the groups follow the
 * order of the rows. After that fetchData handles the row's shading and progress, and sectionEvent
 * fits the detail height just before it prints.
 */
#include "reports/registers/turnover_statement.h"

#include <QHash>

#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "platform/report/report_section.h"
#include "platform/report/row_source.h"
#include "platform/report/text_controls.h"
#include "db/best_effort.h"

namespace orv {

namespace {

using report::Field;
using report::ReportSection;
using report::SectionType;

// Each cell is named by its column; the quantities add up under the department and the report.
const ListColumn kColumns[] = {{"lblColumn1", "Description", "tovar_name", "tovar_name", 0, 5244},
                               {"lblColumn2", "Start Quantity", "in_kol", "in_kol", 5244, 1417},
                               {"lblColumn3", "Receipt", "Receipt", "Receipt", 6661, 1276},
                               {"lblColumn4", "Issue", "issue", "issue", 7937, 1134},
                               {"lblColumn5", "End Quantity", "out_kol", "out_kol", 9071, 1134}};

// Answers the first column whose name matches without regard to case, or -1. In the comparator
// below QVariantList::value turns -1 into an empty variant, so a missing column makes rows compare
// equal and the stable sort leaves their order alone.
int columnOf(const QStringList& columns, const char* name)
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

TurnoverStatement::TurnoverStatement() : ListReport(QStringLiteral("ObSaldVed"), QStringLiteral("Rotating-Balance Statements"))
{
    pageSettings()->setPaperSize(1);   // Letter
    // The width is the right edge of the last column, 9071 + 1134 = 10205, and the location line
    // ends there too (3543 + 6662). Widening a column means changing these together.
    setPrintWidth(10205);
    ReportSection& header = addSection(SectionType::ReportHeader, QStringLiteral("ReportHeader"));
    header.setHeight(855);
    addLabel(header, QStringLiteral("Label1"), QStringLiteral("Rotating-Balance Statements"), 0, 0, 5244, 850, 14.5, report::AlignCenter, true);
    addPeriodBlock(header, {6661, 3544, 5244, 1417, 6661, 3544, 283, 567});
    addSection(SectionType::PageHeader, QStringLiteral("PageHeader")).setHeight(0);

    ReportSection& group = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("point_number"));
    group.setHeight(975);
    addLabel(group, QStringLiteral("lblLocation"), QStringLiteral("Location"), 0, 0, 3543, 283, 8.5, report::AlignRight);
    addField(group, QStringLiteral("name_point"), QStringLiteral("name_point"), 3543, 0, 6662, 283, 8.5, report::AlignLeft, true);

    ReportSection& detail = addSection(SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(270);
    // The footer was made by addGroup above and is fetched by name, so this text must match the
    // one given there.
    ReportSection& subtotal = section(QStringLiteral("GroupFooter1"));
    subtotal.setHeight(285);
    addPageFooter(285);
    ReportSection& footer = addSection(SectionType::ReportFooter, QStringLiteral("ReportFooter"));
    footer.setHeight(1680);

    addColumns(group, detail, kColumns, {283, 709, 8.5, false, 283, 8, ColumnRule::None});
    // The first column is skipped because a goods name has no sum. The other four reuse the
    // column's left edge and width, so a total stands under its heading.
    for (const ListColumn& c : std::span(kColumns).subspan(1)) {
        const QString field = QLatin1String(c.column);
        // Both sums read the same data field, so the prefixes keep the control names apart: in_kol
        // gives sub_in_kol and total_in_kol.
        Field& sub = addField(subtotal, QStringLiteral("sub_") + field, field, c.left, 0, c.width, 283, 8);
        sub.setSummaryType(report::SubTotal);
        sub.setSummaryRunning(report::RunningGroup);
        Field& total = addField(footer, QStringLiteral("total_") + field, field, c.left, 0, c.width, 283, 8);
        total.setSummaryType(report::GrandTotal);
    }
    detail.add<report::DataControl>(QStringLiteral("DataControl1")).setVisible(false);
    addSignatureBlock(footer, {708, 1408, 0, 4615, 4635, 1650, 6310, 3890});
}

void TurnoverStatement::dataInitialize(report::ReportRun& run)
{
    fillPeriod(run);
    readAlternateRows();
    fillSignatures(run);
    if (runInfo().variant == kVariantByCategory) {
        // The goods of a department in the order of their categories, the departments kept in
        // the order they came and each in one piece: a sort on the category alone would split
        // a department into as many groups as it has categories between the others', each
        // with a subtotal of its piece.
        report::DataControl* data = dataControl();
        // The reordering needs rows held as a table; with no data control or another kind of
        // source the rows print in the order they came.
        if (auto* rows = data ? dynamic_cast<report::TableRows*>(data->rows().get()) : nullptr) {
            const QStringList columns = rows->columns();
            const int point = columnOf(columns, "point_number");
            const int category = columnOf(columns, "kat_name");
            // Ranks departments by first appearance: keys 7, 3, 7, 5 get 7=0, 3=1, 5=2. The size
            // is taken before the insert, so ranks start at 0 without gaps.
            QHash<QString, int> rank;
            for (int r = 0; r < rows->rowCount(); ++r) {
                const QString key = rows->value(r, point).toString();
                if (!rank.contains(key))
                    rank.insert(key, int(rank.size()));
            }
            // Stable, so goods of one category keep the order the query gave them.
            rows->stableSort([&](const QVariantList& a, const QVariantList& b) {
                const int ra = rank.value(a.value(point).toString());
                const int rb = rank.value(b.value(point).toString());
                if (ra != rb)
                    return ra < rb;
                return a.value(category).toString().compare(b.value(category).toString(), Qt::CaseInsensitive) < 0;
            });
        }
    }
    showProgressPane();
}

void TurnoverStatement::fetchData(report::ReportRun& run)
{
    // Each step on its own: one that fails leaves what it would have set and the row prints.
    BestEffort([&] { shadeWithFontColor(run); });
    // Stands outside the guarded step, so the flag flips for a row whose shading failed as well.
    flipRowFlag();
    showProgress(run);
}

void TurnoverStatement::sectionEvent(report::ReportRun& run, ReportSection& section, report::SectionEvent event)
{
    (void)run;
    // The other sections keep the heights set in the constructor.
    if (section.type() == SectionType::Detail && event == report::SectionEvent::BeforePrint)
        fitRowHeight(section);
}

} // namespace orv
