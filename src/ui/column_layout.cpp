#include "ui/column_layout.h"

#include "workstation/local_params.h"

#include <cmath>

namespace orv {

namespace {
constexpr int kIndexDigits = 6;
constexpr int kNoValue = -1;

std::optional<int> storedWhole(Workstation& ws, const QString& key)
{
    const QVariant v = GetLocalParam(ws, key, kNoValue);
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d) || int(std::nearbyint(d)) == kNoValue)
        return std::nullopt;
    return int(std::nearbyint(d));
}
} // namespace

QString columnLayoutKey(const QString& formName, const QString& layoutName, const QString& gridName, int column,
                        const QString& property)
{
    return formName + layoutName + QStringLiteral(">>") + gridName + QStringLiteral(">>Column") +
           QStringLiteral("%1").arg(column, kIndexDigits, 10, QLatin1Char('0')) + QStringLiteral(">>") + property;
}

StoredColumn readColumnLayout(Workstation& workstation, const QString& formName, const QString& layoutName, const QString& gridName,
                              int column)
{
    const auto key = [&](const char* property) { return columnLayoutKey(formName, layoutName, gridName, column, QLatin1String(property)); };
    StoredColumn out;
    out.order = storedWhole(workstation, key("Order"));
    out.width = storedWhole(workstation, key("Width"));
    const QVariant visible = GetLocalParam(workstation, key("Visible"), QVariant());
    if (visible.typeId() == QMetaType::Bool)
        out.visible = visible.toBool();
    else if (visible.typeId() == QMetaType::Int || visible.typeId() == QMetaType::LongLong || visible.typeId() == QMetaType::Double)
        out.visible = visible.toDouble() != 0;
    return out;
}

void storeColumnLayout(Workstation& workstation, const QString& formName, const QString& layoutName, const QString& gridName,
                       int column, const ColumnPlacement& placement)
{
    const auto key = [&](const char* property) { return columnLayoutKey(formName, layoutName, gridName, column, QLatin1String(property)); };
    SetLocalParam(workstation, key("Order"), placement.order);
    SetLocalParam(workstation, key("Width"), placement.width);
    SetLocalParam(workstation, key("Visible"), placement.visible);
}

} // namespace orv
