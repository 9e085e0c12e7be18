#include "ui/grid_look.h"

#include "db/error.h"
#include "workstation/local_params.h"

namespace orv {

namespace {

constexpr char kDefaultFontName[] = "Arial";

std::optional<bool> optionalFlag(Workstation& ws, const QString& name)
{
    if (GetLocalParam(ws, name, QVariant()).isNull())
        return std::nullopt;
    return readFlagParam(ws, name, false);
}

std::optional<double> optionalNumber(Workstation& ws, const QString& name)
{
    const QVariant v = GetLocalParam(ws, name, QVariant());
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || d <= 0)
        throw Error(ErrorNumber::TypeMismatch, QStringLiteral("The workstation parameter %1 is no font size: %2").arg(name, v.toString()));
    return d;
}

StoredFont readFont(Workstation& ws, const QString& prefix)
{
    StoredFont f;
    f.name = GetLocalParam(ws, prefix + QStringLiteral("Name"), QLatin1String(kDefaultFontName)).toString();
    f.bold = optionalFlag(ws, prefix + QStringLiteral("Bold"));
    f.italic = optionalFlag(ws, prefix + QStringLiteral("Italic"));
    f.size = optionalNumber(ws, prefix + QStringLiteral("Size"));
    return f;
}

} // namespace

bool readFlagParam(Workstation& workstation, const QString& name, bool defaultValue)
{
    const QVariant v = GetLocalParam(workstation, name, defaultValue);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok)
        return d != 0;
    throw Error(ErrorNumber::TypeMismatch, QStringLiteral("The workstation parameter %1 is neither true nor false: %2").arg(name, v.toString()));
}

bool saveGridStyle(Workstation& workstation)
{
    return readFlagParam(workstation, QStringLiteral("SaveGridStyle"), true);
}

GridLook readGridLook(Workstation& workstation)
{
    GridLook look;
    const QVariant lines = GetLocalParam(workstation, QStringLiteral("HeadLines"), look.headLines);
    bool ok = false;
    look.headLines = lines.toDouble(&ok);
    if (!ok || look.headLines < 0)
        throw Error(ErrorNumber::TypeMismatch, QStringLiteral("The workstation parameter HeadLines is no number: %1").arg(lines.toString()));
    look.headFont = readFont(workstation, QStringLiteral("GridHeadFont"));
    look.cellFont = readFont(workstation, QStringLiteral("GridFont"));
    look.alternatingRows = readFlagParam(workstation, QStringLiteral("AlternatingRowStyling"), true);
    look.goodsFetchStyle = readFlagParam(workstation, QStringLiteral("TovarFetchStyle"), false);
    look.editorRowLines = readFlagParam(workstation, QStringLiteral("HorizLinesGrids"), true);
    look.listRowLines = readFlagParam(workstation, QStringLiteral("HorizLinesList"), false);
    look.emptyRows = optionalFlag(workstation, QStringLiteral("EmptyRows"));
    look.enterMovesToNextColumn = readFlagParam(workstation, QStringLiteral("DirectionAfterEnter"), false);
    look.saveGridStyle = saveGridStyle(workstation);
    return look;
}

} // namespace orv
