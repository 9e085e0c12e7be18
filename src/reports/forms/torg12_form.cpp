/*
 * Prints the landscape TORG-12 consignment note, one document per group of records sharing
 * nakl_number. Static tables hold the positions, names and bindings of the boxes, and build turns
 * them into controls that later code finds by name. For each record fetchData splits the price
 * into net and VAT and adds the line to its document's sums; documentHeader then writes the two
 * parties, and documentFooter puts the sums into words. The head and foot work through
 * ReportFunctions, which must be created in dataInitialize before any of them runs.
 */
#include "reports/forms/torg12_form.h"

#include <QHash>
#include <cmath>

#include "db/decimal_round.h"
#include "platform/report/drawing_controls.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "platform/report/value_format.h"
#include "reports/forms/amount_in_words.h"
#include "reports/forms/form_controls.h"
#include "reports/forms/form_frame.h"
#include "reports/forms/invoice_form.h"
#include "reports/report_functions.h"
#include "workstation/context.h"

namespace orv::forms {

namespace {

using report::AlignCenter;
using report::AlignLeft;
using report::AlignRight;

const QString kForm = QStringLiteral("Torg12");
// The code boxes end at 13394 + 2126 = 15520, the same right edge as the last table column.
// buildHead also recognises the boxes to be framed by this left value.
constexpr double kCodeLeft = 13394;
constexpr double kCodeWidth = 2126;
// A heading is 851 high, so the row of column numbers starts at 5598 + 851 = 6449. With its own
// 283 it ends at 6732, just inside the head's height of 6735.
constexpr double kHeadingTop = 5598;
constexpr double kNumbersTop = 6449;
constexpr double kRow = 283;

// A fixed caption of the head or the foot: name, text, left, top, width, height (0: one
// row), size, alignment.
struct Caption {
    // Names are read as Latin-1 and texts as UTF-8, so Cyrillic may stand in the text but not in
    // the name.
    const char* name;
    const char* text;
    double left, top, width, height;
    double size;
    int align;
};
// Shared by Label13, Label14 and Label15, whose texts are blank in the table below and are set by
// buildHead.
const QString kOrgCaption = QStringLiteral("Наименование организации, адрес, номер телефона, банковские реквизиты");
const Caption kHeadCaptions[] = {
    {"Label1", "Унифицированная форма № Торг - 12 Утверждена постановлением Госкомстата России от 25.12.98 № 132", 5882, 0, 9638, 0, 8.5, AlignRight},
    {"Label2", "Код", kCodeLeft, 283, kCodeWidth, 0, 10, AlignCenter},
    {"Label4", "Форма по ОКУД", 10701, 567, 2693, 0, 9, AlignRight},
    {"Label3", "0330212", kCodeLeft, 567, kCodeWidth, 0, 10, AlignCenter},
    {"Label5", "по ОКПО", 12260, 850, 1134, 0, 9, AlignRight},
    {"Label8", "организация-грузоотправитель, адрес, номер телефона, факса, банковские реквизиты", 1205, 1134, 7795, 0, 6, AlignCenter},
    {"Label9", "структурное подразделение", 1205, 1630, 7795, 0, 6, AlignCenter},
    {"Label6", "Вид деятельности по ОКДП", 10701, 1630, 2693, 0, 9, AlignRight},
    {"Label7", "по ОКПО", 12331, 1913, 1063, 0, 9, AlignRight},
    {"Label10", "Грузополучатель", 0, 1984, 1488, 0, 9, AlignRight},
    {"Label13", "", 3402, 2268, 7511, 0, 6, AlignCenter},
    {"Label11", "по ОКПО", 12331, 2339, 1063, 0, 9, AlignRight},
    {"Label12", "Поставщик", 0, 2480, 1488, 0, 9, AlignRight},
    {"Label14", "", 3402, 2764, 7511, 0, 6, AlignCenter},
    {"Label16", "по ОКПО", 12331, 2906, 1063, 0, 9, AlignRight},
    {"Label17", "Плательщик", 0, 2976, 1488, 0, 9, AlignRight},
    {"Label15", "", 3402, 3260, 7511, 0, 6, AlignCenter},
    {"Label18", "Основание", 0, 3472, 1488, 0, 9, AlignRight},
    {"Label19", "номер", 12331, 3472, 1063, 0, 9, AlignRight},
    {"Label20", "дата", 12331, 3756, 1063, 0, 9, AlignRight},
    {"Label21", "номер", 12331, 4039, 1063, 0, 9, AlignRight},
    {"Label22", "дата", 12331, 4323, 1063, 0, 9, AlignRight},
    {"Label23", "Вид операции", 11906, 4606, 1488, 0, 9, AlignRight},
    {"Label25", "Номер документа", 6874, 4677, 1772, 0, 8.5, AlignCenter},
    {"Label26", "Дата составления", 8646, 4677, 1842, 0, 8.5, AlignCenter},
    {"Label24", "Товарная накладная", 2339, 4961, 4535, 400, 14.5, AlignRight},
};

// A text box of the head: name, binding (none: filled by the form or left blank), left, top,
// width, height (0: one row), size, alignment.
struct Box2 {
    const char* name;
    const char* binding;
    double left, top, width, height;
    double size;
    int align;
};
// The framed code boxes are stacked edge to edge, for example 1134 + 779 = 1913 and 1913 + 426 =
// 2339, so a changed height means moving the boxes below it. The client's okpo is bound twice, for
// receiver and payer; the own firm's two code boxes are written by documentHeader.
const Box2 kHeadFields[] = {
    {"NameMyFirmLabel", "", 0, 850, 12260, 0, 8.5, AlignLeft},
    {"MyOKPO", "", kCodeLeft, 850, kCodeWidth, 0, 10, AlignCenter},
    {"Field2", "", kCodeLeft, 1134, kCodeWidth, 779, 10, AlignCenter},
    {"Department", "", 0, 1346, 13394, 0, 8.5, AlignLeft},
    {"Field3", "okpo", kCodeLeft, 1913, kCodeWidth, 426, 10, AlignCenter},
    {"Field4", "", 1488, 1984, 10843, 0, 8.5, AlignLeft},
    {"MyOKPO2", "", kCodeLeft, 2339, kCodeWidth, 567, 10, AlignCenter},
    {"NameMyFirm2", "", 1488, 2480, 10843, 0, 8.5, AlignLeft},
    {"Field7", "okpo", kCodeLeft, 2906, kCodeWidth, 566, 10, AlignCenter},
    {"Field8", "", 1488, 2976, 10843, 0, 8.5, AlignLeft},
    {"Field9", "osn", 1488, 3472, 10843, 0, 8.5, AlignLeft},
    {"Field10", "", kCodeLeft, 3472, kCodeWidth, 0, 10, AlignCenter},
    {"Field11", "", kCodeLeft, 3756, kCodeWidth, 0, 10, AlignCenter},
    {"Field12", "", kCodeLeft, 4039, kCodeWidth, 0, 10, AlignCenter},
    {"Field13", "", kCodeLeft, 4323, kCodeWidth, 0, 10, AlignCenter},
    {"Field14", "", kCodeLeft, 4606, kCodeWidth, 0, 10, AlignCenter},
    {"Field15", "doc_number", 6874, 5031, 1772, 0, 10, AlignCenter},
    {"Field16", "date_utv", 8646, 5031, 1842, 0, 10, AlignCenter},
};

// The fifteen columns: left, width, the heading over two columns (on the first of them) or
// none, the column's own heading, its Detail field, binding, format and alignment.
struct Column {
    double left, width;
    const char* over;
    const char* heading;
    // The control's name, which need not match the binding: the control c_rozn shows the field
    // c_rozn_no_nds, the price without VAT, while the source column c_rozn holds the price with
    // VAT.
    const char* field;
    const char* binding;
    const char* format;
    int align;
};
// Each left is the previous left plus its width, ending at 13961 + 1559 = 15520. Other code refers
// to columns by zero-based index (kTotals, kVatAmountColumn, the caption of the totals row), so
// inserting or removing a column means shifting those indexes too.
const Column kColumns[] = {
    {0, 709, nullptr, "Номер по порядку", "pos_number", "", "", AlignCenter},
    {709, 4322, "Товар", "наименование, характеристика, сорт, артикул товара", "Field18", "tovar_name", "", AlignLeft},
    {5031, 709, nullptr, "код", "Field19", "", "", AlignLeft},
    // The narrow columns' long words may break where the printed blank breaks them.
    {5740, 709, "Единица измерения", "наиме\u00ADнование", "Field20", "izmer_name", "", AlignLeft},
    {6449, 708, nullptr, "Код по ОКЕИ", "Field21", "", "", AlignLeft},
    {7157, 709, nullptr, "Вид упаковки", "Field22", "", "", AlignLeft},
    {7866, 780, "Количество (масса)", "в одном месте", "Field23", "kol_in_pak", "", AlignRight},
    {8646, 637, nullptr, "мест, штук", "Field24", "kol_pak", "", AlignRight},
    {9283, 780, nullptr, "Масса брутто", "Field25", "brutto", "#,##0.000", AlignRight},
    {10063, 709, nullptr, "Коли\u00ADчество (масса нетто)", "Field26", "kol", "", AlignRight},
    {10772, 850, nullptr, "Цена руб. коп", "c_rozn", "c_rozn_no_nds", "#,##0.00", AlignRight},
    {11622, 921, nullptr, "Сумма без учета НДС, руб. коп", "summa", "Summa", "#,##0.00", AlignRight},
    {12543, 638, "НДС", "ставка, %", "Field29", "nds", "0%", AlignRight},
    {13181, 780, nullptr, "сумма, руб. коп", "Field30", "Summa3", "#,##0.00", AlignRight},
    {13961, 1559, nullptr, "Сумма с учетом НДС, руб. коп", "Field31", "Summa2", "#,##0.00", AlignRight},
};
// The VAT amount's heading is a size larger than the others.
constexpr int kVatAmountColumn = 13;
// The columns whose heading is split: the first of each pair carries the upper heading.
bool splitHeading(int index)
{
    // A column is split if it or its left neighbour carries an upper heading: indexes 1 and 2
    // share one, while index 8 has none on itself or on 7 and stays whole. The index > 0 test
    // keeps the first column from reading before the array.
    return kColumns[index].over || (index > 0 && kColumns[index - 1].over);
}

// The totals row under the table: field, binding, column, format (blank for the fixed "X").
struct Total {
    // A null binding, not an empty one, marks a column without a total; buildFoot prints the X
    // there.
    const char* field;
    const char* binding;
    int column;
    const char* format;
};
// The indexes are zero-based, so column 7 here is the one numbered 8 on the paper.
const Total kTotals[] = {
    {"Field32", "kol_pak", 7, ""},        {"Field33", "brutto", 8, "#,##0.000"}, {"Field34", "kol", 9, ""},
    {"Field35", nullptr, 10, ""},         {"summa_total", "Summa", 11, "0.00"},  {"Field37", nullptr, 12, ""},
    {"summa3_all", "Summa3", 13, "0.00"}, {"Summa2_all", "Summa2", 14, "0.00"},
};

const Caption kFootCaptions[] = {
    {"Label62", "Товарная накладная имеет приложение на", 0, 425, 4039, 0, 8.5, AlignRight},
    {"Label63", "листах", 10346, 425, 3615, 0, 8.5, AlignLeft},
    {"Label64", "и содержит", 0, 709, 1488, 0, 8.5, AlignRight},
    {"Label65", "порядковых номеров записей", 10346, 709, 3615, 0, 8.5, AlignLeft},
    {"Label66", "прописью", 2268, 992, 7512, 0, 6, AlignCenter},
    {"Label73", "", 11339, 1134, 3968, 425, 8.5, AlignLeft},
    {"Label67", "Масса груза (нетто)", 5457, 1205, 1913, 0, 8.5, AlignRight},
    {"Label70", "прописью", 8504, 1488, 2055, 0, 6, AlignCenter},
    {"Label74", "", 11339, 1559, 3968, 425, 8.5, AlignLeft},
    {"Label68", "Всего мест", 0, 1630, 1488, 0, 8.5, AlignRight},
    {"Label69", "Масса груза (брутто)", 5457, 1630, 1913, 0, 8.5, AlignRight},
    {"Label71", "прописью", 2622, 1913, 2055, 0, 6, AlignCenter},
    {"Label72", "прописью", 8504, 1913, 2055, 0, 6, AlignCenter},
    {"Label75", "Приложение (паспорта, сертификаты, и т.п.) на", 0, 2126, 4039, 0, 8.5, AlignRight},
    {"Label77", "листах", 7370, 2126, 850, 0, 8.5, AlignLeft},
    {"Label76", "прописью", 5173, 2409, 2055, 0, 6, AlignCenter},
    {"Label78", "Всего отпущено на сумму", 0, 2835, 2480, 0, 8.5, AlignLeft},
    {"Label79", "прописью", 4252, 3118, 2055, 0, 6, AlignCenter},
    // The sender's side.
    {"Label80", "Отпуск разрешил", 0, 3331, 1701, 0, 8.5, AlignLeft},
    {"Label81", "Главный (старший) бухгалтер", 0, 3827, 2551, 0, 8.5, AlignLeft},
    {"Label82", "Отпуск груза произвел", 0, 4323, 1701, 425, 8.5, AlignLeft},
    {"Label83", "дата", 1701, 5102, 1701, 0, 6, AlignCenter},
    {"Label91", "М.П.", 992, 4890, 709, 0, 8.5, AlignLeft},
    // The receiver's side.
    {"Label84", "По доверенности №", 8362, 2126, 1701, 0, 8.5, AlignLeft},
    {"Label85", "от", 12331, 2126, 425, 0, 8.5, AlignLeft},
    {"Label86", "выданной", 8362, 2409, 1134, 0, 8.5, AlignLeft},
    {"Label87", "кем, кому (организация, должность, фамилия, и., о.)", 9496, 2693, 5811, 0, 6, AlignCenter},
    {"Label88", "Груз принял", 8362, 3472, 1701, 0, 8.5, AlignLeft},
    {"Label89", "Груз получил грузополучатель", 8362, 3969, 1701, 425, 8.5, AlignLeft},
    {"Label105", "М.П.", 9142, 4890, 709, 0, 8.5, AlignLeft},
};

// None of these boxes is bound. documentFooter writes Field39 to Field42 and Field44 by name; the
// rest get no text from this class.
const Box2 kFootFields[] = {
    {"Field38", "", 4039, 425, 6307, 0, 8.5, AlignCenter},   {"Field39", "", 1488, 709, 8858, 0, 8.5, AlignCenter},
    {"Field40", "", 7370, 1205, 3827, 0, 8.5, AlignCenter},  {"Field41", "", 1488, 1630, 3969, 0, 8.5, AlignCenter},
    {"Field42", "", 7370, 1630, 3827, 0, 8.5, AlignCenter},  {"Field43", "", 4039, 2126, 3331, 0, 8.5, AlignCenter},
    {"Field44", "", 2480, 2622, 5740, 496, 8.5, AlignLeft},  {"Field53", "", 1701, 4819, 1701, 0, 8.5, AlignCenter},
    {"Field54", "", 10063, 2126, 2268, 0, 8.5, AlignCenter}, {"Field55", "", 12756, 2126, 2551, 0, 8.5, AlignCenter},
    {"Field56", "", 9496, 2409, 5811, 0, 8.5, AlignCenter},  {"Field57", "", 8362, 2976, 6945, 0, 8.5, AlignCenter},
    {"Field58", "", 8362, 3189, 6945, 0, 8.5, AlignCenter},
};

// A signature row: caption top, left of its three boxes (position, signature, name; a box of
// width 0 is not there) and the boxes' names.
struct Signature {
    // A null box name leaves the box out and the next one moves into its place. The second row has
    // no position, so its signature box starts right at 2551.
    double top;
    double left;
    const char* position;
    const char* signature;
    const char* name;
};
const Signature kSignatures[] = {
    {3331, 1701, "Field45", "Field46", "Field48"}, {3827, 2551, nullptr, "Field47", "Field49"},
    {4323, 1701, "Field50", "Field51", "Field52"}, {3472, 10063, "Field59", "Field60", "Field61"},
    {3969, 10063, "Field62", "Field63", "Field64"},
};

// The document's counts and sums for the words of its foot.
struct DocumentSums {
    // All start at zero and grow by one record at a time. net adds up the quantity itself, places
    // the packages, gross the quantity times unit weight, and amount the sums with VAT.
    int lines = 0;
    double places = 0;
    double gross = 0;
    double net = 0;
    double amount = 0;
};

// Puts glue[i - 1] before part i, so the order must be name, address, telephone, account, bank,
// bank code. Five pieces of glue allow at most six parts; a seventh would read past the array. An
// empty part does not remove the words before it: without a telephone the line still contains ",
// тел.".
QString joinedLine(std::initializer_list<QString> parts)
{
    static const char* const glue[] = {" ", ", тел.", ", Р/С ", " в ", ", БИК "};
    QString out;
    int i = 0;
    for (const QString& part : parts) {
        if (i > 0)
            out += QString::fromUtf8(glue[i - 1]);
        out += part;
        ++i;
    }
    return out;
}

class Torg12Form : public InvoiceForm {
public:
    // The base is told the name of the group footer, so build must create the group with exactly
    // this footer name.
    Torg12Form() : InvoiceForm(kForm, QStringLiteral("GroupFooter1")) { build(); }

