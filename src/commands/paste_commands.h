#pragma once

namespace orv {

class Context;
class Dispatcher;
class WindowRegistry;
class UserDialogue;

// The clipboard pastes of the goods and client lists, part of the reference book commands:
// 110 a copied discount onto the selected clients, 111 a copied price rule (without prices)
// onto the selected goods (the list requeried after), 112 onto every goods item of the selected
// category and the categories below it (the tree's root: the whole catalogue), 115 a UKTZED code
// onto the selected goods (the list requeried after). Each works only in its list and does
// nothing elsewhere; each checks its right first; all the rows of one paste change together or
// not at all. They go on to the second half.
void addPasteCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, UserDialogue& dialogue);

// A copied price rule onto the goods list's selected goods when the list is the active window
// (the rules only, or their level prices too), the list requeried after; nothing elsewhere.
void pastePriceRuleToSelectedGoods(Context& ctx, WindowRegistry& windows, UserDialogue& dialogue, bool rulesOnly);

} // namespace orv
