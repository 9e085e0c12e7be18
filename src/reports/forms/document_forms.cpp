/*
 * Prints several kinds of trade document through one report class, driven by a table that gives
 * each kind its captions, columns, totals and signing. The constructor builds the layout from that
 * table; at run time the fields are declared first, then each fetched line has its amounts worked
 * out and added to sums kept by document number. The group header remembers which document it
 * opens, and the group footer looks the sums up under that number to print the total in words.
 * Control names tie the two halves together: what the layout creates, the event handlers find
 * again by name. Steps the form cannot do without run under stopRun, the rest under eachStep.
 */
#include "reports/forms/document_forms.h"

#include <QHash>
#include <cmath>
#include <vector>

#include "common/documents/doc_types.h"
#include "db/decimal_round.h"
#include "lang/translate.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "platform/report/report_section.h"
#include "platform/report/text_controls.h"
#include "reports/forms/amount_in_words.h"
#include "reports/forms/form_controls.h"
#include "reports/forms/form_frame.h"
#include "reports/report_functions.h"
#include "reports/vat_sum.h"
#include "schema/document_type.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "workstation/context.h"

namespace orv::forms {

namespace {

using report::AlignCenter;
using report::AlignLeft;
using report::AlignRight;
using report::ReportSection;
using report::SectionType;

const QString kMoney = QStringLiteral("#,##0.00");
const QString kQuantity = QStringLiteral("#,##0.###");
// With the left and right margins that build() sets, this fills the width of an A4 sheet: 1134 +
// 9921 + 851 = 11906 twentieths of a point.
constexpr double kPrintWidth = 9921;
constexpr double kRow = 283;
constexpr double kCaptionWidth = 2126;
constexpr double kHeadingHeight = 567;
constexpr double kTitleTop = 340;
// The tops of the head depend on one another: the title ends at 340 + 400 = 740, above the date,
// and the date row ends at 850 + 283 = 1133, just above kRowsTop. Moving one means checking the
// others.
constexpr double kDateTop = 850;
constexpr double kRowsTop = 1134;

// A row of the head: its caption, and the field with the column it shows (none: the form
// fills it).
struct HeadRow {
    // Both label and field become control names in the document's header, so they have to differ
    // from the other names of the form.
    const char* label;
    const char* caption;
    const char* field;
    const char* binding;
};

// A column of the line table: heading and its word, the Detail field and what it shows, width,
// format, alignment, and the field of its total under the table (none: the column has none).
struct LineColumn {
    const char* label;
    const char* caption;
    const char* field;
    const char* binding;
    double width;
    // An empty format leaves the value as the field control shows it by default.
    const char* format;
    int align;
    const char* total = nullptr;
};

// A total that stands on a row of its own under the column totals, in the last column.
struct TotalRow {
    const char* label;
    const char* caption;
    const char* field;
    const char* binding;
};

// How the foot is signed: by the head and the chief accountant of the books (the signers of the
// global parameters), or by who hands the goods over and who takes them.
enum class Signing { Persons, Handover };

// The specs below fill this struct by position, so a new member or a changed order has to be
// carried through all of them. A column bound to a control must be among the common inputs, in
// inputs or in calculated, since dataInitialize declares the run's fields from those three lists.
struct FormSpec {
    const char* name;
    const char* caption;
    const char* title;
    const char* number;        // the column printed after the title
    const char* firmCaption;   // the word before the own department's firm
    std::vector<HeadRow> rows;
    std::vector<LineColumn> columns;
    const char* totalCaption;  // the word before the column totals
    std::vector<TotalRow> totals;
    const char* words;         // the calculated field whose document total is said in words
    Signing signing;
    // Columns read from the data beyond the common ones, and after them the columns that
    // lineFigures works out for each line. The field named by words has to be one of the
    // calculated ones, because lineFigures reads it back after setting it.
    std::vector<const char*> inputs;
    std::vector<const char*> calculated;
};

// The columns every form reads.
const char* const kCommonInputs[] = {"nakl_number", "nakl_type", "doc_number", "date_utv", "osn", "prim", "point_number", "name_point",
                                     "tovar_name", "izmer_name", "kol"};

// No binding: the number is not data, and the report counts it while the lines are fetched.
const LineColumn kPosition{"Label96", "№", "pos_number", "", 567, "", AlignCenter};
// The width of 0 is a placeholder that table() replaces.
const LineColumn kGoods{"tovar_name_label", "Description", "tovar_name", "tovar_name", 0, "", AlignLeft};
const LineColumn kUnit{"izmer_name_label", "Unit", "izmer_name", "izmer_name", 709, "", AlignLeft};

// The goods name takes what the other columns leave of the print width.
std::vector<LineColumn> table(std::initializer_list<LineColumn> rest)
{
    // The goods column must stay second, because its width is set through out[1] below.
    std::vector<LineColumn> out{kPosition, kGoods, kUnit};
    out.insert(out.end(), rest);
    double used = 0;
    for (const LineColumn& c : out)
        used += c.width;
    // For the correction act the other columns take 567 + 709 + 3 * 992 + 1134 + 1276 = 6662,
    // which leaves 3259 for the goods name. The fixed widths therefore have to stay well below
    // kPrintWidth, and the finished table always spans it exactly.
    out[1].width = kPrintWidth - used;
    return out;
}

const FormSpec& specOf(DocumentForm kind)
{
    // The specs are function statics: they are built on the first call and live until the program
    // ends, so a form can keep a reference to its own.
    static const FormSpec correction{
        "CorrectionAct", "Correction Act", "Correction Act No.", "doc_number", "Firm",
        {{"Label3", "osn", "Field2", "osn"}, {"Label4", "prim", "Field3", "prim"}},
        table({{"kol_label", "Quantity Before", "kol", "kol", 992, "", AlignRight},
               {"kol_after_label", "Quantity After", "kol_after", "kol_after", 992, "", AlignRight},
               {"difference_label", "Difference", "difference", "difference", 992, "", AlignRight},
               {"c_rozn_label", "Price", "c_rozn", "c_rozn", 1134, "#,##0.00", AlignRight},
               {"Summa_label", "Amount", "Summa", "Summa", 1276, "#,##0.00", AlignRight, "summa_total"}}),
        "Total", {}, "Summa", Signing::Persons,
        {"kol_after", "c_rozn"}, {"difference", "Summa"}};
    // The seller's rows have no binding and are filled by documentHeader from the own department's
    // requisites; the buyer's rows are bound to the client's columns. The number after the title
    // is fiscal_number, so the sales document's own doc_number gets a row of the head. The words
    // follow Summa2, the amount with VAT, while the table shows prices and amounts without it.
    static const FormSpec fiscal{
        "FiscalInvoice", "Fiscal Invoice", "Fiscal Invoice No.", "fiscal_number", "Seller",
        {{"Label106", "Tax ID", "inn", ""},
         {"Label107", "Certificate", "svid", ""},
         {"Label98", "Account Number", "bank_account", ""},
         {"Label99", "Bank Name", "bank_name", ""},
         {"mfo_caption", "MFO", "mfo", ""},
         {"Label92", "OKPO", "okpo", ""},
         {"Label100", "Address", "address", ""},
         {"Label97", "Phone No.", "telefon", ""},
         {"Label93", "Buyer", "buyer", "client_name"},
         {"Label116", "Tax ID", "buyer_inn", "client_inn"},
         {"Label117", "Certificate", "buyer_svid", "client_svid"},
         {"Label118", "Address", "buyer_address", "client_address"},
         {"Label119", "Phone No.", "buyer_telefon", "client_telefon"},
         {"Label120", "Sales Invoice (SI) No.", "Field5", "doc_number"},
         {"Label121", "Payment Method", "Field6", "vid_plat"},
         {"Label3", "osn", "Field2", "osn"}},
        table({{"kol_label", "Quantity", "kol", "kol", 992, "", AlignRight},
               {"c_rozn_label", "Price Without VAT", "c_rozn", "c_rozn_no_nds", 1276, "#,##0.00", AlignRight},
               {"Summa_label", "Amount Without VAT", "Summa", "Summa", 1559, "#,##0.00", AlignRight, "summa_total"}}),
        "Total Without VAT",
        {{"Label102", "VAT", "summa_nds", "Summa3"}, {"Label103", "Total With VAT", "summa4", "Summa2"}},
        "Summa2", Signing::Handover,
        {"fiscal_number", "client_name", "client_inn", "client_svid", "client_address", "client_telefon", "vid_plat", "fiscal_document",
         "tovar_number", "tara", "c_rozn"},
        {"c_rozn_no_nds", "Summa", "Summa2", "Summa3"}};
    // Cost and sale amounts are both totalled under the table, but the words say the sale amount,
    // Summa.
    static const FormSpec production{
        "ProductionAct", "Production Act", "Production Act No.", "doc_number", "Firm",
        {{"Label3", "osn", "Field2", "osn"}, {"Label4", "prim", "Field3", "prim"}},
        table({{"kol_label", "Quantity", "kol", "kol", 850, "", AlignRight},
               {"c_opt_label", "Cost Price", "c_opt", "c_opt", 1134, "#,##0.00", AlignRight},
               {"summa_opt_label", "Cost Amount", "summa_opt", "summa_opt", 1276, "#,##0.00", AlignRight, "summa_opt_total"},
               {"c_rozn_label", "Sale Price", "c_rozn", "c_rozn", 1134, "#,##0.00", AlignRight},
               {"Summa_label", "Sale Amount", "Summa", "Summa", 1276, "#,##0.00", AlignRight, "summa_total"}}),
        "Total", {}, "Summa", Signing::Persons,
        {"c_opt", "c_rozn"}, {"summa_opt", "Summa"}};
    static const FormSpec query{
        "TransferQuery", "Transfer Query", "Transfer Query No.", "doc_number", "Firm",
        {{"Label93", "Receiver", "receiver", "receiver_name"}, {"Label3", "osn", "Field2", "osn"}, {"Label4", "prim", "Field3", "prim"}},
        table({{"kol_label", "Quantity", "kol", "kol", 992, "", AlignRight},
               {"c_rozn_label", "Price", "c_rozn", "c_rozn", 1276, "#,##0.00", AlignRight},
               {"Summa_label", "Amount", "Summa", "Summa", 1559, "#,##0.00", AlignRight, "summa_total"}}),
        "Total", {}, "Summa", Signing::Handover,
        {"receiver_name", "c_rozn"}, {"Summa"}};
    static const FormSpec order{
        "PurchaseOrder", "Purchase Order", "Purchase Order No.", "doc_number", "Customer",
        {{"Label105", "Supplier", "supplier", "client_name"},
         {"Label121", "Payment Method", "Field6", "vid_plat"},
         {"Label122", "Delivery Condition", "Field7", "delivery_condition"},
         {"Label3", "osn", "Field2", "osn"},
         {"Label4", "prim", "Field3", "prim"}},
        table({{"kol_label", "Quantity", "kol", "kol", 992, "", AlignRight},
               {"c_zak_label", "Purchase Price", "c_zak", "c_zak", 1276, "#,##0.00", AlignRight},
               {"Summa_label", "Amount", "Summa", "Summa", 1559, "#,##0.00", AlignRight, "summa_total"}}),
        "Total", {}, "Summa", Signing::Handover,
        {"client_name", "vid_plat", "delivery_condition", "c_zak"}, {"Summa"}};
    // The title names the production act whose number is printed. The product columns are shown in
    // a second group header, one for each list_number, and the table below it lists the components
    // at cost.
    static const FormSpec card{
        "CalculationCard", "Calculation Card", "Calculation Card for Production Act No.", "doc_number", "Firm",
        {{"Label3", "osn", "Field2", "osn"}},
        table({{"kol_label", "Quantity", "kol", "kol", 1134, "#,##0.###", AlignRight},
               {"c_opt_label", "Cost Price", "c_opt", "c_opt", 1276, "#,##0.00", AlignRight},
               {"Summa_label", "Cost Amount", "Summa", "Summa", 1559, "#,##0.00", AlignRight, "summa_total"}}),
        "Total Cost", {}, "Summa", Signing::Persons,
        {"list_number", "product_name", "product_unit", "product_kol", "product_price", "c_opt"}, {"Summa"}};
    // source_name is calculated, not read: lineFigures turns the document's type into its
    // translated name.
    static const FormSpec issue{
        "IssueReport", "Issue Report", "Issue Report No.", "doc_number", "Firm",
        {{"Label118", "From Document", "Field8", "source_name"},
         {"Label105", "Supplier", "supplier", "sender_name"},
         {"Label93", "Receiver", "receiver", "receiver_name"},
         {"Label3", "osn", "Field2", "osn"}},
        table({{"kol_label", "Quantity", "kol", "kol", 992, "", AlignRight},
               {"c_rozn_label", "Price", "c_rozn", "c_rozn", 1276, "#,##0.00", AlignRight},
               {"Summa_label", "Amount", "Summa", "Summa", 1559, "#,##0.00", AlignRight, "summa_total"}}),
        "Total", {}, "Summa", Signing::Handover,
        {"sender_name", "receiver_name", "c_rozn"}, {"Summa", "source_name"}};
    switch (kind) {
    case DocumentForm::CorrectionAct: return correction;
    case DocumentForm::FiscalInvoice: return fiscal;
    case DocumentForm::ProductionAct: return production;
    case DocumentForm::TransferQuery: return query;
    case DocumentForm::PurchaseOrder: return order;
    case DocumentForm::CalculationCard: return card;
    case DocumentForm::IssueReport: return issue;
    }
    // A value without a case above gets the correction act's spec, so that a reference is returned
    // on every path.
    return correction;
}

// One report object for one kind of document. Everything that differs by kind comes from m_spec,
// except the line arithmetic, the header and footer details of some kinds and the product level of
// the calculation card, which ask m_kind.
class DocumentFormReport : public BuiltInForm {
public:
    // The base class needs the name before m_spec exists, so the spec is looked up twice; build()
    // runs last, once the members it reads are set.
    explicit DocumentFormReport(DocumentForm kind) : BuiltInForm(QLatin1String(specOf(kind).name)), m_kind(kind), m_spec(specOf(kind)) { build(); }

