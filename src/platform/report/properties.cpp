/*
 * Copies layout objects through Qt's property system, descending into the objects they hold so
 * that source and target never come to share one.
 */
#include "platform/report/properties.h"

#include <QMetaProperty>
#include <QObject>
#include <QVariant>

namespace orv::report {

QObject* objectProperty(const QObject& object, const char* name)
{
    const QVariant v = object.property(name);
    if (!v.metaType().flags().testFlag(QMetaType::PointerToQObject))
        return nullptr;
    return v.value<QObject*>();
}

void copyProperties(const QObject& from, QObject& to)
{
    const QMetaObject* meta = from.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        // Only QObject's own objectName is skipped; a name exposed as another property, such as
        // Report's Name, is still copied.
        if (!p.isStored() || qstrcmp(p.name(), "objectName") == 0)
            continue;
        // Tested before isWritable because a held object's property may have no setter, as with
        // PageSettings.
        if (p.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
            QObject* source = objectProperty(from, p.name());
            QObject* target = objectProperty(to, p.name());
            if (source && target)
                copyProperties(*source, *target);
        } else if (p.isWritable()) {
            to.setProperty(p.name(), p.read(&from));
        }
    }
}

} // namespace orv::report
