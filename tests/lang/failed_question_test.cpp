#include "lang/message_ids.h"
#include "posting/waybills/receipt_approval.h"
#include "session/posting_transaction.h"
#include "support/posting_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

using FailedQuestionTest = PostingTest;

// The question of an approval (a document without a number: approve it anyway?) whose box
// cannot be shown reads as Cancel: the approval is refused and nothing is written.
TEST_P(FailedQuestionTest, AQuestionWhoseBoxFailsRefusesTheApprovalAndWritesNothing)
{
    const int doc = document(DocType::PurchaseInvoice, {{QStringLiteral("doc_number"), QString()}});
    line(doc, goods(QStringLiteral("Nails")), 3, 10);
    const Snapshot before = snap();
    ui().failingBoxes = 1;

    const ApprovalRequest request{doc, m_user, true, false};
    EXPECT_FALSE(RunPostingTransaction(ctx(), QStringLiteral("NaklPrihodUtv"), [&] { return NaklPrihodUtv(ctx(), request); }));

    EXPECT_EQ(snapshotDiff(before, snap()), QStringList());
    EXPECT_TRUE(ui().messages.isEmpty());
    const QString report = reportText();
    EXPECT_EQ(report.count(QStringLiteral("Report Created")), 1) << report.toStdString();
    EXPECT_TRUE(reported(QStringLiteral("ShowMessage"))) << report.toStdString();
}

ORV_ON_BOTH_ENGINES(FailedQuestionTest);

} // namespace
