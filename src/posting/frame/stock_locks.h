#pragma once

namespace orv {

class Session;

// The rows of stock a posting of one document may change, locked on the server before it
// changes any, in the one order every posting keeps: its batches by number, then (when asked)
// its goods cards by number. Each posting otherwise locked them as it came to them (line by
// line, the fullest batch first), and two workstations posting on the same stock at once could
// each hold what the other waited for, one of them ended by the server to break the deadlock.
struct PostingStock {
    int naklNumber = 0;
    // A department the lines enter (a receipt's, a transfer's receiving one): every batch of
    // the lines' goods there is locked too, since a line may go into any of them. 0 for none.
    int receiving = 0;
    // The goods cards of the lines, whose prices the posting sets.
    bool goodsCards = false;
    // Production at the receiving department (a workshop): the batches there of every goods
    // item the lines' products are made of, by any of their recipes and down through the
    // recipes of the components (a component short of stock is made first, inside the same
    // posting), since the making issues from any of them.
    bool recipeComponents = false;
};

// Locks them: the batches the document's lines name on either side, every batch of their goods
// (and, when asked, of their components) at the receiving department, then the goods cards,
// each set in one statement that goes with the posting's next one. Nothing on the file
// database, where one writer works at a time.
void lockPostingStock(Session& session, const PostingStock& stock);

} // namespace orv
