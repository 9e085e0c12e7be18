#include "ui/column_layout.h"

#include "workstation/local_setting.h"

#include <cmath>

namespace orv {

namespace {
constexpr int kIndexDigits = 6;
constexpr int kNoValue = -1;

// Nothing while the key is not stored or holds the "no value" mark.
std::optional<int> storedWhole(Workstation& ws, const setting::Key<setting::Store::Local, int>& key)
{
    const QVariant v = setting::value(ws, key);
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d) || int(std::nearbyint(d)) == kNoValue)
        return std::nullopt;
    return int(std::nearbyint(d));
}
} // namespace

QString columnLayoutPrefix(const QString& formName, const QString& layoutName, const QString& gridName, int column)
{
    return formName + layoutName + QStringLiteral(">>") + gridName + QStringLiteral(">>Column") +
           QStringLiteral("%1").arg(column, kIndexDigits, 10, QLatin1Char('0'));
}

QString columnLayoutKey(const QString& formName, const QString& layoutName, const QString& gridName, int column,
                        const QString& property)
{
    return columnLayoutPrefix(formName, layoutName, gridName, column) + QStringLiteral(">>") + property;
}

StoredColumn readColumnLayout(Workstation& workstation, const QString& formName, const QString& layoutName, const QString& gridName,
                              int column)
{
    const QString prefix = columnLayoutPrefix(formName, layoutName, gridName, column);
    StoredColumn out;
    out.order = storedWhole(workstation, setting::ColumnOrder(prefix));
    out.width = storedWhole(workstation, setting::ColumnWidth(prefix));
    const QVariant visible = setting::value(workstation, setting::ColumnVisible(prefix));
    if (visible.typeId() == QMetaType::Bool)
        out.visible = visible.toBool();
    else if (visible.typeId() == QMetaType::Int || visible.typeId() == QMetaType::LongLong || visible.typeId() == QMetaType::Double)
        out.visible = visible.toDouble() != 0;
    return out;
}

void storeColumnLayout(Workstation& workstation, const QString& formName, const QString& layoutName, const QString& gridName,
                       int column, const ColumnPlacement& placement)
{
    const QString prefix = columnLayoutPrefix(formName, layoutName, gridName, column);
    setting::write(workstation, setting::ColumnOrder(prefix), placement.order);
    setting::write(workstation, setting::ColumnWidth(prefix), placement.width);
    setting::write(workstation, setting::ColumnVisible(prefix), placement.visible);
}

} // namespace orv
