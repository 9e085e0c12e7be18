#include "cash/department_accounts.h"

#include <gtest/gtest.h>

namespace orv::test {
namespace {

// A rest is read with the user's decimal separator (a point is always read too), never half:
// what does not read whole as a number gives none, an empty box 0. What the card shows of a
// stored rest reads back as the same number.
TEST(DepartmentAccountRest, IsReadWithTheUsersSeparatorOrRefused)
{
    const QLocale comma(QLocale::Russian, QLocale::Russia);
    const QLocale point = QLocale::c();
    struct Case {
        const char* text;
        const QLocale* locale;
        std::optional<double> rest;
    };
    const Case cases[] = {
        {"12,5", &comma, 12.5}, {"12.5", &comma, 12.5},     {"12.5", &point, 12.5},   {"12,5", &point, std::nullopt},
        {"", &comma, 0.0},      {"  -3 ", &comma, -3.0},    {"12,5x", &comma, std::nullopt}, {"1e3", &point, 1000.0},
        {"abc", &point, std::nullopt}, {"1,000.5", &point, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(restOfText(QLatin1String(c.text), *c.locale), c.rest) << c.text << " " << c.locale->name().toStdString();
    for (const double v : {12.5, 0.1 + 0.2, -7.0, 1234567.891, 0.0})
        for (const QLocale* l : {&comma, &point})
            EXPECT_EQ(restOfText(textOfRest(v, *l), *l), v) << v;
    EXPECT_EQ(textOfRest(12.5, comma), QStringLiteral("12,5"));
}

} // namespace
} // namespace orv::test
