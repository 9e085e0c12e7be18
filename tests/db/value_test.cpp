#include "db/value.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace orv;

TEST(NzValue, NullAndEmptyGiveTheDefaultOtherValuesPassThrough)
{
    EXPECT_EQ(NzValue(nullValue(), 0).toInt(), 0);
    EXPECT_EQ(NzValue(QVariant(), -1).toInt(), -1);
    // A Null read from a typed column is Null as well.
    EXPECT_EQ(NzValue(QVariant(QMetaType(QMetaType::QString)), "d").toString(), "d");
    EXPECT_EQ(NzValue(QVariant(QMetaType(QMetaType::QDateTime)), 5).toInt(), 5);
    // Values that merely look like nothing are values.
    EXPECT_EQ(NzValue(QString(""), "x").toString(), "");
    EXPECT_EQ(NzValue(false, true).toBool(), false);
    EXPECT_EQ(NzValue(0, 7).toInt(), 0);
}
