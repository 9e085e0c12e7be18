/*
 * Lays out the price list once, in the constructor, as a grid of named controls, and fills what
 * the data cannot supply while the report runs. One column table drives both the captions in the
 * report header and the cells of the detail row, which keeps them aligned. At the start of a run
 * the variant decides whether the stock column shows; each fetched row then gets its stock text
 * from sum_kol. The firm's name, address and phone are written when the report header is
 * formatted, through an object that lives from dataInitialize to reportEnd. Handlers find controls
 * by name, so renaming a control means changing its handler too.
 */
#include "reports/forms/price_list_form.h"

#include "db/decimal_round.h"
#include "lang/translate.h"
#include "platform/report/drawing_controls.h"
#include "platform/report/flow_controls.h"
#include "platform/report/font_border.h"
#include "platform/report/report_run.h"
#include "platform/report/report_section.h"
#include "platform/report/text_controls.h"
#include "reports/forms/form_frame.h"
#include "reports/registers/list_report_frame.h"
#include "reports/report_functions.h"
#include "workstation/context.h"

namespace orv::forms {

namespace {

using report::AlignCenter;
using report::AlignLeft;
using report::AlignRight;

const QString kForm = QStringLiteral("PriceList");
// The run variants that show the stock column: 1 prints a word for goods in stock, 3 prints the
// quantity. Under other variant numbers the column is hidden.
constexpr int kWithAvailability = 1;
constexpr int kWithQuantity = 3;
// The captions start where the logo ends: the logo's top 425 plus its height 1559 is 1984. Moving
// one without the other opens a gap or makes them overlap.
constexpr double kCaptionTop = 1984;
constexpr double kCaptionHeight = 709;
constexpr double kCellHeight = 283;
constexpr double kFontSize = 8.5;

// The table's columns: caption label, caption, Detail cell, its field, left, width, alignment of
// the caption and of the cell, and whether the cell shows a price.
struct Column {
    const char* label;
    const char* caption;
    const char* cell;
    // Empty for a cell that has no column of the data behind it; its text is then set in code for
    // each row.
    const char* field;
    double left;
    double width;
    int captionAlign;
    int cellAlign;
    bool price;
};
// The columns touch: a column's left is the left plus the width of the one before, as 3827 + 708 =
// 4535, and the last ends at 9213 + 992 = 10205. A changed width therefore means moving the
// columns after it, and the category line, which is 10205 wide to match.
const Column kColumns[] = {
    {"tovar_namelabel", "Description", "tovar_name", "tovar_name", 0, 3827, AlignLeft, AlignLeft, false},
    {"label70", "izmer_name", "izmer_name", "izmer_name", 3827, 708, AlignCenter, AlignCenter, false},
    {"Label83", "kol_in_pak", "Field2", "kol_in_pak", 4535, 709, AlignCenter, AlignCenter, false},
    {"c_rozn_label", "cena_rozn_sprav", "c_rozn", "c_rozn", 5244, 709, AlignRight, AlignRight, true},
    {"c_rozn2_label", "cena_rozn2", "c_rozn2", "c_rozn2", 5953, 850, AlignRight, AlignRight, true},
    {"c_rozn3_label", "cena_rozn3", "c_rozn3", "c_rozn3", 6803, 851, AlignRight, AlignRight, true},
    {"c_rozn4_label", "cena_rozn4", "c_rozn4", "c_rozn4", 7654, 708, AlignRight, AlignRight, true},
    {"c_rozn5_label", "cena_rozn5", "c_rozn5", "c_rozn5", 8362, 851, AlignRight, AlignRight, true},
    {"AvailableCaption", "Available", "Available", "", 9213, 992, AlignRight, AlignRight, false},
};

// The grid: the first column's cells have four sides, the others three, so that neighbours
// share one line.
void gridBorder(report::TextControl& c, bool first)
{
    report::ReportBorder& b = *c.border();
    b.setTopStyle(report::Solid);
    b.setRightStyle(report::Solid);
    b.setBottomStyle(report::Solid);
    // The first column has no neighbour to lend it a line, so without this the table would be open
    // on its left edge.
    if (first)
        b.setLeftStyle(report::Solid);
}

class PriceListForm : public ListReport {
public:
    PriceListForm() : ListReport(kForm, QStringLiteral("Price List"))
    {
        setPrintWidth(10245);
        pageSettings()->setLeftMargin(1000);
        pageSettings()->setRightMargin(284);
        pageSettings()->setTopMargin(567);
        pageSettings()->setBottomMargin(696);

        report::ReportSection& header = addSection(report::SectionType::ReportHeader, QStringLiteral("ReportHeader"));
        header.setHeight(2685);
        // The top row fills the table's width: 5244 for the title, 1559 for the date's label and
        // 3402 for the date make 10205.
        addLabel(header, QStringLiteral("label27"), QStringLiteral("Price List"), 0, 0, 5244, 425, 14.5, AlignLeft, true);
        addLabel(header, QStringLiteral("label82"), QStringLiteral("Date"), 5244, 0, 1559, 425, kFontSize, AlignRight);
        addField(header, QStringLiteral("OnDate"), QString(), 6803, 0, 3402, 425, kFontSize, AlignLeft, true);
        auto& logo = header.add<report::Picture>(QStringLiteral("Image1"));
        logo.setRect({0, 425, 1630, 1559});
        logo.setSizeMode(report::SizeZoom);
        addLabel(header, QStringLiteral("Label105"), QStringLiteral("Supplier"), 1843, 567, 1984, 425, 10, AlignLeft, true);
        addField(header, QStringLiteral("name_firm"), QString(), 3827, 567, 6378, 425, 12, AlignLeft, true);
        addLabel(header, QStringLiteral("Label100"), QStringLiteral("Address"), 1843, 992, 1984, 284, 10);
        addField(header, QStringLiteral("address"), QString(), 3827, 992, 6378, 284, 10);
        addLabel(header, QStringLiteral("Label97"), QStringLiteral("Phone No."), 1843, 1276, 1984, 283, 10);
        addField(header, QStringLiteral("telefon"), QString(), 3827, 1276, 6378, 283, 10);

        addSection(report::SectionType::PageHeader, QStringLiteral("PageHeader")).setHeight(0);
        // The grouping follows changes of kat_name, so the rows of one category must arrive
        // together; a category that came back later would get a second heading.
        report::ReportSection& group = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("kat_name"));
        group.setHeight(345);
        addField(group, QStringLiteral("Field1"), QStringLiteral("kat_name"), 0, 0, 10205, kCellHeight, kFontSize, AlignLeft, true);

