#pragma once
#include <QString>

namespace orv {

class Session;

// The firm's name (setting::FirmName), "My Firm" while none is entered. A failed read raises.
QString NameFirm(Session& session);

} // namespace orv
