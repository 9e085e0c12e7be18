/*
 * Answers two questions for a goods transfer: whether either of its departments is closed, and
 * which batch at the receiving department a line's goods go into. The batch search joins the
 * line's goods and department with a condition built from the sending batch's supplier, the
 * reserve attributes and the sale prices. When nothing matches, it inserts an empty batch and
 * reads it back under lock, so both paths hand the caller a record ready to change.
 */
#include "posting/stock/transfer_batches.h"

#include "common/lookup.h"
#include "posting/frame/locked_rows.h"
#include "posting/frame/record_values.h"
#include "session/business_date.h"
#include "workstation/context.h"

#include <QStringList>

namespace orv {

using namespace posting;

namespace {

constexpr int kReserveAttributes = 8;

} // namespace

QString closedTransferDepartment(Session& session, int sender, int receiver)
{
    RecordsetPtr closed =
        lookup::open(session, QStringLiteral("select name_point from point where (point_number=? or point_number=?) and closed<>0"), {sender, receiver});
    return closed->eof() ? QString() : textOf(*closed, "name_point");
}

ReceivingBatches::ReceivingBatches(Context& ctx) : m_ctx(ctx), m_settings(GetRezOn1_8(ctx)) {}

RecordsetPtr ReceivingBatches::find(int department, const Recordset& line, const Recordset& senderBatch, bool* created)
{
    if (created)
        *created = false;
    // Attribute n sits at index n - 1, so rez_list3 is at index 2 and goes to rezerv3 below. All
    // eight are collected, whether or not the settings use them.
    QStringList rezerv;
    for (int n = 1; n <= kReserveAttributes; ++n)
        rezerv << storedReserveValue(textOf(line, QStringLiteral("rez_list%1").arg(n).toLatin1().constData()));
    const int supplier = wholeOf(senderBatch, "post_number");
    const SqlCondition match = dop_ree_sel(m_ctx, QStringLiteral("post_number"), supplier, rezerv, amountOf(line, "cena_rozn"), amountOf(line, "cena_dol"));
    QVariantList params{department, fieldOf(line, "tovar_number")};
    // The match's parameters must follow the first two, because its SQL text stands after their
    // placeholders.
    params += match.params;
    RecordsetPtr batch =
        openForChange(m_ctx, QStringLiteral("select * from reestr where point_number=? and tovar_number=?%1 order by kol desc, reestr_number").arg(match.sql), params);
    if (!batch->eof())
        return batch;

    RecordsetPtr added = lookup::open(m_ctx, QStringLiteral("select * from reestr where reestr_number=0"), {}, LockType::Optimistic);
    added->addNew();
    setField(*added, "point_number", department);
    setField(*added, "tovar_number", fieldOf(line, "tovar_number"));
    setField(*added, "post_number", m_settings.add_ree_post ? supplier : 0);
    setField(*added, "kol", 0);
    setField(*added, "cena_rozn", amountOf(line, "cena_rozn"));
    setField(*added, "cena_dol", amountOf(line, "cena_dol"));
    for (int n = 1; n <= kReserveAttributes; ++n) {
        if (m_settings.rezOn(n))
            setField(*added, QStringLiteral("rezerv%1").arg(n).toLatin1().constData(), rezerv.at(n - 1));
    }
    setField(*added, "last_edit_date", GetNowFromDataBase(m_ctx));
    added->update();
    if (created)
        *created = true;
    // The new row's number is read after update(), as it is not set here.
    return openForChange(m_ctx, QStringLiteral("select * from reestr where reestr_number=?"), {fieldOf(*added, "reestr_number")});
}

} // namespace orv
