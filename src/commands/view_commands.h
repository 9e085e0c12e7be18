#pragma once
#include "windowkit/program_frame.h"

namespace orv {

class Dispatcher;

// The window arrangement commands of the second half: 540 cascades the child windows, 541
// tiles them one above the other, 542 side by side. They answer false.
void addViewCommands(Dispatcher& dispatcher, ProgramFrame& frame);

} // namespace orv
