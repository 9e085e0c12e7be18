#pragma once

namespace orv {

class Context;
class Dispatcher;
class WindowRegistry;
class DocumentRoutines;
class UserDialogue;

// The reference book commands of the chain: the lists of goods, clients, departments, users,
// units, articles, cars, routes and accounts (902-904, 71, 70, 72, 73, 82, 81, 74/15, 75/16,
// 78, 79), the cards of new records (11, 12, 14, 19, 20, 21), a new category (17), the category
// picture (114), the goods card of the current item (101) and the clipboard pastes (110, 111,
// 112, 115). Each tests its right first (the refusal's message and nothing else), sets the
// working state the card loads from, shows its window and writes its journal entry. 11, 101
// and the pastes go on to the second half; the others end the command.
void addReferenceCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, DocumentRoutines& routines, UserDialogue& dialogue);

} // namespace orv
