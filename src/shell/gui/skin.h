#pragma once
#include "shell/start_up_settings.h"

namespace orv {

// Paints the program's windows and standard controls in a colour scheme: the Fusion style with
// a palette of the scheme. A scheme without a skin leaves the platform's own look.
void applySkin(ColourScheme scheme);

} // namespace orv
