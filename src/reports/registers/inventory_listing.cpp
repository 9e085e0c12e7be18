/*
 * Prints a stocktaking form: goods by location and category with a price and a running number, and
 * room on each page for counted figures and the commission's signatures. The constructor builds
 * the layout, dataInitialize registers the computed price field and fills the date, and fetchData
 * prices, numbers and colours each row. The running number lives in the text of the pos_number
 * control, which fetchData raises and sectionEvent sets back to 1 at a category header. That works
 * because a row is fetched before its headers are laid out.
 */
#include "reports/registers/inventory_listing.h"

#include "common/stock/batch_history.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "platform/report/report_section.h"
#include "platform/report/text_controls.h"
#include "ui/color_work.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

namespace orv {

namespace {

using report::Field;
using report::ReportSection;
using report::SectionType;

// Slightly wider than the columns, which end at 8929 + 1488 = 10417; the commission's lines use
// that same 10417.
constexpr double kPrintWidth = 10485;
constexpr double kCaptionsTop = 354;
constexpr double kCaptionsHeight = 638;
constexpr double kRowHeight = 354;

// The number's caption stands at the left and its cells are a size smaller.
const ListColumn kColumns[] = {
    {"Label86", "№", "pos_number", "", 0, 567, report::AlignCenter, nullptr, 8, report::AlignLeft},
    {"tovar_namelabel", "Description", "tovar_name", "tovar_name", 567, 3685, report::AlignLeft},
    {"label70", "izmer_name", "izmer_name", "izmer_name", 4252, 992, report::AlignCenter},
    {"cena_roznlabel", "cena_rozn", "cena_rozn", "cena_rozn_last", 5244, 1063, report::AlignRight, "#,##0.00"},
    {"Label71", "Quantity Fact", "Field2", "", 6307, 2622, report::AlignRight, "#,##0.00"},
    {"Label72", "Sum Fact", "Field1", "", 8929, 1488, report::AlignRight, "#,##0.00"},
};

// The commission's lines, each a caption and the room to write in.
QString commissionLine(const char* caption, int blanks, int underscores)
{
    // The captions are Cyrillic literals, so they are decoded as UTF-8 explicitly. The counts are
    // characters, not twips: where a line ends depends on the font, so a changed caption or size
    // needs new counts.
    return QString::fromUtf8(caption) + QString(blanks, QLatin1Char(' ')) + QString(underscores, QLatin1Char('_'));
}

} // namespace

InventoryListing::InventoryListing() : ListReport(QStringLiteral("InventoryListingControl"), QStringLiteral("Inventory Listing"), QStringLiteral("Inventory Listing (Control Edition)"))
{
    setPrintWidth(kPrintWidth);
    // The sides are uneven, with more room at the left. Together with the print width they take
    // 1000 + 284 + 10485 = 11769 of A4's roughly 11906 twips, so there is little left to widen.
    pageSettings()->setLeftMargin(1000);
    pageSettings()->setRightMargin(284);
    pageSettings()->setTopMargin(1440);
    pageSettings()->setBottomMargin(1440);

    // The report header stays empty because the act's heading goes into the page header, which
    // repeats it on each page.
    addSection(SectionType::ReportHeader, QStringLiteral("ReportHeader")).setHeight(0);
    ReportSection& page = addSection(SectionType::PageHeader, QStringLiteral("PageHeader"));
    page.setHeight(510);
    addLabel(page, QStringLiteral("label27"), QStringLiteral("Inventory Act No. ________"), 0, 71, 5102, 354, 14, report::AlignLeft, true);
    addLabel(page, QStringLiteral("label82"), QStringLiteral("Date"), 5173, 71, 1205, 354, 8.5, report::AlignRight);
    addField(page, QStringLiteral("OnDate"), QString(), 6378, 71, 4039, 354, 8.5, report::AlignLeft, true);

    // Added before the category group, so categories nest inside a location. It groups by
    // point_number but shows name_point, which keeps two locations of the same name apart.
    ReportSection& department = addGroup(QStringLiteral("GroupHeader2"), QStringLiteral("GroupFooter2"), QStringLiteral("point_number"));
    department.setHeight(315);
    section(QStringLiteral("GroupFooter2")).setHeight(0);
    addLabel(department, QStringLiteral("name_pointlabel"), QStringLiteral("Location"), 0, 0, 4181, 354, 8.5, report::AlignRight);
    addField(department, QStringLiteral("name_point"), QStringLiteral("name_point"), 4181, 0, 6236, 354, 8.5, report::AlignLeft, true);

    // As with the location, the number decides the group and the name is just shown. The column
    // captions are added to this header further down, so they return with each category.
    ReportSection& category = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("kat_number"));
    category.setHeight(990);
    section(QStringLiteral("GroupFooter1")).setHeight(240);
    addLabel(category, QStringLiteral("label60"), QStringLiteral("Category"), 0, 71, 4181, 283, 8.5, report::AlignRight);
    addField(category, QStringLiteral("kat_name"), QStringLiteral("kat_name"), 4181, 71, 6236, 283, 8.5, report::AlignLeft, true);

