/*
 * Drives afterLineCellEdit on an outgoing waybill line after its serial number, or the incoming
 * line it is bound to, has been entered. SetUp stores approved incoming lines for two batches plus
 * a draft with the same serial number; each test then edits a fresh line and reads back the row,
 * the returned outcome and the messages shown. The binding is always read from list_prih_number,
 * where 0 means no incoming line was bound. Cases inside one test share the database and the
 * dialog double, so both have to be reset between them.
 */
#include "lang/message_ids.h"
#include "waybill/outgoing_fixture.h"
#include "waybill/outgoing_line_edits.h"

using namespace orv;
using namespace orv::test;

namespace {

// Serial-numbered tea: batch A came in by a purchase invoice (its line carries SN-1), batch B
// by a transfer from another department (its line carries SN-T and names B as the receiving
// batch); an unapproved invoice also carries SN-1 and is never looked at.
class OutgoingSerialTest : public OutgoingTest {
protected:
    void SetUp() override
    {
        // The base SetUp can skip or fail the test, and a return from it does not stop this
        // function, so both states are checked before any row is written.
        OutgoingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_tea = goods(QStringLiteral("Tea"), {{QStringLiteral("serial_number_check"), 1}, {QStringLiteral("kol_default"), 1.0}});
        m_a = batch(m_tea, 5, 5, 5);
        m_b = batch(m_tea, 2, 5, 5);
        const int other = department(QStringLiteral("Elsewhere"));
        // The sending department's own batch. The transfer line names it in reestr_number and
        // batch B in reestr2_number, so a lookup that took the wrong column would put a foreign
        // batch on the line.
        const int otherBatch = batch(m_tea, 0, 5, 5, {{QStringLiteral("point_number"), other}});
        const int receipt = document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}});
        m_receiptLine = line(receipt, m_tea, 5, 5, {{QStringLiteral("reestr_number"), m_a}, {QStringLiteral("kol_current"), 5.0},
                                                    {QStringLiteral("serial_number"), QStringLiteral("SN-1")}});
        // Left without utv, so it stays unapproved. Its line names batch B, and a wrong match on
        // SN-1 would therefore show as m_b where the test expects m_a.
        const int draft = document(DocType::PurchaseInvoice);
        line(draft, m_tea, 9, 5, {{QStringLiteral("reestr_number"), m_b}, {QStringLiteral("kol_current"), 9.0},
                                  {QStringLiteral("serial_number"), QStringLiteral("SN-1")}});
        const int transfer = document(DocType::TransferIssue, {{QStringLiteral("utv"), 1}, {QStringLiteral("point1_number"), other},
                                                              {QStringLiteral("point2_number"), m_department}});
        m_transferLine = line(transfer, m_tea, 2, 5, {{QStringLiteral("reestr_number"), otherBatch}, {QStringLiteral("reestr2_number"), m_b},
                                                      {QStringLiteral("kol_current"), 2.0}, {QStringLiteral("serial_number"), QStringLiteral("SN-T")}});
    }

    LineCellOutcome typeSerial(Recordset& row, const QString& serial)
    {
        // The edit handler gets the row with the new value already in it, so the value has to be
        // set before the call.
        row.setValue(QStringLiteral("serial_number"), serial);
        return afterLineCellEdit(ctx(), header(), row, QStringLiteral("serial_number"), true);
    }

    int m_tea = 0, m_a = 0, m_b = 0, m_receiptLine = 0, m_transferLine = 0;
};

// A line without goods takes them from the incoming line carrying the serial number.
TEST_P(OutgoingSerialTest, ALineWithoutBatchIsFilledFromTheIncomingLine)
{
    struct Case {
        const char* serial;
        int reestr;
        int incoming;
        bool filled;
        QList<int> messages;
    };
    // The batch and incoming line stay 0 here and are filled in by the loop for the two known
    // serial numbers. The last serial number must be compared as plain text: put between quotes in
    // an SQL text it would read '' or ''='' and hold for every line.
    const Case cases[] = {
        {"SN-1", 0, 0, true, {}},
        {"SN-T", 0, 0, true, {}},
        {"NOPE", 0, 0, false, {Msg::SerialNumberNotFound}},
        {"' or ''='", 0, 0, false, {Msg::SerialNumberNotFound}},
    };
    // Copied by value because the array is const and the loop writes the expected numbers into its
    // copy.
    for (Case c : cases) {
        SCOPED_TRACE(c.serial);
        if (QByteArray(c.serial) == "SN-1") {
            c.reestr = m_a;
            c.incoming = m_receiptLine;
        } else if (QByteArray(c.serial) == "SN-T") {
            c.reestr = m_b;
            c.incoming = m_transferLine;
        }
        ui().clear();
        Recordset& row = newLine();
        const LineCellOutcome out = typeSerial(row, QString::fromUtf8(c.serial));
        EXPECT_EQ(ui().numbers(), c.messages);
        EXPECT_EQ(row.value(QStringLiteral("reestr_number")).toInt(), c.reestr);
        EXPECT_EQ(row.value(QStringLiteral("list_prih_number")).toInt(), c.incoming);
        // Only a line that was just filled asks to be committed; in the next test, where the line
        // already has its batch, commitRow stays false even after a successful binding.
        EXPECT_EQ(out.commitRow, c.filled);
        // Found nowhere: the serial number goes, the row stays for the user to go on with.
        EXPECT_EQ(out.cancelEdit, !c.filled);
        EXPECT_EQ(row.value(QStringLiteral("serial_number")).toString(), c.filled ? QString::fromUtf8(c.serial) : QString());
        if (c.filled) {
            EXPECT_EQ(row.value(QStringLiteral("tovar_number")).toInt(), m_tea);
        }
    }
}

