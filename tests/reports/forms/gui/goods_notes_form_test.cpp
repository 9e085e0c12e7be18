#include <QTemporaryDir>

#include "posting/waybills/receipt_approval.h"
#include "posting/waybills/transfer.h"
#include "session/global_params.h"

#include "reports/forms/gui/printed_forms_fixture.h"
#include "platform/report/gui/pdf_pages.h"
#include "platform/report/pdf_output.h"
#include "reports/reviewed_page.h"

namespace orv::test {
namespace {

constexpr int kPurchaseInvoiceReport = 3;
constexpr int kTransferNoteReport = 4;

const QStringList kGoodsNoteHeadings{QStringLiteral("Label96"),          QStringLiteral("kat_name_label"), QStringLiteral("tovar_name_label"),
                            QStringLiteral("izmer_name_label"), QStringLiteral("c_opt_label"),    QStringLiteral("serial_number_label"),
                            QStringLiteral("kol_pak_label"),    QStringLiteral("kol_in_pak_label"), QStringLiteral("kol_label"),
                            QStringLiteral("c_rozn_label"),     QStringLiteral("Summa_label")};

struct NoteCase {
    const char* what;
    int variant;
    bool second;
    bool vatInPrice;
    QStringList headings, prices, amounts;
    QString wholesaleTotal, total, vat, words;
};

// A purchase invoice from the partner and transfer notes between the store (a VAT payer) and
// the kiosk (none), approved by their own postings.
class GoodsNotesFormTest : public PrintedFormsTest {
protected:
    void SetUp() override
    {
        PrintedFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Second-currency prices are a tenth of the national ones, at the system's rate.
        SetORVParam(ctx(), QStringLiteral("current_kurs"), ParamDouble, 10.0);
        m_receipt = receipt(m_department, QStringLiteral("P-1"), {{m_tea, 10, 12}, {m_crate, 4, 1.5}});
        m_kioskReceipt = receipt(m_kiosk, QStringLiteral("P-2"), {{m_tea, 1, 12}});
        m_transfer = transfer(m_department, m_kiosk, QStringLiteral("G-1"),
                              {{m_tea, 2, {{QStringLiteral("serial_number"), QStringLiteral("SN-1")}, {QStringLiteral("kol_pak"), 1}, {QStringLiteral("kol_in_pak"), 2}}},
                               {m_milk, 3, {{QStringLiteral("kol_pak"), 2}}},
                               {m_crate, 2, {}}});
        insert(QStringLiteral("nakl_prop"), QStringLiteral("nakl_prop_number"),
               {{QStringLiteral("nakl_number"), m_transfer}, {QStringLiteral("property_name"), QStringLiteral("Driver")},
                {QStringLiteral("property_value"), QStringLiteral("Ivan")}});
        m_kioskTransfer = transfer(m_kiosk, m_department, QStringLiteral("G-2"), {{m_tea, 1, {}}});
    }

