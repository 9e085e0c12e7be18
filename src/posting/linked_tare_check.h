#pragma once

namespace orv {

class Context;

// Whether a document about to be approved carries the returnable tare its goods demand: for every
// goods item with a tare check (tovar.tare1_check) linked to a tare item (tara1_number, kol_osn1
// units needing kol_linked1 of it), the document's lines of that tare item must hold at least
// the need, each goods line's share rounded to a whole number first (up when tara1_round is set,
// a share below a ten-billionth above a whole number excepted; to the nearest otherwise, halves
// away from zero). A shortage shows message 210 (tare item, need, held), a tare item without any
// line message 209, whatever the need; the answer is then false. A tare item without a card is
// passed over. False also, without a message, for a missing or approved document. Nothing is
// written. A failure raises, under the linked-tare procedure's name.
bool CheckLinkedTare(Context& ctx, int naklNumber);

} // namespace orv
