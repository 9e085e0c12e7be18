#pragma once
#include <QString>

namespace orv {

class Context;

// A place on the map, in degrees.
struct GeoPoint {
    double Latitude = 0;
    double Longitude = 0;
};

// What one lookup of an address brought, nothing of it shown yet.
struct GeoAnswer {
    GeoPoint point;
    // No address is set for the maps service: nothing was asked.
    bool serviceNotSet = false;
    // Why the request brought no answer (empty when it brought one), and its address as
    // shownUrl writes it.
    QString failure;
    QString shownAddress;
    bool failed() const { return serviceNotSet || !failure.isEmpty(); }
};

// Asks the maps locations service for the address as GetAddressCoordinates does, but says
// nothing: a run over many addresses tells the user of a failure once. Raises only on a fault of
// its own.
GeoAnswer askAddressCoordinates(Context& ctx, const QString& address, QString& culture);

// Tells the user what failed in the answer (the service not set, or the request); false, and
// nothing shown, when nothing failed.
bool showGeoFailure(Context& ctx, const GeoAnswer& answer);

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
