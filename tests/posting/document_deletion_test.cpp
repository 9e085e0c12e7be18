/*
 * Checks the deletion of a document together with the rows that belong to it, and the silent
 * dropping of a document left empty. fullDocument() writes one row into each of five tables and
 * rowsOf() counts them again, so 5 means whole, 0 means gone, and a number between would be a
 * half-done deletion. The delete right is varied by changing the active user, and the table-driven
 * tests make each document inside the loop, just before the call under test.
 */
#include "db/connection.h"
#include "lang/message_ids.h"
#include "posting/frame/document_deletion.h"
#include "session/posting_transaction.h"
#include "support/posting_fixture.h"

#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

class DocumentDeletionTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_goods = goods(QStringLiteral("Soap"));
    }

    // A document with a row in each of the tables that belong to it.
    int fullDocument(DocType type, const QVariantMap& more = {})
    {
        const int doc = document(type, more);
        line(doc, m_goods, 2);
        insert(QStringLiteral("nakl_prop"), QStringLiteral("nakl_prop_number"),
               {{QStringLiteral("nakl_number"), doc}, {QStringLiteral("property_name"), QStringLiteral("Colour")}});
        // The row's key is the document number itself, which is why rowsOf() looks here by
        // order_ext_number and not by nakl_number.
        db().execute(QStringLiteral("insert into order_ext (order_ext_number, calc_alg) values (?, 1)"), {doc});
        insert(QStringLiteral("PriceShields"), QStringLiteral("PriceShieldsId"), {{QStringLiteral("nakl_number"), doc}});
        return doc;
    }
    int rowsOf(int doc)
    {
        int n = 0;
        for (const auto& [table, column] : {std::pair{"nakl", "nakl_number"}, std::pair{"list", "nakl_number"}, std::pair{"nakl_prop", "nakl_number"},
                                            std::pair{"order_ext", "order_ext_number"}, std::pair{"PriceShields", "nakl_number"}})
            n += scalar(QStringLiteral("select count(*) from %1 where %2=?").arg(QLatin1String(table), QLatin1String(column)), {doc}).toInt();
        return n;
    }
    // Takes the delete right away for sales invoices and revaluations only; rights for other types
    // stay as user() set them.
    int withoutDeleteRight()
    {
        const int u = user(QStringLiteral("clerk"));
        // The column name starts with the type code padded to two digits, so a code of 4 would
        // give 04delete. The quotes are needed because the name begins with a digit.
        db().execute(QStringLiteral("update user_rights set \"%1delete\"=0 where user_number=?").arg(code(DocType::SalesInvoice), 2, 10, QLatin1Char('0')), {u});
        db().execute(QStringLiteral("update user_rights set \"%1delete\"=0 where user_number=?").arg(code(DocType::Revaluation), 2, 10, QLatin1Char('0')), {u});
        return u;
    }
    QStringList journalNames()
    {
        QStringList out;
        Recordset rs;
        // The journal is kept in a local database, so it is read through ctx() and not through
        // db().
        rs.open(ctx().local(LocalDatabase::Journal), QStringLiteral("select name_oper, nakl_number from sys_jrn where name_oper like 'Document%' order by sys_jrn_number"));
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1 %2").arg(rs.value(0).toString()).arg(rs.value(1).toInt());
        return out;
    }

    int m_goods = 0;
};

TEST_P(DocumentDeletionTest, ADocumentGoesWithEverythingThatBelongsToItAndIsJournalledFirst)
{
    const int doc = fullDocument(DocType::SalesInvoice);
    const int attached = document(DocType::PayInSlip, {{QStringLiteral("bundle_nakl_number"), doc}});
    ASSERT_EQ(rowsOf(doc), 5);
    EXPECT_TRUE(DeleteDocument(ctx(), doc));
    EXPECT_EQ(rowsOf(doc), 0);
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(docField(attached, QStringLiteral("bundle_nakl_number")).toInt(), doc);   // left pointing at it
    EXPECT_EQ(journalNames(), QStringList{QStringLiteral("Document Delete %1").arg(doc)});
}

