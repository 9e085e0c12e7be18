/*
 * Builds and fills two goods notes, purchase and transfer, with one form class that branches on
 * its kind. The constructor lays out sections and columns under fixed control names, and setUp()
 * then shifts or hides columns by variant. In a run, dataInitialize() declares the fields and
 * creates the report functions, fetchData() works out the net, gross and wholesale sums of a row,
 * and documentHeader() and documentFooter() fill in what belongs to one document. The header keeps
 * the document number in m_doc for the footer, fetchData() gathers gross totals in m_gross, and
 * reportEnd() releases the helpers.
 */
#include "reports/forms/purchase_invoice_form.h"

#include <QHash>
#include <cmath>

#include "db/decimal_round.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "platform/report/row_source.h"
#include "reports/forms/amount_in_words.h"
#include "reports/forms/form_controls.h"
#include "reports/forms/form_frame.h"
#include "reports/forms/invoice_form.h"
#include "reports/forms/invoice_subreports.h"
#include "reports/report_functions.h"
#include "workstation/context.h"

namespace orv::forms {

namespace {

using report::AlignCenter;
using report::AlignLeft;
using report::AlignRight;

const QString kMoney = QStringLiteral("#,##0.00");
// Height allowed for one property line of the transfer note; documentHeader() multiplies it by the
// number of rows.
constexpr double kPropertyRow = 285;

// A column of the line table: heading label and caption, Detail field and binding, left,
// width, format, alignment.
struct Column {
    // The label and field names become control names that dataInitialize(), fetchData() and the
    // variant code look up, so renaming one here means changing those lookups too. An empty
    // binding means that code fills the field, as with pos_number.
    const char* label;
    const char* caption;
    const char* field;
    const char* binding;
    double left;
    double width;
    const char* format;
    int align;
};
// Left plus width of a column gives the left of the next, up to 8929 + 992 = 9921, the print
// width. The exception is serial_number, which lies over kol_pak and kol_in_pak (6236, 567 + 567 =
// 1134 wide); the two must not be visible together.
const Column kTransferColumns[] = {
    {"Label96", "№", "pos_number", "", 0, 567, "", AlignCenter},
    {"kat_name_label", "Category", "kat_name", "kat_name", 567, 1559, "", AlignLeft},
    {"tovar_name_label", "Description", "tovar_name", "tovar_name", 2126, 2693, "", AlignLeft},
    {"izmer_name_label", "izmer_name", "izmer_name", "izmer_name", 4819, 567, "", AlignLeft},
    {"c_opt_label", "cena_opt", "c_opt", "c_opt", 5386, 850, "#,##0.00", AlignRight},
    {"kol_pak_label", "kol_pak", "kol_pak", "kol_pak", 6236, 567, "", AlignRight},
    {"kol_in_pak_label", "kol_in_pak", "kol_in_pak", "kol_in_pak", 6803, 567, "", AlignRight},
    {"serial_number_label", "Serial Number", "serial_number", "serial_number", 6236, 1134, "", AlignLeft},
    {"kol_label", "Quantity", "kol", "kol", 7370, 709, "", AlignRight},
    {"c_rozn_label", "cena_rozn", "c_rozn", "c_rozn", 8079, 850, "#,##0.00", AlignRight},
    {"Summa_label", "summa_rozn", "Summa", "Summa2", 8929, 992, "#,##0.00", AlignRight},
};
// Here c_opt stands after kol, not before it as on the transfer note, which is why noWholesale()
// has more columns to move on this form.
const Column kPurchaseColumns[] = {
    {"Label96", "№", "pos_number", "", 0, 600, "", AlignCenter},
    {"kat_name_label", "Category", "kat_name", "kat_name", 600, 1900, "", AlignLeft},
    {"tovar_name_label", "Description", "tovar_name", "tovar_name", 2500, 2800, "", AlignLeft},
    {"izmer_name_label", "izmer_name", "izmer_name", "izmer_name", 5300, 600, "", AlignLeft},
    {"kol_label", "Quantity", "kol", "kol", 5900, 900, "", AlignRight},
    {"c_opt_label", "cena_opt", "c_opt", "c_opt", 6800, 1000, "#,##0.00", AlignRight},
    {"c_rozn_label", "cena_rozn", "c_rozn", "c_rozn", 7800, 1000, "#,##0.00", AlignRight},
    {"Summa_label", "summa_rozn", "Summa", "Summa2", 8800, 1200, "#,##0.00", AlignRight},
};

// The columns expected from the data; a column that fetchData() or a bound field reads belongs in
// this list.
const char* const kInputColumns[] = {"nakl_number", "doc_number", "date_utv", "osn", "client_name", "agent_name", "point_number",
                                     "tovar_number", "tara", "kat_name", "tovar_name", "izmer_name", "kol", "kol_pak", "kol_in_pak",
                                     "serial_number", "c_opt", "c_rozn", "prim", "dov_number", "name_firm"};
// Filled by fetchData() for each row. Summa3, the VAT part of a line, is set on the transfer note
// only, where the footer sums it.
const char* const kCalculated[] = {"Summa", "c_rozn_no_nds", "Summa2", "Summa3", "SummaOpt"};

class GoodsNoteForm : public InvoiceForm {
public:
    // GroupFooter1 is the name sections() gives the document's footer, so the two must stay the
    // same. m_kind is set before the body runs, and the build methods already rely on it through
    // transfer().
    explicit GoodsNoteForm(GoodsNote kind)
        : InvoiceForm(kind == GoodsNote::Purchase ? QStringLiteral("PI_report") : QStringLiteral("GTN_report"), QStringLiteral("GroupFooter1")), m_kind(kind)
    {
        if (transfer())
            buildTransfer();
        else
            buildPurchase();
    }

