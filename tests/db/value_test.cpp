#include "db/cell.h"
#include "db/value.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>
#include <ctime>
#include <thread>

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

namespace {
// Two dates that no use of them tells apart.
bool alike(const QDateTime& read, const QDateTime& built)
{
    return read == built && read.isValid() == built.isValid() && read.timeSpec() == built.timeSpec() && read.date() == built.date()
           && read.time() == built.time() && read.offsetFromUtc() == built.offsetFromUtc() && read.isDaylightTime() == built.isDaylightTime()
           && read.toMSecsSinceEpoch() == built.toMSecsSinceEpoch() && read.toString(Qt::ISODateWithMs) == built.toString(Qt::ISODateWithMs)
           && read.addSecs(3600) == built.addSecs(3600) && read.toUTC() == built.toUTC();
}
} // namespace

// The stored date form read into a cell's date: what QDate and QTime make of the same text, and
// no date for a text that is none (a day the month lacks, year 0, a broken time).
TEST(StoredDateText, ReadsAsQDateAndQTimeWouldAndRefusesWhatIsNoDate)
{
    struct Case {
        const char* text;
        bool date;
    } cases[] = {
        {"2024-02-29 23:59:59", true}, {"2023-02-29", false},         {"1900-02-29", false},          {"2000-02-29 00:00:00", true},
        {"0001-01-01", true},          {"9999-12-31 12:00:00", true}, {"0000-06-15", false},          {"1899-12-30 00:00:00", true},
        {"2015-04-31", false},         {"2015-13-01", false},         {"2015-00-10", false},          {"2015-01-01T08:30:00", true},
        {"2015-01-01 24:00:00", false}, {"2015-01-01 08:30:00.25", true}, {"2015-01-01 08:30", false}, {"15-01-01", false},
        // A byte that is no digit, below '0' or above '9', anywhere a digit belongs.
        {"2O15-01-01", false},         {"2015-0/-01", false},         {"2015-01-0:", false},          {"2015-01-01 08:3/:00", false},
        {"2015-01-01 0\xd9:30:00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QByteArray text(c.text);
        qint64 packed = 0;
        ASSERT_EQ(parseDateText(text.constData(), text.size(), &packed), c.date);
        if (!c.date)
            continue;
        const QDate day = QDate::fromString(QString::fromLatin1(text.left(10)), Qt::ISODate);
        const QTime time = text.size() > 10 ? QTime::fromString(QString::fromLatin1(text.mid(11)), Qt::ISODateWithMs) : QTime(0, 0);
        EXPECT_TRUE(alike(unpackDate(packed), QDateTime(day, time)));
    }
}

// A stored date reads as the local date QDateTime builds from the same fields, also across the
// changes to and from summer time (the times a change skips and the hour it repeats included),
// in a zone that has them; read on a thread of its own, so that it starts with nothing learnt.
TEST(StoredDateText, ReadsAsTheLocalDateAcrossChangesOfOffset)
{
    // Named as the zone database names it, which both the C library and Qt's zones read (Qt
    // knows no zone by a path).
    const char* zone = "Europe/Berlin";
    if (!QFile::exists(QStringLiteral("/usr/share/zoneinfo/") + QString::fromLatin1(zone)))
        GTEST_SKIP() << "no zone with summer time installed";
    const QByteArray before = qgetenv("TZ");
    qputenv("TZ", zone);
    tzset();
    int differing = 0;
    std::thread reader([&] {
        const QDate first(2020, 1, 1);
        for (int day = 0; day < 800; ++day) {
            for (int minutes = 0; minutes < 24 * 60; minutes += 30) {
                const QDate date = first.addDays(day);
                const QTime time = QTime(0, 0).addSecs(minutes * 60);
                const QDateTime read = unpackDate(packDate(int(date.toJulianDay()), time.msecsSinceStartOfDay()));
                const QDateTime built(date, time);
                if (!alike(read, built))
                    ++differing;
            }
        }
    });
    reader.join();
    if (before.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", before);
    tzset();
    EXPECT_EQ(differing, 0);
}
