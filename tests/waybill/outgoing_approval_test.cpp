#include "support/working_state_probe.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "lang/message_ids.h"
#include "posting/settlements/cash_order.h"
#include "posting/transfer_fixture.h"
#include "waybill/header_record.h"
#include "waybill/outgoing_approval.h"
#include "waybill/payment_row.h"
#include "workstation/local_params.h"

using namespace orv;
using namespace orv::test;

namespace {

// The tea of the shipment fixture sold, returned to its vendor or moved to the Shop from the
// outgoing window.
class OutgoingApprovalTest : public TransferTest {
protected:
    OutgoingApprovalResult fromWindow(int doc, bool fiscal, QList<int> answers = {vbOK})
    {
        ui().clear();
        for (int a : answers)
            ui().answers.enqueue(a);
        ctx().state().setActiveDocNumber(doc);
        return approveOutgoingWaybill(ctx(), doc, docField(doc, QStringLiteral("nakl_type")).toInt(), fiscal, m_steps);
    }
    bool postDirectly(int doc)
    {
        if (docField(doc, QStringLiteral("nakl_type")).toInt() == code(DocType::TransferIssue))
            return TransferTest::approve(doc);
        return ShipmentTest::approve(doc);
    }
    bool rollBackDirectly(int doc)
    {
        if (docField(doc, QStringLiteral("nakl_type")).toInt() == code(DocType::TransferIssue))
            return TransferTest::rollBack(doc);
        return ShipmentTest::rollBack(doc);
    }
    // The pay-in slip for what the approved invoice leaves open, made by the payment row over
    // the document's header as the window's payment step makes it.
    int payFor(int doc)
    {
        ++m_payments;
        WaybillHeader header;
        if (!header.open(ctx(), doc))
            return 0;
        return CreateWaybillPayment(ctx(), header);
    }

    // The window's steps as the test plays them: edits counted, the real payment row for the
    // current document, the cash-order window's unloading noted with whether a transaction was
    // open then, the slips noted and not printed.
    class Steps final : public OutgoingApprovalSteps {
    public:
        explicit Steps(OutgoingApprovalTest& test) : m_test(test) {}
        void savePendingEdits() override { ++m_test.m_saved; }
        int makePayment() override { return m_test.payFor(recorded(m_test.ctx().state()).ActiveDocNumber); }
        void unloadCashOrderWindow() override { m_test.m_unloads << m_test.ctx().inTransaction(); }
        QString printSlip(int doc) override
        {
            m_test.m_slips << doc;
            return QStringLiteral("no report engine");
        }

