/*
 * Turns the Qt properties of layout objects into rows for the property pane and writes edited
 * values back into the objects. Reading and writing meet in the row's path, a property name with
 * the names of the parts before it, joined by dots: collect builds it and writeProperty takes it
 * apart. Fonts and colours leave as QFont and QColor and are turned back into the report's own
 * form on writing. For several objects the rows of each are intersected, and values that differ
 * are blanked for texts and numbers. The value lists of enumerated properties are looked up
 * separately, by property name.
 */
#include "reports/designer/property_rows.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QMetaProperty>
#include <QObject>
#include <QStringList>
#include <algorithm>

#include "platform/report/flow_controls.h"
#include "platform/report/font_border.h"
#include "platform/report/report_units.h"

namespace orv {

namespace {

// What the pane says of a property: its category and its help text, by the property's name.
struct Described {
    // Both texts are read through QLatin1String in collect, so they have to stay within Latin-1.
    const char* category;
    const char* description;
};

// The key is the property's own name without any part prefix, and the lookup is case-sensitive. A
// property that is not listed still gets a row, with no description and, outside a part, under
// "Misc".
const QHash<QString, Described>& catalogue()
{
    static const QHash<QString, Described> table{
        {"Name", {"Misc", "The name the object is known by in the layout and in the report's script."}},
        {"Caption", {"Appearance", "The text the control shows."}},
        {"Text", {"Data", "The text the field shows while it has no data field."}},
        {"DataField", {"Data", "The column of the report's data (or an expression after =) whose value the object shows or groups by."}},
        {"OutputFormat", {"Data", "The format the field's value is written in (for example #,##0.00 or dd.MM.yyyy)."}},
        {"Source", {"Data", "The query whose rows the report prints."}},
        {"ReportName", {"Data", "The layout the sub-report prints."}},
        {"Value", {"Data", "Whether the check box is checked while it has no data field."}},
        {"Left", {"Layout", "The distance from the left edge of the section, in twips."}},
        {"Top", {"Layout", "The distance from the top of the section, in twips."}},
        {"Width", {"Layout", "The object's width, in twips."}},
        {"Height", {"Layout", "The object's height, in twips."}},
        {"X1", {"Layout", "Where the line starts, from the left edge of the section, in twips."}},
        {"Y1", {"Layout", "Where the line starts, from the top of the section, in twips."}},
        {"X2", {"Layout", "Where the line ends, from the left edge of the section, in twips."}},
        {"Y2", {"Layout", "Where the line ends, from the top of the section, in twips."}},
        {"PrintWidth", {"Layout", "The width of the report's printed area, in twips."}},
        {"ColumnCount", {"Layout", "How many columns the section prints its rows in."}},
        {"ColumnDirection", {"Layout", "Whether the columns fill down then across, or across then down."}},
        {"ColumnSpacing", {"Layout", "The space between the columns, in twips."}},
        {"Visible", {"Behavior", "Whether the object is printed."}},
        {"CanGrow", {"Behavior", "Whether the object grows to show all of its content."}},
        {"CanShrink", {"Behavior", "Whether the object shrinks when its content needs less room."}},
        {"WordWrap", {"Behavior", "Whether a text longer than the width goes on to the next line."}},
        {"KeepTogether", {"Behavior", "Whether the section is printed whole on one page."}},
        {"NewPage", {"Behavior", "Whether a new page starts before the section, after it, or both."}},
        {"GrpKeepTogether", {"Behavior", "What of the group is kept on one page with its header."}},
        {"Repeat", {"Behavior", "Where the group header is printed again."}},
        {"Enabled", {"Behavior", "Whether the page break is made."}},
        {"Type", {"Misc", "The kind of the section."}},
        {"BackColor", {"Appearance", "The colour of the object's background."}},
        {"BackStyle", {"Appearance", "Whether the background is filled with the back colour or lets what is under it show."}},
        {"ForeColor", {"Appearance", "The colour of the text."}},
        {"Font", {"Appearance", "The font of the text: its name, size and style."}},
        {"Alignment", {"Appearance", "How the text is placed across the object."}},
        {"VerticalAlignment", {"Appearance", "How the text is placed from the top to the bottom of the object."}},
        {"LineColor", {"Appearance", "The colour of the line or outline."}},
        {"LineStyle", {"Appearance", "The pattern of the line or outline."}},
        {"LineWeight", {"Appearance", "The thickness of the line or outline."}},
        {"Style", {"Appearance", "The kind of the shape or of the bar code."}},
        {"CaptionPosition", {"Appearance", "Where the bar code's text is printed."}},
        {"PictureData", {"Appearance", "The picture the control shows, taken from an image file."}},
        {"PictureAlignment", {"Appearance", "Where the picture stands in the control."}},
        {"SizeMode", {"Appearance", "Whether the picture is cut, stretched or zoomed to the control."}},
        {"WaterMark", {"Appearance", "The picture printed under every page."}},
        {"WaterMarkAlignment", {"Appearance", "Where the watermark stands on the page."}},
        {"WaterMarkSizeMode", {"Appearance", "Whether the watermark is cut, stretched or zoomed to the page."}},
        {"SummaryType", {"Summary", "Which total the field prints: none, the grand total, a page total, a group's subtotal or the page count."}},
        {"SummaryFunc", {"Summary", "How the total is computed from the values."}},
        {"SummaryRunning", {"Summary", "Whether the total runs on over the group or over the whole report."}},
        {"SummaryGroup", {"Summary", "The group header whose group the subtotal is taken over."}},
        {"DistinctField", {"Summary", "The column whose distinct values the total counts."}},
        {"Script", {"Misc", "The script that runs with the report's events."}},
        {"UserData", {"Misc", "The report's settings for the report list, as key=value pairs."}},
        {"DocumentName", {"Misc", "The name the printed document has in the printer's queue and as the viewer's title."}},
        {"PrinterName", {"Misc", "The printer the report is printed on."}},
        {"Orientation", {"PageSettings", "Whether the page is upright or turned on its side."}},
        {"PaperSize", {"PageSettings", "The paper's size code; user defined when the width and height are set."}},
        {"PaperWidth", {"PageSettings", "The paper's width, in twips."}},
        {"PaperHeight", {"PageSettings", "The paper's height, in twips."}},
        {"LeftMargin", {"PageSettings", "The left margin, in twips."}},
        {"RightMargin", {"PageSettings", "The right margin, in twips."}},
        {"TopMargin", {"PageSettings", "The top margin, in twips."}},
        {"BottomMargin", {"PageSettings", "The bottom margin, in twips."}},
        {"TopStyle", {"Border", "The line style of the top border."}},
        {"RightStyle", {"Border", "The line style of the right border."}},
        {"BottomStyle", {"Border", "The line style of the bottom border."}},
        {"LeftStyle", {"Border", "The line style of the left border."}},
        {"TopColor", {"Border", "The colour of the top border."}},
        {"RightColor", {"Border", "The colour of the right border."}},
        {"BottomColor", {"Border", "The colour of the bottom border."}},
        {"LeftColor", {"Border", "The colour of the left border."}},
    };
    return table;
}

// The name the pane shows for a property: its own, first letter upper-cased.
QString captionOf(const QString& name)
{
    // Only the caption differs here; the row's path stays PictureData, which writeProperty needs
    // to find the property again.
    if (name == QLatin1String("PictureData"))
        return QStringLiteral("Picture");
    // The rest of the name is left as it is, so paperWidth would show as PaperWidth.
    return name.isEmpty() ? name : name.left(1).toUpper() + name.mid(1);
}

// The object held by a pointer property, such as a font or another group of settings. The result
// is null both for a plain value and for a pointer that is not set, so callers need one test for
// the two.
QObject* partOf(const QObject& object, const QMetaProperty& p)
{
    const QVariant v = p.read(&object);
    return v.metaType().flags().testFlag(QMetaType::PointerToQObject) ? v.value<QObject*>() : nullptr;
}

// Colours are stored as plain ints, so the name has to tell them apart: an int BackColor or
// TopColor is a colour, an int LineWeight stays a number. The ending is matched with its capital
// C.
bool isColour(const QString& name, int type)
{
    return type == QMetaType::Int && name.endsWith(QLatin1String("Color"));
}

// The font as the pane shows and edits it: its size in points.
QFont shownFont(const report::ReportFont& f)
{
    QFont font(f.family());
    // QFont needs a point size above zero, so a font without a usable size is shown at 10 points.
    font.setPointSizeF(f.size() > 0 ? f.size() : 10);
    font.setBold(f.bold());
    font.setItalic(f.italic());
    font.setUnderline(f.underline());
    font.setStrikeOut(f.strikethrough());
    return font;
}

// Appends the rows of one object, with `prefix` set before every path. `parts` is true for the
// object itself and false for its parts, so the descent stops after one level; inside a part, a
// font still gets its row but any other nested object is left out.
void collect(const QObject& object, const QString& prefix, const QString& partCategory, QList<PropertyRow>& rows, bool parts)
{
    const QMetaObject* meta = object.metaObject();
    QList<std::pair<QString, const QObject*>> later;
    // Starting behind QObject's own properties keeps objectName out of the rows.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        const QString own = QLatin1String(p.name());
        if (isHiddenProperty(own))
            continue;
        const QString name = prefix + own;
        // Looked up by the bare name, so a property keeps its help text wherever it is nested.
        const Described described = catalogue().value(own, Described{"", ""});
        PropertyRow row;
        row.path = name;
        row.caption = captionOf(own);
        // Rows inside a part are grouped under the part's name, whatever category the catalogue
        // gives them.
        row.category = !partCategory.isEmpty() ? partCategory : QLatin1String(described.category);
        if (row.category.isEmpty())
            row.category = QStringLiteral("Misc");
        row.description = QLatin1String(described.description);
        row.readOnly = !p.isWritable();
        if (const QObject* part = partOf(object, p)) {
            if (const auto* font = qobject_cast<const report::ReportFont*>(part)) {
                row.kind = PropertyRowKind::Font;
                row.value = shownFont(*font);
                // A font is edited through the members of its ReportFont, so its row can be
                // changed even when the property has no setter of its own.
                row.readOnly = false;
                rows << row;
            } else if (parts) {
                // Parts wait until the loop is over, so the object's own rows stay together ahead
                // of those of its parts. The stored prefix already carries the dot.
                later.push_back({name + QLatin1Char('.'), part});
            }
            continue;
        }
        row.value = p.read(&object);
        const int type = p.metaType().id();
        switch (type) {
        case QMetaType::Bool: row.kind = PropertyRowKind::Check; break;
        case QMetaType::Int:
            row.kind = isColour(own, type) ? PropertyRowKind::Colour : PropertyRowKind::Number;
            // The int becomes a QColor for the pane; writeProperty makes the way back with
            // valueOf.
            if (row.kind == PropertyRowKind::Colour)
                row.value = report::colorOf(row.value.toInt());
            break;
        case QMetaType::Double: row.kind = PropertyRowKind::Number; break;
        // Compared with the whole path, so only the top object's Script gets the script kind; a
        // property of that name inside a part would be plain text.
        case QMetaType::QString: row.kind = name == QLatin1String("Script") ? PropertyRowKind::Script : PropertyRowKind::Text; break;
        case QMetaType::QByteArray: row.kind = PropertyRowKind::Picture; break;
        // This continues the for loop, not the switch, so a property of a type not listed above
        // gets no row.
        default: continue;
        }
        rows << row;
    }
    // The dot is chopped off for the category: the prefix "Border." gives paths such as
    // Border.TopStyle under the category Border.
    for (const auto& [partPrefix, part] : later)
        collect(*part, partPrefix, partPrefix.chopped(1), rows, false);
}

} // namespace

