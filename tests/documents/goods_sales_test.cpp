/*
 * Checks the net sales of one item over a period, as a quantity and as a value, for one
 * department, a client group or all departments. The set-up writes stock moves on both sides of
 * each limit that matters: period, kind of document, department and item. The tests then ask for
 * totals by scope and compare them with sums worked out by hand.
 */
#include "documents/documents_fixture.h"
#include "documents/goods_sales.h"
#include "lang/message_ids.h"

using namespace orv;
using namespace orv::test;

namespace {

// Tea sold at three departments: the store and the branch in client group 7, the far shop in
// group 8. The period is the 10th to the 20th of March.
class GoodsSalesTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(QStringLiteral("update point set cli_group_number=7 where point_number=?"), {m_department});
        m_branch = department(QStringLiteral("Branch"));
        db().execute(QStringLiteral("update point set cli_group_number=7 where point_number=?"), {m_branch});
        m_far = department(QStringLiteral("Far"));
        db().execute(QStringLiteral("update point set cli_group_number=8 where point_number=?"), {m_far});
        m_tea = goods(QStringLiteral("Tea"));
        // The department is given on the batch, not on the moves, so each department needs a batch
        // of its own.
        const int store = batch(m_tea, 0, 1, 1);
        const int branch = batch(m_tea, 0, 1, 1, {{QStringLiteral("point_number"), m_branch}});
        const int far = batch(m_tea, 0, 1, 1, {{QStringLiteral("point_number"), m_far}});
        const int other = batch(goods(QStringLiteral("Coffee")), 0, 1, 1);
        // The moves that must not count have large quantities (30, 100, 50 and 1000), so one
        // slipping into a total is easy to recognise.
        move(store, DocType::SalesInvoice, 5, 2, day(2024, 3, 10));
        move(store, DocType::ReturnReport, 1, 2, day(2024, 3, 12, 9));
        move(store, DocType::TransferIssue, 3, 2, day(2024, 3, 11));
        move(store, DocType::PurchaseInvoice, 30, 2, day(2024, 3, 11));
        // Late on the last day: it counts.
        move(store, DocType::SalesInvoice, 2, 2, day(2024, 3, 20, 23, 30));
        move(store, DocType::SalesInvoice, 100, 2, day(2024, 3, 21));
        move(store, DocType::SalesInvoice, 50, 2, day(2024, 3, 9, 23, 59));
        move(branch, DocType::SalesInvoice, 4, 3, day(2024, 3, 15));
        move(far, DocType::SalesInvoice, 7, 1, day(2024, 3, 15));
        move(other, DocType::SalesInvoice, 1000, 1, day(2024, 3, 15));
    }
    // Returns are passed with a positive quantity too; it is the document type that makes them
    // lower the total.
    void move(int reestr, DocType type, double kol, double cenaOpt, const QDateTime& when)
    {
        addMove({{QStringLiteral("reestr_number"), reestr},
                 {QStringLiteral("nakl_type"), code(type)},
                 {QStringLiteral("kol"), kol},
                 {QStringLiteral("cena_opt"), cenaOpt},
                 {QStringLiteral("date_move"), when}});
    }
    // An item number of 0 stands for tea. The period is passed as plain dates, without times.
    double sales(const SalesScope& scope, bool values, int tovar = 0)
    {
        return GetTovarSales(ctx(), tovar ? tovar : m_tea, scope, QDate(2024, 3, 10), QDate(2024, 3, 20), values);
    }
    int m_branch = 0, m_far = 0, m_tea = 0;
};

TEST_P(GoodsSalesTest, SalesNetOfReturnsByScope)
{
    struct Case {
        const char* what;
        SalesScope scope;
        double quantity;
        double value;
    };
    // Values are quantity times cena_opt: the store has 6 x 2 = 12, the branch 4 x 3 = 12 and the
    // far shop 7 x 1 = 7, together 31. The store's 3 transferred make 9 and 18. A group takes
    // precedence over the department given with it: group 7 is store and branch, 6 + 4 = 10, and
    // the transfers stay out although asked for.
    const Case cases[] = {
        // Store 5 - 1 + 2, branch 4, far 7; transfers only count at one department.
        {"all departments", {0, 0, true}, 17, 31},
        {"the store", {m_department, 0, false}, 6, 12},
        {"the store with transfers", {m_department, 0, true}, 9, 18},
        {"group 7 over the store", {m_department, 7, true}, 10, 24},
        {"group 8", {0, 8, false}, 7, 7},
        {"a department that sold nothing", {department(QStringLiteral("Empty")), 0, false}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(sales(c.scope, false), c.quantity);
        EXPECT_DOUBLE_EQ(sales(c.scope, true), c.value);
    }
    // A department without sales is an ordinary zero and brings no message.
    EXPECT_TRUE(ui().numbers().isEmpty());
}

TEST_P(GoodsSalesTest, ReturnsAboveSalesGiveANegativeFigureAndAMissingItemIsNamed)
{
    // A second batch of the same item at the store: the total runs over both batches, 6 - 20 =
    // -14, and is not cut off at zero.
    move(batch(m_tea, 0, 1, 1), DocType::ReturnReport, 20, 1, day(2024, 3, 14));
    EXPECT_DOUBLE_EQ(sales({m_department, 0, false}, false), -14);
    EXPECT_DOUBLE_EQ(sales({}, false, 987654), 0);
    // Only the unknown item is reported; the negative total before it passes without a message.
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::GoodsCardToUpdateNotFound});
    EXPECT_EQ(ui().messages.front().params.value(0), QStringLiteral("987654"));
}

ORV_ON_BOTH_ENGINES(GoodsSalesTest);

} // namespace
