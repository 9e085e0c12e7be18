#include <QStringList>

#include "db/recordset.h"
#include "lang/message_ids.h"
#include "session/global_params.h"
#include "support/raises.h"
#include "waybill/line_drops.h"
#include "waybill/outgoing_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

class LineDropsTest : public OutgoingTest {
protected:
    void SetUp() override
    {
        OutgoingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SetORVParam(ctx(), QStringLiteral("current_kurs"), ParamDouble, 40.0);
    }
    // The document's lines as "goods batch kol new_rest cena_zak cena_rozn cena_dol", in the
    // order they were added.
    QStringList stored(int doc)
    {
        QStringList out;
        RecordsetPtr rs = lookupLines(doc);
        for (; !rs->eof(); rs->moveNext()) {
            QStringList fields;
            for (const char* f : {"tovar_number", "reestr_number", "kol", "new_rest", "cena_zak", "cena_rozn", "cena_dol"})
                fields << rs->value(QLatin1String(f)).toString();
            out << fields.join(QLatin1Char(' '));
        }
        return out;
    }
    RecordsetPtr lookupLines(int doc)
    {
        auto rs = std::make_unique<Recordset>();
        rs->open(db(), QStringLiteral("select * from list where nakl_number=? order by list_number"), {doc}, LockType::ReadOnly);
        return rs;
    }
    static QString row(int goods, const QVariant& batch, const QVariant& kol, const QVariant& rest, double zak, double rozn, double dol)
    {
        return QStringList{QString::number(goods), batch.toString(), kol.toString(), rest.toString(), QString::number(zak), QString::number(rozn),
                           QString::number(dol)}
            .join(QLatin1Char(' '));
    }
    IncomingHeader incomingHeader(int doc, int level)
    {
        IncomingHeader h;
        h.naklNumber = doc;
        h.naklType = code(DocType::PurchaseInvoice);
        h.pointNumber = m_department;
        h.priceLevel = level;
        return h;
    }
};

// Goods from the goods list, or the goods items of stock register batches, become incoming
// lines in the drag's order: purchase prices 0, the sale prices of the header's card level.
TEST_P(LineDropsTest, IncomingLinesFromTheGoodsListAndTheStockRegister)
{
    const QVariantMap card{{QStringLiteral("cena_rozn_sprav"), 80.0}, {QStringLiteral("cena_rozn_sprav_dol"), 3.0},
                           {QStringLiteral("cena_rozn2"), 120.0},     {QStringLiteral("cena_rozn2_dol"), 2.5},
                           {QStringLiteral("cena_rozn7"), 200.0},     {QStringLiteral("cena_rozn7_dol"), 4.0}};
    const int tea = goods(QStringLiteral("Tea"), card);
    const int coffee = goods(QStringLiteral("Coffee"), card);
    const int teaBatch = batch(tea, 10, 5, 5);
    struct Case {
        const char* what;
        QString source;
        QList<int> keys;
        int level;
        int valP;
        QStringList lines;
    };
    const Case cases[] = {
        {"two goods in selection order at level 2", DragSources::GoodsList, {coffee, tea}, 2, 0, {row(coffee, 0, 0, 0, 0, 120, 3), row(tea, 0, 0, 0, 0, 120, 3)}},
        {"level 0 is level 1", DragSources::GoodsList, {tea}, 0, 0, {row(tea, 0, 0, 0, 0, 80, 2)}},
        {"level 7 takes the card's seventh price", DragSources::GoodsList, {tea}, 7, 0, {row(tea, 0, 0, 0, 0, 200, 5)}},
        {"second-currency mode: the card's second price leads", DragSources::GoodsList, {tea}, 2, -1, {row(tea, 0, 0, 0, 0, 100, 2.5)}},
        {"a stock register batch brings its goods item, not the batch", DragSources::StockRegister, {teaBatch}, 1, 0, {row(tea, 0, 0, 0, 0, 80, 2)}},
        {"any other window adds nothing", QStringLiteral("client_sprav_list"), {tea}, 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ctx().setValP(c.valP);
        const int doc = document(DocType::PurchaseInvoice);
        RecordsetPtr lines = openIncomingLines(ctx(), doc);
        int told = 0;
        const int added = dropOntoIncomingLines(ctx(), incomingHeader(doc, c.level), *lines, {c.source, c.keys}, [&] { ++told; });
        EXPECT_EQ(added, c.lines.size());
        EXPECT_EQ(told, c.lines.size());
        EXPECT_EQ(stored(doc).join(QLatin1Char('\n')).toStdString(), c.lines.join(QLatin1Char('\n')).toStdString());
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

// A drop onto an approved purchase invoice says it cannot be changed and adds nothing.
TEST_P(LineDropsTest, AnApprovedIncomingDocumentTakesNothing)
{
    const int tea = goods(QStringLiteral("Tea"));
    const int doc = document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}});
    RecordsetPtr lines = openIncomingLines(ctx(), doc);
    EXPECT_EQ(dropOntoIncomingLines(ctx(), incomingHeader(doc, 1), *lines, {DragSources::GoodsList, {tea}}), 0);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ApprovedDocumentNotEditable});
    EXPECT_TRUE(stored(doc).isEmpty());
}

