/*
 * Pins down rounding to a number of steps per unit and the amount comparisons that go with it.
 * Tables of values cover halves, negative numbers and sums such as 0.1 + 0.2 that miss their
 * decimal value as doubles. A scale or a value that cannot be rounded must raise from corr_op and
 * leave no message in the scripted UI.
 */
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
    // Declared before ws, which takes its path from it: members are built in this order and
    // destroyed in reverse, so the directory outlives the workstation's databases.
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
    // The scale is the number of steps in one unit: 0.125 at scale 4 is 0.5 steps, which goes away
    // from zero to 1 step, so 0.25.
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

// A zero would read as "nothing left" or "no difference" to the caller: a scale that cannot
// round raises instead.
TEST_F(RoundingTest, ANonPositiveScaleRaises)
{
    for (int scale : {0, -1})
        EXPECT_TRUE(raisesIn(QStringLiteral("corr_op"), [&] { corr_op(ctx, 2.5, scale); })) << scale;
    EXPECT_TRUE(ui.messages.isEmpty());
}

// Compared by rounding, never as exact doubles.
TEST_F(RoundingTest, AmountsAreComparedByRounding)
{
    struct Case {
        double a, b;
        bool same, above;
    };
    // A difference of 6E-10 counts and one of 4E-10 does not. aboveAmount is one-sided: 2 is not
    // above 2.0000000006, yet the two are not the same either.
    const Case cases[] = {
        {0.1 + 0.2, 0.3, true, false},
        {1.0 - 0.9, 0.1, true, false},
        {0.3 - 0.1 - 0.2, 0, true, false},
        {2.0000000006, 2, false, true},
        {2, 2.0000000006, false, false},
        {-0.0000000004, 0, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sameAmount(ctx, c.a, c.b), c.same) << c.a << " " << c.b;
        EXPECT_EQ(aboveAmount(ctx, c.a, c.b), c.above) << c.a << " " << c.b;
    }
}

TEST_F(RoundingTest, AValueTooLargeToScaleRaises)
{
    // The largest double times 1E9 overflows to infinity, so there is no rounded value to return.
    EXPECT_TRUE(raisesIn(QStringLiteral("corr_op"), [&] { corr_op(ctx, std::numeric_limits<double>::max(), 1000000000); }));
    EXPECT_TRUE(ui.messages.isEmpty());
}

} // namespace