    void dataInitialize(report::ReportRun& run) override
    {
        for (const char* c : {"nakl_number", "doc_number", "date_utv", "osn", "client_name", "address", "telefon", "bank_account", "bank_name",
                              "mfo", "okpo", "fiscal_document", "point_number", "tovar_number", "tara", "tovar_name", "izmer_name", "kol",
                              "kol_in_pak", "kol_pak", "ves", "c_rozn"})
            run.addField(QLatin1String(c));
        // These are no source columns: fetchData computes all six for each record before the
        // Detail boxes and the totals bound to them can show anything.
        for (const char* c : {"Summa", "c_rozn_no_nds", "Summa2", "Summa3", "nds", "brutto"})
            run.addRowField(QLatin1String(c));
        // Receives the run's currency choice, the same flag by which documentFooter picks the
        // money names, so that the functions and the names agree.
        m_functions = std::make_unique<ReportFunctions>(*m_ctx, QDateTime(), QDateTime(), m_secondCurrency);
        readAlternateRows(*m_ctx);
        // The blank's columns are narrow: their headings (as translated) show whole.
        for (int i = 0; i < int(std::size(kColumns)); ++i) {
            // The labels were created by buildHead under the same one-based names, Heading1 to
            // Heading15. An Over label exists just for a column with an upper heading, hence the
            // test before the second lookup.
            fitCaption(controlAs<report::Label>(QStringLiteral("Heading%1").arg(i + 1)));
            if (kColumns[i].over)
                fitCaption(controlAs<report::Label>(QStringLiteral("Over%1").arg(i + 1)));
        }
    }