// The object's own properties come in meta-object order, those of base classes first, followed by
// the rows of its parts.
QList<PropertyRow> propertyRows(const QObject& object)
{
    QList<PropertyRow> rows;
    // "objectName" is QObject's own; the layout objects list it as "Name".
    collect(object, QString(), QString(), rows, true);
    return rows;
}

// The rows that every object has, in the order of the first one. No objects give no rows, and a
// single object keeps all of its rows, Name included.
QList<PropertyRow> sharedPropertyRows(const QList<QObject*>& objects)
{
    if (objects.isEmpty())
        return {};
    QList<PropertyRow> rows = propertyRows(*objects.first());
    if (objects.size() == 1)
        return rows;
    for (int i = 1; i < objects.size(); ++i) {
        const QList<PropertyRow> other = propertyRows(*objects.at(i));
        QList<PropertyRow> kept;
        for (PropertyRow& row : rows) {
            // A name belongs to one object, so it is not offered for editing on several at once.
            if (row.path == QLatin1String("Name"))
                continue;
            // The kind has to match as well as the path, because one row has one editor and it
            // must suit every object.
            const auto same = std::find_if(other.begin(), other.end(), [&](const PropertyRow& o) { return o.path == row.path && o.kind == row.kind; });
            if (same == other.end())
                continue;
            // Differing texts become an empty string and differing numbers an invalid value; the
            // other kinds keep the first object's value. With widths 1200, 1200 and 1500 the row
            // holds 1200 after the second object and is blank after the third. The isValid test
            // then keeps a blanked number blank for the objects that follow.
            if ((row.kind == PropertyRowKind::Text || row.kind == PropertyRowKind::Number) && row.value.isValid() && same->value != row.value)
                row.value = row.kind == PropertyRowKind::Text ? QVariant(QString()) : QVariant();
            kept << row;
        }
        rows = kept;
    }
    return rows;
}

