/*
 * Prints an invoice for each document of a run. build() creates the controls once, and
 * dataInitialize then fits captions and bindings to prices with or without VAT. After that
 * fetchData works out each line and adds it to m_sums under the document's number, while
 * documentHeader and documentFooter write the texts that belong to the whole document. The header
 * leaves m_doc and m_total for the footer, so it has to run first for each document. m_functions
 * exists only between dataInitialize and reportEnd, and the steps between them use it without a
 * check.
 */
#include "reports/forms/vat_invoice_form.h"

#include <cmath>

#include "common/documents/doc_totals.h"
#include "db/decimal_round.h"
#include "lang/translate.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "platform/report/value_format.h"
#include "reports/forms/amount_in_words.h"
#include "reports/forms/form_controls.h"
#include "reports/forms/form_frame.h"
#include "reports/forms/invoice_form.h"
#include "reports/report_functions.h"
#include "reports/vat_sum.h"
#include "workstation/context.h"

namespace orv::forms {

namespace {

using report::AlignCenter;
using report::AlignLeft;
using report::AlignRight;

// Handed to the base class as the form's name and to TranslateWord as the context of the captions.
const QString kForm = QStringLiteral("Invoice");
// Same pattern as the Price and Summa columns, so totals and lines print alike.
const QString kMoney = QStringLiteral("#,##0.00");

// The own firm's block: caption label and text, value field, top, left and width of the value.
struct Requisite {
    // `label` and `field` are control names: documentHeader finds the value controls by `field`,
    // so a renamed entry must be renamed there too.
    const char* label;
    const char* caption;
    const char* field;
    double top;
    double left;
    double width;
    bool bold;
};
// The rows lie 283 or 284 apart and are 283 high, so they stack without overlapping. The MFO value
// ends at 1984 + 1985 = 3969, just where build() places the OKPO label on the same row.
const Requisite kRequisites[] = {
    {"Label106", "Tax ID", "inn", 354, 1984, 3331, true},
    {"Label107", "Certificate", "svid", 638, 1984, 3331, true},
    {"Label98", "Account Number", "bank_account", 921, 1984, 3331, true},
    {"Label99", "Bank Name", "bank_name", 1205, 1984, 8008, false},
    {"mfo_caption", "MFO", "mfo", 1488, 1984, 1985, true},
    {"Label100", "Address", "address", 1772, 1984, 8008, false},
    {"Label97", "Phone No.", "telefon", 2055, 1984, 3331, false},
};

// One entry yields two controls, a heading in the group header and a field in the detail section,
// which share left and width and so stay aligned.
struct Column {
    const char* label;
    const char* caption;
    const char* field;
    // The run field shown by the control, which may differ from the control's own name; empty for
    // the line number, which is filled by code.
    const char* binding;
    double left;
    double width;
    const char* format;
    int headingAlign;
    int fieldAlign;
};
// Each left is the previous left plus the previous width, for example 567 + 5102 = 5669 and 5669 +
// 851 = 6520. Widening one column means shifting all those after it; the last ends at 9992, inside
// the print width of 10275.
const Column kColumns[] = {
    {"Label96", "№", "pos_number", "", 0, 567, "", AlignCenter, AlignCenter},
    {"tovar_name_label", "Description", "tovar_name", "tovar_name", 567, 5102, "", AlignLeft, AlignLeft},
    {"izmer_name_label", "izmer_name", "izmer_name", "izmer_name", 5669, 851, "", AlignLeft, AlignLeft},
    {"kol_label", "Quantity", "kol", "kol", 6520, 992, "", AlignRight, AlignRight},
    {"c_rozn_label", "Price", "c_rozn", "c_rozn", 7512, 1134, "#,##0.00", AlignRight, AlignRight},
    {"Summa_label", "Summa", "Summa", "Summa2", 8646, 1346, "#,##0.00", AlignRight, AlignRight},
};

class VatInvoiceForm : public InvoiceForm {
public:
    // The layout is built here because dataInitialize already looks controls up by name.
    VatInvoiceForm() : InvoiceForm(kForm, QStringLiteral("GroupFooter1")) { build(); }