    void setUp(const FormSetUp& s) override
    {
        BuiltInForm::setUp(s);
        // The variant moves controls relative to where they stand, so applying it a second time to
        // the same form would shift the columns again.
        applyVariant(s.variant);
    }

    void reportStart(report::ReportRun& run) override
    {
        (void)run;
        // The purchase invoice has no NaklPropSubRpt control, so it must leave before the lookup.
        if (!transfer())
            return;
        auto& control = controlAs<report::SubReport>(QStringLiteral("NaklPropSubRpt"));
        auto properties = makeDocumentProperties(*m_ctx);
        // The name is read before the move, which leaves the pointer empty.
        control.setReportName(properties->name());
        control.attach(std::move(properties));
        m_propertiesRoom = std::make_unique<SubReportRoom>(control);
    }

    void dataInitialize(report::ReportRun& run) override
    {
        for (const char* c : kInputColumns)
            run.addField(QLatin1String(c));
        for (const char* c : kCalculated)
            run.addRowField(QLatin1String(c));
        // Chooses what the price and sum columns show: gross (c_rozn, Summa2) or net
        // (c_rozn_no_nds, Summa). The control Summa is therefore not tied to the data field of the
        // same name. The summa_total of the footer stays on Summa2 and includes VAT in both cases.
        const bool gross = vatInPrice(*m_ctx);
        controlAs<report::Field>(QStringLiteral("c_rozn")).setDataField(gross ? QStringLiteral("c_rozn") : QStringLiteral("c_rozn_no_nds"));
        controlAs<report::Field>(QStringLiteral("Summa")).setDataField(gross ? QStringLiteral("Summa2") : QStringLiteral("Summa"));
        // Needed by fetchData() and by the document's header and footer, so it has to exist before
        // the first row and live until reportEnd().
        m_functions = std::make_unique<ReportFunctions>(*m_ctx, QDateTime(), QDateTime(), m_secondCurrency);
        readAlternateRows(*m_ctx);
    }

    void fetchData(report::ReportRun& run) override
    {
        nextPosition(controlAs<report::Field>(QStringLiteral("pos_number")));
        // The rate is a fraction, not a percentage, since the net price below is the price divided
        // by 1 + rate. It depends on the department, the goods and the tara flag, so it is asked
        // for again on every row.
        const double rate = m_functions->ReportNDS(int(number(run, QStringLiteral("point_number"))), int(number(run, QStringLiteral("tovar_number"))),
                                                   flag(run, QStringLiteral("tara")));
        const double price = number(run, QStringLiteral("c_rozn"));
        const double kol = number(run, QStringLiteral("kol"));
        // The net price is rounded before it is multiplied, so that the printed price times the
        // quantity gives the printed sum. At a rate of 0.2 a price of 100 becomes 83.33; for a
        // quantity of 3, Summa is 249.99 and Summa2 is 300.
        const double net = roundCents(price / (1 + rate));
        run.setField(QStringLiteral("c_rozn_no_nds"), net);
        run.setField(QStringLiteral("Summa"), roundNoise(net * kol));
        run.setField(QStringLiteral("Summa2"), roundNoise(price * kol));
        run.setField(QStringLiteral("SummaOpt"), roundNoise(number(run, QStringLiteral("c_opt")) * kol));
        // VAT is the gross sum less the net one, so it absorbs the rounding of the net price: 300
        // - 249.99 = 50.01 in the example above, not 50.
        if (transfer())
            run.setField(QStringLiteral("Summa3"), roundNoise(price * kol - net * kol));
        // Kept by document number, so a row of the next document read before this one's footer
        // prints cannot slip into its total. The products are added without rounding.
        m_gross[int(number(run, QStringLiteral("nakl_number")))] += price * kol;
        shadeRow();
    }

