/*
 * Passes header reads and writes straight to the recordset's current row.
 */
#include "waybill/outgoing_header.h"

#include "db/recordset.h"

namespace orv {

QVariant RecordsetHeader::value(const QString& field) const { return m_header.value(field); }

void RecordsetHeader::setValue(const QString& field, const QVariant& value) { m_header.setValue(field, value); }

void RecordsetHeader::save()
{
    // With no edit pending this does nothing, so callers may save without tracking changes.
    if (m_header.editMode() != EditMode::None)
        m_header.update();
}

} // namespace orv
