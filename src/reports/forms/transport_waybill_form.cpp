/*
 * Lays out a waybill on fixed coordinates and fills it while the report runs. Building the form
 * creates the sections and boxes from the tables below; dataInitialize then registers the fields
 * and adds up VAT per document before the first line prints. For each row fetchData computes the
 * amounts and decides whether the page is full, and pageStart switches between the first-page and
 * later-page layout. On page 1 sectionEvent fills the head and then the foot, which relies on the
 * document number and total the head left in members.
 */
#include "reports/forms/transport_waybill_form.h"

#include <QHash>

#include "common/documents/doc_totals.h"
#include "common/documents/document_property.h"
#include "common/prices/vat.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "platform/report/row_source.h"
#include "platform/report/value_format.h"
#include "reports/forms/amount_in_words.h"
#include "reports/forms/form_controls.h"
#include "reports/forms/form_frame.h"
#include "reports/report_functions.h"
#include "reports/vat_sum.h"
#include "workstation/context.h"

namespace orv::forms {

namespace {

using report::AlignCenter;
using report::AlignLeft;
using report::AlignRight;

const QString kForm = QStringLiteral("TransportNakl");
// Height given to the boxes of the line table.
constexpr double kRow = 283;
// Lines a page takes: the first page has the full head and the foot.
constexpr int kFirstPageRows = 5;
// A later page gains 7125 - 3930 = 3195 from the shorter head and 3120 from the dropped foot.
// Together that is 6315, or about 22 rows of 283, which covers the 16 lines it takes beyond the
// first page's 5.
constexpr int kLaterPageRows = 21;
constexpr double kLaterHeadHeight = 3930;

// A box of the blank: name, binding (none: filled by the form), left, top, width, height.
struct BlankBox {
    const char* name;
    const char* binding;
    double left, top, width, height;
};
// Coordinates are relative to the section. A box with an empty binding stays in the table only to
// be filled by name through setText, so renaming one means changing the name in the code that
// fills it too.
const BlankBox kHeadBoxes[] = {
    {"date_utv", "date_utv", 3685, 2268, 3572, 283},       {"Car", "", 8504, 2268, 2268, 283},
    {"dor_list_number", "", 13606, 2268, 2268, 283},       {"Perevozchik", "", 3685, 2891, 2551, 340},
    {"Voditel", "", 7087, 2891, 3968, 340},                {"Vid_Perevozki", "", 13039, 2891, 3118, 340},
    {"Otpravitel", "", 3685, 3345, 12472, 340},            {"Punkt_Otgruzki", "", 3685, 3742, 12472, 340},
    {"GruzoPoluchatel", "", 3685, 4139, 12472, 963},       {"Punkt_Razgruzki", "", 3685, 5216, 12472, 397},
    {"Prizep", "", 13606, 5783, 2551, 340},
};
const BlankBox kFootBoxes[] = {
    {"summa_str", "", 4762, 0, 5443, 283},   {"summa_nds", "", 3402, 340, 1984, 340}, {"add_info", "", 11906, 510, 4478, 1304},
    {"dov_seria", "", 3402, 1134, 850, 340}, {"dov_number", "", 4535, 1134, 1418, 340}, {"dov_data", "", 6520, 1134, 2267, 340},
    {"dov_vidana", "", 3402, 1474, 8390, 340},
};

// The line table: field, left, width, binding, format, alignment.
struct LineBox {
    const char* name;
    double left, width;
    const char* binding;
    const char* format;
    int align;
};
// The box name and the field it prints may differ: cena_rozn shows c_rozn_no_nds, the price
// without VAT, and tara shows tara_text. The box pos_number has no binding because fetchData
// writes it directly.
const LineBox kLineBoxes[] = {
    {"pos_number", 1474, 567, "", "", AlignCenter},           {"tovar_name", 2041, 4309, "tovar_name", "", AlignLeft},
    {"kol_pak", 6350, 850, "kol_pak", "", AlignRight},         {"kol_in_pak", 7200, 1020, "kol_in_pak", "", AlignRight},
    {"kol", 8334, 1247, "kol", "", AlignRight},                {"tara", 9751, 737, "tara_text", "", AlignLeft},
    {"cena_rozn", 10488, 1361, "c_rozn_no_nds", "#,##0.00", AlignRight}, {"summa", 11906, 1020, "Summa", "#,##0.00", AlignRight},
    {"nds", 13039, 794, "nds", "#,##0.00", AlignRight},
};

// The document's properties and the boxes of the head that print them.
struct Property {
    const char* box;
    const char* name;
};
// The second column is passed unchanged to GetNaklPropValue as the lookup name, so it is a key and
// not a caption. The box add_info lies in the foot but is filled together with the head.
const Property kHeadProperties[] = {
    {"Car", "Автомобиль"}, {"dor_list_number", "Дорожный лист"}, {"Perevozchik", "Грузоперевозчик"}, {"Punkt_Otgruzki", "Пункт Отгрузки"},
    {"Prizep", "Прицеп"},  {"Voditel", "Водитель"},             {"add_info", "Сопроводительные документы"}, {"Vid_Perevozki", "Вид перевозки"},
};
const Property kAttorneyProperties[] = {
    {"dov_seria", "Доверенность серия"}, {"dov_number", "Доверенность №"}, {"dov_data", "Доверенность дата"}, {"dov_vidana", "Доверенность выдана"},
};
// Repeats every box of kHeadBoxes. A box added there but not here would stay visible on later
// pages and print in the empty head area.
const char* const kFirstPageOnly[] = {"Car",     "dor_list_number", "Perevozchik",   "Otpravitel", "Punkt_Otgruzki", "Punkt_Razgruzki",
                                      "Prizep",  "Voditel",         "Vid_Perevozki", "GruzoPoluchatel", "date_utv"};

class TransportWaybillForm : public BuiltInForm {
public:
    TransportWaybillForm() : BuiltInForm(kForm) { build(); }