        report::ReportSection& detail = addSection(report::SectionType::Detail, QStringLiteral("Detail"));
        detail.setHeight(270);
        detail.add<report::DataControl>(QStringLiteral("DataControl1"));
        for (const Column& c : kColumns) {
            // An exact comparison of doubles is enough here, because the lefts are literals from
            // the table and the first one is written as 0.
            const bool first = c.left == 0;
            auto& caption = addLabel(header, QLatin1String(c.label), QLatin1String(c.caption), c.left, kCaptionTop, c.width, kCaptionHeight,
                                     kFontSize, c.captionAlign);
            gridBorder(caption, first);
            // The cell takes its left and width from the same table row as its caption, so the
            // vertical lines of the caption and of the goods below it meet.
            auto& cell = addField(detail, QLatin1String(c.cell), QLatin1String(c.field), c.left, 0, c.width, kCellHeight, kFontSize, c.cellAlign);
            if (c.price)
                cell.setOutputFormat(QStringLiteral("#,##0.00"));
            gridBorder(cell, first);
        }
        // This must come after the loop, which creates the control. The stock column is not marked
        // as a price, so the loop gave it no format.
        controlAs<report::Field>(QStringLiteral("Available")).setOutputFormat(QStringLiteral("Standard"));
        section(QStringLiteral("GroupFooter1")).setHeight(0);
        addSection(report::SectionType::PageFooter, QStringLiteral("PageFooter")).setHeight(360);
        addSection(report::SectionType::ReportFooter, QStringLiteral("ReportFooter")).setHeight(360);
    }

