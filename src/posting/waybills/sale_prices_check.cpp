/*
 * Compares the prices on a document's lines with those of the stock batches they name and gathers
 * the differences in an unapproved revaluation act. The pass reads the batches and, with the
 * sequence check on, what happened to them later, then takes the lines in order. The act is
 * created at the first line whose price differs, and later differing lines join it. Its totals are
 * stored after the last line and its number goes back to the caller. A refusal or a no to the
 * question ends the pass.
 */
#include "posting/frame/refusal.h"
#include "common/settings/currency.h"
#include "posting/waybills/sale_prices_check.h"

#include "common/documents/doc_totals.h"
#include "common/lookup.h"
#include "common/settings/document_sequence.h"
#include "common/stock/batch_history.h"
#include "db/connection.h"
#include "db/error.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "posting/frame/posting_progress.h"
#include "posting/frame/price_compare.h"
#include "posting/frame/record_values.h"
#include "posting/stock/issuing_lines.h"
#include "posting/stock/later_movements.h"
#include "schema/document_type.h"
#include "session/global_params.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

namespace orv {

using namespace posting;

namespace {

constexpr int kJobGoods = 2;

QString priceText(double price, const QString& currency)
{
    return moneyAmountText(price, currency);
}

// Made for a single run: m_act is not reset, so a second run would add its lines to the first act.
// The header and the issuing batches belong to the caller and must outlive the pass.
class SalePricesPass {
public:
    SalePricesPass(Context& ctx, SalePricesVariant variant, const Recordset& header, int userNumber, bool interactive, DocumentBatches* issuing)
        : m_ctx(ctx), m_shipment(variant == SalePricesVariant::Shipment), m_header(header), m_user(userNumber), m_progress(ctx, interactive),
          m_issuing(issuing)
    {
        // A shipment is held to the rate on the document, a transfer to the current system rate;
        // checkLine and createAct both use it.
        m_rate = m_shipment ? amountOf(header, "kurs") : current_kurs(ctx);
    }