    void dataInitialize(report::ReportRun& run) override
    {
        // Most of these come from the row source. The fields c_rozn_no_nds, Summa, Summa2, nds and
        // tara_text are calculated, and fetchData sets them for every row.
        for (const char* c : {"nakl_number", "date_utv", "point_number", "client_name", "bank_account", "bank_name", "mfo", "okpo", "ind_num",
                              "licence_number", "licence_end_date", "delive_address", "tovar_name", "tovar_number", "tara", "kol", "kol_pak",
                              "kol_in_pak", "c_rozn", "Summa", "c_rozn_no_nds", "nds", "tara_text", "Summa2"})
            run.addField(QLatin1String(c));
        // An earlier run may have stopped in the middle of a page, so counting starts afresh.
        m_rowCounter = 0;
        // Must exist before the first page's head and foot are formatted, since both dereference
        // it; reportEnd releases it.
        m_functions = std::make_unique<ReportFunctions>(*m_ctx);
        // The foot prints on the first page whatever the page numbering says.
        section(QStringLiteral("PageFooter")).setVisible(true);
        sumDocumentVat();
    }

    void fetchData(report::ReportRun& run) override
    {
        // The counter is both the printed position and the measure of how full the page is, so
        // printed numbers start at 1 again after each page break.
        ++m_rowCounter;
        controlAs<report::Field>(QStringLiteral("pos_number")).setText(QString::number(m_rowCounter));
        const Line l = line(run);
        run.setField(QStringLiteral("c_rozn_no_nds"), l.net);
        // With a price of 120 including VAT, a rate of 0.2 and a quantity of 3, the net price is
        // 100, Summa is 300, Summa2 is 360 and nds is 60.
        run.setField(QStringLiteral("Summa"), l.net * l.kol);
        run.setField(QStringLiteral("Summa2"), l.price * l.kol);
        run.setField(QStringLiteral("nds"), l.vat());
        run.setField(QStringLiteral("tara_text"), l.tare ? QStringLiteral("Да") : QString());
        // An empty box rather than a 0.
        controlAs<report::Field>(QStringLiteral("kol_in_pak")).setVisible(number(run, QStringLiteral("kol_in_pak")) != 0);
        controlAs<report::Field>(QStringLiteral("kol_pak")).setVisible(number(run, QStringLiteral("kol_pak")) != 0);
        // The page ends after this line when it is the last the page takes.
        const bool firstPage = run.pageNumber() <= 1;
        if (m_rowCounter >= (firstPage ? kFirstPageRows : kLaterPageRows)) {
            controlAs<report::PageBreak>(QStringLiteral("PageBreak1")).setEnabled(true);
            m_rowCounter = 0;
        }
    }

