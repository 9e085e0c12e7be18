/*
 * Prints sales invoices, one document a page, from a single stream of line rows grouped by
 * nakl_number. The layout is built once in the constructor and then reshaped by the variant
 * number, before any row is read. During a run each fetched row gets its net price, amounts and
 * lookups and is added to its document's running sum. The document's head fills in the supplier,
 * the sub-reports and the total with expenses, and its foot prints the accumulated sums and the
 * words of that total. The foot therefore depends on both the rows and the head having been
 * handled first.
 */
#include "reports/forms/sales_invoice_form.h"

#include <QHash>
#include <algorithm>
#include <cmath>

#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_totals.h"
#include "common/goods/barcodes.h"
#include "common/money/cash_flow_articles.h"
#include "common/prices/vat.h"
#include "db/decimal_round.h"
#include "lang/translate.h"
#include "platform/report/barcode_drawing.h"
#include "platform/report/drawing_controls.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "platform/report/row_source.h"
#include "platform/report/value_format.h"
#include "reports/forms/amount_in_words.h"
#include "reports/forms/form_controls.h"
#include "reports/forms/form_frame.h"
#include "reports/forms/invoice_form.h"
#include "reports/forms/invoice_subreports.h"
#include "reports/report_functions.h"
#include "reports/vat_sum.h"
#include "session/users.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

namespace orv::forms {

namespace {

using report::AlignCenter;
using report::AlignLeft;
using report::AlignRight;

const QString kForm = QStringLiteral("SI_report");
// The translation scope for the heading that variants 10, 11 and 12 put on the category column.
// The VAT caption and the second currency's names go through kForm instead.
const QString kViewer = QStringLiteral("report_view");
const QString kMoney = QStringLiteral("#,##0.00");
// The right edge of the last table column and of the totals: 8787 + 1134 = 9921 and 7937 + 1984 =
// 9921. With the side margins set in build() it makes 1134 + 9921 + 851 = 11906 twips, the width
// of an A4 sheet, so a wider table needs narrower margins.
constexpr double kPrintWidth = 9921;
// The rows of the two sub-reports: a property, and the tare's heading, lines and total.
constexpr double kPropertyRow = 285;
// The foot's tare block is sized as its lines plus two of these rows, for the heading and the
// total.
constexpr double kTareRow = 240;

// The supplier block: caption, field, top, and whether the layout shows it.
struct SupplierRow {
    const char* label;
    const char* caption;
    const char* field;
    double top;
};
// These rows are all built hidden, and variant 5 is what shows them, naming each label and field
// one by one. A row added here must also be added to that list, and its field to the values in
// documentHeader, or it stays hidden or blank.
const SupplierRow kSupplierRows[] = {
    {"Label100", "Address", "address", 283},          {"Label97", "Phone No.", "telefon", 567},
    {"Label106", "Tax ID", "inn", 850},               {"Label107", "Certificate", "svid", 1134},
    {"Label98", "Account Number", "bank_account", 1417}, {"Label99", "Bank Name", "bank_name", 1701},
};

// The line table: heading label and caption, detail field and binding, left, width, and the
// alignments of the heading and the field.
struct Column {
    const char* label;
    const char* caption;
    const char* field;
    const char* binding;
    double left;
    double width;
    int headingAlign;
    int fieldAlign;
    const char* format;
};
// Each entry makes both a heading and a detail field with the same left and width, which keeps the
// two in line. serial_number overlaps its neighbours on purpose: its 1984 equals c_opt, kol_pak
// and kol_in_pak together (850 + 567 + 567), so it can stand in for those three. A variant must
// never show it beside them.
const Column kColumns[] = {
    {"Label96", "№", "pos_number", "", 0, 567, AlignLeft, AlignCenter, ""},
    {"kat_name_label", "Category", "kat_name", "kat_name", 567, 1701, AlignCenter, AlignLeft, ""},
    {"tovar_name_label", "Description", "tovar_name", "tovar_name", 2268, 2551, AlignCenter, AlignLeft, ""},
    {"izmer_name_label", "izmer_name", "izmer_name", "izmer_name", 4819, 567, AlignLeft, AlignLeft, ""},
    {"c_opt_label", "cena_opt", "c_opt", "c_opt", 5386, 850, AlignLeft, AlignRight, "#,##0.00"},
    {"serial_number_label", "Serial Number", "serial_number", "serial_number", 5386, 1984, AlignLeft, AlignLeft, ""},
    {"kol_pak_label", "Ящиков", "kol_pak", "kol_pak", 6236, 567, AlignRight, AlignRight, ""},
    {"kol_in_pak_label", "В ящике", "kol_in_pak", "kol_in_pak", 6803, 567, AlignRight, AlignRight, ""},
    {"kol_label", "Quantity", "kol", "kol", 7370, 567, AlignRight, AlignRight, ""},
    {"c_rozn_label", "cena", "c_rozn", "c_rozn", 7937, 850, AlignRight, AlignRight, "#,##0.00"},
    {"Summa_label", "summa", "Summa", "summa2", 8787, 1134, AlignRight, AlignRight, "#,##0.00"},
};

// The columns the form reads; a column the report's data lack reads as Null.
const char* const kInputColumns[] = {"nakl_number", "doc_number", "date_utv", "client_name", "articl_number", "agent_name",
                                     "delive_address", "osn", "point_number", "fiscal_document", "kat_name", "tovar_name",
                                     "izmer_name", "tovar_number", "tara", "kol", "kol_pak", "kol_in_pak", "c_opt", "c_rozn",
                                     "serial_number", "tovar_code_number", "certificate", "prim"};
// Row fields that the data do not supply. fetchData sets all six for every line, so none carries a
// value over from the line before.
const char* const kCalculated[] = {"Summa", "c_rozn_no_nds", "Summa2", "articl_name", "BarCode", "s_opt"};

// One object prints a whole run of documents. What belongs to a document is either keyed by its
// number, as the VAT sums are, or overwritten in its head, as m_total and the supplier fields are.
// Anything new that is kept per document needs one of the two, or the next invoice shows it.
class SalesInvoiceForm : public InvoiceForm {
public:
    // The full layout has to exist before setUp, because applyVariant finds its controls by name
    // and moves them from where build() put them.
    SalesInvoiceForm() : InvoiceForm(kForm, QStringLiteral("GroupFooter2")) { build(); }