    ReportSection& detail = addSection(SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(360);
    addColumns(category, detail, kColumns, {kCaptionsTop, kCaptionsHeight, 8.5, false, kRowHeight, 8.5, ColumnRule::Grid});
    // The cast is unchecked and holds only while the section contains nothing but fields. The loop
    // must therefore stay ahead of the DataControl1 added next, which is not a Field.
    for (report::ReportControl* c : detail.controls())
        static_cast<Field*>(c)->setWordWrap(true);
    detail.add<report::DataControl>(QStringLiteral("DataControl1")).setVisible(false);

    ReportSection& footer = addSection(SectionType::PageFooter, QStringLiteral("PageFooter"));
    footer.setHeight(2295);
    // The lines stand in the page footer, so they return on each page: how many numbered rows and
    // what total quantity the page holds, then the chairman, the person answerable for the goods,
    // and the members of the commission.
    const struct {
        const char* name;
        double top;
        QString text;
    } lines[] = {
        {"lblNumbersOnPage", 142, commissionLine("Число порядковых номеров, помещенных на данной странице", 0, 57)},
        {"lblQuantityOnPage", 496, commissionLine("Общий итог количества в натуральных показателях всех ценностей, записанных на данной странице", 0, 25)},
        {"lblChairman", 850, commissionLine("Председатель комиссии:", 109, 34)},
        {"lblResponsible", 1276, commissionLine("Материально-ответственное лицо (лица):", 79, 34)},
        {"lblMembers", 1630, commissionLine("Члены комиссии:", 122, 34)},
    };
    for (const auto& l : lines)
        addLabel(footer, QLatin1String(l.name), l.text, 0, l.top, 10417, 283, 8);
    addLabel(footer, QStringLiteral("lblPage"), QStringLiteral("Page"), 4181, 2055, 1205, 240, 8, report::AlignRight);
    Field& pageNumber = addField(footer, QStringLiteral("txtPage"), QString(), 5386, 2055, 992, 240, 8, report::AlignRight);
    // The same PageCount summary serves twice: running over the whole report it gives the current
    // page's number, and without running, as in txtPages, the number of pages.
    pageNumber.setSummaryType(report::PageCount);
    pageNumber.setSummaryRunning(report::RunningAll);
    addLabel(footer, QStringLiteral("lblOf"), QStringLiteral("of"), 6378, 2055, 1063, 240, 8, report::AlignCenter);
    addField(footer, QStringLiteral("txtPages"), QString(), 7441, 2055, 1488, 240, 8).setSummaryType(report::PageCount);
    addLabel(footer, QStringLiteral("lblContinued"), QString(), 8929, 2055, 1488, 240, 8);

    ReportSection& end = addSection(SectionType::ReportFooter, QStringLiteral("ReportFooter"));
    end.setHeight(600);
    addLabel(end, QStringLiteral("label49"), QStringLiteral("Report Bottom Line"), 0, 0, 4200, 285, 8.5, report::AlignRight);
    // The two cells end at 8929 and 10417, the right edges of the Quantity Fact and Sum Fact
    // columns.
    drawGridCell(addField(end, QStringLiteral("Field89"), QString(), 7441, 0, 1488, 496, 8.5), true);
    drawGridCell(addField(end, QStringLiteral("Field88"), QString(), 8929, 0, 1488, 496, 8.5), false);
}

void InventoryListing::dataInitialize(report::ReportRun& run)
{
    // cena_rozn_last is figured in fetchData, so the field is registered here, before the first
    // row writes to it and the price cell shows it.
    run.addRowField(QStringLiteral("cena_rozn_last"));
    controlAs<Field>(QStringLiteral("OnDate")).setText(ctx().systemLocale().toString(runInfo().end.date(), QStringLiteral("dd MMMM yyyy")));
    readAlternateRows();
    showProgressPane();
}

void InventoryListing::fetchData(report::ReportRun& run)
{
    // The price is looked up for each row by its reestr_number, as of the period's end and in the
    // run's currency, so a long list costs as many lookups as it has rows.
    run.setField(QStringLiteral("cena_rozn_last"),
                 LastCenaReestrOnDate(ctx(), run.field(QStringLiteral("reestr_number")).toInt(), runInfo().secondCurrency, true, runInfo().end));
    // Empty text converts to 0, so counting can start from nothing. Example: after a category of
    // three rows the next fetch makes 4, the new category's header turns it into 1 before the row
    // prints, and the following fetch gives 2.
    auto& number = controlAs<Field>(QStringLiteral("pos_number"));
    number.setText(QString::number(number.text().toLongLong() + 1));
    shadePlain(run);
    const bool negative = run.field(QStringLiteral("Rest")).toDouble() < 0;
    // The same controls serve row after row, so the colour is set in both cases; setting just the
    // red would leave it on the rows that follow. The kind is tested before the cast because the
    // section now holds DataControl1 as well. A Rest of exactly 0 keeps the report colour.
    for (report::ReportControl* c : detailSection().controls())
        if (c->kind() == report::ControlKind::Field)
            static_cast<Field*>(c)->setForeColor(negative ? winRgb(255, 0, 0) : setting::read(ctx(), setting::ReportFontColor));
    flipRowFlag();
    showProgress(run);
}

void InventoryListing::sectionEvent(report::ReportRun& run, ReportSection& section, report::SectionEvent event)
{
    // This makes the upper level of the contents; the category entry below repeats the location
    // before a backslash, as in "Shop\Paint", to stand beneath it.
    if (event == report::SectionEvent::Format && section.objectName() == QLatin1String("GroupHeader2"))
        run.addTocEntry(run.field(QStringLiteral("name_point")).toString());
    if (event == report::SectionEvent::Format && section.objectName() == QLatin1String("GroupHeader1")) {
        // The row is fetched before its headers are laid out: the category's first row is 1.
        controlAs<Field>(QStringLiteral("pos_number")).setText(QStringLiteral("1"));
        run.addTocEntry(run.field(QStringLiteral("name_point")).toString() + QLatin1Char('\\') + run.field(QStringLiteral("kat_name")).toString());
    }
    // The cells wrap their words, so a long description can need more than the layout's height; it
    // is fitted once the row's text is in place.
    if (section.type() == SectionType::Detail && event == report::SectionEvent::BeforePrint)
        fitRowHeight(section);
}

} // namespace orv