    void fetchData(report::ReportRun& run) override
    {
        nextPosition(controlAs<report::Field>(QStringLiteral("pos_number")));
        // The rate is looked up for each record, since it depends on the point, the goods and
        // whether the line is tare. It is a fraction: 0.2 divides the price by 1.2 and prints as
        // 20% through the column's format.
        const double rate = m_functions->ReportNDS(int(number(run, QStringLiteral("point_number"))), int(number(run, QStringLiteral("tovar_number"))),
                                                   flag(run, QStringLiteral("tara")));
        const double price = number(run, QStringLiteral("c_rozn"));
        const double kol = number(run, QStringLiteral("kol"));
        // The net price is rounded before it is multiplied, so that the net sum follows from the
        // price on the paper. At a price of 100 with a rate of 0.2 it is 83.33, and for a quantity
        // of 3 the net sum is 249.99.
        const double net = roundCents(price / (1 + rate));
        const double summa = roundNoise(net * kol);
        const double summa2 = roundNoise(price * kol);
        const double brutto = roundNoise(kol * number(run, QStringLiteral("ves")));
        run.setField(QStringLiteral("c_rozn_no_nds"), net);
        run.setField(QStringLiteral("nds"), rate);
        run.setField(QStringLiteral("Summa"), summa);
        run.setField(QStringLiteral("Summa2"), summa2);
        // VAT is the remainder, not rate times net sum, so the two sums on a row add up to the sum
        // with VAT: 300 - 249.99 = 50.01, where 20% of 249.99 would give about 50.00.
        run.setField(QStringLiteral("Summa3"), roundNoise(summa2 - summa));
        run.setField(QStringLiteral("brutto"), brutto);
        // The key is the record's own document, not m_doc, so a line lands in the right sums even
        // if it is read before the previous document's foot is done. The first line of a document
        // creates its entry with zeros.
        DocumentSums& sums = m_sums[int(number(run, QStringLiteral("nakl_number")))];
        ++sums.lines;
        sums.places += number(run, QStringLiteral("kol_pak"));
        sums.gross += brutto;
        sums.net += kol;
        // The sum with VAT, the same value that the Summa2 total adds up, so the amount in words
        // and the last total rest on the same lines.
        sums.amount += summa2;
        shadeRow();
    }

