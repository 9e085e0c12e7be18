#include <QFontMetricsF>

#include "platform/report/text_box.h"
#include "reports/forms/gui/printed_forms_fixture.h"
#include "reports/reviewed_page.h"

namespace orv::test {
namespace {

constexpr int kTorg12Report = 5;
constexpr int kTorg12Variant = 13;

class Torg12FormTest : public PrintedFormsTest {
protected:
    void SetUp() override
    {
        PrintedFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Coffee at 100 (VAT 20 %), 2 kg a unit, in five places; tea at 12; a returnable crate at
        // 1.50 carries no VAT. The client has requisites but no bank.
        m_coffee = goods(QStringLiteral("Coffee"), {{QStringLiteral("ves"), 2}});
        m_stock[m_department][m_coffee] = stocked(m_department, m_coffee, 100);
        m_stock[m_kiosk][m_coffee] = stocked(m_kiosk, m_coffee, 100);
        db().execute(QStringLiteral("update point set address='9 Side St', telefon='555-77', okpo='8800' where point_number=?"), {m_partner});
        m_store = sale(m_department, QStringLiteral("T-1"),
                       {{m_coffee, 3, {{QStringLiteral("kol_pak"), 5}, {QStringLiteral("kol_in_pak"), 0.6}}}, {m_tea, 2, {}}, {m_crate, 2, {}}},
                       {{QStringLiteral("osn"), QStringLiteral("Contract 5")}});
        m_kioskSale = sale(m_kiosk, QStringLiteral("K-1"), {{m_coffee, 1, {}}});
    }

    const report::ReportDocument& torg12(const QString& condition, bool second = false)
    {
        return print(kTorg12Report, condition, kTorg12Variant, second);
    }
    static QString byDoc(int doc) { return QStringLiteral("nakl_number=%1").arg(doc); }

    int m_coffee = 0, m_store = 0, m_kioskSale = 0;
};

TEST_P(Torg12FormTest, TheLineTableTotalsAndWordsFollowTheRunsCurrency)
{
    struct Case {
        const char* what;
        bool second;
        bool vatInPrice;
        QStringList netPrices, netAmounts, rates, vat, gross;
        QString netTotal, vatTotal, grossTotal, words;
    };
    const Case cases[] = {
        {"national: 100 at 20 % is 83.33 net, three give 249.99 and a VAT of 50.01; the crate has none", false, true,
         {"83.33", "10.00", "1.50"}, {"249.99", "20.00", "3.00"}, {"20%", "20%", "0%"}, {"50.01", "4.00", "0.00"},
         {"300.00", "24.00", "3.00"}, "272.99", "54.01", "327.00", "Three Hundred Twenty Seven rub. 00 kop."},
        // The note always shows net prices: the workstation's switch does not change it.
        {"the VAT switch off changes nothing", false, false, {"83.33", "10.00", "1.50"}, {"249.99", "20.00", "3.00"}, {"20%", "20%", "0%"},
         {"50.01", "4.00", "0.00"}, {"300.00", "24.00", "3.00"}, "272.99", "54.01", "327.00", "Three Hundred Twenty Seven rub. 00 kop."},
        {"second currency: lines, totals, words and names", true, true, {"8.33", "1.00", "0.15"}, {"24.99", "2.00", "0.30"},
         {"20%", "20%", "0%"}, {"5.01", "0.40", "0.00"}, {"30.00", "2.40", "0.30"}, "27.29", "5.41", "32.70", "Thirty Two USD 70 c."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLocalParam(ctx(), QStringLiteral("VATinPrice"), c.vatInPrice);
        const report::ReportDocument& doc = torg12(byDoc(m_store), c.second);
        // The head and the table take the first page, the foot with the signatures the second.
        ASSERT_EQ(doc.pages.size(), 2);
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("pos_number"))), "1 | 2 | 3");
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("Field18"))), "Coffee | Tea | Crate");
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("c_rozn"))), joined(c.netPrices));
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("summa"))), joined(c.netAmounts));
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("Field29"))), joined(c.rates));
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("Field30"))), joined(c.vat));
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("Field31"))), joined(c.gross));
        EXPECT_EQ(textOf(doc, QStringLiteral("summa_total")), c.netTotal);
        EXPECT_EQ(textOf(doc, QStringLiteral("summa3_all")), c.vatTotal);
        EXPECT_EQ(textOf(doc, QStringLiteral("Summa2_all")), c.grossTotal);
        EXPECT_EQ(textOf(doc, QStringLiteral("Field44")), c.words);
        // Places, gross weight (3 × 2 kg) and quantities, with their counts in capitals.
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("Field24"))), "5 | 0 | 0");
        EXPECT_EQ(textOf(doc, QStringLiteral("Field32")), QStringLiteral("5"));
        EXPECT_EQ(textOf(doc, QStringLiteral("Field33")), QStringLiteral("6.000"));
        EXPECT_EQ(textOf(doc, QStringLiteral("Field34")), QStringLiteral("7"));
        EXPECT_EQ(textOf(doc, QStringLiteral("Field39")), QStringLiteral("THREE"));
        EXPECT_EQ(textOf(doc, QStringLiteral("Field40")), QStringLiteral("SEVEN"));
        EXPECT_EQ(textOf(doc, QStringLiteral("Field41")), QStringLiteral("FIVE"));
        EXPECT_EQ(textOf(doc, QStringLiteral("Field42")), QStringLiteral("SIX"));
    }
}