    void dataInitialize(report::ReportRun& run) override
    {
        // Without its fields and its functions the form has nothing right to print.
        stopRun(QStringLiteral("ActiveReport_DataInitialize"), [&] {
            // All fields are declared before the first line is fetched: the inputs because
            // controls and lineFigures read them, the calculated ones because lineFigures sets
            // them.
            for (const char* c : kCommonInputs)
                run.addField(QLatin1String(c));
            for (const char* c : m_spec.inputs)
                run.addField(QLatin1String(c));
            for (const char* c : m_spec.calculated)
                run.addRowField(QLatin1String(c));
            // The same currency flag later picks the money names in documentFooter, so that the
            // figures and the words speak of one currency.
            m_functions = std::make_unique<ReportFunctions>(*m_ctx, QDateTime(), QDateTime(), m_secondCurrency);
        });
        // Row shading and signers stay outside stopRun as steps of their own, since the document's
        // figures do not depend on them.
        eachStep({[&] { m_rows.read(*m_ctx); }, [&] { fillSigners(); }});
    }

    void fetchData(report::ReportRun& run) override
    {
        // The line's figures: a failure ends the run.
        stopRun(QStringLiteral("ActiveReport_FetchData"), [&] { lineFigures(run); });
        eachStep({
            [&] { nextPosition(controlAs<report::Field>(QStringLiteral("pos_number"))); },
            [&] {
                // The row is shaded with the current state before the state is flipped, so the
                // first line takes the state as read at the start and the next one the opposite.
                m_rows.shadePlain(*sectionOfType(SectionType::Detail));
                m_rows.flip();
            },
        });
    }

