#include "reports/forms/sales_invoice_1c_form.h"

#include "db/decimal_round.h"
#include "lang/translate.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "platform/report/report_section.h"
#include "platform/report/row_source.h"
#include "platform/report/text_controls.h"
#include "platform/report/value_format.h"
#include "reports/forms/amount_in_words.h"
#include "reports/forms/form_controls.h"
#include "reports/forms/form_frame.h"
#include "reports/forms/invoice_subreports.h"
#include "reports/registers/list_report_frame.h"
#include "reports/report_functions.h"
#include "reports/vat_sum.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

namespace orv::forms {

namespace {

using report::AlignCenter;
using report::AlignLeft;
using report::AlignRight;

const QString kForm = QStringLiteral("SI_Report_1C");
const QString kMoney = QStringLiteral("#,##0.00");
// One screen pixel, in twips.
constexpr double kPixel = 15;
// The rows of the tare sub-report: its heading, each tare line and its total.
constexpr double kTareRow = 240;

// The supplier block: the field, the word its value follows (none for the firm's name), where
// it stands and which requisite it shows.
struct Requisite {
    const char* field;
    const char* caption;
    double top, left, width;
    QString Requisites::*value;
};
const Requisite kSupplier[] = {
    {"name_firm", nullptr, 0, 1417, 7937, &Requisites::name},
    {"address", "Address", 283, 1417, 7937, &Requisites::address},
    {"telefon", "Phone No.", 567, 1417, 7937, &Requisites::telefon},
    {"inn", "Tax ID", 850, 1417, 3402, &Requisites::inn},
    {"svid", "Certificate", 850, 4961, 4393, &Requisites::svid},
    {"bank_account", "Account Number", 1134, 1417, 7937, &Requisites::bankAccount},
    {"bank_name", "Bank Name", 1417, 1417, 7937, &Requisites::bankName},
    {"mfo", "MFO", 1701, 1417, 2835, &Requisites::mfo},
};

// The line table: heading label and caption, Detail field and its binding, left, width, the
// field's alignment and format.
struct Column {
    const char* label;
    const char* caption;
    const char* field;
    const char* binding;
    double left, width;
    int align;
    const char* format;
};
const Column kColumns[] = {
    {"Label96", "№", "pos_number", "", 0, 567, AlignCenter, ""},
    {"tovar_name_label", "Description", "tovar_name", "tovar_name", 567, 5244, AlignLeft, ""},
    {"izmer_name_label", "izmer_name", "izmer_name", "izmer_name", 5811, 850, AlignCenter, ""},
    {"kol_label", "Quantity", "kol", "kol", 6661, 1134, AlignRight, ""},
    {"c_rozn_label", "cena_rozn_no_nds", "c_rozn", "c_rozn", 7795, 1134, AlignRight, "#,##0.00"},
    {"Summa_label", "summa_rozn_no_nds", "SummaNoNDS", "SummaNoNDS", 8929, 1417, AlignRight, "#,##0.00"},
};

// The three totals of a document: caption label and word, total field and the field it sums.
struct Total {
    const char* label;
    const char* caption;
    const char* field;
    double top;
};
const Total kTotals[] = {
    {"Label111", "Total without VAT", "SummaNoNDSTotal", 0},
    {"Label102", "VAT", "summa_nds", 283},
    {"Label121", "Total with VAT", "SummaTotal", 567},
};
constexpr double kTotalLeft = 8929;
constexpr double kTotalWidth = 1417;

// The columns the form reads; one the report's data lack (an older report text) reads as Null.
const char* const kInputColumns[] = {"nakl_number", "doc_number", "date_utv", "client_name", "vid_plat", "osn", "prim",
                                     "fiscal_document", "point_number", "tovar_number", "tara", "tovar_name", "izmer_name",
                                     "kol", "c_rozn"};
const char* const kCalculated[] = {"Summa", "c_rozn_no_nds", "SummaNoNDS", "SummaNDS"};

class SalesInvoice1CForm : public ListReport {
public:
    SalesInvoice1CForm() : ListReport(kForm, QStringLiteral("SI Report")) { build(); }

    void reportStart(report::ReportRun& run) override
    {
        (void)run;
        eachStep({
            [&] {
                auto& control = tareControl();
                auto tare = makeReturnableTare(ctx());
                control.setReportName(tare->name());
                control.attach(std::move(tare));
            },
            [&] { m_tareRoom = std::make_unique<SubReportRoom>(tareControl()); },
        });
    }

