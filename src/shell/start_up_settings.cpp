/*
 * Turns workstation parameters and the program's version numbers into the values start-up acts on.
 * The functions share no state: each reader asks the settings again, so a value carried over by
 * MigrateIniParam is seen only by reads made after it. The stored style text becomes a
 * ColourScheme first, and the style command and the splash are both derived from that. Restoring
 * the department also needs an open main connection, since the remembered number is checked
 * against the database.
 */
#include "shell/start_up_settings.h"

#include "common/documents/doc_header_lookups.h"
#include "db/connection.h"
#include "db/query_runner.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"
#include "workstation/paths.h"

#include <QDir>
#include <limits>

namespace orv {

namespace {

// Passed as the fallback to both lookups of the migration, so that a missing key can be told from
// a real value.
const QString kAbsent = QStringLiteral("Local Parameter Absent");
const QString kLegacySection = QStringLiteral("GeneralORV3Param");

} // namespace

void MigrateIniParam(Workstation& workstation, const QString& key)
{
    try {
        const QString fromFile = LoadIni(workstation, kLegacySection, key, kAbsent);
        const QString stored = setting::storedLocal(workstation, key, kAbsent, setting::Default::Fixed).toString();
        // Both conditions are needed. With nothing stored and "30" in the file, "30" is written;
        // at the next start the stored "30" no longer equals the marker, so a later edit of the
        // file changes nothing. With the key in neither place, the second test keeps the marker
        // itself from being stored as a value.
        if (stored.compare(kAbsent, Qt::CaseInsensitive) == 0 && stored.compare(fromFile, Qt::CaseInsensitive) != 0)
            setting::storeLocal(workstation, key, fromFile);
    } catch (const std::exception&) {
        // An old installation's leftovers are a convenience: nothing is carried when they
        // cannot be read.
    }
}

const QStringList& migratedIniKeys()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList keys{setting::ConnectionString.name, setting::ViewPeriodDays.name, setting::ReportPath.name};
    return keys;
}

ColourScheme colourSchemeOf(const QString& style)
{
    if (style.compare(QStringLiteral("Blue"), Qt::CaseInsensitive) == 0)
        return ColourScheme::Blue;
    if (style.compare(QStringLiteral("Black"), Qt::CaseInsensitive) == 0)
        return ColourScheme::Black;
    if (style.compare(QStringLiteral("Aqua"), Qt::CaseInsensitive) == 0)
        return ColourScheme::Aqua;
    return ColourScheme::Other;
}

ColourScheme storedColourScheme(Workstation& workstation)
{
    return colourSchemeOf(setting::read(workstation, setting::ColourScheme));
}

std::optional<CommandId> styleCommandOf(ColourScheme scheme)
{
    // There is no default label, so a compiler that checks switches can point out a scheme added
    // later without a case here.
    switch (scheme) {
    case ColourScheme::Blue:
        return Cmd::StyleBlue;
    case ColourScheme::Black:
        return Cmd::StyleBlack;
    case ColourScheme::Aqua:
        return Cmd::StyleAqua;
    case ColourScheme::Other:
        break;
    }
    return std::nullopt;
}

bool darkSplashFor(ColourScheme scheme)
{
    return scheme == ColourScheme::Black || scheme == ColourScheme::Aqua;
}

QString helpLanguageFolder(int languageCode)
{
    constexpr int kRussian = 0;
    constexpr int kUkrainian = 2;
    return languageCode == kRussian || languageCode == kUkrainian ? QStringLiteral("ru") : QStringLiteral("en");
}

bool storedShopServerMode(Workstation& workstation)
{
    return setting::read(workstation, setting::ShopServerMode);
}

bool storedShopDeskMode(Workstation& workstation)
{
    return setting::read(workstation, setting::ShopMode);
}

int serverCycleInterval(Workstation& workstation)
{
    bool ok = false;
    const qlonglong ms = setting::value(workstation, setting::ServerCycleTime).toLongLong(&ok);
    // The number is read as 64 bits so that the range can be tested before it is narrowed to int.
    // "45000" gives 45000, while "abc", "0", "-5" and "3000000000" (above 2147483647) all give
    // 30000.
    if (!ok || ms <= 0 || ms > std::numeric_limits<int>::max())
        return kDefaultServerCycleMs;
    return int(ms);
}

bool newsPopUpWanted(Workstation& workstation)
{
    return setting::read(workstation, setting::ShowNewsPopUp);
}

int restoredActivePoint(Context& ctx)
{
    const int stored = setting::read(ctx, setting::ActivePointNumber);
    // Zero stands for no remembered department and skips the query.
    if (stored != 0) {
        RecordsetPtr rs = OpenRecordset(ctx.mainConnection(), QStringLiteral("select point_number from point where (post=0)and(point_number=?)"), {stored});
        if (!rs->isEmpty())
            return stored;
    }
    // A first start, or a department gone: books of one department work in it from the start.
    return soleFirmDepartment(ctx);
}

QStringList newsProgramArguments(int languageCode)
{
    return {QStringLiteral("0"), QString::number(languageCode)};
}

QString ribbonLayoutOrganisation()
{
    return QStringLiteral("QUONSEL");
}

QString programVersion()
{
    return QStringLiteral("%1.%2.%3").arg(ORV_VERSION_MAJOR).arg(ORV_VERSION_MINOR).arg(ORV_VERSION_PATCH);
}

QString ribbonLayoutApplication()
{
    // Version 3.1.4 gives "ORV3_1_4", so the name changes whenever one of the three numbers does.
    return QStringLiteral("ORV%1_%2_%3").arg(ORV_VERSION_MAJOR).arg(ORV_VERSION_MINOR).arg(ORV_VERSION_PATCH);
}

QString ribbonLayoutGroup()
{
    return QStringLiteral("Layout");
}

} // namespace orv
