#include "documents/documents_fixture.h"
#include "documents/injected_failure.h"
#include "lang/message_ids.h"
#include "posting/acts/currency_revaluation_rollback.h"
#include "posting/waybills/receipt_approval.h"
#include "posting/waybills/shipment.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "session/posting_transaction.h"
#include "settings/rate_revaluation.h"

using namespace orv;
using namespace orv::test;
using orv::settings::ApplyNewRate;
using orv::settings::RateChange;

namespace {

// The rate goes from 2 to 4 with debts adjusted: two departments hold stock ("Store" a batch of
// 10 coffee, "Kiosk" a batch of 5 tea), a third ("Empty") none; one partner owes in the national
// currency, one in the second currency, one owes nothing.
class RateRevaluationTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setParam(QStringLiteral("current_kurs"), ParamDouble, 2.0);
        setParam(QStringLiteral("zad_kurs"), ParamBool, true);
        // Halving the second-currency prices is a markdown: this user may make any, and may correct
        // debts.
        m_user = user(QStringLiteral("revaluer"), {{QStringLiteral("max_discount"), 1.0}, {QStringLiteral("cli_zad"), 1}});
        ctx().setActiveUser(m_user);
        m_kiosk = department(QStringLiteral("Kiosk"));
        m_empty = department(QStringLiteral("Empty"));
        grantAll(m_user, m_kiosk);
        batch(goods(QStringLiteral("Coffee")), 10, 100, 50);
        batch(goods(QStringLiteral("Tea")), 5, 40, 20, {{QStringLiteral("point_number"), m_kiosk}});
        setBalance(m_partner, 100, 0);
        m_dollarDebtor = partner(QStringLiteral("Dollar debtor"));
        setBalance(m_dollarDebtor, 0, 10);
        partner(QStringLiteral("Settled"));
    }
    void setBalance(int point, double saldo, double saldoDol)
    {
        db().execute(QStringLiteral("update point set saldo=?, saldo_dol=? where point_number=?"), {saldo, saldoDol, point});
    }
    // Everything a run may write: the posting tables, the document properties and the global
    // parameters (the rate and the number counters).
    Snapshot everything() { return snapshot(db(), postingTables() + QStringList{QStringLiteral("nakl_prop"), QStringLiteral("orv_par")}); }
    QList<int> docsOfType(DocType type)
    {
        QList<int> out;
        auto rs = OpenRecordset(db(), QStringLiteral("select nakl_number from nakl where nakl_type=? order by nakl_number"), {code(type)});
        for (; !rs->eof(); rs->moveNext())
            out << rs->value(0).toInt();
        return out;
    }
    // The messages shown, for a failure's report.
    std::string messages()
    {
        QStringList out;
        for (const MessageRequest& m : ui().messages)
            out << QString::number(m.number) + QLatin1Char(' ') + m.text;
        return shown(out);
    }
    QDateTime businessDay() { return QDateTime(ActiveDate(ctx()), QTime(0, 0)); }

    int m_kiosk = 0;
    int m_empty = 0;
    int m_dollarDebtor = 0;
};

