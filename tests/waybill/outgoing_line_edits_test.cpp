/*
 * Types codes and incoming-line numbers into outgoing lines and checks what the row holds
 * afterwards. The first test stocks three goods items with barcodes, passes each typed text to
 * fillLineFromCode, then saves the accepted row and reads it back. The second gives
 * checkTypedIncomingLine a number already standing in the row, together with the party list of the
 * row's batch, and looks at the number kept and the messages shown. Both work on the fixture's
 * document, header and message recorder.
 */
#include "lang/message_ids.h"
#include "waybill/outgoing_fixture.h"
#include "waybill/outgoing_line_edits.h"

#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

using OutgoingCodeTest = OutgoingTest;

// The code column: articles, barcodes and weighed-goods codes, typed text always a value.
TEST_P(OutgoingCodeTest, CodeColumnFindsTheBatchAtTheIssuingDepartment)
{
    const int other = department(QStringLiteral("Elsewhere"));
    const int tea = goods(QStringLiteral("Tea"), {{QStringLiteral("articul"), QStringLiteral("T-1")}, {QStringLiteral("kol_default"), 1.0}});
    // Tea gets batches of 3 and 30 here and one of 300 at another department. The article is
    // expected to give the batch of 3 and the barcode the batch of 30. A search that ignored the
    // department would pick the 300, so that batch must stay the largest.
    const int teaSmall = batch(tea, 3, 5, 5);
    const int teaBig = batch(tea, 30, 5, 5);
    batch(tea, 300, 5, 5, {{QStringLiteral("point_number"), other}});
    const int teaCode = insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
                               {{QStringLiteral("tovar_number"), tea}, {QStringLiteral("tovar_bar_code"), QStringLiteral("4600001")}});
    const int cheese = goods(QStringLiteral("Cheese"), {{QStringLiteral("kol_default"), 1.0}});
    const int cheeseBatch = batch(cheese, 8, 10, 10);
    // The stored code is the seven digits 2512345 followed by five zeros. The typed 2512345012349
    // shares those seven digits, carries 01234 where the zeros stand, and ends in one more digit.
    // The 01234 is read as 1234 grams, so the quantity becomes 1.234 instead of the card's default
    // of 1.
    const int cheeseCode = insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
                                  {{QStringLiteral("tovar_number"), cheese}, {QStringLiteral("tovar_bar_code"), QStringLiteral("2512345") + QStringLiteral("00000")}});
    // Codes holding the characters of quotes and patterns.
    const int odd = goods(QStringLiteral("Odd"), {{QStringLiteral("kol_default"), 1.0}});
    const int oddBatch = batch(odd, 2, 1, 1);
    const int oddCode = insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
                               {{QStringLiteral("tovar_number"), odd}, {QStringLiteral("tovar_bar_code"), QStringLiteral("O'B%_!1")}});

    // A refused text expects batch 0. In tovarCode, -1 stands for a line found by its article,
    // which has no barcode row behind it; a positive number is the barcode row that matched.
    struct Case {
        const char* typed;
        bool accepted;
        int reestr;
        int tovarCode;
        double kol;
    };
    // The barcode 4600001 makes the pattern cases tell: taken as a LIKE pattern, both "4%" and
    // "_600001" would match it, so their refusal shows that the typed characters are compared
    // literally.
    const Case cases[] = {
        {"   ", false, 0, 0, 0},
        {" T-1 ", true, teaSmall, -1, 1},                  // an article: its first batch, with or without rest
        {"4600001", true, teaBig, teaCode, 1},             // a barcode: the batch with the largest rest here
        {"46000", true, teaBig, teaCode, 1},               // its beginning is enough
        {"2512345012349", true, cheeseBatch, cheeseCode, 1.234},   // weighed: 1234 grams
        {"251234", false, 0, 0, 0},                        // too short to be weighed, and no article
        {"O'B%_!1", true, oddBatch, oddCode, 1},           // quotes and pattern characters are plain text
        {"O'B", true, oddBatch, oddCode, 1},
        {"4%", false, 0, 0, 0},                            // no barcode begins with "4%"
        {"_600001", false, 0, 0, 0},                       // "_" is no wildcard
        {"' or '1'='1", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Recordset& row = newLine();
        EXPECT_EQ(fillLineFromCode(ctx(), header(), row, QString::fromUtf8(c.typed), true), c.accepted);
        // Checked before the refused cases are skipped, so a refusal must also leave the row
        // without a batch.
        EXPECT_EQ(row.value(QStringLiteral("reestr_number")).toInt(), c.reestr);
        if (!c.accepted)
            continue;
        EXPECT_EQ(row.value(QStringLiteral("tovar_code_number")).toInt(), c.tovarCode);
        EXPECT_EQ(row.value(QStringLiteral("nakl_number")).toInt(), m_doc);
        EXPECT_DOUBLE_EQ(num(row, "kol"), c.kol);
        EXPECT_GT(row.value(QStringLiteral("tovar_number")).toInt(), 0);
        // Saved and read again, the line shows the barcode it was found by, or the article.
        row.update();
        const int saved = row.value(QStringLiteral("list_number")).toInt();
        // Lines saved by earlier cases stay in the document, so the row is looked up by its own
        // number and not by position.
        Recordset& again = lines();
        ASSERT_TRUE(again.find(QStringLiteral("list_number = %1").arg(saved)));
        if (c.tovarCode > 0) {
            // Five characters are compared because a weighed code differs from the stored one
            // after its seventh digit. A shorter text such as "O'B" is compared whole.
            EXPECT_TRUE(again.value(QStringLiteral("tovar_bar_code")).toString().startsWith(QString::fromUtf8(c.typed).left(5)));
        } else {
            EXPECT_EQ(again.value(QStringLiteral("articul")).toString(), QStringLiteral("T-1"));
        }
    }
    // Still the three rows inserted above: looking up a code, even a weighed one, adds no barcode
    // row.
    EXPECT_EQ(count(QStringLiteral("tovar_code")), 3);
    EXPECT_TRUE(ui().messages.isEmpty());
}

