#include "reports/designer/property_rows.h"

#include <QMetaProperty>
#include <QObject>
#include <QStringList>

namespace orv {

namespace {

QObject* partOf(const QObject& object, const QMetaProperty& p)
{
    const QVariant v = p.read(&object);
    return v.metaType().flags().testFlag(QMetaType::PointerToQObject) ? v.value<QObject*>() : nullptr;
}

void collect(const QObject& object, const QString& prefix, QList<PropertyRow>& rows, bool parts)
{
    const QMetaObject* meta = object.metaObject();
    QList<std::pair<QString, const QObject*>> later;
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (isHiddenProperty(QLatin1String(p.name())))
            continue;
        const QString name = prefix + QLatin1String(p.name());
        if (const QObject* part = partOf(object, p)) {
            if (parts)
                later.push_back({name + QLatin1Char('.'), part});
            continue;
        }
        PropertyRow row;
        row.path = name;
        row.value = p.read(&object);
        row.readOnly = !p.isWritable();
        switch (p.metaType().id()) {
        case QMetaType::Bool: row.kind = PropertyRowKind::Check; break;
        case QMetaType::Int:
        case QMetaType::Double: row.kind = PropertyRowKind::Number; break;
        case QMetaType::QString: row.kind = name == QLatin1String("Script") ? PropertyRowKind::Script : PropertyRowKind::Text; break;
        default: continue;   // pictures and other binary values have editors of their own
        }
        rows << row;
    }
    for (const auto& [partPrefix, part] : later)
        collect(*part, partPrefix, rows, false);
}

} // namespace

QList<PropertyRow> propertyRows(const QObject& object)
{
    QList<PropertyRow> rows;
    // "objectName" is QObject's own; the layout objects list it as "Name".
    collect(object, QString(), rows, true);
    return rows;
}

bool isHiddenProperty(const QString& name)
{
    static const QStringList hidden{"ConnectionString", "ConnectionTimeOut", "CommandTimeOut", "DataSourceName", "DefaultDatabase",
                                    "IsolationLevel", "LockType", "MaxRows", "Password", "Provider", "Tag", "UserId", "CursorType",
                                    "CursorLocation"};
    return hidden.contains(name, Qt::CaseInsensitive);
}

const QList<ReportWizardItem>& reportWizardItems()
{
    static const QList<ReportWizardItem> items{
        {QStringLiteral("ReportWizardName"), UserDataKey::ReportName, true},
        {QStringLiteral("ReportVariantName"), UserDataKey::ReportVidName, true},
        {QStringLiteral("Sorting Order"), UserDataKey::SortBy, true},
        {QStringLiteral("PointSelect"), UserDataKey::PointSelect},
        {QStringLiteral("CliGroupSelect"), UserDataKey::CliGroupSelect},
        {QStringLiteral("ClientSelect"), UserDataKey::ClientSelect},
        {QStringLiteral("KatSelect"), UserDataKey::KatSelect},
        {QStringLiteral("TovarSelect"), UserDataKey::TovarSelect},
        {QStringLiteral("AgentSelect"), UserDataKey::AgentSelect},
        {QStringLiteral("ArticlSelect"), UserDataKey::ArticlSelect},
        {QStringLiteral("StartDateSelect"), UserDataKey::StartDateSelect},
        {QStringLiteral("EndDateSelect"), UserDataKey::EndDateSelect},
        {QStringLiteral("IncapsulatedWhere"), UserDataKey::IncapsulatedWhere},
    };
    return items;
}

bool writeProperty(QObject& object, const QString& path, const QVariant& value)
{
    QObject* target = &object;
    QStringList parts = path.split(QLatin1Char('.'));
    while (parts.size() > 1) {
        const int index = target->metaObject()->indexOfProperty(parts.takeFirst().toLatin1().constData());
        if (index < 0)
            return false;
        target = partOf(*target, target->metaObject()->property(index));
        if (!target)
            return false;
    }
    const int index = target->metaObject()->indexOfProperty(parts.first().toLatin1().constData());
    if (index < 0)
        return false;
    const QMetaProperty p = target->metaObject()->property(index);
    if (!p.isWritable())
        return false;
    QVariant v = value;
    if (p.metaType().id() == QMetaType::Int || p.metaType().id() == QMetaType::Double) {
        bool ok = false;
        const double number = v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            return false;
        v = number;
    }
    if (!v.convert(p.metaType()))
        return false;
    return p.write(target, v);
}

} // namespace orv
