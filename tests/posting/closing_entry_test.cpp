/*
 * Compares the journal entry written at the end of an approval, and again at the end of a
 * roll-back, with the database as it stands at that moment. Each case prepares an invoice whose
 * partner, article or settlement differs, since these decide which values the posting changes
 * late. The same document is then approved, checked, rolled back and checked again, in that order,
 * because each check reads the rows as the step just before it left them.
 */
#include "db/recordset.h"
#include "posting/test_postings.h"
#include "session/posting_transaction.h"
#include "support/posting_fixture.h"

#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

// The closing journal entry of an approval and of a roll-back is built from what the posting
// holds (the header it wrote, the points and the article it read, the balances its settlement
// left) rather than read again: it must still show the document, the balances, the names and
// the article exactly as the database holds them when the posting ends.
class ClosingEntryTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_goods = goods(QStringLiteral("Nails"));
    }

    // The two lines come to 3 x 10 + 2 x 10 = 50, the same as sum_opt, so header and lines agree.
    // Entries in more replace the header's defaults or add to them.
    int invoice(const QVariantMap& more)
    {
        QVariantMap v{{QStringLiteral("sum_opt"), 50.0}, {QStringLiteral("sum_opt_dol"), 25.0}, {QStringLiteral("nakl_rash"), 4.5}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            v.insert(it.key(), it.value());
        const int doc = document(DocType::PurchaseInvoice, v);
        line(doc, m_goods, 3, 10);
        line(doc, m_goods, 2, 10);
        return doc;
    }

    // The last journal entry of the operation, by column.
    QVariantMap lastEntry(const QString& operation)
    {
        Recordset rs;
        rs.open(ctx().local(LocalDatabase::Journal), QStringLiteral("select * from sys_jrn where name_oper=? order by sys_jrn_number desc"),
                {operation});
        QVariantMap out;
        if (rs.eof())
            return out;
        for (int i = 0; i < rs.fieldCount(); ++i)
            out.insert(rs.fieldName(i), rs.value(i));
        return out;
    }

    // The entry against the database as it stands: header copies, both names, the partner's
    // balances, the article.
    void expectEntryAsStored(const QString& operation, int doc, const char* what)
    {
        SCOPED_TRACE(what);
        SCOPED_TRACE(operation.toStdString());
        const QVariantMap e = lastEntry(operation);
        // Stops this helper alone, as ASSERT macros return from the function they stand in. The
        // comparisons below would otherwise run on empty values, where a zero could match by
        // chance.
        ASSERT_FALSE(e.isEmpty());
        // The entry was looked up by operation only, so this line catches one left by an earlier
        // case when the present posting wrote none.
        EXPECT_EQ(e.value(QStringLiteral("nakl_number")).toInt(), doc);
        // Both sides are turned into double, so a null counts as 0 and the two databases may store
        // the numbers as different types.
        for (const char* column : {"utv", "sys_kurs", "sum_opt", "sum_opt_dol", "sum_rozn", "sum_dol", "nakl_rash", "sum_vzr", "sum_vzr_dol",
                                   "bundle_nakl_number"})
            EXPECT_DOUBLE_EQ(e.value(QString::fromLatin1(column)).toDouble(), docField(doc, QString::fromLatin1(column)).toDouble()) << column;
        const int point1 = docField(doc, QStringLiteral("point1_number")).toInt();
        const int point2 = docField(doc, QStringLiteral("point2_number")).toInt();
        const auto pointField = [&](int point, const char* column) { return field(QStringLiteral("point"), QStringLiteral("point_number"), point, QString::fromLatin1(column)); };
        EXPECT_EQ(e.value(QStringLiteral("point1_name")).toString(), pointField(point1, "name_point").toString());
        EXPECT_EQ(e.value(QStringLiteral("point2_name")).toString(), pointField(point2, "name_point").toString());
        // The balances are those of point2, the partner's side of the document, even where that is
        // a department.
        EXPECT_DOUBLE_EQ(e.value(QStringLiteral("cli_saldo")).toDouble(), pointField(point2, "saldo").toDouble());
        EXPECT_DOUBLE_EQ(e.value(QStringLiteral("cli_saldo_dol")).toDouble(), pointField(point2, "saldo_dol").toDouble());
        const int articl = docField(doc, QStringLiteral("articl_number")).toInt();
        EXPECT_EQ(e.value(QStringLiteral("articl_name")).toString(),
                  field(QStringLiteral("articl"), QStringLiteral("articl_number"), articl, QStringLiteral("articl_name")).toString());
        // Compared as yes or no, so the journal and the main database may keep the flag in
        // different forms; a null counts as no.
        EXPECT_EQ(e.value(QStringLiteral("act_pass")).toInt() != 0,
                  field(QStringLiteral("articl"), QStringLiteral("articl_number"), articl, QStringLiteral("act_pass")).toInt() != 0);
    }

    int m_goods = 0;
};

