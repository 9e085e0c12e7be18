#include <gtest/gtest.h>

#include "reports/registers/register_books.h"

namespace orv::test {
namespace {

const QStringList kAgeingRow{QStringLiteral("fld_client_name"), QStringLiteral("fld_DayZad"), QStringLiteral("fld_krd"), QStringLiteral("fld_ZadSum"),
                             QStringLiteral("fld_SumPost"),     QStringLiteral("fld_SumRash"), QStringLiteral("fld_ZadCalcSum")};
const QStringList kAgeingFooter{QStringLiteral("ZadSumItog"),     QStringLiteral("SumPostItog"),  QStringLiteral("SumRashItog"),
                                QStringLiteral("ZadCalcSumItog"), QStringLiteral("SumSaldoDebt"), QStringLiteral("SumSaldoCredit")};

// The books' partners with their terms, the report date D3: Alpha 7 days (on) owed 30 on its
// first debt date and paid 70 since: not overdue. Beta 0 days (on) owes 20 from D3: overdue.
// Delta 3 days, its switch not set (Null), owed 20 on D2 and paid nothing: overdue, listed,
// not red. Partner (off) is owed 30; Gamma has nothing.
class ClientDebtAgeingRun : public RegisterBooks {
protected:
    void SetUp() override
    {
        RegisterBooks::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        paymentTerms();
        engine = std::make_unique<ReportEngine>(ctx(), output);
    }

    RecordedRun output;
    std::unique_ptr<ReportEngine> engine;
};

TEST_P(ClientDebtAgeingRun, EachPartnerAgainstItsOwnTermByVariant)
{
    const QString alpha = QStringLiteral("Alpha|7|0.00|-30.00|70.00|60.00|-20.00");
    const QString beta = QStringLiteral("Beta|0|0.00|-20.00|0.00|0.00|-20.00");
    const QString delta = QStringLiteral("Delta|3|0.00|-20.00|0.00|0.00|-20.00");
    const QString gamma = QStringLiteral("Gamma|0|0.00|0.00|0.00|0.00|0.00");
    const QString partner = QStringLiteral("Partner|0|0.00|30.00|0.00|0.00|30.00");
    const QStringList everyone{QStringLiteral("-40.00"), QStringLiteral("70.00"), QStringLiteral("60.00"),
                               QStringLiteral("-30.00"), QStringLiteral("-60.00"), QStringLiteral("30.00")};
    struct Case {
        int variant;
        QStringList rows;
        QStringList red;
        QStringList footer;
    };
    const QList<Case> cases{
        // The debt and credit lines total the rows shown, as the first line does.
        {0, {beta, delta}, {QStringLiteral("Beta")},
         {QStringLiteral("-40.00"), QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("-40.00"), QStringLiteral("-40.00"), QStringLiteral("0.00")}},
        {4, {alpha, beta, delta, gamma, partner}, {QStringLiteral("Beta")}, everyone},
        {5, {alpha, beta, delta, partner}, {QStringLiteral("Beta")}, everyone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        output.shown.clear();
        ReportParams p;
        p.number = 38;
        p.variant = c.variant;
        p.start = QDateTime(d1, QTime(0, 0));
        p.end = endOf(d3);
        engine->ReportOnAir(p);
        ASSERT_EQ(output.shown.size(), 1) << ui().messages.value(0).text.toStdString();
        const report::ReportDocument& doc = *output.shown[0].document;
        EXPECT_EQ(detailRows(doc, kAgeingRow), c.rows);
        QStringList red;
        for (const report::ReportPage& page : doc.pages)
            for (const report::DisplayItem* item : page.findAll(QStringLiteral("fld_client_name")))
                if (item->foreColor == QColor(Qt::red))
                    red << item->text;
        EXPECT_EQ(red, c.red);
        const QMap<QString, QString> footer = controlTexts(doc, kAgeingFooter);
        QStringList got;
        for (const QString& name : kAgeingFooter)
            got << footer.value(name);
        EXPECT_EQ(got, c.footer);
        EXPECT_EQ(controlTexts(doc, {QStringLiteral("OnDate")}).value(QStringLiteral("OnDate")), ctx().systemLocale().toString(d3, QStringLiteral("dd MMMM yyyy")));
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.value(0).text.toStdString();
    }
}

ORV_ON_BOTH_ENGINES(ClientDebtAgeingRun);

} // namespace
} // namespace orv::test
