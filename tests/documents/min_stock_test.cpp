/*
 * Covers the minimum quantities kept on stock batches: SetMinKol, which writes them, and FillGTN,
 * which turns a receiver's shortfalls into the lines of a transfer note. The fixture supplies
 * three goods, a branch and a note from the store to that branch. The tests create sending batches
 * with batch() and receiving ones with branchBatch(), run the call and read the stored rows back.
 * Both calls must change everything or nothing, which is tested by making the database refuse a
 * row partway through.
 */
#include "documents/documents_fixture.h"
#include "documents/injected_failure.h"
#include "documents/min_stock.h"
#include "lang/message_ids.h"
#include "support/raises.h"
#include "workstation/uihost.h"

using namespace orv;
using namespace orv::test;

namespace {

// The store sends to the branch; the branch keeps minimum quantities.
class MinStockTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_branch = department(QStringLiteral("Branch"));
        m_supplier = partner(QStringLiteral("Supplier"));
        m_apples = goods(QStringLiteral("Apples"));
        m_bread = goods(QStringLiteral("Bread"));
        m_cheese = goods(QStringLiteral("Cheese"));
        m_note = document(DocType::TransferIssue, {{QStringLiteral("point2_number"), m_branch}});
    }
    // Creates a batch held by the branch. The quantity is a QVariant so that a test can store
    // NULL. Entries of `more` are inserted last and therefore replace the defaults set here.
    int branchBatch(int goodsNumber, QVariant kol, double kolMin, const QVariantMap& more = {})
    {
        QVariantMap v{{QStringLiteral("point_number"), m_branch}, {QStringLiteral("kol_min"), kolMin}, {QStringLiteral("kol"), kol}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            v.insert(it.key(), it.value());
        return batch(goodsNumber, 0, 1, 1, v);
    }
    const QStringList m_columns{QStringLiteral("tovar_number"), QStringLiteral("reestr_number"), QStringLiteral("kol"), QStringLiteral("cena_rozn"),
                                QStringLiteral("rez_list1")};
    int m_branch = 0, m_supplier = 0, m_apples = 0, m_bread = 0, m_cheese = 0, m_note = 0;
};

TEST_P(MinStockTest, SetMinKolSetsOrClearsTheMinimumOfTheChosenBatches)
{
    const int a = batch(m_apples, 1, 1, 1, {{QStringLiteral("kol_min"), 4}});
    const int b = batch(m_bread, 1, 1, 1, {{QStringLiteral("kol_min"), 4}});
    const int c = batch(m_cheese, 1, 1, 1, {{QStringLiteral("kol_min"), 4}});
    struct Case {
        double minimum;
        bool result;
        QList<int> messages;
        double a, b, c;
    };
    // The cases run in order on the same batches. The third expects 0 because the second left 0
    // there: a negative minimum is refused and nothing is written. The bread batch is never in the
    // list and keeps its 4 throughout.
    const Case cases[] = {
        {6, true, {}, 6, 4, 6},
        {0, true, {}, 0, 4, 0},
        {-1, false, {Msg::MinimumQuantityNegative}, 0, 4, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.minimum);
        ui().clear();
        // A batch gone since the register was loaded is passed over.
        EXPECT_EQ(SetMinKol(ctx(), {c, 987654, a}, k.minimum), k.result);
        EXPECT_EQ(ui().numbers(), k.messages);
        EXPECT_EQ(field(QStringLiteral("reestr"), QStringLiteral("reestr_number"), a, QStringLiteral("kol_min")).toDouble(), k.a);
        EXPECT_EQ(field(QStringLiteral("reestr"), QStringLiteral("reestr_number"), b, QStringLiteral("kol_min")).toDouble(), k.b);
        EXPECT_EQ(field(QStringLiteral("reestr"), QStringLiteral("reestr_number"), c, QStringLiteral("kol_min")).toDouble(), k.c);
    }
    // Setting a minimum also stamps the batch's last edit date.
    EXPECT_FALSE(field(QStringLiteral("reestr"), QStringLiteral("reestr_number"), a, QStringLiteral("last_edit_date")).isNull());
}

