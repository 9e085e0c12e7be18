/*
 * Prints stock movements batch by batch, with receipts and issues totalled in quantity, purchase
 * prices and sale prices. The constructor binds the footer's sums to row fields that the data does
 * not bring along: dataInitialize adds those fields, and fetchData computes them for each row from
 * the quantities and prices. dataInitialize also scans all rows once for the period shown in the
 * header. The names of the row fields tie these steps together, so a renamed field has to change
 * in the footer, in dataInitialize and in fetchData alike.
 */
#include "reports/registers/card_move.h"

#include "common/documents/doc_types.h"
#include "db/decimal_round.h"
#include "db/error.h"
#include "db/value.h"
#include "lang/translate.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "platform/report/report_section.h"
#include "platform/report/row_source.h"
#include "platform/report/text_controls.h"
#include "reports/forms/form_frame.h"
#include "session/global_params.h"
#include "workstation/context.h"

namespace orv {

namespace {

using report::Field;
using report::ReportSection;
using report::SectionType;

const QString kMoney = QStringLiteral("#,##0.00");

// Each left edge is the one before plus its width, as in 2976 + 1063 = 4039, and the last column
// ends at 9425 + 851 = 10276, the print width. The group footer repeats the edges and widths of
// Receipt and Issue, so they have to move together.
const ListColumn kColumns[] = {
    {"lblFromTo", "From/To", "from_to", "client_name", 0, 2976, report::AlignLeft},
    {"lblReceipt", "Receipt", "receipt", "Prihod", 2976, 1063, report::AlignRight},
    {"lblIssue", "Issue", "issue", "Rashod", 4039, 992, report::AlignRight},
    {"lblCenaOpt", "cena_opt", "cena_opt", "c_opt", 5031, 993, report::AlignRight, "#,##0.00"},
    {"lblCenaRozn", "cena_rozn", "Field6", "c_rozn", 6024, 992, report::AlignRight, "#,##0.00"},
    {"lblDate", "Date", "Field7", "date_move", 7016, 992, report::AlignCenter, "dd.mm.yyyy"},
    {"lblDocType", "Document Type", "Field8", "TypeDocumentName", 8008, 1417, report::AlignLeft},
    {"lblDocNo", "Document No.", "doc_number", "doc_number", 9425, 851, report::AlignRight},
};

// The product of two operands of a row; empty when either is. An operand that is no number is
// a failure of the row, never a product of 0.
QVariant product(const QVariant& a, const QVariant& b)
{
    if (isNullOrEmpty(a) || isNullOrEmpty(b))
        return QVariant();
    bool numbers[2] = {false, false};
    const double x = a.toDouble(&numbers[0]);
    const double y = b.toDouble(&numbers[1]);
    if (!numbers[0] || !numbers[1])
        throw errors::typeMismatch();
    return roundNoise(x * y);
}

} // namespace

CardMove::CardMove() : ListReport(QStringLiteral("CardMove"), QStringLiteral("Card Move"), QStringLiteral("Inventory Account"))
{
    setPrintWidth(10276);
    ReportSection& header = addSection(SectionType::ReportHeader, QStringLiteral("ReportHeader"));
    header.setHeight(855);
    addLabel(header, QStringLiteral("Label1"), QStringLiteral("Card Move"), 0, 0, 6024, 567, 14.5);
    addPeriodBlock(header, {7016, 3260, 6024, 992, 7016, 3260, 283, 567});
    addSection(SectionType::PageHeader, QStringLiteral("PageHeader")).setHeight(0);

    // A new group begins when reestr_number changes from one row to the next, so the rows have to
    // arrive sorted by batch; a batch split in two would get two headers and two sets of totals.
    ReportSection& batch = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("reestr_number"));
    batch.setHeight(1200);
    addLabel(batch, QStringLiteral("lblLocation"), QStringLiteral("Location"), 0, 71, 2976, 283, 8.5, report::AlignRight);
    addField(batch, QStringLiteral("name_point"), QStringLiteral("name_point"), 2976, 71, 7300, 283, 8.5, report::AlignLeft, true);
    addLabel(batch, QStringLiteral("lblDescription"), QStringLiteral("Description"), 0, 354, 2976, 283, 8.5, report::AlignRight);
    addField(batch, QStringLiteral("tovar_name"), QStringLiteral("tovar_name"), 2976, 354, 7300, 283, 8.5, report::AlignLeft, true);

