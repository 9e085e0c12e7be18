#include <QTemporaryDir>

#include "platform/report/gui/pdf_pages.h"
#include "platform/report/pdf_output.h"

#include "reports/forms/gui/printed_forms_fixture.h"

namespace orv::test {
namespace {

constexpr int kSalesInvoice = 5;
constexpr int kAccountingLayout = 9;

class SalesInvoice1CFormTest : public PrintedFormsTest {
protected:
    void SetUp() override
    {
        PrintedFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Tea at 12 (VAT 20 %: 10 net), milk at 3 (2.50 net), a returnable crate at 1.50 (no VAT).
        m_store = sale(m_department, QStringLiteral("A-1"), {{m_tea, 2, {}}, {m_milk, 3, {}}, {m_crate, 2, {}}},
                       {{QStringLiteral("osn"), QStringLiteral("Contract 5")}, {QStringLiteral("vid_plat"), QStringLiteral("Bank transfer")},
                        {QStringLiteral("prim"), QStringLiteral("Call before delivery")}});
        // The kiosk pays no VAT: its price is its net price.
        m_kioskSale = sale(m_kiosk, QStringLiteral("K-1"), {{m_tea, 1, {}}}, {{QStringLiteral("vid_plat"), QStringLiteral("Cash")}});
    }
    const report::ReportDocument& print1C(const QString& condition, std::optional<bool> second = std::nullopt)
    {
        return print(kSalesInvoice, condition, kAccountingLayout, second);
    }
    QString byDoc(int doc) const { return QStringLiteral("nakl_number=%1").arg(doc); }
    QString both() const { return QStringLiteral("nakl_number=%1 or nakl_number=%2").arg(m_store).arg(m_kioskSale); }

    int m_store = 0, m_kioskSale = 0;
};

TEST_P(SalesInvoice1CFormTest, EachDocumentHasItsSupplierBlockNumberingNetPricesTotalsTareAndWords)
{
    SetLocalParam(ctx(), QStringLiteral("PageNumeration"), true);
    const report::ReportDocument& doc = print1C(both());
    ASSERT_EQ(doc.pages.size(), 2);
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("doc_number"))), "A-1 | K-1");
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("pos_number"))), "1 | 2 | 3 | 1");
    // The supplier's requisites, each after its caption; the kiosk keeps none but its name.
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("name_firm"))), "Good Trade Ltd | Kiosk");
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("address"))), "Address: 1 Main St | Address: ");
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("telefon"))), "Phone No.: 555-01 | Phone No.: ");
    EXPECT_EQ(textOf(doc, QStringLiteral("inn")), QStringLiteral("Tax ID: 7701"));
    EXPECT_EQ(textOf(doc, QStringLiteral("svid")), QStringLiteral("Certificate: S-9"));
    EXPECT_EQ(textOf(doc, QStringLiteral("bank_account")), QStringLiteral("Account Number: 4070"));
    EXPECT_EQ(textOf(doc, QStringLiteral("bank_name")), QStringLiteral("Bank Name: First Bank"));
    EXPECT_EQ(textOf(doc, QStringLiteral("mfo")), QStringLiteral("MFO: 044"));
    // The client is receiver and payer; payment method and basis are the document's.
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("receiver"))), "Partner | Partner");
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("Field5"))), "Partner | Partner");
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("vid_plat"))), "Bank transfer | Cash");
    EXPECT_EQ(textOf(doc, QStringLiteral("Field2")), QStringLiteral("Contract 5"));
    // Prices and amounts without VAT: the crate and the kiosk's tea carry none.
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("c_rozn"))), "10.00 | 2.50 | 1.50 | 12.00");
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("SummaNoNDS"))), "20.00 | 7.50 | 3.00 | 12.00");
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("SummaNoNDSTotal"))), "30.50 | 12.00");
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("Label102"))), "VAT | VAT");
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("summa_nds"))), "5.50 | 0.00");
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("SummaTotal"))), "36.00 | 12.00");
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("summa_str"))), "Thirty Six rub. 00 kop. | Twelve rub. 00 kop.");
    // The store's crate in the tare block; the kiosk's invoice has none.
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("summa_rozn"))), "3.00");
    // The note travels with the data and never prints.
    EXPECT_TRUE(textsOf(doc, QStringLiteral("Field4")).isEmpty());
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("txtPage"))), "1 | 2");

    // A fiscal document names the fiscal firm; tax ID and certificate stay the same.
    db().execute(QStringLiteral("update nakl set fiscal_document=1 where nakl_number=?"), {m_store});
    SetLocalParam(ctx(), QStringLiteral("SITareVisible"), false);
    const report::ReportDocument& fiscal = print1C(byDoc(m_store));
    EXPECT_EQ(textOf(fiscal, QStringLiteral("name_firm")), QStringLiteral("Good Trade (fiscal)"));
    EXPECT_EQ(textOf(fiscal, QStringLiteral("inn")), QStringLiteral("Tax ID: 7701"));
    // Without the tare switch the tare block is gone, the totals stay.
    EXPECT_TRUE(textsOf(fiscal, QStringLiteral("summa_rozn")).isEmpty());
    EXPECT_EQ(textOf(fiscal, QStringLiteral("SummaTotal")), QStringLiteral("36.00"));
}