// Names collect leaves out of the pane: connection, login and cursor settings, and Tag. Case does
// not matter, and the test is on the bare name, so it holds inside parts too.
bool isHiddenProperty(const QString& name)
{
    static const QStringList hidden{"ConnectionString", "ConnectionTimeOut", "CommandTimeOut", "DataSourceName", "DefaultDatabase",
                                    "IsolationLevel", "LockType", "MaxRows", "Password", "Provider", "Tag", "UserId", "CursorType",
                                    "CursorLocation"};
    return hidden.contains(name, Qt::CaseInsensitive);
}

// The captions and values to choose from for a property, empty when it has no fixed list. `name`
// is the bare property name in any case, and the object matters only for Style.
QList<EnumEntry> enumEntries(const QObject& object, const QString& name)
{
    using Entries = QList<EnumEntry>;
    static const Entries fourWays{{"None", 0}, {"Before", 1}, {"After", 2}, {"Before and After", 3}};
    static const Entries corners{{"Top Left", 0}, {"Top Right", 1}, {"Center", 2}, {"Bottom Left", 3}, {"Bottom Right", 4}};
    static const Entries sizing{{"Clip", 0}, {"Stretch", 1}, {"Zoom", 2}};
    // The numbers do not always follow the visual order: Alignment has Right as 1 and Center as 2.
    // Keep each caption with its number when changing a list.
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
    // Style is settled before the table search because its meaning depends on the object: a bar
    // code gets its symbologies, anything else an empty list.
    if (name.compare(QLatin1String("Style"), Qt::CaseInsensitive) == 0)
        return qobject_cast<const report::Barcode*>(&object) ? barcodeStyles : Entries{};
    for (const auto& [property, entries] : tables)
        if (property.compare(name, Qt::CaseInsensitive) == 0)
            return entries;
    return {};
}

