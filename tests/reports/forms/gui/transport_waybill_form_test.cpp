#include <QTemporaryDir>

#include "platform/report/gui/pdf_pages.h"
#include "platform/report/pdf_output.h"
#include "platform/report/value_format.h"

#include "reports/forms/gui/printed_forms_fixture.h"

namespace orv::test {
namespace {

constexpr int kWaybillReport = 5;
constexpr int kTransportVariant = 6;
// The blank's margins (twips): its boxes are measured from there.
constexpr double kBlankLeft = 283;
constexpr double kBlankTop = 113;

class TransportWaybillFormTest : public PrintedFormsTest {
protected:
    void SetUp() override
    {
        PrintedFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Coffee at 100 (VAT 20 %) in five packs of 0.6, tea at 12 without packs, a returnable
        // crate at 1.50; the client has its bank, codes and licence.
        m_coffee = goods(QStringLiteral("Coffee"));
        m_stock[m_department][m_coffee] = stocked(m_department, m_coffee, 100);
        m_stock[m_kiosk][m_coffee] = stocked(m_kiosk, m_coffee, 100);
        db().execute(QStringLiteral("update point set bank_account='2600', bank_name='Client Bank', mfo='300', okpo='8800', ind_num='555',"
                                    " licence_number='L-1', licence_end_date=? where point_number=?"),
                     {QDateTime(QDate(2027, 1, 31), QTime(0, 0)), m_partner});
        const int dock = insert(QStringLiteral("delive_point"), QStringLiteral("delive_point_number"),
                                {{QStringLiteral("point_number"), m_partner}, {QStringLiteral("delive_address"), QStringLiteral("5 Dock Rd")}});
        m_store = sale(m_department, QStringLiteral("W-1"),
                       {{m_coffee, 3, {{QStringLiteral("kol_pak"), 5}, {QStringLiteral("kol_in_pak"), 0.6}}}, {m_tea, 2, {}}, {m_crate, 2, {}}},
                       {{QStringLiteral("delive_point_number"), dock}});
        db().execute(QStringLiteral("update nakl set date_utv=? where nakl_number=?"), {QDateTime(QDate(2026, 3, 5), QTime(10, 0)), m_store});
        const QPair<const char*, const char*> properties[] = {
            {"Автомобиль", "MAN AA 1234"},    {"Дорожный лист", "RW-77"},           {"Грузоперевозчик", "Fast Freight"},
            {"Пункт Отгрузки", "Store yard"}, {"Номер и дата наряда", "17 of 01.03"}, {"Прицеп", "Trailer T-9"},
            {"Водитель", "Ivan Driver"},      {"Сопроводительные документы", "Certificates 3"}, {"Вид перевозки", "Centralised"},
            {"Доверенность серия", "ЯЯ"},     {"Доверенность №", "123456"},          {"Доверенность дата", "04.03.2026"},
            {"Доверенность выдана", "Petr Buyer"},
        };
        for (const auto& [name, value] : properties)
            insert(QStringLiteral("nakl_prop"), QStringLiteral("nakl_prop_number"),
                   {{QStringLiteral("nakl_number"), m_store}, {QStringLiteral("property_name"), QString::fromUtf8(name)},
                    {QStringLiteral("property_value"), QString::fromUtf8(value)}});
    }

    const report::ReportDocument& waybill(int doc) { return print(kWaybillReport, QStringLiteral("nakl_number=%1").arg(doc), kTransportVariant); }
    // A sale of `lines` lines of one tea each (12 a line, of it 2.00 VAT).
    int teaSale(int lines)
    {
        QList<Sold> sold;
        for (int i = 0; i < lines; ++i)
            sold << Sold{m_tea, 1, {}};
        return sale(m_department, QStringLiteral("T-%1").arg(lines), sold);
    }
    static QStringList pageTexts(const report::ReportPage& page, const QString& control)
    {
        QStringList out;
        for (const report::DisplayItem* item : page.findAll(control))
            out << item->text;
        return out;
    }

