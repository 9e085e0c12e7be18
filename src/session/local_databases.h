#pragma once

namespace orv {

class Context;

// Creates the data folder and the five local workstation databases in it when they are
// missing, adds their missing tables and shipped rows, and opens the connections the
// context keeps for the run. A start-up step: false after a reported failure.
bool openLocalDatabases(Context& ctx);

} // namespace orv
