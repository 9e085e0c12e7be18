#pragma once
#include <QString>
#include <QVariant>

#include "db/recordset.h"

namespace orv {

class Session;

// The header row of the document a waybill window shows: the document's nakl row with the
// names of its two points (Name_point, client_name) and of its operator (user_name). It is the
// window's working copy of the header: edits write its fields and save() writes them to nakl.
// A document whose row or either point is missing has no header row.
class WaybillHeader {
public:
    // Opens the header row of the document (letting the previous one go first); false when the
    // document has none, leaving the header empty. A failed read raises.
    bool open(Session& session, int naklNumber);
    void release();
    bool isLoaded() const { return m_record && m_record->isOpen() && !m_record->isEmpty(); }

    // A field of the row; raises when no row is loaded or it has no such field.
    QVariant value(const QString& field) const;
    int whole(const QString& field, int missing = 0) const;
    double real(const QString& field, double missing = 0) const;
    bool flag(const QString& field) const;
    void setValue(const QString& field, const QVariant& value);

    // Whether the row holds changes not written yet.
    bool isEditing() const;
    // Writes the pending changes to nakl (nothing when there are none); raises when refused,
    // keeping the changes.
    void save();
    // Drops the pending changes.
    void cancel();
    // Reads the row again from the database (pending changes are dropped); false when it is
    // gone.
    bool requery(Session& session);

    const Recordset& record() const;
    int documentNumber() const { return m_naklNumber; }

private:
    Recordset& row() const;

    RecordsetPtr m_record;
    int m_naklNumber = 0;
};

} // namespace orv