    void reportEnd(report::ReportRun& run) override
    {
        (void)run;
        // Detached at the end of the run, as the counterpart of attach() in reportStart(); again
        // only the transfer note has the control.
        if (transfer())
            controlAs<report::SubReport>(QStringLiteral("NaklPropSubRpt")).detach();
        // On the purchase invoice this pointer was never set, and resetting an empty unique_ptr
        // does nothing.
        m_propertiesRoom.reset();
        m_functions.reset();
    }

private:
    bool transfer() const { return m_kind == GoodsNote::Transfer; }

    // The VAT line shows only for a document with VAT.
    void showVat(double vat)
    {
        control(QStringLiteral("Label102")).setVisible(vat > 0);
        control(QStringLiteral("summa_nds")).setVisible(vat > 0);
    }

    // Each document: numbering from 1, its own firm's name, and (transfer note) its properties.
    void documentHeader(report::ReportRun& run) override
    {
        // documentFooter() asks for VAT and gross total by this number, so it must be set here
        // before the footer comes.
        m_doc = int(number(run, QStringLiteral("nakl_number")));
        restartPositions(controlAs<report::Field>(QStringLiteral("pos_number")));
        controlAs<report::Field>(QStringLiteral("name_firm")).setText(m_functions->name_my_firm(int(number(run, QStringLiteral("point_number")))));
        if (!transfer())
            return;
        auto rows = queryRows(m_ctx->mainConnection(),
                              QStringLiteral("select property_name, property_value from nakl_prop where nakl_number=? order by nakl_prop_number"), {m_doc});
        // Room is made before the rows are handed over, because rows is moved from on the next
        // step and could not be counted after it. Three properties ask for 3 * 285 = 855, none for
        // 0.
        m_propertiesRoom->fit(rows->rowCount() * kPropertyRow);
        feedSubReport(controlAs<report::SubReport>(QStringLiteral("NaklPropSubRpt")), std::move(rows));
        // On the transfer note this amount only decides whether the VAT line is visible; the
        // figure printed is the subtotal of Summa3.
        showVat(m_functions->SummaNDS(m_doc, m_secondCurrency, -1));
    }

    // The document's VAT (purchase invoice) and its gross total in words, in the run's currency.
    void documentFooter(report::ReportRun&) override
    {
        if (!transfer()) {
            // On the purchase invoice the same amount is both printed and used to show or hide the
            // line, as its summa_nds field has no binding.
            const double vat = m_functions->SummaNDS(m_doc, m_secondCurrency, -1);
            controlAs<report::Field>(QStringLiteral("summa_nds")).setText(m_functions->ReportFormat(vat, kMoney));
            showVat(vat);
        }
        // m_secondCurrency also went to the report functions and to SummaNDS(), so the words name
        // the same currency as the VAT figure.
        const MoneyNames names = m_secondCurrency ? secondMoneyNames(*m_ctx, name(), QStringLiteral("summa_str")) : nationalMoneyNames(*m_ctx);
        // A document number without an entry gives 0, the default of QHash::value().
        controlAs<report::Field>(QStringLiteral("summa_str")).setText(amountInWords(*m_functions, m_gross.value(m_doc), names));
    }

