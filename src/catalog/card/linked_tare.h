#pragma once

namespace orv {

class Context;

// Whether following the stored linked tare (tara1_number) from `linkNumber` comes back to
// `ownNumber`, so that linking it would close a cycle. A chain that loops without passing
// `ownNumber` ends the walk (false), as does a link to no stored item. A failed read raises.
bool CheckTareRecursive(Context& ctx, int ownNumber, int linkNumber);

} // namespace orv