    void dataInitialize(report::ReportRun& run) override
    {
        // Without its fields and its functions the form has nothing right to print.
        stopRun(QStringLiteral("ActiveReport_DataInitialize"), [&] {
            readAlternateRows();
            for (const char* c : kInputColumns)
                run.addField(QLatin1String(c));
            for (const char* c : kCalculated)
                run.addRowField(QLatin1String(c));
            controlAs<report::Field>(QStringLiteral("c_rozn")).setDataField(QStringLiteral("c_rozn_no_nds"));
            m_names = runInfo().secondCurrency ? secondMoneyNames(ctx(), kForm, QStringLiteral("summa_str")) : nationalMoneyNames(ctx());
            m_functions = std::make_unique<ReportFunctions>(ctx(), QDateTime(), QDateTime(), runInfo().secondCurrency);
            m_tareVisible = setting::read(ctx(), setting::SITareVisible);
        });
    }

    void fetchData(report::ReportRun& run) override
    {
        // The line's figures: a failure ends the run.
        stopRun(QStringLiteral("ActiveReport_FetchData"), [&] {
            const double kol = number(run, QStringLiteral("kol"));
            const double gross = number(run, QStringLiteral("c_rozn"));
            // A document's first line is fetched before its header is formatted.
            const double net = m_functions->addToVatSum(m_sums[int(number(run, QStringLiteral("nakl_number")))], gross, kol,
                                                        int(number(run, QStringLiteral("point_number"))), int(number(run, QStringLiteral("tovar_number"))),
                                                        flag(run, QStringLiteral("tara")));
            run.setField(QStringLiteral("c_rozn_no_nds"), net);
            run.setField(QStringLiteral("SummaNoNDS"), kol * net);
            run.setField(QStringLiteral("Summa"), roundNoise(kol * gross));
            run.setField(QStringLiteral("SummaNDS"), kol * gross - kol * net);
        });
        reportAndStop(ctx(), QStringLiteral("ActiveReport_FetchData"), [&] {
            controlAs<report::Field>(QStringLiteral("summa_nds")).setVisible(true);
            auto& vat = controlAs<report::Label>(QStringLiteral("Label102"));
            vat.font()->setBold(false);
            vat.setCaption(TranslateWord(ctx(), QStringLiteral("VAT"), kForm, QStringLiteral("label102")));
            nextPosition(controlAs<report::Field>(QStringLiteral("pos_number")));
            shadePlain(run);
            flipRowFlag();
        });
    }

    void sectionEvent(report::ReportRun& run, report::ReportSection& section, report::SectionEvent event) override
    {
        const QString name = section.objectName();
        if (name == QLatin1String("GroupHeader1") && event == report::SectionEvent::Format)
            documentHeader(run);
        else if (name == QLatin1String("Detail") && event == report::SectionEvent::BeforePrint)
            reportAndStop(ctx(), QStringLiteral("Detail_BeforePrint"), [&] { fitRowHeight(section); });
        else if (name == QLatin1String("GroupFooter2") && event == report::SectionEvent::BeforePrint)
            reportAndStop(ctx(), QStringLiteral("GroupFooter2_BeforePrint"), [&] { alignTotals(); });
        else if (name == QLatin1String("GroupFooter2") && event == report::SectionEvent::Format)
            stopRun(QStringLiteral("GroupFooter2_Format"), [&] {
                fillTotals(run);
                totalInWords(run);
            });
    }

    void reportEnd(report::ReportRun& run) override
    {
        (void)run;
        // A document form shows no progress, so there is none of the list frame's to clear.
        eachStep({[&] { tareControl().detach(); }, [&] { m_tareRoom.reset(); }, [&] { m_functions.reset(); }});
    }

private:
    report::SubReport& tareControl() const { return controlAs<report::SubReport>(QStringLiteral("NaklTaraSubRpt")); }

