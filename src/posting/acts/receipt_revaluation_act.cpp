/*
 * Builds a revaluation act alongside a receipt or transfer whose goods join a batch that has other
 * sale prices. joinExistingBatch() is called for a line and its batch, and the first line with
 * differing prices makes create() ask the user and add the act's header; further lines add to the
 * same act. finish() comes after the last line, totals the act and approves it. m_actNumber links
 * the three steps.
 */
#include "posting/acts/receipt_revaluation_act.h"

#include "common/documents/doc_totals.h"
#include "common/lookup.h"
#include "common/settings/currency.h"
#include "common/settings/document_sequence.h"
#include "common/stock/batch_history.h"
#include "db/connection.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "posting/acts/revaluation_act.h"
#include "posting/frame/price_compare.h"
#include "posting/frame/record_values.h"
#include "posting/frame/refusal.h"
#include "posting/stock/later_movements.h"
#include "schema/document_type.h"
#include "session/global_params.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

QString priceText(double price, const QString& currency)
{
    return moneyAmountText(price, currency);
}

} // namespace

// m_return reads m_transfer, and members are initialised in the order the class declares them, so
// m_transfer has to be declared first. A transfer is never treated as a return, whatever its flag
// says.
ReceiptRevaluationAct::ReceiptRevaluationAct(Context& ctx, const Recordset& receipt, int userNumber, bool interactive, RevaluedSide side)
    : m_ctx(ctx),
      m_receipt(receipt),
      m_user(userNumber),
      m_interactive(interactive),
      m_transfer(side == RevaluedSide::TransferReceiver),
      m_return(!m_transfer && flagOf(receipt, "return"))
{
}

bool ReceiptRevaluationAct::joinExistingBatch(const Recordset& line, int position, const Recordset& batch)
{
    const QString name = textOf(line, "tovar_name");
    const int reestr = wholeOf(batch, "reestr_number");
    const QDateTime date = dateOf(m_receipt, "date_utv");
    const double batchPrice = amountOf(batch, "cena_rozn"), batchPriceDol = amountOf(batch, "cena_dol");
    const double linePrice = amountOf(line, "cena_rozn"), linePriceDol = amountOf(line, "cena_dol");
    // A difference in either currency is enough to need the act.
    const bool pricesDiffer = !sameAmount(m_ctx, batchPrice, linePrice) || !sameAmount(m_ctx, batchPriceDol, linePriceDol);

    if (DocumentSequenceCheck(m_ctx)) {
        // A later revaluation refuses the line even at equal prices; later movements matter only
        // when the prices differ.
        if (countLaterRevaluations(m_ctx, reestr, date) > 0) {
            return refuse(m_ctx, Msg::BatchRevaluedLater,
                          {name, fieldOf(m_receipt, "date_utv"), LastCenaReestrOnDate(m_ctx, reestr, false, true, date), linePrice, batchPrice});
        }
        if (pricesDiffer && countLaterMovements(m_ctx, reestr, date) > 0)
            return refuse(m_ctx, Msg::BatchMovedLaterAtOtherPrice, {name, batchPrice, linePrice});
    }
    if (!pricesDiffer)
        return true;
    // The question is put only when the act is created, so later differing lines join it without
    // asking. A refusal by the user fails this line.
    if (!created() && !create(line, position, batch))
        return false;

    // The act holds at most one line for a batch, so an existing one is looked for before adding.
    RecordsetPtr actLine = lookup::open(m_ctx, QStringLiteral("select * from list where nakl_number=? and reestr_number=?"), {m_actNumber, reestr},
                                        LockType::Optimistic);
    if (!actLine->eof()) {
        // An earlier line of the receipt revalues the same batch: to the same price, or not at all.
        if (!sameAmount(m_ctx, amountOf(*actLine, "cena_rozn_after"), linePrice))
            return refuse(m_ctx, Msg::BatchRevaluedTwice, {name, name, position});
        return true;
    }
    actLine->addNew();
    setField(*actLine, "nakl_number", m_actNumber);
    setField(*actLine, "tovar_number", fieldOf(line, "tovar_number"));
    setField(*actLine, "reestr_number", reestr);
    // An ordinary receipt or transfer reprices the batch to the line's price; a return reprices
    // the returned goods to the batch's price. With 20 in the batch at 10 and a line of 5 at 12,
    // the first records 20 pieces from 10 to 12, the return 5 pieces from 12 to 10.
    if (!m_return) {
        setField(*actLine, "kol", amountOf(batch, "kol"));
        setField(*actLine, "cena_rozn", batchPrice);
        setField(*actLine, "cena_dol", batchPriceDol);
        setField(*actLine, "cena_rozn_after", linePrice);
        setField(*actLine, "cena_dol_after", linePriceDol);
    } else {
        setField(*actLine, "kol", amountOf(line, "kol"));
        setField(*actLine, "cena_rozn", linePrice);
        setField(*actLine, "cena_dol", linePriceDol);
        setField(*actLine, "cena_rozn_after", batchPrice);
        setField(*actLine, "cena_dol_after", batchPriceDol);
    }
    actLine->update();
    return true;
}

