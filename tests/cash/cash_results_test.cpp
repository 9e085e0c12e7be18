#include "cash/cash_bottom_line.h"
#include "cash/fin_result.h"

#include "common/money/cash_rests.h"
#include "db/query_runner.h"
#include "support/posting_fixture.h"

namespace orv::test {
namespace {

QDateTime at(int day, int hour)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, 0));
}

// Cash documents around a period in March at the store and a kiosk (both the user's), a
// department where the user has no rights and one where the rights row grants nothing.
class CashResultsTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        kiosk = department(QStringLiteral("Kiosk"));
        grantAll(m_user, kiosk);
        hidden = department(QStringLiteral("Hidden"));
        bare = department(QStringLiteral("Bare"));
        insert(QStringLiteral("user_rights"), QStringLiteral("user_rights_number"),
               {{QStringLiteral("user_number"), m_user}, {QStringLiteral("point_number"), bare}});
    }
    // An approved cash document that leaves the partners' balances alone.
    int cash(DocType type, double local, const QDateTime& when, QVariantMap more = {})
    {
        more.insert(QStringLiteral("date_utv"), when);
        more.insert(QStringLiteral("sum_vzr"), 0.0);
        more.insert(QStringLiteral("sum_vzr_dol"), 0.0);
        if (!more.contains(QStringLiteral("sum_dol")))
            more.insert(QStringLiteral("sum_dol"), 0.0);
        return approvedDocument(type, local, more);
    }
    QList<QVariantList> rows(const CashStatement& s)
    {
        RecordsetPtr r = OpenRecordset(db(), s.sql, s.params);
        QList<QVariantList> out;
        for (; !r->eof(); r->moveNext()) {
            QVariantList row{r->value(QStringLiteral("PointNumber")).toInt()};
            for (const char* field : kCashBottomLineAmounts)
                row << r->value(QLatin1String(field)).toDouble();
            out << row;
        }
        return out;
    }

    const QDate start{2024, 3, 10}, end{2024, 3, 20};
    int kiosk = 0, hidden = 0, bare = 0;
};

