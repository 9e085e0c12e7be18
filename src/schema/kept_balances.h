#pragma once
#include <QString>
#include <QStringList>

#include "schema/schema_def.h"

namespace orv {

class Connection;
struct DatabaseShape;

// cli_saldo_calc holds, for every partner that has had an approved document, the balance
// recomputed from its approved documents (the signed sum of sum_vzr, sum_vzr_dol in the second
// currency: plus where rash_prih is not 0, minus otherwise), kept by the database itself in a
// few parts (a document's share in the part of its number): triggers on nakl move a part
// whenever a document's share in it changes (its approval, its amounts, its direction, its
// partner, a new or deleted document), whoever writes the document. A roll-back then reads the
// partner's parts by its key instead of summing the partner's whole history. Each move is
// rounded to the billionth, as the stored amounts are, so a part stays the exact sum however
// often it moves. A partner without a row has the balance 0. On the server a move first locks
// the partner's point row, the row every posting that moves a balance locks, so two postings of
// one partner never wait for each other the other way round.

// The table's name and its definition.
QString keptBalancesTable();
TableDef keptBalancesTableDef();

// The statements that make the triggers (and on the server their function) on an engine.
QStringList keptBalancesTriggerSql(Engine engine);

// Whether the triggers are there: without them the rows are not believed.
bool keptBalancesTriggersInPlace(const DatabaseShape& shape);
bool keptBalancesTriggersInPlace(Connection& connection);

// Makes the triggers anew and sums every partner's row afresh from the documents, all or
// nothing (the upgrade that brings the table). On the server the writers of documents wait
// until it has ended, so no document changes between the sum and the triggers.
void rebuildKeptBalances(Connection& connection);

} // namespace orv
