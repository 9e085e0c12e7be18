/*
 * Builds a SortKeyColumn over several small columns and checks, for every pair of rows, that
 * comparing their keys agrees with compareValues on the values. compareValues is the reference, so
 * no expected order is spelled out. The pairs run in both directions and include a row with
 * itself, so ties are covered too.
 */
#include "db/recordset_criteria.h"
#include "db/sort_keys.h"
#include "db/value.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Only the sign of compareValues counts here. The result of keys.compare is not reduced this way,
// so it must itself be exactly -1, 0 or 1.
int sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

// Whatever a column holds, its keys order two rows as compareValues orders their values: the
// plain keys of a column of one kind, and the values themselves of a column of mixed kinds.
TEST(SortKeys, EveryPairComparesAsTheValuesThemselves)
{
    const QDateTime noon(QDate(2024, 3, 1), QTime(12, 0));
    const struct {
        const char* name;
        QVariantList values;
    } columns[] = {
        {"numbers", {3, 2.5, -1, QVariant(), 10LL, true, 0, 2.5, nullValue()}},
        {"dates", {QDate(2024, 3, 1), noon, QVariant(), QDateTime(QDate(2023, 1, 1), QTime(0, 0)), QDate(2024, 2, 29), noon}},
        {"texts", {QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("a"), QString(), QStringLiteral("10"), QStringLiteral("9"),
                   QStringLiteral("Ä"), QStringLiteral("ä"), QVariant(), QStringLiteral("яблоко"), QStringLiteral("Яблоко")}},
        {"numbers among texts", {QStringLiteral("10"), 9, QStringLiteral("x"), 2.5, QVariant(), QStringLiteral("2,5")}},
        {"dates among texts", {QStringLiteral("2024-03-01"), QDate(2024, 2, 1), QStringLiteral("01.01.2025"), QStringLiteral("later"), QVariant()}},
        {"an invalid date", {QDate(2024, 3, 1), QVariant(QDate()), QDate(2020, 1, 1), QVariant()}},
        {"nothing", {QVariant(), nullValue(), QVariant()}},
    };
    for (const auto& column : columns) {
        SCOPED_TRACE(column.name);
        const QVariantList& v = column.values;
        // The callback is asked by row index, so row i of the keys stands for v.at(i). In
        // "numbers", rows 1 and 7 both hold 2.5, a tie between two different rows.
        const SortKeyColumn keys(size_t(v.size()), [&](size_t i) { return v.at(int(i)); });
        for (int a = 0; a < v.size(); ++a)
            for (int b = 0; b < v.size(); ++b)
                EXPECT_EQ(keys.compare(size_t(a), size_t(b)), sign(compareValues(v.at(a), v.at(b))))
                    << a << " " << v.at(a).toString().toStdString() << " / " << b << " " << v.at(b).toString().toStdString();
    }
}

} // namespace
