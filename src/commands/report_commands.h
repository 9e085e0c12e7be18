#pragma once
namespace orv {

class Context;
class Dispatcher;
class WindowRegistry;

// The data-collection terminal's exchange of a document's goods lines. Each says why when it
// moves nothing.
class TerminalExchange {
public:
    virtual ~TerminalExchange() = default;

    // The document's lines sent to the terminal.
    virtual void exportDocument(int naklNumber) = 0;
    // The lines scanned on the terminal written to the document.
    virtual void importDocument(int naklNumber) = 0;
};

// The copies of the database, each asking the user for its file: the reserve copy and its
// restore answer whether a copy was written or restored (the program then ends); the shop
// database for a shop desk is made from the main one. Each says why when it makes nothing.
class DatabaseCopies {
public:
    virtual ~DatabaseCopies() = default;

    virtual bool saveReserveCopy() = 0;
    virtual bool restoreReserveCopy() = 0;
    virtual void exportShopDatabase() = 0;
};

// The second half's report, exchange and database commands: 320-324 the report wizard's list
// operations; 120-136 the printer of that position becomes the report's printer in the active
// viewer (kept in a user report's file) and the report runs again; 330/331 the data-collection
// terminal (after an import the active editor's lines are read again); 83 and 336 the goods and
// document import wizards (the latter for the current document); 603 the shop export, for
// administrators (message 307); 5138 the reserve copy, for every user, and 5139 its restore,
// for administrators, each ending the program when done; 5143/5144 print or export the
// comparison of rests; 5147 the financial result, modal, for administrators (an open one is
// closed first). All answer false.
void addReportCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, TerminalExchange& terminal, DatabaseCopies& copies);

} // namespace orv