    int m_coffee = 0, m_store = 0;
};

TEST_P(TransportWaybillFormTest, TheLinesAreNetOfVatWithTheirVatTareAndEmptyPackBoxes)
{
    const int kioskSale = sale(m_kiosk, QStringLiteral("K-1"), {{m_coffee, 1, {}}});
    struct Case {
        const char* what;
        int doc;
        QStringList names, packs, perPack, tare, net, amounts, vat;
        QString vatTotal, words;
    };
    const Case cases[] = {
        // 100 at 20 % is 83.33 net (kept unrounded: three make 250.00); the crate carries no VAT.
        {"a VAT payer's sale with tare", m_store, {"Coffee", "Tea", "Crate"}, {"5"}, {"0.6"}, {"", "", "Да"}, {"83.33", "10.00", "1.50"},
         {"250.00", "20.00", "3.00"}, {"50.00", "4.00", "0.00"}, "54.00", "Three Hundred Twenty Seven rub. 00 kop."},
        {"a department that pays no VAT", kioskSale, {"Coffee"}, {}, {}, {""}, {"100.00"}, {"100.00"}, {"0.00"}, "0.00",
         "One Hundred rub. 00 kop."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const report::ReportDocument& doc = waybill(c.doc);
        ASSERT_EQ(doc.pages.size(), 1);
        QStringList rows;
        for (int i = 1; i <= c.names.size(); ++i)
            rows << QString::number(i);
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("pos_number"))), joined(rows));
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("tovar_name"))), joined(c.names));
        // A line without packs leaves both pack boxes empty.
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("kol_pak"))), joined(c.packs));
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("kol_in_pak"))), joined(c.perPack));
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("tara"))), joined(c.tare));
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("cena_rozn"))), joined(c.net));
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("summa"))), joined(c.amounts));
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("nds"))), joined(c.vat));
        EXPECT_EQ(textOf(doc, QStringLiteral("summa_nds")), c.vatTotal);
        EXPECT_EQ(textOf(doc, QStringLiteral("summa_str")), c.words);
    }
}

