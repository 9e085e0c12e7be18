/*
 * Feeds exchange files to the importer as a shop server and checks the outcome returned, the
 * folder the file ends in, the lines logged and the rows changed. A stored document gets an
 * import_key row, and that key is what lets a repeated document be recognised. Changes are found
 * by comparing snapshots taken before and after an import. The tables of cases run against one
 * database, so later cases build on what earlier ones stored. The last test lets two importers
 * compete in threads.
 */
#include "common/row_insert.h"
#include "exchange/orvdoc/orvdoc_import.h"
#include "exchange/shop_fixture.h"
#include "posting/workstation_race.h"
#include "support/posting_invariants.h"

#include <thread>

using namespace orv;
using namespace orv::test;

namespace {

using OrvDocImport = ShopServerTest;

// Takes one database through a sequence of files, accepted and refused ones mixed. Stock, keys and
// GUIDs carry over from case to case: the first file sells two of the ten pieces of tea, so eight
// are left for the files after it.
TEST_P(OrvDocImport, FilesToRowsPlacesAndLogLines)
{
    // A new shop server lists no users of its own: it takes a file of a user who may make its
    // documents at their department, and refuses one of a user without rights there.
    const int cashier = user(QStringLiteral("cashier"));
    const int outsider = user(QStringLiteral("not a shop user"));
    // The user stays in the books but loses the rights rows. So e.OrvDoc is refused for the
    // missing right, while f.OrvDoc, naming user 99, is refused because no such user is found.
    db().execute(QStringLiteral("delete from user_rights where user_number = ?"), {outsider});
    // Known goods without a batch at the shop. A sale line needs a batch to take its stock from,
    // so h.OrvDoc is refused although its goods number exists.
    const int coffee = goods(QStringLiteral("Coffee"));
    // Shared by the first case and d.OrvDoc, which has another number, type and status; the GUID
    // alone is enough to refuse it.
    const QString guid = QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    const QString tea = QString::number(m_tea);
    // The key row an accepted document adds, with the file name left open to be filled in per
    // case.
    const QString key = QStringLiteral("+import_key: file_name=%1|part=0");
    // The partner's delivery point and another client's; a barcode of tea and one of sugar.
    const int otherClient = partner(QStringLiteral("Other client"));
    // Returns the number of the new row, since a file refers to a delivery point by that number.
    // Both points get the same address, so the client is what tells them apart.
    const auto deliveryPoint = [&](int client) {
        return insertRow(db(), QStringLiteral("delive_point"), QStringLiteral("delive_point_number"),
                         {{QStringLiteral("point_number"), client}, {QStringLiteral("delive_address"), QStringLiteral("Main street 1")}});
    };
    // Ties a code to one goods item. A file carries the row's number in BarcodeId, not the digits
    // of the barcode.
    const auto barcode = [&](int goodsItem, const QString& code) {
        return insertRow(db(), QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
                         {{QStringLiteral("tovar_number"), goodsItem}, {QStringLiteral("tovar_bar_code"), code}});
    };
    const QString ownPoint = QString::number(deliveryPoint(m_partner));
    // u8.OrvDoc names this point in a document of m_partner. The number exists, so a check for
    // existence alone would let it through.
    const QString othersPoint = QString::number(deliveryPoint(otherClient));
    const QString teaCode = QString::number(barcode(m_tea, QStringLiteral("4820000000011")));
    const QString sugarCode = QString::number(barcode(m_sugar, QStringLiteral("4820000000028")));

    // One file and what it must lead to. An empty logHas checks nothing, whereas an empty diff is
    // a firm claim that the import changed no row of the snapshot.
    struct Case {
        QString what;
        QString file;
        // The whole file as text, so a case can also hold what is written by hand: an unclosed
        // element, a document type declaration or another root.
        QString text;
        // Speaks of the file, not of approval: a sale of 50 pieces exceeds the stock, is stored
        // with utv=0 and still counts as imported. A file with another root holds no document to
        // store and counts as imported too, without a key row.
        ImportOutcome outcome;
        // Where the file lies afterwards: arh when accepted, err when refused, and arh+err when a
        // file accepted earlier is sent again under the same name and refused.
        QString place;
        // Pieces of text that must be found in the log. Further lines in it do not fail the case.
        QStringList logHas;
        // Rows gone and rows added, marked - and +. A changed row shows as both: selling 2 of 10
        // pieces gives -reestr with kol=10 and +reestr with kol=8.
        QStringList diff;
    };
    // The order matters: a.OrvDoc has to come before d.OrvDoc, which repeats its GUID, and before
    // its own second sending at the end. The u files name something the books do not hold or that
    // belongs to another client or item. A check that skipped every number not above zero would
    // miss -5, -1 and -7. Of the n files, nan and 1e300 can both be held by a double, so they need
    // a test for finite values and one for the limit besides the parsing.
    const QList<Case> cases{
        {QStringLiteral("a sale approved"), QStringLiteral("a.OrvDoc"),
         xml({doc(QStringLiteral("1"), 1, 1, {{QStringLiteral("DocumentGuid"), guid}}, {docLine(2)})}), ImportOutcome::Imported, QStringLiteral("arh"), {},
         {QStringLiteral("+nakl: nakl_type=0|doc_number=N-1|utv=1|sum_rozn=40.000000"),
          QStringLiteral("+list: tovar_number=%1|reestr_number=%2|kol=2.000000").arg(tea).arg(m_batch), key.arg(QStringLiteral("a.OrvDoc")),
          QStringLiteral("-reestr: tovar_number=%1|kol=10.000000").arg(tea), QStringLiteral("+reestr: tovar_number=%1|kol=8.000000").arg(tea)}},
        {QStringLiteral("a pay-in slip paid otherwise stays unapproved"), QStringLiteral("b.OrvDoc"),
         xml({doc(QStringLiteral("2"), 8, 1, {{QStringLiteral("PaymentMethod"), QStringLiteral("2")}})}), ImportOutcome::Imported, QStringLiteral("arh"), {},
         {QStringLiteral("+nakl: nakl_type=7|doc_number=N-2|utv=0|sum_rozn=40.000000"), key.arg(QStringLiteral("b.OrvDoc"))}},
        {QStringLiteral("a sale beyond the stock is stored unapproved"), QStringLiteral("c.OrvDoc"),
         xml({doc(QStringLiteral("3"), 1, 1, {}, {docLine(50)})}), ImportOutcome::Imported, QStringLiteral("arh"),
         {QStringLiteral("230: "), QStringLiteral("9353: Document No. N-3 of the file \"c.OrvDoc\" is stored unapproved")},
         {QStringLiteral("+nakl: nakl_type=0|doc_number=N-3|utv=0|sum_rozn=40.000000"),
          QStringLiteral("+list: tovar_number=%1|reestr_number=%2|kol=50.000000").arg(tea).arg(m_batch), key.arg(QStringLiteral("c.OrvDoc"))}},
        {QStringLiteral("a GUID stored before"), QStringLiteral("d.OrvDoc"), xml({doc(QStringLiteral("4"), 32, 0, {{QStringLiteral("DocumentGuid"), guid}})}),
         ImportOutcome::Refused, QStringLiteral("err"), {QStringLiteral("535: "), QStringLiteral("9999: Файл d.OrvDoc перемещен в каталог ")}, {}},
        {QStringLiteral("a cashier of the shop"), QStringLiteral("cashier.OrvDoc"),
         xml({doc(QStringLiteral("c"), 32, 0, {{QStringLiteral("UserId"), QString::number(cashier)}})}), ImportOutcome::Imported, QStringLiteral("arh"), {},
         {QStringLiteral("+nakl: nakl_type=19|doc_number=N-c|utv=0|sum_rozn=40.000000"), key.arg(QStringLiteral("cashier.OrvDoc"))}},
        {QStringLiteral("a user without rights at the department"), QStringLiteral("e.OrvDoc"),
         xml({doc(QStringLiteral("5"), 32, 0, {{QStringLiteral("UserId"), QString::number(outsider)}})}), ImportOutcome::Refused, QStringLiteral("err"),
         {QStringLiteral("9351: The file \"e.OrvDoc\" names user No. %1, who has no right to edit documents").arg(outsider)}, {}},
        {QStringLiteral("a user who does not exist"), QStringLiteral("f.OrvDoc"), xml({doc(QStringLiteral("6"), 32, 0, {{QStringLiteral("UserId"), QStringLiteral("99")}})}),
         ImportOutcome::Refused, QStringLiteral("err"), {QStringLiteral("9999: Не могу найти пользователя с номером 99. Файл f.OrvDoc")}, {}},
        {QStringLiteral("a date outside the user's window"), QStringLiteral("g.OrvDoc"),
         xml({doc(QStringLiteral("7"), 32, 0, {{QStringLiteral("DateOfApprove"), QStringLiteral("1990-01-01")}})}), ImportOutcome::Refused,
         QStringLiteral("err"), {QStringLiteral("227: ")}, {}},
        {QStringLiteral("a sale of goods without a batch here"), QStringLiteral("h.OrvDoc"),
         xml({doc(QStringLiteral("8"), 1, 0, {}, {{{QStringLiteral("GoodId"), QString::number(coffee)}, {QStringLiteral("Quantity"), QStringLiteral("1")},
                                                   {QStringLiteral("SalePrice"), QStringLiteral("1")}, {QStringLiteral("PurchasePrice"), QStringLiteral("1")}}})}),
         ImportOutcome::Refused, QStringLiteral("err"), {QStringLiteral("Inventory Record is Null. Can't import the document No. N-8 from file h.OrvDoc")}, {}},
        // What the file names must be in the books, and its numbers amounts.
        {QStringLiteral("an unknown department"), QStringLiteral("u1.OrvDoc"), xml({doc(QStringLiteral("u1"), 1, 1, {{QStringLiteral("DepartmentId"), QStringLiteral("99")}}, {docLine(1)})}),
         ImportOutcome::Refused, QStringLiteral("err"),
         {QStringLiteral("9999: Не могу найти точку с номером 99 (DepartmentId, документ № N-u1). Файл u1.OrvDoc перемещен в каталог ")}, {}},
        {QStringLiteral("an unknown client"), QStringLiteral("u2.OrvDoc"), xml({doc(QStringLiteral("u2"), 1, 1, {{QStringLiteral("ContractorId"), QStringLiteral("99")}}, {docLine(1)})}),
         ImportOutcome::Refused, QStringLiteral("err"), {QStringLiteral("Не могу найти клиента с номером 99 (ContractorId, документ № N-u2)")}, {}},
        {QStringLiteral("no franchise customer"), QStringLiteral("u3.OrvDoc"),
         xml({doc(QStringLiteral("u3"), 4, 0, {{QStringLiteral("ContractorId"), QStringLiteral("0")}, {QStringLiteral("FranchiseContractorId"), QStringLiteral("7")}})}),
         ImportOutcome::Refused, QStringLiteral("err"), {QStringLiteral("Не могу найти клиента с номером 0 (FranchiseContractorId, документ № N-u3)")}, {}},
        {QStringLiteral("an unknown article"), QStringLiteral("u4.OrvDoc"), xml({doc(QStringLiteral("u4"), 8, 1, {{QStringLiteral("TransactionTypeId"), QStringLiteral("99")}})}),
         ImportOutcome::Refused, QStringLiteral("err"), {QStringLiteral("Не могу найти статью с номером 99 (TransactionTypeId, документ № N-u4)")}, {}},
        {QStringLiteral("an unknown agent"), QStringLiteral("u5.OrvDoc"), xml({doc(QStringLiteral("u5"), 1, 0, {{QStringLiteral("AgentId"), QStringLiteral("99")}}, {docLine(1)})}),
         ImportOutcome::Refused, QStringLiteral("err"), {QStringLiteral("Не могу найти торгового агента с номером 99 (AgentId, документ № N-u5)")}, {}},
        {QStringLiteral("an unknown goods item"), QStringLiteral("u6.OrvDoc"),
         xml({doc(QStringLiteral("u6"), 2, 1, {}, {docLine(1), docLine(1, {{QStringLiteral("GoodId"), QStringLiteral("999999")}})})}), ImportOutcome::Refused,
         QStringLiteral("err"), {QStringLiteral("Не могу найти товар с номером 999999 (GoodId, строка 2, документ № N-u6)")}, {}},
        {QStringLiteral("an unknown delivery point"), QStringLiteral("u7.OrvDoc"),
         xml({doc(QStringLiteral("u7"), 4, 1, {{QStringLiteral("DeliveryPointId"), QStringLiteral("999999")}})}), ImportOutcome::Refused, QStringLiteral("err"),
         {QStringLiteral("9999: Не могу найти точку доставки с номером 999999 (DeliveryPointId, документ № N-u7). Файл u7.OrvDoc перемещен в каталог ")}, {}},
        {QStringLiteral("another client's delivery point"), QStringLiteral("u8.OrvDoc"),
         xml({doc(QStringLiteral("u8"), 4, 1, {{QStringLiteral("DeliveryPointId"), othersPoint}})}), ImportOutcome::Refused, QStringLiteral("err"),
         {QStringLiteral("9999: Точка доставки с номером %1 не принадлежит клиенту с номером %2 (DeliveryPointId, документ № N-u8)").arg(othersPoint).arg(m_partner)},
         {}},
        {QStringLiteral("an unknown barcode"), QStringLiteral("u9.OrvDoc"),
         xml({doc(QStringLiteral("u9"), 2, 1, {}, {docLine(1, {{QStringLiteral("BarcodeId"), teaCode}}), docLine(1, {{QStringLiteral("BarcodeId"), QStringLiteral("999999")}})})}),
         ImportOutcome::Refused, QStringLiteral("err"), {QStringLiteral("9999: Не могу найти штрихкод с номером 999999 (BarcodeId, строка 2, документ № N-u9)")}, {}},
        {QStringLiteral("another goods item's barcode"), QStringLiteral("u10.OrvDoc"),
         xml({doc(QStringLiteral("u10"), 2, 1, {}, {docLine(1, {{QStringLiteral("BarcodeId"), sugarCode}})})}), ImportOutcome::Refused, QStringLiteral("err"),
         {QStringLiteral("9999: Штрихкод с номером %1 не принадлежит товару с номером %2 (BarcodeId, строка 1, документ № N-u10)").arg(sugarCode, tea)}, {}},
        // Below zero a number names nothing in the books either (0 names none).
        {QStringLiteral("a delivery point below zero"), QStringLiteral("u11.OrvDoc"),
         xml({doc(QStringLiteral("u11"), 1, 1, {{QStringLiteral("DeliveryPointId"), QStringLiteral("-5")}}, {docLine(1)})}), ImportOutcome::Refused,
         QStringLiteral("err"), {QStringLiteral("9999: Не могу найти точку доставки с номером -5 (DeliveryPointId, документ № N-u11). Файл u11.OrvDoc")}, {}},
        {QStringLiteral("a barcode below zero"), QStringLiteral("u12.OrvDoc"),
         xml({doc(QStringLiteral("u12"), 1, 1, {}, {docLine(1, {{QStringLiteral("BarcodeId"), QStringLiteral("-1")}})})}), ImportOutcome::Refused,
         QStringLiteral("err"), {QStringLiteral("9999: Не могу найти штрихкод с номером -1 (BarcodeId, строка 1, документ № N-u12)")}, {}},
        {QStringLiteral("an agent below zero"), QStringLiteral("u13.OrvDoc"),
         xml({doc(QStringLiteral("u13"), 1, 1, {{QStringLiteral("AgentId"), QStringLiteral("-7")}}, {docLine(1)})}), ImportOutcome::Refused,
         QStringLiteral("err"), {QStringLiteral("9999: Не могу найти торгового агента с номером -7 (AgentId, документ № N-u13)")}, {}},
        {QStringLiteral("the client's delivery point and the item's barcode"), QStringLiteral("o1.OrvDoc"),
         xml({doc(QStringLiteral("o1"), 32, 0, {{QStringLiteral("DeliveryPointId"), ownPoint}}, {docLine(3, {{QStringLiteral("BarcodeId"), teaCode}})})}),
         ImportOutcome::Imported, QStringLiteral("arh"), {},
         {QStringLiteral("+nakl: nakl_type=19|doc_number=N-o1|utv=0|sum_rozn=40.000000"), QStringLiteral("+list: tovar_number=%1|reestr_number=0|kol=3.000000").arg(tea),
          key.arg(QStringLiteral("o1.OrvDoc"))}},
        {QStringLiteral("a quantity that is no number"), QStringLiteral("n1.OrvDoc"),
         xml({doc(QStringLiteral("n1"), 1, 1, {}, {docLine(1, {{QStringLiteral("Quantity"), QStringLiteral("abc")}})})}), ImportOutcome::Refused,
         QStringLiteral("err"), {QStringLiteral("9999: The element Quantity holds \"abc\", which is no number of line 1 in the document No. N-n1")}, {}},
        {QStringLiteral("an amount that is not finite"), QStringLiteral("n2.OrvDoc"), xml({doc(QStringLiteral("n2"), 8, 1, {{QStringLiteral("Amount"), QStringLiteral("nan")}})}),
         ImportOutcome::Refused, QStringLiteral("err"), {QStringLiteral("The element Amount holds \"nan\", which is no number")}, {}},
        {QStringLiteral("an absurd price"), QStringLiteral("n3.OrvDoc"),
         xml({doc(QStringLiteral("n3"), 2, 1, {}, {docLine(1, {{QStringLiteral("PurchasePrice"), QStringLiteral("1e300")}})})}), ImportOutcome::Refused,
         QStringLiteral("err"), {QStringLiteral("The element PurchasePrice holds \"1e300\", which is beyond 1000000000000")}, {}},
        {QStringLiteral("a missing Amount"), QStringLiteral("i.OrvDoc"), xml({doc(QStringLiteral("9"), 32, 0, {{QStringLiteral("Amount"), QStringLiteral("<absent>")}})}),
         ImportOutcome::Refused, QStringLiteral("err"), {QStringLiteral("9999: The element Amount is missing in the document No. N-9 of the file i.OrvDoc")}, {}},
        {QStringLiteral("a Status out of range"), QStringLiteral("j.OrvDoc"), xml({doc(QStringLiteral("10"), 32, 40000)}), ImportOutcome::Refused,
         QStringLiteral("err"), {QStringLiteral("9999: The element Status")}, {}},
        {QStringLiteral("no well-formed XML"), QStringLiteral("k.OrvDoc"), QStringLiteral("<ArrayOfDocument><Document>"), ImportOutcome::Refused,
         QStringLiteral("err"), {QStringLiteral("9999: ")}, {}},
        {QStringLiteral("a document type declaration"), QStringLiteral("l.OrvDoc"),
         QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE ArrayOfDocument [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                        "<ArrayOfDocument><Document><DocumentNumber>&x;</DocumentNumber></Document></ArrayOfDocument>"),
         ImportOutcome::Refused, QStringLiteral("err"), {QStringLiteral("9999: the file holds a document type declaration")}, {}},
        {QStringLiteral("another root"), QStringLiteral("m.OrvDoc"), QStringLiteral("<Documents><Document/></Documents>"), ImportOutcome::Imported,
         QStringLiteral("arh"), {}, {}},
        {QStringLiteral("the file again"), QStringLiteral("a.OrvDoc"),
         xml({doc(QStringLiteral("1"), 1, 1, {{QStringLiteral("DocumentGuid"), guid}}, {docLine(2)})}), ImportOutcome::Refused, QStringLiteral("arh+err"),
         {QStringLiteral("4205: "), QStringLiteral("4200: ")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        // Taken anew for each case, so the diff holds this file's changes and not those of the
        // cases before.
        const Snapshot before = rows();
        EXPECT_EQ(import(c.file, c.text), c.outcome);
        EXPECT_EQ(where(c.file), c.place);
        const QStringList lines = log();
        for (const QString& text : c.logHas)
            EXPECT_TRUE(logHas(lines, text)) << text.toStdString() << " not in: " << lines.join(QLatin1Char('\n')).toStdString();
        // Both sides are sorted, so the order in which changes are reported does not matter; a row
        // reported twice still counts twice.
        const QStringList diff = sorted(snapshotDiff(before, rows()));
        EXPECT_EQ(diff, sorted(c.diff)) << diff.join(QLatin1Char('\n')).toStdString();
    }
    // The diff does not show the delivery point or the barcode, so the two references accepted in
    // o1.OrvDoc are read back from their columns.
    EXPECT_EQ(scalar(QStringLiteral("select delive_point_number from nakl where doc_number = 'N-o1'")).toString(), ownPoint);
    EXPECT_EQ(scalar(QStringLiteral("select l.tovar_code_number from list l join nakl n on n.nakl_number = l.nakl_number where n.doc_number = 'N-o1'")).toString(),
              teaCode);
    // Checked once, over all that the accepted and refused files have left behind.
    EXPECT_TRUE(postingInvariantsHold(ctx()));
}

// What each DocumentType makes of a header, and of the lines of the acts.
TEST_P(OrvDocImport, EachDocumentTypeAndItsColumns)
{
    // Given as the value of an element, this leaves the element out of the file, as the missing
    // Amount in the test above shows. Without SupportingDocument, osn is stored as a single space.
    const QString both = QStringLiteral("<absent>");
    QList<Doc> docs;
    // One document per type code, alike but for code and number, so a difference in the rows comes
    // from the type. The amount is written as 1 250.5 and must be read as 1250.5, with the space
    // ignored. 3 is not one of the powers of two that the other codes are; it is stored with
    // default columns and sums of 0 instead of being refused.
    for (const int type : {1, 2, 4, 8, 16, 32, 64, 256, 512, 1024, 2048, 3})
        docs << doc(QString::number(type), type, 0, {{QStringLiteral("Amount"), QStringLiteral("1 250.5")}});
    // Amount 200 at rate 40 gives sum_rozn 200 and sum_dol 200 / 40 = 5, with r_dol 1.
    // TopDocumentId names the document 16, which stands earlier in the same file.
    docs << doc(QStringLiteral("cur"), 16, 0,
                {{QStringLiteral("CurrencyId"), QStringLiteral("2")}, {QStringLiteral("CurrencyRate"), QStringLiteral("40")},
                 {QStringLiteral("Amount"), QStringLiteral("200")}, {QStringLiteral("TopDocumentId"), QStringLiteral("16")},
                 {QStringLiteral("SupportingDocument"), both}});
    // Stored as kol 10, kol_after 7 and new_rest 10 - 7 = 3.
    docs << doc(QStringLiteral("corr"), 256, 0, {}, {docLine(7)});
    // 20 is the price the tea has already, so the first line would change nothing and is dropped;
    // the line to 25 stays.
    docs << doc(QStringLiteral("reval"), 512, 0, {}, {docLine(1, {{QStringLiteral("SalePriceAfterRevaluation"), QStringLiteral("20")}}),
                                                       docLine(1, {{QStringLiteral("SalePriceAfterRevaluation"), QStringLiteral("25")}})});
    // An ASSERT, since the rows read next would mean nothing had the file been refused. The log is
    // printed to give the reason.
    ASSERT_EQ(import(QStringLiteral("types.OrvDoc"), xml(docs)), ImportOutcome::Imported) << log().join(QLatin1Char('\n')).toStdString();

    QStringList got;
    // The importer writes the file's name into prim, which picks out the documents of this file.
    // Sorting by nakl_number gives them in the order they were stored, which has to be their order
    // in the file.
    Cursor q = db().query(QStringLiteral("select doc_number, nakl_type, rash_prih, \"return\", r_dol, point2_number, sum_opt, sum_rozn, sum_dol, kurs "
                                         "from nakl where prim = ? order by nakl_number"),
                          {QStringLiteral("Import from file types.OrvDoc")});
    while (q.next()) {
        QStringList cells;
        // Cells are compared as text, so both engines have to give numbers such as 1250.5 and 0 in
        // the same form.
        for (int i = 0; i < q.columnCount(); ++i)
            cells << q.value(i).toString();
        got << cells.join(QLatin1Char(' '));
    }
    // Types 256 and 512, the correction and the revaluation, carry the department in
    // point2_number; the other types carry the partner.
    const QString d = QString::number(m_department);
    const QString p = QString::number(m_partner);
    // Columns as in the query: 1 1 0 0 after N-2 means nakl_type 1, rash_prih 1, return 0 and
    // r_dol 0. That type puts its amount into sum_opt and leaves the other two sums at 0, while
    // the other known codes fill sum_rozn and sum_dol. N-64 is the one row with return 1.
    const QStringList expected{
        QStringLiteral("N-1 0 0 0 0 %1 0 1250.5 1250.5 1").arg(p),
        QStringLiteral("N-2 1 1 0 0 %1 1250.5 0 0 1").arg(p),
        QStringLiteral("N-4 18 1 0 0 %1 0 1250.5 1250.5 1").arg(p),
        QStringLiteral("N-8 7 1 0 0 %1 0 1250.5 1250.5 1").arg(p),
        QStringLiteral("N-16 8 0 0 0 %1 0 1250.5 1250.5 1").arg(p),
        QStringLiteral("N-32 19 0 0 0 %1 0 1250.5 1250.5 1").arg(p),
        QStringLiteral("N-64 16 1 1 0 %1 0 1250.5 1250.5 1").arg(p),
        QStringLiteral("N-256 5 0 0 0 %1 0 1250.5 1250.5 1").arg(d),
        QStringLiteral("N-512 4 0 0 0 %1 0 1250.5 1250.5 1").arg(d),
        QStringLiteral("N-1024 2 0 0 0 %1 0 1250.5 1250.5 1").arg(p),
        QStringLiteral("N-2048 9 0 0 0 %1 0 1250.5 1250.5 1").arg(p),
        // A code outside the table keeps the columns' defaults.
        QStringLiteral("N-3 0 0 0 0 %1 0 0 0 1").arg(p),
        QStringLiteral("N-cur 8 0 0 1 %1 0 200 5 40").arg(p),
        QStringLiteral("N-corr 5 0 0 0 %1 0 40 40 1").arg(d),
        QStringLiteral("N-reval 4 0 0 0 %1 0 40 40 1").arg(d),
    };
    EXPECT_EQ(got, expected) << got.join(QLatin1Char('\n')).toStdString();
    // TopDocumentId is an id inside the exchange file, whereas bundle_nakl_number has to hold the
    // number the database gave to that document.
    const int payment = scalar(QStringLiteral("select nakl_number from nakl where doc_number = 'N-16'")).toInt();
    EXPECT_EQ(scalar(QStringLiteral("select bundle_nakl_number from nakl where doc_number = 'N-cur'")).toInt(), payment);
    EXPECT_EQ(scalar(QStringLiteral("select osn from nakl where doc_number = 'N-cur'")).toString(), QStringLiteral(" "));

    // The correction counts 7 against the 10 the batch holds; the revaluation keeps only the
    // line whose price changes.
    EXPECT_EQ(scalar(QStringLiteral("select kol || '/' || kol_after || '/' || new_rest from list l join nakl n on n.nakl_number = l.nakl_number "
                                    "where n.doc_number = 'N-corr'")).toString().remove(QStringLiteral(".0")),
              QStringLiteral("10/7/3"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from list l join nakl n on n.nakl_number = l.nakl_number where n.doc_number = 'N-reval'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select cena_rozn_after from list l join nakl n on n.nakl_number = l.nakl_number where n.doc_number = 'N-reval'")).toDouble(),
              25);
}

// Every cash document sent in the second currency reads as one: a pay-in slip, a payment order
// and a cash transfer issue alike store r_dol 1 with the amount at the document's rate; in the
// national currency each stores 0.
TEST_P(OrvDocImport, EveryCashDocumentInTheSecondCurrencyIsStoredAsOne)
{
    QList<Doc> docs;
    // Each code is sent in the second currency and then in the national one, so the expected rows
    // stand in pairs.
    for (const int type : {8, 16, 2048}) {
        docs << doc(QStringLiteral("usd-%1").arg(type), type, 0,
                    {{QStringLiteral("CurrencyId"), QStringLiteral("2")}, {QStringLiteral("CurrencyRate"), QStringLiteral("40")},
                     {QStringLiteral("Amount"), QStringLiteral("200")}});
        // With CurrencyId 0 the amount goes unchanged into both sums, 200 and 200, at rate 1.
        docs << doc(QStringLiteral("nat-%1").arg(type), type, 0, {{QStringLiteral("CurrencyId"), QStringLiteral("0")}, {QStringLiteral("Amount"), QStringLiteral("200")}});
    }
    ASSERT_EQ(import(QStringLiteral("cash.OrvDoc"), xml(docs)), ImportOutcome::Imported) << log().join(QLatin1Char('\n')).toStdString();
    QStringList got;
    Cursor q = db().query(QStringLiteral("select doc_number, nakl_type, r_dol, sum_rozn, sum_dol, kurs from nakl where prim = ? order by nakl_number"),
                          {QStringLiteral("Import from file cash.OrvDoc")});
    while (q.next())
        got << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
                           q.value(5).toString()}
                   .join(QLatin1Char(' '));
    const QStringList expected{
        QStringLiteral("N-usd-8 7 1 200 5 40"),    QStringLiteral("N-nat-8 7 0 200 200 1"),
        QStringLiteral("N-usd-16 8 1 200 5 40"),   QStringLiteral("N-nat-16 8 0 200 200 1"),
        QStringLiteral("N-usd-2048 9 1 200 5 40"), QStringLiteral("N-nat-2048 9 0 200 200 1"),
    };
    EXPECT_EQ(got, expected) << got.join(QLatin1Char('\n')).toStdString();
}

// A file is not one unit of work: its documents are stored one by one. When the second of three
// fails, the first stays, and sending the file again must neither double it nor lose the rest.
TEST_P(OrvDocImport, AFileThatFailedComesBackWithoutDoubles)
{
    // Builds the same three documents with one value left open, the goods of the last line of b. 0
    // counts as not set and makes b fail; the number of tea mends it. The link is given as A for
    // the document a, so it has to be found without regard to case.
    const auto file = [&](const QString& secondGood) {
        return xml({doc(QStringLiteral("a"), 1, 1, {}, {docLine(1)}),
                    doc(QStringLiteral("b"), 32, 0, {{QStringLiteral("TopDocumentId"), QStringLiteral("A")}},
                        {docLine(1), docLine(1, {{QStringLiteral("GoodId"), secondGood}})}),
                    doc(QStringLiteral("c"), 32, 0)});
    };
    const Snapshot before = rows();
    // Refused describes the file as a whole, although its first document is stored by then.
    EXPECT_EQ(import(QStringLiteral("three.OrvDoc"), file(QStringLiteral("0"))), ImportOutcome::Refused);
    EXPECT_EQ(where(QStringLiteral("three.OrvDoc")), QStringLiteral("err"));
    // The failing document is named, so that it can be mended. Its good first line is not kept,
    // and the third document is not stored either. The approved sale shows the sum of its line, 1
    // x 20 = 20, and not the 40 that unapproved documents keep from their header.
    EXPECT_TRUE(logHas(log(), QStringLiteral("9999: For Detail Item GoodId was not set. Can't import the document No. N-b from file three.OrvDoc")));
    // The first document is stored and approved; nothing of the second.
    EXPECT_EQ(sorted(snapshotDiff(before, rows())),
              sorted({QStringLiteral("+nakl: nakl_type=0|doc_number=N-a|utv=1|sum_rozn=20.000000"),
                      QStringLiteral("+list: tovar_number=%1|reestr_number=%2|kol=1.000000").arg(m_tea).arg(m_batch),
                      QStringLiteral("+import_key: file_name=three.OrvDoc|part=0"), QStringLiteral("-reestr: tovar_number=%1|kol=10.000000").arg(m_tea),
                      QStringLiteral("+reestr: tovar_number=%1|kol=9.000000").arg(m_tea)}));

    // Mended and sent again: the first is known and passed over, the rest come in once.
    QFile::remove(m_exchange + QStringLiteral("/err/three.OrvDoc"));
    // Now a is passed over while b and c are stored, and because something new came in, the file
    // counts as imported.
    EXPECT_EQ(import(QStringLiteral("three.OrvDoc"), file(QString::number(m_tea))), ImportOutcome::Imported);
    EXPECT_TRUE(logHas(log(), QStringLiteral("4205: ")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from nakl where prim = 'Import from file three.OrvDoc'")).toInt(), 3);
    // a was not stored in this run, so the number for the link has to come from the earlier
    // import.
    EXPECT_EQ(scalar(QStringLiteral("select bundle_nakl_number from nakl where doc_number = 'N-b'")).toInt(),
              scalar(QStringLiteral("select nakl_number from nakl where doc_number = 'N-a'")).toInt());
    // A copy left in err would show here as well, which is why it was removed before the second
    // sending.
    EXPECT_EQ(where(QStringLiteral("three.OrvDoc")), QStringLiteral("arh"));

    // A file that cannot be archived is kept where it is, and is not imported a second time.
    QDir(m_exchange + QStringLiteral("/arh")).removeRecursively();
    // A plain file in the place of the folder makes the move into arh fail.
    QFile(m_exchange + QStringLiteral("/arh")).open(QIODevice::WriteOnly);
    // The document stays stored although its file cannot be moved, hence Imported; message 4207
    // tells of the file.
    EXPECT_EQ(import(QStringLiteral("four.OrvDoc"), xml({doc(QStringLiteral("d"), 32, 0)})), ImportOutcome::Imported);
    EXPECT_EQ(where(QStringLiteral("four.OrvDoc")), QStringLiteral("here"));
    EXPECT_TRUE(logHas(log(), QStringLiteral("4207: ")));
    QFile::remove(m_exchange + QStringLiteral("/arh"));
    QDir(m_exchange).mkdir(QStringLiteral("arh"));
    // Called directly on the file still lying in the folder. Its document is known by now, so with
    // nothing new in the file the answer is Refused and the count stays at 1.
    EXPECT_EQ(ImportOrvDocFile(ctx(), m_exchange, QStringLiteral("four.OrvDoc")), ImportOutcome::Refused);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from nakl where doc_number = 'N-d'")).toInt(), 1);
    EXPECT_TRUE(postingInvariantsHold(ctx()));
}

// An exchange document is known by what it holds, whatever file brings it: sent twice in one
// file, or again in a file of another name, with a GUID or without, it is stored once, and the
// log names the file that brought it first.
TEST_P(OrvDocImport, TheSameDocumentIsStoredOnceWhateverFileBringsIt)
{
    const QString tea = QString::number(m_tea);
    // The same objects go into several files, so the documents are equal in content and the file
    // that brings them is all that differs.
    const Doc sale = doc(QStringLiteral("s"), 1, 1, {}, {docLine(2)});
    const Doc order = doc(QStringLiteral("o"), 32, 0);
    // Repeated unchanged, a document with a GUID is reported by message 4205 like those without
    // one. In the first test, a different document under a known GUID got 535 instead.
    const Doc withGuid = doc(QStringLiteral("g"), 32, 0, {{QStringLiteral("DocumentGuid"), QStringLiteral("{0C3A5E2B-8F00-4D6A-9A51-6E1B2C3D4E5F}")}});
    const QString key = QStringLiteral("+import_key: file_name=%1|part=0");
    // Takes the document number, the file being read and the file that brought the document first.
    // For a repeat within one file the last two are equal.
    const QString passed = QStringLiteral("4205: Document No. %1 of the file \"%2\" was imported before from the file \"%3\"");
    struct Case {
        QString what;
        QString file;
        QList<Doc> docs;
        // Turns on whether the file brings a new document: g2.OrvDoc holds a known and a new one
        // and is imported, copy.OrvDoc holds two known ones and is refused.
        ImportOutcome outcome;
        QString place;
        QStringList logHas;
        QStringList diff;
    };
    // one.OrvDoc stores two documents out of three, hence the two key rows in its diff, and takes
    // its 2 pieces from the stock once: 10 to 8, not to 6. The later files are judged against
    // these keys, so the order must stay.
    const QList<Case> cases{
        {QStringLiteral("twice in one file"), QStringLiteral("one.OrvDoc"), {sale, order, sale}, ImportOutcome::Imported, QStringLiteral("arh"),
         {passed.arg(QStringLiteral("N-s"), QStringLiteral("one.OrvDoc"), QStringLiteral("one.OrvDoc"))},
         {QStringLiteral("+nakl: nakl_type=0|doc_number=N-s|utv=1|sum_rozn=40.000000"), QStringLiteral("+nakl: nakl_type=19|doc_number=N-o|utv=0|sum_rozn=40.000000"),
          QStringLiteral("+list: tovar_number=%1|reestr_number=%2|kol=2.000000").arg(tea).arg(m_batch), key.arg(QStringLiteral("one.OrvDoc")),
          key.arg(QStringLiteral("one.OrvDoc")), QStringLiteral("-reestr: tovar_number=%1|kol=10.000000").arg(tea),
          QStringLiteral("+reestr: tovar_number=%1|kol=8.000000").arg(tea)}},
        {QStringLiteral("again under another name"), QStringLiteral("copy.OrvDoc"), {order, sale}, ImportOutcome::Refused, QStringLiteral("err"),
         {passed.arg(QStringLiteral("N-o"), QStringLiteral("copy.OrvDoc"), QStringLiteral("one.OrvDoc")),
          passed.arg(QStringLiteral("N-s"), QStringLiteral("copy.OrvDoc"), QStringLiteral("one.OrvDoc")), QStringLiteral("4200: The file \"copy.OrvDoc\"")},
         {}},
        {QStringLiteral("a document with a GUID"), QStringLiteral("g1.OrvDoc"), {withGuid, withGuid}, ImportOutcome::Imported, QStringLiteral("arh"),
         {passed.arg(QStringLiteral("N-g"), QStringLiteral("g1.OrvDoc"), QStringLiteral("g1.OrvDoc"))},
         {QStringLiteral("+nakl: nakl_type=19|doc_number=N-g|utv=0|sum_rozn=40.000000"), key.arg(QStringLiteral("g1.OrvDoc"))}},
        {QStringLiteral("it again under another name, with one new document"), QStringLiteral("g2.OrvDoc"), {withGuid, doc(QStringLiteral("n"), 32, 0)},
         ImportOutcome::Imported, QStringLiteral("arh"), {passed.arg(QStringLiteral("N-g"), QStringLiteral("g2.OrvDoc"), QStringLiteral("g1.OrvDoc"))},
         {QStringLiteral("+nakl: nakl_type=19|doc_number=N-n|utv=0|sum_rozn=40.000000"), key.arg(QStringLiteral("g2.OrvDoc"))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        const Snapshot before = rows();
        EXPECT_EQ(import(c.file, xml(c.docs)), c.outcome);
        EXPECT_EQ(where(c.file), c.place);
        const QStringList lines = log();
        for (const QString& text : c.logHas)
            EXPECT_TRUE(logHas(lines, text)) << text.toStdString() << " not in: " << lines.join(QLatin1Char('\n')).toStdString();
        const QStringList diff = sorted(snapshotDiff(before, rows()));
        EXPECT_EQ(diff, sorted(c.diff)) << diff.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_TRUE(postingInvariantsHold(ctx()));
}

// Two shop servers on one server import the same document from files of their own names at
// once: the second waits for the first one's key and then passes the document over.
TEST_P(OrvDocImport, TwoWorkstationsImportingOneDocumentAtOnceStoreItOnce)
{
    if (!isPostgres())
        GTEST_SKIP() << "the file database lets one writer in at a time";
    // One byte string for both shops, so their files differ in name alone.
    const QByteArray file = xml({doc(QStringLiteral("1"), 1, 1, {}, {docLine(2)})}).toUtf8();
    struct Shop {
        // Starts as Failed, so a thread that ends early cannot pass for an import or a refusal.
        ImportOutcome outcome = ImportOutcome::Failed;
        QString log;
        QString failure;
    };
    // Each thread writes its own element, and the test reads them after both joins, so no lock is
    // needed.
    Shop shops[2];
    const auto importOn = [&](int w) {
        // w is copied because it is a parameter of the outer lambda and gone once the thread is
        // returned. What is captured by reference lives in the test body until after the joins.
        return std::thread([&, w] {
            // An exception leaving a thread's function would end the whole process, so it is kept
            // as text and checked by the test.
            try {
                // Each thread gets a data folder of its own and the connection string of the
                // common database, so the two meet in the database and not in their files.
                TestWorkstation ws(tempPath() + QStringLiteral("/shop%1").arg(w), database().connectionString());
                ws.ctx->setShopServerMode(true);
                ws.ctx->setActiveUser(m_user);
                const QString folder = ws.dataFolder() + QStringLiteral("/exchange");
                QDir().mkpath(folder + QStringLiteral("/arh"));
                QDir().mkpath(folder + QStringLiteral("/err"));
                SetLocalParam(*ws.ctx, QStringLiteral("PathForImportCashChecks"), folder);
                const QString name = QStringLiteral("shop%1.OrvDoc").arg(w);
                QFile f(folder + QLatin1Char('/') + name);
                if (!f.open(QIODevice::WriteOnly) || f.write(file) != file.size())
                    throw std::runtime_error("the exchange file cannot be written");
                // Closing writes out what is still buffered, before the importer opens the file by
                // its name.
                f.close();
                shops[w].outcome = ImportOrvDocFile(*ws.ctx, folder, name);
                QFile serverLog(ws.ctx->paths().dataFile(QStringLiteral("orv2_server.log")));
                if (serverLog.open(QIODevice::ReadOnly))
                    shops[w].log = decodeText(serverLog.readAll(), QStringLiteral("WINDOWS-1251"));
            } catch (const std::exception& e) {
                shops[w].failure = QString::fromLocal8Bit(e.what());
            }
        });
    };
    // The sale's batch held for a moment: the first import waits in its posting, its key taken.
    Transaction hold(db());
    // The row lock lasts until the commit below. The first sale stops where it needs the batch,
    // with its import key inserted but not yet committed.
    db().scalar(QStringLiteral("select kol from reestr where reestr_number=? for update"), {m_batch});
    std::thread first = importOn(0);
    // The second shop starts once the first is really blocked. This settles who comes first;
    // started together, either could win, and the checks on shops[0] and shops[1] would not hold
    // reliably.
    const bool firstWaits = connectionsWait(db(), 1);
    std::thread second = importOn(1);
    // The second import is now held up by the first one's uncommitted key. Both results are kept
    // and judged after the joins, since leaving the test with a thread not joined would end the
    // process.
    const bool bothWait = connectionsWait(db(), 2);
    // Has to come before the joins: the first thread waits for this lock and the second for the
    // first, so neither could finish.
    hold.commit();
    first.join();
    second.join();

    EXPECT_TRUE(firstWaits);
    EXPECT_TRUE(bothWait);
    for (const Shop& s : shops)
        EXPECT_TRUE(s.failure.isEmpty()) << s.failure.toStdString();
    EXPECT_EQ(shops[0].outcome, ImportOutcome::Imported) << shops[0].log.toStdString();
    EXPECT_EQ(shops[1].outcome, ImportOutcome::Refused) << shops[1].log.toStdString();
    EXPECT_TRUE(shops[1].log.contains(QStringLiteral("4205: Document No. N-1 of the file \"shop1.OrvDoc\" was imported before from the file \"shop0.OrvDoc\"")))
        << shops[1].log.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from nakl where doc_number = 'N-1'")).toInt(), 1);
    // Ten less the two pieces of one sale; posting it twice would give 6.
    EXPECT_DOUBLE_EQ(teaStock(), 8);
    EXPECT_TRUE(postingInvariantsHold(ctx()));
}

// Runs the tests above on both databases; the race test skips itself where the engine is not
// PostgreSQL.
ORV_ON_BOTH_ENGINES(OrvDocImport);

} // namespace
