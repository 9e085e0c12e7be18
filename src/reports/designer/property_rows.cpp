#include "reports/designer/property_rows.h"

#include <QMetaProperty>
#include <QObject>
#include <QStringList>

#include "platform/report/flow_controls.h"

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

QList<EnumEntry> enumEntries(const QObject& object, const QString& name)
{
    using Entries = QList<EnumEntry>;
    static const Entries fourWays{{"None", 0}, {"Before", 1}, {"After", 2}, {"Before and After", 3}};
    static const Entries corners{{"Top Left", 0}, {"Top Right", 1}, {"Center", 2}, {"Bottom Left", 3}, {"Bottom Right", 4}};
    static const Entries sizing{{"Clip", 0}, {"Stretch", 1}, {"Zoom", 2}};
    static const QList<std::pair<QString, Entries>> tables{
        {"BackStyle", {{"Transparent", 0}, {"Opaque", 1}}},
        {"Alignment", {{"Left", 0}, {"Right", 1}, {"Center", 2}}},
        {"VerticalAlignment", {{"Top", 0}, {"Middle", 1}, {"Bottom", 2}}},
        {"GrpKeepTogether", {{"None", 0}, {"First Detail", 1}, {"All", 2}}},
        {"NewColumn", fourWays},
        {"NewPage", fourWays},
        {"Repeat", {{"None", 0}, {"Every Page", 1}, {"Every Column", 2}, {"All", 3}, {"Every Page Include No Detail", 4}}},
        {"SummaryFunc", {{"Sum", 0}, {"Avg", 1}, {"Count", 2}, {"Min", 3}, {"Max", 4}, {"Var", 5}, {"VarP", 6}, {"StdDev", 7},
                         {"StdDevP", 8}, {"DSum", 9}, {"DAvg", 10}, {"DCount", 11}, {"DVar", 12}, {"DVarP", 13}, {"DStdDev", 14},
                         {"DStdDevP", 15}}},
        {"SummaryRunning", {{"None", 0}, {"Group", 1}, {"All", 2}}},
        // The sub-total's caption ends in two blanks, as the layout files know it.
        {"SummaryType", {{"None", 0}, {"GrandTotal", 1}, {"PageTotal", 2}, {"SubTotal  ", 3}, {"PageCount", 4}}},
        {"WaterMarkAlignment", corners},
        {"WatermarkSizeMode", sizing},
        {"ColumnDirection", {{"DownAcross", 0}, {"AcrossDown", 1}}},
        {"PictureAlignment", corners},
        {"SizeMode", sizing},
        {"LineStyle", {{"Transparent", 0}, {"Solid", 1}, {"Dash", 2}, {"Dot", 3}, {"Dash-Dot", 4}, {"Dash-Dot-Dot", 5}}},
        {"CaptionPosition", {{"CaptionNone", 0}, {"CaptionAbove", 1}, {"CaptionBelow", 2}}},
        {"Direction", {{"LeftToRight", 0}, {"RightToLeft", 1}, {"TopToBottom", 2}, {"BottomToTop", 3}}},
    };
    static const Entries barcodeStyles{
        {"None", 0},     {"Ansi39", 1},       {"Ansi39x", 2},  {"Code_2_of_5", 3}, {"Code25intlv", 4}, {"Code25mat", 5},
        {"Code39", 6},   {"Code39x", 7},      {"Code128A", 8}, {"Code128B", 9},    {"Code128C", 10},   {"Code128_Auto", 11},
        {"Code_93", 12}, {"Code93x", 13},     {"MSI", 14},     {"PostNet", 15},    {"CodaBar", 16},    {"EAN_8", 17},
        {"EAN_13", 18},  {"UPC_A", 19},       {"UPC_E0", 20},  {"UPC_E1", 21},     {"RM4SCC", 22},     {"UCCEAN128", 23}};
    if (name.compare(QLatin1String("Style"), Qt::CaseInsensitive) == 0)
        return qobject_cast<const report::Barcode*>(&object) ? barcodeStyles : Entries{};
    for (const auto& [property, entries] : tables)
        if (property.compare(name, Qt::CaseInsensitive) == 0)
            return entries;
    return {};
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
