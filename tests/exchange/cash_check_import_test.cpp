/*
 * Imports cash check files from an exchange directory through ImportCashCheckFile and checks the
 * outcome, the directory the file ends in, the log and the changed rows. A file that becomes a
 * sale goes to arh, a refused or failed one to err. A stored sale leaves a key that stops the same
 * file from coming in twice, so one test follows that key through deletion and clearing. The two
 * format tests read the text of a check by itself, without the database fixture.
 */
#include "documents/injected_failure.h"
#include "exchange/cash_check/cash_check_file.h"
#include "exchange/cash_check/cash_check_import.h"
#include "exchange/shop_fixture.h"
#include "lang/translate.h"
#include "maintenance/base_clear.h"
#include "posting/frame/document_deletion.h"
#include "support/posting_invariants.h"

using namespace orv;
using namespace orv::test;

namespace {

using CashCheckImport = ShopServerTest;

TEST_P(CashCheckImport, FilesToRowsPlacesAndLogLines)
{
    // This user exists but is not on the list set below, which gives the 4201 case; number 99 in
    // the other cases belongs to nobody.
    const int outsider = user(QStringLiteral("not a shop user"));
    // Coffee is goods without a batch, so the l.GRR case gets past the search by name and stops at
    // the batch.
    const int noBatch = goods(QStringLiteral("Coffee"));
    (void)noBatch;
    SetLocalParam(ctx(), QStringLiteral("ShopServerUsers"), QStringLiteral("77, 78"));

    // place is the directory name that where() reports afterwards. Every fragment in logHas has to
    // turn up in the log, and an empty list checks nothing there. kol, approved and paid are read
    // only when sells is true.
    struct Case {
        QString what;
        QString file;
        QString text;
        ImportOutcome outcome;
        QString place;
        QStringList logHas;
        bool sells;          // the sale is stored (unapproved unless `approved`)
        double kol;
        bool approved;
        bool paid;
    };
    const QString refused = QStringLiteral(". Файл ");
    // grr() takes the tags, the amount paid, the goods lines and then the numbers of department,
    // client, article and user, where 0 or an empty list leaves its usual value. Refused cases can
    // be read but hold a record or number that is not accepted; the Failed ones here cannot be
    // read as a check at all. A sale that cannot be approved, as with 50 units beyond the stock,
    // still counts as Imported: it is stored unapproved, the file goes to arh and the reason is
    // logged.
    const QList<Case> cases{
        {QStringLiteral("a sale paid in full"), QStringLiteral("a.GRR"), grr(), ImportOutcome::Imported, QStringLiteral("arh"), {}, true, 2, true, true},
        {QStringLiteral("small letters"), QStringLiteral("b.grr"), grr(QString(), 0), ImportOutcome::Imported, QStringLiteral("arh"), {}, true, 2, true, false},
        {QStringLiteral("no stock for it"), QStringLiteral("c.GRR"), grr(QString(), 40, {grrLine(50)}), ImportOutcome::Imported, QStringLiteral("arh"),
         {QStringLiteral("230: "), QStringLiteral("4206: ")}, true, 50, false, false},
        {QStringLiteral("no department to take the money"), QStringLiteral("d.GRR"), grr(QStringLiteral("<Acq><Point>99</Point>")), ImportOutcome::Imported,
         QStringLiteral("arh"), {QStringLiteral("516: "), QStringLiteral("4206: ")}, true, 2, false, false},
        {QStringLiteral("unknown department"), QStringLiteral("e.GRR"), grr(QString(), 40, {}, 99), ImportOutcome::Refused, QStringLiteral("err"),
         {QStringLiteral("Не могу найти точку с номером 99") + refused + QStringLiteral("e.GRR")}, false, 0, false, false},
        {QStringLiteral("unknown client"), QStringLiteral("f.GRR"), grr(QString(), 40, {}, 0, 99), ImportOutcome::Refused, QStringLiteral("err"),
         {QStringLiteral("Не могу найти клиента с номером 99")}, false, 0, false, false},
        {QStringLiteral("unknown article"), QStringLiteral("g.GRR"), grr(QString(), 40, {}, 0, 0, 99), ImportOutcome::Refused, QStringLiteral("err"),
         {QStringLiteral("Не могу найти статью с номером 99")}, false, 0, false, false},
        {QStringLiteral("unknown user"), QStringLiteral("h.GRR"), grr(QString(), 40, {}, 0, 0, 0, 99), ImportOutcome::Refused, QStringLiteral("err"),
         {QStringLiteral("Не могу найти пользователя с номером 99")}, false, 0, false, false},
        {QStringLiteral("a user who is no shop user"), QStringLiteral("i.GRR"), grr(QString(), 40, {}, 0, 0, 0, outsider), ImportOutcome::Refused,
         QStringLiteral("err"), {QStringLiteral("4201: ")}, false, 0, false, false},
        {QStringLiteral("unknown agent"), QStringLiteral("j.GRR"), grr(QStringLiteral("<CommAgent>99</CommAgent>")), ImportOutcome::Refused,
         QStringLiteral("err"), {QStringLiteral("Не могу найти торгового агента с номером 99")}, false, 0, false, false},
        // Names are compared whole: a pattern character finds nothing.
        {QStringLiteral("unknown goods"), QStringLiteral("k.GRR"), grr(QString(), 40, {grrLine(1, 0, QStringLiteral("T%"))}), ImportOutcome::Refused,
         QStringLiteral("err"), {QStringLiteral("Не могу найти товар с именем T%")}, false, 0, false, false},
        {QStringLiteral("goods without a batch here"), QStringLiteral("l.GRR"), grr(QString(), 40, {grrLine(1, 0, QStringLiteral("Coffee"))}),
         ImportOutcome::Refused, QStringLiteral("err"), {QStringLiteral("Не могу найти реестровую запись с для товара Coffee")}, false, 0, false, false},
        {QStringLiteral("a goods line cut short"), QStringLiteral("m.GRR"), grr() + QStringLiteral("1,0,5"), ImportOutcome::Failed, QStringLiteral("err"),
         {QStringLiteral("62: Input past end of file")}, false, 0, false, false},
        {QStringLiteral("an empty barcode"), QStringLiteral("n.GRR"), grr(QString(), 40, {QStringLiteral("1,,0,Tea,x,1,20")}), ImportOutcome::Failed,
         QStringLiteral("err"), {QStringLiteral("13: Type mismatch")}, false, 0, false, false},
        {QStringLiteral("a batch that is no number"), QStringLiteral("n2.GRR"), grr(QString(), 40, {QStringLiteral("1,0,%1x,Tea,x,1,20").arg(m_batch)}),
         ImportOutcome::Failed, QStringLiteral("err"), {QStringLiteral("13: Type mismatch")}, false, 0, false, false},
        {QStringLiteral("no goods line"), QStringLiteral("o.GRR"), grr().section(QStringLiteral("\r\n"), 0, 0), ImportOutcome::Failed, QStringLiteral("err"),
         {QStringLiteral("62: ")}, false, 0, false, false},
        // Quantities and prices no sale can hold are refused alike on every engine.
        {QStringLiteral("a quantity nan"), QStringLiteral("q1.GRR"), grr(QString(), 40, {QStringLiteral("1,0,%1,Tea,x,nan,20").arg(m_batch)}), ImportOutcome::Refused,
         QStringLiteral("err"), {QStringLiteral("9999: The quantity of goods line 1 \"nan\" is no number. Файл q1.GRR перемещен в каталог ")}, false, 0, false, false},
        {QStringLiteral("a quantity inf"), QStringLiteral("q2.GRR"), grr(QString(), 40, {grrLine(1), QStringLiteral("1,0,%1,Tea,x,inf,20").arg(m_batch)}),
         ImportOutcome::Refused, QStringLiteral("err"), {QStringLiteral("The quantity of goods line 2 \"inf\" is no number")}, false, 0, false, false},
        {QStringLiteral("a quantity 1e308"), QStringLiteral("q3.GRR"), grr(QString(), 40, {grrLine(1e308)}), ImportOutcome::Refused, QStringLiteral("err"),
         {QStringLiteral("The quantity of goods line 1 \"1e+308\" is beyond 1000000000000")}, false, 0, false, false},
        {QStringLiteral("a negative quantity"), QStringLiteral("q4.GRR"), grr(QString(), 40, {grrLine(-2)}), ImportOutcome::Refused, QStringLiteral("err"),
         {QStringLiteral("The quantity of goods line 1 \"-2\" is below zero")}, false, 0, false, false},
        {QStringLiteral("a negative price"), QStringLiteral("q5.GRR"), grr(QString(), 40, {QStringLiteral("1,0,%1,Tea,x,1,-20").arg(m_batch)}), ImportOutcome::Refused,
         QStringLiteral("err"), {QStringLiteral("The price of goods line 1 \"-20\" is below zero")}, false, 0, false, false},
        {QStringLiteral("an absurd amount paid"), QStringLiteral("q6.GRR"), grr(QString(), 1e300), ImportOutcome::Refused, QStringLiteral("err"),
         {QStringLiteral("The amount paid \"1e+300\" is beyond 1000000000000")}, false, 0, false, false},
        {QStringLiteral("an absurd rate"), QStringLiteral("q7.GRR"), grr(QStringLiteral("<Rate>1e300</Rate>")), ImportOutcome::Refused, QStringLiteral("err"),
         {QStringLiteral("The rate \"1e300\" is beyond 1000000000000")}, false, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        // Earlier cases have already changed rows, stock and the number series, so what each case
        // should do is measured from values taken just before its import.
        const Snapshot before = rows();
        const double stock = teaStock();
        // Looking up the next number does not use it up: the sale stored below is expected to
        // carry this very one.
        const QString number = nextSaleNumber();
        put(c.file, c.text);
        EXPECT_EQ(ImportCashCheckFile(ctx(), m_exchange, c.file), c.outcome);
        EXPECT_EQ(where(c.file), c.place);
        const QStringList lines = log();
        for (const QString& text : c.logHas)
            EXPECT_TRUE(logHas(lines, text)) << text.toStdString() << " not in: " << lines.join(QLatin1Char('\n')).toStdString();

        // The list stays empty for a file that makes no sale, and the comparison below then
        // demands that no row changed at all.
        QStringList expected;
        if (c.sells) {
            const QString amount = n(20 * c.kol);
            expected << QStringLiteral("+nakl: nakl_type=0|doc_number=%1|utv=%2|sum_rozn=%3").arg(number, c.approved ? QStringLiteral("1") : QStringLiteral("0"), amount)
                     << QStringLiteral("+list: tovar_number=%1|reestr_number=%2|kol=%3").arg(m_tea).arg(m_batch).arg(n(c.kol))
                     << QStringLiteral("+import_key: file_name=%1|part=1").arg(c.file);
            // A paid sale brings a second document of type 7 under the sale's own number; the 40
            // paid covers 2 units at 20.
            if (c.paid)
                expected << QStringLiteral("+nakl: nakl_type=7|doc_number=%1|utv=1|sum_rozn=40.000000").arg(number);
            // Approval is what moves stock. The changed batch shows as its old row taken away and
            // its new row added, for example with 2 less after a sale of 2.
            if (c.approved)
                expected << QStringLiteral("-reestr: tovar_number=%1|kol=%2").arg(m_tea).arg(n(stock))
                         << QStringLiteral("+reestr: tovar_number=%1|kol=%2").arg(m_tea).arg(n(stock - c.kol));
        }
        // Both sides are sorted because the order of the rows in the difference does not matter.
        EXPECT_EQ(sorted(snapshotDiff(before, rows())), sorted(expected));
        // A refused file draws no number.
        EXPECT_EQ(nextSaleNumber().toInt(), number.toInt() + (c.sells ? 1 : 0));
    }
    EXPECT_TRUE(postingInvariantsHold(ctx()));
}

TEST_P(CashCheckImport, NotesRateAndCurrencyOfThePayment)
{
    // Sold at 80 at the file's rate of 4, that is at the batch's own 20 in the second currency;
    // 10 paid in the second currency.
    put(QStringLiteral("cur.GRR"), grr(QStringLiteral("<Acq> <Slip> 12 34 </Slip> <Currency>true</Currency><Rate>4</Rate>"
                                                      "<GiftCertNumber>G7</GiftCertNumber><GiftCertSumma>5</GiftCertSumma>"),
                                       10, {QStringLiteral("1,0,%1,Tea,x,1,80").arg(m_batch)}));
    // The 80 at a rate of 4 is 20 in the second currency. The 10 paid is worth 10 x 4 = 40, so
    // half of the sale is paid.
    ASSERT_EQ(ImportCashCheckFile(ctx(), m_exchange, QStringLiteral("cur.GRR")), ImportOutcome::Imported);
    EXPECT_TRUE(log().isEmpty());
    // Each query gives one value, so the test relies on this import having made the only documents
    // of types 0 and 7.
    const int sale = scalar(QStringLiteral("select nakl_number from nakl where nakl_type = 0")).toInt();
    const int slip = scalar(QStringLiteral("select nakl_number from nakl where nakl_type = 7")).toInt();
    const QString code = TranslateWord(ctx(), QStringLiteral("Authorization Code"), QStringLiteral("orv"));
    EXPECT_EQ(docField(sale, QStringLiteral("utv")).toInt(), 1);
    EXPECT_EQ(docField(sale, QStringLiteral("kurs")).toDouble(), 4);
    // The slip text keeps its own blanks: the separator and the leading blank make two before 12,
    // and two follow 34 in the same way. The payment's note below carries the slip but not the
    // gift certificate.
    EXPECT_EQ(docField(sale, QStringLiteral("prim")).toString(), code + QStringLiteral("  12 34  Gift Cert No.G7 Gift Summa 5"));
    EXPECT_EQ(docField(sale, QStringLiteral("osn")).toString(),
              TranslateWord(ctx(), QStringLiteral("SI from File")) + QStringLiteral(" cur.GRR ") + TranslateWord(ctx(), QStringLiteral("by User")) +
                  QStringLiteral(" poster"));
    EXPECT_EQ(scalar(QStringLiteral("select cena_dol from list where nakl_number = ?"), {sale}).toDouble(), 20);
    EXPECT_EQ(docField(slip, QStringLiteral("prim")).toString(), QLatin1Char(' ') + code + QStringLiteral("  12 34 "));
    EXPECT_EQ(docField(slip, QStringLiteral("sum_dol")).toDouble(), 10);
    EXPECT_EQ(docField(slip, QStringLiteral("sum_rozn")).toDouble(), 40);
    // The flag follows the Currency tag: the payment was made in the second currency, so sum_dol
    // holds the 10 as given and sum_rozn the converted 40.
    EXPECT_EQ(docField(slip, QStringLiteral("r_dol")).toInt(), 1);
    EXPECT_EQ(docField(slip, QStringLiteral("utv")).toInt(), 1);
    EXPECT_EQ(docField(slip, QStringLiteral("bundle_nakl_number")).toInt(), sale);
    // Whose name the file's documents were posted in is in the audit journal.
    EXPECT_EQ(ctx().local(LocalDatabase::Journal)
                  .scalar(QStringLiteral("select count(*) from sys_jrn where name_oper = 'Import Posting User' and message like ?"),
                          {QStringLiteral("cur.GRR: user %1 poster, named by the file").arg(m_user)})
                  .toInt(),
              1);
    EXPECT_TRUE(postingInvariantsHold(ctx()));
}

TEST_P(CashCheckImport, AFileComesOnceAndAFailureMidwayLeavesNoRow)
{
    put(QStringLiteral("dup.GRR"), grr());
    ASSERT_EQ(ImportCashCheckFile(ctx(), m_exchange, QStringLiteral("dup.GRR")), ImportOutcome::Imported);
    log();
    Snapshot before = rows();
    put(QStringLiteral("dup.GRR"), grr());
    EXPECT_EQ(ImportCashCheckFile(ctx(), m_exchange, QStringLiteral("dup.GRR")), ImportOutcome::Refused);
    // The first copy stays in arh and the repeat goes to err, so the name is found in both.
    EXPECT_EQ(where(QStringLiteral("dup.GRR")), QStringLiteral("arh+err"));
    EXPECT_TRUE(logHas(log(), QStringLiteral("4200: ")));
    EXPECT_TRUE(snapshotDiff(before, rows()).isEmpty());

    // Two files of one name: the second is kept beside the first in "arh" and in "err" alike.
    put(QStringLiteral("dup.GRR"), grr(QString(), 0));
    // Here the amount paid is 0 instead of 40, and the file is taken although its name was used
    // before: the name alone does not make a repeat.
    EXPECT_EQ(ImportCashCheckFile(ctx(), m_exchange, QStringLiteral("dup.GRR")), ImportOutcome::Imported);
    EXPECT_TRUE(QFile::exists(m_exchange + QStringLiteral("/arh/Copy1_dup.GRR")));
    put(QStringLiteral("dup.GRR"), grr(QString(), 40, {}, 99));
    // Department 99 makes this one a refusal, and err already holds the repeat from above, hence
    // the Copy1_ prefix.
    EXPECT_EQ(ImportCashCheckFile(ctx(), m_exchange, QStringLiteral("dup.GRR")), ImportOutcome::Refused);
    EXPECT_TRUE(QFile::exists(m_exchange + QStringLiteral("/err/Copy1_dup.GRR")));

    // The second line cannot be stored: nothing of the sale stays, no number is used.
    log();
    before = rows();
    const QString number = nextSaleNumber();
    // Only a line with quantity 3 is refused, so the line with quantity 1 goes through before the
    // failure and has to be undone with the sale.
    refuseInserts(db(), QStringLiteral("list"), QStringLiteral("kol"), 3);
    put(QStringLiteral("mid.GRR"), grr(QString(), 40, {grrLine(1), grrLine(3)}));
    EXPECT_EQ(ImportCashCheckFile(ctx(), m_exchange, QStringLiteral("mid.GRR")), ImportOutcome::Failed);
    EXPECT_EQ(where(QStringLiteral("mid.GRR")), QStringLiteral("err"));
    EXPECT_TRUE(logHas(log(), QStringLiteral("refused for the test")));
    EXPECT_TRUE(snapshotDiff(before, rows()).isEmpty()) << snapshotDiff(before, rows()).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(nextSaleNumber(), number);
    // A transaction left open would swallow whatever is written next on this connection.
    EXPECT_FALSE(db().inTransaction());
    EXPECT_TRUE(postingInvariantsHold(ctx()));
}

// A new shop server lists no users of its own: it takes the file of a cashier who may make
// sales at the file's department, and refuses the others.
TEST_P(CashCheckImport, ANewShopServerTakesTheFilesOfItsShopsCashiers)
{
    const int cashier = user(QStringLiteral("cashier"));
    const int stranger = user(QStringLiteral("stranger"));
    // The stranger loses all rights rows, the viewer below only the right to edit sales, type 0;
    // both end in the same 9351 refusal.
    db().execute(QStringLiteral("delete from user_rights where user_number = ?"), {stranger});
    const int viewer = user(QStringLiteral("viewer"));
    db().execute(QStringLiteral("update user_rights set \"00edit\" = 0 where user_number = ?"), {viewer});
    struct Case {
        QString file;
        int user;
        ImportOutcome outcome;
        QString logged;
    };
    const QList<Case> cases{
        {QStringLiteral("cashier.GRR"), cashier, ImportOutcome::Imported, QString()},
        {QStringLiteral("stranger.GRR"), stranger, ImportOutcome::Refused,
         QStringLiteral("9351: The file \"stranger.GRR\" names user No. %1, who has no right to edit documents").arg(stranger)},
        {QStringLiteral("viewer.GRR"), viewer, ImportOutcome::Refused, QStringLiteral("9351: The file \"viewer.GRR\" names user No. %1").arg(viewer)},
        {QStringLiteral("nobody.GRR"), 99, ImportOutcome::Refused, QStringLiteral("Не могу найти пользователя с номером 99")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const Snapshot before = rows();
        put(c.file, grr(QString(), 0, {}, 0, 0, 0, c.user));
        EXPECT_EQ(ImportCashCheckFile(ctx(), m_exchange, c.file), c.outcome);
        const QStringList lines = log();
        if (c.outcome == ImportOutcome::Imported) {
            EXPECT_TRUE(lines.isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();
            // Only the cashier's file stores a sale in this test, so the query finds a single row,
            // and it shows that the sale belongs to the user the file names.
            EXPECT_EQ(scalar(QStringLiteral("select user_number from nakl where nakl_type = 0 and utv = 1")).toInt(), c.user);
        } else {
            EXPECT_TRUE(logHas(lines, c.logged)) << lines.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(snapshotDiff(before, rows()).isEmpty());
            EXPECT_EQ(where(c.file), QStringLiteral("err"));
        }
    }
}

// A file's key goes with its sale: deleted in the journal, or the documents cleared, the sale
// can come again from its file.
TEST_P(CashCheckImport, AFileComesAgainOnceItsSaleIsGone)
{
    // The archived copy is removed first, so only the key in import_key could mark the file as a
    // repeat. Name, payment and quantity stay the same in each call.
    const auto importAgain = [&](const QString& file) {
        QFile::remove(m_exchange + QStringLiteral("/arh/") + file);
        put(file, grr(QString(), 0, {grrLine(50)}));
        return ImportCashCheckFile(ctx(), m_exchange, file);
    };
    const auto sale = [&] { return scalar(QStringLiteral("select max(nakl_number) from nakl where nakl_type = 0")).toInt(); };
    // Beyond the stock: the sale stays unapproved, so it may be deleted.
    ASSERT_EQ(importAgain(QStringLiteral("s.GRR")), ImportOutcome::Imported);
    const int first = sale();
    ASSERT_TRUE(DeleteDocument(ctx(), first));
    // DeleteDocument has to take the key along; otherwise the next import would be refused with
    // 4200.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from import_key")).toInt(), 0);
    log();
    EXPECT_EQ(importAgain(QStringLiteral("s.GRR")), ImportOutcome::Imported);
    EXPECT_TRUE(log().filter(QStringLiteral("4200: ")).isEmpty());
    EXPECT_GT(sale(), first);

    // A key its document left behind in an older database marks nothing either.
    db().execute(QStringLiteral("delete from list where nakl_number = ?"), {sale()});
    // Plain SQL leaves the key behind, which DeleteDocument would not. The lines went first
    // because sale() finds the number through nakl and would lose it once this row is gone.
    db().execute(QStringLiteral("delete from nakl where nakl_number = ?"), {sale()});
    EXPECT_EQ(importAgain(QStringLiteral("s.GRR")), ImportOutcome::Imported);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from import_key")).toInt(), 1);

    // The documents cleared: the keys go with them.
    db().execute(QStringLiteral("update \"user\" set admin = 1 where user_number = ?"), {m_user});
    ctx().setShopServerMode(false);
    // The questions come up inside the call below, so the answers are queued ahead of it: OK
    // first, then cancels.
    for (int answer : {vbOK, vbCancel, vbCancel, vbCancel, vbCancel})
        ui().answers.enqueue(answer);
    // A finished clearing ends the program by throwing; EXPECT_THROW catches it, so the test can
    // go on and set the mode back.
    EXPECT_THROW(BaseClear(ctx(), {}), ProgramTerminated);
    ctx().setShopServerMode(true);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from nakl")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from import_key")).toInt(), 0);
    const int receipt = document(DocType::PurchaseInvoice);
    line(receipt, m_tea, 10, 20, {{QStringLiteral("cena_zak"), 8.0}, {QStringLiteral("cena_zak_dol"), 8.0}});
    ASSERT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("NaklPrihodUtv"), [&] { return NaklPrihodUtv(ctx(), {receipt, m_user, true, false}); }));
    // The approved receipt made a new batch, so the fixture's number moves to it before the next
    // file is put together.
    m_batch = scalar(QStringLiteral("select reestr_number from reestr where tovar_number = ?"), {m_tea}).toInt();
    log();
    // The receipt brought 10, so the 50 in the file are still beyond the stock and the sale again
    // stays unapproved.
    EXPECT_EQ(importAgain(QStringLiteral("s.GRR")), ImportOutcome::Imported);
    EXPECT_TRUE(log().filter(QStringLiteral("4200: ")).isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from nakl where nakl_type = 0")).toInt(), 1);
}