    ReportSection& detail = addSection(SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(270);
    // The captions go into the group header, so they stand above the rows of each batch.
    addColumns(batch, detail, kColumns, {638, 567, 8.5, false, 270, 8.5});
    detail.add<report::DataControl>(QStringLiteral("DataControl1")).setVisible(false);

    // addGroup above has created this footer along with its header, so it is fetched by name here
    // and not added.
    ReportSection& totals = section(QStringLiteral("GroupFooter1"));
    totals.setHeight(780);
    const struct {
        const char* label;
        const char* caption;
        double top;
        const char* received;
        const char* issued;
        const char* format;
    } lines[] = {{"lblItemTotal", "Item Bottom Line", 0, "Prihod", "Rashod", ""},
                 {"lblInPurchase", "In Purchase Prices", 240, "SumOptPrih", "SumOptRash", "#,##0.00"},
                 {"lblInSale", "In Sale Prices", 496, "SumRoznPrih", "SumRoznRash", "#,##0.00"}};
    // Three lines of totals with two sums each: quantities without a number format, then amounts
    // in purchase and in sale prices.
    for (const auto& l : lines) {
        addLabel(totals, QLatin1String(l.label), QLatin1String(l.caption), 0, l.top, 2976, 255, 8.5, report::AlignRight, true);
        for (const auto& [field, left, width] : {std::tuple{l.received, 2976.0, 1063.0}, std::tuple{l.issued, 4039.0, 992.0}}) {
            Field& sum = addField(totals, QStringLiteral("sum_") + QLatin1String(field), QLatin1String(field), left, l.top, width, 255, 8.5,
                                  report::AlignRight, true);
            sum.setOutputFormat(QLatin1String(l.format));
            // A subtotal over the group: the sums cover one batch and start again with the next.
            sum.setSummaryType(report::SubTotal);
            sum.setSummaryRunning(report::RunningGroup);
        }
    }

    addPageFooter(285);
    ReportSection& footer = addSection(SectionType::ReportFooter, QStringLiteral("ReportFooter"));
    footer.setHeight(1440);
    addSignatureBlock(footer, {425, 1134, 0, 4039, 4039, 1985, 6024, 4181});
}

void CardMove::dataInitialize(report::ReportRun& run)
{
    readAlternateRows();
    // The data has no such columns. They are added here, before the first row is fetched, so that
    // fetchData can set them and the footer can add them up.
    for (const char* f : {"SumOptPrih", "SumOptRash", "SumRoznPrih", "SumRoznRash"})
        run.addRowField(QLatin1String(f));
    fillSignatures(run);
    run.addRowField(QStringLiteral("TypeDocumentName"));
    // The period the movements span: the earliest and the latest of their dates. The rows go
    // batch by batch, so the first and the last row need not hold them.
    QDate first;
    QDate last;
    if (report::DataControl* data = dataControl(); data && data->rows()) {
        const report::RowSource& rows = *data->rows();
        // Stays -1 when the rows have no date_move, in whatever case it is written; the scan below
        // then does not run and both dates stay invalid.
        int column = -1;
        for (int i = 0; i < rows.columns().size(); ++i)
            if (rows.columns().at(i).compare(QLatin1String("date_move"), Qt::CaseInsensitive) == 0)
                column = i;
        for (int r = 0; column >= 0 && r < rows.rowCount(); ++r) {
            const QVariant v = rows.value(r, column);
            if (isNullOrEmpty(v))
                continue;
            // Rows dated 12, 3 and 20 March in that order give 3 March as first and 20 March as
            // last.
            const QDate d = variantToDate(v).date();
            if (!first.isValid() || d < first)
                first = d;
            if (!last.isValid() || d > last)
                last = d;
        }
    }
    const QString format = QStringLiteral("dd MMMM yyyy");
    // With no dated row the field is emptied, so it does not keep a text from the layout.
    controlAs<Field>(QStringLiteral("StartDate")).setText(first.isValid() ? ctx().systemLocale().toString(first, format) : QString());
    controlAs<Field>(QStringLiteral("EndDate")).setText(last.isValid() ? ctx().systemLocale().toString(last, format) : QString());
    showProgressPane();
}

void CardMove::fetchData(report::ReportRun& run)
{
    // The row's sums, or the run ends: no row prints the sums of the row before it.
    forms::stopRun(QStringLiteral("ActiveReport_FetchData"), [&] {
        const QVariant in = run.field(QStringLiteral("Prihod"));
        const QVariant out = run.field(QStringLiteral("Rashod"));
        const QVariant opt = run.field(QStringLiteral("c_opt"));
        const QVariant rozn = run.field(QStringLiteral("c_rozn"));
        // With Prihod 4, Rashod empty, c_opt 2.5 and c_rozn 3, the receipt sums are 10 and 12 and
        // both issue sums stay empty.
        run.setField(QStringLiteral("SumOptPrih"), product(in, opt));
        run.setField(QStringLiteral("SumOptRash"), product(out, opt));
        run.setField(QStringLiteral("SumRoznPrih"), product(in, rozn));
        run.setField(QStringLiteral("SumRoznRash"), product(out, rozn));
    });
    // The rest on its own: a step that fails leaves its part of the row empty.
    forms::eachStep({[&] {
                         // The row carries the document type as a number; it is turned into a name
                         // and then translated under this report's name.
                         run.setField(QStringLiteral("TypeDocumentName"), TranslateWord(ctx(), TypeDocumentName(run.field(QStringLiteral("nakl_type")).toInt()),
                                                                                        name(), QStringLiteral("TypeDocumentName")));
                     },
                     [&] { shadePlain(run); }});
    // Turned after the row has been shaded, so the next row gets the other look; it happens even
    // if one of the steps above failed.
    flipRowFlag();
    showProgress(run);
}

// Fits the height of detail rows before they print, and adds an outline entry when a group header
// is formatted. The backslash parts the levels: a name_point "Store" with a tovar_name "Flour"
// gives "Store\Flour".
void CardMove::sectionEvent(report::ReportRun& run, ReportSection& section, report::SectionEvent event)
{
    if (section.type() == SectionType::Detail && event == report::SectionEvent::BeforePrint) {
        fitRowHeight(section);
        return;
    }
    // The outline lists the departments and under each the goods of its batches.
    if (section.type() == SectionType::GroupHeader && event == report::SectionEvent::Format)
        run.addTocEntry(run.field(QStringLiteral("name_point")).toString() + QLatin1Char('\\') + run.field(QStringLiteral("tovar_name")).toString());
}

} // namespace orv
