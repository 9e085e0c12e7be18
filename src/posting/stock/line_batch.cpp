#include "posting/stock/line_batch.h"

#include "common/lookup.h"
#include "posting/frame/locked_rows.h"
#include "posting/frame/record_values.h"
#include "session/business_date.h"
#include "workstation/context.h"

namespace orv::posting {

namespace {

constexpr int kReserveAttributes = 8;

} // namespace

LineBatch::LineBatch(Context& ctx, int department, int supplier)
    : m_ctx(ctx), m_attributes(GetRezOn1_8(ctx)), m_department(department), m_supplier(supplier)
{
}

QStringList LineBatch::reserveValues(const Recordset& line)
{
    QStringList values;
    for (int n = 1; n <= kReserveAttributes; ++n)
        values << textOf(line, QStringLiteral("rez_list%1").arg(n).toLatin1().constData());
    return values;
}

RecordsetPtr LineBatch::match(const Recordset& line)
{
    const SqlCondition extra =
        dop_ree_sel(m_ctx, QStringLiteral("post_number"), m_supplier, reserveValues(line), amountOf(line, "cena_rozn"), amountOf(line, "cena_dol"));
    QVariantList params{m_department, fieldOf(line, "tovar_number")};
    params += extra.params;
    return openForChange(m_ctx, QStringLiteral("select * from reestr where point_number=? and tovar_number=? ") + extra.sql + QStringLiteral(" order by kol desc"),
                         params);
}

RecordsetPtr LineBatch::create(const Recordset& line)
{
    RecordsetPtr batch = lookup::open(m_ctx, QStringLiteral("select * from reestr where reestr_number=0"), {}, LockType::Optimistic);
    batch->addNew();
    setField(*batch, "point_number", m_department);
    setField(*batch, "tovar_number", fieldOf(line, "tovar_number"));
    setField(*batch, "post_number", m_attributes.add_ree_post ? m_supplier : 0);
    setField(*batch, "kol", 0);
    setField(*batch, "cena_rozn", fieldOf(line, "cena_rozn"));
    setField(*batch, "cena_dol", fieldOf(line, "cena_dol"));
    const QStringList reserves = reserveValues(line);
    for (int n = 1; n <= kReserveAttributes; ++n) {
        if (m_attributes.rezOn(n))
            batch->setValue(QStringLiteral("rezerv%1").arg(n), storedReserveValue(reserves.at(n - 1)));
    }
    setField(*batch, "last_edit_date", GetNowFromDataBase(m_ctx));
    batch->update();
    return batch;
}

RecordsetPtr LineBatch::matchOrCreate(const Recordset& line)
{
    RecordsetPtr batch = match(line);
    if (batch->eof())
        return create(line);
    return batch;
}

} // namespace orv::posting