    // Each document: numbering from 1, the own department's requisites (the fiscal name, address
    // and phone for a fiscal document), and its returnable tare.
    void documentHeader(report::ReportRun& run)
    {
        stopRun(QStringLiteral("GroupHeader1_Format"), [&] {
            restartPositions(controlAs<report::Field>(QStringLiteral("pos_number")));
            const int point = int(number(run, QStringLiteral("point_number")));
            const Requisites r = ownRequisites(*m_functions, point, flag(run, QStringLiteral("fiscal_document")));
            for (const Requisite& q : kSupplier) {
                const QString field = QLatin1String(q.field);
                const QString value = r.*q.value;
                controlAs<report::Field>(field).setText(q.caption ? TranslateWord(ctx(), QLatin1String(q.caption), kForm, field) + QStringLiteral(": ") + value
                                                                  : value);
            }
        });
        // The tare's lines and their sum are this document's or the run ends too: the sub-report
        // never keeps the rows of the document before.
        stopRun(QStringLiteral("GroupHeader1_Format"), [&] { documentTare(run); });
    }

    void documentTare(report::ReportRun& run)
    {
        auto rows = returnableTareRows(ctx(), int(number(run, QStringLiteral("nakl_number"))), runInfo().secondCurrency);
        // A document without returnable tare prints no empty tare block.
        const bool shown = m_tareVisible && rows->rowCount() > 0;
        tareControl().setVisible(shown);
        m_tareRoom->fit(shown ? (rows->rowCount() + 2) * kTareRow : 0);
        feedSubReport(tareControl(), std::move(rows));
    }

    // The totals stand one screen pixel in from their left edge, their right edges where the
    // layout puts them; the geometry comes from the layout, so every document's is the same.
    void alignTotals()
    {
        for (const Total& t : kTotals) {
            auto& f = control(QLatin1String(t.field));
            f.setLeft(kTotalLeft + kPixel);
            f.setWidth(kTotalWidth - kPixel);
        }
    }

    // The document's totals without VAT, of its VAT and with VAT: its lines' decimal sums.
    void fillTotals(report::ReportRun& run)
    {
        const VatSum sum = m_sums.value(int(number(run, QStringLiteral("nakl_number"))));
        for (const auto& [field, value] : {std::pair{"SummaNoNDSTotal", sum.net()}, {"summa_nds", sum.vat()}, {"SummaTotal", sum.gross()}})
            controlAs<report::Field>(QLatin1String(field)).setText(report::formatValue(value, kMoney, run.locale()));
    }

    // The total with VAT in words, as its field prints it.
    void totalInWords(report::ReportRun& run)
    {
        bool ok = false;
        const double total = run.locale().toDouble(controlAs<report::Field>(QStringLiteral("SummaTotal")).text(), &ok);
        controlAs<report::Label>(QStringLiteral("summa_str")).setCaption(ok ? amountInWords(*m_functions, total, m_names) : QString());
    }

    void build();

    MoneyNames m_names;
    std::unique_ptr<ReportFunctions> m_functions;
    QHash<int, VatSum> m_sums;   // each document's lines
    bool m_tareVisible = true;
    std::unique_ptr<SubReportRoom> m_tareRoom;
};

void SalesInvoice1CForm::build()
{
    setPrintWidth(10395);
    pageSettings()->setLeftMargin(1000);
    pageSettings()->setRightMargin(283);
    pageSettings()->setTopMargin(600);
    pageSettings()->setBottomMargin(400);

    addSection(report::SectionType::PageHeader, QStringLiteral("PageHeader")).setHeight(0);
    addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("nakl_number"));
    addGroup(QStringLiteral("GroupHeader2"), QStringLiteral("GroupFooter2"), QStringLiteral("nakl_number"));

    // The supplier block; every document starts a page of its own.
    report::ReportSection& supplier = section(QStringLiteral("GroupHeader1"));
    supplier.setHeight(1995);
    supplier.setNewPage(report::NewPageBefore);
    forms::addLabel(supplier, QStringLiteral("Label105"), QStringLiteral("Supplier"), {0, 0, 1417, 283});
    for (const Requisite& q : kSupplier)
        forms::addField(supplier, QLatin1String(q.field), QString(), {q.left, q.top, q.width, 283});

