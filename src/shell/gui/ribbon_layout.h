#pragma once

namespace orv {

namespace ribbon {
class RibbonBar;
}

// The ribbon's layout (the tab that was selected, whether it was minimised) per user in the
// settings store, under the names of start_up_settings.h. Loading a layout the ribbon cannot
// take (fewer tabs now) leaves the tab as built.
void saveRibbonLayout(const ribbon::RibbonBar* ribbon);
void loadRibbonLayout(ribbon::RibbonBar* ribbon);

} // namespace orv
