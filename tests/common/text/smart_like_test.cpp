/*
 * Checks that smart_like wraps a text in asterisks when it holds none, even an empty one, and
 * otherwise returns it unchanged.
 */
#include "common/text/smart_like.h"

#include <QPair>
#include <gtest/gtest.h>

using namespace orv;

namespace {

TEST(SmartLike, WrapsATextWithoutAsteriskInAsterisks)
{
    const QPair<QString, QString> cases[] = {
        {QStringLiteral("abc"), QStringLiteral("*abc*")},
        {QStringLiteral("a*c"), QStringLiteral("a*c")},
        {QStringLiteral("abc*"), QStringLiteral("abc*")},
        {QString(), QStringLiteral("**")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(smart_like(c.first), c.second) << c.first.toStdString();
}

} // namespace
