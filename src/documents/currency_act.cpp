/*
 * Writes a currency revaluation act into the caller's transaction: a header, one line per batch of
 * the department, then the totals and a journal entry. The header is saved first because the lines
 * carry its number, and again at the end once the totals can be summed from the stored lines. Each
 * line takes its prices from the batch, and `setAfterPrices` works out the new pair from them. The
 * system rate must still be the old one when this runs, since it is read here as the rate before
 * the change.
 */
#include "documents/currency_act.h"

#include <QLocale>
#include <cmath>

#include "audit/journal.h"
#include "common/documents/doc_totals.h"
#include "common/lookup.h"
#include "common/documents/new_rows.h"
#include "db/error.h"
#include "db/decimal_round.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "posting/frame/record_values.h"
#include "posting/frame/refusal.h"
#include "schema/document_type.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "session/guarded.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

double toCents(double value)
{
    return roundCents(value);
}

// The prices after the change of one batch's line; Null prices stay Null.
void setAfterPrices(Recordset& line, double rate, bool secondLeads, bool round)
{
    // Reads the old prices from the line itself, so they must be copied from the batch before this
    // is called.
    const QVariant rozn = fieldOf(line, "cena_rozn"), dol = fieldOf(line, "cena_dol");
    if (secondLeads) {
        if (dol.isNull()) {
            setField(line, "cena_rozn_after", QVariant());
            setField(line, "cena_dol_after", QVariant());
            return;
        }
        double after = dol.toDouble() * rate;
        double afterDol = dol.toDouble();
        // At rate 41.37 a second-currency price of 2.35 gives 97.2195, rounded to 97.22; the
        // leader is then 97.22 / 41.37, about 2.35001, so that the two prices still agree at the
        // new rate. Without rounding the leader keeps its exact value.
        if (round) {
            after = toCents(after);
            afterDol = after / rate;
        }
        setField(line, "cena_rozn_after", after);
        setField(line, "cena_dol_after", afterDol);
    } else {
        if (rozn.isNull()) {
            setField(line, "cena_rozn_after", QVariant());
            setField(line, "cena_dol_after", QVariant());
            return;
        }
        double after = rozn.toDouble();
        // Dividing is possible because a rate of 0 is refused before any line is built.
        double afterDol = rozn.toDouble() / rate;
        // At rate 41 a price of 100 gives 2.43902, rounded to 2.44, and the leader becomes 2.44 *
        // 41 = 100.04.
        if (round) {
            afterDol = toCents(afterDol);
            after = afterDol * rate;
        }
        setField(line, "cena_rozn_after", after);
        setField(line, "cena_dol_after", afterDol);
    }
}

} // namespace

int CreateCurrencyAkt(Context& ctx, int pointNumber, double newRate, const QDateTime& date, const QString& docNumber)
{
    // A failure raises to the posting that runs the act, which reports it once its transaction
    // has ended, under this name.
    return inProcedure("CreateCurrencyAkt", [&]() -> int {
        // Inside the rate change's posting the refusal is told once its transaction has ended.
        if (newRate == 0) {
            // Refused before the header is created, so there is nothing to remove.
            posting::refuse(ctx, Msg::ExchangeRateIsZero);
            return CurrencyAkt::kFailed;
        }
        const double oldRate = current_kurs(ctx);
        const QLocale& locale = ctx.systemLocale();
        // Prints the fewest digits that still read back as the same number, with the system
        // locale's decimal sign: 41.5 shows as "41,5" where that sign is a comma.
        const auto rateText = [&](double rate) { return locale.toString(rate, 'g', QLocale::FloatingPointShortest); };
        const QString form = QStringLiteral("settingsForm"), control = QStringLiteral("btnApply");
        const QString basis = TranslateWord(ctx, QStringLiteral("Currency Revaluation from"), form, control) + QLatin1Char(' ') + rateText(oldRate) +
                              QLatin1Char(' ') + TranslateWord(ctx, QStringLiteral("to"), form, control) + QLatin1Char(' ') + rateText(newRate);

        RecordsetPtr header = newHeaderRow(ctx);
        Recordset& h = *header;
        setField(h, "doc_number", docNumber);
        setField(h, "point1_number", pointNumber);
        // Both sides of the document are the same department, as the goods change price and not
        // place.
        setField(h, "point2_number", pointNumber);
        setField(h, "post_number", TranslateWord(ctx, QStringLiteral("b/n"), QStringLiteral("akt_per"), QStringLiteral("post_number")));
        setField(h, "date_utv", date);
        setField(h, "date_nakl", date);
        setField(h, "rash_prih", 1);
        setField(h, "nakl_type", code(DocType::CurrencyRevaluation));
        setField(h, "utv", 0);
        setField(h, "cena_rozn_select", 0);
        setField(h, "osn", basis);
        setField(h, "kurs", newRate);
        setField(h, "sys_kurs", oldRate);
        // The save has to come before the number is read back, because every line, the totals and
        // the returned value depend on it.
        h.update();
        const int act = wholeOf(h, "nakl_number");

        RecordsetPtr batches = lookup::open(ctx, QStringLiteral("select * from reestr where point_number=? order by reestr_number"), {pointNumber});
        if (batches->eof()) {
            // The header is deleted by hand because the transaction belongs to the caller, who may
            // go on after this answer and commit. `h` must not be saved again after this.
            ctx.mainConnection().execute(QStringLiteral("delete from nakl where nakl_number=?"), {act});
            return CurrencyAkt::kNoBatches;
        }
        const bool round = setting::read(ctx, setting::RoundPricesOnRate);
        // A nonzero currency mode makes the second-currency price the leader.
        const bool secondLeads = ctx.valP() != 0;
        RecordsetPtr line = newLineRow(ctx);
        // Drops the row that may be pending in the new recordset, so that each batch starts its
        // own with `addNew` and no blank line is stored.
        line->cancelUpdate();
        for (; !batches->eof(); batches->moveNext()) {
            line->addNew();
            setField(*line, "nakl_number", act);
            for (const char* column : {"tovar_number", "reestr_number", "kol", "cena_rozn", "cena_dol"})
                setField(*line, column, fieldOf(*batches, column));
            setAfterPrices(*line, newRate, secondLeads, round);
            line->update();
        }
        // Summed only after the last line is saved; any earlier and the totals would miss lines.
        setField(h, "sum_rozn", SumAkt(ctx, act, 0));
        setField(h, "sum_dol", SumAkt(ctx, act, 1));
        h.update();

        // Written last, so the header handed to the journal already carries its number and totals.
        // An act without batches leaves no entry.
        JournalEntry entry;
        entry.operation = QStringLiteral("Currency Act Add New");
        entry.point1 = pointNumber;
        entry.point2 = pointNumber;
        entry.header = &h;
        WriteSysJrn(ctx, entry);
        return act;
    });
}

} // namespace orv
