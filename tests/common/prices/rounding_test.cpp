#include "common/prices/rounding.h"

#include "lang/message_ids.h"
#include "support/db_fixture.h"
#include "support/raises.h"

#include <QTemporaryDir>
#include <limits>

using namespace orv;
using namespace orv::test;

namespace {

// A workstation with its local databases and no main database: rounding reads nothing.
class RoundingTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TestWorkstation ws{dir.path() + QStringLiteral("/ws"), QString()};
    ScriptedUiHost& ui = ws.ui;
    Context& ctx = *ws.ctx;
};

TEST_F(RoundingTest, RoundingIsHalfAwayFromZeroAtTheScale)
{
    struct Case {
        double value;
        int scale;
        double expected;
    };
    const Case cases[] = {
        {2.5, 1, 3},
        {-2.5, 1, -3},
        {2.4999, 1, 2},
        {0.125, 4, 0.25},
        {0.1 + 0.2, 1000000000, 0.3},
        {0.3 - 0.1 - 0.2, 1000000000, 0},
        {-0.0000000006, 1000000000, -0.000000001},
        {1234.5678, 1000, 1234.568},
        {0, 1000, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(corr_op(ctx, c.value, c.scale), c.expected) << c.value << " at " << c.scale;
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(RoundingTest, ANonPositiveScaleShowsItsMessageAndGivesZero)
{
    for (int scale : {0, -1}) {
        ui.clear();
        EXPECT_EQ(corr_op(ctx, 2.5, scale), 0);
        EXPECT_EQ(ui.numbers(), QList<int>{Msg::RoundingScaleNotPositive});
    }
}

TEST_F(RoundingTest, AValueTooLargeToScaleRaises)
{
    EXPECT_TRUE(raisesIn(QStringLiteral("corr_op"), [&] { corr_op(ctx, std::numeric_limits<double>::max(), 1000000000); }));
    EXPECT_TRUE(ui.messages.isEmpty());
}

} // namespace
