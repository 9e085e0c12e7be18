#pragma once
#include <QString>

namespace orv {

class Context;
class Recordset;

// One entry of the audit journal, as its callers describe it. Fields a caller does not know
// stay at their defaults.
struct JournalEntry {
    QString operation;        // operation name, for example "Message", "Registration", "Document Approved"
    int point1 = 0;           // the department concerned (0 for none); also picks the rights row copied
    QString point1Name;
    int point2 = 0;           // client, supplier or receiving department
    QString point2Name;
    double cliSaldo = 0;      // the second party's stored balance
    double cliSaldoDol = 0;   // the same in the second currency
    int cliGroup = 0;         // accepted from the callers, not stored
    QString cliGroupName;     // accepted from the callers, not stored
    int articl = 0;           // accepted, not stored: the row's article comes from the header
    QString articlName;       // stored only together with a document header
    bool actPass = false;     // the article's kind; stored only together with a document header
    int tovar = 0;            // goods item; with a document line, the line's goods item instead
    QString tovarName;
    int reestr = 0;           // accepted, not stored: the row's batch comes from the line
    int secondNumber = 0;     // accepted, not stored
    // A recordset positioned on one row of nakl, and one positioned on one row of list (looked
    // at only together with a header). Read by name from the current row; never moved.
    const Recordset* header = nullptr;
    const Recordset* line = nullptr;
    QString message;          // free text of the entry, "" for none
};

// Writes one row to the audit journal of the workstation (sys_jrn of orv_jrn.db): the entry,
// copies of the header and line rows, the workstation's clock and computer name, and the
// logged-in user's switches and rights at the department as they stand now. Every step that
// fails is passed over; nothing is shown or reported, and nothing reaches the caller.
// While a posting transaction is open (see posting_transaction.h) the row is built at once and
// held; it is stored when the transaction ends.
void WriteSysJrn(Context& ctx, const JournalEntry& entry);

// The rows held while a posting transaction is open; the session keeps them, the writer alone
// knows what they hold.
struct HeldJournalRows;

// What a journal row of a rolled-back posting is called: the attempt stays in the journal, but
// never reads as a completed posting.
QString rolledBackOperationName(const QString& operation);

// The journal's rows of a period, and their count (column count_number): the start and the end
// of the period are bound to the two "?", in that order, both taken in.
QString journalPeriodRowsQuery();
QString journalPeriodCountQuery();

// Starts holding the journal rows (a posting transaction opens).
void HoldJournalRows(Context& ctx);
// Stores the held rows and stops holding: as they are after a commit, with their operation
// names marked rolled back otherwise. Never raises.
void ReleaseJournalRows(Context& ctx, bool committed);

} // namespace orv
