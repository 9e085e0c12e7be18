#pragma once
#include <QString>
#include <QVariant>

namespace orv {

class Recordset;

// The open document's header record as the outgoing waybill's rules read and write it: a
// field by name (Null for a Null field) and the save of pending changes. The window hands its
// own working copy; a recordset positioned on the header row serves as well.
class HeaderAccess {
public:
    virtual ~HeaderAccess() = default;
    virtual QVariant value(const QString& field) const = 0;
    virtual void setValue(const QString& field, const QVariant& value) = 0;
    // Writes the pending changes; a refused write raises.
    virtual void save() = 0;
};

// The header as the current row of a recordset over nakl.
class RecordsetHeader : public HeaderAccess {
public:
    explicit RecordsetHeader(Recordset& header) : m_header(header) {}
    QVariant value(const QString& field) const override;
    void setValue(const QString& field, const QVariant& value) override;
    void save() override;

private:
    Recordset& m_header;
};

} // namespace orv
