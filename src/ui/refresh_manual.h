#pragma once

namespace orv {

class Workstation;

// Whether list windows keep their rows when activated (workstation parameter RefreshGrid,
// default false: they reload on every activation). Raises when it cannot be read.
bool RefreshManual(Workstation& workstation);

} // namespace orv
