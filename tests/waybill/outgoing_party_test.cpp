#include <algorithm>

#include "db/cursor.h"
#include "stock/register_rows.h"
#include "stock/stock_card.h"
#include "support/query_plan.h"
#include "waybill/outgoing_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

using OutgoingPartyTest = OutgoingTest;

// The drop-down of the incoming lines a batch came from.
TEST_P(OutgoingPartyTest, PartyListOffersTheBatchsApprovedIncomingLines)
{
    const int reestr = goodsWithBatch(QStringLiteral("Tea"), 10, 5, 5);
    const int other = batch(m_goods, 10, 5, 5);
    const auto incoming = [&](DocType type, bool approved, double left, const QVariantMap& more) {
        const int doc = document(type, {{QStringLiteral("utv"), approved ? 1 : 0}});
        QVariantMap v{{QStringLiteral("reestr_number"), reestr}, {QStringLiteral("kol_current"), left}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            v.insert(it.key(), it.value());
        return line(doc, m_goods, 10, 5, v);
    };
    const int purchase = incoming(DocType::PurchaseInvoice, true, 5, {});
    const int emptied = incoming(DocType::PurchaseInvoice, true, 0, {});
    incoming(DocType::PurchaseInvoice, false, 5, {});
    const int returned = incoming(DocType::ReturnReport, true, 1, {});
    const int produced = incoming(DocType::ProductionAct, true, 1, {});
    const int transferIn = incoming(DocType::TransferIssue, true, 2, {{QStringLiteral("reestr_number"), other}, {QStringLiteral("reestr2_number"), reestr}});
    incoming(DocType::TransferIssue, true, 2, {{QStringLiteral("reestr2_number"), other}});   // this batch sent away
    incoming(DocType::SalesInvoice, true, 2, {});

    const auto offered = [&](bool withEmpty) {
        RecordsetPtr rs = openPartyList(ctx(), reestr, withEmpty);
        QList<int> out;
        for (; !rs->eof(); rs->moveNext())
            out << rs->value(QStringLiteral("list_number")).toInt();
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(offered(false), (QList<int>{purchase, returned, produced, transferIn}));
    EXPECT_EQ(offered(true), (QList<int>{purchase, emptied, returned, produced, transferIn}));
    EXPECT_EQ(openPartyList(ctx(), 0, true), nullptr);

    // The columns the drop-down shows, the supplier named, and a sort kept.
    RecordsetPtr sorted = openPartyList(ctx(), reestr, false, QStringLiteral("kol_current DESC"));
    EXPECT_EQ(sorted->value(QStringLiteral("list_number")).toInt(), purchase);
    EXPECT_EQ(sorted->value(QStringLiteral("name_point")).toString(), QStringLiteral("Partner"));
    for (const char* column : {"doc_number", "kol_in_pak", "kol", "cena_opt", "cena_opt_dol", "date_utv", "reestr_number", "serial_number", "cust_decl_number"})
        EXPECT_TRUE(sorted->hasField(QLatin1String(column))) << column;
}

// The drop-down is read for every line an invoice shows, every barcode and every approval: on a
// book of 100,000 documents, counted by the engine, it goes to the batch's own lines through
// the indexes of either side, and never walks the documents. The lines of a document carry 0 for
// the batch a transfer brought them into (nearly every line), which made the engine take that
// side for half the table and read the whole history by date instead.
TEST_P(OutgoingPartyTest, PartyListReadsTheBatchsLinesByTheirIndexesOnALongHistory)
{
    constexpr int kDocuments = 100000;
    constexpr int kBatches = 1999;   // prime: every kind of document draws on every batch
    constexpr int kWanted = 77;
    const QString numbers = QStringLiteral("with recursive s(x) as (select 1 union all select x + 1 from s where x < %1) ").arg(kDocuments);
    const QString date = isPostgres() ? QStringLiteral("timestamp '2020-01-01' + x * interval '10 minutes'")
                                      : QStringLiteral("datetime('2020-01-01', '+' || (x * 10) || ' minutes')");
    // A document in eight is a purchase, five are transfers into the batch looked at (their lines
    // issue from others); the rest are sales.
    const QString type = QStringLiteral("case when x % 8 = 0 then %1 when x % 20000 = 1 then %2 else %3 end")
                             .arg(code(DocType::PurchaseInvoice))
                             .arg(code(DocType::TransferIssue))
                             .arg(code(DocType::SalesInvoice));
    db().execute(numbers + QStringLiteral("insert into nakl (nakl_number, nakl_type, utv, point1_number, point2_number, date_nakl, date_utv)"
                                          " select x + 1000, %1, 1, ?, ?, %2, %2 from s")
                               .arg(type, date),
                 {m_department, m_partner});
    const int item = goods(QStringLiteral("Tea"));
    for (int side = 0; side < 2; ++side)
        db().execute(numbers + QStringLiteral("insert into list (nakl_number, tovar_number, reestr_number, reestr2_number, kol, kol_current)"
                                              " select x + 1000, ?, (x + %1) % %2 + 1, case when x % 20000 = 1 then %3 else 0 end, 5, 5 from s")
                                   .arg(side * 7)
                                   .arg(kBatches)
                                   .arg(kWanted),
                     {item});
    db().execute(QStringLiteral("analyze"));

    const auto offered = [&](const QString& sql, const QVariantList& params) {
        QList<int> out;
        Cursor c = db().query(sql, params);
        while (c.next())
            out << c.value(0).toInt();
        return out;
    };
    const SqlStatement read = partyListRead(ctx(), kWanted, false);
    QList<int> expected = offered(
        QStringLiteral("select list.list_number from list inner join nakl on list.nakl_number=nakl.nakl_number where nakl.utv<>0 and list.kol_current<>0 and"
                       " ((list.reestr_number=? and nakl.nakl_type=?) or (list.reestr2_number=? and nakl.nakl_type=?)) order by nakl.date_utv, list.list_number"),
        {kWanted, code(DocType::PurchaseInvoice), kWanted, code(DocType::TransferIssue)});
    ASSERT_GT(expected.size(), 5);
    EXPECT_EQ(offered(read.sql, read.params), expected);

    const QString plan = queryPlan(db(), read.sql, read.params);
    EXPECT_TRUE(plan.contains(QStringLiteral("ix_list_reestr_number"), Qt::CaseInsensitive)) << plan.toStdString();
    EXPECT_TRUE(plan.contains(QStringLiteral("ix_list_transfer_batch"), Qt::CaseInsensitive)) << plan.toStdString();
    for (const char* table : {"nakl", "list"})
        EXPECT_FALSE(plan.contains((isPostgres() ? QStringLiteral("Seq Scan on ") : QStringLiteral("SCAN ")) + QLatin1String(table))) << plan.toStdString();
    EXPECT_FALSE(plan.contains(QStringLiteral("ix_nakl_date_utv"), Qt::CaseInsensitive)) << plan.toStdString();

    // The stock register's drop-down of a batch's receipts and the stock card's read the same
    // lines the same way.
    const StockStatement dropDown = receiptsOfBatch(ctx(), kWanted);
    const StockStatement card = cardReceiptsOfBatch(ctx(), kWanted, true);
    for (const StockStatement* s : {&dropDown, &card}) {
        const QString p = queryPlan(db(), s->sql, s->params);
        EXPECT_TRUE(p.contains(QStringLiteral("ix_list_transfer_batch"), Qt::CaseInsensitive)) << p.toStdString();
        for (const char* table : {"nakl", "list"})
            EXPECT_FALSE(p.contains((isPostgres() ? QStringLiteral("Seq Scan on ") : QStringLiteral("SCAN ")) + QLatin1String(table))) << p.toStdString();
    }
}

// Where the cursor goes after the lines are read again.
TEST_P(OutgoingPartyTest, PositionAfterRequery)
{
    const int tea = goods(QStringLiteral("Tea"));
    EXPECT_EQ(linePositionAfterRequery(lines(), 0, 1), 0);
    QList<int> numbers;
    for (int i = 0; i < 8; ++i)
        numbers << line(m_doc, tea, i + 1, 1);
    struct Case {
        const char* what;
        int deleted;             // index of the line deleted before the requery, -1 none
        int rememberedLine, rememberedPosition;
        int position;
    };
    const Case cases[] = {
        {"the fifth of eight deleted while on it: the former sixth line", 4, numbers[4], 5, 5},
        {"the last deleted while on it: the first row", 7, numbers[7], 8, 1},
        {"a position beyond the rows: the remembered line", -1, numbers[2], 40, 3},
        {"nothing remembered: the first row", -1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.deleted >= 0)
            db().execute(QStringLiteral("delete from list where list_number=?"), {numbers[c.deleted]});
        Recordset& rs = lines();
        const int p = linePositionAfterRequery(rs, c.rememberedLine, c.rememberedPosition);
        EXPECT_EQ(p, c.position);
        if (c.deleted == 4) {
            rs.setAbsolutePosition(p);
            EXPECT_EQ(rs.value(QStringLiteral("list_number")).toInt(), numbers[5]);
        }
    }
}

ORV_ON_BOTH_ENGINES(OutgoingPartyTest);

} // namespace