TEST_P(RateRevaluationTest, ANewRateRevaluesEveryDepartmentWithStockAndEveryOpenBalanceThenStoresTheRate)
{
    ctx().setValP(0);   // the national currency leads: balances in it are revalued in the second one
    ASSERT_EQ(ApplyNewRate(ctx(), 4), RateChange::Done) << messages();
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::RevalueAtNewRateQuestion, Msg::CurrencyRevaluationDone}));
    EXPECT_DOUBLE_EQ(current_kurs(ctx()), 4);

    // One approved act per department with stock, all under the number drawn once from the
    // first department's counter; the empty department has none.
    const QList<int> acts = docsOfType(DocType::CurrencyRevaluation);
    ASSERT_EQ(acts.size(), 2);
    const QStringList actColumns{QStringLiteral("doc_number"), QStringLiteral("point1_number"), QStringLiteral("date_utv"), QStringLiteral("utv"),
                                 QStringLiteral("kurs"), QStringLiteral("sys_kurs")};
    const QDateTime day = businessDay();
    EXPECT_TEXTS(docRow(acts.at(0), actColumns), expected({{QStringLiteral("doc_number"), QStringLiteral("1")}, {QStringLiteral("point1_number"), m_department},
                                                           {QStringLiteral("date_utv"), day}, {QStringLiteral("utv"), 1}, {QStringLiteral("kurs"), 4},
                                                           {QStringLiteral("sys_kurs"), 2}}));
    EXPECT_TEXTS(docRow(acts.at(1), actColumns), expected({{QStringLiteral("doc_number"), QStringLiteral("1")}, {QStringLiteral("point1_number"), m_kiosk},
                                                           {QStringLiteral("date_utv"), day}, {QStringLiteral("utv"), 1}, {QStringLiteral("kurs"), 4},
                                                           {QStringLiteral("sys_kurs"), 2}}));
    // The second-currency prices follow the new rate: 100/4 and 40/4.
    EXPECT_TEXTS(lines(acts.at(0), {QStringLiteral("kol"), QStringLiteral("cena_dol"), QStringLiteral("cena_dol_after")}), QStringList{QStringLiteral("10 50 25")});
    EXPECT_TEXTS(lines(acts.at(1), {QStringLiteral("kol"), QStringLiteral("cena_dol"), QStringLiteral("cena_dol_after")}), QStringList{QStringLiteral("5 20 10")});
    EXPECT_EQ(counter(code(DocType::CurrencyRevaluation), m_department), 1);
    EXPECT_EQ(counter(code(DocType::CurrencyRevaluation), m_kiosk), 0);

    // One approved correction for the partner owing 100: 100/4 - 100/2 = -25 in the second
    // currency. The dollar debtor's balance is not revalued while the national currency leads.
    const QList<int> corrections = docsOfType(DocType::ClientDebtCorrection);
    ASSERT_EQ(corrections.size(), 1);
    EXPECT_TEXTS(docRow(corrections.at(0), {QStringLiteral("doc_number"), QStringLiteral("point1_number"), QStringLiteral("point2_number"),
                                            QStringLiteral("date_utv"), QStringLiteral("date_nakl"), QStringLiteral("rash_prih"), QStringLiteral("sum_rozn"),
                                            QStringLiteral("sum_dol"), QStringLiteral("utv"), QStringLiteral("kurs"), QStringLiteral("sys_kurs"),
                                            QStringLiteral("osn"), QStringLiteral("bundle_nakl_number"), QStringLiteral("user_number")}),
                 expected({{QStringLiteral("doc_number"), QStringLiteral("1")}, {QStringLiteral("point1_number"), m_department},
                           {QStringLiteral("point2_number"), m_partner}, {QStringLiteral("date_utv"), day}, {QStringLiteral("date_nakl"), day},
                           {QStringLiteral("rash_prih"), 0}, {QStringLiteral("sum_rozn"), 0}, {QStringLiteral("sum_dol"), 25}, {QStringLiteral("utv"), 1},
                           {QStringLiteral("kurs"), 2}, {QStringLiteral("sys_kurs"), 2},
                           {QStringLiteral("osn"), QStringLiteral("Currency Revaluation from 2 to 4")}, {QStringLiteral("bundle_nakl_number"), 0},
                           {QStringLiteral("user_number"), m_user}}));
    EXPECT_EQ(counter(code(DocType::ClientDebtCorrection), m_department), 1);
    // Marked as the revaluation's own, so that its roll-back finds it.
    auto mark = OpenRecordset(db(), QStringLiteral("select property_value from nakl_prop where nakl_number=? and property_name=?"),
                              {corrections.at(0), kCurrencyRevaluationProperty});
    ASSERT_FALSE(mark->eof());
    EXPECT_EQ(mark->value(0).toString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(saldo(m_partner, true), -25);

    // And the whole run goes back from any of its acts.
    ui().clear();
    EXPECT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("AktKursOtk"), [&] { return AktKursOtk(ctx(), acts.at(1)); }));
    EXPECT_TRUE(docsOfType(DocType::ClientDebtCorrection).isEmpty());
    EXPECT_DOUBLE_EQ(current_kurs(ctx()), 2);
}