    void sectionEvent(report::ReportRun& run, ReportSection& section, report::SectionEvent event) override
    {
        const QString name = section.objectName();
        // Cells wrap their text, so the row's height is settled only when the section has been
        // laid out. This is why the fitting waits for BeforePrint, while everything else here
        // answers to Format.
        if (event == report::SectionEvent::BeforePrint && name == QLatin1String("Detail"))
            eachStep({[&] { fitRowHeight(section); }});
        if (event != report::SectionEvent::Format)
            return;
        // The names are those build() gives the groups. GroupHeader2 and GroupFooter2 exist on the
        // calculation card alone, where the numbering starts again with each product.
        if (name == QLatin1String("GroupHeader1"))
            documentHeader(run);
        else if (name == QLatin1String("GroupHeader2"))
            eachStep({[&] { restartPositions(controlAs<report::Field>(QStringLiteral("pos_number"))); }});
        else if (name == QLatin1String("GroupFooter2"))
            stopRun(QStringLiteral("GroupFooter2_Format"), [&] { productFooter(run); });
        else if (name == QLatin1String("GroupFooter1"))
            stopRun(QStringLiteral("GroupFooter1_Format"), [&] { documentFooter(run); });
    }

    void reportEnd(report::ReportRun& run) override
    {
        (void)run;
        m_functions.reset();
    }

private:
    // The calculation card is the one kind with a product group inside the document group.
    bool card() const { return m_kind == DocumentForm::CalculationCard; }
    report::Field& fieldControl(const char* name) { return controlAs<report::Field>(QLatin1String(name)); }
    QString word(const QString& base, const QString& control) { return TranslateWord(*m_ctx, base, name(), control); }