TEST_P(ClosingEntryTest, TheClosingEntriesShowTheDocumentAndItsPartnerAsStoredAtTheEnd)
{
    db().execute(QStringLiteral("insert into orv_par (param_name, param_type, double_value) values ('current_kurs', 3, 2.5)"));
    // Starting balances that are neither zero nor equal to each other help to expose an entry that
    // left them out or swapped the currencies.
    db().execute(QStringLiteral("update point set saldo=7.25, saldo_dol=3.5 where point_number=?"), {m_partner});
    // The document is made by a function, called only when the loop reaches its case. The open
    // payments of the last two cases therefore do not exist yet while the earlier invoices are
    // posted.
    struct Case {
        const char* what;
        std::function<int()> document;
    };
    const Case cases[] = {
        {"the partner's balance moves", [&] { return invoice({}); }},
        {"a passive article moves no balance", [&] { return invoice({{QStringLiteral("articl_number"), article(QStringLiteral("Rent"), true)}}); }},
        {"a partner outside the balances (a department)",
         [&] {
             // The store gets balances of its own, different from the partner's 7.25 and 3.5, so
             // an entry showing the wrong point's balance would be noticed.
             const int store = department(QStringLiteral("Store"));
             db().execute(QStringLiteral("update point set saldo=12.5, saldo_dol=1.5 where point_number=?"), {store});
             return invoice({{QStringLiteral("point2_number"), store}});
         }},
        {"the department is its own partner", [&] { return invoice({{QStringLiteral("point2_number"), m_department}}); }},
        {"settled against an open payment: the header written again by the settlement",
         [&] {
             // The payment of 20 is smaller than the invoice's 50, so it can settle only a part of
             // it.
             approvedDocument(DocType::PaymentOrder, 20, {{QStringLiteral("date_utv"), today().addDays(-3)}});
             return invoice({{QStringLiteral("auto_payment"), 1}});
         }},
        {"settled against the payment it is attached to",
         [&] {
             // Here the payment of 60 is larger than the invoice's 50, and the link is given by
             // number instead of being searched for.
             const int order = approvedDocument(DocType::PaymentOrder, 60, {{QStringLiteral("date_utv"), today().addDays(-3)}});
             return invoice({{QStringLiteral("bundle_nakl_number"), order}});
         }},
    };
    for (const Case& c : cases) {
        const int doc = c.document();
        ui().clear();
        // A failed approval ends the test here, since neither the entry nor the roll-back below
        // would mean anything without it.
        ASSERT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("TestPostingUtv"), [&] { return TestPostingUtv(ctx(), {doc, m_user, false, false}); }))
            << c.what << " " << ui().numbers().size();
        // Has to come before the roll-back, which changes the header and the balances this
        // comparison reads.
        expectEntryAsStored(QStringLiteral("Document Approved"), doc, c.what);
        ASSERT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("TestPostingOtk"), [&] { return TestPostingOtk(ctx(), doc); })) << c.what;
        expectEntryAsStored(QStringLiteral("Document RollBacked"), doc, c.what);
        EXPECT_TRUE(settlementInvariantHolds()) << c.what;
    }
}

ORV_ON_BOTH_ENGINES(ClosingEntryTest);

} // namespace