    void pageStart(report::ReportRun& run) override
    {
        // The break was turned on for the last line of the previous page. Left on, it would end
        // the new page after its first line.
        controlAs<report::PageBreak>(QStringLiteral("PageBreak1")).setEnabled(false);
        const bool first = run.pageNumber() == 1;
        for (const char* box : kFirstPageOnly)
            control(QLatin1String(box)).setVisible(first);
        if (!first) {
            // Later pages: an empty head area and no foot, so the lines take the room.
            section(QStringLiteral("PageHeader")).setHeight(kLaterHeadHeight);
            report::ReportSection& foot = section(QStringLiteral("PageFooter"));
            foot.setHeight(0);
            foot.setVisible(false);
        }
    }

    void sectionEvent(report::ReportRun& run, report::ReportSection& section, report::SectionEvent event) override
    {
        // Later pages need no filling, because their head boxes are hidden and their foot is
        // switched off.
        if (event != report::SectionEvent::Format || run.pageNumber() != 1)
            return;
        if (section.objectName() == QLatin1String("PageHeader"))
            firstPageHead(run);
        else if (section.objectName() == QLatin1String("PageFooter"))
            firstPageFoot();
    }

    void reportEnd(report::ReportRun& run) override
    {
        (void)run;
        m_functions.reset();
    }

private:
    // A line's price with and without VAT and its quantity.
    struct Line {
        // The price includes VAT, the rate is a fraction such as 0.2, and net is the price of one
        // unit without VAT. Only vat() covers the whole quantity.
        double price = 0;
        double rate = 0;
        double net = 0;
        double kol = 0;
        bool tare = false;
        double vat() const { return price * kol - net * kol; }
    };
    // Returns the VAT rate for a goods item at a point, asking CurrentNDS once per combination and
    // keeping the answer. Point 3, item 45 as tare gives the key "3/45/1". The separators keep 3
    // and 45 apart from 34 and 5.
    double rate(int point, int tovar, bool tare)
    {
        const QString key = QStringLiteral("%1/%2/%3").arg(point).arg(tovar).arg(tare ? 1 : 0);
        const auto it = m_rates.constFind(key);
        if (it != m_rates.constEnd())
            return *it;
        const double r = CurrentNDS(*m_ctx, point, tovar, tare);
        m_rates.insert(key, r);
        return r;
    }
    // Turns raw column values into a Line for both the printed rows and the VAT summed in advance,
    // so the two use the same rate and the same reading of the tare flag. Null values become 0 or
    // false.
    Line lineOf(const QVariant& point, const QVariant& tovar, const QVariant& tare, const QVariant& price, const QVariant& kol)
    {
        Line l;
        // The flag may arrive as a number or a boolean, where any non-zero value counts, or as the
        // text "true", which converts to 0 and therefore needs its own comparison.
        l.tare = tare.toDouble() != 0 || tare.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        l.price = price.toDouble();
        l.kol = kol.toDouble();
        l.rate = rate(point.toInt(), tovar.toInt(), l.tare);
        // Takes the VAT out of the price instead of adding it: 120 / (1 + 0.2) = 100.
        l.net = l.price / (1 + l.rate);
        return l;
    }
    Line line(const report::ReportRun& run)
    {
        // A field the run does not have reads as a null value, which lineOf turns into 0.
        const auto f = [&](const char* name) { return run.hasField(QLatin1String(name)) ? run.field(QLatin1String(name)) : QVariant(); };
        return lineOf(f("point_number"), f("tovar_number"), f("tara"), f("c_rozn"), f("kol"));
    }