    // The figures of a line, each taken to the noise-free value the totals add up.
    void lineFigures(report::ReportRun& run)
    {
        const auto n = [&](const char* column) { return number(run, QLatin1String(column)); };
        const double kol = n("kol");
        // Sums are filed under the line's own document number and not under m_doc, which is set
        // when a header is formatted and not when a line is fetched.
        const int doc = int(n("nakl_number"));
        switch (m_kind) {
        case DocumentForm::CorrectionAct: {
            // Before 10, after 7 at a price of 2.50 gives a difference of -3 and an amount of
            // -7.50, so lines and the whole document can come out negative.
            const double difference = roundNoise(n("kol_after") - kol);
            run.setField(QStringLiteral("difference"), difference);
            run.setField(QStringLiteral("Summa"), roundNoise(difference * n("c_rozn")));
            break;
        }
        case DocumentForm::FiscalInvoice: {
            const double gross = n("c_rozn");
            // c_rozn holds the price with VAT. The call returns the price without it and is handed
            // the document's VatSum, from which documentFooter takes the printed totals; indexing
            // m_vat starts an empty sum at a document's first line. With 2 pieces at 120 and a
            // returned net price of 100, Summa is 200, Summa2 240 and Summa3 40.
            const double net = m_functions->addToVatSum(m_vat[doc], gross, kol, int(n("point_number")), int(n("tovar_number")), flag(run, QStringLiteral("tara")));
            run.setField(QStringLiteral("c_rozn_no_nds"), net);
            run.setField(QStringLiteral("Summa"), kol * net);
            run.setField(QStringLiteral("Summa2"), roundNoise(kol * gross));
            run.setField(QStringLiteral("Summa3"), kol * gross - kol * net);
            break;
        }
        case DocumentForm::ProductionAct:
            run.setField(QStringLiteral("summa_opt"), roundNoise(kol * n("c_opt")));
            run.setField(QStringLiteral("Summa"), roundNoise(kol * n("c_rozn")));
            break;
        case DocumentForm::PurchaseOrder: run.setField(QStringLiteral("Summa"), roundNoise(kol * n("c_zak"))); break;
        case DocumentForm::CalculationCard: run.setField(QStringLiteral("Summa"), roundNoise(kol * n("c_opt"))); break;
        case DocumentForm::IssueReport:
            // The type's name is translated under the control that shows it, Field8.
            run.setField(QStringLiteral("source_name"), word(TypeDocumentName(int(n("nakl_type"))), QStringLiteral("Field8")));
            run.setField(QStringLiteral("Summa"), roundNoise(kol * n("c_rozn")));
            break;
        case DocumentForm::TransferQuery: run.setField(QStringLiteral("Summa"), roundNoise(kol * n("c_rozn"))); break;
        }
        // Read back after the switch, because the field named by the spec has its value for this
        // line only then. For a fiscal invoice that is the amount with VAT.
        const double said = run.field(QLatin1String(m_spec.words)).toDouble();
        m_totals[doc] += said;
        // The cost is also summed by product for the unit cost. The key is list_number alone, so
        // it has to tell products apart across all documents of a run.
        if (card())
            m_productCost[int(n("list_number"))] += said;
    }

