#include <QStringList>

#include "common/stock/stock_rests.h"
#include "db/query_runner.h"
#include "db/recordset.h"
#include "lang/message_ids.h"
#include "orders/order_lines.h"
#include "posting/waybills/receipt_approval.h"
#include "posting/waybills/shipment.h"
#include "waybill/outgoing_line_edits.h"
#include "session/posting_transaction.h"
#include "session/global_params.h"
#include "support/raises.h"
#include "waybill/line_drops.h"
#include "waybill/outgoing_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

// The line columns compared between a dropped and a typed line once posted.
const QString kIncomingLineColumns = QStringLiteral("reestr_number, kol, kol_current, cena_zak, cena_zak_dol, cena_opt, cena_opt_dol, cena_rozn, cena_dol");
const QString kOutgoingLineColumns = QStringLiteral("reestr_number, kol, cena_zak, cena_rozn, cena_dol, sum_skid");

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
    // What the approval of `doc` wrote, as text: its stock journal rows, then its lines, each
    // through the columns `lineColumns` names, in the order written.
    std::string posted(int doc, const QString& lineColumns)
    {
        QStringList out;
        for (const QString& sql : {QStringLiteral("select reestr_number, kol, cena_opt, cena_opt_dol, cena_rozn, cena_dol, kurs, nakl_type, rash_prih "
                                                  "from jrn where nakl_number=? order by jrn_number"),
                                   QStringLiteral("select %1 from list where nakl_number=? order by list_number").arg(lineColumns)}) {
            RecordsetPtr rs = OpenRecordset(db(), sql, {doc});
            for (; !rs->eof(); rs->moveNext()) {
                QStringList fields;
                for (int f = 0; f < rs->fieldCount(); ++f)
                    fields << QString::number(rs->value(f).toDouble());
                out << fields.join(QLatin1Char(' '));
            }
        }
        return out.join(QLatin1Char('\n')).toStdString();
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

// Goods dropped onto an order become lines at the card's first level whatever the order's price
// basis, with quantity and purchase prices left unset; an approved order says so (297) and takes
// nothing. (The rate is 40: 80 at home is 2 in the second currency.)
TEST_P(LineDropsTest, OrderLinesTakeTheFirstLevelAndAnApprovedOrderNothing)
{
    const QVariantMap card{{QStringLiteral("cena_rozn_sprav"), 80.0}, {QStringLiteral("cena_rozn_sprav_dol"), 3.0}, {QStringLiteral("cena_rozn2"), 120.0}};
    const int tea = goods(QStringLiteral("Tea"), card);
    const int teaBatch = batch(tea, 10, 5, 5);
    struct Case {
        const char* what;
        int utv;
        QList<int> keys;
        QString source;
        QStringList lines;
        QList<int> messages;
    };
    const Case cases[] = {
        {"goods of the goods list at level 1 although the order asks level 2", 0, {tea}, DragSources::GoodsList, {row(tea, 0, 0, 0, 0, 80, 2)}, {}},
        {"a stock register batch brings its goods item", 0, {teaBatch}, DragSources::StockRegister, {row(tea, 0, 0, 0, 0, 80, 2)}, {}},
        {"an approved order", 1, {tea}, DragSources::GoodsList, {}, {Msg::ApprovedDocumentNotEditable}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui().clear();
        const int doc = document(DocType::PurchaseOrder, {{QStringLiteral("utv"), c.utv}, {QStringLiteral("cena_rozn_select"), 3}});
        RecordsetPtr lines = openOrderLines(ctx(), doc);
        EXPECT_EQ(dropOntoOrderLines(ctx(), doc, *lines, {c.source, c.keys}), c.lines.size());
        EXPECT_EQ(stored(doc).join(QLatin1Char('\n')).toStdString(), c.lines.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(ui().numbers(), c.messages);
    }
}

// A goods item dropped onto a purchase invoice and the same goods entered by its barcode, once
// the same quantity and purchase prices are typed, post alike: both lines go into the same batch
// with the same stock journal row and the same line values.
TEST_P(LineDropsTest, DroppedIncomingLinesPostLikeBarcodeLines)
{
    const int tea = goods(QStringLiteral("Tea"), {{QStringLiteral("cena_rozn_sprav"), 80.0}});
    insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
           {{QStringLiteral("tovar_number"), tea}, {QStringLiteral("tovar_bar_code"), QStringLiteral("4607001")}});
    const auto typeLine = [&](Recordset& lines) {
        lines.moveLast();
        lines.setValue(QStringLiteral("kol"), 5.0);
        lines.setValue(QStringLiteral("cena_zak"), 8.0);
        lines.setValue(QStringLiteral("cena_zak_dol"), 8.0);
        lines.update();
    };
    const int byBarcode = document(DocType::PurchaseInvoice);
    {
        RecordsetPtr lines = openIncomingLines(ctx(), byBarcode);
        lines->addNew();
        RecordsetLineRow row(*lines, true);
        applyLineCode(ctx(), incomingHeader(byBarcode, 1), findLineCode(ctx(), QStringLiteral("4607001")), row);
        lines->update();
        typeLine(*lines);
    }
    const int dropped = document(DocType::PurchaseInvoice);
    {
        RecordsetPtr lines = openIncomingLines(ctx(), dropped);
        ASSERT_EQ(dropOntoIncomingLines(ctx(), incomingHeader(dropped, 1), *lines, {DragSources::GoodsList, {tea}}), 1);
        typeLine(*lines);
    }
    for (const int doc : {byBarcode, dropped})
        ASSERT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("NaklPrihodUtv"), [&] { return NaklPrihodUtv(ctx(), {doc, m_user, false, false}); }))
            << doc;
    EXPECT_EQ(posted(dropped, kIncomingLineColumns), posted(byBarcode, kIncomingLineColumns));
    EXPECT_NE(posted(dropped, kIncomingLineColumns), "");
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum(kol) from reestr where tovar_number=?"), {tea}).toDouble(), 10);
}

