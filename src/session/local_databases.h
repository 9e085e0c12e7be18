#pragma once
#include <functional>

namespace orv {

class Context;

// Opens the five local workstation databases for the run, making the data folder (owner-only)
// and the databases that are missing and adding their missing tables and shipped rows, each
// database in one write transaction. Every database is checked as it opens. One that cannot be
// opened or read, or whose file is there but empty (0 bytes), is named to the user (with what was
// lost, or the first faults of the engine's check and their count), who may set it aside
// (renamed with the date beside it, never deleted) and go on with a new one, made as on a first
// start. Starts of the program on the same data folder take turns here. A start-up step: false
// after a reported failure, or when the user keeps a database that cannot be used (the program
// does not start). `settingsOpen` runs as soon as the workstation's parameters can be read (the
// first database open), before the others are opened.
bool openLocalDatabases(Context& ctx, const std::function<void()>& settingsOpen = {});

} // namespace orv