    // Each document: numbering from 1, the own department's firm (for a fiscal invoice its
    // fiscal requisites) and the title its type gives.
    void documentHeader(report::ReportRun& run)
    {
        // Kept for documentFooter, which looks up the sums of the document whose header was
        // formatted last.
        m_doc = int(number(run, QStringLiteral("nakl_number")));
        eachStep({[&] { restartPositions(fieldControl("pos_number")); }});
        stopRun(QStringLiteral("GroupHeader1_Format"), [&] {
            const int point = int(number(run, QStringLiteral("point_number")));
            if (m_kind == DocumentForm::FiscalInvoice) {
                // These controls were built without a binding, so their text has to be set again
                // for each invoice; a run may hold documents of several departments.
                const Requisites r = ownRequisites(*m_functions, point, true);
                fieldControl("name_firm").setText(r.name);
                fieldControl("inn").setText(r.inn);
                fieldControl("svid").setText(r.svid);
                fieldControl("address").setText(r.address);
                fieldControl("telefon").setText(r.telefon);
                fieldControl("bank_account").setText(r.bankAccount);
                fieldControl("bank_name").setText(r.bankName);
                fieldControl("mfo").setText(r.mfo);
                fieldControl("okpo").setText(r.okpo);
            } else {
                fieldControl("name_firm").setText(m_functions->name_my_firm(point));
            }
            if (m_kind == DocumentForm::ProductionAct) {
                // The caption is set in both cases, not just for the reverse act: the label keeps
                // its text from one document to the next, and a plain act after a reverse one
                // would otherwise carry the wrong title.
                const bool reverse = is(int(number(run, QStringLiteral("nakl_type"))), DocType::ReverseProductionAct);
                controlAs<report::Label>(QStringLiteral("Label1"))
                    .setCaption(word(reverse ? QStringLiteral("Reverse Production Act No.") : QStringLiteral("Production Act No."), QStringLiteral("Label1")));
            }
        });
    }

    // A product of the calculation card: what one unit of it cost.
    void productFooter(report::ReportRun& run)
    {
        // Four pieces that cost 150.00 together give 37.50 each. A product with quantity 0 shows 0
        // instead of dividing by it, and a product without summed lines has a cost of 0.
        const double made = number(run, QStringLiteral("product_kol"));
        const double cost = roundNoise(m_productCost.value(int(number(run, QStringLiteral("list_number")))));
        fieldControl("unit_cost").setText(m_functions->ReportFormat(made != 0 ? cost / made : 0, kMoney));
    }

    // The document's total in words, in the run's currency; a negative total (a correction that
    // takes stock away) reads as its amount after the word for minus.
    void documentFooter(report::ReportRun& run)
    {
        (void)run;
        // The names match the total column and the two total rows of the fiscal spec. buildFoot
        // leaves these controls without binding or format, so the text is written here already
        // formatted.
        if (m_kind == DocumentForm::FiscalInvoice) {
            const VatSum sum = m_vat.value(m_doc);
            for (const auto& [field, value] : {std::pair{"summa_total", sum.net()}, {"summa_nds", sum.vat()}, {"summa4", sum.gross()}})
                fieldControl(field).setText(m_functions->ReportFormat(value, kMoney));
        }
        const MoneyNames names = m_secondCurrency ? secondMoneyNames(*m_ctx, name(), QStringLiteral("summa_str")) : nationalMoneyNames(*m_ctx);
        // Adding many lines in binary can leave a tiny remainder, as 0.1 + 0.2 does. It is removed
        // before the sign is tested and the amount is put into words.
        const double total = roundNoise(m_totals.value(m_doc));
        const QString words = amountInWords(*m_functions, std::abs(total), names);
        fieldControl("summa_str").setText(total < 0 ? word(QStringLiteral("Minus"), QStringLiteral("summa_str")) + QLatin1Char(' ') + words : words);
    }

