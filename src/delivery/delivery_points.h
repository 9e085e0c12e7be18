#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "db/recordset.h"

namespace orv {

class Context;

// Whether the active user may change the client list and what hangs on a client (delivery
// points, an agent's categories, departments and routes); says 223 when not.
bool mayEditClientData(Context& ctx);

// The delivery points of a client (delive_point rows whose point_number is the client), open for
// editing in the order they were made. 0 gives none.
RecordsetPtr openClientDeliveryPoints(Context& ctx, int client);

// Puts the current row of a delivery point recordset into the shape it is stored in: it belongs
// to the client, and an empty name is one blank.
void prepareDeliveryPoint(Recordset& point, int client);

// Asks 185 and deletes the given delivery points of the client for the active user (client
// right, 223). A point that a route or a document names is not deleted, and then none is: 5041
// names it and everything stays. False when nothing was asked for, refused or cancelled.
bool deleteDeliveryPoints(Context& ctx, int client, const QList<int>& points);

// Looks the address of the current row up (its district as the language, the interface
// language for none) and writes the coordinates found into the row, 0 and 0 when the service
// found nothing or failed (which it has said). A row without an address asks nothing and says
// 5042. False when nothing was asked.
bool lookUpDeliveryPoint(Context& ctx, Recordset& point);


// What a run over the delivery points without coordinates did.
struct CoordinatesRun {
    int found = 0;     // stored with a place
    int notFound = 0;  // asked, no place in the answer (or the request failed)
    int skipped = 0;   // without an address: nothing asked
    bool cancelled = false;
};

// Looks up every delivery point whose latitude is empty or 0, one after the other, and stores
// what each lookup gives, for a user with the route right (225). A point without an address is
// passed over; `cancelled` is asked before each point and ends the run there (the points done
// keep their coordinates); `progress` hears the count done and the total. Without a maps service
// set, that is said once and nothing is asked; of failed requests only the first is said, and the
// run goes on. 5045 sums the run up unless it was refused.
CoordinatesRun fillMissingCoordinates(Context& ctx, const std::function<bool()>& cancelled = {},
                                      const std::function<void(int done, int total)>& progress = {});

} // namespace orv
