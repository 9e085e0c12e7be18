/*
 * Makes up, before a document's goods are issued, what its workshop lacks of the production items
 * on it. Lines are first tied to batches, then their quantities are summed per batch and compared
 * with the batch's stock. Shortages become lines of a single production act, created at the first
 * one and posted once the last is added. That order matters: the sums are read from the database
 * by batch number, so the batch links must already be written there.
 */
#include "posting/production/production.h"

#include "common/documents/doc_header_lookups.h"
#include "common/lookup.h"
#include "common/prices/rounding.h"
#include "common/stock/batch_lookups.h"
#include "db/connection.h"
#include "db/error.h"
#include "posting/production/production_act_creation.h"
#include "posting/frame/locked_rows.h"
#include "posting/frame/posting_progress.h"
#include "posting/frame/record_values.h"
#include "schema/document_type.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

constexpr int kWorkShop = 1;
constexpr int kProductionItem = 1;
// Kept apart from 0, which means that no act was needed; a positive result is the act's number.
constexpr int kFailed = -1;

// One object serves one run(): m_act is not reset, so a second run would add its lines to the act
// already posted.
class ShortageProduction {
public:
    ShortageProduction(Context& ctx, const Recordset& header, Recordset& lines, int userNumber, bool interactive)
        : m_ctx(ctx),
          m_header(header),
          m_lines(lines),
          m_user(userNumber),
          m_interactive(interactive),
          m_workshop(wholeOf(header, "point1_number")),
          m_progress(ctx, interactive)
    {
    }

    int run()
    {
        if (GetPointType(m_ctx, m_workshop) != kWorkShop || m_lines.isEmpty())
            return 0;
        for (m_lines.moveFirst(); !m_lines.eof(); m_lines.moveNext())
            giveBatch();

        // Lines sharing a batch are summed, so its stock counts once: lines of 2 and 3 against a
        // stock of 4 are short by 1, though neither is alone. Goods of other types are left out,
        // and the batches are opened in ascending number.
        RecordsetPtr needs = lookup::open(m_ctx,
                                          QStringLiteral("select list.reestr_number, sum(list.kol) as sum_kol, tovar.tovar_number from list"
                                                         " inner join tovar on list.tovar_number=tovar.tovar_number"
                                                         " where list.nakl_number=? and tovar.tovar_type=?"
                                                         " group by list.reestr_number, tovar.tovar_number order by list.reestr_number"),
                                          {fieldOf(m_header, "nakl_number"), kProductionItem});
        m_progress.start(needs->recordCount(), QStringLiteral("Need Production Check"));
        for (; !needs->eof(); needs->moveNext()) {
            if (!produceShortfall(*needs))
                return kFailed;
            m_progress.step();
        }
        if (m_act == 0)
            return 0;
        return MainProdUtv(m_ctx, m_act, m_user, m_interactive) ? m_act : kFailed;
    }

private:
    // A line without a batch takes the workshop's fullest batch of its goods, else a new empty
    // one at the line's prices.
    void giveBatch()
    {
        // A number that names no existing reestr row counts as having no batch.
        if (lookup::anyRow(m_ctx, QStringLiteral("select reestr_number from reestr where reestr_number=?"), {wholeOf(m_lines, "reestr_number")}))
            return;
        int reestr = GetReestrOfTovarNumber(m_ctx, QString::number(wholeOf(m_lines, "tovar_number")), m_workshop);
        if (reestr <= 0) {
            const double rate = current_kurs(m_ctx);
            RecordsetPtr batch = lookup::open(m_ctx, QStringLiteral("select * from reestr where reestr_number=0"), {}, LockType::Optimistic);
            batch->addNew();
            setField(*batch, "tovar_number", fieldOf(m_lines, "tovar_number"));
            setField(*batch, "point_number", m_workshop);
            setField(*batch, "kol", 0);
            // With valP set, cena_dol leads and cena_rozn follows from it: at a rate of 50, 2
            // gives 100. Otherwise cena_rozn leads, and 100 gives 2.
            if (m_ctx.valP() != 0) {
                setField(*batch, "cena_dol", amountOf(m_lines, "cena_dol"));
                setField(*batch, "cena_rozn", amountOf(m_lines, "cena_dol") * rate);
            } else {
                setField(*batch, "cena_rozn", amountOf(m_lines, "cena_rozn"));
                setField(*batch, "cena_dol", amountOf(m_lines, "cena_rozn") / rate);
            }
            setField(*batch, "last_edit_date", GetNowFromDataBase(m_ctx));
            batch->update();
            // The key is read only after update() has written the new row.
            reestr = wholeOf(*batch, "reestr_number");
        }
        setField(m_lines, "reestr_number", reestr);
        m_lines.update();
    }