    void dataInitialize(report::ReportRun& run) override
    {
        for (const char* c : {"nakl_number", "doc_number", "date_utv", "client_name", "osn", "point_number", "tovar_number", "tara", "tovar_name",
                              "izmer_name", "kol", "c_rozn"})
            run.addField(QLatin1String(c));
        // These four do not come with the line: fetchData computes and sets them.
        for (const char* c : {"Summa", "c_rozn_no_nds", "Summa2", "Summa3"})
            run.addRowField(QLatin1String(c));
        // Read once per run, so every document in it shows its prices the same way.
        m_gross = vatInPrice(*m_ctx);
        if (!m_gross) {
            // Net prices say so in their headings.
            for (const auto& [label, word] : {std::pair{"c_rozn_label", "Price Without VAT"}, std::pair{"Summa_label", "Summa Without VAT"},
                                              std::pair{"Label111", "Summa Without VAT"}})
                controlAs<report::Label>(QLatin1String(label)).setCaption(TranslateWord(*m_ctx, QLatin1String(word), kForm, QLatin1String(label)));
        }
        // The binding is set in both cases, so a net run leaves nothing behind for a later gross
        // one.
        controlAs<report::Field>(QStringLiteral("c_rozn")).setDataField(m_gross ? QStringLiteral("c_rozn") : QStringLiteral("c_rozn_no_nds"));
        // Control and field names cross here: the control Summa shows the field Summa2 for gross
        // prices and the field Summa for net ones.
        controlAs<report::Field>(QStringLiteral("Summa")).setDataField(m_gross ? QStringLiteral("Summa2") : QStringLiteral("Summa"));
        m_functions = std::make_unique<ReportFunctions>(*m_ctx, QDateTime(), QDateTime(), m_secondCurrency);
        readAlternateRows(*m_ctx);
    }

    // Takes VAT out of the line's price and keeps both variants of the amount, so the bindings
    // chosen in dataInitialize decide which is printed.
    void fetchData(report::ReportRun& run) override
    {
        // documentHeader restarts this numbering, and it runs after the document's first line has
        // already passed here.
        nextPosition(controlAs<report::Field>(QStringLiteral("pos_number")));
        // The rate is a fraction, 0.2 for 20 %, and is asked for line by line because it depends
        // on the selling point, the item and the tare flag.
        const double rate = m_functions->ReportNDS(int(number(run, QStringLiteral("point_number"))), int(number(run, QStringLiteral("tovar_number"))),
                                                   flag(run, QStringLiteral("tara")));
        const double price = number(run, QStringLiteral("c_rozn"));
        const double kol = number(run, QStringLiteral("kol"));
        // The invoice shows the net price unrounded; the totals are the lines' decimal sums.
        const double net = price / (1 + rate);
        // With a price of 120, a rate of 0.2 and a quantity of 3, the net price is 120 / 1.2 =
        // 100, Summa is 300, Summa2 is 360 and Summa3, the VAT share, is 60.
        run.setField(QStringLiteral("c_rozn_no_nds"), net);
        run.setField(QStringLiteral("Summa"), net * kol);
        run.setField(QStringLiteral("Summa2"), roundNoise(price * kol));
        run.setField(QStringLiteral("Summa3"), price * kol - net * kol);
        // A document's first line is fetched before its header is formatted.
        m_sums[int(number(run, QStringLiteral("nakl_number")))].addAtRate(price * kol, rate);
        shadeRow();
    }

    void reportEnd(report::ReportRun& run) override
    {
        (void)run;
        m_functions.reset();
    }

private:
    report::Field& fieldControl(const char* name) { return controlAs<report::Field>(QLatin1String(name)); }

    // Each document: numbering from 1, the own firm's fiscal requisites and the invoice total
    // (its lines without tare, with its expenses) in the run's currency.
    void documentHeader(report::ReportRun& run) override
    {
        // Kept for the footer, which then finds its sums whatever line the run holds at that
        // moment.
        m_doc = int(number(run, QStringLiteral("nakl_number")));
        restartPositions(fieldControl("pos_number"));
        const Requisites r = ownRequisites(*m_functions, int(number(run, QStringLiteral("point_number"))), true);
        const std::pair<const char*, QString> values[] = {{"name_firm", r.name},         {"address", r.address},   {"telefon", r.telefon},
                                                          {"inn", r.inn},                {"svid", r.svid},         {"bank_name", r.bankName},
                                                          {"bank_account", r.bankAccount}, {"mfo", r.mfo},          {"okpo", r.okpo}};
        // These controls have no binding in build(), so the text set here is all they show, and it
        // is replaced for every document.
        for (const auto& [field, value] : values)
            fieldControl(field).setText(value);
        // To the cent as it prints, so that the words in the foot say the same figure.
        m_total = centsTotal(SumNakl(*m_ctx, m_doc, true, m_secondCurrency ? -1 : 0, true));
        fieldControl("summa4").setText(report::formatValue(m_total, kMoney, run.locale()));
    }