// The list is built on the first call and lives as long as the program, so the reference stays
// good. Entries that give just a caption and a key leave the remaining members at their defaults.
const QList<ReportWizardItem>& reportWizardItems()
{
    static const QList<ReportWizardItem> items{
        {QStringLiteral("ReportWizardName"), UserDataKey::ReportName, true,
         QStringLiteral("Report Name will be read by ORV Report Wizard and will be added to the Report List (if neaded)")},
        {QStringLiteral("ReportVariantName"), UserDataKey::ReportVidName, true,
         QStringLiteral("Report Variant Name will be read by ORV Report Wizard and will be added to the Report Variant Combo (if neaded)")},
        {QStringLiteral("Sorting Order"), UserDataKey::SortBy, true, QStringLiteral("Sorting Order say to the Datasource, how to make Data Sorting")},
        {QStringLiteral("PointSelect"), UserDataKey::PointSelect},
        {QStringLiteral("CliGroupSelect"), UserDataKey::CliGroupSelect},
        {QStringLiteral("ClientSelect"), UserDataKey::ClientSelect},
        {QStringLiteral("KatSelect"), UserDataKey::KatSelect},
        {QStringLiteral("TovarSelect"), UserDataKey::TovarSelect},
        {QStringLiteral("AgentSelect"), UserDataKey::AgentSelect},
        {QStringLiteral("ArticlSelect"), UserDataKey::ArticlSelect},
        {QStringLiteral("StartDateSelect"), UserDataKey::StartDateSelect},
        {QStringLiteral("EndDateSelect"), UserDataKey::EndDateSelect},
        {QStringLiteral("IncapsulatedWhere"), UserDataKey::IncapsulatedWhere, false,
         QStringLiteral("This Propert say to the Datasource, how to make where instruction in incapsulated SQL Queries")},
    };
    return items;
}