TEST(CashCheckFormat, ValuesQuotesAndTags)
{
    // Blanks around a bare value go, a comma inside quotes stays, and what follows the closing
    // quote up to the comma is dropped. The comma before the line break leaves an empty value,
    // while the blank line adds none.
    EXPECT_EQ(cashCheckValues(QStringLiteral("1, 2 ,\"a, b\"x,\r\n\r\n3,\"\"")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("a, b"), QString(), QStringLiteral("3"), QString()}));
    const QString tags = QStringLiteral("<DESCRIPTION>  Sold  </description><Point>5</Point><Acq><Point>7</Point><Slip> s </Slip><Broken>");
    // Tag names match in any letter case and with or without their angle brackets, and the value
    // is trimmed.
    EXPECT_EQ(ExtractTagValue(tags, QStringLiteral("Description")), QStringLiteral("Sold"));
    EXPECT_EQ(ExtractTagValue(tags, QStringLiteral("<Description>")), QStringLiteral("Sold"));
    // A tag without its end gives an empty text here; readCashCheck is stricter with the unclosed
    // Rate at the end of this test and throws.
    EXPECT_EQ(ExtractTagValue(tags, QStringLiteral("Broken")), QString());
    // The two dates come in different forms, one ISO and one Russian, and the amount 12.5abc is
    // read up to its first letter.
    const CashCheck sale = readCashCheck(QStringLiteral("1,2,2024-05-06 10:00:00,06.05.2024,3,4,x,12.5abc,1,\"%1\"\r\n1,7,8,Tea,x,2,20").arg(tags), QLocale(QLocale::Russian, QLocale::Russia));
    EXPECT_EQ(sale.paymentPoint, 7);   // only the Point after Acq counts
    EXPECT_EQ(sale.slip, QStringLiteral(" s "));
    EXPECT_EQ(sale.description, QStringLiteral("Sold"));
    EXPECT_EQ(sale.amountPaid, 12.5);
    EXPECT_TRUE(sale.fiscal);
    ASSERT_EQ(sale.lines.size(), 1);
    EXPECT_EQ(sale.lines.first().barcodeRecord, 7);
    EXPECT_EQ(sale.lines.first().batch, 8);
    // A position tag without its end tag is a malformed file.
    EXPECT_THROW(readCashCheck(QStringLiteral("1,2,2024-05-06,2024-05-06,3,4,x,0,0,\"<Rate>2\"\r\n1,7,8,Tea,x,2,20"), QLocale::c()), Error);
}

TEST(CashCheckFormat, TheBatchOfAGoodsLineIsAWholeNumberOrTheFileIsMalformed)
{
    const auto batchOf = [](const QString& batch) {
        return readCashCheck(QStringLiteral("1,2,2024-05-06,2024-05-06,3,4,x,0,0,\"\"\r\n1,7,%1,Tea,x,2,20").arg(batch), QLocale::c()).lines.first().batch;
    };
    EXPECT_EQ(batchOf(QStringLiteral("8")), 8);
    EXPECT_EQ(batchOf(QStringLiteral(" 8 ")), 8);
    // No batch, or one that cannot exist: the goods name finds it.
    EXPECT_EQ(batchOf(QStringLiteral("0")), 0);
    EXPECT_EQ(batchOf(QStringLiteral("-3")), 0);
    // An empty field is malformed, unlike a written 0. The last value is beyond 2147483647, the
    // largest 32-bit int.
    for (const char* malformed : {"", "abc", "12abc", "3000000000"})
        EXPECT_THROW(batchOf(QLatin1String(malformed)), Error) << malformed;
}

ORV_ON_BOTH_ENGINES(CashCheckImport);

} // namespace