TEST_P(MinStockTest, ABatchTheDatabaseRefusesLeavesEveryMinimumAsItWas)
{
    const int a = batch(m_apples, 1, 1, 1, {{QStringLiteral("kol_min"), 4}});
    const int b = batch(m_bread, 1, 1, 1, {{QStringLiteral("kol_min"), 4}});
    // The apples batch comes first in the list and is acceptable by itself, so its unchanged 4
    // below shows that the whole call is undone, not just the refused row.
    refuseUpdates(db(), QStringLiteral("reestr"), QStringLiteral("reestr_number"), b);
    EXPECT_TRUE(raisesIn(QStringLiteral("SetMinKol"), [&] { SetMinKol(ctx(), {a, b}, 9); }));
    EXPECT_EQ(field(QStringLiteral("reestr"), QStringLiteral("reestr_number"), a, QStringLiteral("kol_min")).toDouble(), 4);
}

TEST_P(MinStockTest, FillGtnBringsTheReceiverUpToItsMinimaFromMatchingBatches)
{
    // With this parameter on, the rezerv1 attribute takes part in the matching. That is why the 50
    // green apples are no help to the red batch, which gets the 5 red ones.
    setParam(QStringLiteral("rez_on1"), ParamBool, 1);
    // Apples: 3 of 10 asks for 7, the sender holds 5. Bread: two batches below their minima,
    // both from the sender's one batch. Cheese: the sender holds nothing. A batch without a
    // minimum, and one at it, ask for nothing.
    const int apples = batch(m_apples, 5, 11, 1.1, {{QStringLiteral("rezerv1"), QStringLiteral("red")}});
    batch(m_apples, 50, 12, 1.2, {{QStringLiteral("rezerv1"), QStringLiteral("green")}});
    branchBatch(m_apples, 3, 10, {{QStringLiteral("rezerv1"), QStringLiteral("red")}});
    // Batches without the attribute carry it empty, as the postings write it.
    const QVariantMap plain{{QStringLiteral("rezerv1"), QStringLiteral("")}};
    const int bread = batch(m_bread, 100, 2, 0.2, plain);
    // A NULL quantity counts as 0, so this batch asks for its full minimum of 4; the next one asks
    // for 3 - 1 = 2.
    branchBatch(m_bread, QVariant(), 4, plain);
    branchBatch(m_bread, 1, 3, plain);
    batch(m_cheese, 0, 9, 0.9);
    branchBatch(m_cheese, 0, 2);
    branchBatch(m_cheese, 0, 0);
    branchBatch(m_apples, 10, 10, {{QStringLiteral("rezerv1"), QStringLiteral("red")}});
    FillGTN(ctx(), m_note);
    // Every receiving batch gets its own line, even when two draw on the same sending batch, so
    // the bread appears as 4 and 2 instead of 6. Prices are those of the sending batch. The
    // trailing space in the bread lines stands for an empty, not a NULL, attribute.
    EXPECT_TEXTS(lines(m_note, m_columns), (QStringList{QStringLiteral("%1 %2 5 11 red").arg(m_apples).arg(apples),
                                                       QStringLiteral("%1 %2 4 2 ").arg(m_bread).arg(bread),
                                                       QStringLiteral("%1 %2 2 2 ").arg(m_bread).arg(bread)}));
    // The note's totals follow its lines.
    EXPECT_EQ(docField(m_note, QStringLiteral("sum_rozn")).toDouble(), 5 * 11 + 6 * 2);
    EXPECT_TRUE(ui().numbers().isEmpty());
}

TEST_P(MinStockTest, AnAttributeWithoutValueMatchesWhetherTheBatchHoldsItEmptyOrNull)
{
    setParam(QStringLiteral("rez_on1"), ParamBool, 1);
    struct Case {
        int goods;
        QVariant sender, receiver;   // rezerv1 of the sending and the receiving batch
        bool line;
    };
    // Empty and NULL are equal in either direction, while a real value on one side finds no
    // partner. Both matching lines are expected to carry the attribute empty, even where the
    // sending batch holds NULL.
    const Case cases[] = {
        {m_apples, QStringLiteral(""), QVariant(), true},
        {m_bread, QVariant(), QStringLiteral(""), true},
        {m_cheese, QStringLiteral("x"), QVariant(), false},
    };
    QStringList expectedLines;
    for (const Case& c : cases) {
        const int sender = batch(c.goods, 50, 2, 0.2, {{QStringLiteral("rezerv1"), c.sender}});
        branchBatch(c.goods, 1, 3, {{QStringLiteral("rezerv1"), c.receiver}});
        if (c.line)
            expectedLines << QStringLiteral("%1 %2 2 2 ").arg(c.goods).arg(sender);
    }
    FillGTN(ctx(), m_note);
    EXPECT_TEXTS(lines(m_note, m_columns), expectedLines);
}