// Writes a value to the property at a row's path. False means nothing was changed: the path leads
// nowhere, the property cannot be written, or the value does not fit its type.
bool writeProperty(QObject& object, const QString& path, const QVariant& value)
{
    QObject* target = &object;
    QStringList parts = path.split(QLatin1Char('.'));
    // Each turn steps into one part until a single name is left. Border.TopStyle takes Border off
    // the list, moves the target to that object and leaves TopStyle to be written on it.
    while (parts.size() > 1) {
        const int index = target->metaObject()->indexOfProperty(parts.takeFirst().toLatin1().constData());
        if (index < 0)
            return false;
        target = partOf(*target, target->metaObject()->property(index));
        // Null when the name before a dot is a plain value or its part is not set.
        if (!target)
            return false;
    }
    const int index = target->metaObject()->indexOfProperty(parts.first().toLatin1().constData());
    if (index < 0)
        return false;
    const QMetaProperty p = target->metaObject()->property(index);
    // Fonts are handled ahead of the isWritable test, since they are changed member by member;
    // after it, a font property without a setter would be refused.
    if (value.typeId() == QMetaType::QFont) {
        auto* font = qobject_cast<report::ReportFont*>(partOf(*target, p));
        if (!font)
            return false;
        const QFont f = value.value<QFont>();
        font->setFamily(f.family());
        // A QFont sized in pixels reports a point size of -1; the report font then keeps the size
        // it has.
        if (f.pointSizeF() > 0)
            font->setSize(f.pointSizeF());
        font->setBold(f.bold());
        font->setItalic(f.italic());
        font->setUnderline(f.underline());
        font->setStrikethrough(f.strikeOut());
        return true;
    }
    if (!p.isWritable())
        return false;
    QVariant v = value;
    if (v.typeId() == QMetaType::QColor) {
        // A colour is accepted only by an int property, and an invalid QColor, which stands for no
        // colour, is refused.
        if (p.metaType().id() != QMetaType::Int || !v.value<QColor>().isValid())
            return false;
        v = report::valueOf(v.value<QColor>());
    }
    // A picture is an image file's bytes, or none.
    if (p.metaType().id() == QMetaType::QByteArray && !v.toByteArray().isEmpty() && QImage::fromData(v.toByteArray()).isNull())
        return false;
    // Numbers are read from their text so that a decimal comma works as well as a point: "12,5"
    // becomes 12.5. "1.234,5" turns into "1.234.5" and is refused. An empty text fails too, so the
    // blank that sharedPropertyRows shows for differing numbers cannot overwrite them if it comes
    // back unedited.
    if (p.metaType().id() == QMetaType::Int || p.metaType().id() == QMetaType::Double) {
        bool ok = false;
        const double number = v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            return false;
        v = number;
    }
    // Brings the value to the property's exact type, for instance the double from above to an int,
    // and refuses what cannot be converted before the object is touched.
    if (!v.convert(p.metaType()))
        return false;
    return p.write(target, v);
}

} // namespace orv