TEST_P(Torg12FormTest, TheHeadNamesTheOwnFirmAndTheClientWithTheirRequisites)
{
    const report::ReportDocument& doc = torg12(byDoc(m_store));
    const QString own = QStringLiteral("Good Trade Ltd 1 Main St, тел.555-01, Р/С 4070 в First Bank, БИК 044");
    EXPECT_EQ(textOf(doc, QStringLiteral("NameMyFirmLabel")), own);
    EXPECT_EQ(textOf(doc, QStringLiteral("NameMyFirm2")), own);
    EXPECT_EQ(textOf(doc, QStringLiteral("MyOKPO")), QStringLiteral("1234"));
    // A client without a bank keeps the separators with nothing between them.
    const QString client = QStringLiteral("Partner 9 Side St, тел.555-77, Р/С  в , БИК ");
    EXPECT_EQ(textOf(doc, QStringLiteral("Field4")), client);
    EXPECT_EQ(textOf(doc, QStringLiteral("Field8")), client);
    EXPECT_EQ(textOf(doc, QStringLiteral("Field3")), QStringLiteral("8800"));
    EXPECT_EQ(textOf(doc, QStringLiteral("Field9")), QStringLiteral("Contract 5"));
    EXPECT_EQ(textOf(doc, QStringLiteral("Field15")), QStringLiteral("T-1"));
    EXPECT_EQ(textOf(doc, QStringLiteral("Label3")), QStringLiteral("0330212"));
    // Codes, transport papers, operation and signatures stay blank for the pen.
    for (const char* blank : {"Field2", "Field10", "Field11", "Field12", "Field13", "Field14", "Field38", "Field43", "Field46", "Field54"})
        EXPECT_EQ(textOf(doc, QLatin1String(blank)), QString()) << blank;
    // The fiscal set of the firm when the sale was posted as fiscal.
    db().execute(QStringLiteral("update nakl set fiscal_document=1 where nakl_number=?"), {m_store});
    EXPECT_TRUE(textOf(torg12(byDoc(m_store)), QStringLiteral("NameMyFirm2")).startsWith(QStringLiteral("Good Trade (fiscal) ")));
}