bool ReceiptRevaluationAct::create(const Recordset& line, int position, const Recordset& batch)
{
    // Chooses only which currency the question shows; the act line stores both prices.
    const bool second = m_ctx.valP() != 0;
    const QString currency = second ? QStringLiteral("USD") : MoneyName(m_ctx);
    const QString was = priceText(amountOf(batch, second ? "cena_dol" : "cena_rozn"), currency);
    const QString becomes = priceText(amountOf(line, second ? "cena_dol" : "cena_rozn"), currency);
    // Asked before anything is written, so a no leaves no act behind.
    if (!posting::ask(m_ctx, Msg::RevalueBatchQuestion, {textOf(line, "tovar_name"), was, becomes, position}))
        return false;

    const QString reason = m_transfer ? QStringLiteral("Pereotcenka pri peredache nakladnoy №")
                           : m_return ? QStringLiteral("Pereotcenka pri vozvrate nakladnoy №")
                                      : QStringLiteral("Pereotcenka pri oprihodovanii nakladnoy №");
    const QString form = m_transfer ? QStringLiteral("NaklPeredUtv") : QStringLiteral("NaklPrihodUtv");
    // The act revalues the batches of the department the goods enter.
    const QVariant department = fieldOf(m_receipt, m_transfer ? "point2_number" : "point1_number");
    const double rate = current_kurs(m_ctx);
    RecordsetPtr act = lookup::open(m_ctx, QStringLiteral("select * from nakl where nakl_number=0"), {}, LockType::Optimistic);
    act->addNew();
    setField(*act, "doc_number", fieldOf(m_receipt, "doc_number"));
    setField(*act, "point1_number", department);
    setField(*act, "point2_number", department);
    setField(*act, "date_utv", fieldOf(m_receipt, "date_utv"));
    setField(*act, "date_nakl", fieldOf(m_receipt, "date_nakl"));
    // The phrase is translated before the document number is added, so the lookup does not depend
    // on the number.
    setField(*act, "osn", TranslateWord(m_ctx, reason, QStringLiteral("orv_core"), form) + textOf(m_receipt, "doc_number"));
    setField(*act, "nakl_type", code(DocType::Revaluation));
    setField(*act, "rash_prih", 1);
    // Left unapproved here; finish() approves the act once all its lines and sums are in.
    setField(*act, "utv", 0);
    setField(*act, "kurs", rate);
    setField(*act, "sys_kurs", rate);
    // Makes the receipt the act's owner, the link actOwner() follows. For a transfer the
    // department set above is the receiving point, which is what receivedHere compares.
    setField(*act, "bundle_nakl_number", fieldOf(m_receipt, "nakl_number"));
    setField(*act, "user_number", m_user);
    act->update();
    m_actNumber = wholeOf(*act, "nakl_number");
    // Confirms that the number read back names a stored document before lines are attached to it.
    if (!lookup::anyRow(m_ctx, QStringLiteral("select nakl_number from nakl where nakl_number=?"), {m_actNumber}))
        return refuse(m_ctx, Msg::AttachedActNotFound, {m_actNumber});
    return true;
}

bool ReceiptRevaluationAct::finish()
{
    // No line needed new prices, so there is nothing to approve and the receipt goes on.
    if (!created())
        return true;
    // The sums are taken after the last line was added and stored before the approval starts.
    m_ctx.mainConnection().execute(QStringLiteral("update nakl set sum_rozn=?, sum_dol=? where nakl_number=?"),
                                   {SumAkt(m_ctx, m_actNumber, 0), SumAkt(m_ctx, m_actNumber, 1), m_actNumber});
    // The act's approval shows its own refusal.
    return AktPerUtv(m_ctx, m_actNumber, m_user, m_interactive);
}

} // namespace orv