// A line with a batch whose goods ask for serial numbers is bound to the incoming line that
// carries it, or, with the user's leave, to one that carries none.
TEST_P(OutgoingSerialTest, ALineWithABatchIsBoundToItsIncomingLine)
{
    // A second approved invoice, apart from the one in SetUp, that only holds the line without a
    // serial number. boundToReceipt below still means the SetUp line m_receiptLine, not a line of
    // this document.
    const int receipt = document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}});
    struct Case {
        const char* what;
        const char* serial;
        bool lineWithoutSerial;
        bool batchEmpty;
        QList<int> answers;
        QList<int> messages;
        bool boundToReceipt;
        bool boundToBlank;
        bool serialKept;
    };
    // The serial number is expected back as typed, so sn-1 stays in lower case although the
    // incoming line says SN-1. An unknown number is wiped unless the user accepts the line without
    // one, whereas an exhausted batch leaves the number in place and only the binding at 0.
    const Case cases[] = {
        {"its own serial number, in any letter case", "sn-1", false, false, {}, {}, true, false, true},
        {"unknown, no line without one", "X-9", false, false, {}, {Msg::SerialNumberNotFound}, false, false, false},
        {"unknown, a line without one, OK", "X-9", true, false, {vbOK}, {Msg::SerialNumberBindToLineWithout}, false, true, true},
        {"unknown, a line without one, Cancel", "X-9", true, false, {vbCancel}, {Msg::SerialNumberBindToLineWithout}, false, false, false},
        {"nothing left of the batch", "SN-1", false, true, {}, {Msg::BatchHasNoIncomingLineLeft}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui().clear();
        // Removes the blank line and the edited line of the previous case. Without this, the blank
        // line made for the OK case would still be on offer in later cases. m_receiptLine belongs
        // to another document and survives.
        db().execute(QStringLiteral("delete from list where nakl_number=? or nakl_number=?"), {receipt, m_doc});
        // Written in every case, so the quantity goes back to 5 after a case that set it to 0.
        db().execute(QStringLiteral("update list set kol_current=? where list_number=?"), {c.batchEmpty ? 0.0 : 5.0, m_receiptLine});
        const int blank = c.lineWithoutSerial ? line(receipt, m_tea, 1, 5, {{QStringLiteral("reestr_number"), m_a}, {QStringLiteral("kol_current"), 1.0}}) : 0;
        // The answers must be queued before the edit, since the question is asked while typeSerial
        // runs.
        for (int a : c.answers)
            ui().answers.enqueue(a);
        Recordset& row = newLine(m_a);
        const LineCellOutcome out = typeSerial(row, QString::fromUtf8(c.serial));
        EXPECT_FALSE(out.commitRow);
        EXPECT_EQ(ui().numbers(), c.messages);
        const int bound = row.value(QStringLiteral("list_prih_number")).toInt();
        // Read from left to right: the SetUp line if expected, else the blank line, else 0 for
        // unbound.
        EXPECT_EQ(bound, c.boundToReceipt ? m_receiptLine : c.boundToBlank ? blank : 0);
        EXPECT_EQ(row.value(QStringLiteral("serial_number")).toString(), c.serialKept ? QString::fromUtf8(c.serial) : QString());
        if (c.messages == QList<int>{Msg::BatchHasNoIncomingLineLeft}) {
            EXPECT_EQ(ui().messages.front().params.value(0), QStringLiteral("Tea"));
        }
    }
}

// Choosing the incoming line brings its serial number.
TEST_P(OutgoingSerialTest, AChosenIncomingLineBringsItsSerialNumber)
{
    Recordset& row = newLine(m_b);
    // The transfer line names batch B as its receiving batch, the same batch this row was opened
    // with.
    row.setValue(QStringLiteral("list_prih_number"), m_transferLine);
    afterLineCellEdit(ctx(), header(), row, QStringLiteral("list_prih_number"), true);
    EXPECT_EQ(row.value(QStringLiteral("serial_number")).toString(), QStringLiteral("SN-T"));
}

// TEST_P bodies run only once their suite is instantiated, so this line has to stay and name the
// fixture.
ORV_ON_BOTH_ENGINES(OutgoingSerialTest);

} // namespace
