/*
 * Checks what the program settles at start: parameters carried over from an old settings file,
 * colour scheme, help language, ribbon layout names, working mode, remembered department and the
 * business day. The tests that need stored parameters or departments use a database fixture and
 * write with SetLocalParam before they call the function. The others are plain tables of input and
 * expected answer. Defaults are checked before anything is stored, so the order inside those tests
 * matters.
 */
#include "shell/start_up_settings.h"

#include "session/business_date.h"
#include "common/settings/date_change.h"
#include "support/main_schema_fixture.h"
#include "workstation/local_params.h"

#include <QFile>

using namespace orv;
using namespace orv::test;

namespace {

class MigrateIniParamTest : public DbTest {
protected:
    // The bytes are written as given, so the sections and line ends reach the reader unchanged.
    // Opening for writing empties the file, so a second call replaces it whole, and it is closed
    // on return, before anything reads it. A failed open leaves only this helper; the test goes
    // on.
    void writeIni(const QByteArray& text)
    {
        QFile f(ctx().paths().dataFile(QStringLiteral("settings.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // The default text marks a parameter that is not stored, which an empty value or 0 could not
    // do.
    QVariant param(const QString& name) { return GetLocalParam(ctx(), name, QStringLiteral("<absent>")); }
};

TEST_P(MigrateIniParamTest, CarriesAKeyOverOnlyWhenTheWorkstationLacksIt)
{
    writeIni("[GeneralORV3Param]\r\nview_period=7\r\nReportPath=C:\\Reports\r\n[Other]\r\nORVConnectionString=elsewhere\r\n");
    // Stored before the migration, so that the file and the workstation disagree about this key.
    SetLocalParam(ctx(), QStringLiteral("ReportPath"), QStringLiteral("/home/u/reports"));
    for (const QString& key : migratedIniKeys())
        MigrateIniParam(ctx(), key);
    EXPECT_EQ(param(QStringLiteral("view_period")), QVariant(7));
    // An existing value is never overwritten; a key of another section is not carried.
    EXPECT_EQ(param(QStringLiteral("ReportPath")).toString(), QStringLiteral("/home/u/reports"));
    EXPECT_EQ(param(QStringLiteral("ORVConnectionString")).toString(), QStringLiteral("<absent>"));

    // Carried once: a later change of the file changes nothing.
    writeIni("[GeneralORV3Param]\r\nview_period=30\r\n");
    // The workstation now holds 7, so the 30 in the file is ignored.
    MigrateIniParam(ctx(), QStringLiteral("view_period"));
    EXPECT_EQ(param(QStringLiteral("view_period")), QVariant(7));
}

// No settings file is written in this test. The parameter must stay absent, not be stored as an
// empty value.
TEST_P(MigrateIniParamTest, NoFileCarriesNothingAndRaisesNothing)
{
    EXPECT_NO_THROW(MigrateIniParam(ctx(), QStringLiteral("view_period")));
    EXPECT_EQ(param(QStringLiteral("view_period")).toString(), QStringLiteral("<absent>"));
    EXPECT_TRUE(ui().messages.isEmpty());
}

ORV_ON_BOTH_ENGINES(MigrateIniParamTest);

// The style name is turned into a scheme regardless of letter case, and the command and the splash
// then follow from the scheme. "AQUA" gives Aqua, its own command and the dark splash; a name that
// is not known gives Other, which has no command and the light splash.
TEST(ColourScheme, StyleCommandSplashAndSkinByName)
{
    struct Case {
        QString style;
        ColourScheme scheme;
        // Empty when no command belongs to the scheme, as with Other.
        std::optional<CommandId> command;
        bool dark;
    };
    const QList<Case> cases{
        {QStringLiteral("Blue"), ColourScheme::Blue, Cmd::StyleBlue, false},
        {QStringLiteral("black"), ColourScheme::Black, Cmd::StyleBlack, true},
        {QStringLiteral("AQUA"), ColourScheme::Aqua, Cmd::StyleAqua, true},
        {QStringLiteral("Silver"), ColourScheme::Other, std::nullopt, false},
        {QString(), ColourScheme::Other, std::nullopt, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colourSchemeOf(c.style), c.scheme) << c.style.toStdString();
        EXPECT_EQ(styleCommandOf(colourSchemeOf(c.style)), c.command) << c.style.toStdString();
        EXPECT_EQ(darkSplashFor(colourSchemeOf(c.style)), c.dark) << c.style.toStdString();
    }
}

TEST(Help, RussianPagesForRussianAndUkrainianEnglishForTheRest)
{
    // Language code and help folder: 0 and 2 read the Russian pages, the other codes the English
    // ones.
    const QList<QPair<int, QString>> cases{{0, QStringLiteral("ru")}, {2, QStringLiteral("ru")}, {1, QStringLiteral("en")},
                                           {3, QStringLiteral("en")}, {4, QStringLiteral("en")}, {5, QStringLiteral("en")}};
    for (const auto& [code, folder] : cases) {
        EXPECT_EQ(helpLanguageFolder(code), folder) << code;
        // Each language's contents page is shipped.
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/shipped/help/%1/index.html").arg(folder))) << folder.toStdString();
    }
}

// The version is part of the application name, so each version keeps a layout of its own: version
// 1.2.3 would store under ORV1_2_3. The expected name is built from the same version macros, so a
// new version needs no change here.
TEST(RibbonLayout, KeptUnderTheProductAndVersionNames)
{
    EXPECT_EQ(ribbonLayoutOrganisation(), QStringLiteral("QUONSEL"));
    EXPECT_EQ(ribbonLayoutApplication(), QStringLiteral("ORV%1_%2_%3").arg(ORV_VERSION_MAJOR).arg(ORV_VERSION_MINOR).arg(ORV_VERSION_PATCH));
    EXPECT_EQ(ribbonLayoutGroup(), QStringLiteral("Layout"));
}

// Needs the main schema because the second test adds and deletes departments.
class WorkingModeTest : public MainSchemaTest {};

TEST_P(WorkingModeTest, ModesAndCycleFromTheWorkstationParameters)
{
    // These are the answers with nothing stored, so they must come before the first SetLocalParam.
    EXPECT_FALSE(storedShopServerMode(ctx()));
    EXPECT_FALSE(storedShopDeskMode(ctx()));
    EXPECT_TRUE(newsPopUpWanted(ctx()));
    EXPECT_EQ(serverCycleInterval(ctx()), 30000);
    // Only a positive number that fits an int is taken. Zero, a negative, a word and 99999999999,
    // which is above the int limit of 2147483647, all fall back to 30000. The values are stored as
    // text so that the unreadable ones can be tried too.
    for (const auto& [stored, interval] : QList<QPair<QString, int>>{{QStringLiteral("5000"), 5000},
                                                                     {QStringLiteral("0"), 30000},
                                                                     {QStringLiteral("-1"), 30000},
                                                                     {QStringLiteral("soon"), 30000},
                                                                     {QStringLiteral("99999999999"), 30000}}) {
        SetLocalParam(ctx(), QStringLiteral("ServerCycleTime"), stored);
        EXPECT_EQ(serverCycleInterval(ctx()), interval) << stored.toStdString();
    }
    SetLocalParam(ctx(), QStringLiteral("ShopServerMode"), true);
    SetLocalParam(ctx(), QStringLiteral("ShowNewsPopUp"), false);
    EXPECT_TRUE(storedShopServerMode(ctx()));
    EXPECT_FALSE(newsPopUpWanted(ctx()));
}

TEST_P(WorkingModeTest, RememberedDepartmentKeptOnlyWhenItIsOneOfTheFirm)
{
    const int shop = addDepartment(QStringLiteral("Shop"));
    const int store = addDepartment(QStringLiteral("Store"));
    const int client = addDepartment(QStringLiteral("A client"), 1);
    const int deleted = addDepartment(QStringLiteral("Closed down"));
    // Leaves a number that was valid once and now belongs to no row.
    db().execute(QStringLiteral("delete from point where point_number=?"), {deleted});
    // Two departments of the firm remain, so there is no obvious substitute: a client's number, a
    // deleted one and 0 all give 0, meaning no department.
    const QList<QPair<int, int>> cases{{shop, shop}, {client, 0}, {deleted, 0}, {0, 0}};
    for (const auto& [stored, kept] : cases) {
        SetLocalParam(ctx(), QStringLiteral("ActivePointNumber"), stored);
        EXPECT_EQ(restoredActivePoint(ctx()), kept) << stored;
    }
    // With one department of the firm left, nothing remembered (or nothing valid) starts in it.
    db().execute(QStringLiteral("delete from point where point_number=?"), {store});
    // The client's row still exists but does not count as a department of the firm, so the shop is
    // the only one and replaces every unusable number.
    for (const auto& [stored, kept] : QList<QPair<int, int>>{{0, shop}, {client, shop}, {deleted, shop}}) {
        SetLocalParam(ctx(), QStringLiteral("ActivePointNumber"), stored);
        EXPECT_EQ(restoredActivePoint(ctx()), kept) << stored;
    }
}

ORV_ON_BOTH_ENGINES(WorkingModeTest);

// The business day a server's UTC clock gives: with the default time of date change (local
// midnight in UTC, from the workstation's bias) it is the local calendar date, and a stored
// time turns the day over when the server clock passes it.
TEST(BusinessDay, ServerTimeBiasAndTimeOfDateChange)
{
    struct Case {
        QDateTime serverUtc;
        int biasMinutes;             // UTC = local + bias
        // A time of day as a fraction of a day: 22.0 / 24 is 22:00. Zero would count as stored,
        // since only negative values mean none.
        double storedChange;         // < 0: none stored, the default of the bias applies
        QDate businessDate;
    };
    const QDate may1(2024, 5, 1);
    // The cases sit in pairs just before and at the change. With a change at 21:00 the day from
    // then on is the next date; with one at 05:00 the hours before it still belong to the previous
    // date. In the last case local time is 18:10 + 5:30 = 23:40 on 1 May, yet the rounded change
    // at 18:00 has passed, so the business day is already 2 May.
    const QList<Case> cases{
        // Moscow (bias -180): local midnight is 21:00 UTC.
        {QDateTime(may1, QTime(9, 46), Qt::UTC), -180, -1, may1},
        {QDateTime(may1, QTime(20, 59, 59), Qt::UTC), -180, -1, may1},
        {QDateTime(may1, QTime(21, 0), Qt::UTC), -180, -1, may1.addDays(1)},
        // UTC itself: the server's date.
        {QDateTime(may1, QTime(9, 46), Qt::UTC), 0, -1, may1},
        {QDateTime(may1, QTime(23, 59, 59), Qt::UTC), 0, -1, may1},
        // Five hours west: local midnight is 05:00 UTC of the next day.
        {QDateTime(may1, QTime(4, 59), Qt::UTC), 300, -1, may1.addDays(-1)},
        {QDateTime(may1, QTime(5, 0), Qt::UTC), 300, -1, may1},
        // A stored 22:00 overrides the bias.
        {QDateTime(may1, QTime(21, 59, 59), Qt::UTC), -180, 22.0 / 24, may1},
        {QDateTime(may1, QTime(22, 0), Qt::UTC), -180, 22.0 / 24, may1.addDays(1)},
        // Half an hour of bias rounds to whole hours (India, -330: 18:30 rounds to 18:00).
        {QDateTime(may1, QTime(18, 10), Qt::UTC), -330, -1, may1.addDays(1)},
    };
    for (const Case& c : cases) {
        // Same choice as between a stored parameter and the default: a bias of -180 gives 21:00,
        // that is 0.875.
        const double change = c.storedChange >= 0 ? c.storedChange : timeOfDateChangeDefault(c.biasMinutes);
        EXPECT_EQ(businessDay(c.serverUtc, change), c.businessDate) << c.serverUtc.toString(Qt::ISODate).toStdString() << " bias " << c.biasMinutes;
    }
}

} // namespace