    void reportEnd(report::ReportRun& run) override
    {
        (void)run;
        m_functions.reset();
    }

private:
    void setText(const char* control, const QString& text) { controlAs<report::Field>(QLatin1String(control)).setText(text); }

    // Each document starts its numbering, and its head names its own firm and client.
    void documentHeader(report::ReportRun& run) override
    {
        // Kept for documentFooter, which takes the sums by this number instead of asking the run
        // for the current record.
        m_doc = int(number(run, QStringLiteral("nakl_number")));
        restartPositions(controlAs<report::Field>(QStringLiteral("pos_number")));
        const int point = int(number(run, QStringLiteral("point_number")));
        // The own firm's details depend on the document's point and on its fiscal flag, so they
        // are fetched for every head and not once a run.
        const Requisites r = ownRequisites(*m_functions, point, flag(run, QStringLiteral("fiscal_document")));
        // The same line serves as sender and as supplier, just as the client's line below serves
        // as receiver and as payer.
        const QString own = joinedLine({r.name, r.address, r.telefon, r.bankAccount, r.bankName, r.mfo});
        controlAs<report::Field>(QStringLiteral("NameMyFirmLabel")).setText(own);
        setText("NameMyFirm2", own);
        const auto column = [&](const char* c) { return text(run, QLatin1String(c)); };
        const QString client = joinedLine({column("client_name"), column("address"), column("telefon"), column("bank_account"),
                                           column("bank_name"), column("mfo")});
        setText("Field4", client);
        setText("Field8", client);
        setText("MyOKPO", r.okpo);
        setText("MyOKPO2", r.okpo);
    }

