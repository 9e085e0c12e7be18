/*
 * Checks the cash balance RestKassaSQL works out up to a given moment, in either currency and
 * under the local current_filter table. The test adds documents that count or are left out for one
 * reason each, then filter rows that pile up from call to call.
 */
#include <gtest/gtest.h>

#include "reports/rest_kassa_sql.h"
#include "support/main_schema_fixture.h"

namespace orv::test {
namespace {

class RestKassaSql : public MainSchemaTest {
protected:
    // A received document adds its sum and any other subtracts it. The currency flag picks both
    // the sum column and r_dol; approval is at noon, before the 23:59:59 asked for.
    void cash(int point, int type, int received, double sum, bool second, const QDate& date, bool approved = true)
    {
        addRow(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
               {{QStringLiteral("nakl_type"), type}, {QStringLiteral("point1_number"), point}, {QStringLiteral("rash_prih"), received},
                {second ? QStringLiteral("sum_dol") : QStringLiteral("sum_rozn"), sum}, {QStringLiteral("r_dol"), second ? 1 : 0},
                {QStringLiteral("utv"), approved ? 1 : 0}, {QStringLiteral("date_utv"), QDateTime(date, QTime(12, 0))}});
    }
    // An exclude of 1 leaves the matching departments out, 0 keeps only those.
    void filter(int kind, const QString& value, int exclude)
    {
        ctx().local(LocalDatabase::Filter).execute(QStringLiteral("insert into current_filter (field_name, field_value, incl_excl) values (?, ?, ?)"),
                                                   {kind, value, exclude});
    }
};

TEST_P(RestKassaSql, TheBalanceAtTheDateUnderTheWorkingFilter)
{
    const int main = addDepartment(QStringLiteral("O'Brien cash"));
    const int other = addDepartment(QStringLiteral("Shop 2"));
    const QDate day(2026, 5, 10);
    cash(main, 7, 1, 100, false, day.addDays(-3));
    cash(main, 8, 0, 30, false, day);
    cash(main, 11, 1, 5, false, day.addDays(-1));
    cash(main, 7, 1, 1000, false, day.addDays(1));            // after the date
    cash(main, 7, 1, 1000, false, day, false);                // not approved
    cash(main, 2, 1, 1000, false, day);                       // not a cash document
    cash(main, 7, 1, 12, true, day);                          // second currency
    cash(other, 7, 1, 50, false, day);
    const QDateTime at(day, QTime(23, 59, 59));

    // 100 - 30 + 5 in the main department and 50 in the other make 125.
    EXPECT_DOUBLE_EQ(RestKassaSQL(ctx(), at, false), 125);
    EXPECT_DOUBLE_EQ(RestKassaSQL(ctx(), at, true), 12);
    filter(0, QStringLiteral("Shop 2"), 1);
    EXPECT_DOUBLE_EQ(RestKassaSQL(ctx(), at, false), 75);
    // The value is a pattern matched without regard to case, and its apostrophe must not break the
    // statement.
    filter(0, QStringLiteral("o'brien%"), 0);
    EXPECT_DOUBLE_EQ(RestKassaSQL(ctx(), at, false), 75);
    filter(0, QStringLiteral("Nobody"), 1);
    // With no document that early the balance is 0.
    EXPECT_DOUBLE_EQ(RestKassaSQL(ctx(), QDateTime(day.addYears(-1), QTime(0, 0)), false), 0);
    EXPECT_TRUE(ui().messages.isEmpty());
}

ORV_ON_BOTH_ENGINES(RestKassaSql);

} // namespace
} // namespace orv::test
