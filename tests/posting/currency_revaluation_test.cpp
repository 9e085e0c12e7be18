/*
 * Checks that rolling back a currency revaluation from one act takes back the acts of both
 * departments, the rate, and the debt corrections that belong to it. revalue() builds a batch and
 * an approved act per department and then moves the rate to 3 itself, while rollBack() is given a
 * single act. The acts of one revaluation share a document number, so the tests vary that number,
 * the current rate and the state of a related document to see what is taken back and what is
 * refused.
 */
#include "lang/message_ids.h"
#include "posting/acts/currency_revaluation_rollback.h"
#include "posting/acts/revaluation_act.h"
#include "posting/settlements/cash_order.h"
#include "session/global_params.h"
#include "session/posting_transaction.h"
#include "support/posting_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

// A currency revaluation from rate 2 to rate 3 at two departments: each has one batch of 10
// at 100 and 50 that the revaluation raised to 150.
class CurrencyRevaluationTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_goods = goods(QStringLiteral("Coffee"));
        m_second = department(QStringLiteral("Kiosk"));
        grantAll(m_user, m_second);
        // Unlike the corrections in the last test, this one has no nakl_prop row marking it as
        // part of a revaluation.
        m_unrelated = document(DocType::ClientDebtCorrection, {{QStringLiteral("bundle_nakl_number"), 15}, {QStringLiteral("doc_number"), QStringLiteral("9")}});
        // Taken once the goods, the second department and the unrelated correction exist, so a
        // roll-back has to leave these as they are.
        m_untouched = snap(leftoversOf({QStringLiteral("AktPerOtk")}));
        setParam(QStringLiteral("current_kurs"), ParamDouble, 2.0);
    }

    // The revaluation's acts, approved at rate 2; then the rate becomes 3.
    QList<int> revalue(const QString& docNumber)
    {
        QList<int> acts;
        // The returned list follows this order: index 0 is the act of m_department, index 1 that
        // of m_second.
        for (int point : {m_department, m_second}) {
            const int b = addBatch({{QStringLiteral("point_number"), point}, {QStringLiteral("tovar_number"), m_goods}, {QStringLiteral("kol"), 10.0},
                                    {QStringLiteral("cena_rozn"), 100.0}, {QStringLiteral("cena_dol"), 50.0}});
            const int act = document(DocType::CurrencyRevaluation, {{QStringLiteral("doc_number"), docNumber}, {QStringLiteral("point1_number"), point},
                                                                    {QStringLiteral("point2_number"), point}, {QStringLiteral("kurs"), 3.0}});
            // The retail price follows the rate, 50 * 2 = 100 before and 50 * 3 = 150 after, while
            // cena_dol stays at 50.
            addLine({{QStringLiteral("nakl_number"), act}, {QStringLiteral("tovar_number"), m_goods}, {QStringLiteral("reestr_number"), b},
                     {QStringLiteral("kol"), 10.0}, {QStringLiteral("cena_rozn"), 100.0}, {QStringLiteral("cena_dol"), 50.0},
                     {QStringLiteral("cena_rozn_after"), 150.0}, {QStringLiteral("cena_dol_after"), 50.0}});
            // ASSERT_TRUE returns without a value, so it cannot be used in a function that returns
            // a list; EXPECT_TRUE records the failure and goes on.
            EXPECT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("AktPerUtv"), [&] { return AktPerUtv(ctx(), act, m_user, false); }));
            acts << act;
        }
        // The roll-back compares the act's kurs with the current rate, so the rate has to be 3
        // before a test calls it.
        setParam(QStringLiteral("current_kurs"), ParamDouble, 3.0);
        return acts;
    }
    bool rollBack(int doc)
    {
        ui().clear();
        return RunPostingTransaction(ctx(), QStringLiteral("AktKursOtk"), [&] { return AktKursOtk(ctx(), doc); });
    }
    QStringList batchPrices()
    {
        QStringList out;
        Recordset rs;
        rs.open(db(), QStringLiteral("select cena_rozn, cena_dol from reestr order by reestr_number"));
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1/%2").arg(rs.value(0).toDouble()).arg(rs.value(1).toDouble());
        return out;
    }

    int m_goods = 0;
    int m_second = 0;
    int m_unrelated = 0;
    Snapshot m_untouched;
};

