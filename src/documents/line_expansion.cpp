/*
 * Rewrites the lines of a not approved document in two independent ways: splitting one line into
 * single units, or repricing a transfer note's lines from the receiver's batches. Both run the
 * checks that can refuse before they open the transaction, so an early return has nothing to undo.
 * Changes to lines, and the totals that follow a repricing, become permanent together at the
 * commit.
 */
#include "documents/line_expansion.h"

#include <cmath>

#include "common/documents/doc_totals.h"
#include "common/lookup.h"
#include "common/settings/currency.h"
#include "common/stock/batch_lookups.h"
#include "db/error.h"
#include "db/transaction.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/record_values.h"
#include "schema/document_type.h"
#include "session/global_params.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

void GoodsExpandRowsByQuantity(Context& ctx, int listNumber)
{
    inProcedure("GoodsExpandRowsByQuantity", [&] {
        RecordsetPtr source = lookup::open(ctx, QStringLiteral("select * from list where list_number=?"), {listNumber}, LockType::Optimistic);
        if (source->eof())
            return;
        RecordsetPtr header = lookup::open(ctx, QStringLiteral("select nakl_number, utv from nakl where nakl_number=?"), {fieldOf(*source, "nakl_number")});
        if (header->eof())
            return;
        if (flagOf(*header, "utv")) {
            ShowMessage(ctx, Msg::DocumentAlreadyApproved, {fieldOf(*header, "nakl_number")});
            return;
        }
        const double kol = amountOf(*source, "kol");
        // 0.5 fails the first test and 2.5 the second, while 3 passes; the loop below therefore
        // has an exact count to run to.
        if (kol < 1 || kol != std::floor(kol)) {
            ShowMessage(ctx, Msg::QuantityNotSplittable, {kol});
            return;
        }
        const qint64 units = qint64(kol);
        Transaction unit(ctx.mainConnection());
        // Opened for its columns and for adding rows, not for reading: the copies are written
        // through it while `source` stays on the line being split.
        RecordsetPtr copies = lookup::open(ctx, QStringLiteral("select * from list where list_number=0"), {}, LockType::Optimistic);
        for (qint64 i = 0; i < units; ++i) {
            copies->addNew();
            for (int f = 0; f < source->fieldCount(); ++f) {
                const QString name = source->fieldName(f);
                const int target = copies->fieldIndex(name);
                // list_number is left out so that a copy does not take over the key of the line it
                // came from. Columns are matched by name, not by position.
                if (name.compare(QStringLiteral("list_number"), Qt::CaseInsensitive) != 0 && target >= 0 && copies->fieldUpdatable(target))
                    copies->setValue(target, source->value(f));
            }
            // Must follow the column loop, which has just copied the full quantity. A line of 3
            // becomes three lines of 1.
            setField(*copies, "kol", 1);
            copies->update();
        }
        // The original goes last because each copy reads its values from it; the deletion shares
        // the transaction with the copies, so the quantity is never stored twice or lost.
        source->deleteCurrent();
        unit.commit();
    });
}

void SetPricesFromPointReceiver(Context& ctx, int naklNumber)
{
    inProcedure("SetPricesFromPointReceiver", [&] {
        RecordsetPtr header = lookup::open(ctx, QStringLiteral("select nakl_number, nakl_type, point2_number, utv from nakl where nakl_number=?"), {naklNumber});
        if (header->eof())
            return;
        if (flagOf(*header, "utv")) {
            ShowMessage(ctx, Msg::DocumentAlreadyApproved, {fieldOf(*header, "nakl_number")});
            return;
        }
        const int receiver = wholeOf(*header, "point2_number");
        // The approval test above comes first, so an approved document of another type still gets
        // the message, while a not approved one is passed over silently.
        if (!is(wholeOf(*header, "nakl_type"), DocType::TransferIssue) || receiver <= 0)
            return;
        const double rate = current_kurs(ctx);
        // The rate is a divisor when the first price leads, so zero is turned away here, in either
        // currency mode.
        if (rate == 0) {
            ShowMessage(ctx, Msg::ExchangeRateIsZero);
            return;
        }
        RecordsetPtr lines = lookup::open(ctx, QStringLiteral("select * from list where nakl_number=? order by list_number"), {naklNumber},
                                          LockType::Optimistic);
        if (lines->eof())
            return;
        // Decides which price is copied and which is computed. At a rate of 40, a leading cena_dol
        // of 2.5 gives cena_rozn 100; a leading cena_rozn of 100 gives cena_dol 2.5.
        const bool secondLeads = Val_P(ctx) != 0;
        Transaction unit(ctx.mainConnection());
        for (; !lines->eof(); lines->moveNext()) {
            const int batch = GetReestrOfTovarNumber(ctx, QString::number(wholeOf(*lines, "tovar_number")), receiver);
            if (batch == 0)
                continue;
            RecordsetPtr prices = lookup::open(ctx, QStringLiteral("select cena_rozn, cena_dol from reestr where reestr_number=?"), {batch});
            if (secondLeads) {
                const double dol = amountOf(*prices, "cena_dol");
                setField(*lines, "cena_dol", dol);
                setField(*lines, "cena_rozn", dol * rate);
            } else {
                const double rozn = amountOf(*prices, "cena_rozn");
                setField(*lines, "cena_rozn", rozn);
                setField(*lines, "cena_dol", rozn / rate);
            }
            lines->update();
        }
        // Runs after the last line is stored and inside the same transaction, so the header sums
        // commit with the prices they belong to. It also runs when no line found a batch.
        ctx.mainConnection().execute(QStringLiteral("update nakl set sum_rozn=?, sum_dol=? where nakl_number=?"),
                                     {SumNakl(ctx, naklNumber, true, 0, false), SumNakl(ctx, naklNumber, true, -1, false), naklNumber});
        unit.commit();
    });
}

} // namespace orv
