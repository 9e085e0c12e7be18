#pragma once

namespace orv {

class Context;

// The default unit of measure: the workstation's "IzmerNumberDefault" when that unit exists,
// else the first unit by name; in an empty unit table a default unit is created first ("шт" in
// Russian and Ukrainian, "unit" otherwise). The parameter is never written. A stored value
// that is no number is a type mismatch; a failed read or write raises.
int IzmerNumberDefault(Context& ctx);

} // namespace orv