TEST_P(DocumentDeletionTest, WhatMayNotBeDeletedStaysWhole)
{
    const int clerk = withoutDeleteRight();
    struct Case {
        const char* what;
        std::function<int()> make;
        QList<int> messages;
        // 0 stands for the fixture's own m_user.
        int user = 0;
        bool deleted = false;
    };
    // An approved document is refused without a message. The two revaluations differ only in
    // bundle_nakl_number: attached to a purchase invoice, the act is deleted even for the clerk.
    const Case cases[] = {
        {"approved", [&] { return fullDocument(DocType::SalesInvoice, {{QStringLiteral("utv"), 1}}); }, {}},
        {"missing", [] { return 999999; }, {Msg::DocumentToDeleteNotFound}},
        {"no right", [&] { return fullDocument(DocType::SalesInvoice); }, {Msg::NoRightToDelete}, clerk},
        {"a standalone act needs the right", [&] { return fullDocument(DocType::Revaluation); }, {Msg::NoRightToDelete}, clerk},
        {"an attached act needs none",
         [&] { return fullDocument(DocType::Revaluation, {{QStringLiteral("bundle_nakl_number"), document(DocType::PurchaseInvoice)}}); },
         {}, clerk, true},
    };
    // A refusal is told once the document's row is no longer locked.
    ui().transactionOpen = [this] { return ctx().inTransaction(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = c.make();
        ctx().setActiveUser(c.user ? c.user : m_user);
        // Counted before the call, so a missing document with 0 rows passes the same check as a
        // refused one with 5.
        const int rows = rowsOf(doc);
        ui().clear();
        EXPECT_EQ(DeleteDocument(ctx(), doc), c.deleted);
        EXPECT_EQ(ui().numbers(), c.messages);
        EXPECT_EQ(ui().boxesInTransaction, QList<int>());
        EXPECT_EQ(rowsOf(doc), c.deleted ? 0 : rows);
    }
    // The hook captures this test object, so it is taken off before the test ends.
    ui().transactionOpen = {};
}

// A new document left empty goes as though never made, without a question and without the
// delete right; anything in it, or anything naming it, keeps it.
TEST_P(DocumentDeletionTest, AnEmptyDocumentIsDroppedAndAnythingInItKeepsIt)
{
    // This user may not delete sales invoices, so the first case shows that dropping an empty one
    // does not need the right.
    ctx().setActiveUser(withoutDeleteRight());
    const struct {
        const char* what;
        std::function<int()> make;
        bool dropped;
    } cases[] = {
        {"empty", [&] { return document(DocType::SalesInvoice); }, true},
        {"with a property only", [&] {
             // A property does not count as content: the document is dropped and its property row
             // goes with it.
             const int doc = document(DocType::PurchaseInvoice);
             insert(QStringLiteral("nakl_prop"), QStringLiteral("nakl_prop_number"), {{QStringLiteral("nakl_number"), doc}});
             return doc;
         }, true},
        {"with a line", [&] {
             const int doc = document(DocType::SalesInvoice);
             line(doc, m_goods, 1);
             return doc;
         }, false},
        {"approved", [&] { return document(DocType::SalesInvoice, {{QStringLiteral("utv"), 1}}); }, false},
        {"paid", [&] {
             // The payment is not one of the document's own rows, but naming it in nakl1_number is
             // enough to keep it.
             const int doc = document(DocType::SalesInvoice);
             insert(QStringLiteral("jrn_opl"), QStringLiteral("jrn_opl_number"), {{QStringLiteral("nakl1_number"), doc}, {QStringLiteral("sum_opl"), 5}});
             return doc;
         }, false},
        {"named by another document", [&] {
             const int doc = document(DocType::SalesInvoice);
             document(DocType::PayInSlip, {{QStringLiteral("bundle_nakl_number"), doc}});
             return doc;
         }, false},
        {"missing", [] { return 999999; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = c.make();
        ui().clear();
        EXPECT_EQ(dropEmptyDocument(ctx(), doc), c.dropped);
        EXPECT_TRUE(ui().messages.isEmpty());
        // || binds tighter than ?:, so 0 is expected when the document was dropped or never
        // existed, and 1 otherwise.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from nakl where nakl_number=?"), {doc}).toInt(), c.dropped || doc == 999999 ? 0 : 1);
        if (c.dropped) {
            EXPECT_EQ(rowsOf(doc), 0);
        }
    }
}

TEST_P(DocumentDeletionTest, AStatementThatFailsHalfWayLeavesTheDocumentWhole)
{
    // A reservation row names the document's line: the database refuses to delete the line after
    // the price tags went, and the price tags come back with everything else.
    if (!isPostgres())
        GTEST_SKIP() << "the file database does not enforce the reference";
    const int doc = fullDocument(DocType::ClientOrder);
    const int lineNumber = scalar(QStringLiteral("select list_number from list where nakl_number=?"), {doc}).toInt();
    insert(QStringLiteral("jrn_rezerv"), QStringLiteral("jrn_rezerv_number"),
           {{QStringLiteral("list_number"), lineNumber}, {QStringLiteral("list_rezerv_number"), lineNumber}, {QStringLiteral("kol_rezerv"), 1.0}});
    EXPECT_FALSE(DeleteDocument(ctx(), doc));
    // The count includes the rows deleted before the failing statement, so these have to be back
    // as well.
    EXPECT_EQ(rowsOf(doc), 5);
    // With no transaction open beforehand, a failed deletion must not leave one behind, or later
    // work would run inside it.
    EXPECT_FALSE(db().inTransaction());

    // Inside a posting the same failure leaves the posting's transaction to its caller.
    EXPECT_FALSE(RunPostingTransaction(ctx(), QStringLiteral("Test"), [&] { return DeleteDocument(ctx(), doc); }));
    EXPECT_EQ(rowsOf(doc), 5);
}

ORV_ON_BOTH_ENGINES(DocumentDeletionTest);

} // namespace
