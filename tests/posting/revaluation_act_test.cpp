/*
 * Checks how a revaluation act is approved by AktPerUtv and taken back by AktPerOtk, judged by the
 * rows left in the tables and the messages shown. Tests build an act with act() and its line with
 * actLine(), run approve() or rollBack(), which put the call inside a posting transaction, and
 * then read the stored values back. A refusal is proved by two equal snapshots, one from before
 * the call and one from after it. Tests that loop over a table of cases share one batch for the
 * whole loop, so prices, rate and journal rows have to be put right between cases.
 */
#include "lang/message_ids.h"
#include "posting/acts/revaluation_act.h"
#include "session/global_params.h"
#include "session/posting_transaction.h"
#include "support/posting_fixture.h"

#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

// The standalone act of one batch: 10 units at 100 and 50, the system and act rate 2.
class RevaluationActTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        // A skip or a fatal assertion inside the base SetUp() returns only from that function, so
        // it has to be tested here; going on would insert goods and a batch into a fixture that
        // was not prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        setParam(QStringLiteral("current_kurs"), ParamDouble, 2.0);
        m_goods = goods(QStringLiteral("Tea"));
        m_batch = batch(m_goods, 10, 100, 50);
    }

    // Entries of `more` are inserted last and replace a default under the same key. That is how a
    // case gets an act with a single thing wrong, such as a kurs of 0, or one attached to an owner
    // through bundle_nakl_number.
    int act(const QVariantMap& more = {})
    {
        QVariantMap v{{QStringLiteral("nakl_type"), code(DocType::Revaluation)}, {QStringLiteral("point2_number"), m_department},
                      {QStringLiteral("kurs"), 2.0}, {QStringLiteral("rash_prih"), 1}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            v.insert(it.key(), it.value());
        return document(DocType::Revaluation, v);
    }
    // The old prices default to 100 and 50, the batch's own, so a test names only the quantity and
    // the new prices. To agree with rate 2, `after` has to be twice `afterDol`, as 120 is of 60. A
    // case that needs another old price, batch or goods number passes it in `more`.
    int actLine(int doc, double kol, double after, double afterDol, const QVariantMap& more = {})
    {
        QVariantMap v{{QStringLiteral("nakl_number"), doc},     {QStringLiteral("tovar_number"), m_goods},  {QStringLiteral("reestr_number"), m_batch},
                      {QStringLiteral("kol"), kol},             {QStringLiteral("cena_rozn"), 100.0},      {QStringLiteral("cena_dol"), 50.0},
                      {QStringLiteral("cena_rozn_after"), after}, {QStringLiteral("cena_dol_after"), afterDol}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            v.insert(it.key(), it.value());
        return addLine(v);
    }
    // A `user` of 0 stands for the fixture's m_user. The lambda's answer decides the transaction,
    // so a refusal comes back as false.
    bool approve(int doc, int user = 0)
    {
        return RunPostingTransaction(ctx(), QStringLiteral("AktPerUtv"), [&] { return AktPerUtv(ctx(), doc, user ? user : m_user, true); });
    }
    bool rollBack(int doc)
    {
        return RunPostingTransaction(ctx(), QStringLiteral("AktPerOtk"), [&] { return AktPerOtk(ctx(), doc, true); });
    }
    // Both prices are read from the table on each call. QString::arg prints a whole double without
    // decimals, so 120.0 and 60.0 give "120/60".
    QString batchPrices() { return QStringLiteral("%1/%2").arg(batchField("cena_rozn")).arg(batchField("cena_dol")); }
    double batchField(const char* column)
    {
        return field(QStringLiteral("reestr"), QStringLiteral("reestr_number"), m_batch, QLatin1String(column)).toDouble();
    }
    // The act's journal rows as "out|in kol@rozn/dol opt/optDol type", by jrn_number.
    QStringList movements(int doc)
    {
        QStringList out;
        Recordset rs;
        rs.open(db(), QStringLiteral("select * from jrn where nakl_number=? order by jrn_number"), {doc});
        for (; !rs.eof(); rs.moveNext()) {
            // The part after t is the row's nakl_type. The last part is "b=" when the row belongs
            // to m_batch and "b?" when it belongs to another batch, so a movement booked on the
            // wrong batch breaks the comparison.
            out << QStringLiteral("%1 %2@%3/%4 %5/%6 t%7 b%8")
                       .arg(rs.value(QStringLiteral("rash_prih")).toInt() ? QStringLiteral("in") : QStringLiteral("out"))
                       .arg(rs.value(QStringLiteral("kol")).toDouble())
                       .arg(rs.value(QStringLiteral("cena_rozn")).toDouble())
                       .arg(rs.value(QStringLiteral("cena_dol")).toDouble())
                       .arg(rs.value(QStringLiteral("cena_opt")).toDouble())
                       .arg(rs.value(QStringLiteral("cena_opt_dol")).toDouble())
                       .arg(rs.value(QStringLiteral("nakl_type")).toInt())
                       .arg(rs.value(QStringLiteral("reestr_number")).toInt() == m_batch ? QStringLiteral("=") : QStringLiteral("?"));
        }
        return out;
    }
    // A sale of the batch on `date`, as the stock journal holds it.
    void laterSale(const QDateTime& date)
    {
        // The sale is stored with utv already 1 and its journal row is added by hand, so no
        // posting of a sale runs. Callers pass tomorrow for a movement later than the act and
        // today for one that is not.
        const int sale = document(DocType::SalesInvoice, {{QStringLiteral("utv"), 1}, {QStringLiteral("date_utv"), date}});
        addMove({{QStringLiteral("reestr_number"), m_batch}, {QStringLiteral("nakl_number"), sale}, {QStringLiteral("date_move"), date},
                 {QStringLiteral("kol"), 1.0}, {QStringLiteral("rash_prih"), 0}, {QStringLiteral("nakl_type"), code(DocType::SalesInvoice)}});
    }

    int m_goods = 0;
    int m_batch = 0;
};

TEST_P(RevaluationActTest, AStandaloneActRevaluesTheWholeBatchAndItsRollBackGivesEveryPriceBack)
{
    const int doc = act();
    actLine(doc, 10, 120, 60);
    // leftoversOf() names what the roll-back may leave behind, and the snapshot is taken with that
    // in mind. The same list has to be used for the snapshot after the roll-back, or the two could
    // not be compared.
    const Snapshot before = snap(leftoversOf({QStringLiteral("AktPerOtk")}));

    ASSERT_TRUE(approve(doc));
    EXPECT_TRUE(ui().messages.isEmpty());
    // The revaluation is booked as a pair of rows: the quantity goes out at the old prices and
    // comes in at the new ones. 10 out and 10 in cancel each other, which is why the batch's kol
    // is still 10 below.
    EXPECT_EQ(movements(doc), (QStringList{QStringLiteral("out 10@100/50 0/0 t4 b="), QStringLiteral("in 10@120/60 0/0 t4 b=")}));
    EXPECT_EQ(batchPrices(), QStringLiteral("120/60"));
    EXPECT_EQ(batchField("kol"), 10);
    EXPECT_EQ(docField(doc, QStringLiteral("utv")).toInt(), 1);
    EXPECT_EQ(docField(doc, QStringLiteral("sys_kurs")).toDouble(), 2);
    EXPECT_EQ(docField(doc, QStringLiteral("user_number")).toInt(), m_user);
    EXPECT_FALSE(ui().progressVisible);

    ASSERT_TRUE(rollBack(doc));
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(snapshotDiff(before, snap(leftoversOf({QStringLiteral("AktPerOtk")}))), QStringList());
    EXPECT_EQ(docField(doc, QStringLiteral("sys_kurs")).toDouble(), 2);   // kept from the approval
}

// Each case has one reason to be refused, and the approval must answer false, show exactly that
// one message and change no row. The cases run in one fixture, one after another, so what a case
// changes in the user or the batch stays for those after it.
TEST_P(RevaluationActTest, EveryRefusalOfTheApprovalLeavesTheTablesAsTheyWere)
{
    struct Case {
        const char* what;
        // Called in the loop and not while the table is built, so a case's set-up runs after the
        // clean-up of the case before it.
        std::function<int()> make;
        int message;
        // Left empty, the parameters of the message are not compared.
        QStringList params = {};
    };
    // The order of the cases matters. The limit of 0.15 set by the first markdown case is still in
    // force for the second one, and that last case raises the batch's second price to 60, which
    // would make the default old price of 50 wrong for a case placed after it.
    const Case cases[] = {
        {"missing act", [] { return 999999; }, Msg::ActNotFound},
        {"already approved", [&] { const int d = act({{QStringLiteral("utv"), 1}}); actLine(d, 10, 120, 60); return d; }, Msg::ActAlreadyApproved},
        {"not an act", [&] { const int d = act({{QStringLiteral("nakl_type"), code(DocType::Correction)}}); actLine(d, 10, 120, 60); return d; },
         Msg::ActNotRevaluation},
        {"no rate", [&] { const int d = act({{QStringLiteral("kurs"), 0.0}}); actLine(d, 10, 120, 60); return d; }, Msg::ActRateNotPositive},
        {"no lines", [&] { return act(); }, Msg::ActHasNoLines},
        {"part of the batch", [&] { const int d = act(); actLine(d, 8, 120, 60); return d; }, Msg::ActQuantityNotBatch},
        {"new prices off the rate", [&] { const int d = act(); actLine(d, 10, 121, 60); return d; }, Msg::ActNewPriceNotAtRate},
        {"no change", [&] { const int d = act(); actLine(d, 10, 100, 50); return d; }, Msg::ActLineChangesNothing},
        {"old price not the batch's", [&] { const int d = act(); actLine(d, 10, 120, 60, {{QStringLiteral("cena_rozn"), 90.0}}); return d; },
         Msg::ActOldPriceNotBatch},
        {"missing batch", [&] { const int d = act(); actLine(d, 10, 120, 60, {{QStringLiteral("reestr_number"), 999999}}); return d; },
         Msg::ActBatchNotFound},
        {"batch of another department",
         [&] {
             // The act stands in a new department while the batch stays in its own. The user is
             // given rights there, so that the one message expected is about the batch and not
             // about access.
             const int d = act({{QStringLiteral("point1_number"), department(QStringLiteral("Other"))}});
             grantAll(m_user, docField(d, QStringLiteral("point1_number")).toInt());
             actLine(d, 10, 120, 60);
             return d;
         },
         Msg::BatchOfOtherDepartment},
        {"goods without a card", [&] { const int d = act(); actLine(d, 10, 120, 60, {{QStringLiteral("tovar_number"), 999999}}); return d; },
         Msg::ActGoodsNotFound},
        {"moved after the act",
         [&] {
             const int d = act();
             actLine(d, 10, 120, 60);
             // The sale is of tomorrow and so later than the act. Its journal row is deleted at
             // the end of the loop's pass.
             laterSale(today().addDays(1));
             return d;
         },
         Msg::BatchMovedAfterAct},
        {"markdown above the user's limit",
         [&] {
             // From 100 to 80 is (100 - 80) / 100 = 20 %, above the 15 % allowed. The new prices
             // agree with the rate, 40 * 2 = 80, so the rate check does not refuse the act first.
             db().execute(QStringLiteral("update \"user\" set max_discount=0.15 where user_number=?"), {m_user});
             const int d = act();
             actLine(d, 10, 80, 40);
             return d;
         },
         Msg::MarkdownAboveUserLimit, {QStringLiteral("poster"), QStringLiteral("15.00%"), QStringLiteral("Tea"), QStringLiteral("20.00%")}},
        {"second-currency markdown above the user's limit",
         [&] {
             // With 60 as the old second price, 90 and 45 are markdowns of (100 - 90) / 100 = 10
             // %, within the limit of 15 %, and (60 - 45) / 60 = 25 %, beyond it. The old pair 100
             // and 60 does not agree with rate 2, yet no rate message is expected: it is the new
             // pair that has to, 45 * 2 = 90.
             db().execute(QStringLiteral("update reestr set cena_dol=60 where reestr_number=?"), {m_batch});
             const int d = act();
             actLine(d, 10, 90, 45, {{QStringLiteral("cena_dol"), 60.0}});   // 10 % and 25 %
             return d;
         },
         Msg::MarkdownDolAboveUserLimit, {QStringLiteral("poster"), QStringLiteral("15.00%"), QStringLiteral("Tea"), QStringLiteral("25.00%")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = c.make();
        // Taken after make(), so the rows a case sets up are in both snapshots and do not count as
        // changes of the approval.
        const Snapshot before = snap();
        ui().clear();
        EXPECT_FALSE(approve(doc));
        EXPECT_EQ(ui().numbers(), QList<int>{c.message});
        // EXPECT_EQ does not end the test on a mismatch, so front() has to be kept from an empty
        // list here.
        if (!c.params.isEmpty() && !ui().messages.isEmpty()) {
            EXPECT_EQ(ui().messages.front().params, c.params);
        }
        EXPECT_EQ(snapshotDiff(before, snap()), QStringList());
        // A sale left in the journal with tomorrow's date would hold the acts of the cases that
        // follow.
        db().execute(QStringLiteral("delete from jrn"));
    }
}

// Approves under conditions that lie just on the permitted side, then rolls the same act back with
// the sequence check on again.
TEST_P(RevaluationActTest, TheSequenceCheckAndTheUsersLimitDecideAtTheirEdges)
{
    // Switched off, a later movement does not hold the act; a markdown equal to the limit passes.
    setParam(QStringLiteral("DocumentSequenceCheck"), ParamBool, false);
    laterSale(today().addDays(1));
    // From 100 to 80 and from 50 to 40 are both exactly 20 %, so the act below meets the limit of
    // 0.2 without passing it.
    db().execute(QStringLiteral("update \"user\" set max_discount=0.2 where user_number=?"), {m_user});
    const int doc = act();
    actLine(doc, 10, 80, 40);
    EXPECT_TRUE(approve(doc));
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(batchPrices(), QStringLiteral("80/40"));
    // A movement on the act's own date is not later.
    setParam(QStringLiteral("DocumentSequenceCheck"), ParamBool, true);
    // Removes tomorrow's sale, which would now hold the roll-back. The filter on nakl_type keeps
    // the act's own two rows, which the roll-back still has to take back.
    db().execute(QStringLiteral("delete from jrn where nakl_type=?"), {code(DocType::SalesInvoice)});
    laterSale(today());
    EXPECT_TRUE(rollBack(doc));
    EXPECT_EQ(batchPrices(), QStringLiteral("100/50"));
}

// Approves an act at 120 and 60, lets one thing happen to it, and expects the roll-back to be
// refused with one message and no changed row.
TEST_P(RevaluationActTest, TheRollBackIsRefusedOnceTheRateOrTheBatchMovedOn)
{
    struct Case {
        const char* what;
        // Runs between the approval and the snapshot, so its own change is not taken for one made
        // by the roll-back.
        std::function<void(int doc)> meanwhile;
        int message;
    };
    const Case cases[] = {
        {"the rate changed", [&](int) { setParam(QStringLiteral("current_kurs"), ParamDouble, 3.0); }, Msg::ActRateChangedSince},
        {"revalued again", [&](int) { db().execute(QStringLiteral("update reestr set cena_rozn=130 where reestr_number=?"), {m_batch}); },
         Msg::ActBatchRevaluedSince},
        {"sold after the act", [&](int) { laterSale(today().addDays(1)); }, Msg::BatchMovedAfterActRollBack},
        {"the owner approved",
         [&](int doc) {
             // The act is attached only after its approval, so it was approved as a standalone one
             // and meets an approved owner for the first time in the roll-back.
             const int owner = document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}});
             db().execute(QStringLiteral("update nakl set bundle_nakl_number=? where nakl_number=?"), {owner, doc});
         },
         Msg::ActOwnerApproved},
        {"not approved", [&](int doc) { db().execute(QStringLiteral("update nakl set utv=0 where nakl_number=?"), {doc}); }, Msg::ActNotApproved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A refused roll-back leaves the batch at 120/60, or at 130 after the second case, and the
        // first case leaves the rate at 3. Both are put back, or the next act would be refused at
        // its approval.
        db().execute(QStringLiteral("update reestr set cena_rozn=100, cena_dol=50 where reestr_number=?"), {m_batch});
        setParam(QStringLiteral("current_kurs"), ParamDouble, 2.0);
        const int doc = act();
        actLine(doc, 10, 120, 60);
        ASSERT_TRUE(approve(doc));
        c.meanwhile(doc);
        const Snapshot before = snap();
        ui().clear();
        EXPECT_FALSE(rollBack(doc));
        EXPECT_EQ(ui().numbers(), QList<int>{c.message});
        EXPECT_EQ(snapshotDiff(before, snap()), QStringList());
        // Clears the movements of the act that could not be rolled back, and those of the later
        // sale.
        db().execute(QStringLiteral("delete from jrn"));
    }
}

// An attached act writes its two movements whatever its owner is, but the owner's type, and for a
// transfer the side the department is on, decides whether the batch's prices follow. Some owners
// leave the batch alone, some change it and give the prices back, and a production act changes it
// for good.
TEST_P(RevaluationActTest, TheOwnerDecidesWhetherTheBatchTakesAndGivesBackItsPrices)
{
    struct Case {
        const char* owner;
        std::function<int()> make;   // the owner, unapproved
        // When true, the batch starts at 120/60 although the line's old prices are 100 and 50, so
        // this owner's act has to pass without the old prices matching the batch.
        bool returnReport;           // the batch already sells at the new prices
        QString approved;            // the batch's prices after the approval
        QString rolledBack;          // and after the roll-back
    };
    // The lambdas and the expected texts share these two states: `before` is the batch at the
    // line's old prices, `after` at its new ones.
    const QString before = QStringLiteral("100/50"), after = QStringLiteral("120/60");
    const Case cases[] = {
        {"sales invoice", [&] { return document(DocType::SalesInvoice); }, false, before, before},
        {"purchase invoice", [&] { return document(DocType::PurchaseInvoice); }, false, after, before},
        {"transfer, sending side", [&] { return document(DocType::TransferIssue, {{QStringLiteral("point2_number"), department(QStringLiteral("B"))}}); },
         false, before, before},
        {"transfer, receiving side",
         [&] {
             // The department is point2_number here and so receives the goods. In the case above
             // it is the sender, and the batch keeps its prices.
             return document(DocType::TransferIssue,
                             {{QStringLiteral("point1_number"), department(QStringLiteral("A"))}, {QStringLiteral("point2_number"), m_department}});
         },
         false, after, before},
        {"return report", [&] { return document(DocType::ReturnReport); }, true, after, after},
        {"production act", [&] { return document(DocType::ProductionAct); }, false, after, after},
        {"return to vendor", [&] { return document(DocType::ReturnToVendor); }, false, before, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        // The production act leaves the batch at 120/60 even after its roll-back, so the starting
        // prices are written anew for each case.
        db().execute(QStringLiteral("update reestr set cena_rozn=?, cena_dol=? where reestr_number=?"),
                     {c.returnReport ? 120.0 : 100.0, c.returnReport ? 60.0 : 50.0, m_batch});
        const int doc = act({{QStringLiteral("bundle_nakl_number"), c.make()}});
        // An attached act revalues part of the batch: no quantity test.
        actLine(doc, 3, 120, 60);
        ui().clear();
        ASSERT_TRUE(approve(doc));
        EXPECT_TRUE(ui().messages.isEmpty());
        EXPECT_EQ(movements(doc).size(), 2);
        EXPECT_EQ(batchPrices(), c.approved);
        ASSERT_TRUE(rollBack(doc));
        EXPECT_TRUE(movements(doc).isEmpty());
        EXPECT_EQ(batchPrices(), c.rolledBack);
    }
}

// A sales invoice's act leaves the batch at 100/50, so the second act can start from the same old
// prices as the first. The limit of 10 % is passed by 0.4 points in the first act, which is
// accepted, and by a whole point in the second, which is refused.
TEST_P(RevaluationActTest, TheGoodsItemsLimitHoldsTheMarkdownsOfASalesInvoiceBeyondHalfAPercent)
{
    // A limit of 1 is 100 %, which takes the user's own limit out of the way and leaves the
    // decision to the goods item's.
    db().execute(QStringLiteral("update \"user\" set max_discount=1 where user_number=?"), {m_user});
    db().execute(QStringLiteral("update tovar set discount_limitation=0.1 where tovar_number=?"), {m_goods});
    const int sale = document(DocType::SalesInvoice);
    const int within = act({{QStringLiteral("bundle_nakl_number"), sale}});
    actLine(within, 3, 89.6, 44.8);   // 10.4 %
    EXPECT_TRUE(approve(within));
    EXPECT_TRUE(ui().messages.isEmpty());
    const int beyond = act({{QStringLiteral("bundle_nakl_number"), sale}});
    actLine(beyond, 3, 89, 44.5);   // 11 %
    EXPECT_FALSE(approve(beyond));
    ASSERT_EQ(ui().numbers(), QList<int>{Msg::MarkdownAboveGoodsLimit});
    EXPECT_EQ(ui().messages.front().params, (QStringList{QStringLiteral("Tea"), QStringLiteral("10.00%"), QStringLiteral("11.00%")}));
}

// Approves two acts on the same batch in a row, with add_sprav_per left as it was for the first
// and switched on for the second.
TEST_P(RevaluationActTest, AStandaloneActUpdatesTheGoodsCardOnlyWhenAskedTo)
{
    // Reads the card on each call, so `untouched` is a copy of the prices from before the first
    // approval.
    const auto cardPrices = [&] {
        return QStringLiteral("%1/%2")
            .arg(field(QStringLiteral("tovar"), QStringLiteral("tovar_number"), m_goods, QStringLiteral("cena_rozn_sprav")).toDouble())
            .arg(field(QStringLiteral("tovar"), QStringLiteral("tovar_number"), m_goods, QStringLiteral("cena_rozn_sprav_dol")).toDouble());
    };
    const QString untouched = cardPrices();
    const int off = act();
    actLine(off, 10, 120, 60);
    ASSERT_TRUE(approve(off));
    EXPECT_EQ(cardPrices(), untouched);

    setParam(QStringLiteral("add_sprav_per"), ParamBool, true);
    const int on = act();
    // The first act left the batch at 120/60, so these are the old prices the second one has to
    // name; the defaults of actLine() would be refused. The new pair agrees with the rate, 70 * 2
    // = 140.
    addLine({{QStringLiteral("nakl_number"), on}, {QStringLiteral("tovar_number"), m_goods}, {QStringLiteral("reestr_number"), m_batch},
             {QStringLiteral("kol"), 10.0}, {QStringLiteral("cena_rozn"), 120.0}, {QStringLiteral("cena_dol"), 60.0},
             {QStringLiteral("cena_rozn_after"), 140.0}, {QStringLiteral("cena_dol_after"), 70.0}});
    ASSERT_TRUE(approve(on));
    EXPECT_EQ(cardPrices(), QStringLiteral("140/70"));
}

// TEST_P bodies run only through an instantiation of their suite, so the tests above depend on
// this line.
ORV_ON_BOTH_ENGINES(RevaluationActTest);

} // namespace
