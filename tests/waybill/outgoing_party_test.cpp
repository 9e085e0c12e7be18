#include <algorithm>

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
