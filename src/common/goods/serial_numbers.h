#pragma once
#include <QHash>
#include <QString>

namespace orv {

class Session;

// Serial numbers: whether a goods item asks for one on each document line, and the one a line
// holds. A missing row and Null give false or an empty text; a failed read raises.
bool GetCheckSerial(Session& session, int tovarNumber);
QString GetSerialNumber(Session& session, int listNumber);

// GetCheckSerial of the goods items of every batch the lines of document `naklNumber` name, in
// one read; an item absent from the answer was not among them.
QHash<int, bool> serialChecksOfDocumentBatches(Session& session, int naklNumber);

} // namespace orv