TEST_P(CurrencyRevaluationTest, TheWholeRevaluationGoesBackFromAnyOfItsActs)
{
    // The second round revalues under the same number, so it depends on the first having removed
    // its acts and restored the rate of 2.
    for (int from : {0, 1}) {
        SCOPED_TRACE(from);
        const QList<int> acts = revalue(QStringLiteral("15"));
        EXPECT_EQ(batchPrices(), (QStringList{QStringLiteral("150/50"), QStringLiteral("150/50")}));
        EXPECT_TRUE(rollBack(acts.at(from)));
        EXPECT_TRUE(ui().messages.isEmpty());
        EXPECT_EQ(batchPrices(), (QStringList{QStringLiteral("100/50"), QStringLiteral("100/50")}));
        EXPECT_EQ(count(QStringLiteral("nakl"), QStringLiteral("nakl_type=?"), {code(DocType::CurrencyRevaluation)}), 0);
        EXPECT_EQ(count(QStringLiteral("list"), QStringLiteral("nakl_number in (?, ?)"), {acts.at(0), acts.at(1)}), 0);
        EXPECT_EQ(current_kurs(ctx()), 2);
        // A debt correction whose attachment merely equals the number is no part of it.
        EXPECT_EQ(docField(m_unrelated, QStringLiteral("nakl_type")).toInt(), code(DocType::ClientDebtCorrection));
        // revalue() adds batches and the roll-back keeps them. They go here because the next round
        // expects exactly two prices and the closing snapshot has none of them.
        db().execute(QStringLiteral("delete from reestr"));
    }
    EXPECT_EQ(snapshotDiff(m_untouched, snap(leftoversOf({QStringLiteral("AktPerOtk")}))), QStringList());
}

TEST_P(CurrencyRevaluationTest, ANumberWithAQuoteIsMatchedAsItIs)
{
    // Pasted into SQL text, this number would end at its quote and leave 1, which is the number of
    // the second revaluation. Both acts of 1 must stay while both acts of 1'5 go.
    const QList<int> acts = revalue(QStringLiteral("1'5"));
    revalue(QStringLiteral("1"));   // another revaluation of another number, the same day, later
    setParam(QStringLiteral("current_kurs"), ParamDouble, 3.0);
    EXPECT_TRUE(rollBack(acts.at(1)));
    EXPECT_EQ(count(QStringLiteral("nakl"), QStringLiteral("nakl_type=? and doc_number=?"), {code(DocType::CurrencyRevaluation), QStringLiteral("1")}), 2);
    EXPECT_EQ(count(QStringLiteral("nakl"), QStringLiteral("nakl_type=? and doc_number=?"), {code(DocType::CurrencyRevaluation), QStringLiteral("1'5")}), 0);
}

TEST_P(CurrencyRevaluationTest, OnlyTheRevaluationThatSetTheRateIsTakenBack)
{
    const QList<int> acts = revalue(QStringLiteral("15"));
    setParam(QStringLiteral("current_kurs"), ParamDouble, 4.0);   // a later revaluation from 3 to 4
    const Snapshot before = snap();
    EXPECT_FALSE(rollBack(acts.at(0)));
    // ASSERT_EQ ends the test on a mismatch, because front() below needs a message to exist. The
    // params are the act's rate, then the current one.
    ASSERT_EQ(ui().numbers(), QList<int>{Msg::CurrencyRevaluationNotLatest});
    EXPECT_EQ(ui().messages.front().params, (QStringList{QStringLiteral("3"), QStringLiteral("4")}));
    EXPECT_EQ(snapshotDiff(before, snap()), QStringList());
    EXPECT_EQ(current_kurs(ctx()), 4);
}