    void fillSigners()
    {
        // With the handover signing buildFoot creates no controls for persons, so there is nothing
        // to look up and fill.
        if (m_spec.signing != Signing::Persons)
            return;
        // The controls are named by their keys.
        for (const auto* key : {&setting::ChiefTitle, &setting::ChiefName, &setting::AccountantTitle, &setting::AccountantName})
            controlAs<report::Field>(key->name).setText(setting::read(*m_ctx, *key));
    }

    void build();
    double buildHead(ReportSection& head);
    void buildColumns(ReportSection& headings, double top, ReportSection& detail);
    void buildFoot(ReportSection& foot);

    DocumentForm m_kind;
    // Refers to a static of specOf, which outlives the report.
    const FormSpec& m_spec;
    std::unique_ptr<ReportFunctions> m_functions;
    AlternateRows m_rows;
    // The sum of the field that the words are made from, by document number.
    QHash<int, double> m_totals;
    QHash<int, VatSum> m_vat;   // the fiscal invoice's lines, by document
    // The sum of the component costs, by list_number.
    QHash<int, double> m_productCost;
    int m_doc = 0;
};

// Lays out the whole report in the order the sections nest: document group, product group on the
// calculation card, then Detail. buildHead answers where the column headings begin, buildColumns
// places them together with the cells below, and buildFoot comes after them because its totals
// stand under the same columns.
void DocumentFormReport::build()
{
    const QString caption = QLatin1String(m_spec.caption);
    setTag(caption);
    setCaption(caption);
    setDocumentName(caption);
    setPrintWidth(kPrintWidth);
    pageSettings()->setLeftMargin(1134);
    pageSettings()->setRightMargin(851);
    pageSettings()->setTopMargin(851);
    pageSettings()->setBottomMargin(851);

    addSection(SectionType::PageHeader, QStringLiteral("PageHeader")).setHeight(0);
    ReportSection& head = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("nakl_number"));
    // Every document of a run on a page of its own.
    head.setNewPage(report::NewPageBefore);
    const double headingTop = buildHead(head);
    // The column headings belong to the document's header, except on the calculation card, where
    // they move to the product's header and so repeat above each product's components.
    ReportSection* headings = &head;
    double top = headingTop;
    if (card()) {
        // Each product: its name, quantity and sale price, then its components under their headings.
        head.setHeight(headingTop);
        ReportSection& product = addGroup(QStringLiteral("GroupHeader2"), QStringLiteral("GroupFooter2"), QStringLiteral("list_number"));
        addLabel(product, QStringLiteral("Label130"), QStringLiteral("Product"), {0, 142, kCaptionWidth, kRow}, sized(10, true, AlignRight));
        addField(product, QStringLiteral("product_name"), QStringLiteral("product_name"), {kCaptionWidth, 142, kPrintWidth - kCaptionWidth, kRow},
                 sized(10, true));
        addLabel(product, QStringLiteral("Label131"), QStringLiteral("Quantity"), {0, 142 + kRow, kCaptionWidth, kRow}, sized(8.5, false, AlignRight));
        addField(product, QStringLiteral("product_kol"), QStringLiteral("product_kol"), {kCaptionWidth, 142 + kRow, 1417, kRow}, sized(8.5, true), kQuantity);
        addField(product, QStringLiteral("product_unit"), QStringLiteral("product_unit"), {kCaptionWidth + 1417, 142 + kRow, 1134, kRow}, sized(8.5));
        addLabel(product, QStringLiteral("Label132"), QStringLiteral("Sale Price"), {4677, 142 + kRow, 2268, kRow}, sized(8.5, false, AlignRight));
        addField(product, QStringLiteral("product_price"), QStringLiteral("product_price"), {6945, 142 + kRow, 1417, kRow}, sized(8.5, true), kMoney);
        headings = &product;
        // Two rows below the upper gap and a smaller gap before the headings: 142 + 2 * 283 + 85 =
        // 793.
        top = 142 + 2 * kRow + 85;
    }
    ReportSection& detail = addSection(SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(kRow);
    detail.add<report::DataControl>(QStringLiteral("DataControl1"));
    buildColumns(*headings, top, detail);
    // The height follows the headings, which are the last thing in this section: on the
    // calculation card 793 + 567 = 1360.
    headings->setHeight(top + kHeadingHeight);

    if (card()) {
        ReportSection& productFoot = section(QStringLiteral("GroupFooter2"));
        productFoot.setHeight(2 * kRow + 142);
        // The amount is the last column of the card's table, so taking its width from the right
        // edge puts both product figures straight under it.
        const LineColumn& amount = m_spec.columns.back();
        const double left = kPrintWidth - amount.width;
        addLabel(productFoot, QStringLiteral("Label133"), QStringLiteral("Product Cost"), {0, 0, left, kRow}, sized(8.5, false, AlignRight));
        // The cost is a sub-total that the report adds up from Summa; the unit cost below has no
        // binding, as it is a quotient that productFooter works out.
        addField(productFoot, QStringLiteral("product_cost"), QStringLiteral("Summa"), {left, 0, amount.width, kRow}, sized(8.5, true, AlignRight), kMoney)
            .setSummaryType(report::SubTotal);
        addLabel(productFoot, QStringLiteral("Label134"), QStringLiteral("Unit Cost"), {0, kRow, left, kRow}, sized(8.5, false, AlignRight));
        addField(productFoot, QStringLiteral("unit_cost"), QString(), {left, kRow, amount.width, kRow}, sized(8.5, true, AlignRight));
    }
    buildFoot(section(QStringLiteral("GroupFooter1")));

    ReportSection& pageFooter = addSection(SectionType::PageFooter, QStringLiteral("PageFooter"));
    pageFooter.setHeight(285);
    addPageNumberFooter(pageFooter, {0, 5386, 6236, 7937, 0}, {5386, 850, 1701, 1984, 2268});
    // Has to follow buildColumns, which creates the control.
    controlAs<report::Field>(QStringLiteral("pos_number")).setText(QStringLiteral("1"));
}

// The own department's firm, the title with the number, the date and the parties; answers
// where the column headings start.
double DocumentFormReport::buildHead(ReportSection& s)
{
    addLabel(s, QStringLiteral("Label5"), QLatin1String(m_spec.firmCaption), {0, 0, kCaptionWidth, kRow}, sized(10, true));
    // Without a binding: documentHeader writes the firm's name for each document.
    addField(s, QStringLiteral("name_firm"), QString(), {kCaptionWidth, 0, kPrintWidth - kCaptionWidth, kRow}, sized(12));
    // The title is aligned to the right and ends at 6236, where the number begins, so the two read
    // as one line whatever the title's length.
    addLabel(s, QStringLiteral("Label1"), QLatin1String(m_spec.title), {0, kTitleTop, 6236, 400}, sized(14.5, true, AlignRight));
    // The control is called doc_number on every form, but it shows the column the spec names,
    // which for a fiscal invoice is fiscal_number.
    addField(s, QStringLiteral("doc_number"), QLatin1String(m_spec.number), {6236, kTitleTop, kPrintWidth - 6236, 400}, sized(14.5, true));
    addLabel(s, QStringLiteral("Label2"), QStringLiteral("Date"), {0, kDateTop, kCaptionWidth, kRow}, sized(10, false, AlignRight));
    addField(s, QStringLiteral("date_utv"), QStringLiteral("date_utv"), {kCaptionWidth, kDateTop, kPrintWidth - kCaptionWidth, kRow}, sized(10, true),
             QStringLiteral("dd mmmm yyyy"));
    // The own department's name, where the firm's name is the firm's alone.
    addLabel(s, QStringLiteral("Label6"), QStringLiteral("Department"), {0, kRowsTop, kCaptionWidth, kRow}, sized(8.5, false, AlignRight));
    addField(s, QStringLiteral("Field1"), QStringLiteral("name_point"), {kCaptionWidth, kRowsTop, kPrintWidth - kCaptionWidth, kRow}, sized(8.5, true));
    double top = kRowsTop + kRow;
    // Each row takes one kRow. With the transfer query's three rows, top goes from 1417 to 2266,
    // and the headings start 142 lower, at 2408.
    for (const HeadRow& r : m_spec.rows) {
        addLabel(s, QLatin1String(r.label), QString::fromUtf8(r.caption), {0, top, kCaptionWidth, kRow}, sized(8.5, false, AlignRight));
        addField(s, QLatin1String(r.field), QLatin1String(r.binding), {kCaptionWidth, top, kPrintWidth - kCaptionWidth, kRow}, sized(8.5))
            .setWordWrap(true);
        top += kRow;
    }
    return top + 142;
}

// Heading and cell of a column share the same left edge and width, which keeps them in line
// although they stand in different sections. The edges are running sums of the widths, and since
// table() makes these add up to the print width, the last column ends at the right edge.
void DocumentFormReport::buildColumns(ReportSection& headings, double top, ReportSection& detail)
{
    double left = 0;
    for (const LineColumn& c : m_spec.columns) {
        // The captions are decoded as UTF-8 because the sign in the number column has no place in
        // Latin-1. Headings over left-aligned text are centred; the others follow their column.
        auto& heading = addLabel(headings, QLatin1String(c.label), QString::fromUtf8(c.caption), {left, top, c.width, kHeadingHeight},
                                 sized(8.5, true, c.align == AlignLeft ? AlignCenter : c.align));
        heading.setVerticalAlignment(report::AlignMiddle);
        heading.border()->setAllStyles(1);
        auto& cell = addField(detail, QLatin1String(c.field), QLatin1String(c.binding), {left, 0, c.width, kRow}, sized(8.5, false, c.align),
                              QLatin1String(c.format));
        cell.setWordWrap(true);
        left += c.width;
    }
}

// Stacks the foot from top to bottom: column totals, total rows, the amount in words, the
// signatures. top is carried along, so a part added in the middle moves what follows and the
// section's height with it.
void DocumentFormReport::buildFoot(ReportSection& s)
{
    // The fiscal invoice's totals without VAT, of its VAT and with VAT are its lines' decimal
    // sums, which the foot fills in; the other forms' totals are their column's sums.
    const bool ownTotals = m_kind == DocumentForm::FiscalInvoice;
    // Both the column totals and the total rows go through here, so that the choice between a
    // bound sub-total and an empty control for documentFooter is made in one place.
    const auto total = [&](const char* name, const char* binding, const Box& box, const QString& format) {
        report::Field& f = addField(s, QLatin1String(name), ownTotals ? QString() : QLatin1String(binding), box, sized(8.5, true, AlignRight),
                                    ownTotals ? QString() : format);
        if (!ownTotals)
            f.setSummaryType(report::SubTotal);
    };
    double left = 0;
    // Negative means that no total has been met yet, as 0 would be a real position. The caption
    // below stretches to the first total, so a spec needs at least one total column. In the
    // production act that is the cost amount, at 567 + 2975 + 709 + 850 + 1134 = 6235.
    double firstTotal = -1;
    for (const LineColumn& c : m_spec.columns) {
        if (c.total) {
            if (firstTotal < 0)
                firstTotal = left;
            // Every document of the run has its own totals.
            total(c.total, c.field, {left, 0, c.width, kRow}, QLatin1String(c.format));
        }
        left += c.width;
    }
    addLabel(s, QStringLiteral("Label111"), QLatin1String(m_spec.totalCaption), {0, 0, firstTotal, kRow}, sized(8.5, true, AlignRight));
    // Total rows line up with the last column, with their captions taking all the width before it.
    const double last = kPrintWidth - m_spec.columns.back().width;
    double top = kRow;
    for (const TotalRow& t : m_spec.totals) {
        addLabel(s, QLatin1String(t.label), QLatin1String(t.caption), {0, top, last, kRow}, sized(8.5, true, AlignRight));
        total(t.field, t.binding, {last, top, m_spec.columns.back().width, kRow}, kMoney);
        top += kRow;
    }
    top += 142;
    addLabel(s, QStringLiteral("Label104"), QStringLiteral("In Words"), {0, top, kPrintWidth, kRow}, sized(8.5));
    addField(s, QStringLiteral("summa_str"), QString(), {0, top + kRow, kPrintWidth, 425}, sized(10, true)).setWordWrap(true);
    // Steps over the caption, the 425 high box for the words and a gap before the signatures.
    top += kRow + 425 + 283;
    if (m_spec.signing == Signing::Persons) {
        // These names have to equal the names of the settings keys, because fillSigners finds the
        // controls by them.
        const char* const titles[] = {"prof_1_person", "prof_2_person"};
        const char* const names[] = {"name_1_person", "name_2_person"};
        for (int i = 0; i < 2; ++i) {
            const double y = top + i * 567;
            addField(s, QLatin1String(titles[i]), QString(), {0, y, 3969, kRow}, sized(8.5, false, AlignRight));
            addLabel(s, QStringLiteral("lblSign%1").arg(i + 1), QStringLiteral("_______________"), {3969, y, 1984, kRow}, sized(8.5, false, AlignCenter));
            addField(s, QLatin1String(names[i]), QString(), {5953, y, 3968, kRow}, sized(8.5));
        }
        // The second signature starts 567 lower and is one row high, so this is where the pair
        // ends.
        top += 567 + kRow;
    } else {
        addLabel(s, QStringLiteral("Label108"), QStringLiteral("Dispatched"), {0, top, 1701, kRow}, sized(10));
        // The lines to sign on are drawn along the bottom of the row that holds their words.
        addLine(s, QStringLiteral("Line2"), 1701, top + kRow, 4535, top + kRow);
        addLabel(s, QStringLiteral("Label109"), QStringLiteral("Get"), {5386, top, 1417, kRow}, sized(10));
        addLine(s, QStringLiteral("Line4"), 6803, top + kRow, 9850, top + kRow);
        top += kRow;
    }
    s.setHeight(top + 142);
}

} // namespace

// Each call makes a new report, so the sums by document and by product start empty.
std::unique_ptr<BuiltInForm> makeDocumentForm(DocumentForm kind)
{
    return std::make_unique<DocumentFormReport>(kind);
}

} // namespace orv::forms
