/*
 * Checks how approving a correction act spreads a new count of a batch over the receipts that make
 * it up, and how the roll-back undoes it. A test makes an act with act(), posts it with approve()
 * or rollBack(), each inside a posting transaction, and compares journal rows, receipt rests,
 * batch quantity and sums with worked figures. The cases of a loop share one batch, so a case has
 * to leave the stock as it was, reset it, or start from the current quantity. Refusals are checked
 * by message number, and in the loops also by an empty snapshot difference.
 */
#include "db/value.h"
#include "lang/message_ids.h"
#include "posting/acts/correction_act.h"
#include "session/global_params.h"
#include "session/posting_transaction.h"
#include "support/posting_fixture.h"

#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

// A batch of 9 from two receipts: the older A holds 5 bought at 10, the newer B 4 bought at 12.
class CorrectionActTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function; without this
        // check the lines below would run on a fixture that was not set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_goods = goods(QStringLiteral("Oil"));
        // The 9 has to equal what the two receipts hold together, 5 + 4. The batch comes first
        // because receipt() writes its number into the rows.
        m_batch = batch(m_goods, 9, 20, 20);
        m_a = receipt(5, 10, today().addDays(-10));
        m_b = receipt(4, 12, today().addDays(-5));
    }

    // An approved receipt line of the batch with its incoming journal row.
    int receipt(double kol, double price, const QDateTime& date)
    {
        const int doc = document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}, {QStringLiteral("date_utv"), date}});
        const int l = line(doc, m_goods, kol, 20, {{QStringLiteral("kol_current"), kol}, {QStringLiteral("cena_opt"), price},
                                                   {QStringLiteral("cena_opt_dol"), price}, {QStringLiteral("reestr_number"), m_batch}});
        addMove({{QStringLiteral("reestr_number"), m_batch}, {QStringLiteral("nakl_number"), doc}, {QStringLiteral("list_number"), l},
                 {QStringLiteral("list_prih_number"), l}, {QStringLiteral("date_move"), date}, {QStringLiteral("kol"), kol},
                 {QStringLiteral("cena_opt"), price}, {QStringLiteral("rash_prih"), 1}, {QStringLiteral("nakl_type"), code(DocType::PurchaseInvoice)}});
        return l;
    }
    // Makes an act whose single line says the books hold kol and the count found kolAfter.
    // lineColumns go in last, and inserting into a QVariantMap replaces the value under an
    // existing key, so a test can add a column or override a default such as cena_rozn.
    int act(double kol, double kolAfter, const QVariantMap& lineColumns = {})
    {
        const int doc = document(DocType::Correction, {{QStringLiteral("point2_number"), m_department}});
        QVariantMap v{{QStringLiteral("nakl_number"), doc}, {QStringLiteral("tovar_number"), m_goods}, {QStringLiteral("reestr_number"), m_batch},
                      {QStringLiteral("kol"), kol},         {QStringLiteral("kol_after"), kolAfter},   {QStringLiteral("cena_rozn"), 20.0},
                      {QStringLiteral("cena_dol"), 20.0}};
        for (auto it = lineColumns.cbegin(); it != lineColumns.cend(); ++it)
            v.insert(it.key(), it.value());
        addLine(v);
        return doc;
    }
    bool approve(int doc)
    {
        ui().clear();
        return RunPostingTransaction(ctx(), QStringLiteral("AktCorrUtv"), [&] { return AktCorrUtv(ctx(), doc, m_user, true); });
    }
    bool rollBack(int doc)
    {
        ui().clear();
        return RunPostingTransaction(ctx(), QStringLiteral("AktCorrOtk"), [&] { return AktCorrOtk(ctx(), doc, true); });
    }
    double rest(int l) { return field(QStringLiteral("list"), QStringLiteral("list_number"), l, QStringLiteral("kol_current")).toDouble(); }
    double batchKol() { return field(QStringLiteral("reestr"), QStringLiteral("reestr_number"), m_batch, QStringLiteral("kol")).toDouble(); }
    // The act's rows as "A|B out|in kol", by number.
    QStringList pairs(int doc)
    {
        // The order by journal number is part of the result: a receipt's out row is expected
        // before its in row. A receipt other than m_a is written as B.
        QStringList out;
        Recordset rs;
        rs.open(db(), QStringLiteral("select list_prih_number, rash_prih, kol, nakl_type from jrn where nakl_number=? order by jrn_number"), {doc});
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1 %2 %3")
                       .arg(rs.value(0).toInt() == m_a ? QStringLiteral("A") : QStringLiteral("B"))
                       .arg(rs.value(1).toInt() ? QStringLiteral("in") : QStringLiteral("out"))
                       .arg(rs.value(2).toDouble());
        return out;
    }
    QVariant lineOf(int doc, const char* column)
    {
        return scalar(QStringLiteral("select %1 from list where nakl_number=?").arg(QLatin1String(column)), {doc});
    }

    // m_a and m_b are numbers of receipt lines, not of their documents.
    int m_goods = 0, m_batch = 0, m_a = 0, m_b = 0;
};