// A batch dropped from the stock register onto a sales invoice and the same batch entered by
// its barcode, with the same quantity typed, post alike: the same stock journal row, the same
// line values, the batch down by both.
TEST_P(LineDropsTest, DroppedOutgoingLinesPostLikeBarcodeLines)
{
    const int reestr = goodsWithBatch(QStringLiteral("Tea"), 20, 5, 5, {{QStringLiteral("kol_default"), 1.0}});
    insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
           {{QStringLiteral("tovar_number"), m_goods}, {QStringLiteral("tovar_bar_code"), QStringLiteral("4607001")}});
    // The receipt the batch came with, which the shipment takes from.
    const QDateTime received = today().addDays(-1);
    const int receipt = document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}, {QStringLiteral("date_utv"), received}});
    const int receiptLine = line(receipt, m_goods, 20, 5,
                                 {{QStringLiteral("kol_current"), 20.0}, {QStringLiteral("cena_opt"), 4.0}, {QStringLiteral("cena_opt_dol"), 4.0},
                                  {QStringLiteral("reestr_number"), reestr}});
    addMove({{QStringLiteral("reestr_number"), reestr}, {QStringLiteral("nakl_number"), receipt}, {QStringLiteral("list_number"), receiptLine},
             {QStringLiteral("nakl_prih_number"), receipt}, {QStringLiteral("list_prih_number"), receiptLine}, {QStringLiteral("date_move"), received},
             {QStringLiteral("kol"), 20.0}, {QStringLiteral("cena_opt"), 4.0}, {QStringLiteral("cena_opt_dol"), 4.0}, {QStringLiteral("rash_prih"), 1},
             {QStringLiteral("nakl_type"), code(DocType::PurchaseInvoice)}});
    const auto typeLine = [&](Recordset& rs) {
        rs.moveLast();
        rs.setValue(QStringLiteral("kol"), 3.0);
        rs.setValue(QStringLiteral("new_rest"), RestReestr(ctx(), reestr) - 3.0);
        rs.update();
    };
    const int byBarcode = m_doc;
    {
        Recordset& rs = newLine();
        ASSERT_TRUE(fillLineFromCode(ctx(), header(), rs, QStringLiteral("4607001"), true));
        rs.update();
        typeLine(lines());
    }
    const int dropped = document(DocType::SalesInvoice);
    {
        Recordset& rs = lines(dropped);
        ASSERT_EQ(dropOntoOutgoingLines(ctx(), header(dropped), rs, {DragSources::StockRegister, {reestr}}, true), 1);
        typeLine(lines(dropped));
    }
    for (const int doc : {byBarcode, dropped})
        ASSERT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("NaklRashodUtv"), [&] { return NaklRashodUtv(ctx(), {doc, m_user, false, false}); }))
            << doc << " " << ui().messages.value(0).text.toStdString();
    EXPECT_EQ(posted(dropped, kOutgoingLineColumns), posted(byBarcode, kOutgoingLineColumns));
    EXPECT_NE(posted(dropped, kOutgoingLineColumns), "");
    EXPECT_DOUBLE_EQ(RestReestr(ctx(), reestr), 14);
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
