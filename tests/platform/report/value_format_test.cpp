/*
 * Checks formatValue against a table of value, pattern, locale and expected text. The pattern
 * fixes the layout and the locale supplies separators and month names, so several patterns appear
 * under two locales.
 */
#include <QDateTime>
#include <gtest/gtest.h>

#include "platform/report/value_format.h"

namespace orv::report {
namespace {

TEST(ValueFormat, NumbersAndDatesThroughTheReportsPatterns)
{
    const QLocale c = QLocale::c();
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    // Day, month, hour, minute and second all differ, so swapped parts show, and all but the hour
    // need a leading zero when two digits are asked for.
    const QDateTime date(QDate(2024, 1, 5), QTime(14, 7, 9));
    struct Case {
        QVariant value;
        const char* format;
        QLocale locale;
        QString text;
    };
    // 0.125 is exact in binary and so a true half; rounding to even would give 0.12. In "0;(0)"
    // the second section replaces the minus sign, and a slash in a date becomes the locale's
    // separator. An empty value gives empty text whatever the pattern.
    const QList<Case> cases = {
        {1234567.891, "#,##0.00", c, "1,234,567.89"},
        {1234.5, "#,##0.00", ru, QStringLiteral("1\u00a0234,50")},
        {-1234.5, "#,##0.00", c, "-1,234.50"},
        {-0.001, "0.00", c, "0.00"},             // rounds to zero: no sign
        {0.125, "0.00", c, "0.13"},              // halves away from zero
        {-0.125, "0.00", c, "-0.13"},
        {7, "00", c, "07"},
        {5, "#", c, "5"},
        {0.5, "#.##", c, ".5"},
        {0.25, "0%", c, "25%"},
        {-3, "0;(0)", c, "(3)"},
        {0, "0.00;-0.00;\"nil\"", c, "nil"},
        {12.5, "\"Sum: \"0.0", c, "Sum: 12.5"},
        {QStringLiteral("1234.5"), "#,##0.00", c, "1,234.50"},   // a text that reads as a number
        {QStringLiteral("abc"), "#,##0.00", c, "abc"},
        {12.5, "Standard", c, "12.50"},
        {QVariant(), "#,##0.00", c, ""},
        {2.5, "", ru, "2,5"},
        {-42, "", c, "-42"},
        {date, "dd/mm/yyyy", c, "05/01/2024"},
        {date, "dd/mm/yyyy", ru, "05.01.2024"},
        {date, "d mmmm yyyy", c, "5 January 2024"},
        {date, "dd mmmm yyyy", ru, QStringLiteral("05 января 2024")},
        {date, "dd.mm.yy hh:nn:ss", c, "05.01.24 14:07:09"},
        {date, "ddd mmm", c, "Fri Jan"},
        {true, "Yes/No", c, "Yes"},
        {0, "True/False", c, "False"},
    };
    for (const Case& t : cases)
        EXPECT_EQ(formatValue(t.value, QLatin1String(t.format), t.locale).toStdString(), t.text.toStdString())
            << t.value.toString().toStdString() << " with " << t.format;
}

} // namespace
} // namespace orv::report