    report::ReportControl& ctl(const char* name) { return control(QLatin1String(name)); }
    void hide(std::initializer_list<const char*> names)
    {
        for (const char* n : names)
            ctl(n).setVisible(false);
    }
    // A hidden column leaves no gap: the goods name takes its room, or the columns after the
    // goods name move right.
    void noWholesale()
    {
        // c_opt is 850 wide on the transfer note: the goods name grows from 2693 to 3543 and
        // izmer_name moves from 4819 to 5669, ending at 6236 where the pack columns begin.
        const double width = ctl("c_opt").width();
        for (const char* n : {"tovar_name", "tovar_name_label"})
            ctl(n).setWidth(ctl(n).width() + width);
        // On the purchase invoice kol lies between izmer_name and c_opt and has to move as well:
        // by 1000, from 5900 to 6900, so that it ends at 7800 where c_rozn starts.
        QList<const char*> moved{"izmer_name", "izmer_name_label"};
        if (!transfer())
            moved << "kol" << "kol_label";
        for (const char* n : moved)
            ctl(n).setLeft(ctl(n).left() + width);
        // The wholesale total goes with its column; its control is called Field11 on the transfer
        // note and SummaOpt on the purchase invoice.
        hide({"c_opt", "c_opt_label", transfer() ? "Field11" : "SummaOpt"});
    }
    void noCategory()
    {
        // The goods name starts where the category did and keeps its right edge: on the transfer
        // note it goes from 2126, width 2693, to 567, width 4252, and still ends at 4819.
        const double width = ctl("kat_name").width();
        for (const char* n : {"tovar_name", "tovar_name_label"}) {
            ctl(n).setLeft(ctl(n).left() - width);
            ctl(n).setWidth(ctl(n).width() + width);
        }
        hide({"kat_name", "kat_name_label"});
    }
    void applyVariant(int variant)
    {
        // Variant 0 drops both wholesale price and category, 1 the category, 2 the wholesale
        // price. Other values keep both, except 4 on the transfer note, which drops the wholesale
        // price; on the purchase invoice 4 changes nothing.
        if (variant == 0 || variant == 2 || (transfer() && variant == 4))
            noWholesale();
        if (variant == 0 || variant == 1)
            noCategory();
        // The serial number takes the place of the two pack columns, so these must be hidden along
        // with Field10, their total in the footer.
        if (transfer() && variant == 4) {
            hide({"kol_pak", "kol_in_pak", "kol_pak_label", "kol_in_pak_label", "Field10"});
            ctl("serial_number").setVisible(true);
            ctl("serial_number_label").setVisible(true);
        }
    }

    // One table row yields two controls with the same left, width and alignment: a bordered
    // caption in the head and a wrapping field in the Detail. Heading and data thus stay in line
    // when the table is edited.
    void addColumns(report::ReportSection& head, report::ReportSection& detail, const Column* begin, const Column* end, double top, double height,
                    double rowHeight, double fieldSize)
    {
        for (const Column* c = begin; c != end; ++c) {
            // The caption is read as UTF-8 because of the "№" sign, which QLatin1String would turn
            // into three wrong characters. The other strings of the table are plain ASCII.
            addLabel(head, QLatin1String(c->label), QString::fromUtf8(c->caption), {c->left, top, c->width, height}, sized(8.5, false, c->align))
                .border()
                ->setAllStyles(1);
            addField(detail, QLatin1String(c->field), QLatin1String(c->binding), {c->left, 0, c->width, rowHeight}, sized(fieldSize, false, c->align),
                     QLatin1String(c->format))
                .setWordWrap(true);
        }
    }
    // Creates the sections both notes share and returns the Detail. It has to run before the build
    // methods fetch GroupHeader1 and GroupFooter1 by name; the page footer is added last, by
    // pageFooter().
    report::ReportSection& sections(double detailHeight)
    {
        setPrintWidth(transfer() ? 9921 : 10005);
        addSection(report::SectionType::PageHeader, QStringLiteral("PageHeader")).setHeight(0);
        addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("nakl_number"));
        report::ReportSection& detail = addSection(report::SectionType::Detail, QStringLiteral("Detail"));
        detail.setHeight(detailHeight);
        detail.add<report::DataControl>(QStringLiteral("DataControl1"));
        return detail;
    }
    void pageFooter()
    {
        report::ReportSection& footer = addSection(report::SectionType::PageFooter, QStringLiteral("PageFooter"));
        footer.setHeight(285);
        addPageNumberFooter(footer, {0, 5386, 6236, 7937, 0}, {5386, 850, 1701, 1984, 2268});
    }
    // The binding names a data field and not a control, so a total can sum a field that has no
    // column of its own, such as SummaOpt or Summa3.
    report::Field& subTotal(report::ReportSection& s, const char* name, const char* binding, const Box& box, const Look& look, const QString& format)
    {
        auto& f = addField(s, QLatin1String(name), QLatin1String(binding), box, look, format);
        f.setSummaryType(report::SubTotal);
        return f;
    }

    void buildTransfer();
    void buildPurchase();

