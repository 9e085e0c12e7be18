/*
 * Drives AddGoodsToNakl and AddGoodsToActCorr, which turn a list of batch numbers into lines of an
 * outgoing document or of a correction act. The fixture prepares three goods whose settings lead
 * to different quantities, and the first tests compare the written lines as text. The later ones
 * show that a refusal, a vanished batch or a database failure halfway leaves no line of the call
 * behind.
 */
#include "documents/documents_fixture.h"
#include "documents/injected_failure.h"
#include "documents/quick_input.h"
#include "lang/message_ids.h"
#include "support/raises.h"

using namespace orv;
using namespace orv::test;

namespace {

// Three batches at the store: nails (2 by default, 3 to a pack), bolts (the whole batch, 2 to a
// pack, the batch below zero) and glue (no usable default, no packs); reserve attribute 1 is
// switched on, 2 is not.
class QuickInputTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so this one
        // has to stop by itself before it touches a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        setParam(QStringLiteral("rez_on1"), ParamBool, 1);
        setParam(QStringLiteral("current_kurs"), ParamDouble, 40.0);
        m_nails = goods(QStringLiteral("Nails"), {{QStringLiteral("kol_default"), 2}, {QStringLiteral("kol_in_pak"), 3}});
        m_bolts = goods(QStringLiteral("Bolts"), {{QStringLiteral("all_kol"), 1}, {QStringLiteral("kol_in_pak"), 2}});
        m_glue = goods(QStringLiteral("Glue"), {{QStringLiteral("kol_default"), -1}, {QStringLiteral("kol_in_pak"), 0}});
        // The three numbers are the stock, the sale price and the price in the second currency.
        // Both attributes are filled, so only the switch rez_on1 decides that red reaches a line
        // and big does not.
        m_b1 = batch(m_nails, 10, 5, 0.5,
                     {{QStringLiteral("comment"), QStringLiteral("shelf 4")}, {QStringLiteral("rezerv1"), QStringLiteral("red")},
                      {QStringLiteral("rezerv2"), QStringLiteral("big")}});
        m_b2 = batch(m_bolts, -5, 8, 0.8);
        m_b3 = batch(m_glue, 4, 3, 0.3);
    }
    // The expected strings list their values in this order, so a change here has to be made there
    // too.
    const QStringList m_columns{QStringLiteral("reestr_number"), QStringLiteral("kol"), QStringLiteral("kol_in_pak"), QStringLiteral("kol_pak"),
                                QStringLiteral("kol_add"), QStringLiteral("cena_rozn"), QStringLiteral("cena_dol"), QStringLiteral("comment"),
                                QStringLiteral("rez_list1"), QStringLiteral("rez_list2")};
    const QStringList m_actColumns{QStringLiteral("reestr_number"), QStringLiteral("kol"), QStringLiteral("kol_after"), QStringLiteral("new_rest"),
                                   QStringLiteral("cena_opt"), QStringLiteral("cena_rozn"), QStringLiteral("rez_list1")};
    const QStringList m_totals{QStringLiteral("sum_opt"), QStringLiteral("sum_rozn"), QStringLiteral("sum_dol"), QStringLiteral("sys_kurs"),
                               QStringLiteral("user_number")};
    int m_nails = 0, m_bolts = 0, m_glue = 0;
    int m_b1 = 0, m_b2 = 0, m_b3 = 0;
};

TEST_P(QuickInputTest, OutgoingLinesTakeTheDefaultQuantityInPacksAndSkipBatchesAlreadyThere)
{
    const int doc = document(DocType::SalesInvoice);
    line(doc, m_glue, 1, 3, {{QStringLiteral("reestr_number"), m_b3}});
    // The batch changed after the register was loaded: the line takes its price now.
    db().execute(QStringLiteral("update reestr set cena_rozn=6 where reestr_number=?"), {m_b1});
    // The nails take their default of 2, which at 3 to a pack is 0 packs and 2 loose. The -5 bolts
    // round down to -3 packs, as -3 x 2 + 1 = -5; plain C++ division would give -2 and -1. The
    // glue keeps its single line of 1 unit.
    ASSERT_TRUE(AddGoodsToNakl(ctx(), doc, {m_b2, m_b1, m_b3}));
    EXPECT_TEXTS(lines(doc, m_columns),
                 (QStringList{QStringLiteral("%1 1 0 0 0 3 3 NULL NULL NULL").arg(m_b3),
                              // -5 units, 2 to a pack: -3 packs and 1 loose unit; a batch without
                              // comment or attribute gives empty texts, the attribute switched off
                              // keeps its default (NULL).
                              QStringLiteral("%1 -5 2 -3 1 8 0.800000   NULL").arg(m_b2),
                              QStringLiteral("%1 2 3 0 2 6 0.500000 shelf 4 red NULL").arg(m_b1)}));
    // 3 + -40 + 12 at sale prices; 3 - 4 + 1 in the second currency.
    EXPECT_TEXTS(docRow(doc, m_totals), expected({{QStringLiteral("sum_opt"), 0},
                                                   {QStringLiteral("sum_rozn"), -25},
                                                   {QStringLiteral("sum_dol"), 0},
                                                   {QStringLiteral("sys_kurs"), 40},
                                                   {QStringLiteral("user_number"), m_user}}));
    // Skipping a batch that is already there raises no message.
    EXPECT_TRUE(ui().numbers().isEmpty());
}

