#pragma once
#include <QStringList>

namespace orv {

class Context;
class Dispatcher;
class RecentDocuments;
class WindowRegistry;
class DocumentRoutines;
class UserDialogue;

// The open and edit commands. In the chain, last: 51 "Edit" per active window (a category's
// label in the goods list, goods card or stock register tree; the goods card of the current
// item; the client, department, route, route waybill or user card) and, from the document
// windows, the current document in its editor by its type as seen from the current department,
// after the edit right; 5151-5158 the documents of the recent-documents list the same way (an
// empty entry makes no document current and opens nothing). In
// the second half: 118 the current client's card, 100 the stock record card of the current
// batch (or of the current item's fullest batch at the current department), 109 the stock
// register at the current batch's category, 119 the goods card of a typed barcode, 60 and 61
// the cash and inventory totals.
void addEditCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, DocumentRoutines& routines, UserDialogue& dialogue, RecentDocuments& recent);

// The windows "Edit" acts in; in any other it is disabled.
const QStringList& editedInWindows();
// Of those, the windows whose Edit opens the document of their current row in its editor.
const QStringList& windowsEditingTheirDocument();

} // namespace orv