    GoodsNote m_kind;
    std::unique_ptr<ReportFunctions> m_functions;
    std::unique_ptr<SubReportRoom> m_propertiesRoom;
    // Gross sum of the rows read so far, by nakl_number; added to in fetchData(), read in
    // documentFooter().
    QHash<int, double> m_gross;
    int m_doc = 0;
};

void GoodsNoteForm::buildTransfer()
{
    setTag(QStringLiteral("GTN Report"));
    setCaption(QStringLiteral("GTN Report"));
    report::ReportSection& detail = sections(283);
    report::ReportSection& h = section(QStringLiteral("GroupHeader1"));
    h.setHeight(3118);
    addLabel(h, QStringLiteral("Label105"), QStringLiteral("Supplier"), {0, 0, 2126, 283}, sized(10, true));
    addField(h, QStringLiteral("name_firm"), QString(), {2126, 0, 7795, 283}, sized(12));
    addLabel(h, QStringLiteral("Label1"), QStringLiteral("Goods Transfer Note (GTN) No."), {0, 283, 5386, 400}, sized(14.5, true, AlignRight));
    addField(h, QStringLiteral("doc_number"), QStringLiteral("doc_number"), {5386, 283, 4535, 400}, sized(14.5));
    addLabel(h, QStringLiteral("Label2"), QStringLiteral("Date"), {0, 850, 2126, 283}, sized(8.5, false, AlignRight));
    addField(h, QStringLiteral("date_utv"), QStringLiteral("date_utv"), {2126, 850, 7795, 283}, sized(8.5, true), QStringLiteral("dd mmmm yyyy"));
    addLabel(h, QStringLiteral("Label93"), QStringLiteral("Receiver"), {0, 1134, 2126, 283}, sized(10, false, AlignRight));
    addField(h, QStringLiteral("receiver"), QStringLiteral("client_name"), {2126, 1134, 7795, 283});
    addLabel(h, QStringLiteral("Label119"), QStringLiteral("Commercial Agent"), {0, 1417, 2126, 283}, sized(10, false, AlignRight));
    addField(h, QStringLiteral("Field12"), QStringLiteral("agent_name"), {2126, 1417, 7795, 283});
    addLabel(h, QStringLiteral("Label3"), QStringLiteral("osn"), {0, 1843, 2126, 283}, sized(8.5, false, AlignRight));
    addField(h, QStringLiteral("Field2"), QStringLiteral("osn"), {2126, 1843, 7795, 283}, sized(8.5));
    h.add<report::SubReport>(QStringLiteral("NaklPropSubRpt")).setRect(QRectF(0, 2268, 9921, 141));
    // The captions start at 2551 and are 567 high, which ends them at 3118, the height of the
    // header; changing one of these means changing the others, or a gap or overlap appears above
    // the first row.
    addColumns(h, detail, std::begin(kTransferColumns), std::end(kTransferColumns), 2551, 567, 283, 8);
    // Hidden from the start because it shares its place with the pack columns; applyVariant()
    // shows it again for variant 4.
    hide({"serial_number", "serial_number_label"});

    report::ReportSection& f = section(QStringLiteral("GroupFooter1"));
    f.setHeight(2720);
    subTotal(f, "Field11", "SummaOpt", {5386, 0, 850, 283}, sized(7, false, AlignRight), kMoney);
    subTotal(f, "Field10", "kol_pak", {6236, 0, 567, 283}, sized(10, false, AlignRight), QStringLiteral("#,##0"));
    addLabel(f, QStringLiteral("Label103"), QStringLiteral("Total"), {5386, 425, 2693, 283}, sized(10, false, AlignRight));
    subTotal(f, "summa_total", "Summa2", {8079, 425, 1842, 283}, sized(10, false, AlignRight), kMoney);
    addLabel(f, QStringLiteral("Label104"), QStringLiteral("In Words"), {567, 709, 4819, 283});
    addLabel(f, QStringLiteral("Label102"), QStringLiteral("Including VAT"), {5386, 709, 2693, 283}, sized(10, false, AlignRight));
    subTotal(f, "summa_nds", "Summa3", {8079, 709, 1842, 283}, sized(10, false, AlignRight), kMoney);
    addField(f, QStringLiteral("summa_str"), QString(), {0, 992, 9921, 425});
    addLabel(f, QStringLiteral("Label108"), QStringLiteral("Dispatched"), {567, 1701, 4819, 283});
    addLabel(f, QStringLiteral("Label109"), QStringLiteral("Get"), {5386, 1701, 4535, 283});
    addField(f, QStringLiteral("Field4"), QStringLiteral("prim"), {6803, 2126, 3118, 283}, sized(8.5));
    addLabel(f, QStringLiteral("Label110"), QStringLiteral("Power of Attorney No."), {2126, 2409, 4252, 283}, sized(8.5, false, AlignRight));
    addField(f, QStringLiteral("Field5"), QStringLiteral("dov_number"), {6803, 2409, 3118, 283}, sized(8.5));
    pageFooter();
}

void GoodsNoteForm::buildPurchase()
{
    setTag(QStringLiteral("PI Report"));
    setCaption(QStringLiteral("PI Report"));
    report::ReportSection& detail = sections(227);
    report::ReportSection& h = section(QStringLiteral("GroupHeader1"));
    h.setHeight(2555);
    addLabel(h, QStringLiteral("Label105"), QStringLiteral("Supplier"), {0, 30, 1995, 283}, sized(10, true));
    addField(h, QStringLiteral("supplier"), QStringLiteral("client_name"), {1995, 0, 7995, 283});
    addLabel(h, QStringLiteral("Label1"), QStringLiteral("Purchase Invoice (PI) No."), {0, 342, 5300, 400}, sized(14.5, true, AlignRight));
    addField(h, QStringLiteral("doc_number"), QStringLiteral("doc_number"), {5295, 345, 4695, 400}, sized(14.5));
    addLabel(h, QStringLiteral("Label2"), QStringLiteral("Date"), {0, 796, 2500, 283}, sized(10));
    addField(h, QStringLiteral("date_utv"), QStringLiteral("date_utv"), {2500, 796, 7500, 283}, {}, QStringLiteral("dd mmmm yyyy"));
    addLabel(h, QStringLiteral("Label93"), QStringLiteral("Receiver"), {0, 1079, 2500, 283}, sized(10));
    addField(h, QStringLiteral("name_firm"), QStringLiteral("name_firm"), {2500, 1079, 7500, 283});
    addLabel(h, QStringLiteral("Label3"), QStringLiteral("osn"), {0, 1363, 2500, 283}, sized(10));
    addField(h, QStringLiteral("Field2"), QStringLiteral("osn"), {2500, 1363, 7500, 283}, sized(8.5));
    // As on the transfer note, the captions reach down to the end of the header: 1880 + 675 =
    // 2555.
    addColumns(h, detail, std::begin(kPurchaseColumns), std::end(kPurchaseColumns), 1880, 675, 227, 8.5);

    report::ReportSection& f = section(QStringLiteral("GroupFooter1"));
    f.setHeight(2240);
    addLabel(f, QStringLiteral("Label103"), QStringLiteral("GIN Total"), {0, 0, 6585, 255}, sized(10, false, AlignRight));
    subTotal(f, "SummaOpt", "SummaOpt", {6615, 0, 1200, 255}, sized(10, true, AlignRight), kMoney);
    subTotal(f, "summa_total", "Summa2", {8800, 0, 1200, 255}, sized(10, false, AlignRight), kMoney);
    addLabel(f, QStringLiteral("Label104"), QStringLiteral("In Words"), {0, 255, 5295, 283});
    addLabel(f, QStringLiteral("Label102"), QStringLiteral("Including VAT"), {5295, 255, 3495, 283}, sized(10, false, AlignRight));
    // Left without a binding and a format: documentFooter() sets text that ReportFormat() has
    // already formatted.
    addField(f, QStringLiteral("summa_nds"), QString(), {8805, 255, 1200, 283}, sized(10, false, AlignRight));
    addField(f, QStringLiteral("summa_str"), QString(), {0, 540, 10005, 450});
    addLabel(f, QStringLiteral("Label108"), QStringLiteral("Dispatched"), {0, 1260, 5295, 283});
    addLabel(f, QStringLiteral("Label109"), QStringLiteral("Get"), {5300, 1260, 4700, 283});
    addField(f, QStringLiteral("Field4"), QStringLiteral("prim"), {6800, 1680, 3200, 255}, sized(8.5));
    addLabel(f, QStringLiteral("Label110"), QStringLiteral("Power of Attorney No."), {2500, 1935, 4300, 283}, sized(10, false, AlignRight));
    addField(f, QStringLiteral("Field5"), QStringLiteral("dov_number"), {6800, 1935, 3200, 283});
    pageFooter();
}

} // namespace

std::unique_ptr<BuiltInForm> makeGoodsNoteForm(GoodsNote kind)
{
    return std::make_unique<GoodsNoteForm>(kind);
}

} // namespace orv::forms