TEST_P(QuickInputTest, ACorrectionActTakesEveryBatchAtItsStockEvenWhenItHoldsItAlready)
{
    const int act = document(DocType::Correction);
    // The counted 7 differs from the stock of 10, so the old line can be told from the one added
    // for the same batch. The added line has kol and kol_after both 10, and new_rest is their
    // difference, 0.
    line(act, m_nails, 10, 5, {{QStringLiteral("reestr_number"), m_b1}, {QStringLiteral("kol_after"), 7}, {QStringLiteral("new_rest"), 3}});
    ASSERT_TRUE(AddGoodsToActCorr(ctx(), act, {m_b1, m_b3}));
    EXPECT_TEXTS(lines(act, m_actColumns), (QStringList{QStringLiteral("%1 10 7 3 0 5 NULL").arg(m_b1),
                                                        QStringLiteral("%1 10 10 0 0 5 red").arg(m_b1),
                                                        QStringLiteral("%1 4 4 0 0 3 ").arg(m_b3)}));
    EXPECT_EQ(docField(act, QStringLiteral("user_number")).toInt(), m_user);
}

TEST_P(QuickInputTest, RefusalsAndAVanishedBatchLeaveTheDocumentAsItWas)
{
    struct Case {
        const char* what;
        bool actTarget;
        int doc;    // 0: the prepared document; -1: a number no document has
        bool approved;
        QList<int> batches;   // -1 stands for a batch deleted after the register was loaded
        QList<int> messages;
        QStringList params;
    };
    const int gone = batch(m_nails, 1, 1, 1);
    db().execute(QStringLiteral("delete from reestr where reestr_number=?"), {gone});
    // In the first vanished case a good batch stands on either side of the deleted one, so lines
    // that were written before the gap was met would be counted below.
    const Case cases[] = {
        {"no selection", false, 0, false, {}, {Msg::NoRegisterRowsSelected}, {}},
        {"missing document", false, -1, false, {m_b1}, {Msg::AddGoodsDocumentNotFound}, {QStringLiteral("987654")}},
        {"approved", false, 0, true, {m_b1}, {Msg::AddGoodsDocumentApproved}, {QStringLiteral("A-7")}},
        {"vanished batch", false, 0, false, {m_b1, -1, m_b3}, {Msg::BatchNoLongerExists}, {QString::number(gone)}},
        {"vanished batch in an act", true, 0, false, {m_b3, -1}, {Msg::BatchNoLongerExists}, {QString::number(gone)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one message list, so it is emptied before each.
        ui().clear();
        // The total of 11 fits no lines, as the document has none; a recalculation after a refusal
        // would replace it and show up below.
        const int doc = c.doc < 0 ? 987654
                                  : document(c.actTarget ? DocType::Correction : DocType::SalesInvoice,
                                             {{QStringLiteral("utv"), c.approved ? 1 : 0}, {QStringLiteral("doc_number"), QStringLiteral("A-7")},
                                              {QStringLiteral("sum_rozn"), 11}});
        QList<int> batches;
        for (int b : c.batches)
            batches << (b < 0 ? gone : b);
        const bool done = c.actTarget ? AddGoodsToActCorr(ctx(), doc, batches) : AddGoodsToNakl(ctx(), doc, batches);
        EXPECT_FALSE(done);
        EXPECT_EQ(ui().numbers(), c.messages);
        ASSERT_EQ(ui().messages.size(), 1);
        // Only as many parameters as the case names are compared; with none named, two empty lists
        // are equal.
        EXPECT_EQ(ui().messages.front().params.mid(0, c.params.size()), c.params);
        EXPECT_EQ(count(QStringLiteral("list"), QStringLiteral("nakl_number=?"), {doc}), 0);
        if (c.doc >= 0) {
            EXPECT_EQ(docField(doc, QStringLiteral("sum_rozn")).toDouble(), 11);
        }
    }
}

TEST_P(QuickInputTest, AFailureMidwayRaisesUnderItsNameAndWritesNothing)
{
    const int doc = document(DocType::SalesInvoice);
    // The database refuses the second line, the first one written.
    refuseInserts(db(), QStringLiteral("list"), QStringLiteral("reestr_number"), m_b3);
    // A database error leaves the call as an exception, unlike the refusals above, which return
    // false with a message.
    EXPECT_TRUE(raisesIn(QStringLiteral("AddGoodsToNakl"), [&] { AddGoodsToNakl(ctx(), doc, {m_b1, m_b3}); }));
    EXPECT_EQ(count(QStringLiteral("list"), QStringLiteral("nakl_number=?"), {doc}), 0);
}

ORV_ON_BOTH_ENGINES(QuickInputTest);

} // namespace
