/*
 * Checks the small readers of settings: time of the date change, currency words, number format,
 * client rates, firm name, view period and the start of the document view. Each test reads a
 * default, stores a value as a global or a local parameter, and reads again through the same
 * function, so a stored value must take effect without a restart. Where a value of the wrong kind
 * is stored, the reader raises under its own name. One reader, current_cli_kurs, also writes to
 * the database.
 */
#include "common/partners/client_transportation.h"
#include "common/settings/currency.h"
#include "common/settings/date_change.h"
#include "common/settings/document_sequence.h"
#include "common/settings/document_view.h"
#include "common/settings/firm_name.h"
#include "common/settings/number_format.h"
#include "common/settings/report_view_settings.h"
#include "db/value.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "support/lookup_fixture.h"
#include "support/raises.h"
#include "workstation/local_params.h"

#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

class ParametersTest : public LookupTest {
protected:
    QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }
};

TEST(TimeOfDateChangeDefault, IsTheUtcHourAtWhichTheLocalDateChanges)
{
    struct Case {
        int bias;
        double hours;
    };
    // The bias is in minutes to add to local time to get UTC, so local midnight falls at 24 + bias
    // / 60 hours UTC: -120 gives 22, and 300 gives 29, past the end of the day. Half hours go to
    // the even hour: -330 is 18.5 and gives 18, -270 is 19.5 and gives 20, -210 is 20.5 and gives
    // 20. The result is a fraction of a day.
    const Case cases[] = {{-120, 22}, {300, 29}, {-330, 18}, {0, 24}, {-270, 20}, {-210, 20}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(timeOfDateChangeDefault(c.bias), c.hours / 24.0) << c.bias;
}

TEST_P(ParametersTest, TimeOfDateChangeIsTheStoredValueOrTheWorkstationsDefault)
{
    // The expected value is computed from the bias of the machine the test runs on, so it holds in
    // any time zone.
    EXPECT_DOUBLE_EQ(TimeOfDateChange(ctx()), timeOfDateChangeDefault(TimeZoneBias()));
    param(QStringLiteral("TimeOfDateChange"), 3, 0.875);
    EXPECT_DOUBLE_EQ(TimeOfDateChange(ctx()), 0.875);
}

TEST_P(ParametersTest, PlainReadersGiveTheirDefaultsAndTheStoredValues)
{
    EXPECT_TRUE(DocumentSequenceCheck(ctx()));
    // None stored: the main currency's words in the interface language (English here).
    EXPECT_EQ(MoneyName(ctx()), QStringLiteral("rub."));
    EXPECT_EQ(CentName(ctx()), QStringLiteral("kop."));
    EXPECT_EQ(Val_P(ctx()), 0);
    param(QStringLiteral("DocumentSequenceCheck"), 1, false);
    param(QStringLiteral("money_name"), 0, QStringLiteral("грн."));
    param(QStringLiteral("val_p"), 1, true);
    EXPECT_FALSE(DocumentSequenceCheck(ctx()));
    EXPECT_EQ(MoneyName(ctx()), QStringLiteral("грн."));
    // On is -1, not 1: a caller that compares the result with 1 would miss it.
    EXPECT_EQ(Val_P(ctx()), -1);
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(ParametersTest, DecimalSeparatorAndPercentTextsFollowTheWorkstationsNumberFormat)
{
    EXPECT_EQ(CelDrob(ctx()), QStringLiteral("."));
    // The separator is taken from the context's locale at each call, so the change shows at once.
    // The cases below rely on the comma.
    ctx().setSystemLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(CelDrob(ctx()), QStringLiteral(","));

    struct Case {
        const char* text;
        QVariant expected;
    };
    // Spaces around the text and before the sign are ignored, and a percentage is divided by 100:
    // 7,5 % is 0.075. An empty text is 0, but a percent sign without a number is not. Bad input
    // comes back as the text "Error" rather than as a raise.
    const Case cases[] = {
        {"", 0.0},
        {"  7,5 %  ", 0.075},
        {"12", 12.0},
        {"-3,25", -3.25},
        {"%", QStringLiteral("Error")},
        {"abc", QStringLiteral("Error")},
        {"5 %%", QStringLiteral("Error")},
    };
    for (const Case& c : cases) {
        const QVariant v = ValOrPercent(ctx(), QString::fromUtf8(c.text));
        if (c.expected.typeId() == QMetaType::QString) {
            EXPECT_EQ(v, c.expected) << c.text;
        } else {
            // The type is checked first because the text "Error" converts to 0.0 and would pass
            // for the empty input.
            ASSERT_EQ(v.typeId(), QMetaType::Double) << c.text;
            EXPECT_DOUBLE_EQ(v.toDouble(), c.expected.toDouble()) << c.text;
        }
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(ParametersTest, ClientRateGivesAClientWithoutOneTheCurrentRate)
{
    param(QStringLiteral("current_kurs"), 3, 41.5);
    const int noRate = add(QStringLiteral("point"), QStringLiteral("point_number"), {{QStringLiteral("post"), 1}, {QStringLiteral("client_kurs"), 0.0}});
    const int nullRate = add(QStringLiteral("point"), QStringLiteral("point_number"), {{QStringLiteral("post"), 1}, {QStringLiteral("client_kurs"), nullValue()}});
    const int own = add(QStringLiteral("point"), QStringLiteral("point_number"), {{QStringLiteral("post"), 1}, {QStringLiteral("client_kurs"), 39.0}, {QStringLiteral("transport_pr"), 2.5}});

    // The client has a rate of 39, but it is ignored until use_cli_kurs is switched on.
    EXPECT_DOUBLE_EQ(current_cli_kurs(ctx(), own), 41.5);   // client rates are off
    param(QStringLiteral("use_cli_kurs"), 1, true);
    EXPECT_DOUBLE_EQ(current_cli_kurs(ctx(), own), 39.0);
    EXPECT_DOUBLE_EQ(current_cli_kurs(ctx(), 9999), 41.5);
    // A rate of 0 and a null both mean "none". Reading such a client also stores the current rate
    // on its card, which the second check confirms, so this reader must not be taken for a plain
    // query.
    for (int client : {noRate, nullRate}) {
        EXPECT_DOUBLE_EQ(current_cli_kurs(ctx(), client), 41.5);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select client_kurs from point where point_number=?"), {client}).toDouble(), 41.5);
    }
    EXPECT_DOUBLE_EQ(getClientTransportationPercent(ctx(), own), 2.5);
    EXPECT_DOUBLE_EQ(getClientTransportationPercent(ctx(), noRate), 0);
    EXPECT_DOUBLE_EQ(getClientTransportationPercent(ctx(), 9999), 0);
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(ParametersTest, FirmNameAndViewPeriodHaveDefaults)
{
    // The firm's name is empty until the firm is entered, as Settings shows it.
    EXPECT_EQ(NameFirm(ctx()), QString());
    param(QStringLiteral("name_firm"), 0, QStringLiteral("Acme"));
    EXPECT_EQ(NameFirm(ctx()), QStringLiteral("Acme"));

    EXPECT_EQ(DateViewPeriod(ctx()), 2000);
    struct Case {
        QVariant stored;
        int days;
    };
    // Fractions are rounded to whole days with halves going to the even number: 30.5 gives 30 but
    // 31.5 gives 32.
    const Case cases[] = {{30, 30}, {30.5, 30}, {31.5, 32}, {30.6, 31}};
    for (const Case& c : cases) {
        SetLocalParam(ctx(), QStringLiteral("view_period"), c.stored);
        EXPECT_EQ(DateViewPeriod(ctx()), c.days) << c.stored.toString().toStdString();
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(ParametersTest, DocumentViewStartsIn1980UnlessSetAndClampsEarlierDates)
{
    EXPECT_EQ(StartDocumentView(ctx()), day(1980, 1, 1));
    // The limit returns the later of the given date and the start of the view; a date equal to the
    // start stays as it is.
    EXPECT_EQ(StartDocumentViewLimit(ctx(), day(1979, 12, 31)), day(1980, 1, 1));
    EXPECT_EQ(StartDocumentViewLimit(ctx(), day(1980, 1, 1)), day(1980, 1, 1));
    EXPECT_EQ(StartDocumentViewLimit(ctx(), day(2001, 2, 3)), day(2001, 2, 3));

    // With the start moved to 2100, a date in 2024 is lifted to it just as 1979 was lifted to
    // 1980.
    SetORVParam(ctx(), QStringLiteral("StartDocumentView"), 3, day(2100, 1, 1));
    EXPECT_EQ(StartDocumentView(ctx()), day(2100, 1, 1));
    EXPECT_EQ(StartDocumentViewLimit(ctx(), day(2024, 6, 1)), day(2100, 1, 1));
    EXPECT_EQ(ActiveDate(ctx()), QDate(2100, 1, 1));   // the business date reads the same start
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(ParametersTest, TheReportPreviewsTableOfContentsSwitch)
{
    EXPECT_FALSE(TOCShow(ctx()));
    SetLocalParam(ctx(), QStringLiteral("TOCVisible"), true);
    EXPECT_TRUE(TOCShow(ctx()));
}

TEST_P(ParametersTest, AStoredValueOfTheWrongKindRaisesNamingTheReader)
{
    // Texts are stored under names whose readers expect a switch or a number. The last is a local
    // parameter, so both stores are covered.
    param(QStringLiteral("val_p"), 0, QStringLiteral("many"));
    param(QStringLiteral("TimeOfDateChange"), 0, QStringLiteral("soon"));
    SetLocalParam(ctx(), QStringLiteral("view_period"), QStringLiteral("long"));
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"Val_P", [&] { Val_P(ctx()); }},
        {"TimeOfDateChange", [&] { TimeOfDateChange(ctx()); }},
        {"DateViewPeriod", [&] { DateViewPeriod(ctx()); }},
    };
    for (const auto& [procedure, call] : cases)
        EXPECT_TRUE(raisesIn(QLatin1String(procedure), call)) << procedure;
    // A failed reading goes to the caller as a raise; the reader itself shows no message and
    // writes nothing to the report.
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_TRUE(reportText().isEmpty());
}

ORV_ON_BOTH_ENGINES(ParametersTest);

} // namespace
