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

// The partner of a role: the stored default when it is an open client; else the first open
// client that documents of this role name, then one no document of the other role names (and
// not the other role's default), each by name; the first open client by name where every one
// plays the other role.
int roleDefault(Context& ctx, const setting::Key<setting::Store::Local, int>& own, const setting::Key<setting::Store::Local, int>& other,
                const QString& ownTypes, const QString& otherTypes)
{
    const QString open = kPartner + QStringLiteral("and(closed=0 or closed is null)");
    const int stored = storedWholeNumber(setting::value(ctx, own), ctx.systemLocale());
    RecordsetPtr rs = lookup::open(ctx, open + QStringLiteral("and(point_number=?)"), {stored});
    if (!rs->eof())
        return NzValue(rs->value(0), 0).toInt();
    const int otherDefault = storedWholeNumber(setting::value(ctx, other), ctx.systemLocale());
    const QString names = QStringLiteral("exists (select nakl_number from nakl where nakl.point2_number=point.point_number and nakl.nakl_type in (%1))");
    rs = lookup::open(ctx,
                      open + QStringLiteral(" order by case when %1 then 0 when point_number<>? and not %2 then 1 else 2 end, name_point, point_number")
                                 .arg(names.arg(ownTypes), names.arg(otherTypes)),
                      {otherDefault});
    return rs->eof() ? 0 : NzValue(rs->value(0), 0).toInt();
}

} // namespace

int DefaultCustomer(Context& ctx)
{
    // Who buys: sales invoices (0) and client orders (18) name them; who supplies: purchase
    // invoices (1) and purchase orders (19).
    return inProcedure("DefaultCustomer", [&] { return roleDefault(ctx, setting::DefaultReceiver, setting::DefaultSupplier, QStringLiteral("0, 18"), QStringLiteral("1, 19")); });
}

int DefaultSupplier(Context& ctx)
{
    return inProcedure("DefaultSupplier", [&] { return roleDefault(ctx, setting::DefaultSupplier, setting::DefaultReceiver, QStringLiteral("1, 19"), QStringLiteral("0, 18")); });
}

int DefaultReceivingDepartment(Context& ctx, int issuing)
{
    return inProcedure("DefaultReceivingDepartment", [&] {
        RecordsetPtr rs = lookup::open(
            ctx, QStringLiteral("select point_number from point where post=0 and point_number<>? and (closed=0 or closed is null) order by name_point, point_number"),
            {issuing});
        return rs->eof() ? issuing : NzValue(rs->value(0), 0).toInt();
    });
}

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
