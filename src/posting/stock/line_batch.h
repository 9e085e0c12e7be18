#pragma once
#include <QStringList>

#include "common/settings/batch_attributes.h"
#include "db/recordset.h"

namespace orv {

class Context;

namespace posting {

// The batch an incoming line enters at a department (a receipt's line, a production act's
// product line): the department's batch of the line's goods that the batch attributes match
// (the supplier when batches are split by supplier, the reserve attributes in use, the sale
// prices when batches are split by price), the one with the most stock first; where none
// matches, a new empty batch at the line's sale prices and attributes.
class LineBatch {
public:
    // `supplier` is the document's partner, kept on the batch when batches are split by supplier.
    LineBatch(Context& ctx, int department, int supplier);

    // The matching batch, opened for change (held against other workstations); at its end when
    // none matches.
    RecordsetPtr match(const Recordset& line);
    // A new empty batch for the line, written, opened for change.
    RecordsetPtr create(const Recordset& line);
    // The matching batch, else a new one.
    RecordsetPtr matchOrCreate(const Recordset& line);

private:
    static QStringList reserveValues(const Recordset& line);

    Context& m_ctx;
    const RezOn1_8 m_attributes;
    const int m_department;
    const int m_supplier;
};

} // namespace posting
} // namespace orv
