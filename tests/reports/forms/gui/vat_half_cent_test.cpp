#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/report/pdf_output.h"
#include "reports/forms/gui/printed_forms_fixture.h"

namespace orv::test {
namespace {

// Every form that prints a VAT or a total prints the decimal value it stands for, rounded once,
// halves up: the lines' VAT (and their net amounts) are summed as the exact figures they are, not
// each cut short first. The sales, transfer notes and purchase invoices below are made at a
// department that pays VAT at 20 %:
//   A: 1.10 + 2.30 + 0.35: gross 3.75; net prices divided out unrounded give a net of 3.125 and
//      a VAT of 0.625; net prices to the cent (0.92, 1.92, 0.29) give 3.13 and 0.62.
//   B: 0.40 + 0.40 + 2.95: gross 3.75; unrounded 3.125 and 0.625 again; to the cent (0.33,
//      0.33, 2.46) 3.12 and 0.63.
//   C: 1.5 of 0.05: gross 0.075; unrounded a net of 0.0625 and a VAT of 0.0125; to the cent
//      (0.04) a net of 0.06 and a VAT of 0.015.
class VatHalfCentTest : public PrintedFormsTest {
protected:
    void SetUp() override
    {
        PrintedFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const auto item = [&](const char* name, double price) {
            const int g = goods(QLatin1String(name));
            m_stock[m_department][g] = stocked(m_department, g, price);
            m_price[g] = price;
            return g;
        };
        const int a1 = item("Bun", 1.10), a2 = item("Jam", 2.30), a3 = item("Salt", 0.35);
        const int b1 = item("Pen", 0.40), b2 = item("Clip", 0.40), b3 = item("Glue", 2.95);
        const int c1 = item("Nail", 0.05);
        m_lines = {{{a1, 1}, {a2, 1}, {a3, 1}}, {{b1, 1}, {b2, 1}, {b3, 1}}, {{c1, 1.5}}};
        for (int s = 0; s < 3; ++s) {
            QList<Sold> sold;
            for (const auto& [g, kol] : m_lines[s])
                sold << Sold{g, kol, {}};
            m_sale[s] = sale(m_department, QStringLiteral("S-%1").arg(s), sold);
            m_transfer[s] = note(DocType::TransferIssue, s, {{QStringLiteral("point2_number"), m_kiosk}});
            m_receipt[s] = note(DocType::PurchaseInvoice, s, {});
        }
    }

    // A transfer note or a purchase invoice of the case's lines at their prices.
    int note(DocType type, int s, QVariantMap more)
    {
        more.insert(QStringLiteral("doc_number"), QStringLiteral("N-%1").arg(s));
        const int doc = document(type, more);
        for (const auto& [g, kol] : m_lines[s])
            line(doc, g, kol, m_price.value(g));
        return doc;
    }

    // The words of the run's pages as a PDF of them reads.
    static QStringList pdfWords(const report::ReportDocument& doc)
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("vat.pdf"));
        report::writePdf(doc, pdf);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.waitForFinished(60000));
        return QString::fromUtf8(text.readAllStandardOutput()).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    }

    QList<QList<std::pair<int, double>>> m_lines;
    QHash<int, double> m_price;
    int m_sale[3] = {}, m_transfer[3] = {}, m_receipt[3] = {};
};

