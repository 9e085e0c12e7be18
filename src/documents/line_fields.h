#pragma once
#include <QStringList>

namespace orv {

class Recordset;
struct RezOn1_8;

// Copies the batch's reserve attributes rezerv1..8 into the line's rez_list1..8, each only when
// the settings switch it on (an empty text for Null, as batches store it); the others keep their
// defaults.
void copyBatchAttributes(const RezOn1_8& settings, const Recordset& batch, Recordset& line);

// The batch's reserve attributes rezerv1..8 ("" for Null), as the batch conditions take them.
QStringList batchAttributes(const Recordset& batch);

} // namespace orv
