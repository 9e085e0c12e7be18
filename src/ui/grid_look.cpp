#include "ui/grid_look.h"

#include "db/error.h"
#include "workstation/local_setting.h"

namespace orv {

namespace {

std::optional<bool> optionalFlag(Workstation& ws, const setting::Key<setting::Store::Local, bool>& key)
{
    if (setting::storedValue(ws, key).isNull())
        return std::nullopt;
    return readFlagParam(ws, key);
}

std::optional<double> optionalNumber(Workstation& ws, const setting::Key<setting::Store::Local, double>& key)
{
    const QVariant v = setting::storedValue(ws, key);
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || d <= 0)
        throw Error(ErrorNumber::TypeMismatch, QStringLiteral("The workstation parameter %1 is no font size: %2").arg(key.name, v.toString()));
    return d;
}

// A part of the font not stored leaves the grid's own.
StoredFont readFont(Workstation& ws, const setting::Key<setting::Store::Local, QString>& name, const setting::Key<setting::Store::Local, bool>& bold,
                    const setting::Key<setting::Store::Local, bool>& italic, const setting::Key<setting::Store::Local, double>& size)
{
    StoredFont f;
    f.name = setting::read(ws, name);
    f.bold = optionalFlag(ws, bold);
    f.italic = optionalFlag(ws, italic);
    f.size = optionalNumber(ws, size);
    return f;
}

} // namespace

bool flagValue(const QString& name, const QVariant& v)
{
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
    return readFlagParam(workstation, setting::SaveGridStyle);
}

GridLook readGridLook(Workstation& workstation)
{
    GridLook look;
    const QVariant lines = setting::value(workstation, setting::HeadLines);
    bool ok = false;
    look.headLines = lines.toDouble(&ok);
    if (!ok || look.headLines < 0)
        throw Error(ErrorNumber::TypeMismatch, QStringLiteral("The workstation parameter HeadLines is no number: %1").arg(lines.toString()));
    look.headFont = readFont(workstation, setting::GridHeadFontName, setting::GridHeadFontBold, setting::GridHeadFontItalic, setting::GridHeadFontSize);
    look.cellFont = readFont(workstation, setting::GridFontName, setting::GridFontBold, setting::GridFontItalic, setting::GridFontSize);
    look.alternatingRows = readFlagParam(workstation, setting::AlternatingRowStyling);
    look.goodsFetchStyle = readFlagParam(workstation, setting::GoodsFetchStyle);
    look.editorRowLines = readFlagParam(workstation, setting::HorizLinesGrids);
    look.listRowLines = readFlagParam(workstation, setting::HorizLinesList);
    look.emptyRows = optionalFlag(workstation, setting::EmptyRows);
    look.enterMovesToNextColumn = readFlagParam(workstation, setting::NextColumnAfterEnter);
    look.saveGridStyle = saveGridStyle(workstation);
    return look;
}

} // namespace orv
