/*
 * Checks four tools that rework a document's lines as a whole: merging repeated lines, dropping
 * those that change nothing, adding the batches with stock, and rereading the batches. A test
 * writes a document and its lines, runs a tool and compares the lines left, and mostly the
 * header's sum_rozn, with the expected ones. The batches made in SetUp are the stock the tools
 * read. The last two tests turn to what must stay as it was: documents the tools pass over, and
 * lines whose totals can't be written.
 */
#include <functional>

#include "documents/act_line_tools.h"
#include "documents/documents_fixture.h"
#include "documents/injected_failure.h"
#include "lang/message_ids.h"
#include "support/raises.h"

using namespace orv;
using namespace orv::test;

namespace {

// Every test starts with one goods item in two batches: m_b1 holds 20 at a cena_rozn of 5, m_b2
// holds 9 at 6. The expected numbers below are worked out from these.
class ActLineToolsTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so without this
        // return the batches would be written to a database that may not be set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_nails = goods(QStringLiteral("Nails"));
        m_b1 = batch(m_nails, 20, 5, 0.5);
        m_b2 = batch(m_nails, 9, 6, 0.6);
    }
    int m_nails = 0, m_b1 = 0, m_b2 = 0;
    // The numbers in the expected texts stand in this column order.
    const QStringList m_act{QStringLiteral("reestr_number"), QStringLiteral("kol"), QStringLiteral("kol_after"), QStringLiteral("new_rest")};
};