// Per department: the rest before the first day, what came in and went out within the period
// (the last day whole), the rest after it; local and USD payments apart, a transfer out of one
// cash point and into the other, unapproved and non-cash documents nowhere.
TEST_P(CashResultsTest, TheBottomLineFiguresEachOfTheUsersDepartmentsInOneRead)
{
    cash(DocType::PayInSlip, 100, at(5, 12));
    cash(DocType::PayInSlip, 4000, at(10, 0), {{QStringLiteral("r_dol"), 1}, {QStringLiteral("sum_dol"), 40.0}});
    cash(DocType::PaymentOrder, 30, at(20, 23));
    cash(DocType::CashTransferIssue, 25, at(12, 9), {{QStringLiteral("point2_number"), kiosk}});
    cash(DocType::PayInSlip, 7, at(21, 0));
    cash(DocType::PayInSlip, 50, at(12, 9), {{QStringLiteral("point1_number"), hidden}});
    document(DocType::PayInSlip, {{QStringLiteral("sum_rozn"), 1000.0}, {QStringLiteral("date_utv"), at(12, 9)}});
    approvedDocument(DocType::SalesInvoice, 500, {{QStringLiteral("date_utv"), at(12, 9)}});

    const CashStatement s = cashBottomLine(m_user, start, end);
    // Point, start rest (local, USD), income, issue, end rest; by department name.
    const QList<QVariantList> expected{
        {bare, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
        {kiosk, 0.0, 0.0, 25.0, 0.0, 0.0, 0.0, 25.0, 0.0},
        {m_department, 100.0, 0.0, 0.0, 40.0, 55.0, 0.0, 45.0, 40.0},
    };
    const QList<QVariantList> got = rows(s);
    EXPECT_EQ(got, expected);

    // Each figure is what the single cash point's calculations give for the same bounds.
    const QDateTime before(start.addDays(-1), QTime(23, 59, 59));
    const QDateTime first(start, QTime(0, 0));
    const QDateTime last(end, QTime(23, 59, 59));
    for (const QVariantList& row : got) {
        const int point = row[0].toInt();
        SCOPED_TRACE(point);
        for (const bool usd : {false, true}) {
            const int c = usd ? 2 : 1;
            EXPECT_DOUBLE_EQ(row[c].toDouble(), RestKassa(ctx(), point, before, usd, false));
            EXPECT_DOUBLE_EQ(row[c + 2].toDouble(), InpaymentKassa(ctx(), point, first, last, usd));
            EXPECT_DOUBLE_EQ(row[c + 4].toDouble(), OutpaymentKassa(ctx(), point, first, last, usd));
            EXPECT_DOUBLE_EQ(row[c + 6].toDouble(), RestKassa(ctx(), point, last, usd, false));
            EXPECT_DOUBLE_EQ(row[c + 6].toDouble(), row[c].toDouble() + row[c + 2].toDouble() - row[c + 4].toDouble());
        }
    }

    // The totals: the transfer leaves the sum of the end rests alone.
    RecordsetPtr r = OpenRecordset(db(), s.sql, s.params);
    const std::array<double, 8> totals = cashBottomLineTotals(*r);
    const std::array<double, 8> sums{100, 0, 25, 40, 55, 0, 70, 40};
    EXPECT_EQ(totals, sums);

    // A user without rights rows sees no department.
    const int stranger = insert(QStringLiteral("user"), QStringLiteral("user_number"), {{QStringLiteral("user_name"), QStringLiteral("stranger")}});
    EXPECT_TRUE(rows(cashBottomLine(stranger, start, end)).isEmpty());
}

// The financial result: stock at purchase prices (purchase revaluations left out), the cash of
// every cash point in either payment currency, what partners owe and what is owed to them; a
// document of the start date is in both columns, one of a later day in the change.
TEST_P(CashResultsTest, TheFinancialResultIsTheChangeOfTheFirmsPosition)
{
    const int supplier = partner(QStringLiteral("Supplier"));
    approvedDocument(DocType::SalesInvoice, 100, {{QStringLiteral("date_utv"), at(10, 15)}});
    approvedDocument(DocType::PurchaseInvoice, 60, {{QStringLiteral("date_utv"), at(11, 9)}, {QStringLiteral("point2_number"), supplier},
                                                    {QStringLiteral("sum_vzr_dol"), 6.0}});
    cash(DocType::PayInSlip, 100, at(11, 9), {{QStringLiteral("r_dol"), 1}, {QStringLiteral("sum_dol"), 1.25}});
    cash(DocType::CashTransferIssue, 25, at(12, 9), {{QStringLiteral("point2_number"), kiosk}, {QStringLiteral("sum_dol"), 2.5}});
    const int tea = goods(QStringLiteral("Tea"));
    const int teaBatch = batch(tea, 7, 4, 1);
    const auto move = [&](int type, double kol, double price, const QDateTime& when) {
        insert(QStringLiteral("jrn"), QStringLiteral("jrn_number"),
               {{QStringLiteral("reestr_number"), teaBatch}, {QStringLiteral("nakl_type"), type}, {QStringLiteral("rash_prih"), 1},
                {QStringLiteral("kol"), kol}, {QStringLiteral("cena_opt"), price}, {QStringLiteral("cena_opt_dol"), price / 6},
                {QStringLiteral("date_move"), when}});
    };
    move(1, 5, 3, at(9, 12));
    move(1, 2, 3, at(15, 12));
    move(14, 100, 1, at(15, 12));

    struct Case {
        bool usd;
        QList<double> starts, ends;   // inventory, cash, debt, credit
    };
    const Case cases[] = {{false, {15, 0, 100, 0}, {21, 100, 100, -60}}, {true, {2.5, 0, 100, 0}, {3.5, 1.25, 100, -6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.usd ? "USD" : "local");
        const QList<FinResultRow> rows = finResult(ctx(), start, end, c.usd);
        ASSERT_EQ(rows.size(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_DOUBLE_EQ(rows[i].start, c.starts[i]) << rows[i].word;
            EXPECT_DOUBLE_EQ(rows[i].end, c.ends[i]) << rows[i].word;
        }
        EXPECT_EQ(rows[3].passive, true);
        const FinResultTotal all = finResultTotal(rows);
        const FinResultTotal active = finResultTotal(rows, false);
        const FinResultTotal passive = finResultTotal(rows, true);
        EXPECT_DOUBLE_EQ(all.end - all.start, all.change);
        EXPECT_DOUBLE_EQ(active.change + passive.change, all.change);
        EXPECT_DOUBLE_EQ(passive.end, c.ends[3]);
    }
    EXPECT_DOUBLE_EQ(finResultTotal(finResult(ctx(), start, end, false)).change, 6 + 100 + 0 - 60);

    // The same day as start and end: no change anywhere.
    for (const FinResultRow& r : finResult(ctx(), QDate(2024, 3, 11), QDate(2024, 3, 11), false))
        EXPECT_DOUBLE_EQ(r.change(), 0) << r.word;
}

ORV_ON_BOTH_ENGINES(CashResultsTest);

} // namespace
} // namespace orv::test
