#pragma once

namespace orv {

class Context;

// Deletes a goods item when nothing refers to it: its recipes with their lines, its stock
// batches, its barcodes and the item itself, all in one unit of work. Refused, with its message
// and nothing changed: an item the franchise service supplies while that service keeps the
// catalogue (534), an item on any document line (439: the document's number, its approval date
// and its department), a batch of the item with stock (461: the department and the quantity)
// or with movements (462: the department); batches are tested in their number order. A number
// without an item does nothing. Answers whether the item was deleted. A failure raises, naming
// DeleteGoodsItem, and leaves everything as it was.
bool DeleteGoodsItem(Context& ctx, int tovarNumber);

// Deletes an item that a New Goods or Save And New made and the user left without saving it:
// only when nothing refers to it and it has no barcode, batch or recipe of its own. Says
// nothing; answers whether the item went. A failure raises and leaves it as it was.
bool dropUntouchedGoodsItem(Context& ctx, int tovarNumber);

} // namespace orv
