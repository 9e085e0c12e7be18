#pragma once

namespace orv {

class ActiveGridView;
class Context;
class Dispatcher;
class DocumentTools;
class UserDialogue;
class WindowRegistry;

// The second half's column and maintenance commands: 2000-2999 show or hide column (id - 2000)
// of the active grid; 137 narrows the journal to its current row's approval day; 159 sets the
// minimum quantity of the register's selected records to a number asked of the user; 148/150 regenerate
// the weight and own barcodes (the catalogue right, message 222, and a question first); on the
// open act or waybills 332/337 clear equal or empty lines, 335/343 unite repeated lines (each
// after its question), 338, 339, 341 and 5226-5230 the act's tools; 342 the prices from the
// receiving department; 5140 a sales invoice from the client's reserve; 5200 a copy. The
// window that shows the changed lines reloads. All answer false.
// The column commands work on `grid`, the document ones hand their work to `tools`.
void addGridCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, UserDialogue& dialogue, DocumentTools& tools, ActiveGridView& grid);

} // namespace orv
