#pragma once
#include <QString>

namespace orv {

class Session;

// The firm's name (setting::FirmName: empty until the firm is entered). A failed read raises.
QString NameFirm(Session& session);

} // namespace orv
