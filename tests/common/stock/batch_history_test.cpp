/*
 * Checks what can be read back from the history of batches and goods: price and quantity on a
 * date, first receipt, last purchase, and lookups by barcode and by document property. The fixture
 * writes movements, documents and lines straight into the tables without posting them, so the
 * tests control dates, order and marks themselves. Many rows are decoys that differ from the right
 * one in a single respect, such as type, date, direction or approval. Most tests end by checking
 * that no message was raised.
 */
#include "common/documents/document_property.h"
#include "common/goods/barcodes.h"
#include "common/prices/purchase_history.h"
#include "common/stock/batch_history.h"
#include "common/stock/batch_lookups.h"

#include "schema/document_type.h"
#include "schema/last_purchase_line.h"
#include "session/global_params.h"
#include "support/calcs_fixture.h"
#include "support/raises.h"

namespace orv::test {
namespace {

// Both helpers set the second-currency price to a tenth of the first, so a result shows which
// column it was read from: 1.3 can only come from the second-currency side of 13.
class BatchHistoryTest : public CalcsTest {
protected:
    // Adds one movement of a batch and returns its number. A value of 1 for in makes it incoming
    // and 0 outgoing; the quantity is given without a sign either way.
    int move(int batch, DocType type, int in, double kol, const QDateTime& date, double opt, double rozn)
    {
        return addMove({{QStringLiteral("reestr_number"), batch}, {QStringLiteral("nakl_type"), code(type)}, {QStringLiteral("rash_prih"), in},
                        {QStringLiteral("kol"), kol}, {QStringLiteral("date_move"), date}, {QStringLiteral("cena_opt"), opt},
                        {QStringLiteral("cena_opt_dol"), opt / 10}, {QStringLiteral("cena_rozn"), rozn}, {QStringLiteral("cena_dol"), rozn / 10}});
    }
    // An approved (or not) document of the type with one line per given (kol, cena_zak, cena_opt).
    int purchase(int goods, DocType type, const QDateTime& date, const QList<QList<double>>& lines, bool approved = true)
    {
        // The document is written with its approval date and flag as plain values, so an
        // unapproved one still has a date and can serve as a decoy.
        const int doc = addDoc({{QStringLiteral("nakl_type"), code(type)}, {QStringLiteral("date_utv"), date}, {QStringLiteral("utv"), approved ? 1 : 0}});
        for (const QList<double>& l : lines)
            addLine({{QStringLiteral("nakl_number"), doc}, {QStringLiteral("tovar_number"), goods}, {QStringLiteral("kol"), l[0]},
                     {QStringLiteral("cena_zak"), l[1]}, {QStringLiteral("cena_zak_dol"), l[1] / 10}, {QStringLiteral("cena_opt"), l[2]},
                     {QStringLiteral("cena_opt_dol"), l[2] / 10}});
        return doc;
    }
};

TEST_P(BatchHistoryTest, PriceAndQuantityOfABatchOnADate)
{
    // The batch's own prices of 50 and 5 differ from those of the movements, so a fallback to the
    // batch can be recognised.
    const int batch = addBatch({{QStringLiteral("cena_rozn"), 50.0}, {QStringLiteral("cena_dol"), 5.0}});
    move(batch, DocType::PurchaseInvoice, 1, 10, day(2021, 3, 1), 5, 8);
    move(batch, DocType::SalesInvoice, 0, 4, day(2021, 3, 2, 10), 6, 9);
    move(batch, DocType::Revaluation, 1, 0, day(2021, 3, 2, 10), 6, 11);   // same date, higher row number
    // The helper takes only numbers, so the retail price is written as 0 and then set to Null by
    // hand.
    const int nullPrice = move(batch, DocType::SalesInvoice, 0, 1, day(2021, 3, 4), 0, 0);
    db().execute(QStringLiteral("update jrn set cena_rozn = null where jrn_number = ?"), {nullPrice});

    struct Case {
        QDateTime date;
        bool dol;
        bool retail;
        double price;
    };
    // The last movement up to and including the given moment decides. On 2 March two share the
    // same time, and the revaluation's 11 wins over the sale's 9. Before the first movement the
    // result is 50 whichever currency is asked for. On 5 March the Null price gives 0, with no
    // step back to the 11 before it.
    const Case cases[] = {
        {day(2021, 2, 28), false, false, 50},   // before the first movement: the batch's sale price
        {day(2021, 2, 28), true, false, 50},
        {day(2021, 3, 1), false, false, 5},      // the movement's own date counts
        {day(2021, 3, 1), false, true, 8},
        {day(2021, 3, 1), true, false, 0.5},
        {day(2021, 3, 1), true, true, 0.8},
        {day(2021, 3, 2, 10), false, true, 11},
        {day(2021, 3, 3), false, false, 6},
        {day(2021, 3, 5), false, true, 0},       // an empty price is 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.toString(Qt::ISODate).toStdString() << " dol " << c.dol << " retail " << c.retail);
        EXPECT_DOUBLE_EQ(LastCenaReestrOnDate(ctx(), batch, c.dol, c.retail, c.date), c.price);
    }
    // Incoming quantities are added and outgoing ones taken off up to the date: 0, then 10, then
    // 10 - 4 = 6, then 6 - 1 = 5. The revaluation has a quantity of 0 and changes nothing.
    EXPECT_DOUBLE_EQ(RestReestrOnDate(ctx(), batch, day(2021, 2, 28)), 0);
    EXPECT_DOUBLE_EQ(RestReestrOnDate(ctx(), batch, day(2021, 3, 1)), 10);
    EXPECT_DOUBLE_EQ(RestReestrOnDate(ctx(), batch, day(2021, 3, 3)), 6);
    EXPECT_DOUBLE_EQ(RestReestrOnDate(ctx(), batch, day(2021, 3, 9)), 5);
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(BatchHistoryTest, FirstReceiptDepartmentAndLargestBatch)
{
    const int shop = addPoint(QStringLiteral("Shop"), 0);
    const int goods = addGoods(QStringLiteral("Tea"));
    // The smallest of the three batches, so it must not be chosen as the largest even though it
    // has the lowest number.
    const int bought = addBatch({{QStringLiteral("point_number"), shop}, {QStringLiteral("tovar_number"), goods}, {QStringLiteral("kol"), 3.0}});
    const int made = addBatch({{QStringLiteral("point_number"), shop}, {QStringLiteral("tovar_number"), goods}, {QStringLiteral("kol"), 9.0}});
    addBatch({{QStringLiteral("point_number"), shop}, {QStringLiteral("tovar_number"), goods}, {QStringLiteral("kol"), 9.0}});
    move(bought, DocType::ProductionAct, 1, 1, day(2021, 2, 1), 1, 1);   // a production act is no receipt here
    // A transfer receipt counts as a receipt just like a purchase invoice, so the earlier of the
    // two, 5 March, is the answer.
    move(bought, DocType::TransferReceipt, 1, 2, day(2021, 3, 5), 1, 1);
    move(bought, DocType::PurchaseInvoice, 1, 2, day(2021, 3, 7), 1, 1);
    move(bought, DocType::SalesInvoice, 0, 2, day(2021, 1, 1), 1, 1);   // outgoing
    move(made, DocType::ProductionAct, 1, 9, day(2021, 3, 1), 1, 1);

    EXPECT_EQ(DateFirstReePrih(ctx(), bought), day(2021, 3, 5));
    // This batch has only a production act, so there is no receipt, and the date for serial number
    // 0 is returned.
    EXPECT_EQ(DateFirstReePrih(ctx(), made), serialToDate(0));
    EXPECT_EQ(GetPointOfReestr(ctx(), made), shop);
    EXPECT_EQ(GetPointOfReestr(ctx(), 99999), 0);
    EXPECT_EQ(GetReestrOfTovarNumber(ctx(), QString::number(goods), shop), made);   // of two equal, the lower number
    EXPECT_EQ(GetReestrOfTovarNumber(ctx(), QString::number(goods), 99999), 0);
    EXPECT_TRUE(ui().messages.isEmpty());
    // The goods number is passed as text. Text that is not a number raises an error, whereas an
    // unknown department simply gives 0.
    EXPECT_TRUE(raisesIn(QStringLiteral("GetReestrOfTovarNumber"), [&] { GetReestrOfTovarNumber(ctx(), QStringLiteral("1 or 1=1"), shop); }));
}

TEST_P(BatchHistoryTest, PurchaseHistoryOfAGoodsItem)
{
    const int tea = addGoods(QStringLiteral("Tea"));
    const int made = addGoods(QStringLiteral("Cake"));
    // A price below zero and a price of 0 are stored on purpose: the first is used as it stands,
    // the second counts as not set.
    const int stored = addGoods(QStringLiteral("Salt"), {{QStringLiteral("last_cena_opt"), -3.0}, {QStringLiteral("last_cena_opt_dol"), 0.0}});
    const int never = addGoods(QStringLiteral("Air"));
    purchase(tea, DocType::PurchaseInvoice, day(2021, 3, 1), {{5, 10, 11}});
    purchase(tea, DocType::PurchaseInvoice, day(2021, 3, 5), {{7, 99, 99}});   // same date, lower document number
    // The expected last purchase is the second line of this document: the latest approved date,
    // then the higher document number, then the later line.
    purchase(tea, DocType::PurchaseInvoice, day(2021, 3, 5), {{2, 12, 12.5}, {3, 13, 13.5}});
    purchase(tea, DocType::PurchaseInvoice, day(2021, 3, 9), {{1, 77, 77}}, false);   // not approved
    purchase(tea, DocType::TransferIssue, day(2021, 3, 9), {{1, 66, 66}});   // not a purchase invoice
    // Production lines have no purchase price here, only a cena_opt, which lets the two kinds of
    // price be told apart for goods that were never bought.
    purchase(made, DocType::ProductionAct, day(2021, 3, 7), {{4, 0, 15}});
    purchase(made, DocType::ReverseProductionAct, day(2021, 3, 6), {{4, 0, 16}});
    purchase(stored, DocType::PurchaseInvoice, day(2021, 3, 6), {{4, 20, 21}});

    // Read through the history (the items' marks are not known: the lines were written here, not
    // posted), then by the marks an upgrade sets: the same answers.
    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked ? "marked" : "through the history");
        // The unmarked pass has to come first, because the marks stay in the database once they
        // are set.
        if (marked)
            recountLastPurchaseLines(db());
        EXPECT_DOUBLE_EQ(LastCenaZak(ctx(), tea, 0), 13);
        EXPECT_DOUBLE_EQ(LastCenaZak(ctx(), tea, 1), 1.3);
        EXPECT_DOUBLE_EQ(LastCenaZak(ctx(), tea, 7), 1.3);            // any value but 0 is the second currency
        EXPECT_EQ(LastPurchaseDate(ctx(), tea), day(2021, 3, 5));
        EXPECT_DOUBLE_EQ(LastPurchaseKol(ctx(), tea), 3);
        EXPECT_DOUBLE_EQ(LastCenaZak(ctx(), made, 0), 0);             // only ever produced
        EXPECT_DOUBLE_EQ(LastCenaZak(ctx(), never, 0), 0);
        // Goods never bought give 1 January 1980 as the date, not an empty one.
        EXPECT_EQ(LastPurchaseDate(ctx(), never), day(1980, 1, 1));
        EXPECT_DOUBLE_EQ(LastPurchaseKol(ctx(), never), 0);
    }
    EXPECT_DOUBLE_EQ(LastCenaOpt(ctx(), tea, 0), 13.5);
    // Production counts for this price but not for LastCenaZak, which gave 0 for the same goods.
    // The 15 comes from the act of 7 March; the reverse act a day earlier has 16.
    EXPECT_DOUBLE_EQ(LastCenaOpt(ctx(), made, 0), 15);                // only ever produced
    EXPECT_DOUBLE_EQ(LastCenaOpt(ctx(), made, 1), 1.5);
    EXPECT_DOUBLE_EQ(LastCenaOpt(ctx(), stored, 0), -3);              // a stored price is taken as it is
    // The stored 0 sends the reader to the history, where the purchase at 21 gives 21 / 10 = 2.1.
    // Each currency is decided separately, since the first one used its stored -3.
    EXPECT_DOUBLE_EQ(LastCenaOpt(ctx(), stored, 1), 2.1);             // its second-currency price is 0
    EXPECT_DOUBLE_EQ(LastCenaOpt(ctx(), never, 0), 0);
    EXPECT_DOUBLE_EQ(LastCenaOpt(ctx(), 99999, 0), 0);
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(BatchHistoryTest, BarcodeAndDocumentPropertyLookups)
{
    const int tea = addGoods(QStringLiteral("Tea"));
    const int cake = addGoods(QStringLiteral("Cake"));
    insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"), {{QStringLiteral("tovar_number"), tea}, {QStringLiteral("tovar_bar_code"), QStringLiteral("4006381333931")}});
    insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"), {{QStringLiteral("tovar_number"), cake}, {QStringLiteral("tovar_bar_code"), QStringLiteral("2500001000000")}});
    EXPECT_EQ(GetTovarNumberFromBarCode(ctx(), QStringLiteral("4006381333931")), tea);
    // The barcode is matched as a pattern: "%" stands for any run of characters and "_" for
    // exactly one, so a caller can find goods by part of a code.
    EXPECT_EQ(GetTovarNumberFromBarCode(ctx(), QStringLiteral("25%")), cake);
    EXPECT_EQ(GetTovarNumberFromBarCode(ctx(), QStringLiteral("400638133393_")), tea);
    EXPECT_EQ(GetTovarNumberFromBarCode(ctx(), QStringLiteral("1111")), 0);
    // The quotes are compared as part of the barcode, so nothing matches and the result is 0.
    EXPECT_EQ(GetTovarNumberFromBarCode(ctx(), QStringLiteral("' or ''='")), 0);

    const int doc = addDoc({{QStringLiteral("nakl_type"), code(DocType::PurchaseInvoice)}});
    insert(QStringLiteral("nakl_prop"), QStringLiteral("nakl_prop_number"),
           {{QStringLiteral("nakl_number"), doc}, {QStringLiteral("property_name"), QStringLiteral("Driver")}, {QStringLiteral("property_value"), QStringLiteral("Petrov")}});
    // The property name matches in any letter case. A name the document lacks, or another
    // document's number, gives an empty text and no message.
    EXPECT_EQ(GetNaklPropValue(ctx(), doc, QStringLiteral("driver")), QStringLiteral("Petrov"));
    EXPECT_EQ(GetNaklPropValue(ctx(), doc, QStringLiteral("Car")), QString());
    EXPECT_EQ(GetNaklPropValue(ctx(), doc + 1, QStringLiteral("Driver")), QString());
    EXPECT_TRUE(ui().messages.isEmpty());
}

ORV_ON_BOTH_ENGINES(BatchHistoryTest);

} // namespace
} // namespace orv::test