    // The document's counts and amount in words; the amount's currency is the run's.
    void documentFooter(report::ReportRun&) override
    {
        // value() returns a copy and, for a document without an entry, zeros; unlike the [] in
        // fetchData it adds nothing to the hash.
        const DocumentSums sums = m_sums.value(m_doc);
        // Repeated addition of doubles leaves binary noise (0.1 + 0.2 is not exactly 0.3), so each
        // sum is rounded before it is turned into words.
        const auto capitals = [this](double n) { return m_functions->TranslateNumber(roundNoise(n)).trimmed().toUpper(); };
        setText("Field39", capitals(sums.lines));
        setText("Field40", capitals(sums.net));
        setText("Field41", capitals(sums.places));
        setText("Field42", capitals(sums.gross));
        // The names for the second currency are looked up by form and field name; the national
        // ones need just the context.
        const MoneyNames names = m_secondCurrency ? secondMoneyNames(*m_ctx, kForm, QStringLiteral("summa_str")) : nationalMoneyNames(*m_ctx);
        setText("Field44", amountInWords(*m_functions, sums.amount, names));
    }

    void build();
    void buildHead(report::ReportSection& s);
    void buildFoot(report::ReportSection& s);

    std::unique_ptr<ReportFunctions> m_functions;
    // Sums by nakl_number: written record by record in fetchData, read once a document is closed.
    QHash<int, DocumentSums> m_sums;
    // The document whose head was formatted last; zero before the first head.
    int m_doc = 0;
};

void addCaptions(report::ReportSection& s, const Caption* begin, const Caption* end)
{
    for (const Caption* c = begin; c != end; ++c)
        addLabel(s, QLatin1String(c->name), QString::fromUtf8(c->text), {c->left, c->top, c->width, c->height}, sized(c->size, false, c->align));
}

void addBoxes(report::ReportSection& s, const Box2* begin, const Box2* end)
{
    // An empty binding in the table leaves the box unbound, to be written by name or to stay
    // blank. Wrapping matters for the party lines, which join up to six parts in one box.
    for (const Box2* b = begin; b != end; ++b)
        addField(s, QLatin1String(b->name), QLatin1String(b->binding), {b->left, b->top, b->width, b->height}, sized(b->size, false, b->align))
            .setWordWrap(true);
}

void Torg12Form::build()
{
    setTag(QStringLiteral("Торг-12"));
    setCaption(QStringLiteral("Торг-12"));
    setDocumentName(QStringLiteral("Торг-12"));
    setPrintWidth(15510);
    pageSettings()->setOrientation(report::OrientationLandscape);
    pageSettings()->setLeftMargin(800);
    pageSettings()->setRightMargin(400);
    pageSettings()->setTopMargin(1000);
    pageSettings()->setBottomMargin(1000);

    addSection(report::SectionType::PageHeader, QStringLiteral("PageHeader")).setHeight(0);
    // A change of nakl_number closes the document, so its records must arrive next to one another;
    // the form itself does not sort them. If they came apart, the document would get a second head
    // and foot.
    addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("nakl_number"));
    report::ReportSection& head = section(QStringLiteral("GroupHeader1"));
    head.setHeight(6735);
    // Every document starts on a fresh page, even if the previous one left room.
    head.setNewPage(report::NewPageBefore);
    buildHead(head);

