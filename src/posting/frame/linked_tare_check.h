#pragma once
#include <QList>
#include <QString>

namespace orv {

class Context;
class Recordset;
class Session;

// The returnable tare a document's goods need, per tare item (in tare item order): each goods
// line whose item links a tare item (tara1_number, kol_linked1 of it per kol_osn1 units) needs
// kol * kol_linked1 / kol_osn1 of it, rounded by itself to a whole number: up when the link
// rounds up (a share less than a ten-billionth above a whole number excepted), else to the
// nearest, halves away from zero; the lines' needs are summed. Worked out here, not by the
// database, so both engines agree at the halves. `checkedOnly` keeps the links with a tare
// check (tare1_check). A failed read raises.
struct TareNeed {
    int tare = 0;
    double need = 0;
};
QList<TareNeed> linkedTareNeeds(Session& session, int naklNumber, bool checkedOnly);
// The same from lines read with their goods' tare link columns (tareLinkColumns(), list.kol
// among the line's own): every line is looked at, and the lines are left at the first one.
QList<TareNeed> tareNeedsOfLines(Recordset& lines, bool checkedOnly);
// The goods' columns the needs are worked out from, for a select of lines joined to their goods.
QString tareLinkColumns();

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
// The same check for a caller that holds the document's header (locked, found and not
// approved) and has read its lines with their goods' tare link columns: neither is read again.
bool CheckLinkedTareOfHeldDocument(Context& ctx, int naklNumber, Recordset& lines);

} // namespace orv