// Stock register batches become outgoing lines filled from the batch, with the rest each batch
// keeps; a batch of another department stops the drop after the lines already added (291).
TEST_P(LineDropsTest, OutgoingLinesFromTheStockRegister)
{
    const QVariantMap card{{QStringLiteral("kol_default"), 3.0}};
    const int first = goodsWithBatch(QStringLiteral("Tea"), 10, 5, 5, card);
    const int teaGoods = m_goods;
    const int second = goodsWithBatch(QStringLiteral("Coffee"), 2.5, 7, 7, card);
    const int coffeeGoods = m_goods;
    const int elsewhere = batch(m_goods, 10, 7, 7, {{QStringLiteral("point_number"), department(QStringLiteral("Other shop"))}});
    struct Case {
        const char* what;
        QString source;
        QList<int> keys;
        QStringList lines;
        QList<int> messages;
    };
    const QString teaLine = row(teaGoods, first, 3, 7, 0, 5, 5);
    const QString coffeeLine = row(coffeeGoods, second, 3, -0.5, 0, 7, 7);
    const Case cases[] = {
        {"two batches in selection order", DragSources::StockRegister, {second, first}, {coffeeLine, teaLine}, {}},
        {"another department's batch second: one line, then 291", DragSources::StockRegister, {first, elsewhere, second}, {teaLine},
         {Msg::BatchOfAnotherDepartment}},
        {"a batch that is gone is passed over", DragSources::StockRegister, {4711, first}, {teaLine}, {}},
        {"the goods list is no source of batches", DragSources::GoodsList, {teaGoods}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui().clear();
        db().execute(QStringLiteral("delete from list"));
        int told = 0;
        const int added = dropOntoOutgoingLines(ctx(), header(), lines(), {c.source, c.keys}, true, [&] { ++told; });
        EXPECT_EQ(added, c.lines.size());
        EXPECT_EQ(told, c.lines.size());
        QStringList got = stored(m_doc);
        for (QString& line : got) {   // purchase prices are the fill's business, not the drop's
            QStringList f = line.split(QLatin1Char(' '));
            f[4] = QStringLiteral("0");
            line = f.join(QLatin1Char(' '));
        }
        EXPECT_EQ(got.join(QLatin1Char('\n')).toStdString(), c.lines.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(ui().numbers(), c.messages);
    }
}

// A drop onto an approved outgoing document adds nothing and says nothing, as its locked grid.
TEST_P(LineDropsTest, AnApprovedOutgoingDocumentTakesNothingSilently)
{
    const int reestr = goodsWithBatch(QStringLiteral("Tea"), 10, 5, 5);
    setHeader(QStringLiteral("utv"), 1);
    EXPECT_EQ(dropOntoOutgoingLines(ctx(), header(), lines(), {DragSources::StockRegister, {reestr}}, true), 0);
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_TRUE(stored(m_doc).isEmpty());
}

// The drag format carries the window and the keys in order, and refuses anything else.
TEST(LineDragFormat, RoundTripAndForeignData)
{
    const LineDrag drag{DragSources::StockRegister, {7, 3, 11}};
    const auto back = LineDrag::decode(drag.encode());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->sourceWindow, DragSources::StockRegister);
    EXPECT_EQ(back->keys, (QList<int>{7, 3, 11}));
    for (const char* foreign : {"", "plain text", "main_form:1,x", ":1,2"})
        EXPECT_FALSE(LineDrag::decode(QByteArray(foreign)).has_value()) << foreign;
}

ORV_ON_BOTH_ENGINES(LineDropsTest);

} // namespace
