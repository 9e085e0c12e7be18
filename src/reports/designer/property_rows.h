#pragma once
#include <QList>
#include <QString>
#include <QVariant>

#include "reports/user_data.h"

class QObject;

namespace orv {

// How the property pane shows a row.
enum class PropertyRowKind { Text, Number, Check, Script };

// A property of a layout object as the property pane lists it: its path ("Font.Name" for a
// property of the object's font), its kind and value. Pictures and read-only properties are
// left out.
struct PropertyRow {
    QString path;
    PropertyRowKind kind = PropertyRowKind::Text;
    QVariant value;
    bool readOnly = false;
};

// The object's properties in declaration order, those of its parts (font, border, page
// settings) after its own. Connection settings and Tag are never listed (isHiddenProperty).
QList<PropertyRow> propertyRows(const QObject& object);

// Writes a value back by path; false when the object has no such property or refuses the
// value (a number property takes a number only).
bool writeProperty(QObject& object, const QString& path, const QVariant& value);

// Whether a property is kept out of the pane (letter case ignored).
bool isHiddenProperty(const QString& name);

// An entry of a list property: what the pane shows and the number the property holds.
struct EnumEntry {
    QString caption;
    int value;
};
// The entries of the object's list property of that name (letter case ignored); none for a
// property that is no list. "Style" is a list on a bar code only.
QList<EnumEntry> enumEntries(const QObject& object, const QString& name);

// The report's UserData keys as the pane's "ReportWizard" category shows them, in its order
// (keys 2 and 4 are edited elsewhere); `text` for text items, check items otherwise.
struct ReportWizardItem {
    QString caption;
    UserDataKey key;
    bool text = false;
};
const QList<ReportWizardItem>& reportWizardItems();

} // namespace orv
