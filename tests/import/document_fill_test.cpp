/*
 * Fills a purchase invoice from a small in-memory sheet through fillIncomingDocument and compares
 * the database rows with expected text. SetUp prepares the goods, the invoice and the import
 * state; a test adjusts these, calls fill(), and reads the result back through lines() or a query
 * of its own. fill() also records which unknown items the user was asked about. Failure and
 * refusal are checked by snapshots of the affected tables before and after. A last test needs no
 * database and covers the checks between import steps and the column and date helpers.
 */
#include "import/document_fill.h"

#include "common/goods/barcodes.h"

#include "documents/injected_failure.h"
#include "import/import_fixture.h"
#include "lang/message_ids.h"
#include "workstation/local_params.h"

namespace orv::test {
namespace {

// A purchase invoice at rate 20 with one old line, and a sheet of goods rows: the milk by its
// barcode; kefir (4 to a pack, priced by a 25 % markup rounded to units) by its article number;
// a barcode of kefir beside the milk's article number; a blank row; sour cream twice, unknown;
// and an unknown item the user declines.
class DocumentFillTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be checked before the database is used here.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The milk gets a pack size of 4: 10 pieces become 2 packs and 2 loose. The kefir card
        // below sets none, so its 12 pieces count as 0 packs and 12 loose.
        db().execute(QStringLiteral("update tovar set articul='M-1', kol_in_pak=4 where tovar_number=?"), {m_milk});
        // The rule gives 26 * 1.25 = 32.5, rounded to 33, and 2 * 1.25 = 2.5, rounded to 3.
        m_kefir = goods(QStringLiteral("Кефир"), {{"articul", "K-05"}, {"kat_number", m_dairy}, {"izmer_number", m_unit}, {"discount_markup", 1},
                                                  {"discount_calc_on1", 1}, {"discount_percent1", 0.25}, {"round_to1", 3}});
        insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"), {{"tovar_number", m_kefir}, {"tovar_bar_code", "4820000000099"}});
        m_doc = document(DocType::PurchaseInvoice, {{"kurs", 20}, {"cena_rozn_select", 1}, {"doc_number", "old"}});
        // This old line is in none of the expected results: a fill replaces the lines of the
        // document and does not add to them.
        line(m_doc, m_milk, 99);
        state.naklNumber = m_doc;
        // The blanks around the number are deliberate; the header has to end up with ПН-0042.
        state.docNumber = QStringLiteral("  ПН-0042  ");
        state.deliveryNoteDate = QStringLiteral("15.03.2024");
        state.supplierName = QStringLiteral("Partner");
        state.supplierNumber = m_partner;
        state.supportDoc = QStringLiteral("Договор 7");
        // Rows and columns count from 1 and the end row is included, so index 0 of the sheet and
        // of its rows is just padding.
        state.startGoodsRow = 1;
        state.endGoodsRow = 7;
        state.barcodeColumn = 1;
        state.skuColumn = 2;
        state.goodsItemColumn = 3;
        state.quantityColumn = 4;
        state.purchasePriceColumn = 5;
        // Messages left by the preparation must not count as messages of the fill.
        ui().clear();
    }
    bool fill()
    {
        // value() gives an empty text outside the list, so a short row reads as empty cells. The
        // sheet is looked up at the time of the call, so a test can replace it before fill().
        const SheetCell cell = [this](int row, int col) { return sheet.value(row).value(col); };
        // The callback plays the user: true lets the unknown item be created, false declines it.
        // Names are recorded before the answer, so declined ones are in the list too.
        return fillIncomingDocument(ctx(), state, cell, [this](const QString& name) {
            asked << name;
            return !name.startsWith(QStringLiteral("Неизвестно"));
        });
    }
    // The lines: item, the barcode it points to (or -1 / 0), quantity, packs and loose units,
    // purchase and retail prices in both currencies.
    QStringList lines()
    {
        QStringList out;
        // The left join keeps lines that point to no barcode; an inner join would drop those with
        // -1 or 0. The order is that in which the lines were added.
        Cursor q = db().query(QStringLiteral("select t.tovar_name, l.tovar_code_number, c.tovar_bar_code, l.kol, l.kol_pak, l.kol_add,"
                                             " l.cena_zak, l.cena_zak_dol, l.cena_rozn, l.cena_dol from list l join tovar t on t.tovar_number = l.tovar_number"
                                             " left join tovar_code c on c.tovar_code_number = l.tovar_code_number where l.nakl_number=? order by l.list_number"),
                              {m_doc});
        while (q.next()) {
            // A real barcode is shown by its digits, since its key depends on what was inserted
            // before. Otherwise the stored number itself is shown, with null as 0.
            QStringList cells{q.value(0).toString(), q.value(1).toInt() > 0 ? q.value(2).toString() : valueText(NzValue(q.value(1), 0))};
            for (int i = 3; i < 10; ++i)
                cells << valueText(q.value(i));
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    }
    Snapshot documentRows()
    {
        // These are the tables compared around a fill that fails or is refused: header, lines,
        // goods, barcodes and categories.
        return snapshot(db(), {QStringLiteral("nakl"), QStringLiteral("list"), QStringLiteral("tovar"), QStringLiteral("tovar_code"), QStringLiteral("kat")});
    }

    // Row 2 writes its price with a decimal comma, read as 26. Row 4 is blank and gives no line.
    // Row 6 repeats the name of row 5 in lower case with blanks around it, and has to find the
    // item row 5 created.
    QList<QStringList> sheet = {
        {},
        {"", "4820000000011", "", "Молоко 1 л", "10", "31.5"},
        {"", "", "K-05", "Кефир", "12", "26,00"},
        {"", "4820000000099", "M-1", "x", "1", "2"},
        {"", " ", "", "", "", ""},
        {"", "4820000000066", "", "Сметана 20%", "4", "55"},
        {"", "", "", " сметана 20% ", "1", "50"},
        {"", "", "", "Неизвестно", "1", "1"},
    };
    DocImportState state;
    QStringList asked;
    int m_kefir = 0;
    int m_doc = 0;
};

// Recognition and pricing, one case per way of reading the sheet.
TEST_P(DocumentFillTest, RecognitionAndPricing)
{
    struct Case {
        const char* name;
        // 0 looks at the barcode first, 1 at the article number. Row 3 tells them apart: its
        // barcode belongs to the kefir and its article number to the milk, so 0 gives a kefir line
        // and 1 a milk line.
        int recognition;
        // When set, the sheet's price is the dollar one and the home price is derived at the
        // document's rate: 31.5 * 20 = 630. Otherwise it goes the other way: 31.5 / 20 = 1.575.
        bool sheetInDollars;
        // When set, the markup is worked out and rounded in dollars first: 1.3 * 1.25 = 1.625
        // becomes 2, which is 80 at home. Prices kept at home give 33 from the same row.
        bool secondCurrencyMode;
        int priceLevel;
        QStringList lines;
    };
    // Retail prices are converted at 40, not at the document's 20: 33 / 40 = 0.825 and 650 / 40 =
    // 16.25. A small price can round away: in the third case row 3 gives 0.1 * 1.25 = 0.125,
    // rounded to 0. The second figure of a line is the barcode it points to, -1 where the article
    // number found the item, and 0 for the second sour cream row, found by name.
    const QList<Case> cases = {
        {"barcode first, home prices", 0, false, false, 1,
         {"Молоко 1 л 4820000000011 10 2 2 31.500000 1.575000 40 1", "Кефир -1 12 0 12 26 1.300000 33 0.825000",
          "Кефир 4820000000099 1 0 1 2 0.100000 3 0.075000", "Сметана 20% 4820000000066 4 0 4 55 2.750000 0 0",
          "Сметана 20% 0 1 0 1 50 2.500000 0 0"}},
        {"article number first, sheet in dollars", 1, true, false, 1,
         {"Молоко 1 л 0 10 2 2 630 31.500000 40 1", "Кефир -1 12 0 12 520 26 650 16.250000", "Молоко 1 л -1 1 0 1 40 2 40 1",
          "Сметана 20% 0 4 0 4 1100 55 0 0", "Сметана 20% 0 1 0 1 1000 50 0 0"}},
        {"barcode first, prices kept in dollars", 0, false, true, 1,
         {"Молоко 1 л 4820000000011 10 2 2 31.500000 1.575000 40 1", "Кефир -1 12 0 12 26 1.300000 80 2",
          "Кефир 4820000000099 1 0 1 2 0.100000 0 0", "Сметана 20% 4820000000066 4 0 4 55 2.750000 0 0",
          "Сметана 20% 0 1 0 1 50 2.500000 0 0"}},
        // A level without a price on the card and without a rule gives no retail price.
        {"a price level above five", 0, false, false, 7,
         {"Молоко 1 л 4820000000011 10 2 2 31.500000 1.575000 0 0", "Кефир -1 12 0 12 26 1.300000 0 0", "Кефир 4820000000099 1 0 1 2 0.100000 0 0",
          "Сметана 20% 4820000000066 4 0 4 55 2.750000 0 0", "Сметана 20% 0 1 0 1 50 2.500000 0 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new database. Otherwise the sour cream created by the case before
        // would be known and the question about it would not come again.
        TearDown();
        SetUp();
        // SetUp does not empty this list, so the questions of the case before would still be in
        // it.
        asked.clear();
        SetLocalParam(ctx(), QStringLiteral("RecognitionAlg"), c.recognition);
        setParam(QStringLiteral("val_p"), ParamBool, c.secondCurrencyMode);
        db().execute(QStringLiteral("update nakl set cena_rozn_select=? where nakl_number=?"), {c.priceLevel, m_doc});
        state.currencyOption = c.sheetInDollars;
        ASSERT_TRUE(fill());
        EXPECT_TEXTS(lines(), c.lines);
        // One question per unknown item; the declined one has no line.
        EXPECT_EQ(asked, (QStringList{"Сметана 20%", "Неизвестно"}));
        EXPECT_TRUE(ui().messages.isEmpty());
    }
    // The header took the picked values; the created item sits in the import category.
    EXPECT_EQ(docField(m_doc, QStringLiteral("doc_number")).toString(), QStringLiteral("ПН-0042"));
    // From here on the checks see the document of the last case, as each case began with a new
    // one.
    EXPECT_EQ(docField(m_doc, QStringLiteral("point2_number")).toInt(), m_partner);
    EXPECT_EQ(docField(m_doc, QStringLiteral("osn")).toString(), QStringLiteral("Договор 7"));
    EXPECT_EQ(docField(m_doc, QStringLiteral("date_utv")).toDateTime().date(), QDate(2024, 3, 15));
    // The header's sums are those of its new lines, as after lines typed in the window.
    const double purchase = db().scalar(QStringLiteral("select sum(kol * cena_zak) from list where nakl_number=?"), {m_doc}).toDouble();
    // Rules out two empty sums agreeing. The lines come to 315 + 312 + 2 + 220 + 50 = 899, and to
    // 899 / 20 = 44.95 in dollars.
    EXPECT_GT(purchase, 0);
    EXPECT_NEAR(docField(m_doc, QStringLiteral("sum_opt")).toDouble(), purchase, 1e-6);
    EXPECT_NEAR(docField(m_doc, QStringLiteral("sum_opt_dol")).toDouble(),
                db().scalar(QStringLiteral("select sum(kol * cena_zak_dol) from list where nakl_number=?"), {m_doc}).toDouble(), 1e-6);
    EXPECT_EQ(db().scalar(QStringLiteral("select k.ext_kat_name from tovar t join kat k on k.kat_number=t.kat_number where t.tovar_name=?"),
                          {QStringLiteral("Сметана 20%")})
                  .toString(),
              QStringLiteral("\\Document Import"));
}

// The sheet's barcode is looked up after recognition whatever the order: an item found by its
// article number first still gets a code the catalogue lacks, which then finds it.
TEST_P(DocumentFillTest, AnUnknownBarcodeJoinsTheItemWhicheverWayItWasFound)
{
    // All three rows carry the kefir's article number and differ in the barcode alone.
    sheet = {
        {},
        {"", "4820000000077", "K-05", "Кефир", "2", "26"},    // unknown code, known article
        {"", "4820000000099", "K-05", "Кефир", "1", "26"},    // the item's own code
        {"", "4820000000011", "K-05", "Кефир", "1", "26"},    // the milk's code
    };
    state.endGoodsRow = 3;
    struct Case {
        const char* name;
        int recognition;
        QStringList lines;   // item and what the line points to: a barcode or -1
    };
    // With the article number first the lines keep -1 although the new code is stored. With the
    // barcode first the unknown code is given to the kefir and the line points to it, while the
    // milk's code in row 3 outweighs the article number.
    const QList<Case> cases = {
        {"article number first", 1, {"Кефир/-1", "Кефир/-1", "Кефир/-1"}},
        {"barcode first", 0, {"Кефир/4820000000077", "Кефир/4820000000099", "Молоко 1 л/4820000000011"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the code the case before added, so that it is unknown again. The lines of
        // that case may stay, as the next fill replaces them.
        db().execute(QStringLiteral("delete from tovar_code where tovar_bar_code='4820000000077'"));
        SetLocalParam(ctx(), QStringLiteral("RecognitionAlg"), c.recognition);
        ASSERT_TRUE(fill());
        QStringList made;
        Cursor q = db().query(QStringLiteral("select t.tovar_name, l.tovar_code_number, c.tovar_bar_code from list l join tovar t on t.tovar_number = l.tovar_number"
                                             " left join tovar_code c on c.tovar_code_number = l.tovar_code_number where l.nakl_number=? order by l.list_number"),
                              {m_doc});
        while (q.next())
            made << q.value(0).toString() + QLatin1Char('/') + (q.value(1).toInt() > 0 ? q.value(2).toString() : q.value(1).toString());
        EXPECT_EQ(made, c.lines);
        // Exactly one record: the code is added once.
        EXPECT_EQ(count(QStringLiteral("tovar_code"), QStringLiteral("tovar_bar_code='4820000000077'")), 1);
        EXPECT_EQ(GetTovarNumberFromBarCode(ctx(), QStringLiteral("4820000000077")), m_kefir);
        // A code of another item is not given to this one.
        EXPECT_EQ(count(QStringLiteral("tovar_code"), QStringLiteral("tovar_bar_code='4820000000011'")), 1);
        EXPECT_EQ(GetTovarNumberFromBarCode(ctx(), QStringLiteral("4820000000011")), m_milk);
        EXPECT_TRUE(asked.isEmpty());
    }
}

TEST_P(DocumentFillTest, AFailureInTheMiddleLeavesTheDocumentAsItWas)
{
    // 12 is the kefir's quantity in row 2, so the fill fails after the milk's line has been
    // written. To match the snapshot, the old line has to be back and the new one gone.
    refuseInserts(db(), QStringLiteral("list"), QStringLiteral("kol"), 12);
    const Snapshot before = documentRows();
    EXPECT_THROW(fill(), Error);
    EXPECT_TEXTS(snapshotDiff(before, documentRows()), QStringList());
}

TEST_P(DocumentFillTest, RefusedDocuments)
{
    struct Case {
        const char* name;
        std::function<void()> make;
        MessageId message;
    };
    // Each entry puts one obstacle in the way: a number no document has, an approved document, or
    // a user without the right to edit.
    const QList<Case> cases = {
        {"missing", [&] { state.naklNumber = m_doc + 100; }, Msg::ShipmentNotFound},
        {"approved", [&] { db().execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {m_doc}); }, Msg::DocumentAlreadyApproved},
        {"no right", [&] { db().execute(QStringLiteral("update user_rights set \"01edit\"=0")); }, Msg::NoRightToEditDocument},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui().clear();
        c.make();
        // Taken after the obstacle is made, so that the change made by the case itself does not
        // count as a difference.
        const Snapshot made = documentRows();
        EXPECT_FALSE(fill());
        EXPECT_EQ(ui().numbers(), QList<int>{c.message});
        EXPECT_TEXTS(snapshotDiff(made, documentRows()), QStringList());
        // The refusal comes before any goods row is asked about.
        EXPECT_TRUE(asked.isEmpty());
        // Every obstacle is removed again; otherwise the next case could be refused for the reason
        // of the one before.
        state.naklNumber = m_doc;
        db().execute(QStringLiteral("update nakl set utv=0"));
        db().execute(QStringLiteral("update user_rights set \"01edit\"=1"));
    }
}

// The supplier's cell names a partner exactly: a pattern character finds nobody, and an own
// department is never the supplier.
TEST_P(DocumentFillTest, TheSupplierIsAPartnerOfExactlyThatName)
{
    // Letter case and blanks at either end make no difference to the match.
    EXPECT_EQ(findSupplier(ctx(), QStringLiteral("partner")), m_partner);
    EXPECT_EQ(findSupplier(ctx(), QStringLiteral(" Partner ")), m_partner);
    EXPECT_EQ(findSupplier(ctx(), QStringLiteral("%")), 0);
    EXPECT_EQ(findSupplier(ctx(), QStringLiteral("Part%")), 0);
    EXPECT_EQ(findSupplier(ctx(), QStringLiteral("Store")), 0);
}

// The TEST_P tests above run once per engine; the TEST below takes no parameter.
ORV_ON_BOTH_ENGINES(DocumentFillTest);

TEST(DocumentImportSteps, EachStepChecksWhatItBuildsOn)
{
    DocImportState s;
    // A state with every checked field filled, which no step refuses. Equal start and end rows and
    // one column used three times are accepted, so these checks look just at whether a value is
    // there.
    s.docNumber = s.deliveryNoteDate = s.supplierName = QStringLiteral("x");
    s.startGoodsRow = s.endGoodsRow = 3;
    s.goodsItemColumn = s.quantityColumn = s.purchasePriceColumn = 2;
    for (int step = 0; step <= 12; ++step)
        EXPECT_FALSE(stepRefusal(s, step)) << step;
    struct Case {
        std::function<void(DocImportState&)> clear;
        QList<int> steps;
        MessageId message;
        int back;
    };
    // Each row empties one field and names the steps that then refuse, the message, and the step
    // to go back to. The goods name column is checked at both 8 and 9, and both lead back to 7.
    const QList<Case> cases = {
        {[](DocImportState& d) { d.docNumber.clear(); }, {2}, Msg::ImportNoDocumentNumber, 1},
        {[](DocImportState& d) { d.deliveryNoteDate.clear(); }, {3}, Msg::ImportNoDeliveryNoteDate, 2},
        {[](DocImportState& d) { d.supplierName.clear(); }, {4}, Msg::ImportNoSupplierCell, 3},
        {[](DocImportState& d) { d.startGoodsRow = 0; }, {6}, Msg::ImportNoStartGoodsRow, 5},
        {[](DocImportState& d) { d.endGoodsRow = 0; }, {7}, Msg::ImportNoEndGoodsRow, 6},
        {[](DocImportState& d) { d.goodsItemColumn = 0; }, {8, 9}, Msg::ImportNoGoodsNameColumn, 7},
        {[](DocImportState& d) { d.quantityColumn = 0; }, {11}, Msg::ImportNoQuantityColumn, 10},
        {[](DocImportState& d) { d.purchasePriceColumn = 0; }, {12}, Msg::ImportNoPurchasePriceColumn, 11},
    };
    for (const Case& c : cases) {
        DocImportState d = s;
        c.clear(d);
        // All steps are tried, so a field missing for one step is also shown not to block the
        // others: without a document number step 2 refuses and step 3 does not.
        for (int step = 0; step <= 12; ++step) {
            const auto refusal = stepRefusal(d, step);
            ASSERT_EQ(bool(refusal), c.steps.contains(step)) << step;
            if (refusal) {
                EXPECT_EQ(refusal->message, c.message);
                EXPECT_EQ(refusal->step, c.back);
            }
        }
    }
    // The letter is the character 64 places after zero plus the column: 1 gives A (65), 27 gives [
    // (91), and 0, no column, gives @ (64).
    EXPECT_EQ(columnLetter(1), QStringLiteral("A"));
    EXPECT_EQ(columnLetter(27), QStringLiteral("["));
    EXPECT_EQ(columnLetter(0), QStringLiteral("@"));
    // The way back accepts small letters: c counts as C, 67 - 64 = 3. The @ turns into 0 again.
    EXPECT_EQ(columnOfLetter(QStringLiteral("c")), 3);
    EXPECT_EQ(columnOfLetter(QStringLiteral("@")), 0);
    EXPECT_EQ(importDate(QStringLiteral("15.03.2024 14:30:05")), QDateTime(QDate(2024, 3, 15), QTime(14, 30, 5)));
    EXPECT_EQ(importDate(QStringLiteral("2024-03-15")).date(), QDate(2024, 3, 15));
    // The day comes first, the zeros may be left out, and a year of two digits falls in this
    // century.
    EXPECT_EQ(importDate(QStringLiteral("5.3.24")).date(), QDate(2024, 3, 5));
    // Text that is no date gives an invalid value, which the caller can test for.
    EXPECT_FALSE(importDate(QStringLiteral("Not Selected")).isValid());
}

} // namespace
} // namespace orv::test
