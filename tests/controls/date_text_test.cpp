/*
 * Checks the conversion between dates and day serials, the text shown for a serial, and the
 * reading of typed dates. The locale is handed to each text call, so the expected strings do not
 * depend on the machine's settings.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "locale_scope.h"
#include "orvfield/date_serial.h"
#include "orvfield/date_text.h"

namespace {

TEST(DateSerial, CountsDaysFromTheEpoch)
{
    EXPECT_EQ(date_serial::fromDate(QDate(1899, 12, 30)), 0);
    EXPECT_EQ(date_serial::fromDate(QDate(1900, 1, 1)), 2);
    EXPECT_EQ(date_serial::fromDate(QDate(2024, 3, 15)), 45366);
    // toDate drops the fraction; toDateTime turns it into time of day, 0.75 * 24 = 18 hours.
    EXPECT_EQ(date_serial::toDate(45366.75), QDate(2024, 3, 15));
    EXPECT_EQ(date_serial::toDateTime(45366.75), QDateTime(QDate(2024, 3, 15), QTime(18, 0)));
    // Before the epoch the fraction still counts forward from midnight.
    EXPECT_EQ(date_serial::toDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    // The way back must subtract the time from the negative day: -1 - 0.25 = -1.25, not -0.75.
    EXPECT_DOUBLE_EQ(date_serial::fromDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    // A serial too large for a date gives an invalid one.
    EXPECT_FALSE(date_serial::toDate(1e12).isValid());
}

TEST(DateText, ShowsTheGeneralDate)
{
    const QLocale us = LocaleScope::usEnglish();
    // A whole serial shows the date alone, a fraction adds the time, and a serial on day 0 shows
    // just the time.
    EXPECT_EQ(date_text::generalText(45366, us), QStringLiteral("3/15/2024"));
    EXPECT_EQ(date_text::generalText(45366.5, us), QStringLiteral("3/15/2024 12:00:00 PM"));
    EXPECT_EQ(date_text::generalText(0.25, us), QStringLiteral("6:00:00 AM"));
    EXPECT_EQ(date_text::generalText(45366, LocaleScope::russian()), QStringLiteral("15.03.2024"));
}

struct ReadCase
{
    const char* text;
    QDate expected; // invalid: no date
};
// GoogleTest finds this printer through the argument's namespace, so it must stay beside ReadCase.
inline void PrintTo(const ReadCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }


class ReadDateTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadDateTest, ReadsTheDatePart)
{
    const ReadCase& c = GetParam();
    const auto date = date_text::readDate(QString::fromUtf8(c.text), LocaleScope::usEnglish());
    // A refused text has no value, so it is compared as an invalid date.
    EXPECT_EQ(date.value_or(QDate()), c.expected) << c.text;
}

// Two-digit years fall in either century: 24 reads as 2024 but 45 as 1945. A time after the date
// is ignored, and "0" is not taken as a serial.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadDateTest,
    ::testing::Values(ReadCase{"3/15/2024", QDate(2024, 3, 15)}, ReadCase{" 03/05/2024 ", QDate(2024, 3, 5)},
                      ReadCase{"3/15/24", QDate(2024, 3, 15)}, ReadCase{"3/15/45", QDate(1945, 3, 15)},
                      ReadCase{"3/15/2024 10:30:00 AM", QDate(2024, 3, 15)},
                      ReadCase{"2024-03-15", QDate(2024, 3, 15)},
                      ReadCase{"2/29/2023", QDate()}, ReadCase{"abc", QDate()}, ReadCase{"", QDate()},
                      ReadCase{"0", QDate()}));

TEST(ReadDate, TakesADayAndMonthInTheCurrentYear)
{
    EXPECT_EQ(date_text::readDate(QStringLiteral("15.03"), LocaleScope::russian()),
              QDate(QDate::currentDate().year(), 3, 15));
    EXPECT_EQ(date_text::readDate(QStringLiteral("15.03.2024"), LocaleScope::russian()), QDate(2024, 3, 15));
}

} // namespace