    private:
        OutgoingApprovalTest& m_test;
    };
    Steps m_steps{*this};
    QList<bool> m_unloads;
    int m_saved = 0;
    int m_payments = 0;
    QList<int> m_slips;
};

// Approved from the window, each type writes exactly what its posting writes; the posting's
// roll-back then gives the rows back but for what it is known to leave.
TEST_P(OutgoingApprovalTest, TheWindowWritesThePostingsRows)
{
    shopBatch(5);
    struct Case {
        const char* what;
        DocType type;
        QList<Leftover> leaves;
    };
    const Case cases[] = {
        {"a sales invoice", DocType::SalesInvoice, ShipmentTest::rollBackLeaves()},
        {"a return to vendor", DocType::ReturnToVendor, ShipmentTest::rollBackLeaves()},
        {"a transfer note", DocType::TransferIssue, TransferTest::rollBackLeaves()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = c.type == DocType::TransferIssue ? transfer(6) : invoice(6, {}, {}, c.type);
        const Snapshot before = snap(c.leaves);
        const OutgoingApprovalResult result = fromWindow(doc, false);
        EXPECT_EQ(result.end, OutgoingApprovalEnd::Approved);
        EXPECT_FALSE(result.closeWindow);
        EXPECT_EQ(ui().numbers(), (QList<int>{Msg::ApproveOutgoingWaybillQuestion, Msg::OutgoingWaybillApproved}));
        EXPECT_EQ(ui().statusTexts.last(), QStringLiteral("Transaction Committed"));
        // The roll-back between the two approvals leaves the lines the rests their batches keep.
        const QList<Leftover> rests{{QStringLiteral("list"), {QStringLiteral("new_rest")}, QStringLiteral("the rest the roll-back wrote")}};
        const Snapshot viaWindow = rows(rests);

        ASSERT_TRUE(rollBackDirectly(doc));
        EXPECT_EQ(snapshotDiff(before, snap(c.leaves)), QStringList());
        ASSERT_TRUE(postDirectly(doc));
        EXPECT_EQ(snapshotDiff(viaWindow, rows(rests)), QStringList());
        ASSERT_TRUE(rollBackDirectly(doc));
    }
    EXPECT_EQ(m_saved, 3);
    EXPECT_EQ(m_payments, 0);
}

// The ways an approval ends without a sale being posted.
TEST_P(OutgoingApprovalTest, EndsWithoutAPosting)
{
    struct Case {
        const char* what;
        std::function<int()> make;
        QList<int> answers;
        OutgoingApprovalEnd end;
        QList<int> messages;
        int saved;
        bool transaction;
    };
    const Case cases[] = {
        {"already approved", [&] { return approvedDocument(DocType::SalesInvoice, 10); }, {}, OutgoingApprovalEnd::AlreadyApproved,
         {Msg::ThisDocumentAlreadyApproved}, 0, false},
        {"cancelled", [&] { return invoice(1); }, {vbCancel}, OutgoingApprovalEnd::Cancelled, {Msg::ApproveOutgoingWaybillQuestion}, 1, false},
        {"a type the window does not post", [&] { return document(DocType::PurchaseInvoice); }, {}, OutgoingApprovalEnd::NotPosted, {}, 1, false},
        {"a closed partner", [&] {
             db().execute(QStringLiteral("update point set closed=1 where point_number=?"), {m_partner});
             return invoice(1);
         }, {vbOK}, OutgoingApprovalEnd::RolledBack, {Msg::ApproveOutgoingWaybillQuestion, Msg::PartnerClosed}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_saved = 0;
        const int doc = c.make();
        const Snapshot before = rows();
        const OutgoingApprovalResult result = fromWindow(doc, false, c.answers);
        EXPECT_EQ(result.end, c.end);
        EXPECT_EQ(ui().numbers(), c.messages);
        EXPECT_EQ(m_saved, c.saved);
        EXPECT_EQ(ui().statusTexts.isEmpty(), !c.transaction);
        if (c.transaction) {
            EXPECT_EQ(ui().statusTexts.last(), QStringLiteral("Transaction Rolled Back"));
        }
        EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
    }
}

TEST_P(OutgoingApprovalTest, CloseApproveClosesTheWindow)
{
    SetLocalParam(ctx(), QStringLiteral("close_approve"), true);
    const OutgoingApprovalResult result = fromWindow(invoice(1), false);
    EXPECT_EQ(result.end, OutgoingApprovalEnd::Approved);
    EXPECT_TRUE(result.closeWindow);
}

// A shop-desk sale: the invoice and its payment in one transaction, then the hand-over.
class OutgoingShopTest : public OutgoingApprovalTest {
protected:
    void SetUp() override
    {
        OutgoingApprovalTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SetLocalParam(ctx(), QStringLiteral("ShopMode"), true);
        ASSERT_TRUE(m_printer.isValid());
        SetLocalParam(ctx(), QStringLiteral("PathToFiscalPrinter"), m_printer.path());
        // The payment row writes the slip in the department the desk works in.
        ctx().setActivePointNumber(m_department);
    }
    QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString printed() { return QDir(m_printer.path()).filePath(QStringLiteral("in_chk.txt")); }
    QString written() { return ctx().paths().dataFile(QStringLiteral("in_chk.txt")); }
    // A sale the fiscal printer may number.
    int sale(double kol) { return invoice(kol, {}, {{QStringLiteral("fiscal_number"), QStringLiteral("F-1")}}); }
    int approvedPayments() { return count(QStringLiteral("nakl"), QStringLiteral("nakl_type=? and utv<>0"), {code(DocType::PayInSlip)}); }

    QTemporaryDir m_printer;
};

TEST_P(OutgoingShopTest, AFiscalSaleIsPaidAndItsReceiptHandedToThePrinter)
{
    const int doc = sale(2);
    const OutgoingApprovalResult result = fromWindow(doc, true);
    EXPECT_EQ(result.end, OutgoingApprovalEnd::ShopSale);
    EXPECT_TRUE(result.handOverFailure.isEmpty()) << result.handOverFailure.toStdString();
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::ApproveOutgoingWaybillQuestion, Msg::OutgoingWaybillApproved}));
    EXPECT_EQ(docField(doc, QStringLiteral("utv")).toInt(), 1);
    EXPECT_EQ(m_payments, 1);
    EXPECT_EQ(approvedPayments(), 1);
    EXPECT_EQ(docField(doc, QStringLiteral("sum_opl")).toDouble(), 0);
    ASSERT_FALSE(bytes(written()).isEmpty());
    EXPECT_EQ(bytes(printed()), bytes(written()));
    EXPECT_FALSE(QFile::exists(printed() + QStringLiteral(".part")));
    EXPECT_TRUE(m_slips.isEmpty());
    EXPECT_TRUE(settlementInvariantHolds());
}

TEST_P(OutgoingShopTest, ASaleItsPostingSettledIsApprovedWithoutAPayment)
{
    approvedDocument(DocType::PayInSlip, 1000);
    const int doc = invoice(2, {}, {{QStringLiteral("auto_payment"), 1}});
    const OutgoingApprovalResult result = fromWindow(doc, false);
    EXPECT_EQ(result.end, OutgoingApprovalEnd::ShopSale);
    EXPECT_EQ(docField(doc, QStringLiteral("utv")).toInt(), 1);
    EXPECT_EQ(docField(doc, QStringLiteral("sum_opl")).toDouble(), 0);
    EXPECT_EQ(m_payments, 0);
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::ApproveOutgoingWaybillQuestion, Msg::OutgoingWaybillApproved}));
    EXPECT_TRUE(settlementInvariantHolds());
}