    struct Line {
        int item;
        double kol;
        double price;
    };
    int receipt(int point, const QString& number, const QList<Line>& lines)
    {
        const int doc = document(DocType::PurchaseInvoice, {{QStringLiteral("point1_number"), point}, {QStringLiteral("point2_number"), m_partner},
                                                            {QStringLiteral("doc_number"), number}, {QStringLiteral("osn"), QStringLiteral("Order 9")},
                                                            {QStringLiteral("dov_number"), QStringLiteral("D-77")}, {QStringLiteral("kurs"), 10.0}});
        for (const Line& l : lines)
            line(doc, l.item, l.kol, l.price,
                 {{QStringLiteral("cena_opt"), l.price / 2}, {QStringLiteral("cena_opt_dol"), l.price / 20}, {QStringLiteral("cena_dol"), l.price / 10},
                  {QStringLiteral("cena_zak"), l.price / 2}, {QStringLiteral("cena_zak_dol"), l.price / 20}, {QStringLiteral("tara"), l.item == m_crate ? 1 : 0}});
        ui().clear();
        EXPECT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("NaklPrihodUtv"), [&] { return NaklPrihodUtv(ctx(), {doc, m_user, false, false}); }))
            << said();
        return doc;
    }
    // A transfer of the lines from the sender's stock at its prices.
    int transfer(int from, int to, const QString& number, const QList<Sold>& lines)
    {
        const int doc = document(DocType::TransferIssue, {{QStringLiteral("point1_number"), from}, {QStringLiteral("point2_number"), to},
                                                          {QStringLiteral("doc_number"), number}, {QStringLiteral("agent_number"), m_agent},
                                                          {QStringLiteral("kurs"), 10.0}});
        for (const Sold& s : lines) {
            const int reestr = m_stock[from][s.item];
            const double price = field(QStringLiteral("reestr"), QStringLiteral("reestr_number"), reestr, QStringLiteral("cena_rozn")).toDouble();
            QVariantMap v{{QStringLiteral("reestr_number"), reestr}, {QStringLiteral("cena_opt"), price / 2}, {QStringLiteral("cena_opt_dol"), price / 20},
                          {QStringLiteral("cena_dol"), price / 10}, {QStringLiteral("tara"), s.item == m_crate ? 1 : 0}};
            for (auto it = s.more.cbegin(); it != s.more.cend(); ++it)
                v.insert(it.key(), it.value());
            line(doc, s.item, s.kol, price, v);
        }
        ui().clear();
        EXPECT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("NaklPeredUtv"), [&] { return NaklPeredUtv(ctx(), {doc, m_user, false, false}); }))
            << said();
        return doc;
    }
    static QString byDoc(int doc) { return QStringLiteral("nakl_number=%1").arg(doc); }
    static void expectNote(const report::ReportDocument& doc, const NoteCase& c, const char* wholesaleControl)
    {
        EXPECT_EQ(joined(leftToRight(doc, kGoodsNoteHeadings)), joined(c.headings));
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("c_rozn"))), joined(c.prices));
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("Summa"))), joined(c.amounts));
        EXPECT_EQ(textOf(doc, QLatin1String(wholesaleControl)), c.wholesaleTotal);
        EXPECT_EQ(textOf(doc, QStringLiteral("summa_total")), c.total);
        EXPECT_EQ(textOf(doc, QStringLiteral("Label102")), QStringLiteral("Including VAT"));
        EXPECT_EQ(textOf(doc, QStringLiteral("summa_nds")), c.vat);
        EXPECT_EQ(textOf(doc, QStringLiteral("summa_str")), c.words);
    }
    static QString both(int a, int b) { return QStringLiteral("nakl_number=%1 or nakl_number=%2").arg(a).arg(b); }

    int m_receipt = 0, m_kioskReceipt = 0, m_transfer = 0, m_kioskTransfer = 0;
};

TEST_P(GoodsNotesFormTest, TheTransferNotesVariantCurrencyAndVatSwitchShapeItsTableTotalsAndWords)
{
    const QStringList basic{"No.", "Description", "Unit", "Boxes", "In a box", "Quantity", "Price", "Amount"};
    const NoteCase cases[] = {
        {"variant 0: neither category nor wholesale price", 0, false, true, basic, {"12.00", "3.00", "1.50"}, {"24.00", "9.00", "3.00"}, "", "36.00",
         "5.50", "Thirty Six rub. 00 kop."},
        {"net prices: the total stays gross, the VAT is what it includes", 0, false, false, basic, {"10.00", "2.50", "1.50"},
         {"20.00", "7.50", "3.00"}, "", "36.00", "5.50", "Thirty Six rub. 00 kop."},
        {"variant 1: the wholesale price and its total", 1, false, true,
         {"No.", "Description", "Unit", "Wholesale", "Boxes", "In a box", "Quantity", "Price", "Amount"}, {"12.00", "3.00", "1.50"},
         {"24.00", "9.00", "3.00"}, "18.00", "36.00", "5.50", "Thirty Six rub. 00 kop."},
        {"variant 3 in the second currency: every amount, the words and their names", 3, true, true,
         {"No.", "Category", "Description", "Unit", "Wholesale", "Boxes", "In a box", "Quantity", "Price", "Amount"}, {"1.20", "0.30", "0.15"},
         {"2.40", "0.90", "0.30"}, "1.80", "3.60", "0.55", "Three USD 60 c."},
        {"variant 4: serial numbers in place of the packs", 4, false, true,
         {"No.", "Category", "Description", "Unit", "Serial Number", "Quantity", "Price", "Amount"}, {"12.00", "3.00", "1.50"},
         {"24.00", "9.00", "3.00"}, "", "36.00", "5.50", "Thirty Six rub. 00 kop."},
    };
    for (const NoteCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetLocalParam(ctx(), QStringLiteral("VATinPrice"), c.vatInPrice);
        const report::ReportDocument& doc = print(kTransferNoteReport, byDoc(m_transfer), c.variant, c.second);
        expectNote(doc, c, "Field11");
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("serial_number"))), c.variant == 4 ? "SN-1 |  | " : "");
        EXPECT_EQ(textOf(doc, QStringLiteral("Field10")), c.variant == 4 ? QString() : QStringLiteral("3"));
    }
    // The goods name takes the room of the hidden columns.
    const report::ReportDocument& plain = print(kTransferNoteReport, byDoc(m_transfer), 0);
    const report::DisplayItem* name = plain.pages.first().find(QStringLiteral("tovar_name"));
    ASSERT_TRUE(name);
    EXPECT_DOUBLE_EQ(name->rect.left() - plain.pages.first().find(QStringLiteral("pos_number"))->rect.left(), 567);
    EXPECT_DOUBLE_EQ(name->rect.width(), 2693 + 1559 + 850);
}

