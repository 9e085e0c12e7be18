#include "common/documents/document_property.h"

#include "common/lookup.h"
#include "db/error.h"

namespace orv {

QString GetNaklPropValue(Session& session, int naklNumber, const QString& propertyName)
{
    return inProcedure("GetNaklPropValue", [&] {
        return lookup::firstValue(session, QStringLiteral("select property_value from nakl_prop where nakl_number = ? and property_name = ?"),
                                  {naklNumber, propertyName}, QStringLiteral("property_value"), QString())
            .toString();
    });
}

} // namespace orv
