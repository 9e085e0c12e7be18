#pragma once
#include <QString>

namespace orv {

class Session;

// The firm's name (global "name_firm", default "My Firm"). A failed read raises.
QString NameFirm(Session& session);

} // namespace orv