    void documentFooter(report::ReportRun& run) override
    {
        // QHash::value answers a default VatSum for a document without an entry and does not
        // insert one.
        const VatSum sum = m_sums.value(m_doc);
        // Follows the same switch as the Summa column, so the total adds up the amounts printed
        // above it.
        fieldControl("summa_total").setText(report::formatValue(m_gross ? sum.gross() : sum.net(), kMoney, run.locale()));
        fieldControl("summa_nds").setText(report::formatValue(sum.vat(), kMoney, run.locale()));
        const MoneyNames names = m_secondCurrency ? secondMoneyNames(*m_ctx, kForm, QStringLiteral("summa_str")) : nationalMoneyNames(*m_ctx);
        fieldControl("summa_str").setText(amountInWords(*m_functions, m_total, names));
        auto& caption = controlAs<report::Label>(QStringLiteral("Label102"));
        // This figure only decides whether there is VAT to speak of; the amount printed beside the
        // caption is the one summed from the lines.
        const double vat = m_functions->SummaNDS(m_doc, m_secondCurrency, -1);
        const bool none = vat <= 0;
        // The absence of VAT wins over the price mode: 0 gives "No VAT" for gross and net alike,
        // while 60 gives "Including VAT" with gross prices and "VAT" with net ones.
        caption.setCaption(TranslateWord(*m_ctx, none ? QStringLiteral("No VAT") : m_gross ? QStringLiteral("Including VAT") : QStringLiteral("VAT"), kForm,
                                         QStringLiteral("label102")));
        // Weight and visibility are set both ways each time, because all documents share these
        // controls: one without VAT would otherwise leave the next with a bold caption and a
        // hidden amount.
        caption.font()->setBold(none);
        fieldControl("summa_nds").setVisible(!none);
    }

    void build();

    // The default agrees with the captions and bindings that build() sets.
    bool m_gross = true;
    std::unique_ptr<ReportFunctions> m_functions;
    // The current document's invoice total, set by its header and spelled out in words by its
    // footer.
    double m_total = 0;
    int m_doc = 0;
    QHash<int, VatSum> m_sums;   // each document's lines
};

// Sections and groups must be added before section() can find them, and the control names given
// here are the ones the other methods look up.
void VatInvoiceForm::build()
{
    setTag(QStringLiteral("Invoice"));
    setCaption(QStringLiteral("Invoice"));
    setPrintWidth(10275);
    pageSettings()->setLeftMargin(1000);
    pageSettings()->setRightMargin(284);
    pageSettings()->setTopMargin(1440);
    pageSettings()->setBottomMargin(1440);
    addSection(report::SectionType::PageHeader, QStringLiteral("PageHeader")).setHeight(0);
    // A change of nakl_number closes one document and opens the next, so the lines of a document
    // have to arrive together.
    addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("nakl_number"));

    report::ReportSection& h = section(QStringLiteral("GroupHeader1"));
    h.setHeight(5565);
    // Every document of a run is an invoice of its own, on its own page.
    h.setNewPage(report::NewPageBefore);
    addLabel(h, QStringLiteral("Label105"), QStringLiteral("Supplier"), {0, 0, 1984, 283});
    addField(h, QStringLiteral("name_firm"), QString(), {1980, 0, 8010, 360}, sized(12, true));
    for (const Requisite& r : kRequisites) {
        addLabel(h, QLatin1String(r.label), QLatin1String(r.caption), {0, r.top, 1984, 283});
        addField(h, QLatin1String(r.field), QString(), {r.left, r.top, r.width, 283}, sized(10, r.bold));
    }
    addLabel(h, QStringLiteral("Label92"), QStringLiteral("OKPO"), {3969, 1488, 1346, 283});
    addField(h, QStringLiteral("okpo"), QString(), {5315, 1488, 4677, 283}, sized(10, true));
    addLabel(h, QStringLiteral("Label1"), QStringLiteral("Invoice No."), {0, 2339, 5315, 340}, sized(12, true, AlignRight));
    addField(h, QStringLiteral("doc_number"), QStringLiteral("doc_number"), {5315, 2339, 4677, 340}, sized(12, true));
    addLabel(h, QStringLiteral("Label2"), QStringLiteral("Date"), {0, 2760, 2480, 283}, sized(10, false, AlignRight));
    addField(h, QStringLiteral("date_utv"), QStringLiteral("date_utv"), {2480, 2760, 7512, 283}, sized(10, true), QStringLiteral("dd mmmm yyyy"));
    addLabel(h, QStringLiteral("Label93"), QStringLiteral("Receiver"), {0, 3043, 2480, 283}, sized(10, false, AlignRight));
    // Receiver and payer are both bound to client_name and so print the same client.
    addField(h, QStringLiteral("receiver"), QStringLiteral("client_name"), {2480, 3043, 7512, 283}, sized(10, true));
    addLabel(h, QStringLiteral("Label116"), QStringLiteral("Payer"), {0, 3358, 2480, 283}, sized(10, false, AlignRight));
    addField(h, QStringLiteral("Field3"), QStringLiteral("client_name"), {2480, 3358, 7512, 283}, sized(10, true));
    addLabel(h, QStringLiteral("Label3"), QStringLiteral("osn"), {0, 3717, 2480, 283}, sized(10, false, AlignRight));
    addField(h, QStringLiteral("Field2"), QStringLiteral("osn"), {2480, 3717, 7512, 283});
    addLabel(h, QStringLiteral("Label115"), QStringLiteral("This invoice must be paid during five work days from this date"), {0, 4284, 9921, 566});