// Five lines on the first page under the full head and over the foot, twenty-one on every
// later page under an empty head area and without a foot; the numbers restart on each page.
TEST_P(TransportWaybillFormTest, PagesTakeFiveLinesThenTwentyOneNumberedAfresh)
{
    struct Case {
        int lines;
        QList<int> perPage;
    };
    const Case cases[] = {{3, {3}}, {5, {5}}, {12, {5, 7}}, {26, {5, 21}}, {27, {5, 21, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        const report::ReportDocument& doc = waybill(teaSale(c.lines));
        ASSERT_EQ(doc.pages.size(), c.perPage.size());
        for (int p = 0; p < doc.pages.size(); ++p) {
            SCOPED_TRACE(p + 1);
            const report::ReportPage& page = doc.pages[p];
            QStringList numbers;
            for (int i = 1; i <= c.perPage[p]; ++i)
                numbers << QString::number(i);
            EXPECT_EQ(joined(pageTexts(page, QStringLiteral("pos_number"))), joined(numbers));
            const bool first = p == 0;
            EXPECT_EQ(page.find(QStringLiteral("Otpravitel")) != nullptr, first);
            EXPECT_EQ(page.find(QStringLiteral("date_utv")) != nullptr, first);
            EXPECT_EQ(page.find(QStringLiteral("summa_str")) != nullptr, first);
            EXPECT_EQ(page.find(QStringLiteral("dov_vidana")) != nullptr, first);
            EXPECT_EQ(page.find(QStringLiteral("add_info")) != nullptr, first);
            const report::DisplayItem* firstLine = page.find(QStringLiteral("pos_number"));
            ASSERT_NE(firstLine, nullptr);
            EXPECT_NEAR(firstLine->rect.top(), kBlankTop + (first ? 7125 : 3930), 2);
        }
    }
}

// The first page's foot says the whole document in words; its VAT box covers the whole
// document too, not only the five lines printed above it (nor the sixth the page break read).
TEST_P(TransportWaybillFormTest, TheFirstPagesVatCoversTheWholeDocumentLikeItsWords)
{
    const report::ReportDocument& doc = waybill(teaSale(12));
    ASSERT_EQ(doc.pages.size(), 2);
    double printedOnFirstPage = 0;
    for (const QString& vat : pageTexts(doc.pages.first(), QStringLiteral("nds")))
        printedOnFirstPage += vat.toDouble();
    EXPECT_DOUBLE_EQ(printedOnFirstPage, 10);
    EXPECT_EQ(textOf(doc, QStringLiteral("summa_nds")), QStringLiteral("24.00"));
    EXPECT_EQ(textOf(doc, QStringLiteral("summa_str")), QStringLiteral("One Hundred Forty Four rub. 00 kop."));
    EXPECT_EQ(textsOf(doc, QStringLiteral("summa_nds")).size(), 1);
}

TEST_P(TransportWaybillFormTest, TheHeadAndFootPrintTheTransportPropertiesShipperAndConsignee)
{
    const report::ReportDocument& doc = waybill(m_store);
    const QLocale& locale = ctx().systemLocale();
    EXPECT_EQ(textOf(doc, QStringLiteral("date_utv")), report::formatValue(QDate(2026, 3, 5), QStringLiteral("dd-mmmm-yyyy"), locale));
    const QPair<const char*, const char*> boxes[] = {
        {"Car", "MAN AA 1234"},           {"dor_list_number", "RW-77"},       {"Perevozchik", "Fast Freight"},    {"Voditel", "Ivan Driver"},
        {"Vid_Perevozki", "Centralised"}, {"Otpravitel", "Good Trade Ltd 1 Main St"}, {"Punkt_Otgruzki", "Store yard"},
        {"Punkt_Razgruzki", "5 Dock Rd"}, {"Prizep", "Trailer T-9"},       {"add_info", "Certificates 3"},    {"dov_seria", "ЯЯ"},
        {"dov_number", "123456"},         {"dov_data", "04.03.2026"},         {"dov_vidana", "Petr Buyer"},
    };
    for (const auto& [box, expected] : boxes)
        EXPECT_EQ(textOf(doc, QLatin1String(box)), QString::fromUtf8(expected)) << box;
    const QString licenceEnd = report::formatValue(QDate(2027, 1, 31), QString(), locale);
    EXPECT_EQ(textOf(doc, QStringLiteral("GruzoPoluchatel")),
              QStringLiteral("Partner р/с 2600 в Client Bank МФО 300 ОКПО 8800 код 555 лiцензия № L-1 вiд %1 наряд № 17 of 01.03").arg(licenceEnd));

    // A document without the transport properties and a client without requisites: the boxes
    // stay empty and the consignee's text keeps its words.
    db().execute(QStringLiteral("update point set bank_account=null, bank_name=null, mfo=null, okpo=null, ind_num=null, licence_number=null,"
                                " licence_end_date=null where point_number=?"),
                 {m_partner});
    const report::ReportDocument& bare = waybill(teaSale(1));
    for (const char* box : {"Car", "dor_list_number", "Perevozchik", "Voditel", "Vid_Perevozki", "Punkt_Otgruzki", "Prizep", "add_info",
                            "dov_seria", "dov_number", "dov_data", "dov_vidana", "Punkt_Razgruzki"})
        EXPECT_EQ(textOf(bare, QLatin1String(box)), QString()) << box;
    EXPECT_EQ(textOf(bare, QStringLiteral("GruzoPoluchatel")), QStringLiteral("Partner р/с  в  МФО  ОКПО  код  лiцензия №  вiд  наряд № "));
}

TEST_P(TransportWaybillFormTest, TheFirstPageFillsTheBlanksBoxesAsItsReviewedPage)
{
    const report::ReportDocument& doc = waybill(m_store);
    ASSERT_EQ(doc.pages.size(), 1);
    // Landscape A4.
    EXPECT_NEAR(doc.pages.first().size.width(), 16838, 2);
    EXPECT_NEAR(doc.pages.first().size.height(), 11906, 2);
    struct Place {
        const char* control;
        double left, top;
    };
    const double lines = 7125;
    const double foot = 11906 - kBlankTop - 3120 - kBlankTop;
    const Place places[] = {
        {"date_utv", 3685, 2268},      {"Car", 8504, 2268},           {"dor_list_number", 13606, 2268}, {"Perevozchik", 3685, 2891},
        {"Voditel", 7087, 2891},       {"Vid_Perevozki", 13039, 2891}, {"Otpravitel", 3685, 3345},      {"Punkt_Otgruzki", 3685, 3742},
        {"GruzoPoluchatel", 3685, 4139}, {"Punkt_Razgruzki", 3685, 5216}, {"Prizep", 13606, 5783},      {"pos_number", 1474, lines},
        {"tovar_name", 2041, lines},   {"kol_pak", 6350, lines},      {"kol", 8334, lines},            {"cena_rozn", 10488, lines},
        {"summa", 11906, lines},       {"nds", 13039, lines},         {"summa_str", 4762, foot},       {"summa_nds", 3402, foot + 340},
        {"add_info", 11906, foot + 510}, {"dov_seria", 3402, foot + 1134}, {"dov_vidana", 3402, foot + 1474},
    };
    for (const Place& p : places) {
        const report::DisplayItem* item = doc.pages.first().find(QLatin1String(p.control));
        ASSERT_NE(item, nullptr) << p.control;
        EXPECT_NEAR(item->rect.left(), kBlankLeft + p.left, 2) << p.control;
        EXPECT_NEAR(item->rect.top(), kBlankTop + p.top, 2) << p.control;
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("waybill.pdf"));
    report::writePdf(doc, pdf);
    const report::test::RenderedPdf out = report::test::render(pdf);
    ASSERT_EQ(out.pages.size(), 1);
    EXPECT_GT(out.pages.first().width(), out.pages.first().height());
    report::test::expectReference(out.pages.first(), QStringLiteral("transport_waybill"), QStringLiteral("reports/forms/gui/references"));
    EXPECT_TRUE(report::test::inOrder(out.words, {"MAN", "RW-77", "Fast", "Freight", "Good", "Trade", "Partner", "Client", "Bank", "5", "Dock",
                                                  "Coffee", "83.33", "250.00", "50.00", "Three", "Hundred", "54.00", "Petr", "Buyer"}));
}

ORV_ON_BOTH_ENGINES(TransportWaybillFormTest);

} // namespace
} // namespace orv::test
