#include "waybill/outgoing_lines.h"

#include <QVariantMap>
#include <cmath>

#include "common/lookup.h"
#include "common/prices/rounding.h"
#include "common/settings/batch_attributes.h"
#include "common/stock/stock_rests.h"
#include "db/connection.h"
#include "db/decimal_round.h"
#include "db/error.h"
#include "db/query_runner.h"
#include "db/transaction.h"
#include "db/value.h"
#include "schema/document_type.h"
#include "session/named_sql.h"
#include "waybill/outgoing_header.h"
#include "waybill/outgoing_pricing.h"
#include "workstation/context.h"

namespace orv {

namespace {

constexpr int kPriceLevels = 15;
constexpr int kReserveAttributes = 8;

QString namedQuery(Context& ctx, const QString& name)
{
    const QString text = GetSql(ctx, name);
    if (text.isEmpty())
        throw Error(ErrorNumber::ItemNotFound, QStringLiteral("The named query %1 is missing.").arg(name));
    return text;
}

// The goods card's price level n (1 to 15) column in the first or second currency.
QString levelColumn(int n, bool second)
{
    const QString name = n == 1 ? QStringLiteral("cena_rozn_sprav") : QStringLiteral("cena_rozn%1").arg(n);
    return second ? name + QStringLiteral("_dol") : name;
}

QString batchSql()
{
    QStringList levels;
    for (int second = 0; second < 2; ++second)
        for (int n = 1; n <= kPriceLevels; ++n)
            levels << QStringLiteral("tovar.") + levelColumn(n, second != 0);
    return QStringLiteral("select reestr.*, tovar.tara as tovar_tara, tovar.objem, tovar.ves, tovar.discount_limitation, tovar.kol_in_pak, %1"
                          " from reestr inner join tovar on reestr.tovar_number=tovar.tovar_number where reestr.reestr_number=?")
        .arg(levels.join(QStringLiteral(", ")));
}

} // namespace

RecordsetPtr openOutgoingLines(Context& ctx, int naklNumber)
{
    return inProcedure("PerechDataRequery", [&] {
        const QString sql = namedQuery(ctx, QStringLiteral("NaklRashodPerechQuery")) + QStringLiteral(" where (list.nakl_number=?) order by list.list_number");
        auto rs = std::make_unique<Recordset>();
        rs->open(ctx.mainConnection(), sql, {naklNumber}, LockType::Optimistic);
        rs->setUpdateTable(QStringLiteral("list"), {QStringLiteral("list_number")});
        return rs;
    });
}

SqlStatement partyListRead(Context& ctx, int reestrNumber, bool withEmpty, bool holdingOnly)
{
    // Either side of the OR reads the lines of this batch alone through its own index. The lines
    // of a document carry 0 for the batch a transfer brought them into, nearly all of them, so
    // that side goes to the index of the lines that have one (its condition names it): counted
    // over every line, the engine takes the side for most of the table and walks the whole
    // history by date instead.
    QString sql = namedQuery(ctx, QStringLiteral("nakl_rashod_party_query"))
                  + QStringLiteral(" where ((list.reestr_number=?) and (nakl.nakl_type in (?, ?, ?, ?))"
                                   " or (list.reestr2_number=?) and (list.reestr2_number>0) and (nakl.nakl_type=?)) and (nakl.utv<>0)");
    QVariantList params{reestrNumber,
                        code(DocType::PurchaseInvoice),
                        code(DocType::ReturnReport),
                        code(DocType::ProductionAct),
                        code(DocType::ReverseProductionAct),
                        reestrNumber,
                        code(DocType::TransferIssue)};
    if (holdingOnly)
        sql += QStringLiteral(" and (list.kol_current>0)");
    else if (!withEmpty)
        sql += QStringLiteral(" and (list.kol_current<>0)");
    // Oldest approval first, by line within a day, until a heading sorts them otherwise.
    sql += QStringLiteral(" order by nakl.date_utv, list.list_number");
    return {sql, params};
}

RecordsetPtr openPartyList(Context& ctx, int reestrNumber, bool withEmpty, const QString& sort, bool holdingOnly)
{
    if (reestrNumber <= 0)
        return nullptr;
    return inProcedure("DoPartyFilter", [&] {
        const SqlStatement read = partyListRead(ctx, reestrNumber, withEmpty, holdingOnly);
        auto rs = std::make_unique<Recordset>();
        rs->open(ctx.mainConnection(), read.sql, read.params, LockType::ReadOnly);
        if (!sort.isEmpty())
            rs->setSort(sort);
        return rs;
    });
}

bool RashRecordFill(Context& ctx, const HeaderAccess& header, Recordset& lines, int reestrNumber, bool kolAddVisible)
{
    if (reestrNumber <= 0)
        return false;
    return inProcedure("RashRecordFill", [&] {
        auto batch = lookup::open(ctx, batchSql(), {reestrNumber});
        if (batch->eof())
            return false;
        const OutgoingPricing pricing = outgoingPricingOf(ctx, header);

        // Worked out whole before anything is written.
        QVariantMap row;
        row.insert(QStringLiteral("list_prih_number"), 0);
        row.insert(QStringLiteral("tara"), batch->value(QStringLiteral("tovar_tara")));
        row.insert(QStringLiteral("volume"), nz(batch->value(QStringLiteral("objem"))));
        row.insert(QStringLiteral("weight"), nz(batch->value(QStringLiteral("ves"))));
        const QVariant pack = batch->value(QStringLiteral("kol_in_pak"));
        const double kolInPak = pack.isNull() ? 1.0 : pack.toDouble();
        row.insert(QStringLiteral("kol_in_pak"), kolInPak);
        const int tovar = batch->value(QStringLiteral("tovar_number")).toInt();
        const double kol = KolDefault(ctx, tovar, reestrNumber);
        const double kolPak = kolInPak > 0 ? std::floor(kol / kolInPak) : 0.0;
        row.insert(QStringLiteral("kol"), kol);
        row.insert(QStringLiteral("kol_pak"), kolPak);
        row.insert(QStringLiteral("kol_add"), kolAddVisible ? kol - kolPak * kolInPak : 0.0);
        row.insert(QStringLiteral("new_rest"), corr_op(ctx, nz(batch->value(QStringLiteral("kol"))) - kol, kNineDecimals));
        row.insert(QStringLiteral("tovar_number"), tovar);

        const double base = nz(batch->value(QStringLiteral("cena_rozn")));
        const double baseDol = nz(batch->value(QStringLiteral("cena_dol")));
        double level = 0;
        double levelDol = 0;
        if (!discountTypeUsesClientDiscount(pricing.discountType)) {
            const int n = pricing.discountType - 1;
            if (n < 1 || n > kPriceLevels)
                throw Error(ErrorNumber::InvalidProcedureCall, QStringLiteral("Discount type %1 names no price level.").arg(pricing.discountType));
            level = nz(batch->value(levelColumn(n, false)));
            levelDol = nz(batch->value(levelColumn(n, true)));
        }
        const LinePrice price = outgoingLinePrice(ctx, pricing, base, baseDol, level, levelDol,
                                                  nz(batch->value(QStringLiteral("discount_limitation"))), true);
        row.insert(QStringLiteral("cena_rozn"), price.cena_rozn);
        row.insert(QStringLiteral("cena_dol"), price.cena_dol);
        row.insert(QStringLiteral("sum_skid"), roundNoise(base - price.cena_rozn));
        row.insert(QStringLiteral("sum_skid_dol"), roundNoise(baseDol - price.cena_dol));
        const QVariant comment = batch->value(QStringLiteral("comment"));
        row.insert(QStringLiteral("comment"), comment.isNull() ? QString() : comment.toString());
        const RezOn1_8 attributes = GetRezOn1_8(ctx);
        for (int n = 1; n <= kReserveAttributes; ++n) {
            if (!attributes.rezOn(n))
                continue;
            const QVariant v = batch->value(QStringLiteral("rezerv%1").arg(n));
            row.insert(QStringLiteral("rez_list%1").arg(n), v.isNull() ? QString() : v.toString());
        }

        for (auto it = row.cbegin(); it != row.cend(); ++it)
            lines.setValue(it.key(), it.value());
        return true;
    });
}

} // namespace orv
