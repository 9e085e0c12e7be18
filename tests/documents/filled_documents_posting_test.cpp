#include "documents/documents_fixture.h"
#include "documents/min_stock.h"
#include "documents/quick_input.h"
#include "posting/transfer_fixture.h"

#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

// A document filled by a tool is the document a user would have typed: approved, it leaves the
// same rows as the one made by hand. Each way runs on a fresh database with the same goods,
// batches and receipts (the transfer fixture's tea at the store, 4 from receipt A and 20 from
// B, and the shop) plus honey in jars, so even the numbers the database draws are the same.
class FilledDocumentsPostingTest : public TransferTest {
protected:
    void SetUp() override
    {
        TransferTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ctx().setActivePointNumber(m_department);
        setParam(QStringLiteral("rez_on1"), ParamBool, 1);
        db().execute(QStringLiteral("update tovar set kol_default=3, kol_in_pak=2 where tovar_number=?"), {m_tea});
        m_honey = goods(QStringLiteral("Honey"), {{QStringLiteral("all_kol"), 1}, {QStringLiteral("objem"), 0.5}, {QStringLiteral("ves"), 0.7}});
        m_honeyBatch = batch(m_honey, 6, 15, 15, {{QStringLiteral("rezerv1"), QStringLiteral("jar")}, {QStringLiteral("comment"), QStringLiteral("top shelf")}});
        const QDateTime bought = today().addDays(-2);
        const int receiptDoc = document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}, {QStringLiteral("date_utv"), bought}});
        const int receiptLine = line(receiptDoc, m_honey, 6, 15,
                                     {{QStringLiteral("kol_current"), 6}, {QStringLiteral("cena_opt"), 9.0}, {QStringLiteral("cena_opt_dol"), 9.0},
                                      {QStringLiteral("reestr_number"), m_honeyBatch}});
        incomingRow(m_honeyBatch, receiptDoc, receiptLine, 6, 9, bought);
    }

    // The posting tables after `fill` made and filled a document and `approve` approved it, on a
    // fresh database.
    Snapshot approvedOnAFreshDatabase(const std::function<int()>& fill, const std::function<bool(int)>& approveIt)
    {
        TearDown();
        SetUp();
        if (HasFatalFailure())
            return {};
        const int doc = fill();
        EXPECT_TRUE(approveIt(doc)) << ::testing::PrintToString(ui().numbers());
        return rows();
    }

    int m_honey = 0, m_honeyBatch = 0;
};

TEST_P(FilledDocumentsPostingTest, AnInvoiceFilledByQuickInputPostsAsTheSameInvoiceMadeByHand)
{
    const auto approveSale = [this](int doc) { return ShipmentTest::approve(doc); };
    const Snapshot byHand = approvedOnAFreshDatabase(
        [this] {
            const int doc = document(DocType::SalesInvoice);
            // Tea: 3 by default, 2 to a pack; honey: the whole batch, no packs.
            line(doc, m_honey, 6, 15,
                 {{QStringLiteral("reestr_number"), m_honeyBatch}, {QStringLiteral("comment"), QStringLiteral("top shelf")},
                  {QStringLiteral("rez_list1"), QStringLiteral("jar")}, {QStringLiteral("kol_in_pak"), 0}, {QStringLiteral("kol_add"), 6},
                  {QStringLiteral("volume"), 0.5}, {QStringLiteral("weight"), 0.7}});
            line(doc, m_tea, 3, 20,
                 {{QStringLiteral("reestr_number"), m_batch}, {QStringLiteral("comment"), QStringLiteral("")}, {QStringLiteral("rez_list1"), QStringLiteral("")},
                  {QStringLiteral("kol_in_pak"), 2}, {QStringLiteral("kol_pak"), 1}, {QStringLiteral("kol_add"), 1}});
            return doc;
        },
        approveSale);
    const Snapshot byQuickInput = approvedOnAFreshDatabase(
        [this] {
            const int doc = document(DocType::SalesInvoice);
            EXPECT_TRUE(AddGoodsToNakl(ctx(), doc, {m_honeyBatch, m_batch}));
            return doc;
        },
        approveSale);
    EXPECT_TEXTS(snapshotDiff(byHand, byQuickInput), QStringList{});
}

TEST_P(FilledDocumentsPostingTest, ATransferNoteFilledUpToTheMinimaPostsAsTheSameNoteMadeByHand)
{
    // The shop holds 3 tea of a minimum of 10; its batch has the attribute Null, the store's
    // tea batch has it empty: the same "no value".
    const auto shopShortOfTea = [this] {
        const int shop = shopBatch(3);
        db().execute(QStringLiteral("update reestr set kol_min=10, rezerv1=null where reestr_number=?"), {shop});
        db().execute(QStringLiteral("update reestr set rezerv1='' where reestr_number=?"), {m_batch});
        return document(DocType::TransferIssue, {{QStringLiteral("point2_number"), m_shop}});
    };
    const auto approveTransfer = [this](int doc) { return TransferTest::approve(doc); };
    const Snapshot byHand = approvedOnAFreshDatabase(
        [&] {
            const int doc = shopShortOfTea();
            line(doc, m_tea, 7, 20, {{QStringLiteral("reestr_number"), m_batch}, {QStringLiteral("rez_list1"), QStringLiteral("")}});
            return doc;
        },
        approveTransfer);
    const Snapshot byAutoFill = approvedOnAFreshDatabase(
        [&] {
            const int doc = shopShortOfTea();
            FillGTN(ctx(), doc);
            return doc;
        },
        approveTransfer);
    EXPECT_TEXTS(snapshotDiff(byHand, byAutoFill), QStringList{});
}

ORV_ON_BOTH_ENGINES(FilledDocumentsPostingTest);

} // namespace
