/*
 * Keeps one nakl row, joined with its names, as an open recordset and routes the window's reads
 * and edits through it. open() has to succeed first: row() raises without a loaded row, and
 * value(), setValue(), record() and requery() all go through row(). An edit stays pending in the
 * recordset until save() or cancel(), and both do nothing when no edit is pending.
 */
#include "waybill/header_record.h"

#include "common/lookup.h"
#include "db/error.h"
#include "db/value.h"
#include "workstation/session.h"

namespace orv {

namespace {

// The document with its points' and operator's names; only nakl is written back. A document
// whose other side is none yet (an order begun without a partner, an act of imported books
// with no second department) opens with no partner's name.
const QString kHeaderQuery = QStringLiteral(
    "select nakl.*, p1.name_point as Name_point, p2.name_point as client_name, u.user_name as user_name "
    "from ((nakl inner join point p1 on p1.point_number = nakl.point1_number) "
    "left join point p2 on p2.point_number = nakl.point2_number) "
    "left join \"user\" u on u.user_number = nakl.user_number "
    "where nakl.nakl_number = ?");

} // namespace

bool WaybillHeader::open(Session& session, int naklNumber)
{
    release();
    RecordsetPtr record = lookup::open(session, kHeaderQuery, {naklNumber}, LockType::Optimistic);
    record->setUpdateTable(QStringLiteral("nakl"), {QStringLiteral("nakl_number")});
    // The local record becomes the member only past this test, so a missing document or a raised
    // read leaves the header empty with number 0.
    if (record->isEmpty())
        return false;
    m_record = std::move(record);
    m_naklNumber = naklNumber;
    return true;
}

void WaybillHeader::release()
{
    m_record.reset();
    m_naklNumber = 0;
}

Recordset& WaybillHeader::row() const
{
    if (!isLoaded())
        throw errors::noCurrentRecord();
    return *m_record;
}

const Recordset& WaybillHeader::record() const { return row(); }

QVariant WaybillHeader::value(const QString& field) const
{
    Recordset& r = row();
    if (!r.hasField(field))
        throw errors::itemNotFound(field);
    return r.value(field);
}

// These three readers turn a null field into a default, which for flag() is 0, so a null flag
// reads as false.
int WaybillHeader::whole(const QString& field, int missing) const { return NzValue(value(field), missing).toInt(); }
double WaybillHeader::real(const QString& field, double missing) const { return NzValue(value(field), missing).toDouble(); }
bool WaybillHeader::flag(const QString& field) const { return NzValue(value(field), 0).toInt() != 0; }

void WaybillHeader::setValue(const QString& field, const QVariant& value) { row().setValue(field, value); }

// isLoaded() must be tested first because m_record may be null.
bool WaybillHeader::isEditing() const { return isLoaded() && m_record->editMode() != EditMode::None; }

void WaybillHeader::save()
{
    if (isEditing())
        m_record->update();
}

void WaybillHeader::cancel()
{
    if (isEditing())
        m_record->cancelUpdate();
}

bool WaybillHeader::requery(Session& session)
{
    // Read before open(), which releases the row; raises when no row is loaded.
    const int naklNumber = row().value(QStringLiteral("nakl_number")).toInt();
    return open(session, naklNumber);
}

} // namespace orv
