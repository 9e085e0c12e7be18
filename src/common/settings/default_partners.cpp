#include "common/settings/default_partners.h"

#include "common/lookup.h"
#include "common/settings/stored_number.h"
#include "db/error.h"
#include "db/value.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "workstation/context.h"
#include "workstation/local_params.h"

namespace orv {

namespace {

const QString kPartner = QStringLiteral("select point_number from point where (post<>0)");

// Shared by the default client and supplier: the stored point when the check finds it, else
// the first row of the fallback.
int pointDefault(Context& ctx, const setting::Key<setting::Store::Local, int>& key, const QString& closedCondition)
{
    const int stored = storedWholeNumber(setting::value(ctx, key), ctx.systemLocale());
    RecordsetPtr rs = lookup::open(ctx, kPartner + QStringLiteral("and(point_number=?)") + closedCondition, {stored});
    if (!rs->eof())
        return NzValue(rs->value(0), 0).toInt();
    rs = lookup::open(ctx, kPartner + closedCondition + QStringLiteral(" order by name_point, point_number"));
    return rs->eof() ? 0 : NzValue(rs->value(0), 0).toInt();
}

} // namespace

int GetFranchiseCustomerId(Context& ctx)
{
    return inProcedure("GetFranchiseCustomerId", [&] {
        const int stored = storedWholeNumber(setting::value(ctx, setting::FranchiseCustomerId), ctx.systemLocale());
        return lookup::firstValue(ctx, kPartner + QStringLiteral("and(point_number=?)"), {stored}, QStringLiteral("point_number"), 0).toInt();
    });
}

int ReceiverNumberDef(Context& ctx)
{
    return inProcedure("ReceiverNumberDef", [&] { return pointDefault(ctx, setting::DefaultReceiver, QString()); });
}

int SUPPLIERNumberDef(Context& ctx)
{
    return inProcedure("SUPPLIERNumberDef", [&] { return pointDefault(ctx, setting::DefaultSupplier, QStringLiteral("and(closed=0)")); });
}

} // namespace orv