    void setUp(const FormSetUp& s) override
    {
        BuiltInForm::setUp(s);
        // The variant's moves are relative to the present positions, so applying one twice to the
        // same form would shift and widen the columns twice.
        applyVariant(s.variant);
    }

    void reportStart(report::ReportRun& run) override
    {
        (void)run;
        // The sub-reports are attached once a run. Their rows are supplied later, document by
        // document, in documentHeader.
        attach(QStringLiteral("NaklPropSubRpt"), makeDocumentProperties(*m_ctx));
        attach(QStringLiteral("NaklTaraSubRpt"), makeReturnableTare(*m_ctx));
        // The rooms are made here, once the layout is final, and documentHeader then refits them
        // for each document, so they must exist before the first head is formatted.
        m_propertiesRoom = std::make_unique<SubReportRoom>(controlAs<report::SubReport>(QStringLiteral("NaklPropSubRpt")));
        m_tareRoom = std::make_unique<SubReportRoom>(controlAs<report::SubReport>(QStringLiteral("NaklTaraSubRpt")));
    }

    void dataInitialize(report::ReportRun& run) override
    {
        // The fields first: a form whose fields cannot be made prints nothing.
        for (const char* c : kInputColumns)
            run.addField(QLatin1String(c));
        for (const char* c : kCalculated)
            run.addRowField(QLatin1String(c));
        // Which price and amount the columns show is part of the figures: no step of its own.
        const bool gross = m_gross = vatInPrice(*m_ctx);
        // Price and amount switch together, so that quantity times the printed price agrees with
        // the printed amount. For 3 pieces at 12 with VAT and 10 without, the line shows 12 and 36
        // when prices include VAT, and 10 and 30 when they do not. m_gross keeps the choice for
        // the foot's total.
        fieldControl(QStringLiteral("c_rozn")).setDataField(gross ? QStringLiteral("c_rozn") : QStringLiteral("c_rozn_no_nds"));
        fieldControl(QStringLiteral("Summa")).setDataField(gross ? QStringLiteral("summa2") : QStringLiteral("summa"));
        eachStep({
            [&] { readAlternateRows(*m_ctx); },
            [&] { fitHeadings(); },
            [&] { m_tareVisible = setting::read(*m_ctx, setting::SITareVisible); },
            [&] { loadLogo(*m_ctx, controlAs<report::Picture>(QStringLiteral("Image1"))); },
        });
        // fetchData and the head and foot of each document use this object without checking it, so
        // it has to be made before the first row is fetched. The run's currency is fixed in it
        // here.
        m_functions = std::make_unique<ReportFunctions>(*m_ctx, QDateTime(), QDateTime(), m_secondCurrency);
    }

