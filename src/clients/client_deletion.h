#pragma once

namespace orv {

class Context;

// Deletes the client (or supplier) with its delivery points, discount steps, agent categories,
// agent routes and point access rows, all in one transaction; nothing is deleted when a
// document names it as partner (the card says so, naming it) or when the user may not edit
// clients. A number without a row does nothing. True when the client is gone. A failure
// rolls everything back and raises.
bool DeleteContractor(Context& ctx, int clientNumber);

} // namespace orv
