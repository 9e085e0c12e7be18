#pragma once

namespace orv {

class Context;

// Goods items made outside the goods card.

// A new goods item, or a copy of one, answering its number (0 when none was made). For 0, or a
// number no item has: an item named by the translated "Goods Item" and the workstation's
// clock (year_month_day_hour_minute_second, no leading zeros) in the current category
// (activeKatNumber); with none current, the category of the highest number becomes current,
// and a new root category ("New Category") when there is none. For an existing item: a copy of
// every column by name, named "<name>_copy", without article, franchise link and last purchase
// prices; when an item of that name exists (letter case ignored) Msg::GoodsCopyNameTaken names
// it with the source's category and nothing is made. Barcodes, stock and documents are not
// copied. Category and item are written in one unit of work. No right is checked here: callers
// check it. A failure raises, naming "NewGoodCreate".
int NewGoodCreate(Context& ctx, int tovarNumber);

// The Create as Copy command's work on the goods item chosen in the goods list: the catalogue
// right first (Msg::NoRightToEditGoods), nothing for no item (0 or less), else the copy. The
// copy's number, 0 when none was made.
int CreateGoodsCopy(Context& ctx, int tovarNumber);

} // namespace orv
