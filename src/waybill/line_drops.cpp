#include "waybill/line_drops.h"

#include "common/documents/doc_types.h"
#include "common/lookup.h"
#include "common/prices/rounding.h"
#include "common/stock/stock_rests.h"
#include "db/error.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "session/global_params.h"
#include "waybill/outgoing_header.h"
#include "waybill/outgoing_lines.h"
#include "workstation/context.h"

#include <initializer_list>

namespace orv {

namespace {

constexpr int kPriceLevels = 15;
constexpr int kDivisionByZero = 11;

QString levelColumn(int n, bool second)
{
    const QString name = n <= 1 ? QStringLiteral("cena_rozn_sprav") : QStringLiteral("cena_rozn%1").arg(n);
    return second ? name + QStringLiteral("_dol") : name;
}

// The goods item a dropped row brings: the row's own from the goods list, the batch's from the
// stock register (0 for a batch that no longer exists).
int droppedGoods(Context& ctx, const QString& source, int key)
{
    if (source.compare(DragSources::GoodsList, Qt::CaseInsensitive) == 0)
        return key;
    return int(nz(lookup::firstValue(ctx, QStringLiteral("select tovar_number from reestr where reestr_number=?"), {key},
                                     QStringLiteral("tovar_number"), 0)));
}

struct SalePrices {
    double home = 0;
    double second = 0;
};

// The card's sale prices of the level, led by the second currency in second-currency mode.
SalePrices cardSalePrices(Context& ctx, int tovarNumber, int priceLevel)
{
    SalePrices out;
    const int level = std::max(1, priceLevel);
    if (level > kPriceLevels)
        return out;
    auto card = lookup::open(ctx, QStringLiteral("select %1, %2 from tovar where tovar_number=?").arg(levelColumn(level, false), levelColumn(level, true)),
                             {tovarNumber});
    const double home = card->eof() ? 0.0 : nz(card->value(levelColumn(level, false)));
    const double second = card->eof() ? 0.0 : nz(card->value(levelColumn(level, true)));
    const double rate = current_kurs(ctx);
    if (ctx.valP() != 0) {
        out.second = second;
        out.home = second * rate;
    } else {
        if (rate == 0)
            throw Error(kDivisionByZero, QStringLiteral("Division by zero: the exchange rate is 0."));
        out.home = home;
        out.second = home / rate;
    }
    return out;
}

// Goods of the goods list or the stock register become lines at the card's sale prices of the
// level; `zeroed` fields are written 0 on each new line.
int dropGoodsLines(Context& ctx, int naklNumber, int priceLevel, std::initializer_list<const char*> zeroed, Recordset& lines, const LineDrag& drag,
                   const std::function<void()>& lineAdded)
{
    return inProcedure("perech_DragDrop", [&] {
        const bool known = drag.sourceWindow.compare(DragSources::GoodsList, Qt::CaseInsensitive) == 0 ||
                           drag.sourceWindow.compare(DragSources::StockRegister, Qt::CaseInsensitive) == 0;
        if (!known || drag.keys.isEmpty())
            return 0;
        if (naklApproved(ctx, naklNumber)) {
            ShowMessage(ctx, Msg::ApprovedDocumentNotEditable);
            return 0;
        }
        int added = 0;
        for (const int key : drag.keys) {
            const int goods = droppedGoods(ctx, drag.sourceWindow, key);
            if (goods <= 0)
                continue;
            const SalePrices prices = cardSalePrices(ctx, goods, priceLevel);
            lines.addNew();
            lines.setValue(QStringLiteral("nakl_number"), naklNumber);
            lines.setValue(QStringLiteral("tovar_number"), goods);
            for (const char* field : zeroed)
                if (lines.hasField(QLatin1String(field)))
                    lines.setValue(QLatin1String(field), 0.0);
            lines.setValue(QStringLiteral("cena_rozn"), prices.home);
            lines.setValue(QStringLiteral("cena_dol"), prices.second);
            lines.update();
            ++added;
            if (lineAdded)
                lineAdded();
        }
        return added;
    });
}

} // namespace

int dropOntoIncomingLines(Context& ctx, const IncomingHeader& header, Recordset& lines, const LineDrag& drag, const std::function<void()>& lineAdded)
{
    return dropGoodsLines(ctx, header.naklNumber, header.priceLevel, {"cena_zak", "cena_zak_dol", "cena_opt", "cena_opt_dol"}, lines, drag, lineAdded);
}

int dropOntoOrderLines(Context& ctx, int naklNumber, Recordset& lines, const LineDrag& drag, const std::function<void()>& lineAdded)
{
    return dropGoodsLines(ctx, naklNumber, 1, {}, lines, drag, lineAdded);
}

int dropOntoOutgoingLines(Context& ctx, const HeaderAccess& header, Recordset& lines, const LineDrag& drag, bool kolAddVisible,
                          const std::function<void()>& lineAdded)
{
    return inProcedure("perech_DragDrop", [&] {
        if (drag.sourceWindow.compare(DragSources::StockRegister, Qt::CaseInsensitive) != 0 || drag.keys.isEmpty())
            return 0;
        const int doc = int(nz(header.value(QStringLiteral("nakl_number"))));
        if (naklApproved(ctx, doc))
            return 0;
        const int issuing = int(nz(header.value(QStringLiteral("point1_number"))));
        int added = 0;
        for (const int reestr : drag.keys) {
            auto batch = lookup::open(ctx, QStringLiteral("select point_number, tovar_number from reestr where reestr_number=?"), {reestr});
            if (batch->eof())
                continue;
            if (int(nz(batch->value(QStringLiteral("point_number")))) != issuing) {
                ShowMessage(ctx, Msg::BatchOfAnotherDepartment);
                break;
            }
            lines.addNew();
            lines.setValue(QStringLiteral("nakl_number"), doc);
            lines.setValue(QStringLiteral("reestr_number"), reestr);
            lines.setValue(QStringLiteral("tovar_number"), batch->value(QStringLiteral("tovar_number")));
            if (!RashRecordFill(ctx, header, lines, reestr, kolAddVisible)) {
                lines.cancelUpdate();
                continue;
            }
            lines.setValue(QStringLiteral("new_rest"), corr_op(ctx, RestReestr(ctx, reestr) - nz(lines.value(QStringLiteral("kol"))), kNineDecimals));
            lines.update();
            ++added;
            if (lineAdded)
                lineAdded();
        }
        return added;
    });
}

} // namespace orv
