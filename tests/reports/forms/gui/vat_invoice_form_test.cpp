/*
 * Prints report 31 from stored sales and checks the text of its named controls, its split into
 * pages, the rows of its query and the rendered PDF. The set-up stores three sales before a test
 * runs; the test then sets whether prices hold VAT, prints by document number and reads the
 * controls back by name. Settings outlive a print, so a test that depends on one writes it before
 * it prints. The sums are chosen so that tare, expenses and rounding show up as different figures.
 */
#include "reports/forms/gui/printed_forms_fixture.h"
#include "reports/reviewed_page.h"

namespace orv::test {
namespace {

constexpr int kVatInvoiceReport = 31;

class VatInvoiceFormTest : public PrintedFormsTest {
protected:
    // Runs after the base set-up, whose goods, departments and stock the sales here are made from.
    void SetUp() override
    {
        PrintedFormsTest::SetUp();
        // A skip or a fatal failure in the base set-up returns only from that function, so it has
        // to be asked for here before more rows are written.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Tea at 12 (10 net), milk at 3 (2.50 net), a returnable crate at 1.50; expenses of 4
        // (0.40 in the second currency). Coffee at 100 is 83.333... net.
        m_store = sale(m_department, QStringLiteral("A-1"), {{m_tea, 2, {}}, {m_milk, 3, {}}, {m_crate, 2, {}}},
                       {{QStringLiteral("osn"), QStringLiteral("Contract 5")}, {QStringLiteral("nakl_rash"), 4}, {QStringLiteral("nakl_rash_dol"), 0.4}});
        m_coffee = goods(QStringLiteral("Coffee"));
        // Coffee is new goods, so it gets a stock row at 100 in the department before it is sold.
        m_stock[m_department][m_coffee] = stocked(m_department, m_coffee, 100);
        m_coffeeSale = sale(m_department, QStringLiteral("C-1"), {{m_coffee, 3, {}}});
        m_kioskSale = sale(m_kiosk, QStringLiteral("K-1"), {{m_tea, 1, {}}});
    }
    // The run's condition for one document; a run of several joins such terms with "or".
    static QString byDoc(int doc) { return QStringLiteral("nakl_number=%1").arg(doc); }

    int m_store = 0, m_coffee = 0, m_coffeeSale = 0, m_kioskSale = 0;
};

TEST_P(VatInvoiceFormTest, TheVatSwitchAndTheCurrencyShapeLinesTotalsAndWords)
{
    // One print with the texts it must give. Tea and milk at 20 % carry a VAT of 4.00 + 1.50 =
    // 5.50 in both price modes, while the crate keeps its 1.50, so the total is 24 + 9 + 3 = 36.00
    // with VAT and 20 + 7.50 + 3 = 30.50 without.
    struct Case {
        const char* what;
        bool second;
        bool vatInPrice;
        QStringList headings, prices, amounts;
        QString totalCaption, total, vatCaption, vat, invoiceTotal, words;
    };
    const QStringList gross{"No.", "Description", "Unit", "Quantity", "Price", "Amount"};
    const QStringList net{"No.", "Description", "Unit", "Quantity", "Price without VAT", "Amount without VAT"};
    // The invoice total leaves the tare out and adds the expenses: 24 + 9 + 4.
    const Case cases[] = {
        {"prices with VAT", false, true, gross, {"12.00", "3.00", "1.50"}, {"24.00", "9.00", "3.00"}, "Total", "36.00", "Including VAT", "5.50", "37.00",
         "Thirty Seven rub. 00 kop."},
        {"prices without VAT", false, false, net, {"10.00", "2.50", "1.50"}, {"20.00", "7.50", "3.00"}, "Total without VAT", "30.50", "VAT", "5.50",
         "37.00", "Thirty Seven rub. 00 kop."},
        {"the second currency: the invoice total and its words too", true, true, gross, {"1.20", "0.30", "0.15"}, {"2.40", "0.90", "0.30"}, "Total",
         "3.60", "Including VAT", "0.55", "3.70", "Three USD 70 c."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written in every case before the print, as the value left by the case before would
        // otherwise shape this one.
        SetLocalParam(ctx(), QStringLiteral("VATinPrice"), c.vatInPrice);
        // No variant is named. In the second currency the amounts are a tenth: 2.40 + 0.90 of
        // goods and 0.40 of expenses make the 3.70.
        const report::ReportDocument& doc = print(kVatInvoiceReport, byDoc(m_store), std::nullopt, c.second);
        EXPECT_EQ(joined(leftToRight(doc, {"Label96", "tovar_name_label", "izmer_name_label", "kol_label", "c_rozn_label", "Summa_label"})),
                  joined(c.headings));
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("pos_number"))), "1 | 2 | 3");
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("c_rozn"))), joined(c.prices));
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("Summa"))), joined(c.amounts));
        EXPECT_EQ(textOf(doc, QStringLiteral("Label111")), c.totalCaption);
        EXPECT_EQ(textOf(doc, QStringLiteral("summa_total")), c.total);
        EXPECT_EQ(textOf(doc, QStringLiteral("Label102")), c.vatCaption);
        EXPECT_EQ(textOf(doc, QStringLiteral("summa_nds")), c.vat);
        EXPECT_EQ(textOf(doc, QStringLiteral("summa4")), c.invoiceTotal);
        EXPECT_EQ(textOf(doc, QStringLiteral("summa_str")), c.words);
    }
}