    bool run(Recordset& lines, int& actNumber)
    {
        // Set to 0 at once and to the act only at the end, so a pass that stops early reports no
        // act even when it has created one.
        actNumber = 0;
        // The setting holds for the whole pass: read once, not once a line.
        m_sequenceCheck = DocumentSequenceCheck(m_ctx);
        // The document's batches and what happened to them after its date, each read once for
        // all its lines: nothing in the pass writes a batch or the stock journal.
        const int naklNumber = wholeOf(m_header, "nakl_number");
        // A batch the pass fills in on a line would be locked after the others: the caller then
        // locks them all itself, after the pass.
        if (m_issuing && everyLineNamesItsBatch(lines)) {
            // From here on checkLine works on the caller's batches, which are read and locked now
            // unless the caller already holds them. In the other branch m_batches still points to
            // m_own, read without a lock.
            m_batches = m_issuing;
            if (!m_batches->heldForChange())
                m_batches->read(m_ctx, naklNumber, DocumentBatches::Lock::ForChange);
        } else {
            m_batches->read(m_ctx, naklNumber, DocumentBatches::Lock::None);
        }
        if (m_sequenceCheck) {
            const QDateTime date = dateOf(m_header, "date_utv");
            LaterCounts later = countLaterOfDocument(m_ctx, naklNumber, date, owners());
            m_laterRevaluations = std::move(later.revaluations);
            m_laterMovements = std::move(later.movements);
        }
        m_progress.start(lines.recordCount(), QStringLiteral("Sale Prices Check"));
        int position = 1;
        // moveFirst is needed because everyLineNamesItsBatch leaves the cursor at the first line
        // without a batch or past the end.
        for (lines.moveFirst(); !lines.eof(); lines.moveNext(), ++position) {
            if (!checkLine(lines, position))
                return false;
            m_progress.step();
        }
        // The act's lines are complete only after the loop, so its totals cannot be taken earlier.
        if (m_act > 0)
            m_ctx.mainConnection().execute(QStringLiteral("update nakl set sum_rozn=?, sum_dol=? where nakl_number=?"),
                                           {SumAkt(m_ctx, m_act, 0), SumAkt(m_ctx, m_act, 1), m_act});
        actNumber = m_act;
        return true;
    }

private:
    bool checkLine(Recordset& line, int position)
    {
        const QString name = textOf(line, "tovar_name");
        const QString docNumber = textOf(m_header, "doc_number");
        const int department = wholeOf(m_header, "point1_number");
        if (!m_shipment && wholeOf(line, "tovar_type") == kJobGoods)
            return refuse(m_ctx, Msg::JobCannotBeReceived, {name});
        if (!sameAmount(m_ctx, amountOf(line, "cena_dol") * m_rate, amountOf(line, "cena_rozn")))
            return refuse(m_ctx, m_shipment ? Msg::ShipmentPriceNotAtRate : Msg::TransferPriceNotAtRate, {docNumber, name, position});
        // A line without a batch takes the one with the most stock in the document's department:
        // of batches holding 3 and 8, the one with 8. Whether that covers the line's quantity is
        // not tested here.
        if (wholeOf(line, "reestr_number") <= 0) {
            const QVariant largest = lookup::firstValue(m_ctx, QStringLiteral("select reestr_number from reestr where point_number=? and tovar_number=? order by kol desc"),
                                                        {department, fieldOf(line, "tovar_number")}, QStringLiteral("reestr_number"), QVariant());
            if (isNullOrEmpty(largest))
                return refuse(m_ctx, Msg::LineHasNoBatch, {name, position});
            setField(line, "reestr_number", largest);
            line.update();
            line.resync();
        }
        const Recordset* batch = &m_batches->find(m_ctx, wholeOf(line, "reestr_number"));
        if (batch->eof())
            return refuse(m_ctx, Msg::LineHasNoBatch, {name, position});
        if (wholeOf(*batch, "point_number") != department)
            return refuse(m_ctx, Msg::BatchOfOtherDepartment, {name});
        const int reestr = wholeOf(*batch, "reestr_number");
        const QDateTime date = dateOf(m_header, "date_utv");
        if (m_sequenceCheck) {
            // One later revaluation is enough to refuse. A later movement is not: the batch must
            // also have been first received after the document. For a document of the 10th, a
            // batch first received on the 12th is refused, while one received on the 5th and only
            // moved on the 12th passes.
            if (laterRevaluations(reestr, date) > 0)
                return refuse(m_ctx, Msg::BatchRevaluedLater, {name, fieldOf(m_header, "date_utv"), LastCenaReestrOnDate(m_ctx, reestr, false, true, date),
                                                        amountOf(line, "cena_rozn"), amountOf(*batch, "cena_rozn")});
            if (laterMovements(reestr, date) > 0 && DateFirstReePrih(m_ctx, reestr) > date)
                return refuse(m_ctx, Msg::BatchReceivedAfterDocument, {name});
        }
        // The two prices can differ independently. A batch at 100 and 2.5, shipped at a rate of
        // 41, meets a line at 102.5 and 2.5: rozn is true, dol is false, and the line still needs
        // the act.
        const bool rozn = !sameAmount(m_ctx, amountOf(line, "cena_rozn"), amountOf(*batch, "cena_rozn"));
        const bool dol = !sameAmount(m_ctx, amountOf(line, "cena_dol"), amountOf(*batch, "cena_dol"));
        if (!rozn && !dol)
            return true;
        // The question comes once, at the first differing line; a yes holds for the rest of the
        // document.
        if (m_act == 0 && !createAct(line, position, *batch, rozn, dol))
            return false;
        // The act line covers the document line's quantity, not the batch's whole stock, and leads
        // from the batch's prices to the line's. The batch itself is not changed here, so two
        // differing lines on one batch give two act lines.
        RecordsetPtr actLine = lookup::open(m_ctx, QStringLiteral("select * from list where list_number=0"), {}, LockType::Optimistic);
        actLine->addNew();
        setField(*actLine, "nakl_number", m_act);
        setField(*actLine, "tovar_number", fieldOf(line, "tovar_number"));
        setField(*actLine, "reestr_number", reestr);
        setField(*actLine, "kol", fieldOf(line, "kol"));
        setField(*actLine, "cena_rozn", amountOf(*batch, "cena_rozn"));
        setField(*actLine, "cena_dol", amountOf(*batch, "cena_dol"));
        setField(*actLine, "cena_rozn_after", fieldOf(line, "cena_rozn"));
        setField(*actLine, "cena_dol_after", fieldOf(line, "cena_dol"));
        actLine->update();
        return true;
    }

    static bool everyLineNamesItsBatch(Recordset& lines)
    {
        for (lines.moveFirst(); !lines.eof(); lines.moveNext())
            if (wholeOf(lines, "reestr_number") <= 0)
                return false;
        return true;
    }

    LaterActOwners owners() const { return m_shipment ? LaterActOwners::WithReturnsToVendor : LaterActOwners::Standalone; }

