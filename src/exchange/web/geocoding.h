#pragma once
#include <QString>

namespace orv {

class Context;

// A place on the map, in degrees.
struct GeoPoint {
    double Latitude = 0;
    double Longitude = 0;
};

// The coordinates of a postal address from the maps locations service (global parameters
// MapsServiceAddress and MapsServiceKey): the first location of its XML answer. An empty
// culture is chosen from the interface language ("uk" for 0 and 2, "en" for 1, none for the
// others) and written back. The point 0, 0 when the service is not set or the request failed
// (both shown, naming what failed), or the answer holds no point. Never raises.
GeoPoint GetAddressCoordinates(Context& ctx, const QString& address, QString& culture);

// The two numbers of the answer's first
// Response/ResourceSets/ResourceSet/Resources/Location/Point (element names without their
// namespace); 0 for one that is missing or unreadable. The XML is read without its DTD and no
// entity is expanded.
GeoPoint readGeoPoint(const QString& answer);

// The longest leading part of the text that reads as a decimal number with "." as its point,
// whatever the locale; 0 when there is none.
double leadingDecimal(const QString& text);

} // namespace orv