TEST_P(VatInvoiceFormTest, TheFirmsFiscalRequisitesHeadTheInvoiceAndNetPricesAreNotRounded)
{
    // Net prices are asked for, so that the price column shows the endless fraction 83.333...
    SetLocalParam(ctx(), QStringLiteral("VATinPrice"), false);
    const report::ReportDocument& doc = print(kVatInvoiceReport, byDoc(m_coffeeSale));
    EXPECT_EQ(textOf(doc, QStringLiteral("name_firm")), QStringLiteral("Good Trade (fiscal)"));
    EXPECT_EQ(textOf(doc, QStringLiteral("inn")), QStringLiteral("7701"));
    EXPECT_EQ(textOf(doc, QStringLiteral("bank_account")), QStringLiteral("4070"));
    EXPECT_EQ(textOf(doc, QStringLiteral("okpo")), QStringLiteral("1234"));
    EXPECT_EQ(textOf(doc, QStringLiteral("receiver")), QStringLiteral("Partner"));
    EXPECT_EQ(textOf(doc, QStringLiteral("Field3")), QStringLiteral("Partner"));
    // 100 at 20 % prints 83.33, but three of them are 250.00 net with a VAT of 50.00.
    EXPECT_EQ(textOf(doc, QStringLiteral("c_rozn")), QStringLiteral("83.33"));
    // Multiplying the printed price would give 3 * 83.33 = 249.99 and leave 50.01 for the VAT;
    // 250.00 shows that the unrounded price was used.
    EXPECT_EQ(textOf(doc, QStringLiteral("Summa")), QStringLiteral("250.00"));
    EXPECT_EQ(textOf(doc, QStringLiteral("summa_nds")), QStringLiteral("50.00"));
    EXPECT_EQ(textOf(doc, QStringLiteral("summa4")), QStringLiteral("300.00"));
}

TEST_P(VatInvoiceFormTest, EachDocumentOfARunIsAnInvoiceOfItsOwnOnItsOwnPage)
{
    const report::ReportDocument& doc = print(kVatInvoiceReport, QStringLiteral("nakl_number=%1 or nakl_number=%2").arg(m_store).arg(m_kioskSale));
    // Fatal on failure, because the second page is indexed right below.
    ASSERT_EQ(doc.pages.size(), 2);
    EXPECT_EQ(doc.pages[1].find(QStringLiteral("doc_number"))->text, QStringLiteral("K-1"));
    // Line numbers start again at 1 on the second invoice, and the totals below do not carry over
    // from the first: the kiosk's one tea is 12.00, not 48.00.
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("pos_number"))), "1 | 2 | 3 | 1");
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("summa_total"))), "36.00 | 12.00");
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("summa4"))), "37.00 | 12.00");
    // The kiosk pays no VAT: "No VAT" in bold and no amount.
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("Label102"))), "Including VAT | No VAT");
    // Two invoices but a single amount, which is the store's.
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("summa_nds"))), "5.50");
    EXPECT_TRUE(doc.pages[1].find(QStringLiteral("Label102"))->font.bold());
    EXPECT_FALSE(doc.pages[0].find(QStringLiteral("Label102"))->font.bold());
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("summa_str"))), "Thirty Seven rub. 00 kop. | Twelve rub. 00 kop.");
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("name_firm"))), "Good Trade (fiscal) | Kiosk");
}

TEST_P(VatInvoiceFormTest, TheReportSqlGivesTheSameLinesOnEveryEngine)
{
    // The rows hold the price as it was sold, 12 and not 10, and mark only the crate as tare (1);
    // the net prices are worked out after the query.
    EXPECT_EQ(joined(reportRows(kVatInvoiceReport, m_store, {"doc_number", "client_name", "osn", "tovar_name", "izmer_name", "tara", "kol", "c_rozn"})),
              "A-1/Partner/Contract 5/Tea/pcs/0/2/12 | A-1/Partner/Contract 5/Milk/pcs/0/3/3 | A-1/Partner/Contract 5/Crate/pcs/1/2/1.5");
}

TEST_P(VatInvoiceFormTest, TheInvoicePrintsAsItsReviewedPage)
{
    // The day is set before the print, so that the page compares equal to its reviewed picture
    // whenever the test runs.
    printFormsOnReviewedDay(ctx());
    const report::test::RenderedPdf out = expectReviewedPages(print(kVatInvoiceReport, byDoc(m_store)), QStringLiteral("vat_invoice"), formPages());
    // The words have to come in this order, though others may stand between them, such as the
    // amounts between the goods and the totals.
    EXPECT_TRUE(report::test::inOrder(out.words, {"Good", "Trade", "(fiscal)", "7701", "A-1", "16", "March", "2026", "Partner", "Contract", "5", "Tea",
                                                  "Milk", "Crate", "36.00", "5.50", "37.00", "Thirty", "Seven"}));
}

ORV_ON_BOTH_ENGINES(VatInvoiceFormTest);

} // namespace
} // namespace orv::test