TEST_P(CorrectionActTest, TheCountIsLaidOverTheReceiptsOldestFirstAndTakenBackExactly)
{
    struct Case {
        double kolAfter;
        QStringList rows;
        double restA, restB;
        double cenaOpt;    // of the act line; 0 when the change is nothing
        double sumOpt;
    };
    // The count fills A up to 5 and the remainder goes to B. For 7, B gets 2 and only B is
    // rewritten: -2 * 12 = -24. For 12 the surplus of 3 lands on B: 3 * 12 = 36. For 3, A falls by
    // 2 and B by 4: -(2 * 10 + 4 * 12) = -68, and the line price is the mean, 68 / 6. For 5 the
    // count ends exactly at A, which still gets a pair of rows though its rest does not change.
    const Case cases[] = {
        {7, {QStringLiteral("B out 4"), QStringLiteral("B in 2")}, 5, 2, 12, -24},
        {12, {QStringLiteral("B out 4"), QStringLiteral("B in 7")}, 5, 7, 12, 36},
        {3, {QStringLiteral("A out 5"), QStringLiteral("A in 3"), QStringLiteral("B out 4"), QStringLiteral("B in 0")}, 3, 0, 68.0 / 6, -68},
        {5, {QStringLiteral("A out 5"), QStringLiteral("A in 5"), QStringLiteral("B out 4"), QStringLiteral("B in 0")}, 5, 0, 12, -48},
        {9, {QStringLiteral("B out 4"), QStringLiteral("B in 4")}, 5, 4, 0, 0},
    };
    const QList<Leftover> leaves = leftoversOf({QStringLiteral("AktCorrOtk")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kolAfter);
        const int doc = act(9, c.kolAfter);
        // Taken with the act already made, so the roll-back has to bring the act itself back to
        // its state before approval, and the next case starts from 9 again.
        const Snapshot before = snap(leaves);
        ASSERT_TRUE(approve(doc));
        EXPECT_TRUE(ui().messages.isEmpty());
        EXPECT_EQ(pairs(doc), c.rows);
        EXPECT_EQ(rest(m_a), c.restA);
        EXPECT_EQ(rest(m_b), c.restB);
        EXPECT_EQ(batchKol(), c.kolAfter);
        // An unchanged count may leave the price null, which NzValue turns into 0. The tolerance
        // is for 68 / 6, which has no exact binary value.
        EXPECT_NEAR(NzValue(lineOf(doc, "cena_opt"), 0.0).toDouble(), c.cenaOpt, 1e-9);
        EXPECT_NEAR(docField(doc, QStringLiteral("sum_opt")).toDouble(), c.sumOpt, 1e-9);
        EXPECT_EQ(docField(doc, QStringLiteral("sum_rozn")).toDouble(), 20 * (c.kolAfter - 9));
        ASSERT_TRUE(rollBack(doc));
        EXPECT_TRUE(ui().messages.isEmpty());
        EXPECT_EQ(snapshotDiff(before, snap(leaves)), QStringList());
    }
}