TEST_P(MinStockTest, TheSenderMatchesTheReceivingBatchsSupplierWhenBatchesAreKeptApartBySupplier)
{
    setParam(QStringLiteral("add_ree_post"), ParamBool, 1);
    // This batch has the same quantity and is created first, so nothing but the supplier can make
    // the second one the right choice.
    batch(m_apples, 50, 1, 1, {{QStringLiteral("post_number"), m_partner}});
    const int same = batch(m_apples, 50, 2, 2, {{QStringLiteral("post_number"), m_supplier}});
    branchBatch(m_apples, 0, 3, {{QStringLiteral("post_number"), m_supplier}});
    FillGTN(ctx(), m_note);
    EXPECT_TEXTS(lines(m_note, {QStringLiteral("reestr_number"), QStringLiteral("kol")}), QStringList{QStringLiteral("%1 3").arg(same)});
}

TEST_P(MinStockTest, ASecondRunReplacesTheLinesOnOkAndKeepsThemOnCancel)
{
    batch(m_bread, 100, 2, 0.2);
    const int low = branchBatch(m_bread, 1, 3);
    FillGTN(ctx(), m_note);
    // The branch holds 1, so the first run wrote 3 - 1 = 2; after this change a new run would
    // write 5 - 1 = 4.
    db().execute(QStringLiteral("update reestr set kol_min=5 where reestr_number=?"), {low});
    struct Case {
        int answer;
        QString kol;
    };
    // Cancel has to come first: the old quantity of 2 must still be there to show that it was
    // kept. After OK the single line of 4 shows that the old line was replaced and not added to.
    for (const Case& c : {Case{vbCancel, QStringLiteral("2")}, Case{vbOK, QStringLiteral("4")}}) {
        SCOPED_TRACE(c.answer);
        ui().clear();
        // The answer has to be queued before the call, since the question is asked and answered
        // inside it.
        ui().answers.enqueue(c.answer);
        FillGTN(ctx(), m_note);
        EXPECT_EQ(ui().numbers(), QList<int>{Msg::ReplaceTransferLinesQuestion});
        EXPECT_TEXTS(lines(m_note, {QStringLiteral("kol")}), QStringList{c.kol});
    }
    
}

TEST_P(MinStockTest, OtherNotesAreLeftAloneAndAFailureKeepsTheOldLines)
{
    batch(m_bread, 100, 2, 0.2);
    branchBatch(m_bread, 1, 3);
    struct Case {
        const char* what;
        QVariantMap header;
    };
    const Case cases[] = {
        {"approved", {{QStringLiteral("utv"), 1}}},
        {"a sales invoice", {{QStringLiteral("nakl_type"), 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = document(DocType::TransferIssue, c.header);
        line(doc, m_apples, 1, 1);
        FillGTN(ctx(), doc);
        EXPECT_TEXTS(lines(doc, {QStringLiteral("tovar_number")}), QStringList{QString::number(m_apples)});
    }
    // A number that belongs to no document is ignored without a message.
    FillGTN(ctx(), 987654);
    EXPECT_TRUE(ui().numbers().isEmpty());

    // The database refuses the second new line, after the old ones are deleted and the first
    // new one written: the old line is still there.
    batch(m_cheese, 100, 2, 0.2);
    branchBatch(m_cheese, 1, 3);
    line(m_note, m_apples, 1, 1);
    refuseInserts(db(), QStringLiteral("list"), QStringLiteral("tovar_number"), m_cheese);
    EXPECT_TRUE(raisesIn(QStringLiteral("FillGTN"), [&] { FillGTN(ctx(), m_note); }));
    // Finding the apples alone also proves that the bread line, accepted before the refusal, was
    // taken back.
    EXPECT_TEXTS(lines(m_note, {QStringLiteral("tovar_number")}), QStringList{QString::number(m_apples)});
}

// Instantiates the suite; without this the TEST_P bodies above would not run.
ORV_ON_BOTH_ENGINES(MinStockTest);

} // namespace
