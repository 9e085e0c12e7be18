#include "common/documents/document_property.h"

#include "common/lookup.h"
#include "session/error_report.h"

namespace orv {

QString GetNaklPropValue(Context& ctx, int naklNumber, const QString& propertyName)
{
    try {
        return lookup::firstValue(ctx, QStringLiteral("select property_value from nakl_prop where nakl_number = ? and property_name = ?"),
                                  {naklNumber, propertyName}, QStringLiteral("property_value"), QString())
            .toString();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("GetNaklPropValue"), -1, e);
        return {};
    }
}

} // namespace orv