TEST_P(CorrectionActTest, ANamedReceiptTakesTheCountAloneAndMustHoldTheBookQuantity)
{
    // The line's 4 is accepted although the batch holds 9, because B alone is named and holds 4.
    // The count of 1 takes 3 off B, and the batch goes from 9 to 6.
    const int doc = act(4, 1, {{QStringLiteral("list_prih_number"), m_b}});
    ASSERT_TRUE(approve(doc));
    EXPECT_EQ(pairs(doc), (QStringList{QStringLiteral("B out 4"), QStringLiteral("B in 1")}));
    EXPECT_EQ(rest(m_a), 5);
    EXPECT_EQ(batchKol(), 6);
    // A still holds 5, so a book quantity of 3 does not match it.
    const int wrong = act(3, 1, {{QStringLiteral("list_prih_number"), m_a}});
    EXPECT_FALSE(approve(wrong));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ReceiptRestNotLineQuantity});
}

TEST_P(CorrectionActTest, RefusalsLeaveTheStockAsItWas)
{
    struct Case {
        const char* what;
        // Called inside the loop, so an act is made only when its turn comes and building the
        // table writes nothing.
        std::function<int()> make;
        int message;
    };
    const Case cases[] = {
        {"book quantity not the batch's", [&] { return act(8, 7); }, Msg::CorrectionQuantityNotBatch},
        {"sale price changed", [&] { return act(9, 7, {{QStringLiteral("cena_rozn"), 21.0}}); }, Msg::ActOldPriceNotBatch},
        {"not a correction", [&] { const int d = act(9, 7); db().execute(QStringLiteral("update nakl set nakl_type=4 where nakl_number=?"), {d}); return d; },
         Msg::NotACorrectionAct},
        {"no lines", [&] { return document(DocType::Correction); }, Msg::CorrectionActHasNoLines},
        {"moved after the act",
         [&] {
             // Nothing removes this movement, so the case stands last: a case after it would meet
             // the same later movement.
             addMove({{QStringLiteral("reestr_number"), m_batch}, {QStringLiteral("date_move"), today().addDays(1)}, {QStringLiteral("kol"), 1.0},
                      {QStringLiteral("rash_prih"), 0}, {QStringLiteral("nakl_type"), code(DocType::SalesInvoice)}});
             return act(9, 7);
         },
         Msg::BatchMovedAfterCorrection},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = c.make();
        // Taken after make(), so that rows the case sets up for itself do not count as a
        // difference.
        const Snapshot before = snap();
        EXPECT_FALSE(approve(doc));
        EXPECT_EQ(ui().numbers(), QList<int>{c.message});
        EXPECT_EQ(snapshotDiff(before, snap()), QStringList());
    }
}

