#pragma once
#include "platform/ribbon/command_ids.h"

namespace orv {

class ActiveGridView;
class CommandRegistry;
class Context;
class Dispatcher;
class DocumentTools;
class WindowRegistry;

// The second half's document tools. 5104 pays the document of the active waybill or order; 5105
// opens the active editor's goods picker unless its document is approved; 153/160/154/155/156
// copy the register's prices into price column 1-5 of the goods; 5220-5224 are the rounding
// steps of which at most one is checked (pressing the checked one clears it); 145/5234 add the
// linked tare, 158 fills the goods transfer note, 235 previews the active grid, 302 copies and
// 5161 pastes goods; 5165 and 5172 build a transfer query (of products with components, or of
// components only) from the current document and open it. All answer false. The rounding steps
// live only in the checked state of the program's commands, each made on its first use (the
// act's tab that carries them is built after the main ribbon), so every ribbon control showing a
// step shows its mark.
void addToolCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, CommandRegistry& roundingSteps, DocumentTools& tools,
                     ActiveGridView& grid);

} // namespace orv