TEST_P(ActLineToolsTest, RepeatedLinesMergeIntoTheFirstByDocumentType)
{
    struct Case {
        const char* what;
        DocType type;
        bool withDifferenceSum;
        QList<QVariantMap> lines;   // all of batch 1 unless they name another
        QStringList after;          // reestr kol kol_after new_rest
        double sumRozn;             // the header's total from the lines left, all at 5
    };
    const auto l = [](double kol, double after, double rest) {
        return QVariantMap{{QStringLiteral("kol"), kol}, {QStringLiteral("kol_after"), after}, {QStringLiteral("new_rest"), rest}};
    };
    // Corrections keep their kol of 12. Summing quantities after gives 2 + 3 + 5 = 10, a new_rest
    // of 2 and a total of (10 - 12) x 5 = -10. Summing differences takes off 1 + 2 + 3 = 6, which
    // leaves 6 and a total of -30. Invoices sum kol itself: 1 + 4 = 5 at 5 is 25, and the sale's 1
    // + 2 = 3 leaves 20 - 3 = 17 of batch 1.
    const Case cases[] = {
        {"correction, quantities after summed", DocType::Correction, false, {l(12, 2, 10), l(12, 3, 9), l(12, 5, 7)},
         {QStringLiteral("%1 12 10 2").arg(m_b1)}, -10},
        {"correction, differences summed", DocType::Correction, true, {l(12, 11, 1), l(12, 10, 2), l(12, 9, 3)},
         {QStringLiteral("%1 12 6 6").arg(m_b1)}, -30},
        {"purchase invoice", DocType::PurchaseInvoice, false, {l(1, 0, 0), l(4, 0, 0)}, {QStringLiteral("%1 5 0 0").arg(m_b1)}, 25},
        // Batch 1 lines become one of 3 with the rest after it; batch 2's line stays.
        {"sales invoice", DocType::SalesInvoice, false,
         {l(1, 0, 0), l(2, 0, 0), QVariantMap{{QStringLiteral("kol"), 3}, {QStringLiteral("reestr_number"), m_b2}}},
         {QStringLiteral("%1 3 0 17").arg(m_b1), QStringLiteral("%1 3 0 0").arg(m_b2)}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No case expects 999, so a header the tool fails to rewrite is noticed.
        const int doc = document(c.type, {{QStringLiteral("sum_rozn"), 999}});
        for (QVariantMap more : c.lines) {
            if (!more.contains(QStringLiteral("reestr_number")))
                more.insert(QStringLiteral("reestr_number"), m_b1);
            line(doc, m_nails, more.value(QStringLiteral("kol")).toDouble(), 5, more);
        }
        SumRepeatRecord(ctx(), doc, c.withDifferenceSum);
        EXPECT_TEXTS(lines(doc, m_act), c.after);
        // The totals are rewritten from the lines left.
        EXPECT_DOUBLE_EQ(docField(doc, QStringLiteral("sum_rozn")).toDouble(), c.sumRozn);
    }
}

TEST_P(ActLineToolsTest, ClearEqualDropsTheLinesThatChangeNothingAndRewritesTheTotals)
{
    struct Case {
        const char* what;
        DocType type;
        QList<QVariantMap> lines;
        QStringList kept;   // kol of the lines kept
        double sumRozn;
    };
    // The quantities are QVariant so that a case can leave kol_after null; prices default to no
    // change, so only the revaluation has to name them.
    const auto l = [](QVariant kol, QVariant after, double rozn = 5, double roznAfter = 5, double dol = 0.5, double dolAfter = 0.5) {
        return QVariantMap{{QStringLiteral("kol"), kol},           {QStringLiteral("kol_after"), after},
                           {QStringLiteral("cena_rozn"), rozn},    {QStringLiteral("cena_rozn_after"), roznAfter},
                           {QStringLiteral("cena_dol"), dol},      {QStringLiteral("cena_dol_after"), dolAfter}};
    };
    // What counts as no change depends on the type. A correction compares kol with kol_after, and
    // a null there is not equal, so the line of 6 stays. A revaluation compares prices, whatever
    // kol_after holds. A sale drops lines with a kol of 0 or below.
    const Case cases[] = {
        // 5 x (3 - 5); a line without a quantity after adds nothing.
        {"correction", DocType::Correction, {l(4, 4), l(5, 3), l(6, QVariant())}, {QStringLiteral("5"), QStringLiteral("6")}, -10},
        // A change beyond the ninth decimal is none; (6 - 5) x 3.
        {"revaluation", DocType::Revaluation, {l(2, 0, 5, 5 + 1e-11, 0.5, 0.5), l(3, 0, 5, 6)}, {QStringLiteral("3")}, 3},
        {"sales invoice", DocType::SalesInvoice, {l(0, 0), l(-1, 0), l(2, 0)}, {QStringLiteral("2")}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = document(c.type, {{QStringLiteral("sum_rozn"), 999}});
        for (const QVariantMap& more : c.lines)
            line(doc, m_nails, 0, 5, more);
        ClearEqual(ctx(), doc);
        EXPECT_TEXTS(lines(doc, {QStringLiteral("kol")}), c.kept);
        EXPECT_DOUBLE_EQ(docField(doc, QStringLiteral("sum_rozn")).toDouble(), c.sumRozn);
    }
}

TEST_P(ActLineToolsTest, ARevaluationLineWithoutAPriceStopsClearEqualWithNothingDeleted)
{
    const int doc = document(DocType::Revaluation);
    // This line has the same cena_rozn before and after and precedes the one without a price; the
    // count of 2 shows that it is still there after the second raises.
    line(doc, m_nails, 2, 5, {{QStringLiteral("cena_rozn_after"), 5}, {QStringLiteral("cena_dol_after"), 5}});
    line(doc, m_nails, 3, 5, {{QStringLiteral("cena_rozn_after"), QVariant()}});
    EXPECT_TRUE(raisesIn(QStringLiteral("ClearEqual"), [&] { ClearEqual(ctx(), doc); }));
    EXPECT_EQ(count(QStringLiteral("list"), QStringLiteral("nakl_number=?"), {doc}), 2);
}

TEST_P(ActLineToolsTest, AllBatchesWithStockJoinACorrectionActOnce)
{
    // Both quantities are too close to 0 to count as stock, one on each side of it, while the -2
    // below does count.
    const int tiny = batch(m_nails, 0.00000001, 1, 1);
    const int tinyBelow = batch(m_nails, -0.00000005, 1, 1);
    const int negative = batch(m_nails, -2, 7, 0.7);
    // It has stock, but in another department, so the act must not take it.
    const int elsewhere = batch(m_nails, 5, 1, 1, {{QStringLiteral("point_number"), department(QStringLiteral("Branch"))}});
    const int act = document(DocType::Correction);
    // Batch 1 is in the act already: its line must stay as it is, without a second one beside it.
    line(act, m_nails, 20, 5, {{QStringLiteral("reestr_number"), m_b1}, {QStringLiteral("kol_after"), 20}, {QStringLiteral("new_rest"), 0}});
    AddAllReestrRecords(ctx(), act);
    // An added line takes the batch's quantity as kol, 0 as kol_after and the whole quantity as
    // new_rest, so batch 2 gives 9 0 9.
    EXPECT_TEXTS(lines(act, m_act), (QStringList{QStringLiteral("%1 20 20 0").arg(m_b1), QStringLiteral("%1 9 0 9").arg(m_b2),
                                                QStringLiteral("%1 -2 0 -2").arg(negative)}));
    Q_UNUSED(tiny);
    Q_UNUSED(tinyBelow);
    Q_UNUSED(elsewhere);
    // 9 x 6 taken out, -2 x 7 put in: the act's value change.
    EXPECT_DOUBLE_EQ(docField(act, QStringLiteral("sum_rozn")).toDouble(), -9 * 6 + 2 * 7);
}

TEST_P(ActLineToolsTest, CorrectInputRestsTakesTheBatchesAsTheyAreNow)
{
    const int corr = document(DocType::Correction);
    line(corr, m_nails, 1, 1, {{QStringLiteral("reestr_number"), m_b1}, {QStringLiteral("kol_after"), 15}, {QStringLiteral("new_rest"), -14}});
    const int rev = document(DocType::Revaluation);
    line(rev, m_nails, 1, 1, {{QStringLiteral("reestr_number"), m_b2}});
    // The batches change after the lines are written, so the lines now hold outdated quantities
    // and prices.
    db().execute(QStringLiteral("update reestr set kol=kol-2, cena_rozn=cena_rozn+1"));
    CorrectInputRests(ctx(), corr);
    CorrectInputRests(ctx(), rev);
    const QStringList columns{QStringLiteral("kol"), QStringLiteral("new_rest"), QStringLiteral("cena_rozn"), QStringLiteral("cena_dol")};
    // Batch 1 is now 20 - 2 = 18 at 5 + 1 = 6; kol_after stays 15, so new_rest becomes 18 - 15 =
    // 3. The revaluation line has no kol_after set, and its new_rest is the whole 9 - 2 = 7.
    EXPECT_TEXTS(lines(corr, columns), QStringList{QStringLiteral("18 3 6 0.500000")});
    EXPECT_TEXTS(lines(rev, columns), QStringList{QStringLiteral("7 7 7 0.600000")});
}

TEST_P(ActLineToolsTest, ApprovedDocumentsAndOtherTypesAreLeftAlone)
{
    struct Case {
        const char* what;
        DocType type;
        bool approved;
    };
    const Case cases[] = {
        {"approved correction", DocType::Correction, true},
        {"order", DocType::ClientOrder, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = document(c.type, {{QStringLiteral("utv"), c.approved ? 1 : 0}, {QStringLiteral("sum_rozn"), 999}});
        // Two equal lines that change nothing, with batch 2 absent: in an unapproved correction
        // each of the four tools would find work here.
        line(doc, m_nails, 4, 5, {{QStringLiteral("reestr_number"), m_b1}, {QStringLiteral("kol_after"), 4}});
        line(doc, m_nails, 4, 5, {{QStringLiteral("reestr_number"), m_b1}, {QStringLiteral("kol_after"), 4}});
        const QStringList before = lines(doc, m_act);
        SumRepeatRecord(ctx(), doc, false);
        ClearEqual(ctx(), doc);
        AddAllReestrRecords(ctx(), doc);
        CorrectInputRests(ctx(), doc);
        EXPECT_TEXTS(lines(doc, m_act), before);
        EXPECT_EQ(docField(doc, QStringLiteral("sum_rozn")).toDouble(), 999);
        EXPECT_TRUE(ui().numbers().isEmpty());
    }
}

TEST_P(ActLineToolsTest, AFailureAtTheTotalsLeavesTheLinesAsTheyWere)
{
    // The database refuses every change of a header to this partner's documents: each tool
    // fails at its last write, after its lines are merged, deleted, added or updated.
    const int refused = partner(QStringLiteral("Refused"));
    refuseUpdates(db(), QStringLiteral("nakl"), QStringLiteral("point2_number"), refused);
    struct Case {
        const char* procedure;
        // The tools differ in their parameters, as SumRepeatRecord also takes a flag, so each is
        // wrapped to take the document alone.
        std::function<void(int)> run;
    };
    const Case cases[] = {
        {"SumRepeatRecord", [&](int doc) { SumRepeatRecord(ctx(), doc, false); }},
        {"ClearEqual", [&](int doc) { ClearEqual(ctx(), doc); }},
        {"AddAllReestrRecords", [&](int doc) { AddAllReestrRecords(ctx(), doc); }},
        {"CorrectInputRests", [&](int doc) { CorrectInputRests(ctx(), doc); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        const int doc = document(DocType::Correction, {{QStringLiteral("point2_number"), refused}, {QStringLiteral("sum_rozn"), 999}});
        // Two lines of batch 1 (merged by the first tool), one that changes nothing (deleted by
        // the second), batch 2 missing (added by the third), rests to take (the fourth).
        line(doc, m_nails, 3, 5, {{QStringLiteral("reestr_number"), m_b1}, {QStringLiteral("kol_after"), 1}, {QStringLiteral("new_rest"), 2}});
        line(doc, m_nails, 4, 5, {{QStringLiteral("reestr_number"), m_b1}, {QStringLiteral("kol_after"), 4}, {QStringLiteral("new_rest"), 0}});
        const QStringList before = lines(doc, m_act);
        EXPECT_TRUE(raisesIn(QString::fromLatin1(c.procedure), [&] { c.run(doc); }));
        // The lines can match only if the tool's changes to them are undone along with the refused
        // header update.
        EXPECT_TEXTS(lines(doc, m_act), before);
    }
}

// TEST_P bodies run only once their suite is instantiated with parameters, which is what this line
// is for.
ORV_ON_BOTH_ENGINES(ActLineToolsTest);

} // namespace