TEST_P(RateRevaluationTest, TheLeadingCurrencyDecidesWhichBalanceIsCorrected)
{
    struct Case {
        const char* what;
        int valP;
        double saldo, saldoDol;
        bool zadKurs;
        QString correction;   // "sum_rozn sum_dol rash_prih", "" for none
    };
    const Case cases[] = {
        {"national currency leads: a national balance moves in the second currency", 0, 100, 0, true, QStringLiteral("0 25 0")},
        {"national currency leads: a second-currency balance stays", 0, 0, 10, true, QString()},
        {"second currency leads: a second-currency balance moves in the national one", -1, 0, 10, true, QStringLiteral("20 0 1")},
        {"second currency leads: a national balance stays", -1, 100, 0, true, QString()},
        {"a negative balance is corrected the other way", -1, 0, -10, true, QStringLiteral("20 0 0")},
        {"debts are not adjusted", 0, 100, 10, false, QString()},
    };
    db().execute(QStringLiteral("delete from reestr"));
    setBalance(m_dollarDebtor, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute(QStringLiteral("delete from nakl"));
        setParam(QStringLiteral("current_kurs"), ParamDouble, 2.0);
        setParam(QStringLiteral("zad_kurs"), ParamBool, c.zadKurs);
        setBalance(m_partner, c.saldo, c.saldoDol);
        ctx().setValP(c.valP);
        ASSERT_EQ(ApplyNewRate(ctx(), 4), RateChange::Done) << messages();
        const QList<int> corrections = docsOfType(DocType::ClientDebtCorrection);
        QString got;
        if (!corrections.isEmpty())
            got = QStringLiteral("%1 %2 %3").arg(valueText(docField(corrections.last(), QStringLiteral("sum_rozn"))),
                                                 valueText(docField(corrections.last(), QStringLiteral("sum_dol"))),
                                                 valueText(docField(corrections.last(), QStringLiteral("rash_prih"))));
        EXPECT_EQ(got.toStdString(), c.correction.toStdString());
        EXPECT_LE(corrections.size(), 1);
        EXPECT_DOUBLE_EQ(current_kurs(ctx()), 4);
    }
}