TEST_P(CurrencyRevaluationTest, WhatIsNoCurrencyRevaluationIsRefused)
{
    // An unknown number fails without a message, while an existing document of another type gets
    // one.
    EXPECT_FALSE(rollBack(999999));
    EXPECT_TRUE(ui().messages.isEmpty());
    const int act = document(DocType::Revaluation, {{QStringLiteral("doc_number"), QStringLiteral(" 16 ")}});
    EXPECT_FALSE(rollBack(act));
    ASSERT_EQ(ui().numbers(), QList<int>{Msg::CurrencyRevaluationNotFound});
    // The number is reported without the spaces around it.
    EXPECT_EQ(ui().messages.front().params, QStringList{QStringLiteral("16")});
    const QList<int> acts = revalue(QStringLiteral("15"));
    // Only the second act loses its approval. The roll-back starts from the first, which is still
    // approved, and has to refuse for both.
    db().execute(QStringLiteral("update nakl set utv=0 where nakl_number=?"), {acts.at(1)});
    EXPECT_FALSE(rollBack(acts.at(0)));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ActNotApproved});
    EXPECT_EQ(count(QStringLiteral("nakl"), QStringLiteral("nakl_type=?"), {code(DocType::CurrencyRevaluation)}), 2);
}

TEST_P(CurrencyRevaluationTest, ItsOwnDebtCorrectionsAreTakenBackWholeFirst)
{
    // Two partners' balances followed the rate: a debt correction each, marked as the
    // revaluation's own and approved with it.
    db().execute(QStringLiteral("update \"user\" set cli_zad=1 where user_number=?"), {m_user});
    const auto correction = [&](const QString& name, double amount) {
        const int doc = document(DocType::ClientDebtCorrection, {{QStringLiteral("point2_number"), partner(name)}, {QStringLiteral("sum_rozn"), amount},
                                                                 {QStringLiteral("sum_dol"), amount / 3}, {QStringLiteral("doc_number"), QStringLiteral("15")}});
        insert(QStringLiteral("nakl_prop"), QStringLiteral("nakl_prop_number"),
               {{QStringLiteral("nakl_number"), doc}, {QStringLiteral("property_name"), kCurrencyRevaluationProperty},
                {QStringLiteral("property_value"), QStringLiteral("15")}});
        return doc;
    };
    // Taken after the cli_zad update, so that the update is not reported as a difference, but
    // before the corrections and their partners are made.
    const Snapshot untouched = snap(leftoversOf({QStringLiteral("AktPerOtk"), QStringLiteral("RollbackOpl")}));
    const int x = correction(QStringLiteral("X"), 30);
    const int y = correction(QStringLiteral("Y"), 60);
    const QList<int> acts = revalue(QStringLiteral("15"));
    for (int doc : {x, y})
        ASSERT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("CashOrderUtv"), [&] { return CashOrderUtv(ctx(), doc, m_user); }));

    // One of them rolled back by hand meanwhile: its roll-back refuses and everything stays.
    ASSERT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("CashOrderOtk"), [&] { return CashOrderOtk(ctx(), y); }));
    // Here X is approved and Y is not. Whatever the roll-back did before it met Y has to be undone
    // for the difference below to be empty.
    const Snapshot withY = snap();
    EXPECT_FALSE(rollBack(acts.at(1)));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::CashDocumentNotApproved});
    EXPECT_EQ(snapshotDiff(withY, snap()), QStringList());
    // The roll-back can succeed only with both corrections approved, so Y is approved again.
    ASSERT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("CashOrderUtv"), [&] { return CashOrderUtv(ctx(), y, m_user); }));

    EXPECT_TRUE(rollBack(acts.at(1)));
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(count(QStringLiteral("nakl"), QStringLiteral("nakl_number in (?, ?)"), {x, y}), 0);
    EXPECT_EQ(count(QStringLiteral("nakl_prop"), QStringLiteral("nakl_number in (?, ?)"), {x, y}), 0);
    EXPECT_EQ(count(QStringLiteral("jrn_opl")), 0);
    EXPECT_EQ(current_kurs(ctx()), 2);
    // The batches from revalue() and the points made for the two partners outlive the roll-back,
    // so they are deleted before the comparison with the first snapshot.
    db().execute(QStringLiteral("delete from reestr"));
    db().execute(QStringLiteral("delete from point where name_point in ('X', 'Y')"));
    EXPECT_EQ(snapshotDiff(untouched, snap(leftoversOf({QStringLiteral("AktPerOtk"), QStringLiteral("RollbackOpl")}))), QStringList());
}

ORV_ON_BOTH_ENGINES(CurrencyRevaluationTest);

} // namespace