    // Receiver, payer, title, payment method, basis and the table's headings.
    report::ReportSection& title = section(QStringLiteral("GroupHeader2"));
    title.setHeight(2551);
    forms::addLabel(title, QStringLiteral("Label93"), QStringLiteral("Receiver"), {0, 0, 1417, 283}, sized(10, true));
    forms::addField(title, QStringLiteral("receiver"), QStringLiteral("client_name"), {1417, 0, 7937, 283});
    forms::addLabel(title, QStringLiteral("Label119"), QStringLiteral("Payer"), {0, 283, 1417, 283}, sized(10, true));
    forms::addField(title, QStringLiteral("Field5"), QStringLiteral("client_name"), {1417, 283, 7937, 283});
    forms::addLabel(title, QStringLiteral("Label1"), QStringLiteral("Sales Invoice (SI) No."), {0, 709, 5953, 283}, sized(12, true, AlignRight));
    forms::addField(title, QStringLiteral("doc_number"), QStringLiteral("doc_number"), {5953, 709, 3401, 283}, sized(12, true));
    forms::addLabel(title, QStringLiteral("Label2"), QStringLiteral("From"), {0, 992, 3543, 283}, sized(12, false, AlignRight));
    forms::addField(title, QStringLiteral("date_utv"), QStringLiteral("date_utv"), {3543, 992, 5811, 283}, sized(12, true), QStringLiteral("dd mmmm yyyy"));
    forms::addLabel(title, QStringLiteral("Label120"), QStringLiteral("Payment Method"), {0, 1276, 2268, 283});
    forms::addField(title, QStringLiteral("vid_plat"), QStringLiteral("vid_plat"), {2268, 1276, 7086, 283});
    forms::addLabel(title, QStringLiteral("Label3"), QStringLiteral("osn"), {0, 1559, 2268, 283});
    forms::addField(title, QStringLiteral("Field2"), QStringLiteral("osn"), {2268, 1559, 7086, 283});
    for (const Column& c : kColumns)
        forms::addLabel(title, QLatin1String(c.label), QString::fromUtf8(c.caption), {c.left, 1984, c.width, 567}, sized(10, false, AlignCenter))
            .border()
            ->setAllStyles(1);

    report::ReportSection& detail = addSection(report::SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(255);
    detail.add<report::DataControl>(QStringLiteral("DataControl1"));
    for (const Column& c : kColumns) {
        auto& f = forms::addField(detail, QLatin1String(c.field), QLatin1String(c.binding), {c.left, 0, c.width, 283}, sized(10, false, c.align),
                                  QLatin1String(c.format));
        f.border()->setAllStyles(1);
    }
    controlAs<report::Field>(QStringLiteral("pos_number")).setText(QStringLiteral("1"));

    // The totals, the tare, the words and the signatures.
    report::ReportSection& foot = section(QStringLiteral("GroupFooter2"));
    foot.setHeight(2745);
    for (const Total& t : kTotals) {
        forms::addLabel(foot, QLatin1String(t.label), QLatin1String(t.caption), {6803, t.top, 2126, 283}, sized(10, false, AlignRight));
        // Filled in by the foot from the document's lines.
        forms::addField(foot, QLatin1String(t.field), QString(), {kTotalLeft, t.top, kTotalWidth, 283}, sized(10, true, AlignRight));
    }
    foot.add<report::SubReport>(QStringLiteral("NaklTaraSubRpt")).setRect(QRectF(0, 992, 10346, 142));
    forms::addLabel(foot, QStringLiteral("Label104"), QStringLiteral("In Words"), {0, 1134, 5102, 283});
    forms::addLabel(foot, QStringLiteral("summa_str"), QString(), {0, 1417, 8929, 426}, sized(10, true));
    forms::addLabel(foot, QStringLiteral("Label108"), QStringLiteral("Dispatched"), {0, 1984, 5102, 283});
    forms::addLabel(foot, QStringLiteral("Label109"), QStringLiteral("Get"), {5102, 1984, 3827, 283});
    // The note travels with the data but is not printed.
    forms::addField(foot, QStringLiteral("Field4"), QStringLiteral("prim"), {5102, 2409, 3827, 283}, sized(8.5)).setVisible(false);
    section(QStringLiteral("GroupFooter1")).setHeight(0);

    report::ReportSection& pageFooter = addSection(report::SectionType::PageFooter, QStringLiteral("PageFooter"));
    pageFooter.setHeight(360);
    addPageNumberFooter(pageFooter, {0, 5386, 6236, 6803, 7937}, {5386, 850, 567, 1134, 2409});
}

} // namespace

std::unique_ptr<BuiltInForm> makeSalesInvoice1CForm()
{
    return std::make_unique<SalesInvoice1CForm>();
}

} // namespace orv::forms
