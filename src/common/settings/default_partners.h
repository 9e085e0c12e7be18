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

// The partner a new document starts with where the partner's role is plain, never one the
// document would refuse, nor one known in the other role while another will do. A customer (the
// receiver of a sales invoice or client order): the default receiver when it is an open client;
// else, by name, the first open client that sales name, then the first that no purchase names
// and that is not the default supplier. A supplier (of a purchase order, the payee of a payment
// order) the same way round. Where every open client plays the other role, the first open client
// by name; 0 when there is none.
int DefaultCustomer(Context& ctx);
int DefaultSupplier(Context& ctx);

// The department a transfer from `issuing` is proposed to: the first other open department of
// the firm by name; the issuing one itself only where the firm has no other.
int DefaultReceivingDepartment(Context& ctx, int issuing);

} // namespace orv