TEST_P(SalesInvoice1CFormTest, TheTotalInWordsSaysTheTotalWithVatInTheRunsCurrency)
{
    // 1234.50 at the kiosk: 77 teas, 100 milks and 7 crates.
    const int big = sale(m_kiosk, QStringLiteral("K-2"), {{m_tea, 77, {}}, {m_milk, 100, {}}, {m_crate, 7, {}}});
    struct Case {
        const char* what;
        int doc;
        bool second;
        QString moneyName;   // the global parameter; empty: missing
        QString total, vat, words, tarePrice;
    };
    const Case cases[] = {
        {"the hundredths of 1234.5 print as 50", big, false, "", "1,234.50", "0.00", "One Thousand Two Hundred Thirty Four rub. 50 kop.", "1.50"},
        {"the national name set", big, false, "грн.", "1,234.50", "0.00", "One Thousand Two Hundred Thirty Four грн. 50 kop.", "1.50"},
        {"the second currency names USD and c., the tare in it too", m_store, true, "грн.", "3.60", "0.55", "Three USD 60 c.", "0.15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setMoneyName(c.moneyName);
        const report::ReportDocument& doc = print1C(byDoc(c.doc), c.second);
        EXPECT_EQ(textOf(doc, QStringLiteral("SummaTotal")).toStdString(), c.total.toStdString());
        EXPECT_EQ(textOf(doc, QStringLiteral("summa_nds")).toStdString(), c.vat.toStdString());
        EXPECT_EQ(textOf(doc, QStringLiteral("summa_str")).toStdString(), c.words.toStdString());
        EXPECT_EQ(textOf(doc, QStringLiteral("cena_rozn")).toStdString(), c.tarePrice.toStdString());
    }
}

TEST_P(SalesInvoice1CFormTest, TheInvoicePrintsAsItsReviewedPageWithTheTotalsRightAligned)
{
    // A fixed date, so that the page is the same on every day.
    db().execute(QStringLiteral("update nakl set date_utv=? where nakl_number=?"), {QDateTime(QDate(2026, 3, 5), QTime(10, 0)), m_store});
    const report::ReportDocument& doc = print1C(byDoc(m_store));
    ASSERT_EQ(doc.pages.size(), 1);
    // Each total stands one pixel in from its caption, its right edge under the amount column.
    const report::ReportPage& page = doc.pages.first();
    for (const auto& [caption, total] : {std::pair{"Label111", "SummaNoNDSTotal"}, {"Label102", "summa_nds"}, {"Label121", "SummaTotal"}}) {
        SCOPED_TRACE(total);
        const report::DisplayItem* l = page.find(QLatin1String(caption));
        const report::DisplayItem* t = page.find(QLatin1String(total));
        const report::DisplayItem* column = page.find(QStringLiteral("Summa_label"));
        ASSERT_TRUE(l && t && column);
        EXPECT_DOUBLE_EQ(t->rect.left() - l->rect.right(), 15);
        EXPECT_DOUBLE_EQ(t->rect.right(), column->rect.right());
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("invoice_1c.pdf"));
    report::writePdf(doc, pdf);
    const report::test::RenderedPdf out = report::test::render(pdf);
    ASSERT_EQ(out.pages.size(), 1);
    report::test::expectReference(out.pages.first(), QStringLiteral("sales_invoice_1c"), QStringLiteral("reports/forms/gui/references"));
    EXPECT_TRUE(report::test::inOrder(out.words, {"Supplier", "Good", "Trade", "Ltd", "Receiver", "Partner", "Payer", "Partner", "A-1", "05",
                                                  "March", "2026", "Bank", "transfer", "Contract", "Tea", "Milk", "Crate", "30.50", "5.50",
                                                  "36.00", "Returnable", "Thirty", "Six"}));
}

ORV_ON_BOTH_ENGINES(SalesInvoice1CFormTest);

} // namespace
} // namespace orv::test
