#pragma once

namespace orv {

class Context;
class Dispatcher;
class DocumentRoutines;
class UserDialogue;
class WindowRegistry;

// Opens the goods card on the item (nothing for 0 or less) for a user with the catalogue right
// (message 222 for others): it becomes the current item, the journal notes "Goods Card", and
// the card, bound to no calling window, reloads for it. An error is reported under
// "EditorGoodsCard".
void EditorGoodsCard(Context& ctx, WindowRegistry& windows, int tovarNumber);

// The second half's card commands, each on the goods card or the department card that is the
// active window: 5403 save and close, 5404 save, 5405 save and copy, 5406 save and new (the
// goods card asks for the catalogue right first, then opens the new item; the department card
// opens empty for a new department), 5418 delete after a question (517 or 520; No keeps it),
// the goods card's category, price, barcode and print actions (5417, 5407, 5411-5416), 5408 the
// paste of price rules in any window (the goods list's selection takes the copied rules with
// their prices), and 5505-5999 the destination department of the department card's redirection
// rows. The new goods item (a copy of the card's item named with "_copy", or an empty one) is
// the document routines'. All answer false.
void addCardCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, DocumentRoutines& routines, UserDialogue& dialogue);

} // namespace orv
