#include <QTemporaryDir>

#include "platform/report/gui/pdf_pages.h"
#include "platform/report/pdf_output.h"

#include "reports/forms/gui/printed_forms_fixture.h"

namespace orv::test {
namespace {

constexpr int kPaymentOrder = 36;

class PaymentOrderFormTest : public PrintedFormsTest {
protected:
    void SetUp() override
    {
        PrintedFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(QStringLiteral("update point set okpo='5566', bank_name='Second Bank', mfo='077', bank_account='2020' where point_number=?"),
                     {m_partner});
    }

    // A payment order to the partner approved by the cash posting.
    int order(int point, double sum, double sumDol)
    {
        const int doc = document(DocType::PaymentOrder, {{QStringLiteral("sum_rozn"), sum}, {QStringLiteral("sum_dol"), sumDol},
                                                         {QStringLiteral("kurs"), 10.0}, {QStringLiteral("point1_number"), point},
                                                         {QStringLiteral("doc_number"), QStringLiteral("P-%1").arg(++m_numbers)},
                                                         {QStringLiteral("osn"), QStringLiteral("For invoice A-1")}});
        ui().clear();
        const bool ok = RunPostingTransaction(ctx(), QStringLiteral("CashOrderUtv"), [&] { return CashOrderUtv(ctx(), doc, m_user); });
        EXPECT_TRUE(ok) << said();
        return doc;
    }
    // The texts a control of the upper copy and its twin in the lower copy printed.
    static std::string copies(const report::ReportDocument& doc, const char* upper, const char* lower)
    {
        return joined(textsOf(doc, QLatin1String(upper)) + textsOf(doc, QLatin1String(lower)));
    }
    int m_numbers = 0;
};

// The words name the national currency as the books do; while they name none, the name Settings
// shows for it.
TEST_P(PaymentOrderFormTest, BothCopiesPrintTheAmountInFiguresAndInWordsOfOneCurrency)
{
    struct Case {
        const char* what;
        double sum, sumDol;
        std::optional<bool> second;
        QString moneyName;   // the global parameter; empty: missing
        QString figure, words;
    };
    const Case cases[] = {
        {"the currency name missing", 100, 10, std::nullopt, "", "100.00", "One Hundred rub. 00 kop."},
        {"the currency name set", 1234.5, 123.45, std::nullopt, "грн.", "1,234.50", "One Thousand Two Hundred Thirty Four грн. 50 kop."},
        {"a fraction of a cent: the words say the figure", 99.996, 10, std::nullopt, "грн.", "100.00", "One Hundred грн. 00 kop."},
        {"a run in the second currency still prints the national amount", 75, 7.5, true, "грн.", "75.00", "Seventy Five грн. 00 kop."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setMoneyName(c.moneyName);
        const int doc = order(m_department, c.sum, c.sumDol);
        const report::ReportDocument& printed = print(kPaymentOrder, QStringLiteral("nakl_number=%1").arg(doc), std::nullopt, c.second);
        ASSERT_EQ(printed.pages.size(), 1);
        EXPECT_EQ(copies(printed, "Summa", "Field19"), joined({c.figure, c.figure}));
        EXPECT_EQ(copies(printed, "SumTranslate", "Field25"), joined({c.words, c.words}));
        EXPECT_EQ(copies(printed, "doc_number", "Field12"), joined({QStringLiteral("P-%1").arg(m_numbers), QStringLiteral("P-%1").arg(m_numbers)}));
    }
}

TEST_P(PaymentOrderFormTest, EachOrderNamesItsPayingDepartmentAndTheReceiversBank)
{
    // The kiosk takes the firm-wide bank requisites, which are not set: their defaults print.
    db().execute(QStringLiteral("update point set bank_from_param=1 where point_number=?"), {m_kiosk});
    order(m_department, 50, 5);
    order(m_kiosk, 20, 2);
    // Not approved: no payment order yet.
    document(DocType::PaymentOrder, {{QStringLiteral("sum_rozn"), 9.0}, {QStringLiteral("doc_number"), QStringLiteral("Draft")}});
    const report::ReportDocument& doc = print(kPaymentOrder, QString());
    ASSERT_EQ(doc.pages.size(), 2);
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("doc_number"))), "P-1 | P-2");
    struct Control {
        const char *upper, *lower;
        QStringList perOrder;   // the store's order, then the kiosk's
    };
    const Control controls[] = {
        {"payer", "Field14", {"Good Trade Ltd", "Kiosk"}},
        {"PayerOKPO", "Field15", {"1234", "00000000"}},
        {"PayerBank", "Field16", {"First Bank", QString(20, QLatin1Char('_'))}},
        {"PayerCode", "Field17", {"044", "000000"}},
        {"PayerAccount", "Field18", {"4070", "000000000000"}},
        {"client_name", "Field20", {"Partner", "Partner"}},
        {"Field7", "Field21", {"5566", "5566"}},
        {"Field8", "Field22", {"Second Bank", "Second Bank"}},
        {"Field9", "Field23", {"077", "077"}},
        {"Field10", "Field24", {"2020", "2020"}},
        {"Field11", "Field26", {"For invoice A-1", "For invoice A-1"}},
        {"Summa", "Field19", {"50.00", "20.00"}},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.upper);
        // Page by page: each order's upper copy and its lower copy say the same.
        EXPECT_EQ(joined(textsOf(doc, QLatin1String(c.upper))), joined(c.perOrder));
        EXPECT_EQ(joined(textsOf(doc, QLatin1String(c.lower))), joined(c.perOrder));
    }
}

TEST_P(PaymentOrderFormTest, AnOrderPrintsAsItsReviewedPage)
{
    const int doc = order(m_department, 250, 25);
    db().execute(QStringLiteral("update nakl set date_utv=? where nakl_number=?"), {QDateTime(QDate(2026, 3, 5), QTime(10, 0)), doc});
    setMoneyName(QString());
    const report::ReportDocument& printed = print(kPaymentOrder, QStringLiteral("nakl_number=%1").arg(doc));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("payment_order.pdf"));
    report::writePdf(printed, pdf);
    const report::test::RenderedPdf out = report::test::render(pdf);
    ASSERT_EQ(out.pages.size(), 1);
    report::test::expectReference(out.pages.first(), QStringLiteral("payment_order"), QStringLiteral("reports/forms/gui/references"));
    // Every value of the order prints once in each copy.
    const QString text = out.words.join(QLatin1Char(' '));
    for (const char* once : {"Copy 1", "Copy 2"})
        EXPECT_EQ(text.count(QLatin1String(once)), 1) << once;
    for (const char* twice : {"0410001", "Good Trade Ltd", "250.00", "Partner", "Second Bank", "Two Hundred Fifty rub. 00 kop.", "05 March 2026"})
        EXPECT_EQ(text.count(QString::fromUtf8(twice)), 2) << twice;
}

ORV_ON_BOTH_ENGINES(PaymentOrderFormTest);

} // namespace
} // namespace orv::test
