/*
 * Lists the library's ProgIDs and makes the matching control; the list and the chain of
 * comparisons are separate, so a new control has to be added to both.
 */
#include "orvfield/orvfield_factory.h"

#include "orvfield/orvcalendar.h"
#include "orvfield/orvtextbox.h"
#include "orvfield/shadow_label.h"

namespace ORVField {

QStringList progIds()
{
    return {QStringLiteral("ORVField.ORVTextBox"), QStringLiteral("ORVField.ShadowLabel"),
            QStringLiteral("ORVField.ORVCalendar")};
}

// A given parent owns the new control; without one, the caller has to delete it.
QWidget* createControl(const QString& progId, QWidget* parent)
{
    const auto is = [&progId](const char* name) { return progId.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is("ORVField.ORVTextBox"))
        return new ORVTextBox(parent);
    if (is("ORVField.ShadowLabel"))
        return new ShadowLabel(parent);
    if (is("ORVField.ORVCalendar"))
        return new ORVCalendar(parent);
    return nullptr;
}

} // namespace ORVField