TEST_P(RateRevaluationTest, ARunThatStopsLeavesNothingWrittenCountersAndRateIncluded)
{
    struct Case {
        const char* what;
        double rate;
        QList<int> answers;
        std::function<void()> arrange;
        RateChange outcome;
        QList<int> messages;
    };
    const Case cases[] = {
        {"a rate of zero is refused before the question", 0, {}, [] {}, RateChange::Failed, {Msg::ExchangeRateNotAboveZero}},
        {"a negative rate too", -3, {}, [] {}, RateChange::Failed, {Msg::ExchangeRateNotAboveZero}},
        {"the user declines, and is told the rate is not stored", 4, {vbCancel}, [] {}, RateChange::Declined,
         {Msg::RevalueAtNewRateQuestion, Msg::NewRateNotStored}},
        {"the same rate within a billionth", 2 + 1e-12, {}, [] {}, RateChange::Unchanged, {}},
        // The acts are made and approved, then the balances cannot be revalued from a stored
        // rate below zero: said once the transaction has rolled back, all of it goes back.
        {"balances from a stored rate below zero", 4, {}, [this] { setParam(QStringLiteral("current_kurs"), ParamDouble, -2.0); }, RateChange::Failed,
         {Msg::RevalueAtNewRateQuestion, Msg::StoredRateNotAboveZero}},
        // The first department's act is made and approved, the counters drawn, then the
        // second department's act is refused: all of it goes back.
        {"the second department's act is refused", 4, {}, [this] { refuseInserts(db(), QStringLiteral("nakl"), QStringLiteral("point1_number"), m_kiosk); },
         RateChange::Failed, {Msg::RevalueAtNewRateQuestion}},
        // Last: the later act stays for the cases after it.
        {"a currency act after the business date", 4, {},
         [this] {
             document(DocType::CurrencyRevaluation, {{QStringLiteral("date_utv"), businessDay().addDays(1)}, {QStringLiteral("utv"), 1}});
         },
         RateChange::Failed, {Msg::RevalueAtNewRateQuestion, Msg::LaterCurrencyRevaluationExists}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        ui().clear();
        for (int a : c.answers)
            ui().answers.enqueue(a);
        const Snapshot before = everything();
        EXPECT_EQ(ApplyNewRate(ctx(), c.rate), c.outcome);
        EXPECT_FALSE(ctx().inTransaction());
        QList<int> shown = ui().numbers();
        // A refused write is reported once, whatever its number.
        if (c.outcome == RateChange::Failed && c.messages.size() == 1 && c.messages.front() == Msg::RevalueAtNewRateQuestion) {
            ASSERT_EQ(shown.size(), 2);
            shown.removeLast();
        }
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(snapshotDiff(before, everything()), QStringList{});
    }
}

// A shop's sale timed during the business day went before the rate changed on it: the rate
// changes. A movement of a later day still rests on the old rate: it does not.
TEST_P(RateRevaluationTest, ASaleTimedDuringTheDayLetsTheRateChange)
{
    struct Case {
        const char* what;
        QDateTime sold;
        RateChange outcome;
    };
    const Case cases[] = {
        {"a sale at 10:00 of the business day", QDateTime(ActiveDate(ctx()), QTime(10, 0)), RateChange::Done},
        {"a sale at the last second of the day", QDateTime(ActiveDate(ctx()), QTime(23, 59, 59)), RateChange::Done},
        {"a sale of the next day", QDateTime(ActiveDate(ctx()).addDays(1), QTime(0, 0)), RateChange::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // Sugar comes in at the start of the business day and is sold when the case says.
        const int sugar = goods(QStringLiteral("Sugar"));
        const int receipt = document(DocType::PurchaseInvoice, {{QStringLiteral("date_utv"), businessDay()}, {QStringLiteral("kurs"), 2.0}});
        line(receipt, sugar, 10, 100, {{QStringLiteral("cena_dol"), 50.0}, {QStringLiteral("cena_zak"), 8.0}, {QStringLiteral("cena_zak_dol"), 4.0}});
        ASSERT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("NaklPrihodUtv"), [&] { return NaklPrihodUtv(ctx(), {receipt, m_user, false, false}); }))
            << messages();
        const int batch = scalar(QStringLiteral("select reestr_number from reestr where tovar_number = ?"), {sugar}).toInt();
        const int sale = document(DocType::SalesInvoice, {{QStringLiteral("date_utv"), c.sold}, {QStringLiteral("kurs"), 2.0}});
        line(sale, sugar, 2, 100, {{QStringLiteral("reestr_number"), batch}, {QStringLiteral("cena_dol"), 50.0}});
        ASSERT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("NaklRashodUtv"), [&] { return NaklRashodUtv(ctx(), {sale, m_user, false, false}); }))
            << messages();
        ui().clear();
        EXPECT_EQ(ApplyNewRate(ctx(), 4), c.outcome) << messages();
        if (c.outcome == RateChange::Done) {
            EXPECT_DOUBLE_EQ(current_kurs(ctx()), 4);
            EXPECT_EQ(scalar(QStringLiteral("select count(*) from nakl where nakl_type = ? and utv = 1"), {code(DocType::CurrencyRevaluation)}).toInt(), 2);
        } else {
            EXPECT_TRUE(ui().numbers().contains(Msg::BatchMovedAfterAct)) << messages();
            EXPECT_DOUBLE_EQ(current_kurs(ctx()), 2);
            EXPECT_TRUE(docsOfType(DocType::CurrencyRevaluation).isEmpty());
        }
    }
}

ORV_ON_BOTH_ENGINES(RateRevaluationTest);

} // namespace