// An incoming line typed into its column: only one of the batch's own lines stands.
TEST_P(OutgoingCodeTest, ATypedIncomingLineMustBelongToTheBatch)
{
    const int reestr = goodsWithBatch(QStringLiteral("Tea"), 10, 5, 5);
    const int receipt = document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}});
    const int own = line(receipt, m_goods, 10, 5, {{QStringLiteral("reestr_number"), reestr}, {QStringLiteral("kol_current"), 10.0}});
    // Same receipt, goods, quantity and price as the own line; the batch number alone differs, so
    // nothing else can explain the refusal.
    const int foreign = line(receipt, m_goods, 10, 5, {{QStringLiteral("reestr_number"), reestr + 1}, {QStringLiteral("kol_current"), 10.0}});
    // Opened after both lines exist, since the check is given this list. The receipt is approved
    // and the lines have a rest, which the list without empty lines asks for.
    RecordsetPtr party = openPartyList(ctx(), reestr, false);
    struct Case {
        QString typed;
        int kept;
        QList<int> messages;
    };
    const Case cases[] = {
        {QString(), 0, {}},
        {QString::number(own), own, {}},
        {QString::number(foreign), 0, {Msg::IncomingLineNotOfBatch}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ui().clear();
        Recordset& row = newLine(reestr);
        // The typed number is put in the row before the check, so the foreign case proves that the
        // check takes it out again. An emptied cell is null, not 0.
        row.setValue(QStringLiteral("list_prih_number"), c.typed.isEmpty() ? QVariant() : QVariant(c.typed.toInt()));
        checkTypedIncomingLine(ctx(), row, c.typed, party.get());
        // A null reads as 0 here, so the empty and the refused case look alike; the message list
        // on the next line tells them apart.
        EXPECT_EQ(row.value(QStringLiteral("list_prih_number")).toInt(), c.kept);
        EXPECT_EQ(ui().numbers(), c.messages);
    }
}

ORV_ON_BOTH_ENGINES(OutgoingCodeTest);

} // namespace