TEST_P(CorrectionActTest, TheRollBackWantsTheRateAndTheRowsTheApprovalLeft)
{
    struct Case {
        const char* what;
        std::function<void(int doc)> meanwhile;
        int message;
    };
    const Case cases[] = {
        {"the rate changed", [&](int) { setParam(QStringLiteral("current_kurs"), ParamDouble, 3.0); }, Msg::CorrectionRateChangedSince},
        {"a third row for the receipt",
         [&](int doc) {
             // Copies the in row with a quantity of 0: the sums still agree and only the number of
             // rows for the receipt is wrong.
             db().execute(QStringLiteral("insert into jrn (reestr_number, nakl_number, list_number, list_prih_number, kol, rash_prih, nakl_type)"
                                         " select reestr_number, nakl_number, list_number, list_prih_number, 0, 1, nakl_type from jrn where nakl_number=? and rash_prih<>0"),
                          {doc});
         },
         Msg::CorrectionReceiptRowsNotPair},
        {"rows that do not add up", [&](int doc) { db().execute(QStringLiteral("update jrn set kol=3 where nakl_number=? and rash_prih<>0"), {doc}); },
         Msg::CorrectionRowsDoNotAddUp},
        {"no rows", [&](int doc) { db().execute(QStringLiteral("delete from jrn where nakl_number=?"), {doc}); }, Msg::CorrectionLineHasNoRows},
        {"sold after the act",
         [&](int) {
             addMove({{QStringLiteral("reestr_number"), m_batch}, {QStringLiteral("date_move"), today().addDays(1)}, {QStringLiteral("kol"), 1.0},
                      {QStringLiteral("rash_prih"), 0}, {QStringLiteral("nakl_type"), code(DocType::SalesInvoice)}});
         },
         Msg::BatchMovedAfterActRollBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case leaves the rate at 3; it goes back to 1 here so that the other cases
        // approve and roll back at the same rate.
        setParam(QStringLiteral("current_kurs"), ParamDouble, 1.0);
        // A refused roll-back leaves the act approved, so the batch holds 9 in the first round and
        // 7 from then on. Later acts therefore count 7 against 7, which still writes the pair of
        // rows the cases tamper with.
        const int doc = act(batchKol(), 7);
        ASSERT_TRUE(approve(doc));
        c.meanwhile(doc);
        const Snapshot before = snap();
        EXPECT_FALSE(rollBack(doc));
        EXPECT_EQ(ui().numbers(), QList<int>{c.message});
        EXPECT_EQ(snapshotDiff(before, snap()), QStringList());
        db().execute(QStringLiteral("delete from jrn where nakl_type=? and date_move>?"), {code(DocType::SalesInvoice), today()});
    }
}

// The count of 12 put 3 more on B (4 to 7); sales take from the batch afterwards, the document
// sequence check off. The roll-back takes B back by those 3 while B still holds them, and
// refuses once they have been issued: B would be left below nothing, oversold, while the sales
// that took the goods stand.
TEST_P(CorrectionActTest, TheRollBackDoesNotTakeBackWhatHasBeenIssuedSince)
{
    // With the check on, a later sale is itself a reason to refuse, and the rest of B would not
    // decide the outcome.
    setParam(QStringLiteral("DocumentSequenceCheck"), ParamBool, false);
    struct Case {
        const char* what;
        double soldFromB;
        bool rolledBack;
        double restB;   // afterwards
        double batch;
    };
    // After one sale B holds 6 and gives back 3, leaving 3, and the batch goes 12 - 1 - 3 = 8.
    // After six, B holds 1, less than 3, so rest and batch stay at 1 and 6.
    const Case cases[] = {
        {"one of the seven sold", 1, true, 3, 8},
        {"six of the seven sold", 6, false, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the stock back to 5, 4 and 9 by hand, since rolling back the act does not undo the
        // previous round's sale.
        db().execute(QStringLiteral("update list set kol_current=? where list_number=?"), {5, m_a});
        db().execute(QStringLiteral("update list set kol_current=? where list_number=?"), {4, m_b});
        db().execute(QStringLiteral("update reestr set kol=9 where reestr_number=?"), {m_batch});
        const int doc = act(9, 12);
        ASSERT_TRUE(approve(doc));
        ASSERT_EQ(rest(m_b), 7);
        // A later sale's issue from B.
        db().execute(QStringLiteral("update list set kol_current=kol_current-? where list_number=?"), {c.soldFromB, m_b});
        // The batch falls with the receipt line so that the two keep agreeing: after one sale, 5 +
        // 6 = 11.
        db().execute(QStringLiteral("update reestr set kol=kol-? where reestr_number=?"), {c.soldFromB, m_batch});
        addMove({{QStringLiteral("reestr_number"), m_batch}, {QStringLiteral("list_prih_number"), m_b}, {QStringLiteral("date_move"), today().addDays(1)},
                 {QStringLiteral("kol"), c.soldFromB}, {QStringLiteral("rash_prih"), 0}, {QStringLiteral("nakl_type"), code(DocType::SalesInvoice)}});
        const Snapshot before = snap();
        EXPECT_EQ(rollBack(doc), c.rolledBack);
        if (c.rolledBack) {
            EXPECT_TRUE(ui().messages.isEmpty());
        } else {
            EXPECT_EQ(ui().numbers(), QList<int>{Msg::ReceivedGoodsIssued});
            EXPECT_EQ(snapshotDiff(before, snap()), QStringList());
        }
        EXPECT_EQ(rest(m_a), 5);
        EXPECT_EQ(rest(m_b), c.restB);
        EXPECT_EQ(batchKol(), c.batch);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from list where kol_current < 0")).toInt(), 0);
        db().execute(QStringLiteral("delete from jrn where nakl_type=?"), {code(DocType::SalesInvoice)});
    }
}

// TEST_P bodies run only for the parameters an instantiation supplies, so the tests above depend
// on this line.
ORV_ON_BOTH_ENGINES(CorrectionActTest);

} // namespace
