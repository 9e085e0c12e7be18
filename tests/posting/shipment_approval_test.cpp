/*
 * Tests the approval of shipments from the outside: which refusals come first, which journal rows
 * and attached acts appear, and when the cash register file changes. Most tests build a document
 * with invoice(), post it with approve() and undo it with rollBack(); one runs NaklRashodUtv
 * inside its own posting transaction to look at the file before the commit. The user's answers are
 * queued before a call and taken up by the questions it asks, so the number and order of the
 * questions matter. Snapshots show that a refusal or a roll-back leaves no trace.
 */
#include "posting/settlements/cash_order.h"
#include "posting/acts/revaluation_act.h"
#include "common/lookup.h"
#include "posting/shipment_fixture.h"
#include "workstation/local_params.h"
#include "workstation/text_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

class ShipmentApprovalTest : public ShipmentTest {
protected:
    QString cashFile() { return ctx().paths().dataFile(QStringLiteral("in_chk.txt")); }
    // A file that cannot be opened reads as "(none)", which keeps it apart from an empty file and
    // from the "previous" that the tests put there.
    QByteArray cashFileContents()
    {
        QFile f(cashFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }
    void writeCashFile(const QByteArray& contents)
    {
        // Opening for writing empties the file first, and the contents reach the disk when f goes
        // out of scope, before the test goes on.
        QFile f(cashFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    int actOf(int doc)
    {
        // The act is found through its attachment to the shipment. No act gives a null, which
        // becomes 0.
        return NzValue(scalar(QStringLiteral("select nakl_number from nakl where bundle_nakl_number=? and nakl_type=?"), {doc, code(DocType::Revaluation)}), 0)
            .toInt();
    }
};

// The file is written when the approval is fiscal and the workstation is in shop mode; both are
// needed. The first half compares the file byte for byte, the second shows that the other
// combinations and a failed approval leave it alone.
TEST_P(ShipmentApprovalTest, AFiscalApprovalInShopModeWritesTheCashRegisterFile)
{
    const QDate day = today().date();
    // Date format and time are part of the file, so locale and clock are fixed here and do not
    // depend on the machine.
    ctx().setSystemLocale(QLocale(QLocale::Russian, QLocale::Russia));
    ctx().setClock([day] { return QDateTime(day, QTime(10, 15, 7)); });
    SetLocalParam(ctx(), QStringLiteral("ShopMode"), true);
    const int pcs = insert(QStringLiteral("izmer"), QStringLiteral("izmer_number"), {{QStringLiteral("izmer_name"), QStringLiteral("pcs")}});
    db().execute(QStringLiteral("update tovar set izmer_number=? where tovar_number=?"), {pcs, m_tea});
    // The name contains the field separator. In the file it is replaced by a space, which together
    // with the existing one gives "Delivery  fast" with two spaces.
    const int delivery = goods(QStringLiteral("Delivery; fast"), {{QStringLiteral("tovar_type"), 2}});
    const int deliveryBatch = batch(delivery, 0, 5, 5);

    const int doc = invoice(2.5, {}, {{QStringLiteral("doc_number"), QStringLiteral("1042")}, {QStringLiteral("fiscal_number"), QStringLiteral("77")}});
    line(doc, delivery, 7, 5, {{QStringLiteral("reestr_number"), deliveryBatch}});
    // Known contents that the approval has to replace completely, since the comparison covers the
    // whole file.
    writeCashFile("previous");
    ASSERT_TRUE(approve(doc, true));
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(docField(doc, QStringLiteral("fiscal_document")).toInt(), 1);
    // The fiscal mark goes on the document and also on the journal rows of both its lines.
    EXPECT_EQ(count(QStringLiteral("jrn"), QStringLiteral("nakl_number=? and fiscal_document<>0"), {doc}), 2);
    // Formatted through the same locale as the file, because the day is the day of the run and
    // cannot be written out as text.
    const QString date = QLocale(QLocale::Russian, QLocale::Russia).toString(day, QLocale::ShortFormat);
    // The name holding a separator stays one field; the total (50 + 35) stands on every line.
    const QString expected = QStringLiteral("user_number; doc_number; tovar_number; tovar_name; izmer_name; kol; cena; comment; otdel; gruppa; nalog; date_chk;"
                                            " time_chk; summa_opl\r\n"
                                            "%1; 1042; %2; Tea; pcs;  2.5;  20;;1;1;1; %4; 10:15:07;  85\r\n"
                                            "%1; 1042; %3; Delivery  fast; ;  7;  5;;1;1;1; %4; 10:15:07;  85\r\n")
                                 .arg(m_user)
                                 .arg(m_tea)
                                 .arg(delivery)
                                 .arg(date);
    // Compared as encoded bytes, so a wrong code page or line ending would show as well.
    EXPECT_EQ(cashFileContents(), encodeText(expected, QStringLiteral("WINDOWS-1251")));

    // Neither a non-fiscal approval in shop mode, nor a fiscal one outside it, nor a fiscal
    // approval that fails touches the file.
    writeCashFile("previous");
    ASSERT_TRUE(approve(invoice(1), false));
    SetLocalParam(ctx(), QStringLiteral("ShopMode"), false);
    ASSERT_TRUE(approve(invoice(1, {}, {{QStringLiteral("fiscal_number"), QStringLiteral("78")}}), true));
    SetLocalParam(ctx(), QStringLiteral("ShopMode"), true);
    // 100 is more than the stock holds. The approval is refused for that reason, in shop mode and
    // with a fiscal number, so nothing but the failure keeps the file from being written.
    EXPECT_FALSE(approve(invoice(100, {}, {{QStringLiteral("fiscal_number"), QStringLiteral("79")}}), true));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NegativeRestNotAllowed});
    EXPECT_EQ(cashFileContents(), QByteArray("previous"));
}

// The file is put in place once the sale's posting has committed, never before: a shop sale
// whose payment, posted after it in the same transaction, refuses, or whose posting fails after
// the sale was done, is rolled back and leaves the previous file as it was.
TEST_P(ShipmentApprovalTest, TheCashRegisterFileIsPutInPlaceOnlyWhenTheSaleIsCommitted)
{
    SetLocalParam(ctx(), QStringLiteral("ShopMode"), true);
    struct Case {
        const char* what;
        // Runs in the same transaction as the sale. False or an exception takes the sale back with
        // it.
        std::function<bool(int sale)> after;   // what the posting does after the sale
        bool committed;
        QList<int> messages;
    };
    // An unattached slip. With an amount of 0 it is refused as empty, with 20 it goes through.
    const auto payment = [&](double amount) {
        return document(DocType::PayInSlip, {{QStringLiteral("sum_rozn"), amount}, {QStringLiteral("sum_dol"), amount}, {QStringLiteral("bundle_nakl_number"), 0}});
    };
    // The throwing case needs its result type spelled out, because a body that only throws would
    // be deduced as void. The exception ends as a false answer and a message with number 0.
    const Case cases[] = {
        {"the payment refuses", [&](int) { return CashOrderUtv(ctx(), payment(0), m_user); }, false, {Msg::CashDocumentEmpty}},
        {"a failure after the sale", [&](int) -> bool { throw std::runtime_error("the link is gone"); }, false, {0}},
        {"the payment goes through", [&](int) { return CashOrderUtv(ctx(), payment(20), m_user); }, true, {}},
    };
    int fiscal = 80;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeCashFile("previous");
        const int sale = invoice(1, {}, {{QStringLiteral("fiscal_number"), QString::number(++fiscal)}});
        // Holds what was in the file after the sale was posted but before the commit. It stays
        // empty if the sale itself is refused, and the comparison with "previous" then fails too.
        QByteArray whileOpen;
        ui().clear();
        const bool committed = RunPostingTransaction(ctx(), QStringLiteral("Approve"), [&] {
            if (!NaklRashodUtv(ctx(), {sale, m_user, true, true}))
                return false;
            whileOpen = cashFileContents();
            return c.after(sale);
        });
        EXPECT_EQ(committed, c.committed);
        EXPECT_EQ(ui().numbers(), c.messages);
        EXPECT_EQ(whileOpen, QByteArray("previous")) << "the file was there before the commit";
        // Without a commit the approval of the sale is gone as well, although NaklRashodUtv had
        // answered true.
        EXPECT_EQ(docField(sale, QStringLiteral("utv")).toInt(), c.committed ? 1 : 0);
        if (c.committed)
            EXPECT_TRUE(cashFileContents().contains("; Tea; ")) << cashFileContents().toStdString();
        else
            EXPECT_EQ(cashFileContents(), QByteArray("previous"));
    }
    // No file of a posting rolled back is left aside either.
    EXPECT_EQ(QFileInfo(cashFile()).dir().entryList({QStringLiteral("in_chk.txt*")}, QDir::Files), QStringList{QStringLiteral("in_chk.txt")});
}

