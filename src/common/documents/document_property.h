#pragma once
#include <QString>

namespace orv {

class Session;

// The value of a document's free property (nakl_prop, by document and property name, letter
// case ignored); "" when the document has no such property or its value is Null. A failed
// read raises.
QString GetNaklPropValue(Session& session, int naklNumber, const QString& propertyName);

} // namespace orv