    void fetchData(report::ReportRun& run) override
    {
        const int point = int(number(run, QStringLiteral("point_number")));
        // The line's figures: a failure ends the run (the frame's rule for figures).
        stopRun(QStringLiteral("ActiveReport_FetchData"), [&] {
            const double kol = number(run, QStringLiteral("kol"));
            const double gross = number(run, QStringLiteral("c_rozn"));
            // A document's first line is fetched before its header is formatted.
            const double net = m_functions->addToVatSum(m_sums[int(number(run, QStringLiteral("nakl_number")))], gross, kol, point,
                                                        int(number(run, QStringLiteral("tovar_number"))), flag(run, QStringLiteral("tara")));
            // With kol 3, c_rozn 12, a net price of 10 and c_opt 8, the row gets Summa 30, Summa2
            // 36 and s_opt 24. Both Summa and Summa2 are filled whichever one the amount column
            // shows, and s_opt exists to be added up by SummaOpt in the foot.
            run.setField(QStringLiteral("c_rozn_no_nds"), net);
            run.setField(QStringLiteral("Summa"), roundNoise(kol * net));
            run.setField(QStringLiteral("Summa2"), roundNoise(kol * gross));
            run.setField(QStringLiteral("s_opt"), roundNoise(kol * number(run, QStringLiteral("c_opt"))));
        });
        eachStep({
            [&] { vatCaption(point); },
            [&] { run.setField(QStringLiteral("articl_name"), GetArticlName(*m_ctx, int(number(run, QStringLiteral("articl_number"))))); },
            [&] { nextPosition(fieldControl(QStringLiteral("pos_number"))); },
            [&] {
                // The code is looked up for every line, whatever the variant, since both the drawn
                // barcode and variant 11's text column read the BarCode field.
                const QString code = GetTovarBarCode(*m_ctx, int(number(run, QStringLiteral("tovar_code_number"))));
                run.setField(QStringLiteral("BarCode"), code);
                // The symbology follows the code: EAN-8 and EAN-13 by their lengths, anything else
                // in Code 128, so that no code stops the print.
                const bool digits = !code.isEmpty() && std::all_of(code.begin(), code.end(), [](QChar c) { return c.isDigit(); });
                // Length alone is not enough: "12345678" prints as EAN-8 and thirteen digits as
                // EAN-13, while "ABC12345", also eight characters, goes to Code 128, as do twelve
                // digits or an empty code. The style is set again on every line because the one
                // control draws them all.
                controlAs<report::Barcode>(QStringLiteral("Barcode1"))
                    .setStyle(digits && code.size() == 8 ? report::EAN_8 : digits && code.size() == 13 ? report::EAN_13 : report::Code128_Auto);
            },
            [&] { shadeRow(); },
        });
    }

    void reportEnd(report::ReportRun& run) override
    {
        (void)run;
        // Undoes reportStart: the sub-reports are let go before the rooms that size their
        // controls, and the report functions made in dataInitialize go last.
        for (const char* name : {"NaklPropSubRpt", "NaklTaraSubRpt"})
            controlAs<report::SubReport>(QLatin1String(name)).detach();
        m_propertiesRoom.reset();
        m_tareRoom.reset();
        m_functions.reset();
    }

private:
    // The translated headings of the narrow columns (a "Quantity") show whole.
    void fitHeadings()
    {
        // Goes over every heading, including those the variant has hidden.
        for (const Column& col : kColumns)
            fitCaption(controlAs<report::Label>(QLatin1String(col.label)));
    }

    report::Field& fieldControl(const QString& name) { return controlAs<report::Field>(name); }

    void attach(const QString& controlName, std::shared_ptr<report::Report> sub)
    {
        auto& c = controlAs<report::SubReport>(controlName);
        // The name is taken before the pointer is moved into the control; after the move sub is
        // empty.
        c.setReportName(sub->name());
        c.attach(std::move(sub));
    }

    bool payer(int point)
    {
        // vatCaption asks this for every line, so the answer is looked up once per point and then
        // kept for the life of the form. A point whose VAT status changes in the meantime keeps
        // its first answer.
        auto it = m_payers.constFind(point);
        if (it == m_payers.constEnd())
            it = m_payers.insert(point, isNDSPayer(*m_ctx, point));
        return *it;
    }

    void vatCaption(int point)
    {
        auto& caption = controlAs<report::Label>(QStringLiteral("Label102"));
        auto& amount = fieldControl(QStringLiteral("summa_nds"));
        // Both branches set the caption, its weight and the visibility of the amount, because the
        // controls keep what the line before gave them. Leaving one out would let a non-payer's
        // bold "No VAT" or hidden amount pass to a payer's invoice in the same run.
        if (!payer(point)) {
            caption.setCaption(TranslateWord(*m_ctx, QStringLiteral("No VAT"), kForm, QStringLiteral("label102")));
            caption.font()->setBold(true);
            amount.setVisible(false);
            return;
        }
        amount.setVisible(true);
        caption.font()->setBold(false);
        caption.setCaption(TranslateWord(*m_ctx, vatInPrice(*m_ctx) ? QStringLiteral("Including VAT") : QStringLiteral("VAT"), kForm,
                                         QStringLiteral("label102")));
    }