TEST_P(Torg12FormTest, EachDocumentOfARunHasItsOwnPageHeadNumberingAndTotals)
{
    SetLocalParam(ctx(), QStringLiteral("PageNumeration"), true);
    const report::ReportDocument& doc = torg12(QStringLiteral("nakl_number=%1 or nakl_number=%2").arg(m_store).arg(m_kioskSale));
    // Two pages a document: the kiosk's note starts the third with its own head.
    ASSERT_EQ(doc.pages.size(), 4);
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("Field15"))), "T-1 | K-1");
    EXPECT_EQ(doc.pages[2].find(QStringLiteral("Field15"))->text, QStringLiteral("K-1"));
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("pos_number"))), "1 | 2 | 3 | 1");
    EXPECT_EQ(doc.pages[2].findAll(QStringLiteral("pos_number")).size(), 1);
    // The kiosk pays no VAT: its coffee is net at its full price.
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("Summa2_all"))), "327.00 | 100.00");
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("summa3_all"))), "54.01 | 0.00");
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("Field39"))), "THREE | ONE");
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("Field44"))), "Three Hundred Twenty Seven rub. 00 kop. | One Hundred rub. 00 kop.");
    EXPECT_TRUE(textOf(doc, QStringLiteral("NameMyFirm2")).startsWith(QStringLiteral("Good Trade Ltd")));
    EXPECT_TRUE(textsOf(doc, QStringLiteral("NameMyFirm2")).value(1).startsWith(QStringLiteral("Kiosk")));
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("lblPage"))), "Страница | Страница | Страница | Страница");
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("txtPages"))), "4 | 4 | 4 | 4");
}

TEST_P(Torg12FormTest, AnAmountWithHalfAUnitIsSaidToTheCent)
{
    // 1234.50 with VAT: the words say 1234, the money name, 50 and the cent name.
    db().execute(QStringLiteral("update list set cena_rozn=1234.5, kol=1 where nakl_number=? and tovar_number=?"), {m_kioskSale, m_coffee});
    const report::ReportDocument& doc = torg12(byDoc(m_kioskSale));
    EXPECT_EQ(textOf(doc, QStringLiteral("Summa2_all")), QStringLiteral("1234.50"));
    EXPECT_TRUE(textOf(doc, QStringLiteral("Field44")).endsWith(QStringLiteral("Four rub. 50 kop."))) << textOf(doc, QStringLiteral("Field44")).toStdString();
}

TEST_P(Torg12FormTest, TheReportSqlGivesTheNotesColumnsOnEveryEngine)
{
    const QStringList rows = reportRows(kTorg12Report, m_store, {"doc_number", "client_name", "address", "telefon", "okpo", "tovar_name", "kol_pak",
                                                                 "ves", "tara", "kol", "c_rozn"});
    EXPECT_EQ(joined(rows), "T-1/Partner/9 Side St/555-77/8800/Coffee/5/2/0/3/100 | T-1/Partner/9 Side St/555-77/8800/Tea/0/0/0/2/12 | "
                            "T-1/Partner/9 Side St/555-77/8800/Crate/0/0/1/2/1.5");
}