TEST_P(GoodsNotesFormTest, ThePurchaseInvoicesVariantCurrencyAndVatSwitchShapeItsTableTotalsAndWords)
{
    const QStringList basic{"No.", "Description", "Unit", "Quantity", "Price", "Amount"};
    const NoteCase cases[] = {
        {"variant 0", 0, false, true, basic, {"12.00", "1.50"}, {"120.00", "6.00"}, "", "126.00", "20.00", "One Hundred Twenty Six rub. 00 kop."},
        {"net prices: the total stays gross", 0, false, false, basic, {"10.00", "1.50"}, {"100.00", "6.00"}, "", "126.00", "20.00",
         "One Hundred Twenty Six rub. 00 kop."},
        {"variant 3 in the second currency", 3, true, true, {"No.", "Category", "Description", "Unit", "Quantity", "Wholesale", "Price", "Amount"},
         {"1.20", "0.15"}, {"12.00", "0.60"}, "6.30", "12.60", "2.00", "Twelve USD 60 c."},
        {"variant 1: wholesale price, no category", 1, false, true, {"No.", "Description", "Unit", "Quantity", "Wholesale", "Price", "Amount"},
         {"12.00", "1.50"}, {"120.00", "6.00"}, "63.00", "126.00", "20.00", "One Hundred Twenty Six rub. 00 kop."},
    };
    for (const NoteCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetLocalParam(ctx(), QStringLiteral("VATinPrice"), c.vatInPrice);
        const report::ReportDocument& doc = print(kPurchaseInvoiceReport, byDoc(m_receipt), c.variant, c.second);
        expectNote(doc, c, "SummaOpt");
        EXPECT_EQ(textOf(doc, QStringLiteral("supplier")), QStringLiteral("Partner"));
        EXPECT_EQ(textOf(doc, QStringLiteral("name_firm")), QStringLiteral("Good Trade Ltd"));
        EXPECT_EQ(textOf(doc, QStringLiteral("Field2")), QStringLiteral("Order 9"));
        EXPECT_EQ(textOf(doc, QStringLiteral("Field5")), QStringLiteral("D-77"));
    }
    // Without the wholesale price the quantity moves right into its room.
    const report::ReportDocument& plain = print(kPurchaseInvoiceReport, byDoc(m_receipt), 0);
    const report::DisplayItem* kol = plain.pages.first().find(QStringLiteral("kol"));
    ASSERT_TRUE(kol);
    EXPECT_DOUBLE_EQ(kol->rect.left() - plain.pages.first().find(QStringLiteral("pos_number"))->rect.left(), 6900);
}

TEST_P(GoodsNotesFormTest, EachDocumentOfARunHasItsOwnNumberingTotalsVatLineAndProperties)
{
    struct Case {
        const char* what;
        int report;
        QString condition;
        QStringList docNumbers, positions, totals, vat, words, properties, firms;
    };
    const Case cases[] = {
        {"two transfer notes: the kiosk's has no VAT and no properties", kTransferNoteReport, both(m_transfer, m_kioskTransfer), {"G-1", "G-2"},
         {"1", "2", "3", "1"}, {"36.00", "12.00"}, {"5.50"}, {"Thirty Six rub. 00 kop.", "Twelve rub. 00 kop."}, {"Driver"},
         {"Good Trade Ltd", "Kiosk"}},
        {"two purchase invoices: the kiosk's has no VAT", kPurchaseInvoiceReport, both(m_receipt, m_kioskReceipt), {"P-1", "P-2"}, {"1", "2", "1"},
         {"126.00", "12.00"}, {"20.00"}, {"One Hundred Twenty Six rub. 00 kop.", "Twelve rub. 00 kop."}, {}, {"Good Trade Ltd", "Kiosk"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const report::ReportDocument& doc = print(c.report, c.condition, 3);
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("doc_number"))), joined(c.docNumbers));
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("pos_number"))), joined(c.positions));
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("summa_total"))), joined(c.totals));
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("summa_nds"))), joined(c.vat));
        EXPECT_EQ(textsOf(doc, QStringLiteral("Label102")).size(), c.vat.size());
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("summa_str"))), joined(c.words));
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("Field3"))), joined(c.properties));
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("name_firm"))), joined(c.firms));
    }
}