    report::ReportSection& detail = addSection(report::SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(285);
    detail.add<report::DataControl>(QStringLiteral("DataControl1"));
    // Headings go into the group header, not the page header, and so print once per document. They
    // end at 4850 + 709 = 5559, just inside the section's 5565.
    for (const Column& c : kColumns) {
        addLabel(h, QLatin1String(c.label), QString::fromUtf8(c.caption), {c.left, 4850, c.width, 709}, sized(8.5, false, c.headingAlign))
            .border()
            ->setAllStyles(1);
        addField(detail, QLatin1String(c.field), QLatin1String(c.binding), {c.left, 0, c.width, 283}, sized(8.5, false, c.fieldAlign),
                 QLatin1String(c.format))
            .setWordWrap(true);
    }
    // The number column departs from the common look: it has no binding, starts from the text "0"
    // and uses size 8 instead of 8.5.
    auto& pos = controlAs<report::Field>(QStringLiteral("pos_number"));
    pos.setText(QStringLiteral("0"));
    pos.font()->setSize(8);

    report::ReportSection& f = section(QStringLiteral("GroupFooter1"));
    f.setHeight(2475);
    const Look amount = sized(8.5, true, AlignRight);
    // Label and amount meet edge to edge, 2283 + 6519 = 8802, so right-aligned text ends where the
    // figure's box begins. dataInitialize replaces this caption for net prices.
    addLabel(f, QStringLiteral("Label111"), QStringLiteral("Summa"), {2283, 30, 6519, 283}, amount);
    // The document's totals of its amount column and of its VAT, which the foot fills in.
    addField(f, QStringLiteral("summa_total"), QString(), {8802, 30, 1205, 283}, amount);
    addLabel(f, QStringLiteral("Label102"), QStringLiteral("Including VAT"), {5476, 313, 3401, 283}, sized(8.5, false, AlignRight));
    addField(f, QStringLiteral("summa_nds"), QString(), {8877, 313, 1134, 283}, amount);
    addLabel(f, QStringLiteral("Label103"), QStringLiteral("Invoice Total"), {5259, 610, 3543, 283}, amount);
    addField(f, QStringLiteral("summa4"), QString(), {8802, 610, 1205, 283}, amount);
    addLabel(f, QStringLiteral("Label104"), QStringLiteral("In Words"), {0, 870, 10005, 283});
    addField(f, QStringLiteral("summa_str"), QString(), {0, 1155, 10005, 570});
    addLabel(f, QStringLiteral("Label117"), QStringLiteral("Writed by"), {3990, 2100, 2265, 283}, sized(10, false, AlignRight));
    addLabel(f, QStringLiteral("Field4"), QStringLiteral("____________________________"), {6390, 2100, 3600, 283}, sized(8.5));
    addSection(report::SectionType::PageFooter, QStringLiteral("PageFooter")).setHeight(0);
}

} // namespace

// Each call makes a form with its own controls and totals, owned by the caller.
std::unique_ptr<BuiltInForm> makeVatInvoiceForm()
{
    return std::make_unique<VatInvoiceForm>();
}

} // namespace orv::forms