    // Each document's head: numbering from 1, the own firm's requisites, the properties and the
    // tare of this document, and its total with expenses in the run's currency. All of it is
    // this document's or the run ends (one box): no head keeps what the document before had.
    void documentHeader(report::ReportRun& run) override
    {
        const int doc = int(number(run, QStringLiteral("nakl_number")));
        const int point = int(number(run, QStringLiteral("point_number")));
        restartPositions(fieldControl(QStringLiteral("pos_number")));
        stopRun(QStringLiteral("GroupHeader1_Format"), [&] {
            // All the supplier fields are filled in every variant, including those hidden in the
            // layout, so showing one needs no change here. The fiscal flag and the point come from
            // the document's current row.
            const Requisites r = ownRequisites(*m_functions, point, flag(run, QStringLiteral("fiscal_document")));
            const QPair<const char*, QString> values[] = {{"bank_name", r.bankName}, {"bank_account", r.bankAccount}, {"mfo", r.mfo},
                                                          {"okpo", r.okpo},          {"name_firm", r.name},           {"address", r.address},
                                                          {"telefon", r.telefon},    {"inn", r.inn},                  {"svid", r.svid}};
            for (const auto& v : values)
                fieldControl(QLatin1String(v.first)).setText(v.second);

            auto properties = queryRows(m_ctx->mainConnection(),
                                        QStringLiteral("select property_name, property_value from nakl_prop where nakl_number=? order by nakl_prop_number"),
                                        {doc});
            // The rows are counted before they are moved into the sub-report. Three properties
            // take 3 * 285 = 855 twips, and a document without any takes no room at all.
            m_propertiesRoom->fit(properties->rowCount() * kPropertyRow);
            feedSubReport(controlAs<report::SubReport>(QStringLiteral("NaklPropSubRpt")), std::move(properties));

            auto& tare = controlAs<report::SubReport>(QStringLiteral("NaklTaraSubRpt"));
            // A document without returnable tare prints no empty tare block.
            tare.setVisible(false);
            // Hidden and zero is the starting state for each document, so when the setting is off
            // or there are no tare rows, the room taken by the previous invoice's tare does not
            // remain as a gap.
            m_tareRoom->fit(0);
            if (m_tareVisible) {
                auto rows = returnableTareRows(*m_ctx, doc, m_secondCurrency);
                tare.setVisible(rows->rowCount() > 0);
                // Two tare lines need (2 + 2) * 240 = 960 twips: the heading, the lines and the
                // total. As above, the count is read before the rows are moved away.
                if (rows->rowCount() > 0)
                    m_tareRoom->fit((rows->rowCount() + 2) * kTareRow);
                feedSubReport(tare, std::move(rows));
            }

            // The total to the cent as it prints: its words in the foot say the same figure.
            m_total = centsTotal(SumNakl(*m_ctx, doc, true, m_secondCurrency ? -1 : 0, false));
            fieldControl(QStringLiteral("summa4")).setText(report::formatValue(m_total, kMoney, run.locale()));
        });
    }

    // Each document's foot: its VAT, its total in words and its weight; a failure of any ends
    // the run. The names of the operator and the keeper are looked up afterwards, each on its own.
    void documentFooter(report::ReportRun& run) override
    {
        const int doc = int(number(run, QStringLiteral("nakl_number")));
        const int point = int(number(run, QStringLiteral("point_number")));
        stopRun(QStringLiteral("GroupFooter2_Format"), [&] {
            const MoneyNames names = m_secondCurrency ? secondMoneyNames(*m_ctx, kForm, QStringLiteral("summa_str")) : nationalMoneyNames(*m_ctx);
            // Read with value(), which gives an empty sum for an unknown number and adds no entry,
            // unlike the [] in fetchData that opens a document's sum at its first line.
            const VatSum sum = m_sums.value(doc);
            // Follows the choice made for the amount column, so the total is that of the amounts
            // above it. Lines of 36 and 24 with VAT, 30 and 20 without, total 60 or 50.
            fieldControl(QStringLiteral("summa_total")).setText(report::formatValue(m_gross ? sum.gross() : sum.net(), kMoney, run.locale()));
            // The VAT figure is asked for by document number and not taken from the lines' sum. It
            // is filled in for non-payers too, where vatCaption has hidden the field.
            fieldControl(QStringLiteral("summa_nds"))
                .setText(m_functions->ReportFormat(m_functions->SummaNDS(doc, m_secondCurrency, -1), QStringLiteral("0.00")));
            // The words say m_total, the figure the head put in summa4, not summa_total, which
            // holds the lines only.
            controlAs<report::Label>(QStringLiteral("summa_str")).setCaption(amountInWords(*m_functions, m_total, names));
            fieldControl(QStringLiteral("sum_weight")).setText(report::formatValue(roundNoise(SumNaklVes(*m_ctx, doc, false)), QString(), run.locale()));
        });
        eachStep({
            [&] { fieldControl(QStringLiteral("UserFullName")).setText(GetUserFullName(*m_ctx, GetUserNakl(*m_ctx, doc))); },
            [&] { fieldControl(QStringLiteral("dispatched")).setText(m_functions->ma_otv_person(point)); },
        });
    }

