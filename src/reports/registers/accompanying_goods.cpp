/*
 * Lays out a three-column list of goods sold together and styles its rows as they are printed. The
 * constructor fixes the sections and columns; during a run dataInitialize sets the period and the
 * shading, fetchData colours the row at hand, and sectionEvent fits its height before printing.
 * The row flag links the rows: it is read for the current one and then turned for the next.
 */
#include "reports/registers/accompanying_goods.h"

#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "platform/report/report_section.h"
#include "platform/report/text_controls.h"
#include "db/best_effort.h"

namespace orv {

namespace {

using report::Field;
using report::ReportSection;
using report::SectionType;

} // namespace

AccompanyingGoods::AccompanyingGoods() : ListReport(QStringLiteral("SatelliteGoodsItems"), QStringLiteral("Accompanying Goods Items"))
{
    // The columns fill this width exactly: 4252 + 4181 + 1843 = 10276. A wider column has to take
    // its share from another.
    setPrintWidth(10276);
    ReportSection& header = addSection(SectionType::ReportHeader, QStringLiteral("ReportHeader"));
    header.setHeight(1830);
    addTitle(header, QStringLiteral("Accompanying Goods Items"), 5528, 850).setAlignment(report::AlignCenter);
    addPeriodBlock(header, {6500, 3800, 5500, 1000, 6500, 3800, 285, 570});
    // The captions head the first page only.
    static const ListColumn columns[] = {{"Label2", "Description", "Original", "Original", 0, 4252, report::AlignLeft},
                                         {"Label3", "Accompanying Goods Item", "Field1", "Satellite", 4252, 4181, report::AlignLeft},
                                         {"Label4", "Sales Quantity", "Field2", "Scount", 8433, 1843, report::AlignRight}};
    addSection(SectionType::PageHeader, QStringLiteral("PageHeader")).setHeight(0);
    ReportSection& detail = addSection(SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(285);
    // Captions go into the report header and the bound fields into the detail section.
    addColumns(header, detail, columns, {1276, 567, 8.5, true, 283, 8.5});
    detail.add<report::DataControl>(QStringLiteral("DataControl1")).setVisible(false);
    addPageFooter(283);
    addSection(SectionType::ReportFooter, QStringLiteral("ReportFooter")).setHeight(0);
}

void AccompanyingGoods::dataInitialize(report::ReportRun& run)
{
    fillPeriod(run);
    readAlternateRows();
    showProgressPane();
}

void AccompanyingGoods::fetchData(report::ReportRun& run)
{
    // The shading without the fore colour: shaded rows opaque, the others a transparent white.
    for (report::ReportControl* c : detailSection().controls()) {
        // The section holds other controls too, such as the data control; skipping them is what
        // makes the cast below valid.
        if (c->kind() != report::ControlKind::Field)
            continue;
        auto* f = static_cast<Field*>(c);
        f->setBackStyle(rowShaded() ? report::BackOpaque : report::BackTransparent);
        f->setBackColor(rowShaded() ? shadeColor() : 0xFFFFFF);
    }
    // Turned after the colours are set, or this row would take the look of the next.
    flipRowFlag();
    showProgress(run);
}

void AccompanyingGoods::sectionEvent(report::ReportRun& run, ReportSection& section, report::SectionEvent event)
{
    (void)run;
    // The height is fitted at BeforePrint, for the detail rows alone.
    if (section.type() == SectionType::Detail && event == report::SectionEvent::BeforePrint)
        fitRowHeight(section);
}

} // namespace orv
