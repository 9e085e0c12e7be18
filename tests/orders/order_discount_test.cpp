/*
 * Checks how a change of price basis rewrites the stored lines of an order. Each case creates a
 * fresh order whose lines carry prices of 1, opens its header and hands the new basis and discount
 * to DiscountTypeSet. The outcome is then read in two places: the discount and the basis from the
 * same header object, the prices from the list table. A purchase order and an approved client
 * order must keep their lines exactly as created.
 */
#include "common/documents/doc_types.h"
#include "orders/order_discount.h"
#include "schema/document_type.h"
#include "support/posting_fixture.h"
#include "waybill/header_record.h"

using namespace orv;
using namespace orv::test;

namespace {

// A client order of two goods priced at the card's levels, repriced by a new price basis.
class OrderDiscountTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that call, so it has to be
        // tested again before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The partner's 0.1 differs from the 0.02 stored in the order and the 0.05 passed in, so
        // the discount left in the header tells which of the three was taken.
        db().execute(QStringLiteral("update point set discount_card_percent=0.1, discount_type=0 where point_number=?"), {m_partner});
        m_flour = goods(QStringLiteral("Flour"), {{QStringLiteral("cena_rozn_sprav"), 99.99}, {QStringLiteral("cena_rozn_sprav_dol"), 2.5},
                                                  {QStringLiteral("cena_rozn3"), 120.0}, {QStringLiteral("cena_rozn3_dol"), 3.0}});
        m_sugar = goods(QStringLiteral("Sugar"), {{QStringLiteral("cena_rozn_sprav"), 10.0}, {QStringLiteral("cena_rozn_sprav_dol"), 0.25}});
    }
    int order(DocType type, int choice)
    {
        const int doc = document(type, {{QStringLiteral("kurs"), 40.0}, {QStringLiteral("cena_rozn_select"), choice},
                                        {QStringLiteral("client_discount"), 0.02}});
        // The purchase price of 7 must come through every repricing unchanged.
        line(doc, m_flour, 2, 1, {{QStringLiteral("cena_zak"), 7.0}});
        line(doc, m_sugar, 3, 1, {{QStringLiteral("cena_zak"), 7.0}});
        return doc;
    }
    // Each line as "cena_rozn cena_dol sum_skid kol cena_zak".
    QStringList lines(int doc)
    {
        QStringList out;
        auto rs = OpenRecordset(db(), QStringLiteral("select cena_rozn, cena_dol, sum_skid, kol, cena_zak from list where nakl_number=? order by list_number"), {doc});
        for (; !rs->eof(); rs->moveNext()) {
            QStringList v;
            // Ten significant digits drop trailing zeros and floating-point noise, so 99.99 -
            // 94.99 reads "5".
            for (int i = 0; i < rs->fieldCount(); ++i)
                v << QString::number(rs->value(i).toDouble(), 'g', 10);
            out << v.join(QLatin1Char(' '));
        }
        return out;
    }
    int m_flour = 0;
    int m_sugar = 0;
};

TEST_P(OrderDiscountTest, ANewPriceBasisRepricesEveryLineOfAClientOrder)
{
    struct Case {
        const char* name;
        DocType type;
        int storedChoice;
        int choice;
        double discount;
        bool applied;
        double storedDiscount;
        QStringList lines;
    };
    // In the discount cases the twin comes from the rounded home price: 94.99 / 40 = 2.37475, not
    // the card's 2.5 less 5 %, which would be 2.375.
    const QList<Case> cases{
        // Staying on a fixed discount keeps the discount given: 99.99 less 5 % in cents.
        {"fixed stays fixed", DocType::ClientOrder, 0, 0, 0.05, true, 0.05, {QStringLiteral("94.99 2.374750 5 2 7"), QStringLiteral("9.5 0.2375 0.5 3 7")}},
        // A change to a discount basis stores the client's own discount; the lines take the one given.
        {"level to fixed", DocType::ClientOrder, 4, 0, 0.05, true, 0.1, {QStringLiteral("94.99 2.374750 5 2 7"), QStringLiteral("9.5 0.2375 0.5 3 7")}},
        {"variable", DocType::ClientOrder, 0, 1, 0.05, true, 0.1, {QStringLiteral("94.99 2.374750 5 2 7"), QStringLiteral("9.5 0.2375 0.5 3 7")}},
        // Level 3: its prices as they stand, the discount against level 1; no level 3 for sugar.
        {"price level 3", DocType::ClientOrder, 0, 4, 0.05, true, 0.02, {QStringLiteral("120 3 -20.01 2 7"), QStringLiteral("0 0 10 3 7")}},
        {"a purchase order keeps its prices", DocType::PurchaseOrder, 0, 4, 0.05, false, 0.02, {QStringLiteral("1 1 0 2 7"), QStringLiteral("1 1 0 3 7")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int doc = order(c.type, c.storedChoice);
        WaybillHeader header;
        ASSERT_TRUE(header.open(ctx(), doc));
        const DiscountTypeOutcome out = DiscountTypeSet(ctx(), header, c.choice, c.discount);
        EXPECT_EQ(out.applied, c.applied);
        EXPECT_NEAR(header.real(QStringLiteral("client_discount")), c.storedDiscount, 1e-12);
        QStringList expected = c.lines;
        // The quotient is printed the way lines() prints it, without the trailing zero of the
        // literal, because the rows are compared as text.
        for (QString& l : expected)
            l.replace(QStringLiteral("2.374750"), QString::number(94.99 / 40, 'g', 10));
        EXPECT_EQ(lines(doc), expected);
        if (c.applied) {
            EXPECT_EQ(header.whole(QStringLiteral("cena_rozn_select")), c.choice);
            EXPECT_EQ(out.discountShown, c.choice <= 1);
        }
    }
    // An approved order is not touched.
    const int approved = order(DocType::ClientOrder, 0);
    // Approved before the header is opened, so the header already reads utv=1 when the new basis
    // is tried.
    db().execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {approved});
    WaybillHeader header;
    ASSERT_TRUE(header.open(ctx(), approved));
    EXPECT_FALSE(DiscountTypeSet(ctx(), header, 4, 0).applied);
    EXPECT_EQ(lines(approved), (QStringList{QStringLiteral("1 1 0 2 7"), QStringLiteral("1 1 0 3 7")}));
}

ORV_ON_BOTH_ENGINES(OrderDiscountTest);

} // namespace
