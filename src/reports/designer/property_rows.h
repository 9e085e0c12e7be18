#pragma once
#include <QList>
#include <QString>
#include <QVariant>

#include "reports/user_data.h"

class QObject;

namespace orv {

// How the property pane shows a row.
enum class PropertyRowKind { Text, Number, Check, Script, Colour, Font, Picture };

// A property of a layout object as the property pane lists it: its path ("Border.TopStyle" for
// a property of the object's border), the name the pane shows, its category and description,
// its kind and value. A colour's value is a QColor, a font's a QFont (its size in points), a
// picture's the bytes of its image file.
struct PropertyRow {
    QString path;
    QString caption;
    QString category;
    QString description;
    PropertyRowKind kind = PropertyRowKind::Text;
    QVariant value;
    bool readOnly = false;
};

// The object's properties in declaration order, those of its parts (border, page settings)
// after its own; the font is one row of its own. Connection settings and Tag are never listed
// (isHiddenProperty).
QList<PropertyRow> propertyRows(const QObject& object);
// The properties every one of the objects has (by path and kind), in the first object's order,
// with the first object's value; a text or number that differs between them has no value, so
// the pane shows it empty rather than one object's value as if it were all of theirs. Several
// objects share no name.
QList<PropertyRow> sharedPropertyRows(const QList<QObject*>& objects);

// Writes a value back by path; false when the object has no such property or refuses the
// value (a number property takes a number only, a picture the bytes of an image). A QColor
// goes into a colour as its layout value, a QFont into the object's font whole.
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
    QString description;
};
const QList<ReportWizardItem>& reportWizardItems();

} // namespace orv
