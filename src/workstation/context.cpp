#include "workstation/context.h"

namespace orv {

Context::Context(UiHost& host, Paths p) : Workstation(std::move(p)), ui(host) {}

// The session's connection closes before the workstation's local databases.
Context::~Context() = default;

} // namespace orv