// A line at 18 from a batch priced at 20 needs a revaluation act first. Cancel refuses the whole
// approval; OK makes the act, attaches it to the invoice and posts it before the goods go out.
TEST_P(ShipmentApprovalTest, LinesPricedOffTheirBatchArePostedAsAnAttachedActBeforeAnythingLeaves)
{
    db().execute(QStringLiteral("update \"user\" set max_discount=1 where user_number=?"), {m_user});
    db().execute(QStringLiteral("update tovar set discount_limitation=1 where tovar_number=?"), {m_tea});
    const int doc = invoice(10, {{QStringLiteral("cena_rozn"), 18.0}, {QStringLiteral("cena_dol"), 18.0}});
    // Taken once and used twice: after the cancelled approval and again after the roll-back, both
    // of which must lead back to this state.
    const Snapshot before = snap(rollBackLeaves());

    ui().answers.enqueue(vbCancel);
    EXPECT_FALSE(approve(doc));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::RevalueShippedBatchQuestion});
    EXPECT_EQ(snapshotDiff(before, snap(rollBackLeaves())), QStringList());

    ui().answers.enqueue(vbOK);
    ASSERT_TRUE(approve(doc));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::RevalueShippedBatchQuestion});
    const int act = actOf(doc);
    // Everything after this reads the act's rows, so without an act the test stops here.
    ASSERT_GT(act, 0);
    EXPECT_EQ(docField(act, QStringLiteral("utv")).toInt(), 1);
    // The act's pair comes first in the journal, then the issue at the new price; the batch keeps
    // its price for what stays.
    QStringList moves;
    Recordset rs;
    rs.open(db(), QStringLiteral("select nakl_type, rash_prih, kol, cena_rozn from jrn where nakl_number in (?, ?) order by jrn_number"), {act, doc});
    for (; !rs.eof(); rs.moveNext())
        moves << QStringLiteral("t%1 %2 %3@%4").arg(rs.value(0).toInt()).arg(rs.value(1).toInt() ? QStringLiteral("in") : QStringLiteral("out"))
                     .arg(rs.value(2).toDouble()).arg(rs.value(3).toDouble());
    // The act takes 10 out at 20 and brings 10 in at 18, and the invoice then issues 10 at 18 in
    // two rows, 4 and 6. Reading by jrn_number gives the order of writing, which is what is being
    // proved.
    EXPECT_EQ(moves, (QStringList{QStringLiteral("t4 out 10@20"), QStringLiteral("t4 in 10@18"), QStringLiteral("t0 out 4@18"), QStringLiteral("t0 out 6@18")}));
    EXPECT_EQ(field(QStringLiteral("reestr"), QStringLiteral("reestr_number"), m_batch, QStringLiteral("cena_rozn")).toDouble(), 20);

    // Rolled back, the act goes too.
    ASSERT_TRUE(rollBack(doc));
    EXPECT_TRUE(ui().messages.isEmpty());
    // The act's header is deleted, not just unapproved, so approving the same invoice again starts
    // afresh.
    EXPECT_EQ(count(QStringLiteral("nakl"), QStringLiteral("nakl_number=?"), {act}), 0);
    EXPECT_EQ(snapshotDiff(before, snap(rollBackLeaves())), QStringList());

    // In shop mode the act is made without asking.
    SetLocalParam(ctx(), QStringLiteral("ShopMode"), true);
    // No answer is queued this time, and no question may be asked.
    ASSERT_TRUE(approve(doc));
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_GT(actOf(doc), 0);
}

