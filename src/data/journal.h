#pragma once
#include <QString>

namespace orv {

class Context;

// One row of the audit journal. Fields a caller does not know stay at their defaults.
struct JournalEntry {
    QString operation;       // operation name, for example "Message", "Registration", "End"
    int point1 = 0;          // first department
    int point2 = 0;          // second department or client
    int tovar = 0;           // goods item
    int docNumber = 0;       // document, 0 for none
    int docType = -1;        // document type, -1 for none
    QString message;         // free text of the entry
};

// Writes one row to the audit journal of the workstation; never raises, never reaches the
// caller with a failure.
void WriteSysJrn(Context& ctx, const JournalEntry& entry);

} // namespace orv