    // Turns the full layout into the one asked for by hiding, widening and moving controls. Each
    // change is made to a heading and its field alike, so that the table's borders still meet. A
    // number without a case, such as 3 or 9, leaves the layout as built, with category and
    // wholesale price both shown.
    void applyVariant(int variant)
    {
        const auto ctl = [this](const char* name) -> report::ReportControl& { return control(QLatin1String(name)); };
        const auto hide = [&](std::initializer_list<const char*> names) {
            for (const char* n : names)
                ctl(n).setVisible(false);
        };
        const auto show = [&](std::initializer_list<const char*> names) {
            for (const char* n : names)
                ctl(n).setVisible(true);
        };
        // Wholesale price removed: its room goes to the goods name.
        const auto noWholesale = [&] {
            // The name grows from 2551 to 3401 and the unit moves from 4819 to 5669, so the unit
            // now ends at 6236, where the box count begins.
            ctl("tovar_name").setWidth(ctl("tovar_name").width() + ctl("c_opt").width());
            ctl("tovar_name_label").setWidth(ctl("tovar_name_label").width() + ctl("c_opt_label").width());
            ctl("izmer_name").setLeft(ctl("izmer_name").left() + ctl("c_opt").width());
            ctl("izmer_name_label").setLeft(ctl("izmer_name_label").left() + ctl("c_opt_label").width());
            hide({"c_opt", "c_opt_label", "SummaOpt"});
        };
        // Category removed: the goods name moves into its place.
        const auto noCategory = [&] {
            // The name starts at 567 instead of 2268 and gains the 1701 given up, so its right
            // edge stays put. Together with noWholesale it runs from 567 to 5669, and since both
            // work by differences their order does not matter.
            ctl("tovar_name").setLeft(ctl("tovar_name").left() - ctl("kat_name").width());
            ctl("tovar_name_label").setLeft(ctl("tovar_name_label").left() - ctl("kat_name_label").width());
            ctl("tovar_name").setWidth(ctl("tovar_name").width() + ctl("kat_name").width());
            ctl("tovar_name_label").setWidth(ctl("tovar_name_label").width() + ctl("kat_name_label").width());
            hide({"kat_name", "kat_name_label"});
        };
        // Only the heading changes here; what stands under it is left to the variant.
        const auto barcodeCaption = [&] {
            controlAs<report::Label>(QStringLiteral("kat_name_label"))
                .setCaption(TranslateWord(*m_ctx, QStringLiteral("Bar Code"), kViewer, QStringLiteral("BarCode")));
        };
        switch (variant) {
        case 0: noWholesale(); noCategory(); break;
        case 1: noCategory(); break;
        case 2: noWholesale(); break;
        // The columns of variant 0 with the supplier's full requisites. The header section is
        // built 283 high, enough for the name alone, so it has to grow to hold the rows shown
        // here.
        case 5:
            noWholesale();
            noCategory();
            show({"Label97", "Label98", "Label99", "Label92", "Label106", "Label107", "mfo_caption", "inn", "svid", "bank_name",
                  "bank_account", "mfo", "okpo", "address", "telefon", "Label100"});
            section(QStringLiteral("GroupHeader1")).setHeight(2265);
            break;
        // The serial number fills the room from 5386 to 7370 that the wholesale price and the two
        // packing columns leave. The category, the name and the unit stay where they are.
        case 7:
            hide({"c_opt", "c_opt_label", "kol_in_pak_label", "kol_in_pak", "kol_pak_label", "kol_pak", "Field10"});
            show({"serial_number_label", "serial_number"});
            hide({"Label117"});
            break;
        // The goods name takes over the serial number's room as well as the category's: it starts
        // at 567 with a width of 2551 + 1984 + 1701 = 6236 and ends at 6803. The unit moves there
        // from 4819 and ends at 7370, where the quantity starts.
        case 8:
            hide({"c_opt", "c_opt_label", "SummaOpt", "kol_in_pak_label", "kol_in_pak", "kol_pak_label", "kol_pak", "Field10",
                  "serial_number_label", "serial_number", "Label117"});
            ctl("izmer_name").setLeft(ctl("izmer_name").left() + ctl("serial_number").width());
            ctl("izmer_name_label").setLeft(ctl("izmer_name_label").left() + ctl("serial_number_label").width());
            ctl("tovar_name").setWidth(ctl("tovar_name").width() + ctl("serial_number").width() + ctl("kat_name").width());
            ctl("tovar_name_label").setWidth(ctl("tovar_name_label").width() + ctl("serial_number_label").width() + ctl("kat_name_label").width());
            ctl("tovar_name").setLeft(ctl("kat_name").left());
            ctl("tovar_name_label").setLeft(ctl("kat_name_label").left());
            hide({"kat_name", "kat_name_label"});
            break;
        // The category column is kept in variants 10, 11 and 12 because its place is used for
        // something else: here for the drawn barcode, which has the same left and width.
        case 10:
            noWholesale();
            barcodeCaption();
            show({"Barcode1"});
            break;
        // The same code as text: the category field is bound to BarCode and the drawn one stays
        // hidden.
        case 11:
            noWholesale();
            fieldControl(QStringLiteral("kat_name")).setDataField(QStringLiteral("BarCode"));
            barcodeCaption();
            hide({"Barcode1"});
            // The category field prints the line's certificate from the data, under a heading of
            // its own.
            break;
        case 12:
            controlAs<report::Label>(QStringLiteral("kat_name_label"))
                .setCaption(TranslateWord(*m_ctx, QStringLiteral("Certificate No."), kViewer, QStringLiteral("Certificate")));
            fieldControl(QStringLiteral("kat_name")).setDataField(QStringLiteral("certificate"));
            noWholesale();
            break;
        default: break;
        }
    }