    // A batch filled in on a line during the pass was not among those counted up front.
    int laterRevaluations(int reestr, const QDateTime& date)
    {
        // readTogether separates a batch that was counted and had nothing later, for which value()
        // gives 0, from one that was not counted and needs its own query.
        return m_batches->readTogether(reestr) ? m_laterRevaluations.value(reestr) : countLaterRevaluations(m_ctx, reestr, date, owners());
    }
    int laterMovements(int reestr, const QDateTime& date)
    {
        return m_batches->readTogether(reestr) ? m_laterMovements.value(reestr) : countLaterMovements(m_ctx, reestr, date);
    }

    // The question names the price that differs, the mode's currency first (a transfer: always
    // the mode's currency).
    bool asked(const Recordset& line, int position, const Recordset& batch, bool rozn, bool dol)
    {
        // With the batch at 100 and 2.5 and a shipped line at 102.5 and 2.5, both modes show 100
        // and 102.5, because only cena_rozn differs. When both prices differ, valP decides.
        const bool second = m_ctx.valP() != 0;
        const bool showDol = m_shipment ? (second ? dol : !rozn) : second;
        const QString currency = showDol ? QStringLiteral("USD") : MoneyName(m_ctx);
        const char* column = showDol ? "cena_dol" : "cena_rozn";
        // In shop mode a shipment is revalued without asking; a transfer gets the question there
        // too.
        if (m_shipment && (setting::read(m_ctx, setting::ShopMode) || m_ctx.shopServerMode()))
            return true;
        return posting::ask(m_ctx, Msg::RevalueShippedBatchQuestion,
                            {textOf(line, "tovar_name"), priceText(amountOf(batch, column), currency), priceText(amountOf(line, column), currency), position});
    }

    bool createAct(const Recordset& line, int position, const Recordset& batch, bool rozn, bool dol)
    {
        if (!asked(line, position, batch, rozn, dol))
            return false;
        const QString reason = m_shipment ? QStringLiteral("Pereotcenka pri otgruzke nakladnoy №") : QStringLiteral("Pereotcenka pri peredache nakladnoy №");
        const QString wordsOf = m_shipment ? QStringLiteral("NaklRashodUtv") : QStringLiteral("NaklPeredUtv");
        RecordsetPtr act = lookup::open(m_ctx, QStringLiteral("select * from nakl where nakl_number=0"), {}, LockType::Optimistic);
        act->addNew();
        setField(*act, "doc_number", fieldOf(m_header, "doc_number"));
        setField(*act, "point1_number", fieldOf(m_header, "point1_number"));
        setField(*act, "point2_number", fieldOf(m_header, "point1_number"));
        setField(*act, "date_utv", fieldOf(m_header, "date_utv"));
        setField(*act, "date_nakl", fieldOf(m_header, "date_nakl"));
        setField(*act, "osn", TranslateWord(m_ctx, reason, QStringLiteral("orv_core"), wordsOf) + textOf(m_header, "doc_number"));
        setField(*act, "rash_prih", 1);
        setField(*act, "nakl_type", code(DocType::Revaluation));
        setField(*act, "utv", 0);
        setField(*act, "kurs", m_rate);
        setField(*act, "sys_kurs", current_kurs(m_ctx));
        setField(*act, "bundle_nakl_number", fieldOf(m_header, "nakl_number"));
        if (m_shipment)
            setField(*act, "user_number", m_user);
        act->update();
        // The number is read after update() has stored the row. checkLine writes it into the act's
        // lines, and as long as it is 0 the pass takes it that there is no act yet.
        m_act = wholeOf(*act, "nakl_number");
        if (!lookup::anyRow(m_ctx, QStringLiteral("select nakl_number from nakl where nakl_number=?"), {m_act}))
            return refuse(m_ctx, Msg::AttachedActNotFound, {m_act});
        return true;
    }

    Context& m_ctx;
    const bool m_shipment;
    const Recordset& m_header;
    const int m_user;
    PostingProgress m_progress;
    double m_rate = 1;
    int m_act = 0;
    bool m_sequenceCheck = false;
    DocumentBatches* const m_issuing;
    DocumentBatches m_own;
    DocumentBatches* m_batches = &m_own;
    QHash<int, int> m_laterRevaluations;
    QHash<int, int> m_laterMovements;
};

} // namespace

// issuing may be null; the pass then reads the batches for itself and locks none of them.
bool SalePricesCheck(Context& ctx, SalePricesVariant variant, const Recordset& header, Recordset& lines, int userNumber, bool interactive,
                     int& actNumber, DocumentBatches* issuing)
{
    return inProcedure("SalePricesCheck",
                       [&] { return SalePricesPass(ctx, variant, header, userNumber, interactive, issuing).run(lines, actNumber); });
}

} // namespace orv