// A payment step that refuses takes the sale with it: its reason is said once the transaction
// has rolled back, the cash-order window is left as it was, and the current document stays the
// waybill.
TEST_P(OutgoingShopTest, ARefusedPaymentUndoesEverything)
{
    const struct {
        const char* what;
        std::function<void()> arrange;
        int refusal;
    } cases[] = {
        {"no department to pay in", [this] { ctx().setActivePointNumber(0); }, Msg::NoCurrentDepartment},
        {"the user may not write pay-in slips",
         [this] {
             db().execute(QStringLiteral("update user_rights set \"%1edit\"=0 where user_number=?").arg(code(DocType::PayInSlip), 2, 10, QLatin1Char('0')),
                          {m_user});
         },
         Msg::NoRightToEditType},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = sale(2);
        ctx().setActivePointNumber(m_department);
        const Snapshot before = rows();
        c.arrange();
        m_unloads.clear();
        const OutgoingApprovalResult result = fromWindow(doc, true);
        EXPECT_EQ(result.end, OutgoingApprovalEnd::RolledBack);
        EXPECT_EQ(ui().numbers(), (QList<int>{Msg::ApproveOutgoingWaybillQuestion, c.refusal}));
        EXPECT_EQ(ui().statusTexts.last(), QStringLiteral("Transaction Rolled Back"));
        EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
        EXPECT_EQ(recorded(ctx().state()).ActiveDocNumber, doc);
        EXPECT_EQ(m_unloads, QList<bool>());
        EXPECT_FALSE(QFile::exists(printed()));
    }
}

// The cash-order window is let go only with no transaction open: once the sale has committed,
// and again after the hand-over.
TEST_P(OutgoingShopTest, TheCashOrderWindowGoesOnlyOnceTheSaleHasCommitted)
{
    const OutgoingApprovalResult result = fromWindow(sale(2), true);
    EXPECT_EQ(result.end, OutgoingApprovalEnd::ShopSale);
    EXPECT_EQ(m_unloads, (QList<bool>{false, false}));
}

// After the commit: one hand-over by the kind of sale; a failed one is said, the sale stands.
TEST_P(OutgoingShopTest, HandOverAfterTheCommit)
{
    struct Case {
        const char* what;
        bool fiscal;
        bool printSlips;
        QString printerFolder;      // "" keeps the temporary folder
        bool copied;
        bool slip;
        QList<int> afterCommit;     // messages after the confirmation
    };
    const Case cases[] = {
        {"fiscal, slips on: the file only", true, true, QString(), true, false, {Msg::OutgoingWaybillApproved}},
        {"not fiscal, slips on: the slip only, said not printed", false, true, QString(), false, true,
         {Msg::ShopSlipNotPrinted, Msg::OutgoingWaybillApproved}},
        {"not fiscal, slips off: neither", false, false, QString(), false, false, {Msg::OutgoingWaybillApproved}},
        {"fiscal, a printer folder that does not exist", true, false, QStringLiteral("/nonexistent/printer"), false, false,
         {Msg::FiscalFileNotHandedOver, Msg::OutgoingWaybillApproved}},
        {"fiscal, the printer reads the data folder: nothing to copy", true, false, QStringLiteral("data"), false, false,
         {Msg::OutgoingWaybillApproved}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(printed());
        QFile::remove(written());
        m_slips.clear();
        SetLocalParam(ctx(), QStringLiteral("PrintSlips"), c.printSlips);
        SetLocalParam(ctx(), QStringLiteral("PathToFiscalPrinter"),
                      c.printerFolder.isEmpty() ? m_printer.path() : c.printerFolder == QLatin1String("data") ? ctx().paths().DefaultPath() : c.printerFolder);
        const int doc = sale(1);
        const OutgoingApprovalResult result = fromWindow(doc, c.fiscal);
        EXPECT_EQ(result.end, OutgoingApprovalEnd::ShopSale);
        EXPECT_EQ(docField(doc, QStringLiteral("utv")).toInt(), 1);
        EXPECT_EQ(QFile::exists(printed()), c.copied);
        EXPECT_EQ(m_slips, c.slip ? QList<int>{doc} : QList<int>{});
        EXPECT_EQ(ui().numbers().mid(1), c.afterCommit);
        EXPECT_EQ(result.handOverFailure.isEmpty(), c.afterCommit.size() == 1);
        if (c.printerFolder == QLatin1String("data")) {
            EXPECT_FALSE(bytes(written()).isEmpty());
        }
    }
}

// A transfer note takes no shop road, whatever the workstation's mode.
TEST_P(OutgoingShopTest, ATransferTakesNoShopRoad)
{
    const OutgoingApprovalResult result = fromWindow(transfer(2), true);
    EXPECT_EQ(result.end, OutgoingApprovalEnd::Approved);
    EXPECT_EQ(m_payments, 0);
    EXPECT_FALSE(QFile::exists(printed()));
}

ORV_ON_BOTH_ENGINES(OutgoingApprovalTest);
ORV_ON_BOTH_ENGINES(OutgoingShopTest);

} // namespace