TEST_P(GoodsNotesFormTest, TheReportSqlGivesTheSameLinesOnEveryEngine)
{
    const QStringList columns{"doc_number", "client_name", "agent_name", "name_firm", "kat_name", "tovar_name", "izmer_name", "tara", "kol",
                              "kol_pak", "serial_number", "c_rozn", "dov_number"};
    EXPECT_EQ(joined(reportRows(kTransferNoteReport, m_transfer, columns)),
              "G-1/Kiosk/Agent Smith/Store/Drinks/Tea/pcs/0/2/1/SN-1/12/ | G-1/Kiosk/Agent Smith/Store/Drinks/Milk/pcs/0/3/2//3/ | "
              "G-1/Kiosk/Agent Smith/Store/Drinks/Crate/pcs/1/2/0//1.5/");
    EXPECT_EQ(joined(reportRows(kPurchaseInvoiceReport, m_receipt, columns)),
              "P-1/Partner//Store/Drinks/Tea/pcs/0/10/0//12/D-77 | P-1/Partner//Store/Drinks/Crate/pcs/1/4/0//1.5/D-77");
}

TEST_P(GoodsNotesFormTest, BothNotesPrintAsTheirReviewedPagesWithEveryColumn)
{
    // Variant 3 prints every column the notes have: the category and the wholesale price too.
    printFormsOnReviewedDay(ctx());
    const report::test::RenderedPdf receipt =
        expectReviewedPages(print(kPurchaseInvoiceReport, byDoc(m_receipt), 3), QStringLiteral("purchase_invoice"), formPages());
    EXPECT_TRUE(report::test::inOrder(receipt.words, {"Partner", "P-1", "16", "March", "2026", "Good", "Trade", "Ltd", "Order", "9", "Drinks", "Tea",
                                                      "Crate", "63.00", "126.00", "20.00", "One", "Hundred", "Twenty", "Six", "D-77"}));
    const report::test::RenderedPdf note =
        expectReviewedPages(print(kTransferNoteReport, byDoc(m_transfer), 3), QStringLiteral("transfer_note"), formPages());
    EXPECT_TRUE(report::test::inOrder(note.words, {"Good", "Trade", "Ltd", "G-1", "16", "March", "2026", "Kiosk", "Agent", "Smith", "Driver", "Ivan",
                                                   "Drinks", "Tea", "Milk", "Crate", "18.00", "36.00", "5.50", "Thirty", "Six"}));
}

// The captions beside the date, the receiver and the basis: on the purchase invoice they start
// at the left edge as the supplier's caption does; on the transfer note they end at the edge of
// their fields. Read from the printed page.
TEST_P(GoodsNotesFormTest, TheHeaderCaptionsOfEachNoteSitWhereItsLayoutPutsThem)
{
    struct Case {
        const char* what;
        int report;
        int doc;
        bool right;
    };
    const QList<Case> cases{{"purchase invoice: left", kPurchaseInvoiceReport, m_receipt, false},
                            {"transfer note: right", kTransferNoteReport, m_transfer, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("note.pdf"));
        report::writePdf(print(c.report, byDoc(c.doc), 0), pdf);
        const QList<report::test::WordBox> words = report::test::wordBoxes(pdf);
        ASSERT_FALSE(words.isEmpty());
        // The page's left edge: where the leftmost word starts.
        double edge = words.first().left;
        for (const report::test::WordBox& w : words)
            edge = std::min(edge, w.left);
        // "osn" prints as its English word.
        for (const char* caption : {"Date", "Receiver", "Basis"}) {
            const auto it = std::find_if(words.begin(), words.end(), [&](const report::test::WordBox& w) { return w.text == QLatin1String(caption); });
            ASSERT_NE(it, words.end()) << caption;
            if (c.right)
                EXPECT_GT(it->left - edge, 40) << caption << " starts at the left edge";
            else
                EXPECT_LT(it->left - edge, 2) << caption << " does not start at the left edge";
        }
    }
}

ORV_ON_BOTH_ENGINES(GoodsNotesFormTest);

} // namespace
} // namespace orv::test