    void build();
    void buildSupplierBlock(report::ReportSection& s);
    void buildTitle(report::ReportSection& s);
    void buildTotals(report::ReportSection& s);

    std::unique_ptr<ReportFunctions> m_functions;
    QHash<int, bool> m_payers;
    // Written by documentHeader and read by documentFooter of the same document.
    double m_total = 0;
    bool m_gross = true;   // the amount column with VAT
    QHash<int, VatSum> m_sums;   // each document's lines
    bool m_tareVisible = true;
    std::unique_ptr<SubReportRoom> m_propertiesRoom;
    std::unique_ptr<SubReportRoom> m_tareRoom;
};

void SalesInvoiceForm::build()
{
    setTag(QStringLiteral("SI Report"));
    setCaption(QStringLiteral("SI Report"));
    setDocumentName(QStringLiteral("SI Report"));
    setPrintWidth(kPrintWidth);
    pageSettings()->setLeftMargin(1134);
    pageSettings()->setRightMargin(851);
    pageSettings()->setTopMargin(851);
    pageSettings()->setBottomMargin(851);

    // Two groups on the same key give each document two head sections: the supplier block, which
    // starts the new page, and the title with the table's headings. The totals stand in the inner
    // GroupFooter2, and the outer foot is given no height.
    addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("nakl_number"));
    addGroup(QStringLiteral("GroupHeader2"), QStringLiteral("GroupFooter2"), QStringLiteral("nakl_number"));
    report::ReportSection& supplier = section(QStringLiteral("GroupHeader1"));
    supplier.setHeight(283);
    supplier.setNewPage(report::NewPageBefore);
    section(QStringLiteral("GroupFooter1")).setHeight(0);
    buildSupplierBlock(supplier);
    report::ReportSection& title = section(QStringLiteral("GroupHeader2"));
    title.setHeight(3105);
    buildTitle(title);

