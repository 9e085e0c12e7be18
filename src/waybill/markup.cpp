#include "waybill/markup.h"

#include "common/documents/doc_types.h"
#include "common/prices/price_rules.h"
#include "db/error.h"
#include "db/recordset.h"
#include "db/transaction.h"
#include "db/value.h"
#include "schema/document_type.h"
#include "session/global_params.h"
#include "waybill/incoming_lines.h"
#include "workstation/context.h"

namespace orv {

bool SetMarkUp(Context& ctx, const IncomingHeader& header, Recordset& lines, double markup)
{
    return inProcedure("SetMarkUp", [&] {
        if (naklApproved(ctx, header.naklNumber))
            return false;
        if (!is(header.naklType, DocType::PurchaseInvoice) && !is(header.naklType, DocType::ReturnReport))
            return false;
        const bool second = ctx.valP() != 0;
        const double kurs = current_kurs(ctx);
        if (!second && kurs == 0)
            throw Error(ErrorNumber::InvalidProcedureCall, QStringLiteral("The current exchange rate is 0."));
        Transaction t(ctx.mainConnection());
        if (lines.recordCount() > 0)
            lines.moveFirst();
        for (; !lines.eof(); lines.moveNext()) {
            const int mode = GetPriceCenaRound(ctx, int(nz(lines.value(QStringLiteral("tovar_number")))), header.priceLevel);
            if (second) {
                const double dol = RoundPrice(nz(lines.value(QStringLiteral("cena_zak_dol"))) * (1 + markup), mode);
                lines.setValue(QStringLiteral("cena_dol"), dol);
                lines.setValue(QStringLiteral("cena_rozn"), dol * kurs);
            } else {
                const double rozn = RoundPrice(nz(lines.value(QStringLiteral("cena_zak"))) * (1 + markup), mode);
                lines.setValue(QStringLiteral("cena_rozn"), rozn);
                lines.setValue(QStringLiteral("cena_dol"), rozn / kurs);
            }
            lines.update();
        }
        t.commit();
        return true;
    });
}

} // namespace orv