    bool produceShortfall(const Recordset& need)
    {
        const int reestr = wholeOf(need, "reestr_number");
        RecordsetPtr batch = openForChange(m_ctx, QStringLiteral("select * from reestr where reestr_number=?"), {reestr});
        if (batch->eof())
            throw errors::rowGone();
        const double needed = amountOf(need, "sum_kol");
        const double stock = amountOf(*batch, "kol");
        // Compared at nine decimals, so a floating-point residue does not start an act.
        if (corr_op(m_ctx, needed - stock, kNineDecimals) <= 0)
            return true;
        // Later shortages reuse the act. The callback holds the date by value and the context by
        // reference, not this object, which is a temporary of NeedProductionCheck.
        if (m_act == 0) {
            // The windows follow once the posting has ended, whatever its end.
            m_ctx.mainConnection().afterTransaction([&ctx = m_ctx, date = dateOf(m_header, "date_utv").date()] { ctx.productionActMade(date); });
            m_act = CreateProductionAct(m_ctx, m_workshop, code(DocType::ProductionAct), wholeOf(m_header, "nakl_number"), m_user,
                                        dateOf(m_header, "date_utv"));
            if (m_act <= 0)
                return false;
        }
        RecordsetPtr actLine = lookup::open(m_ctx, QStringLiteral("select * from list where list_number=0"), {}, LockType::Optimistic);
        actLine->addNew();
        setField(*actLine, "nakl_number", m_act);
        setField(*actLine, "tovar_number", fieldOf(*batch, "tovar_number"));
        setField(*actLine, "reestr_number", reestr);
        // With 5 needed, a stock of 3 gives a line of 2. A stock of -3 gives a line of 5: the
        // existing deficit is not added to the quantity.
        setField(*actLine, "kol", stock > 0 ? needed - stock : needed);
        setField(*actLine, "cena_rozn", amountOf(*batch, "cena_rozn"));
        setField(*actLine, "cena_dol", amountOf(*batch, "cena_dol"));
        actLine->update();
        if (stock > 0)
            return true;
        // Nothing was left: the document's lines of the batch take what this line makes.
        const QVariant made = fieldOf(*actLine, "list_number");
        // Reached only when stock was zero or less; after a partial shortage the lines keep their
        // list_prih_number. Moving this cursor is harmless here, since run() finished its own walk
        // of the lines before the first shortage was examined.
        for (m_lines.moveFirst(); !m_lines.eof(); m_lines.moveNext()) {
            if (wholeOf(m_lines, "reestr_number") != reestr)
                continue;
            setField(m_lines, "list_prih_number", made);
            m_lines.update();
        }
        return true;
    }

    Context& m_ctx;
    const Recordset& m_header;
    Recordset& m_lines;
    const int m_user;
    const bool m_interactive;
    const int m_workshop;
    PostingProgress m_progress;
    int m_act = 0;
};

} // namespace

// Answers 0 when nothing had to be made, the posted act's number, or -1 when creating or posting
// the act did not succeed; a batch row that has vanished raises instead. The caller's lines may
// come back with new reestr_number and list_prih_number values and with the cursor moved.
int NeedProductionCheck(Context& ctx, const Recordset& header, Recordset& lines, int userNumber, bool interactive)
{
    return inProcedure("NeedProductionCheck", [&] { return ShortageProduction(ctx, header, lines, userNumber, interactive).run(); });
}

} // namespace orv