    // The VAT of every document of the run over all its lines: the first page's foot states
    // the whole document's VAT, as its total in words covers the whole document, not only the
    // lines printed above it.
    void sumDocumentVat()
    {
        // Sums from an earlier run would otherwise be added to the new ones.
        m_documentVat.clear();
        report::DataControl* data = dataControl();
        const std::shared_ptr<report::RowSource> rows = data ? data->rows() : nullptr;
        if (!rows)
            return;
        const QStringList columns = rows->columns();
        // Finds a column by name regardless of case and gives -1 when there is none; value below
        // then returns null for it.
        const auto column = [&](const char* name) {
            for (int i = 0; i < columns.size(); ++i)
                if (columns.at(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                    return i;
            return -1;
        };
        const int doc = column("nakl_number"), point = column("point_number"), tovar = column("tovar_number"), tare = column("tara"),
                  price = column("c_rozn"), kol = column("kol");
        const auto value = [&](int row, int c) { return c < 0 ? QVariant() : rows->value(row, c); };
        for (int r = 0; r < rows->rowCount(); ++r) {
            const Line l = lineOf(value(r, point), value(r, tovar), value(r, tare), value(r, price), value(r, kol));
            // The first line of a document creates its entry, so rows of one document need not be
            // adjacent. The amount added includes VAT, and the rate goes with it.
            m_documentVat[value(r, doc).toInt()].addAtRate(l.price * l.kol, l.rate);
        }
    }

    void setText(const char* box, const QString& text) { controlAs<report::Field>(QLatin1String(box)).setText(text); }

    // Fills the first page's head and also stores m_document and m_documentTotal for the foot. It
    // has to run before firstPageFoot, which would otherwise print the values of an earlier
    // document or zeros.
    void firstPageHead(const report::ReportRun& run)
    {
        const int doc = int(number(run, QStringLiteral("nakl_number")));
        const int point = int(number(run, QStringLiteral("point_number")));
        // The names are Cyrillic UTF-8 literals and need fromUtf8; QLatin1String, used for the
        // plain ASCII box names, would garble them.
        for (const Property& p : kHeadProperties)
            setText(p.box, GetNaklPropValue(*m_ctx, doc, QString::fromUtf8(p.name)));
        setText("Otpravitel", m_functions->name_my_firm(point) + QLatin1Char(' ') + m_functions->my_address(point));
        const auto column = [&](const char* name) { return text(run, QLatin1String(name)); };
        const QString licenceEnd = report::formatValue(run.field(QStringLiteral("licence_end_date")), QString(), run.locale());
        // The labels between the values are fixed text, so an empty column still leaves its label
        // on the paper.
        setText("GruzoPoluchatel", column("client_name") + QStringLiteral(" р/с ") + column("bank_account") + QStringLiteral(" в ") +
                                       column("bank_name") + QStringLiteral(" МФО ") + column("mfo") + QStringLiteral(" ОКПО ") + column("okpo") +
                                       QStringLiteral(" код ") + column("ind_num") + QStringLiteral(" лiцензия № ") + column("licence_number") +
                                       QStringLiteral(" вiд ") + licenceEnd + QStringLiteral(" наряд № ") +
                                       GetNaklPropValue(*m_ctx, doc, QStringLiteral("Номер и дата наряда")));
        setText("Punkt_Razgruzki", column("delive_address"));
        m_document = doc;
        m_documentTotal = SumNakl(*m_ctx, doc, true, 0, false);
    }

    // Combines the total taken by the head with the VAT summed in dataInitialize, which is found
    // by the document number the head stored.
    void firstPageFoot()
    {
        setText("summa_str", amountInWords(*m_functions, m_documentTotal, nationalMoneyNames(*m_ctx)));
        setText("summa_nds", report::formatValue(m_documentVat.value(m_document).vat(), QStringLiteral("#,##0.00"), m_ctx->systemLocale()));
        // Read from the hidden nakl_number box in the head, as this method is not given the run.
        const int doc = controlAs<report::Field>(QStringLiteral("nakl_number")).text().toInt();
        for (const Property& p : kAttorneyProperties)
            setText(p.box, GetNaklPropValue(*m_ctx, doc, QString::fromUtf8(p.name)));
    }

    void build();

    std::unique_ptr<ReportFunctions> m_functions;
    int m_rowCounter = 0;
    // Document and total of the head formatted last; firstPageHead writes them and firstPageFoot
    // reads them.
    int m_document = 0;
    double m_documentTotal = 0;
    QHash<int, VatSum> m_documentVat;   // each document's lines
    // VAT rates by "point/item/tare" key. sumDocumentVat goes through the rows first, so fetchData
    // usually finds its rate here.
    QHash<QString, double> m_rates;
};

// Takes a begin and end pointer so that the head and foot tables, which differ in length, share
// one routine.
void addBoxes(report::ReportSection& s, const BlankBox* begin, const BlankBox* end)
{
    for (const BlankBox* b = begin; b != end; ++b) {
        auto& f = addField(s, QLatin1String(b->name), QLatin1String(b->binding), {b->left, b->top, b->width, b->height});
        // The blank's boxes do not stretch: a long text wraps inside its box.
        f.setCanGrow(false);
        f.setWordWrap(true);
    }
}

// Runs once from the constructor. The section and control names given here are the ones the event
// methods look up later, so they must stay in step.
void TransportWaybillForm::build()
{
    const QString title = QStringLiteral("Товаро-транспортная накладная");
    setTag(title);
    setCaption(title);
    setDocumentName(title);
    setPrintWidth(16384);
    report::PageSettings& page = *pageSettings();
    page.setOrientation(report::OrientationLandscape);
    page.setLeftMargin(283);
    page.setRightMargin(170);
    page.setTopMargin(113);
    page.setBottomMargin(113);

    report::ReportSection& head = addSection(report::SectionType::PageHeader, QStringLiteral("PageHeader"));
    head.setHeight(7125);
    // Never printed: it carries the document number so that firstPageFoot can read it back as
    // text.
    addField(head, QStringLiteral("nakl_number"), QStringLiteral("nakl_number"), {850, 113, 1078, 227}).setVisible(false);
    addBoxes(head, std::begin(kHeadBoxes), std::end(kHeadBoxes));
    // BlankBox has no format column, so the date format is set once the box exists.
    controlAs<report::Field>(QStringLiteral("date_utv")).setOutputFormat(QStringLiteral("dd-mmmm-yyyy"));

    report::ReportSection& detail = addSection(report::SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(225);
    for (const LineBox& b : kLineBoxes) {
        // Every line takes one row of the blank, so that a page holds the lines it counts.
        auto& f = addField(detail, QLatin1String(b.name), QLatin1String(b.binding), {b.left, 0, b.width, kRow}, sized(10, false, b.align),
                           QLatin1String(b.format));
        f.setCanGrow(false);
    }
    auto& pageBreak = detail.add<report::PageBreak>(QStringLiteral("PageBreak1"));
    pageBreak.setTop(227);
    // Off until fetchData finds the page full; an enabled break would give every line a page of
    // its own.
    pageBreak.setEnabled(false);
    detail.add<report::DataControl>(QStringLiteral("DataControl1"));

    report::ReportSection& foot = addSection(report::SectionType::PageFooter, QStringLiteral("PageFooter"));
    foot.setHeight(3120);
    addBoxes(foot, std::begin(kFootBoxes), std::end(kFootBoxes));
}

} // namespace

std::unique_ptr<BuiltInForm> makeTransportWaybillForm()
{
    return std::make_unique<TransportWaybillForm>();
}

} // namespace orv::forms
