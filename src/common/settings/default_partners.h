#pragma once

namespace orv {

class Context;

// The partners new documents start with. A stored number that is no number is a type
// mismatch; a failed read raises.

// The franchise customer ("FranchiseCustomerId") when it is a client or supplier; else 0.
int GetFranchiseCustomerId(Context& ctx);

// The default client of new documents: the workstation's "receiver_number_def" when it is a
// client, else the first client by name (closed ones count); 0 when there is none.
int ReceiverNumberDef(Context& ctx);

// The default supplier: the workstation's "SUPPLIER_number_def" when it is an open client,
// else the first open client by name; 0 when there is none.
int SUPPLIERNumberDef(Context& ctx);

} // namespace orv