    void dataInitialize(report::ReportRun& run) override
    {
        (void)run;
        const int variant = runInfo().variant;
        // Field and caption are switched together; hiding just one would leave a heading without
        // cells or cells without a heading. Both are set on each run, whether to shown or hidden,
        // so nothing carries over from an earlier variant.
        const bool stockColumn = variant == kWithAvailability || variant == kWithQuantity;
        controlAs<report::Field>(QStringLiteral("Available")).setVisible(stockColumn);
        controlAs<report::Label>(QStringLiteral("AvailableCaption")).setVisible(stockColumn);
        // The date printed is the end of the run's period, with the month written out in the
        // system locale.
        controlAs<report::Field>(QStringLiteral("OnDate")).setText(ctx().systemLocale().toString(runInfo().end.date(), QStringLiteral("dd MMMM yyyy")));
        readAlternateRows();
        showProgressPane();
        // Made before the header is formatted, since that step calls it without a null test.
        m_functions = std::make_unique<ReportFunctions>(ctx());
        loadLogo(ctx(), controlAs<report::Picture>(QStringLiteral("Image1")));
    }

    void fetchData(report::ReportRun& run) override
    {
        const int variant = runInfo().variant;
        auto& available = controlAs<report::Field>(QStringLiteral("Available"));
        // The stock of the row, or the run ends: the cell never keeps the row before's quantity.
        stopRun(QStringLiteral("ActiveReport_FetchData"), [&] {
            available.setText(QString());
            // Rounded before the test, so that the comparison with zero and the printed quantity
            // use the same figure.
            const double stock = roundNoise(number(run, QStringLiteral("sum_kol")));
            // Zero and negative stock leave the cell empty in both stock variants. The return
            // leaves just this lambda, so shading and progress below still take their turn for the
            // row.
            if (stock <= 0)
                return;
            if (variant == kWithAvailability)
                available.setText(TranslateWord(ctx(), QStringLiteral("Available"), kForm, QStringLiteral("Available")));
            else if (variant == kWithQuantity)
                available.setText(QString::number(stock));
        });
        eachStep({[&] {
                      shadePlain(run);
                      // The word stands without a box; a quantity keeps its cell.
                      if (variant != kWithQuantity)
                          available.border()->setAllStyles(report::Transparent);
                  },
                  [&] { flipRowFlag(); }, [&] { showProgress(run); }});
    }

    void sectionEvent(report::ReportRun& run, report::ReportSection& section, report::SectionEvent event) override
    {
        (void)run;
        if (section.type() == report::SectionType::ReportHeader && event == report::SectionEvent::Format) {
            // The three requisites are asked for with the same number, 0, and not with a
            // department taken from the data, so the whole list carries one firm.
            controlAs<report::Field>(QStringLiteral("name_firm")).setText(m_functions->name_my_firm(0));
            controlAs<report::Field>(QStringLiteral("address")).setText(m_functions->my_address(0));
            controlAs<report::Field>(QStringLiteral("telefon")).setText(m_functions->my_telefon(0));
        } else if (section.type() == report::SectionType::Detail && event == report::SectionEvent::BeforePrint) {
            fitRowHeight(section);
        }
    }

    void reportEnd(report::ReportRun& run) override
    {
        // The base class finishes first, while the functions object still exists; the object is
        // dropped after it.
        ListReport::reportEnd(run);
        m_functions.reset();
    }

private:
    // Null outside a run: set in dataInitialize and released in reportEnd.
    std::unique_ptr<ReportFunctions> m_functions;
};

} // namespace

std::unique_ptr<BuiltInForm> makePriceListForm()
{
    return std::make_unique<PriceListForm>();
}

} // namespace orv::forms