TEST_P(Torg12FormTest, TheColumnsStandWhereTheFormHasThemAndTheDatePrintsAsStored)
{
    printFormsOnReviewedDay(ctx());
    const report::ReportDocument& doc = torg12(byDoc(m_store));
    ASSERT_FALSE(doc.pages.isEmpty());
    // Left and width of each of the fifteen columns, heading and line alike (twips from the
    // left margin of 800).
    struct Place {
        const char* cell;
        double left, width;
    };
    const Place places[] = {{"pos_number", 0, 709},  {"Field18", 709, 4322}, {"Field19", 5031, 709},  {"Field20", 5740, 709},
                            {"Field21", 6449, 708},  {"Field22", 7157, 709},  {"Field23", 7866, 780},  {"Field24", 8646, 637},
                            {"Field25", 9283, 780},  {"Field26", 10063, 709}, {"c_rozn", 10772, 850},  {"summa", 11622, 921},
                            {"Field29", 12543, 638}, {"Field30", 13181, 780}, {"Field31", 13961, 1559}};
    const report::ReportPage& page = doc.pages.first();
    for (int i = 0; i < int(std::size(places)); ++i) {
        const Place& p = places[i];
        SCOPED_TRACE(p.cell);
        const report::DisplayItem* cell = page.find(QLatin1String(p.cell));
        const report::DisplayItem* heading = page.find(QStringLiteral("Heading%1").arg(i + 1));
        ASSERT_TRUE(cell && heading);
        EXPECT_DOUBLE_EQ(cell->rect.left() - 800, p.left);
        EXPECT_DOUBLE_EQ(cell->rect.width(), p.width);
        EXPECT_DOUBLE_EQ(heading->rect.left() - 800, p.left);
        EXPECT_DOUBLE_EQ(heading->rect.width(), p.width);
    }
    // The VAT amount's heading is set a size larger than its neighbours, and shows whole.
    EXPECT_GE(page.find(QStringLiteral("Heading14"))->font.pixelSize(), page.find(QStringLiteral("Heading13"))->font.pixelSize());
    // The date of the note as stored, with its time of day: the form gives it no format.
    EXPECT_EQ(textOf(doc, QStringLiteral("Field16")), QStringLiteral("16 Mar 2026 10:00:00"));
}

// The blank's narrow columns keep their widths, and every heading over them shows whole: no word
// (nor the part of one before a break the blank makes, наиме-нование) wider than its column, no
// line below its box. Those that would not fit print smaller; the others keep the layout's size.
TEST_P(Torg12FormTest, EveryHeadingOfTheBlankShowsWholeInItsColumn)
{
    const report::ReportDocument& doc = torg12(byDoc(m_store));
    ASSERT_FALSE(doc.pages.isEmpty());
    const report::ReportPage& page = doc.pages.first();
    int shown = 0;
    for (const report::DisplayItem& item : page.items) {
        if (!item.control.startsWith(QLatin1String("Heading")) && !item.control.startsWith(QLatin1String("Over")))
            continue;
        SCOPED_TRACE(item.control.toStdString() + " " + item.text.toStdString());
        ++shown;
        const QFontMetricsF metrics(item.font);
        for (const QString& word : item.text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QStringList pieces = word.split(QChar::SoftHyphen);
            for (int i = 0; i < pieces.size(); ++i)
                EXPECT_LE(metrics.horizontalAdvance(i + 1 < pieces.size() ? pieces.at(i) + QLatin1Char('-') : pieces.at(i)),
                          item.rect.width() - 2 * report::kTextInsetX)
                    << pieces.at(i).toStdString();
        }
        EXPECT_LE(report::neededTextHeight(item.font, item.text, item.rect.width(), item.wordWrap), item.rect.height());
    }
    EXPECT_EQ(shown, 15 + 4);   // the fifteen columns and the four headings over two of them
    // A heading that fits keeps its 8.5 points.
    EXPECT_EQ(page.find(QStringLiteral("Heading2"))->font.pixelSize(), std::lround(8.5 * 20));
}

TEST_P(Torg12FormTest, TheNotePrintsLandscapeWithEveryWordReadable)
{
    printFormsOnReviewedDay(ctx());
    const report::ReportDocument& doc = torg12(byDoc(m_store));
    const report::test::RenderedPdf out = expectReviewedPages(doc, QStringLiteral("torg12"), formPages(), 2);
    ASSERT_EQ(out.pages.size(), 2);
    EXPECT_GT(out.pages.first().width(), out.pages.first().height());
    EXPECT_TRUE(report::test::inOrder(out.words, {"0330212", "Good", "Trade", "Ltd", "Partner", "Contract", "T-1", "Coffee", "83.33", "249.99",
                                                  "50.01", "300.00", "327.00", "THREE", "Three", "Hundred", "Twenty", "Seven"}));
}

ORV_ON_BOTH_ENGINES(Torg12FormTest);

} // namespace
} // namespace orv::test
