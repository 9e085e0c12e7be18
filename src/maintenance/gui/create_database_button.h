#pragma once

namespace orv {

class BaseConnector;
class Context;

// Offers the connection dialog's "Create Database" button: it makes the server database its
// fields name from the shipped creation script (or only upgrades one that exists), reports a
// failure once, and keeps no connection; the user then saves or tests as usual.
void offerCreateDatabase(Context& ctx, BaseConnector& dialog);

} // namespace orv
