/*
 * Checks the price drop-downs of incoming lines, outgoing lines and orders: which earlier prices
 * are offered, in what order, under which comments, and what remains after a failure. The helpers
 * store goods with fifteen known price levels and documents at given prices and dates; a test then
 * fills a PriceChoices and compares its rows as text. Expected rows are built in the order of the
 * drop-down: history, the batch's price, then the levels. historyRows counts the first group only.
 * Labels come from the same translation call in the test, so the comparison does not depend on the
 * wording.
 */
#include <QStringList>

#include "lang/translate.h"
#include "session/global_params.h"
#include "support/posting_fixture.h"
#include "support/raises.h"
#include "waybill/price_history.h"

using namespace orv;
using namespace orv::test;

namespace {

// Window names under which the row labels are translated; the order test uses its own name
// instead.
const QString kIncoming = QStringLiteral("nakl_prihod");
const QString kOutgoing = QStringLiteral("nakl_rashod");

class PriceHistoryTest : public PostingTest {
protected:
    // Goods whose card has level n at n + 10 (second currency n + 0.5), level 3 unset.
    int pricedGoods(const QString& name)
    {
        QVariantMap card;
        // The first level is kept in cena_rozn_sprav and the others in cena_rozn2 to cena_rozn15,
        // each with a _dol twin. Level 1 is thus 11 and 1.5, level 15 is 25 and 15.5. No two
        // levels share a price, so a swapped column shows up.
        for (int n = 1; n <= 15; ++n) {
            const QString column = n == 1 ? QStringLiteral("cena_rozn_sprav") : QStringLiteral("cena_rozn%1").arg(n);
            // An empty QVariant leaves level 3 Null, which the drop-down has to show as 0 rather
            // than leave out.
            card.insert(column, n == 3 ? QVariant() : QVariant(n + 10.0));
            card.insert(column + QStringLiteral("_dol"), n == 3 ? QVariant() : QVariant(n + 0.5));
        }
        return goods(name, card);
    }
    // An approved document of the type carrying the goods at the price pair, approved on the day.
    void priced(DocType type, int goodsNumber, double price, double priceDol, const QDateTime& approved, const QVariantMap& header = {})
    {
        // The defaults make an approved document. Entries from the caller's header are inserted
        // afterwards and replace them, which is how a case passes utv 0 to get an unapproved one.
        QVariantMap h{{QStringLiteral("utv"), 1}, {QStringLiteral("date_utv"), approved}};
        for (auto it = header.cbegin(); it != header.cend(); ++it)
            h.insert(it.key(), it.value());
        // Purchase and sale columns get the same pair, so one call serves every price cell under
        // test.
        line(document(type, h), goodsNumber, 1, price,
             {{QStringLiteral("cena_zak"), price}, {QStringLiteral("cena_zak_dol"), priceDol}, {QStringLiteral("cena_rozn"), price},
              {QStringLiteral("cena_dol"), priceDol}});
    }
    // The expected comments of the fifteen levels, in level order. They are translated per window,
    // so the same column may read differently for incoming lines, outgoing lines and orders.
    QStringList levelLabels(const QString& window, bool second)
    {
        QStringList out;
        for (int n = 1; n <= 15; ++n) {
            const QString column = n == 1 ? QStringLiteral("cena_rozn_sprav") : QStringLiteral("cena_rozn%1").arg(n);
            out << TranslateWord(ctx(), second ? column + QStringLiteral("_dol") : column, window, QStringLiteral("perech"));
        }
        return out;
    }
    // The rows, one a line, as "price | comment".
    static std::string texts(const PriceChoices& choices)
    {
        QStringList out;
        for (const PriceChoice& c : choices.rows)
            out << c.price + QStringLiteral(" | ") + c.comment;
        // Joined into one std::string, which a failed comparison prints as readable rows.
        return out.join(QLatin1Char('\n')).toStdString();
    }
    static std::string lines(const QStringList& rows) { return rows.join(QLatin1Char('\n')).toStdString(); }
};

// The drop-down of each price cell, with and without earlier prices and a batch: the history
// newest first with its dates, then the batch's price, then the fifteen levels (an unset one as
// 0), and how many rows are history.
TEST_P(PriceHistoryTest, DropDownRowsByCellHistoryAndBatch)
{
    // history decides whether earlier documents are stored and batch whether the line has a batch.
    // head and levels then describe the expected list.
    struct Case {
        const char* what;
        bool outgoing;
        const char* field;
        bool history, batch;
        QStringList head;   // the rows before the levels
        bool levels;
    };
    // Looked up under the incoming window only. The outgoing cases compare with this same text, so
    // both windows must label the batch's price alike.
    const QString batchWord = TranslateWord(ctx(), QStringLiteral("Sale Price from Inventory Register"), kIncoming, QStringLiteral("perech"));
    const QString batchWordUsd = TranslateWord(ctx(), QStringLiteral("Sale Price from Inventory Register USD"), kIncoming, QStringLiteral("perech"));
    // Dates are day first: 05/04/2026 is 5 April.
    const QString history13 = QStringLiteral("13 | 05/04/2026");
    // Dated 2 March although the same price was used again on 1 May: sale-price cells give a
    // repeated price one row with its earliest date, and that date also decides its place below
    // 13.
    const QString history125 = QStringLiteral("12.5 | 02/03/2026");
    // Purchase-price cells differ from sale-price cells: every purchase keeps its own row, so 12.5
    // appears for May and again for March, and neither batch nor levels follow. CENA_DOL in
    // capitals checks that the field name is matched in any letter case.
    const Case cases[] = {
        {"incoming sale price, history and batch", false, "cena_rozn", true, true, {history13, history125, QStringLiteral("15.5 | ") + batchWord}, true},
        {"incoming sale price, history, no batch: the levels follow the history", false, "cena_rozn", true, false, {history13, history125}, true},
        {"incoming sale price, nothing before, a batch", false, "cena_rozn", false, true, {QStringLiteral("15.5 | ") + batchWord}, true},
        {"incoming second-currency sale price", false, "CENA_DOL", true, true,
         {QStringLiteral("1.3 | 05/04/2026"), QStringLiteral("1.25 | 02/03/2026"), QStringLiteral("1.55 | ") + batchWordUsd}, true},
        {"incoming purchase price: each purchase with its date, alone", false, "cena_zak", true, true,
         {QStringLiteral("12.5 | 01/05/2026"), history13, history125}, false},
        {"incoming second-currency purchase price", false, "cena_zak_dol", true, false,
         {QStringLiteral("1.25 | 01/05/2026"), QStringLiteral("1.3 | 05/04/2026"), QStringLiteral("1.25 | 02/03/2026")}, false},
        {"incoming purchase price, nothing before: empty", false, "cena_zak", false, true, {}, false},
        {"outgoing sale price, history", true, "cena_rozn", true, true, {history13, history125, QStringLiteral("15.5 | ") + batchWord}, true},
        {"outgoing sale price, nothing before", true, "cena_rozn", false, true, {QStringLiteral("15.5 | ") + batchWord}, true},
        {"outgoing second-currency sale price", true, "cena_dol", true, true,
         {QStringLiteral("1.3 | 05/04/2026"), QStringLiteral("1.25 | 02/03/2026"), QStringLiteral("1.55 | ") + batchWordUsd}, true},
        {"outgoing purchase price: no drop-down rows", true, "cena_zak", true, true, {}, false},
    };
    // Earlier than all documents below, so the start of the view hides none of them here.
    SetORVParam(ctx(), QStringLiteral("StartDocumentView"), ParamDouble, day(2026, 1, 1));
    const int otherPartner = partner(QStringLiteral("Other partner"));
    const int otherDepartment = department(QStringLiteral("Other shop"));
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New goods for each case, so documents stored by earlier cases cannot get into its
        // history.
        const int g = pricedGoods(QStringLiteral("Goods %1").arg(++n));
        const DocType type = c.outgoing ? DocType::SalesInvoice : DocType::PurchaseInvoice;
        if (c.history) {
            priced(type, g, 12.5, 1.25, day(2026, 3, 2, 9));
            priced(type, g, 13, 1.3, day(2026, 4, 5, 9));
            priced(type, g, 12.5, 1.25, day(2026, 5, 1, 9));   // the same price again: dated by its first time
        }
        // Never offered: an unapproved document, another partner's, another department's.
        priced(type, g, 99, 9.9, day(2026, 6, 1), {{QStringLiteral("utv"), 0}});
        // Only sale-price cases get a document of another partner, which their list must leave
        // out. The purchase-price cases therefore say nothing about other partners.
        if (!QLatin1String(c.field).startsWith(QLatin1String("cena_zak")))
            priced(type, g, 98, 9.8, day(2026, 6, 1), {{QStringLiteral("point2_number"), otherPartner}});
        // Dated after the real history, so if it were offered it would be the first row.
        priced(type, g, 97, 9.7, day(2026, 6, 1), {{QStringLiteral("point1_number"), otherDepartment}});
        // A batch number of 0 in the request stands for a line without a batch.
        const int reestr = c.batch ? batch(g, 10, 15.5, 1.55) : 0;

        // priceCellOf returns an optional that is dereferenced unchecked, so every field in the
        // table must be a price column.
        const PriceChoiceRequest request{*priceCellOf(QLatin1String(c.field)), g, reestr, m_department, m_partner};
        PriceChoices choices;
        if (c.outgoing)
            fillOutgoingPriceChoices(ctx(), request, choices);
        else
            fillIncomingPriceChoices(ctx(), request, choices);

        QStringList expected = c.head;
        if (c.levels) {
            // Has to ignore letter case, as the table also spells the column CENA_DOL.
            const bool second = QLatin1String(c.field).compare(QLatin1String("cena_dol"), Qt::CaseInsensitive) == 0;
            const QStringList labels = levelLabels(c.outgoing ? kOutgoing : kIncoming, second);
            for (int level = 1; level <= 15; ++level) {
                // Level 1 reads 11, or 1.5 in the second currency. QString::number drops the
                // trailing zeros, which is also the form expected of the drop-down.
                const QString price = level == 3 ? QStringLiteral("0") : QString::number(second ? level + 0.5 : level + 10.0);
                expected << price + QStringLiteral(" | ") + labels[level - 1];
            }
        }
        EXPECT_EQ(texts(choices), lines(expected));
        const bool purchase = QLatin1String(c.field).startsWith(QLatin1String("cena_zak"));
        // No history, or a purchase price on an outgoing line, gives 0. Otherwise a purchase price
        // counts all three documents and a sale price two, because the two at 12.5 merge. The
        // batch's row is not counted.
        EXPECT_EQ(choices.historyRows, !c.history || (c.outgoing && purchase) ? 0 : purchase ? 3 : 2);
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

// The order's drop-down: a sale price lists the history in the order's direction (a purchase
// order's partner supplies, a client order's buys), then the levels labelled under the order
// window, never a batch's price; a purchase price lists the purchases alone.
TEST_P(PriceHistoryTest, OrderRowsFollowTheOrdersDirection)
{
    const QString order = QStringLiteral("Order");
    SetORVParam(ctx(), QStringLiteral("StartDocumentView"), ParamDouble, day(2026, 1, 1));
    const int g = pricedGoods(QStringLiteral("Tea"));
    // One purchase at 7 and one sale at 9 with the same goods and partner, so the price in the
    // first row tells which direction was read.
    priced(DocType::PurchaseInvoice, g, 7, 0.7, day(2026, 3, 2, 9));
    priced(DocType::SalesInvoice, g, 9, 0.9, day(2026, 4, 2, 9));
    // Exists for the goods but is not named in the request, which passes 0; its 15.5 must not turn
    // up.
    batch(g, 10, 15.5, 1.55);
    struct Case {
        const char* what;
        PriceCell cell;
        bool incoming;
        QStringList head;
        bool levels;
    };
    // The last case passes the client order's direction and still expects the purchase at 7: for a
    // purchase price the direction makes no difference.
    const Case cases[] = {
        {"purchase order, sale price: what came in from the partner", PriceCell::Sale, true, {QStringLiteral("7 | 02/03/2026")}, true},
        {"client order, sale price: what went out to the partner", PriceCell::Sale, false, {QStringLiteral("9 | 02/04/2026")}, true},
        {"client order, second-currency sale price", PriceCell::SaleSecond, false, {QStringLiteral("0.9 | 02/04/2026")}, true},
        {"purchase price: the purchases alone", PriceCell::Purchase, false, {QStringLiteral("7 | 02/03/2026")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PriceChoices choices;
        fillOrderPriceChoices(ctx(), {c.cell, g, 0, m_department, m_partner}, c.incoming, order, choices);
        QStringList expected = c.head;
        if (c.levels) {
            const bool second = c.cell == PriceCell::SaleSecond;
            const QStringList labels = levelLabels(order, second);
            for (int level = 1; level <= 15; ++level)
                expected << (level == 3 ? QStringLiteral("0") : QString::number(second ? level + 0.5 : level + 10.0)) + QStringLiteral(" | ") + labels[level - 1];
        }
        // Compares the whole list, so a batch row between the history and the levels would fail
        // it.
        EXPECT_EQ(texts(choices), lines(expected));
        EXPECT_EQ(choices.historyRows, 1);
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

// The fields with a drop-down, and a line without goods that has none.
TEST_P(PriceHistoryTest, OnlyPriceCellsOfALineWithGoodsHaveRows)
{
    // The result equals a PriceCell only if it holds a value, so this also proves that the
    // mixed-case name was recognised.
    EXPECT_EQ(priceCellOf(QStringLiteral("Cena_Zak_Dol")), PriceCell::PurchaseSecond);
    EXPECT_FALSE(priceCellOf(QStringLiteral("cena_opt")).has_value());
    for (const PriceCell cell : {PriceCell::Purchase, PriceCell::Sale}) {
        PriceChoices incoming;
        PriceChoices outgoing;
        // Goods number 0 stands for a line without goods. Not even the levels are listed then, for
        // a sale price as little as for a purchase price.
        fillIncomingPriceChoices(ctx(), {cell, 0, 0, m_department, m_partner}, incoming);
        fillOutgoingPriceChoices(ctx(), {cell, 0, 0, m_department, m_partner}, outgoing);
        EXPECT_TRUE(incoming.rows.isEmpty());
        EXPECT_TRUE(outgoing.rows.isEmpty());
    }
}

// Purchase prices are offered from the first day of the document view on: a document approved
// on that day is, one approved the day before is not.
TEST_P(PriceHistoryTest, PurchaseHistoryStartsOnTheFirstDayOfTheDocumentView)
{
    SetORVParam(ctx(), QStringLiteral("StartDocumentView"), ParamDouble, day(2026, 3, 2));
    const int g = pricedGoods(QStringLiteral("Tea"));
    // One minute before the view begins. Together with the next document, at midnight exactly, it
    // pins the limit down as inclusive.
    priced(DocType::PurchaseInvoice, g, 6, 0.6, day(2026, 3, 1, 23, 59));
    priced(DocType::PurchaseInvoice, g, 7, 0.7, day(2026, 3, 2, 0, 0));
    // A return report counts as a source of purchase prices beside the purchase invoice, and being
    // newer it comes first.
    priced(DocType::ReturnReport, g, 8, 0.8, day(2026, 3, 3, 12));
    priced(DocType::SalesInvoice, g, 9, 0.9, day(2026, 3, 4, 12));   // a sale is no purchase price
    PriceChoices choices;
    fillIncomingPriceChoices(ctx(), {PriceCell::Purchase, g, 0, m_department, m_partner}, choices);
    EXPECT_EQ(texts(choices), lines({QStringLiteral("8 | 03/03/2026"), QStringLiteral("7 | 02/03/2026")}));
    EXPECT_EQ(choices.historyRows, 2);
}

// A failure keeps the rows read before it: a goods item without a card after its history, a line
// batch that no longer exists.
TEST_P(PriceHistoryTest, AFailureRaisesAndKeepsTheRowsReadBefore)
{
    const int g = goods(QStringLiteral("Tea"));
    priced(DocType::PurchaseInvoice, g, 5, 0.5, day(2026, 3, 2, 9));
    priced(DocType::SalesInvoice, g, 6, 0.6, day(2026, 3, 2, 9));
    // Deleted only after the lines were stored, so the history can still be read and the failure
    // comes later, when the card is needed.
    db().execute(QStringLiteral("delete from tovar where tovar_number=?"), {g});

    PriceChoices incoming;
    // raisesIn is given the procedure name the error should carry; both directions are expected to
    // report the same one.
    EXPECT_TRUE(raisesIn(QStringLiteral("cena_list_DropDownOpen"),
                         [&] { fillIncomingPriceChoices(ctx(), {PriceCell::Sale, g, 0, m_department, m_partner}, incoming); }));
    // The rows are written into the caller's object as they are read, so the history stays
    // available although the call ended in an error.
    EXPECT_EQ(texts(incoming), "5 | 02/03/2026");

    PriceChoices outgoing;
    // 4711 is a batch number this test never creates.
    EXPECT_TRUE(raisesIn(QStringLiteral("cena_list_DropDownOpen"),
                         [&] { fillOutgoingPriceChoices(ctx(), {PriceCell::Sale, g, 4711, m_department, m_partner}, outgoing); }));
    EXPECT_EQ(texts(outgoing), "6 | 02/03/2026");
}

// Runs the whole suite on each engine the macro sets up, so expected texts such as dates and
// prices must not depend on the engine.
ORV_ON_BOTH_ENGINES(PriceHistoryTest);

} // namespace
