#pragma once
#include <QString>

namespace orv {

class Context;

// The value of a document's free property (nakl_prop, by document and property name, letter
// case ignored); "" when the document has no such property or its value is Null, and after a
// reported failure.
QString GetNaklPropValue(Context& ctx, int naklNumber, const QString& propertyName);

} // namespace orv