    report::ReportSection& detail = addSection(report::SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(255);
    detail.add<report::DataControl>(QStringLiteral("DataControl1"));
    // The row boxes take left and width from the table that also places the headings, so the
    // frames line up without separate numbers.
    for (const Column& c : kColumns) {
        auto& f = addField(detail, QLatin1String(c.field), QLatin1String(c.binding), {c.left, 0, c.width, kRow}, sized(8.5, false, c.align),
                           QLatin1String(c.format));
        f.setWordWrap(true);
        f.border()->setAllStyles(1);
    }
    // This box has no binding: its number is text, which nextPosition handles for each record and
    // restartPositions for each document.
    controlAs<report::Field>(QStringLiteral("pos_number")).setText(QStringLiteral("1"));

    report::ReportSection& foot = section(QStringLiteral("GroupFooter1"));
    foot.setHeight(5685);
    buildFoot(foot);

    report::ReportSection& pageFooter = addSection(report::SectionType::PageFooter, QStringLiteral("PageFooter"));
    pageFooter.setHeight(360);
    // Creates lblPage and lblOf among its controls, so the two captions below can be set just
    // after this call.
    addPageNumberFooter(pageFooter, {0, 11339, 12189, 12756, 0}, {11339, 850, 567, 1134, 5000});
    controlAs<report::Label>(QStringLiteral("lblPage")).setCaption(QStringLiteral("Страница"));
    controlAs<report::Label>(QStringLiteral("lblOf")).setCaption(QStringLiteral("из"));
}

void Torg12Form::buildHead(report::ReportSection& s)
{
    addCaptions(s, std::begin(kHeadCaptions), std::end(kHeadCaptions));
    // The labels must exist by now, so this has to follow addCaptions, which creates them with
    // blank text.
    for (const char* name : {"Label13", "Label14", "Label15"})
        controlAs<report::Label>(QLatin1String(name)).setCaption(kOrgCaption);
    addBoxes(s, std::begin(kHeadFields), std::end(kHeadFields));
    // Exact comparison of doubles works here because the table uses the constant itself. A box
    // given another left, even by one unit, loses its frame.
    for (const Box2& b : kHeadFields)
        if (b.left == kCodeLeft)
            controlAs<report::Field>(QLatin1String(b.name)).border()->setAllStyles(1);
    // Labels and fields are mixed in this list, so they are reached through their common base. The
    // cast is unchecked: a name added here must belong to a text control.
    for (const char* name : {"Label25", "Label26", "Field15", "Field16"})
        static_cast<report::TextControl&>(control(QLatin1String(name))).border()->setAllStyles(1);
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
        const Column& c = kColumns[i];
        const Look look = sized(i == kVatAmountColumn ? 10 : 8.5, false, i == 0 ? AlignLeft : AlignCenter);
        const QString heading = QString::fromUtf8(c.heading);
        if (c.over) {
            // The upper heading covers its own column and the next: 4322 + 709 = 5031 for the
            // goods. Reading i + 1 requires that the last column never carries one.
            const double width = c.width + kColumns[i + 1].width;
            addLabel(s, QStringLiteral("Over%1").arg(i + 1), QString::fromUtf8(c.over), {c.left, kHeadingTop, width, 426}, look).border()->setAllStyles(1);
        }
        const bool split = splitHeading(i);
        // Both shapes end at the same height: a split heading starts at 5598 + 426 = 6024 and is
        // 425 high, a whole one runs 851 from 5598, and each reaches 6449, where the numbers
        // begin.
        auto& l = addLabel(s, QStringLiteral("Heading%1").arg(i + 1), heading,
                           {c.left, split ? kHeadingTop + 426 : kHeadingTop, c.width, split ? 425.0 : 851.0}, look);
        l.border()->setAllStyles(1);
        addLabel(s, QStringLiteral("Number%1").arg(i + 1), QString::number(i + 1), {c.left, kNumbersTop, c.width, kRow}, sized(8.5, false, AlignCenter))
            .border()
            ->setAllStyles(1);
    }
}

void Torg12Form::buildFoot(report::ReportSection& s)
{
    // Placed from the right: 8646 - 2906 = 5740, so the caption ends exactly where the first total
    // begins.
    addLabel(s, QStringLiteral("Label61"), QStringLiteral("Всего по накладной:"), {kColumns[7].left - 2906, 0, 2906, kRow},
             sized(10, false, AlignRight));
    for (const Total& t : kTotals) {
        const Column& c = kColumns[t.column];
        // A unit price and a VAT rate have no meaningful sum, so their cells get a framed X and
        // skip the subtotal set up below.
        if (!t.binding) {
            addLabel(s, QLatin1String(t.field), QStringLiteral("X"), {c.left, 0, c.width, kRow}, sized(8.5, false, AlignCenter)).border()->setAllStyles(1);
            continue;
        }
        auto& f = addField(s, QLatin1String(t.field), QLatin1String(t.binding), {c.left, 0, c.width, kRow}, sized(8.5, false, AlignRight),
                           QLatin1String(t.format));
        // Every document of the run has its own totals.
        f.setSummaryType(report::SubTotal);
        f.border()->setAllStyles(1);
    }
    addCaptions(s, std::begin(kFootCaptions), std::end(kFootCaptions));
    addBoxes(s, std::begin(kFootFields), std::end(kFootFields));
    // In the order of the boxes array below, since both are read with the same i.
    const char* const under[] = {"должность", "подпись", "расшифровка подписи"};
    for (const Signature& sig : kSignatures) {
        const char* boxes[] = {sig.position, sig.signature, sig.name};
        double left = sig.left;
        for (int i = 0; i < 3; ++i) {
            // Skipping before left is advanced is what closes the gap of an absent box.
            if (!boxes[i])
                continue;
            // The name box is wider than the other two. In the first row the boxes start at 1701,
            // 3260 and 4819, and the last ends at 7087, short of the dividing line at 8291.
            const double width = i == 2 ? 2268 : 1559;
            addField(s, QLatin1String(boxes[i]), QString(), {left, sig.top, width, kRow}, sized(8.5, false, AlignCenter));
            // Drawn along the bottom of the box and stopped 57 units early, so the lines of
            // neighbouring boxes do not run into one: the first ends at 3203, the next starts at
            // 3260.
            addLine(s, QStringLiteral("%1Line").arg(QLatin1String(boxes[i])), left, sig.top + kRow, left + width - 57, sig.top + kRow);
            addLabel(s, QStringLiteral("%1Caption").arg(QLatin1String(boxes[i])), QString::fromUtf8(under[i]), {left, sig.top + kRow, width, 200},
                     sized(6, false, AlignCenter));
            left += width;
        }
    }
    // Divides the sender's side from the receiver's, whose captions begin at 8362.
    addLine(s, QStringLiteral("Line1"), 8291, 2126, 8291, 5315);
}

} // namespace

std::unique_ptr<BuiltInForm> makeTorg12Form()
{
    return std::make_unique<Torg12Form>();
}

} // namespace orv::forms