    report::ReportSection& detail = addSection(report::SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(213);
    detail.add<report::DataControl>(QStringLiteral("DataControl1"));
    for (const Column& col : kColumns) {
        auto& f = addField(detail, QLatin1String(col.field), QLatin1String(col.binding), {col.left, 0, col.width, 213}, sized(8, false, col.fieldAlign),
                           QLatin1String(col.format));
        f.setWordWrap(true);
    }
    // The field is bound to no column; its text is the counter that nextPosition and
    // restartPositions work on, so it starts with a number.
    fieldControl(QStringLiteral("pos_number")).setText(QStringLiteral("1"));
    auto& barcode = detail.add<report::Barcode>(QStringLiteral("Barcode1"));
    barcode.setDataField(QStringLiteral("BarCode"));
    // Exactly the category column, 567 to 2268, but taller than the 213 of a text row. Variant 10
    // is the one that shows it.
    barcode.setRect(QRectF(567, 0, 1701, 425));
    barcode.setVisible(false);
    // Hidden from the start because it lies over the wholesale price and packing columns; variant
    // 7 swaps them.
    control(QStringLiteral("serial_number")).setVisible(false);
    control(QStringLiteral("serial_number_label")).setVisible(false);

    buildTotals(section(QStringLiteral("GroupFooter2")));

    report::ReportSection& footer = addSection(report::SectionType::PageFooter, QStringLiteral("PageFooter"));
    footer.setHeight(285);
    addPageNumberFooter(footer, {0, 5386, 6236, 7937, 0}, {5386, 850, 1701, 1984, 2268});
}

void SalesInvoiceForm::buildSupplierBlock(report::ReportSection& s)
{
    const Look look = sized(8.5);
    addLabel(s, QStringLiteral("Label105"), QStringLiteral("Supplier"), {0, 0, 2268, 283}, look);
    addField(s, QStringLiteral("name_firm"), QString(), {2268, 0, 7653, 283}, look);
    for (const SupplierRow& row : kSupplierRows) {
        // Placed below the section's initial height of 283, so these rows need both their
        // visibility and a higher section before they print.
        addLabel(s, QLatin1String(row.label), QLatin1String(row.caption), {0, row.top, 2268, 283}, look).setVisible(false);
        addField(s, QLatin1String(row.field), QString(), {2268, row.top, 7653, 283}, look).setVisible(false);
    }
    addLabel(s, QStringLiteral("mfo_caption"), QStringLiteral("MFO"), {0, 1984, 2268, 283}, look).setVisible(false);
    addField(s, QStringLiteral("mfo"), QString(), {2268, 1984, 2551, 283}, look).setVisible(false);
    addLabel(s, QStringLiteral("Label92"), QStringLiteral("OKPO"), {4819, 1984, 1417, 283}, look).setVisible(false);
    addField(s, QStringLiteral("okpo"), QString(), {6236, 1984, 3685, 283}, look).setVisible(false);
}

void SalesInvoiceForm::buildTitle(report::ReportSection& s)
{
    auto& logo = s.add<report::Picture>(QStringLiteral("Image1"));
    logo.setRect(QRectF(0, 0, 1417, 1417));
    logo.setSizeMode(report::SizeZoom);
    addLabel(s, QStringLiteral("Label1"), QStringLiteral("Sales Invoice (SI) No."), {1417, 0, 4819, 340}, sized(12, true, AlignRight));
    addField(s, QStringLiteral("doc_number"), QStringLiteral("doc_number"), {6236, 0, 3685, 340}, sized(12, true));
    // Runs between the captions, which end at 3685, and their values, which start at 3827.
    addLine(s, QStringLiteral("Line1"), 3756, 354, 3756, 1488);
    addLabel(s, QStringLiteral("Label2"), QStringLiteral("Date"), {1417, 354, 2268, 283}, sized(10, false, AlignRight));
    addField(s, QStringLiteral("date_utv"), QStringLiteral("date_utv"), {3827, 354, 6094, 283}, sized(10, true), QStringLiteral("dd mmmm yyyy"));
    addLabel(s, QStringLiteral("Label93"), QStringLiteral("Receiver"), {1417, 638, 2268, 283}, sized(10, true, AlignRight));
    addField(s, QStringLiteral("receiver"), QStringLiteral("client_name"), {3827, 638, 6094, 283}, sized(10, true));
    addLabel(s, QStringLiteral("Label118"), QStringLiteral("Article"), {1417, 921, 2268, 283}, sized(10, false, AlignRight));
    addField(s, QStringLiteral("Field7"), QStringLiteral("articl_name"), {3827, 921, 6094, 283});
    addLabel(s, QStringLiteral("Label119"), QStringLiteral("Commercial Agent"), {1417, 1205, 2268, 283}, sized(10, false, AlignRight));
    addField(s, QStringLiteral("Field11"), QStringLiteral("agent_name"), {3827, 1205, 6094, 283});
    addLabel(s, QStringLiteral("Label112"), QStringLiteral("Delivery Point"), {0, 1488, 2268, 283}, sized(10, false, AlignRight));
    addField(s, QStringLiteral("Field6"), QStringLiteral("delive_address"), {2268, 1488, 7653, 283});
    addLabel(s, QStringLiteral("Label3"), QStringLiteral("osn"), {0, 1772, 2268, 283}, sized(10, false, AlignRight));
    addField(s, QStringLiteral("Field2"), QStringLiteral("osn"), {2268, 1772, 7653, 283});
    auto& props = s.add<report::SubReport>(QStringLiteral("NaklPropSubRpt"));
    // Stands directly above the table's headings at 2409; documentHeader fits its room to the
    // number of properties.
    props.setRect(QRectF(0, 2126, 9921, 283));
    for (const Column& col : kColumns) {
        auto& l = addLabel(s, QLatin1String(col.label), QString::fromUtf8(col.caption), {col.left, 2409, col.width, 709}, sized(8.5, false, col.headingAlign));
        l.border()->setAllStyles(1);
    }
}

void SalesInvoiceForm::buildTotals(report::ReportSection& s)
{
    s.setHeight(3285);
    const Look amount = sized(8.5, true, AlignRight);
    // Ends at 6236 like the wholesale price column above it, and the box count below likewise
    // takes the place of its own column. These two are added up by the report itself, while the
    // other amounts of this foot are set as text.
    auto& opt = addField(s, QStringLiteral("SummaOpt"), QStringLiteral("s_opt"), {4819, 0, 1417, 283}, amount, kMoney);
    opt.setSummaryType(report::SubTotal);
    auto& boxes = addField(s, QStringLiteral("Field10"), QStringLiteral("kol_pak"), {6236, 0, 567, 283}, sized(8, false, AlignRight), QStringLiteral("#,##0"));
    boxes.setSummaryType(report::SubTotal);
    addLabel(s, QStringLiteral("Label111"), QStringLiteral("Total"), {6803, 0, 1134, 283}, sized(10, false, AlignRight));
    // The document's total of its amount column, the lines' decimal sum, filled in by the foot.
    addField(s, QStringLiteral("summa_total"), QString(), {7937, 0, 1984, 283}, amount);
    // Built without a caption, since vatCaption chooses the words by whether the point pays VAT
    // and whether prices include it.
    addLabel(s, QStringLiteral("Label102"), QString(), {0, 283, 7937, 283}, sized(10, false, AlignRight));
    addField(s, QStringLiteral("summa_nds"), QString(), {7937, 283, 1984, 283}, amount, kMoney);
    auto& tare = s.add<report::SubReport>(QStringLiteral("NaklTaraSubRpt"));
    tare.setRect(QRectF(0, 630, 9975, 45));
    addLabel(s, QStringLiteral("Label104"), QStringLiteral("In Words"), {0, 709, 5386, 283});
    addLabel(s, QStringLiteral("Label103"), QStringLiteral("SI Total"), {5386, 709, 2551, 283}, sized(10, false, AlignRight));
    addField(s, QStringLiteral("summa4"), QString(), {7937, 709, 1984, 283}, amount, kMoney);
    addLabel(s, QStringLiteral("summa_str"), QString(), {0, 992, 9921, 425}, sized(10, true));
    addLabel(s, QStringLiteral("Label113"), QStringLiteral("Total Weight"), {0, 1417, 7937, 283}, sized(10, false, AlignRight));
    addField(s, QStringLiteral("sum_weight"), QString(), {7937, 1417, 1984, 283}, sized(9, false, AlignRight));
    // The note is bound but hidden, so it does not print.
    addField(s, QStringLiteral("Field4"), QStringLiteral("prim"), {5386, 1701, 4535, 283}).setVisible(false);
    addLabel(s, QStringLiteral("Label108"), QStringLiteral("Dispatched"), {0, 1984, 1701, 638});
    addField(s, QStringLiteral("dispatched"), QString(), {2835, 1984, 2551, 638});
    addLabel(s, QStringLiteral("Label109"), QStringLiteral("Get"), {5386, 1984, 1417, 638});
    addLine(s, QStringLiteral("Line2"), 1701, 2339, 2835, 2339);
    addLine(s, QStringLiteral("Line4"), 6803, 2339, 9850, 2339);
    addLabel(s, QStringLiteral("Label114"), QStringLiteral("Operator"), {0, 2622, 1701, 283});
    addField(s, QStringLiteral("UserFullName"), QString(), {2835, 2622, 7086, 283});
    addLine(s, QStringLiteral("Line3"), 1701, 2906, 2835, 2906);
    addLabel(s, QStringLiteral("Label117"), QStringLiteral("Все претензии к количеству и качеству товара принимаются в момент получения товара."),
             {0, 2906, 9921, 283});
}

} // namespace

// The form comes back in its full layout; the variant takes effect only when setUp is called on
// it.
std::unique_ptr<BuiltInForm> makeSalesInvoiceForm()
{
    return std::make_unique<SalesInvoiceForm>();
}

} // namespace orv::forms