// Each case spoils one property of an otherwise good shipment and expects its message and no
// change at all. An empty number is the exception: it is a question, and Cancel turns it into a
// refusal.
TEST_P(ShipmentApprovalTest, HeaderRefusalsComeBeforeAnythingIsWritten)
{
    struct Case {
        const char* what;
        // A function, so that the document is made in its own pass and before the snapshot of that
        // pass.
        std::function<int()> make;
        QList<int> messages;
        bool fiscal = false;
        QList<int> answers = {};
    };
    const Case cases[] = {
        {"no such document", [] { return 999999; }, {Msg::ShipmentNotFound}},
        {"already approved", [&] { return invoice(1, {}, {{QStringLiteral("utv"), 1}}); }, {Msg::DocumentAlreadyApproved}},
        {"not a shipment", [&] { return invoice(1, {}, {}, DocType::PurchaseOrder); }, {Msg::NotAShipment}},
        {"no article", [&] { return invoice(1, {}, {{QStringLiteral("articl_number"), 0}}); }, {Msg::DocumentArticleNotChosen}},
        {"a closed partner", [&] { return invoice(1, {}, {{QStringLiteral("point2_number"), partner(QStringLiteral("Gone"), {{QStringLiteral("closed"), 1}})}}); },
         {Msg::PartnerClosed}},
        {"fiscal without a fiscal number", [&] { return invoice(1, {}, {{QStringLiteral("fiscal_number"), QStringLiteral("0")}}); }, {Msg::FiscalNumberMissing}, true},
        {"no lines", [&] { return document(DocType::SalesInvoice); }, {Msg::DocumentHasNoLines}},
        {"no number, and Cancel", [&] { return invoice(1, {}, {{QStringLiteral("doc_number"), QString()}}); }, {Msg::ShipmentNumberEmptyGoOn}, false,
         {vbCancel}},
        {"no rate", [&] { return invoice(1, {}, {{QStringLiteral("kurs"), 0.0}}); }, {Msg::DocumentRateNotPositive}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = c.make();
        // The document already exists at this point, so what the comparison covers is the approval
        // alone.
        const Snapshot before = rows();
        for (int a : c.answers)
            ui().answers.enqueue(a);
        EXPECT_FALSE(approve(doc, c.fiscal));
        EXPECT_EQ(ui().numbers(), c.messages);
        EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
    }
    // A return to vendor is posted alike; an empty number answered OK is posted without one.
    const int toVendor = invoice(1, {}, {{QStringLiteral("doc_number"), QString()}}, DocType::ReturnToVendor);
    // The same question as in the table, answered the other way: the posting goes on and the goods
    // are issued.
    ui().answers.enqueue(vbOK);
    EXPECT_TRUE(approve(toVendor));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ShipmentNumberEmptyGoOn});
    EXPECT_EQ(issued(toVendor), QStringList{QStringLiteral("A 1@8")});
}

