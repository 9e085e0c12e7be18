#include "posting/stock/later_movements.h"
#include "support/posting_fixture.h"

#include <optional>

using namespace orv;
using namespace orv::test;

namespace {

// Batches A, B and C on a sales invoice's lines (A on two lines), D on none; journal rows before,
// at and after the invoice's date, of acts standing alone or attached to other documents.
class LaterMovementsTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const int goodsNumber = goods(QStringLiteral("Tea"));
        for (int* b : {&m_a, &m_b, &m_c, &m_d})
            *b = batch(goodsNumber, 10, 100, 50);
        m_doc = document(DocType::SalesInvoice);
        for (int b : {m_a, m_a, m_b, m_c})
            line(m_doc, goodsNumber, 1, 100, {{QStringLiteral("reestr_number"), b}});

        const QDateTime later = today().addDays(1);
        move(m_a, act(DocType::Revaluation), later);
        move(m_a, act(DocType::Correction), today().addDays(-1));
        move(m_a, document(DocType::PurchaseInvoice), later);
        move(m_b, act(DocType::Revaluation, DocType::SalesInvoice), later);
        move(m_b, act(DocType::Correction, DocType::ReturnToVendor), later);
        move(m_c, act(DocType::Revaluation), today());
        move(m_d, act(DocType::Revaluation), later);
    }

    // A revaluation or correction act, standing alone or attached to a new document of `owner`.
    int act(DocType type, std::optional<DocType> owner = std::nullopt)
    {
        QVariantMap more{{QStringLiteral("utv"), 1}};
        if (owner)
            more.insert(QStringLiteral("bundle_nakl_number"), document(*owner));
        return document(type, more);
    }
    void move(int reestr, int doc, const QDateTime& date)
    {
        addMove({{QStringLiteral("reestr_number"), reestr}, {QStringLiteral("nakl_number"), doc}, {QStringLiteral("date_move"), date},
                 {QStringLiteral("kol"), 1.0}, {QStringLiteral("rash_prih"), 1}, {QStringLiteral("nakl_type"), docField(doc, QStringLiteral("nakl_type"))}});
    }

    int m_a = 0, m_b = 0, m_c = 0, m_d = 0;
    int m_doc = 0;
};

TEST_P(LaterMovementsTest, TheDocumentsCountsAgreeWithEachBatchsOwn)
{
    const QDateTime date = today();
    const QHash<int, int> movements = countLaterMovementsOfDocument(ctx(), m_doc, date);
    EXPECT_EQ(movements, (QHash<int, int>{{m_a, 2}, {m_b, 2}}));
    for (int b : {m_a, m_b, m_c})
        EXPECT_EQ(movements.value(b), countLaterMovements(ctx(), b, date)) << b;

    struct Case {
        LaterActOwners owners;
        QHash<int, int> expected;
    };
    for (const Case& c : {Case{LaterActOwners::Standalone, {{m_a, 1}}}, Case{LaterActOwners::WithReturnsToVendor, {{m_a, 1}, {m_b, 1}}}}) {
        const QHash<int, int> revaluations = countLaterRevaluationsOfDocument(ctx(), m_doc, date, c.owners);
        EXPECT_EQ(revaluations, c.expected) << int(c.owners);
        for (int b : {m_a, m_b, m_c})
            EXPECT_EQ(revaluations.value(b), countLaterRevaluations(ctx(), b, date, c.owners)) << b << " " << int(c.owners);
        // Both counts read together say the same.
        const LaterCounts together = countLaterOfDocument(ctx(), m_doc, date, c.owners);
        EXPECT_EQ(together.revaluations, revaluations) << int(c.owners);
        EXPECT_EQ(together.movements, movements) << int(c.owners);
    }
}

// A line that filled a batch (a transfer's receiving side) names it in reestr2_number: counted
// only when asked for, and then as that batch's own count says; a line filling none adds nothing.
TEST_P(LaterMovementsTest, TheBatchesTheLinesFilledCountWhenAsked)
{
    db().execute(QStringLiteral("update list set reestr2_number=? where nakl_number=? and reestr_number=?"), {m_d, m_doc, m_c});
    const QDateTime date = today();
    EXPECT_EQ(countLaterRevaluationsOfDocument(ctx(), m_doc, date, LaterActOwners::Standalone), (QHash<int, int>{{m_a, 1}}));
    const QHash<int, int> both = countLaterRevaluationsOfDocument(ctx(), m_doc, date, LaterActOwners::Standalone, DocumentBatches::Sides::IssuingAndReceiving);
    EXPECT_EQ(both, (QHash<int, int>{{m_a, 1}, {m_d, 1}}));
    for (int b : {m_a, m_b, m_c, m_d})
        EXPECT_EQ(both.value(b), countLaterRevaluations(ctx(), b, date)) << b;
}

// A roll-back counts after the document's posting date as stored, which the statements read
// themselves: the same counts as with that date given, on each side and for each owner kind,
// and none of the rows at the date itself.
TEST_P(LaterMovementsTest, TheCountsSinceThePostingAreThoseAfterItsDate)
{
    db().execute(QStringLiteral("update list set reestr2_number=? where nakl_number=? and reestr_number=?"), {m_d, m_doc, m_c});
    for (const QDateTime& date : {today(), today().addDays(-2), today().addDays(1)}) {
        db().execute(QStringLiteral("update nakl set date_utv=? where nakl_number=?"), {date, m_doc});
        for (LaterActOwners owners : {LaterActOwners::Standalone, LaterActOwners::WithReturnsToVendor})
            for (DocumentBatches::Sides sides : {DocumentBatches::Sides::Issuing, DocumentBatches::Sides::IssuingAndReceiving})
                EXPECT_EQ(countRevaluationsSincePosting(ctx(), m_doc, owners, sides), countLaterRevaluationsOfDocument(ctx(), m_doc, date, owners, sides))
                    << qPrintable(date.toString(Qt::ISODate)) << " " << int(owners) << " " << int(sides);
    }
    db().execute(QStringLiteral("update nakl set date_utv=? where nakl_number=?"), {today(), m_doc});
    EXPECT_EQ(countRevaluationsSincePosting(ctx(), m_doc, LaterActOwners::Standalone), (QHash<int, int>{{m_a, 1}}));
}

TEST_P(LaterMovementsTest, ADocumentWithoutLinesHasNoCounts)
{
    const int empty = document(DocType::SalesInvoice);
    EXPECT_TRUE(countLaterMovementsOfDocument(ctx(), empty, today()).isEmpty());
    EXPECT_TRUE(countLaterRevaluationsOfDocument(ctx(), empty, today(), LaterActOwners::WithReturnsToVendor).isEmpty());
    EXPECT_TRUE(countRevaluationsSincePosting(ctx(), empty, LaterActOwners::WithReturnsToVendor).isEmpty());
    const LaterCounts together = countLaterOfDocument(ctx(), empty, today(), LaterActOwners::WithReturnsToVendor);
    EXPECT_TRUE(together.revaluations.isEmpty() && together.movements.isEmpty());
}

ORV_ON_BOTH_ENGINES(LaterMovementsTest);

} // namespace