TEST_P(VatHalfCentTest, EveryFormPrintsItsVatAndTotalsRoundedOnceFromTheirDecimalValue)
{
    enum Doc { Sale, Transfer, Receipt };
    struct Printed {
        const char* control;
        const char* text;
    };
    struct Case {
        const char* what;
        int report;
        int variant;
        bool netsToTheCent;   // the database's RoundPricesWithoutVAT
        bool vatInPrice;      // the workstation's VATinPrice
        Doc kind;
        int lines;            // case A, B or C
        QList<Printed> printed;
        const char* wrong;    // what a VAT or total cut short before its sum prints instead
    };
    const Case cases[] = {
        // The invoice with VAT and the transport waybill divide the net price out unrounded.
        {"invoice with VAT, A", 31, 0, true, false, Sale, 0, {{"summa_nds", "0.63"}, {"summa_total", "3.13"}}, "0.62"},
        {"invoice with VAT, B", 31, 0, true, false, Sale, 1, {{"summa_nds", "0.63"}, {"summa_total", "3.13"}}, "3.12"},
        {"invoice with VAT, C", 31, 0, true, true, Sale, 2, {{"summa_nds", "0.01"}, {"summa_total", "0.08"}}, nullptr},
        {"transport waybill, A", 5, 6, true, true, Sale, 0, {{"summa_nds", "0.63"}}, "0.62"},
        {"transport waybill, C", 5, 6, true, true, Sale, 2, {{"summa_nds", "0.01"}}, nullptr},
        // The sales invoice, its 1C layout and the fiscal invoice follow RoundPricesWithoutVAT.
        {"sales invoice, unrounded, A", 5, 0, false, false, Sale, 0, {{"summa_nds", "0.63"}, {"summa_total", "3.13"}}, "0.62"},
        {"sales invoice, unrounded, B", 5, 0, false, false, Sale, 1, {{"summa_nds", "0.63"}, {"summa_total", "3.13"}}, "3.12"},
        {"sales invoice, to the cent, A", 5, 0, true, false, Sale, 0, {{"summa_nds", "0.62"}, {"summa_total", "3.13"}}, nullptr},
        {"sales invoice, to the cent, B", 5, 0, true, false, Sale, 1, {{"summa_nds", "0.63"}, {"summa_total", "3.12"}}, nullptr},
        {"sales invoice, to the cent, C", 5, 0, true, true, Sale, 2, {{"summa_nds", "0.02"}, {"summa_total", "0.08"}}, nullptr},
        {"1C layout, unrounded, A", 5, 9, false, true, Sale, 0, {{"summa_nds", "0.63"}, {"SummaNoNDSTotal", "3.13"}, {"SummaTotal", "3.75"}}, "0.62"},
        {"1C layout, unrounded, B", 5, 9, false, true, Sale, 1, {{"summa_nds", "0.63"}, {"SummaNoNDSTotal", "3.13"}}, "3.12"},
        {"1C layout, unrounded, C", 5, 9, false, true, Sale, 2, {{"summa_nds", "0.01"}, {"SummaNoNDSTotal", "0.06"}, {"SummaTotal", "0.08"}}, nullptr},
        {"1C layout, to the cent, A", 5, 9, true, true, Sale, 0, {{"summa_nds", "0.62"}, {"SummaNoNDSTotal", "3.13"}, {"SummaTotal", "3.75"}}, nullptr},
        {"1C layout, to the cent, C", 5, 9, true, true, Sale, 2, {{"summa_nds", "0.02"}, {"SummaNoNDSTotal", "0.06"}, {"SummaTotal", "0.08"}}, nullptr},
        {"fiscal invoice, unrounded, A", 16, 0, false, true, Sale, 0, {{"summa_nds", "0.63"}, {"summa_total", "3.13"}, {"summa4", "3.75"}}, "0.62"},
        {"fiscal invoice, unrounded, B", 16, 0, false, true, Sale, 1, {{"summa_nds", "0.63"}, {"summa_total", "3.13"}}, "3.12"},
        {"fiscal invoice, to the cent, C", 16, 0, true, true, Sale, 2, {{"summa_nds", "0.02"}, {"summa_total", "0.06"}, {"summa4", "0.08"}}, nullptr},
        // TORG-12 and the goods notes always take the net price to the cent.
        {"TORG-12, A", 5, 13, false, true, Sale, 0, {{"summa3_all", "0.62"}, {"summa_total", "3.13"}, {"Summa2_all", "3.75"}}, nullptr},
        {"TORG-12, B", 5, 13, false, true, Sale, 1, {{"summa3_all", "0.63"}, {"summa_total", "3.12"}}, nullptr},
        {"TORG-12, C", 5, 13, false, true, Sale, 2, {{"summa3_all", "0.02"}, {"summa_total", "0.06"}, {"Summa2_all", "0.08"}}, nullptr},
        {"transfer note, A", 4, 0, true, true, Transfer, 0, {{"summa_nds", "0.62"}, {"summa_total", "3.75"}}, nullptr},
        {"transfer note, C", 4, 0, true, true, Transfer, 2, {{"summa_nds", "0.02"}, {"summa_total", "0.08"}}, nullptr},
        {"purchase invoice, to the cent, A", 3, 0, true, true, Receipt, 0, {{"summa_nds", "0.62"}, {"summa_total", "3.75"}}, nullptr},
        {"purchase invoice, unrounded, A", 3, 0, false, true, Receipt, 0, {{"summa_nds", "0.63"}}, "0.62"},
        {"purchase invoice, to the cent, C", 3, 0, true, true, Receipt, 2, {{"summa_nds", "0.02"}, {"summa_total", "0.08"}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setParam(QStringLiteral("RoundPricesWithoutVAT"), 1, c.netsToTheCent);
        SetLocalParam(ctx(), QStringLiteral("VATinPrice"), c.vatInPrice);
        const int doc = c.kind == Sale ? m_sale[c.lines] : c.kind == Transfer ? m_transfer[c.lines] : m_receipt[c.lines];
        const report::ReportDocument& printed = print(c.report, QStringLiteral("nakl_number=%1").arg(doc), c.variant);
        const QStringList words = pdfWords(printed);
        for (const Printed& p : c.printed) {
            EXPECT_EQ(textOf(printed, QLatin1String(p.control)), QLatin1String(p.text)) << p.control;
            EXPECT_TRUE(words.contains(QLatin1String(p.text))) << p.text << " is not on the page: " << words.join(QLatin1Char(' ')).toStdString();
        }
        if (c.wrong) {
            EXPECT_FALSE(words.contains(QLatin1String(c.wrong))) << c.wrong << " is on the page: " << words.join(QLatin1Char(' ')).toStdString();
        }
    }
}

ORV_ON_BOTH_ENGINES(VatHalfCentTest);

} // namespace
} // namespace orv::test