// Being a workshop is not enough to start production before shipping. The batch already holds 5,
// and one leaves it.
TEST_P(ShipmentApprovalTest, AShipmentFromAWorkshopHoldingItsGoodsMakesNothingFirst)
{
    // Tea is no production item: the workshop ships it from stock like any department.
    const int workshop = addPoint(QStringLiteral("Workshop"), 0, {{QStringLiteral("point_type"), 1}});
    // The workshop is a new point, so the user is given rights on it before posting from there.
    grantAll(m_user, workshop);
    const int made = addBatch({{QStringLiteral("point_number"), workshop}, {QStringLiteral("tovar_number"), m_tea}, {QStringLiteral("kol"), 5.0},
                               {QStringLiteral("cena_rozn"), 20.0}, {QStringLiteral("cena_dol"), 20.0}});
    receipt(made, 5, 8, today().addDays(-1));
    const int doc = invoice(1, {{QStringLiteral("reestr_number"), made}}, {{QStringLiteral("point1_number"), workshop}});
    EXPECT_TRUE(approve(doc));
    EXPECT_TRUE(ui().messages.isEmpty());
    // Anything made for the shipment would be attached to it, so no attached document means
    // nothing was made.
    EXPECT_FALSE(lookup::anyRow(ctx(), QStringLiteral("select nakl_number from nakl where bundle_nakl_number=?"), {doc}));
    EXPECT_EQ(field(QStringLiteral("reestr"), QStringLiteral("reestr_number"), made, QStringLiteral("kol")).toDouble(), 4);
}

// A line priced off its batch and short of stock: a user who may take stock below zero is
// asked to revalue, then whether to go below zero; one who may not is told so at once, with no
// question first, since no answer could let the line through.
TEST_P(ShipmentApprovalTest, AShortageTheUserMayNotTakeIsRefusedBeforeAnyQuestion)
{
    db().execute(QStringLiteral("update \"user\" set max_discount=1 where user_number=?"), {m_user});
    db().execute(QStringLiteral("update tovar set discount_limitation=1 where tovar_number=?"), {m_tea});
    // The two cases differ in the user's right alone. The invoice, the stock and the queued
    // answers are the same.
    const struct {
        const char* what;
        int negativeAllowed;
        QList<int> messages;
        bool approved;
    } cases[] = {
        {"may go below zero", 1, {Msg::RevalueShippedBatchQuestion, Msg::IssueBeyondBatchGoOn}, true},
        {"may not", 0, {Msg::NegativeRestNotAllowed}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute(QStringLiteral("update \"user\" set negative_rests=? where user_number=?"), {c.negativeAllowed, m_user});
        // 25 is more than the stock, and 18 is off the batch's price of 20, so one line raises
        // both matters at once.
        const int doc = invoice(25, {{QStringLiteral("cena_rozn"), 18.0}, {QStringLiteral("cena_dol"), 18.0}});
        const Snapshot before = snap(rollBackLeaves());
        ui().clear();
        // Two answers are ready in both cases. The user without the right must be refused with
        // neither used, which the list of messages confirms.
        ui().answers.enqueue(vbOK);
        ui().answers.enqueue(vbOK);
        EXPECT_EQ(approve(doc), c.approved);
        EXPECT_EQ(ui().numbers(), c.messages);
        // An approval that went through is rolled back so that the next case finds the same stock
        // and prices.
        if (c.approved)
            ASSERT_TRUE(rollBack(doc));
        else
            EXPECT_EQ(snapshotDiff(before, snap(rollBackLeaves())), QStringList());
        // Answers left over from a refusal would otherwise be taken up by later questions.
        ui().answers.clear();
    }
}

ORV_ON_BOTH_ENGINES(ShipmentApprovalTest);

} // namespace
