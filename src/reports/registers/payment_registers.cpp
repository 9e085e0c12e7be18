/*
 * Lays out and runs three register reports, the form given to the constructor deciding which one.
 * A builder for that form creates the bands, columns and footers once; during the run
 * dataInitialize declares the computed row fields, fetchData fills them row by row, and
 * sectionEvent adjusts the bands as they are formatted and printed. The amounts must be in place
 * before rowSettled is asked, because it reads the sum_opl that figureDue writes. That one test
 * decides both whether a row is shaded and whether it is shown, so the two stay in step. Positions
 * and widths are in twips, 1440 to the inch.
 */
#include "reports/registers/payment_registers.h"

#include "platform/report/drawing_controls.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "platform/report/report_section.h"
#include "platform/report/text_controls.h"
#include "db/best_effort.h"

#include <cmath>

namespace orv {

namespace {

using report::Field;
using report::ReportSection;
using report::SectionType;

// Less than half a cent left is paid.
constexpr double kSettled = 0.005;
// The portrait registers are wider than A4 leaves between margins of an inch: their sides
// narrow to half an inch.
constexpr double kSideMargin = 720;

// These names equal the keys under which registerLayouts lists the three forms, so a name changed
// here has to change there too. The default branch serves AgentClients.
QString formName(PaymentRegister::Form form)
{
    switch (form) {
    case PaymentRegister::Form::Payments: return QStringLiteral("ReestrNaklOpl");
    case PaymentRegister::Form::InvoicesToPay: return QStringLiteral("ReestrNaklOplExpire");
    default: return QStringLiteral("RoutePointAgentReport");
    }
}

QString formTitle(PaymentRegister::Form form)
{
    switch (form) {
    case PaymentRegister::Form::Payments: return QStringLiteral("Payments Register");
    case PaymentRegister::Form::InvoicesToPay: return QStringLiteral("Overdue Payments Register");
    default: return QStringLiteral("Customers bounded to Commercial Agent");
    }
}

} // namespace

// The base class is built from the form parameter, since m_form is not yet set at that point. The
// builders do not read m_form either; it serves the run-time methods.
PaymentRegister::PaymentRegister(Form form)
    : ListReport(formName(form), formTitle(form), form == Form::AgentClients ? QStringLiteral("Route Points for Agent List") : formName(form)), m_form(form)
{
    if (form == Form::Payments)
        buildPayments();
    else if (form == Form::InvoicesToPay)
        buildInvoicesToPay();
    else
        buildAgentClients();
}

// Four cells stand end to end: caption, page number, "of", page count. For left 6520 and
// captionWidth 1700 they start at 6520, 8220, 8787 and 9354 and end at 9921; for 7370 and 1134
// they end at 10205, exactly the print width of that register. A wider caption pushes the other
// three to the right.
void PaymentRegister::addPageNumbers(double left, double captionWidth)
{
    ReportSection& page = addSection(SectionType::PageFooter, QStringLiteral("PageFooter"));
    page.setHeight(420);
    constexpr double top = 142, height = 255, cell = 567;
    addLabel(page, QStringLiteral("lblPage"), QStringLiteral("Page"), left, top, captionWidth, height, 8, report::AlignRight);
    Field& number = addField(page, QStringLiteral("txtPage"), QString(), left + captionWidth, top, cell, height, 8, report::AlignRight);
    // Both numbers use the PageCount summary. Running over the whole report makes this one the
    // current page, while txtPages, which has no running setting, shows the total.
    number.setSummaryType(report::PageCount);
    number.setSummaryRunning(report::RunningAll);
    addLabel(page, QStringLiteral("lblOf"), QStringLiteral("of"), left + captionWidth + cell, top, cell, height, 8, report::AlignCenter);
    addField(page, QStringLiteral("txtPages"), QString(), left + captionWidth + 2 * cell, top, cell, height, 8).setSummaryType(report::PageCount);
}

// The rule starts at 567, where the number column ends. A ruleWidth of 6803 brings it to 7370, one
// of 3118 to 3685. Of the signature block only the last measure varies between the callers.
void PaymentRegister::addRuledSignatures(double ruleWidth, double nameWidth)
{
    ReportSection& footer = addSection(SectionType::ReportFooter, QStringLiteral("ReportFooter"));
    footer.setHeight(1275);
    auto& rule = footer.add<report::Line>(QStringLiteral("Line1"));
    rule.setX1(567);
    rule.setY1(0);
    rule.setX2(567 + ruleWidth);
    rule.setY2(0);
    addSignatureBlock(footer, {283, 992, 0, 4677, 4677, 1559, 6378, nameWidth});
}

void PaymentRegister::buildPayments()
{
    // With inch margins A4 leaves 11906 - 2880 = 9026 twips, too little for 10205. With the
    // half-inch margins set below it leaves 10466.
    setPrintWidth(10205);
    pageSettings()->setLeftMargin(kSideMargin);
    pageSettings()->setRightMargin(kSideMargin);
    addSection(SectionType::ReportHeader, QStringLiteral("ReportHeader")).setHeight(0);
    addSection(SectionType::PageHeader, QStringLiteral("PageHeader")).setHeight(0);

    // Each supplier opens with its name and the captions, each invoice with its line; the
    // payments against it follow, numbered over the whole report.
    ReportSection& client = addGroup(QStringLiteral("GroupHeader2"), QStringLiteral("GroupFooter2"), QStringLiteral("client_number"));
    // Groups nest in the order they are added, so the supplier encloses the invoice. The break is
    // on client_number while client_name is what prints, so two suppliers of the same name keep
    // separate headings.
    client.setHeight(1275);
    // addGroup has already created the footer along with the header; it is looked up by name here
    // and closed to nothing.
    section(QStringLiteral("GroupFooter2")).setHeight(0);
    addLabel(client, QStringLiteral("lblClient"), QStringLiteral("Client name"), 0, 0, 3260, 425, 11.5, report::AlignRight, true);
    addField(client, QStringLiteral("client_name"), QStringLiteral("client_name"), 3402, 0, 6519, 425, 11);
    ReportSection& invoice = addGroup(QStringLiteral("GroupHeader3"), QStringLiteral("GroupFooter3"), QStringLiteral("nakl_number"));
    invoice.setHeight(255);
    section(QStringLiteral("GroupFooter3")).setHeight(0);
    ReportSection& detail = addSection(SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(300);

    // Each column starts where the one before it ends, and the last ends at 9071 + 1134 = 10205,
    // the print width. Widening one means moving those to its right.
    static const ListColumn columns[] = {{"Label11", "№", "pos_number", "", 0, 567},
                                         {"Label12", "name_point", "delive_address", "name_point", 567, 2835},
                                         {"Label13", "Document N", "Field3", "doc_number", 3402, 1133},
                                         {"Label14", "sum_to_opl", "Field7", "sum_vzr", 4535, 1134, report::AlignRight, "#,##0.00"},
                                         {"Label15", "date_utv", "Field4", "date_utv", 5669, 1134, report::AlignLeft, "dd.mm.yyyy"},
                                         {"Label16", "DocOpl N", "Field10", "doc_number_opl", 6803, 1134},
                                         {"Label17", "Paided Amount", "Field9", "sum_opl", 7937, 1134, report::AlignRight, "#,##0.00"},
                                         {"Label18", "date_utv", "Field8", "date_utv_opl", 9071, 1134, report::AlignLeft, "dd.mm.yyyy"}};
    // The number and the payment columns are the payment's line; the others the invoice's.
    const ColumnLook look{709, 567, 8.5, true, 283, 8.5};
    // The table is cut by position: entry 0 and entries 5 to 7 go to the payment line, entries 1
    // to 4 to the invoice line, and all eight captions to the supplier heading. Inserting or
    // reordering a column means adjusting these cuts, or its cell lands on the wrong line.
    const std::span<const ListColumn> all(columns);
    addColumnCaptions(client, all, look);
    addColumnCells(detail, all.first(1), look);
    addColumnCells(invoice, all.subspan(1, 4), look);
    addColumnCells(detail, all.subspan(5), look);
    detail.add<report::DataControl>(QStringLiteral("DataControl1")).setVisible(false);

    addPageNumbers(6520, 1700);

    addRuledSignatures(6803, 3827);
}

void PaymentRegister::buildInvoicesToPay()
{
    // A flat list without groups. The captions go into the report header along with the title and
    // the period, so they print once at the start and not on every page.
    setPrintWidth(10205);
    pageSettings()->setLeftMargin(kSideMargin);
    pageSettings()->setRightMargin(kSideMargin);
    ReportSection& header = addSection(SectionType::ReportHeader, QStringLiteral("ReportHeader"));
    header.setHeight(1695);
    addTitle(header, QStringLiteral("Список приходных накладных к оплате за период"), 5505, 840);
    addPeriodBlock(header, {6500, 3800, 5500, 1000, 6500, 3800, 285, 570});
    addSection(SectionType::PageHeader, QStringLiteral("PageHeader")).setHeight(0);
    ReportSection& detail = addSection(SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(285);
    static const ListColumn columns[] = {{"Label11", "№", "pos_number", "", 0, 567},
                                         {"Label12", "client_name", "client_name", "client_name", 567, 3968, report::AlignLeft, nullptr, 10},
                                         {"Label13", "Document N", "Field3", "doc_number", 4535, 1134},
                                         {"Label14", "sum_vzr", "Field7", "sum_vzr", 5669, 1134, report::AlignRight, "#,##0.00"},
                                         {"Label15", "date_utv", "Field4", "date_utv", 6803, 1134, report::AlignLeft, "dd.mm.yyyy"},
                                         {"Label16", "Date Expire", "Field8", "date_expire", 7937, 1134, report::AlignLeft, "dd.mm.yyyy"},
                                         {"Label17", "Amount to Payment", "SumOpl", "sum_opl", 9071, 1134, report::AlignRight, "#,##0.00"}};
    addColumns(header, detail, columns, {992, 709, 9, true, 283, 9});
    detail.add<report::DataControl>(QStringLiteral("DataControl1")).setVisible(false);

    addPageNumbers(7370, 1134);

    ReportSection& footer = addSection(SectionType::ReportFooter, QStringLiteral("ReportFooter"));
    footer.setHeight(1845);
    addLabel(footer, QStringLiteral("lblTotal"), QStringLiteral("Total"), 5670, 0, 2835, 283, 9, report::AlignRight);
    // Adds up the sum_opl that figureDue sets on each row, so the total is in the report's
    // currency. Its right edge, 8504 + 1701 = 10205, is that of the amount column above.
    Field& total = addMoney(footer, QStringLiteral("Field9"), QStringLiteral("sum_opl"), 8504, 0, 1701, 283, 9);
    total.setSummaryType(report::GrandTotal);
    addSignatureBlock(footer, {850, 1559, 0, 4677, 4677, 1559, 6378, 3827});
}

void PaymentRegister::buildAgentClients()
{
    pageSettings()->setOrientation(report::OrientationLandscape);
    // A4 on its side leaves 16838 - 2880 = 13958 twips between inch margins, enough for 12756, so
    // this form does not narrow them.
    setPrintWidth(12756);
    ReportSection& header = addSection(SectionType::ReportHeader, QStringLiteral("ReportHeader"));
    header.setHeight(420);
    addLabel(header, QStringLiteral("Label1"), QStringLiteral("Customers bounded to Commercial Agent"), 0, 0, 8787, 425, 12);
    addSection(SectionType::PageHeader, QStringLiteral("PageHeader")).setHeight(0);

    // Only the route breaks the list; the agent has no group of its own, so the name is printed
    // again at the head of each route.
    ReportSection& route = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("route_number"));
    route.setHeight(1830);
    // The empty footer band leaves a gap between one route and the next.
    section(QStringLiteral("GroupFooter1")).setHeight(360);
    addLabel(route, QStringLiteral("lblAgent"), QStringLiteral("Commercial Agent"), 0, 0, 3543, 425, 11.5, report::AlignRight, true);
    addField(route, QStringLiteral("Field1"), QStringLiteral("agent_name"), 3685, 0, 6236, 425, 11.5, report::AlignLeft, true);
    addLabel(route, QStringLiteral("lblRoute"), QStringLiteral("Name of route"), 142, 425, 3401, 283, 8.5, report::AlignRight);
    addField(route, QStringLiteral("Field5"), QStringLiteral("comment"), 3685, 425, 6236, 283, 8.5);
    addLabel(route, QStringLiteral("lblDay"), QStringLiteral("Day Of Route"), 567, 709, 2976, 283, 8.5, report::AlignRight);
    addField(route, QStringLiteral("Field6"), QStringLiteral("day_of_route"), 3685, 709, 2835, 283, 8.5);

    ReportSection& detail = addSection(SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(285);
    static const ListColumn columns[] = {{"Label2", "№", "pos_number", "", 0, 567},
                                         {"Label3", "Client name", "client_name", "client_name", 567, 2551},
                                         {"Label4", "Delivery address", "delive_address", "delive_address", 3118, 3402},
                                         {"Label5", "Licence No.", "Field7", "licence_number", 6520, 1700},
                                         {"Label6", "Licence End Date", "Field8", "licence_end_date", 8220, 1701},
                                         {"Label7", "Contract No.", "Field4", "contract_number", 9921, 1418},
                                         {"Label8", "Contract End Date", "Field9", "contract_end_date", 11339, 1417}};
    // The captions stand in the route heading, so they are repeated for every route.
    addColumns(route, detail, columns, {1134, 709, 8.5, true, 283, 8.5});
    detail.add<report::DataControl>(QStringLiteral("DataControl1")).setVisible(false);
    // No page numbers: the page footer is an empty band.
    addSection(SectionType::PageFooter, QStringLiteral("PageFooter")).setHeight(360);

    addRuledSignatures(3118, 3543);
}

// Fields that fetchData writes are declared here first, form by form: three for InvoicesToPay, two
// for Payments, none for AgentClients. A new computed field needs its line here as well as its
// setField.
void PaymentRegister::dataInitialize(report::ReportRun& run)
{
    readAlternateRows();
    fillSignatures(run);
    if (m_form == Form::InvoicesToPay) {
        // Only the InvoicesToPay layout has a period block to fill.
        fillPeriod(run);
        run.addRowField(QStringLiteral("sum_vzr"));
        run.addRowField(QStringLiteral("sum_opl"));
        run.addRowField(QStringLiteral("date_expire"));
    }
    if (m_form == Form::Payments) {
        run.addRowField(QStringLiteral("sum_vzr"));
        run.addRowField(QStringLiteral("sum_opl"));
    }
    showProgressPane();
}

void PaymentRegister::pickCurrency(report::ReportRun& run, const QString& field, const QString& home, const QString& second)
{
    run.setField(field, run.field(runInfo().secondCurrency ? second : home).toDouble());
}

void PaymentRegister::figureDue(report::ReportRun& run)
{
    pickCurrency(run, QStringLiteral("sum_vzr"), QStringLiteral("vzr_home"), QStringLiteral("vzr_second"));
    pickCurrency(run, QStringLiteral("sum_opl"), QStringLiteral("open_home"), QStringLiteral("open_second"));
    const QDateTime approved = run.field(QStringLiteral("date_utv")).toDateTime();
    // DayZad counts only while DayZadOn is true; otherwise the term is 0 and the invoice falls due
    // on the day of its approval.
    const int term = run.field(QStringLiteral("DayZadOn")).toBool() ? run.field(QStringLiteral("DayZad")).toInt() : 0;
    // Approved on 1 March with a term of 14 days gives 15 March. Without a valid approval date the
    // field is set to an empty value, so no due date is made up.
    run.setField(QStringLiteral("date_expire"), approved.isValid() ? QVariant(approved.addDays(term)) : QVariant());
}

// The absolute value makes a remainder of -0.004 count as settled like 0.004, while an overpayment
// of -5.00 is still printed. In the other two forms no row is settled, whatever its sum_opl holds.
bool PaymentRegister::rowSettled(report::ReportRun& run) const
{
    return m_form == Form::InvoicesToPay && std::abs(run.field(QStringLiteral("sum_opl")).toDouble()) < kSettled;
}

void PaymentRegister::fetchData(report::ReportRun& run)
{
    // This has to come before the rowSettled test below, which would otherwise judge the row by a
    // sum_opl not yet worked out.
    if (m_form == Form::InvoicesToPay)
        figureDue(run);
    if (m_form == Form::Payments) {
        pickCurrency(run, QStringLiteral("sum_vzr"), QStringLiteral("vzr_home"), QStringLiteral("vzr_second"));
        pickCurrency(run, QStringLiteral("sum_opl"), QStringLiteral("amount_home"), QStringLiteral("amount_second"));
    }
    // A paid invoice shares the purchase register's rows but is not printed here: it neither
    // counts nor takes a shade.
    if (!rowSettled(run)) {
        BestEffort([&] { shadeWithFontColor(run); });   // display-only: the row's shade
        // Stands outside the guarded step, so the alternation goes on even when the shading fails.
        flipRowFlag();
    }
    // Progress moves on for settled rows too, since it follows the rows read and not those
    // printed.
    showProgress(run);
}

void PaymentRegister::sectionEvent(report::ReportRun& run, ReportSection& section, report::SectionEvent event)
{
    // The invoice line is as high as its section, without the pixel the payment lines give up.
    if (section.objectName() == QLatin1String("GroupHeader3") && event == report::SectionEvent::BeforePrint) {
        for (report::ReportControl* c : section.controls())
            if (c->kind() == report::ControlKind::Field)
                static_cast<Field*>(c)->setHeight(section.height());
        return;
    }
    if (section.type() != SectionType::Detail)
        return;
    // The same band serves row after row, so visibility is set both ways each time; hiding alone
    // would leave the rows after a settled one hidden as well.
    if (event == report::SectionEvent::Format)
        section.setVisible(!rowSettled(run));
    if (event == report::SectionEvent::BeforePrint)
        fitRowHeight(section);
}

} // namespace orv
