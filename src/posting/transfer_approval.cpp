/*
 * Posts a transfer: goods leave batches of the sending department and enter batches of the
 * receiving one. The work runs in a fixed order: the document checks, the mark on the header, the
 * sale price check and its act, a first pass over the lines that settles the receiving batches,
 * then a second pass that moves the goods. Each step answers false after a refusal, and that ends
 * the posting at once. The second pass gathers the purchase value the issue walk reports, and the
 * header totals are written from it after the last line.
 */
#include "posting/transfer.h"

#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_totals.h"
#include "common/lookup.h"
#include "common/prices/rounding.h"
#include "common/settings/batch_attributes.h"
#include "db/error.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/locked_rows.h"
#include "posting/price_compare.h"
#include "posting/receipt_revaluation_act.h"
#include "posting/record_values.h"
#include "posting/reservation_use.h"
#include "posting/revaluation_act.h"
#include "posting/sale_prices_check.h"
#include "posting/stock_issue.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "session/guarded.h"
#include "workstation/context.h"

#include <memory>

namespace orv {

using namespace posting;

namespace {

// The GetPointType answer that makes run() raise an error for the sending department.
constexpr int kWorkShop = 1;
// The scale handed to corr_op for quantities: one unit in the ninth decimal. Sums and differences
// of doubles go through it before they are compared or stored.
constexpr int kNineDecimals = 1000000000;
// How many attribute columns a line (rez_list1 to rez_list8) and a batch (rezerv1 to rezerv8)
// have; the two sets correspond by number.
constexpr int kReserveAttributes = 8;

// One object serves one posting: the purchase sums start at zero and only grow, so a second run()
// on the same object would count the first one in.
class TransferApproval {
public:
    TransferApproval(Context& ctx, const ApprovalRequest& request)
        : m_ctx(ctx), m_frame(ctx, transferApprovalKind(), request), m_settings(GetRezOn1_8(ctx))
    {
    }

    bool run()
    {
        // The conditions are tried left to right and stop at the first refusal, so their order
        // matters: the header has to be read before its departments and type can be tested, and
        // the lines before the checks that go over them.
        ApprovalFrame& f = m_frame;
        if (!f.readHeader() || !f.checkRight(wholeOf(f.header(), "point2_number")) || !f.checkPeriodLock() || !f.checkNotApproved()
            || !f.checkDateWindow() || !f.checkType() || !checkDepartmentsOpen() || !f.readLines() || !f.checkLinkedTare())
            return false;
        f.progress().start(f.lines().recordCount());
        if (!f.checkDocNumber() || !f.checkRate() || !f.checkRepeatedGoods())
            return false;
        // A transfer is never fiscal: the mark leaves fiscal_document as it is.
        setField(f.header(), "utv", 1);
        f.header().update();
        f.header().resync();
        // This ends in an exception instead of a refusal message, and does so before any batch is
        // locked or any goods move.
        if (GetPointType(m_ctx, f.point1()) == kWorkShop)
            throw Error(ErrorNumber::InvalidProcedureCall,
                        QStringLiteral("Goods transferred from a workshop are produced first where the batch lacks them; that production is not available, so the transfer is not posted"));

        // Filled in by the sale price check; it stays 0 when no revaluation act came out of it.
        // The act is posted only after lockBatches(), so the batches of the lines are already held
        // when their prices change.
        int act = 0;
        if (!SalePricesCheck(m_ctx, SalePricesVariant::Transfer, f.header(), f.lines(), request().userNumber, request().interactive, act))
            return false;
        lockBatches();
        if (act > 0 && !AktPerUtv(m_ctx, act, request().userNumber, request().interactive))
            return false;
        // Has to come before the issue loop: transferLine() searches for the receiving batch again
        // and relies on one being there at the line's prices.
        if (!prepareReceiverBatches())
            return false;

        // This recordset is for adding: appendReceiptRow() puts one new row into it for each line
        // moved.
        m_journal = lookup::open(m_ctx, QStringLiteral("select * from jrn where nakl_number=0"), {}, LockType::Optimistic);
        m_issue = std::make_unique<StockIssue>(m_ctx, f.point1(), request().userNumber, *m_journal);
        // These two values hold for the whole document. The third, reestr2Number, differs by line
        // and is set in transferLine() just before the issue.
        m_stamp.naklType = code(DocType::TransferIssue);
        m_stamp.dateMove = fieldOf(f.header(), "date_utv");

        Recordset& lines = f.lines();
        f.progress().start(lines.recordCount());
        int position = 1;
        for (lines.moveFirst(); !lines.eof(); lines.moveNext(), ++position) {
            if (!transferLine(lines, position))
                return false;
            f.progress().step();
        }

        const int nakl = f.naklNumber();
        Recordset& h = f.header();
        // The purchase totals are what the issue walk took from the receipts, summed line by line,
        // so they can be written only after the loop. The sale totals, volume and weight are
        // worked out from the document number.
        setField(h, "sum_opt", m_sumOpt);
        setField(h, "sum_opt_dol", m_sumOptDol);
        setField(h, "sum_rozn", SumNakl(m_ctx, nakl, true, 0, false));
        setField(h, "sum_dol", SumNakl(m_ctx, nakl, true, -1, false));
        setField(h, "sum_vzr", 0);
        setField(h, "sum_vzr_dol", 0);
        setField(h, "sum_volume", SumNaklObjem(m_ctx, nakl, false));
        setField(h, "sum_weight", SumNaklVes(m_ctx, nakl, false));
        if (!f.close())
            return false;
        return f.finish();
    }

private:
    const ApprovalRequest& request() const { return m_frame.request(); }

    // Answers false in every case, so that a check can show its message and leave in one
    // statement.
    bool refuse(int message, const QVariantList& params)
    {
        ShowMessage(m_ctx, message, params);
        return false;
    }

    // One query covers both departments. If both are closed, the message names just the row that
    // comes first. A department whose closed column is null does not satisfy closed<>0 and counts
    // as open.
    bool checkDepartmentsOpen()
    {
        RecordsetPtr closed = lookup::open(m_ctx, QStringLiteral("select name_point from point where (point_number=? or point_number=?) and closed<>0"),
                                           {m_frame.point1(), m_frame.point2()});
        if (!closed->eof())
            return refuse(Msg::TransferDepartmentClosed, {textOf(*closed, "name_point"), m_frame.naklNumber()});
        return true;
    }

    // The sending batches of the lines and every batch of their goods at the receiving
    // department are locked together, lowest number first, so that two postings sharing any of
    // them wait for each other instead of deadlocking.
    void lockBatches()
    {
        // The rows read here are not used; the statement is run for its locks. A receiving batch
        // that does not exist yet cannot be among them, and receiverBatch() locks it when it reads
        // it back. The parameters follow the question marks: document, receiving department,
        // document.
        const int nakl = m_frame.naklNumber();
        openForChange(m_ctx,
                      QStringLiteral("select reestr_number from reestr where reestr_number in (select reestr_number from list where nakl_number=?)"
                                     " or (point_number=? and tovar_number in (select tovar_number from list where nakl_number=?))"
                                     " order by reestr_number"),
                      {nakl, m_frame.point2(), nakl});
    }

    // The line's sending batch, locked; false after 81 or 233.
    bool readSenderBatch(const Recordset& line, int position, RecordsetPtr& batch)
    {
        const QString name = textOf(line, "tovar_name");
        // Read anew for each line and in both passes, not kept from the first: an earlier line
        // from the same batch has lowered its quantity, and a revaluation may have changed its
        // prices.
        batch = openForChange(m_ctx, QStringLiteral("select * from reestr where reestr_number=?"), {wholeOf(line, "reestr_number")});
        if (batch->eof())
            return refuse(Msg::LineHasNoBatch, {name, position});
        if (wholeOf(*batch, "point_number") != m_frame.point1())
            return refuse(Msg::BatchOfOtherDepartment, {name});
        return true;
    }

    // The receiving batch the line's goods go into: the receiving department's batch of the
    // goods that the batch settings match for the line (supplier of the sending batch, reserve
    // attributes, sale prices), the fullest first and on a tie the lowest number, so that the
    // batch prepared and the batch filled are one. Created empty at the line's prices when
    // there is none (`created` tells). Locked.
    RecordsetPtr receiverBatch(const Recordset& line, const Recordset& senderBatch, bool* created = nullptr)
    {
        if (created)
            *created = false;
        // Attribute n sits at index n - 1: rez_list1 is rezerv[0] and rez_list8 is rezerv[7].
        QStringList rezerv;
        for (int n = 1; n <= kReserveAttributes; ++n)
            rezerv << textOf(line, QStringLiteral("rez_list%1").arg(n).toLatin1().constData());
        const int supplier = wholeOf(senderBatch, "post_number");
        const SqlCondition match =
            dop_ree_sel(m_ctx, QStringLiteral("post_number"), supplier, rezerv, amountOf(line, "cena_rozn"), amountOf(line, "cena_dol"));
        // The values must stand in the order of the question marks: department and goods first,
        // then those of the condition that is put in place of %1.
        QVariantList params{m_frame.point2(), fieldOf(line, "tovar_number")};
        params += match.params;
        // With batches 9 and 12 holding 5 each and batch 20 holding 3, the first row is batch 9.
        const QString sql = QStringLiteral("select * from reestr where point_number=? and tovar_number=?%1 order by kol desc, reestr_number").arg(match.sql);
        RecordsetPtr batch = openForChange(m_ctx, sql, params);
        if (!batch->eof())
            return batch;

        RecordsetPtr added = lookup::open(m_ctx, QStringLiteral("select * from reestr where reestr_number=0"), {}, LockType::Optimistic);
        added->addNew();
        setField(*added, "point_number", m_frame.point2());
        setField(*added, "tovar_number", fieldOf(line, "tovar_number"));
        // With add_ree_post off the new batch carries supplier 0, whatever supplier the sending
        // batch has.
        setField(*added, "post_number", m_settings.add_ree_post ? supplier : 0);
        setField(*added, "kol", 0);
        setField(*added, "cena_rozn", amountOf(line, "cena_rozn"));
        setField(*added, "cena_dol", amountOf(line, "cena_dol"));
        for (int n = 1; n <= kReserveAttributes; ++n) {
            // Only the attributes that are switched on are copied; the columns of the others are
            // left untouched in the new row.
            if (m_settings.rezOn(n))
                // An empty value is stored as an empty text, so that the search finds the batch again.
                setField(*added, QStringLiteral("rezerv%1").arg(n).toLatin1().constData(), rezerv.at(n - 1).isNull() ? QString(QLatin1String("")) : rezerv.at(n - 1));
        }
        setField(*added, "last_edit_date", GetNowFromDataBase(m_ctx));
        // The row has to be saved before its reestr_number is used below. Reading it back through
        // openForChange gives the caller the same kind of locked recordset as for a batch that was
        // found.
        added->update();
        if (created)
            *created = true;
        return openForChange(m_ctx, QStringLiteral("select * from reestr where reestr_number=?"), {fieldOf(*added, "reestr_number")});
    }

    // The two sale prices of a line must agree at the current rate: at a rate of 40, a cena_dol of
    // 2.50 needs a cena_rozn of 100. Called in both passes, so a mismatch stops the posting before
    // any receiving batch is made for the line.
    bool pricesAtCurrentRate(const Recordset& line, int position)
    {
        if (sameAmount(m_ctx, amountOf(line, "cena_dol") * current_kurs(m_ctx), amountOf(line, "cena_rozn")))
            return true;
        return refuse(Msg::TransferPriceNotAtRate, {textOf(m_frame.header(), "doc_number"), textOf(line, "tovar_name"), position});
    }

    // Every line's receiving batch exists and sells at the line's prices before any goods move:
    // a missing one is created empty, one at other prices joins the receiver's revaluation act,
    // posted at the end of the pass.
    bool prepareReceiverBatches()
    {
        // A single act collects the differing batches of all lines, and finish() is reached only
        // when every line has passed.
        ReceiptRevaluationAct act(m_ctx, m_frame.header(), request().userNumber, request().interactive, RevaluedSide::TransferReceiver);
        Recordset& lines = m_frame.lines();
        m_frame.progress().start(lines.recordCount(), QStringLiteral("Sale Prices Check"));
        int position = 1;
        for (lines.moveFirst(); !lines.eof(); lines.moveNext(), ++position) {
            RecordsetPtr sender;
            if (!pricesAtCurrentRate(lines, position) || !readSenderBatch(lines, position, sender))
                return false;
            bool created = false;
            RecordsetPtr receiver = receiverBatch(lines, *sender, &created);
            // A batch created just now already has the line's prices and is left out. If a second
            // line of the same goods matches that batch, `created` is false for it and the batch
            // goes through the comparison like any other.
            if (!created && !act.joinExistingBatch(lines, position, *receiver))
                return false;
            m_frame.progress().step();
        }
        return act.finish();
    }

    // Moves one line. The order is strict: the issue and the reservations work on the sending
    // batch as it was before the line, then both batch quantities change, then the line gets its
    // purchase prices, and last the receipt row copies them from the line.
    bool transferLine(Recordset& line, int position)
    {
        const QString name = textOf(line, "tovar_name");
        const double kol = amountOf(line, "kol");
        if (kol == 0)
            return refuse(Msg::LineQuantityZero, {name, position});
        if (kol < 0)
            return refuse(Msg::LineQuantityNegative, {name, position});
        if (amountOf(line, "cena_rozn") < 0 || amountOf(line, "cena_dol") < 0)
            return refuse(Msg::SalePriceNegative, {name, position});
        RecordsetPtr sender;
        if (!pricesAtCurrentRate(line, position) || !readSenderBatch(line, position, sender))
            return false;
        RecordsetPtr receiver = receiverBatch(line, *sender);
        const int senderNumber = wholeOf(*sender, "reestr_number");
        const int receiverNumber = wholeOf(*receiver, "reestr_number");
        // The sender was checked to lie at point1 and the receiver was searched at point2, so they
        // can be one batch only when both departments are the same. Two recordsets would then
        // write one row: of 10 pieces with 3 moved, the sender would store 7 and the receiver
        // would store 13 over it.
        if (receiverNumber == senderNumber)
            return refuse(Msg::TransferIntoItsOwnBatch, {name});

        IssueLine issuing;
        issuing.naklNumber = m_frame.naklNumber();
        issuing.listNumber = wholeOf(line, "list_number");
        issuing.reestrNumber = senderNumber;
        issuing.kol = kol;
        issuing.cenaRozn = amountOf(line, "cena_rozn");
        issuing.cenaDol = amountOf(line, "cena_dol");
        issuing.serialNumber = textOf(line, "serial_number");
        issuing.listPrihNumber = wholeOf(line, "list_prih_number");
        issuing.tovarName = name;
        issuing.position = position;
        m_stamp.reestr2Number = receiverNumber;
        IssuedStock issued;
        if (!m_issue->issue(issuing, *sender, m_stamp, issued))
            return false;
        m_sumOpt += issued.value;
        m_sumOptDol += issued.valueDol;
        // Must stay ahead of the subtraction below, because the cover test takes the line's
        // quantity off the batch itself; after it the quantity would be counted twice.
        if (!releaseReservations(*sender, issuing))
            return false;

        // Plain doubles leave residues: 0.3 - 0.1 gives 0.19999999999999998, which the rounding
        // stores as 0.2. Without it an emptied batch might keep a tiny remainder.
        setField(*sender, "kol", corr_op(m_ctx, amountOf(*sender, "kol") - kol, kNineDecimals));
        setField(*sender, "last_edit_date", GetNowFromDataBase(m_ctx));
        sender->update();
        setField(*receiver, "kol", corr_op(m_ctx, amountOf(*receiver, "kol") + kol, kNineDecimals));
        setField(*receiver, "last_edit_date", GetNowFromDataBase(m_ctx));
        receiver->update();

        // The line is now an incoming line of the receiving batch.
        setField(line, "reestr2_number", receiverNumber);
        // The whole quantity is still unconsumed at the receiver. The roll-back compares this
        // field with kol to see whether anything was taken since.
        setField(line, "kol_current", kol);
        // The purchase price is the average over the receipts used: 3 pieces at 10 and 2 at 15
        // have a value of 60, so the line gets 60 / 5 = 12. The condition also keeps a zero
        // quantity from being divided by; in that case the line's purchase prices stay as they
        // were.
        if (issued.kol > 0) {
            setField(line, "cena_opt", issued.value / issued.kol);
            setField(line, "cena_opt_dol", issued.valueDol / issued.kol);
            setField(line, "cena_zak", issued.value / issued.kol);
            setField(line, "cena_zak_dol", issued.valueDol / issued.kol);
        }
        line.update();
        line.resync();
        takeComment(*receiver, line);
        // Comes after the line is saved, since the row takes cena_opt and cena_opt_dol from the
        // line.
        appendReceiptRow(line, receiverNumber, senderNumber);
        m_frame.journalLine(line);
        return true;
    }

    // The receiving department's own client orders at the sender give up what they reserve on
    // the batch for the line; what others still reserve there must stay covered (388).
    bool releaseReservations(Recordset& sender, const IssueLine& issuing)
    {
        // With nothing reserved there is nothing to cover, even if the line takes more than the
        // batch holds; a shortage of stock is a matter for the issue walk.
        if (corr_op(m_ctx, amountOf(sender, "kol_rezerv"), kNineDecimals) <= 0)
            return true;
        UseReservations(m_ctx, sender, issuing.listNumber, issuing.kol, m_frame.point1(), m_frame.point2());
        // Both values are read after UseReservations, so what it released no longer counts as
        // reserved. Holding 10 with 4 still reserved, a line of 7 gives 10 - 4 - 7 = -1 and is
        // refused, and the message shows 6 as free. A negative free quantity is shown as 0.
        const double held = amountOf(sender, "kol");
        const double reserved = amountOf(sender, "kol_rezerv");
        if (corr_op(m_ctx, held - reserved - issuing.kol, kNineDecimals) >= 0)
            return true;
        const double free = corr_op(m_ctx, held - reserved, kNineDecimals);
        return refuse(Msg::ReservedStockNotCovered, {issuing.tovarName, free < 0 ? 0.0 : free, held, reserved});
    }

    // An empty batch comment takes the line's; another one is replaced only where the settings
    // say so, and never for a difference of letter case alone.
    void takeComment(Recordset& receiver, const Recordset& line)
    {
        const QString own = textOf(receiver, "comment");
        const QString lineComment = textOf(line, "comment");
        // A line without a comment never clears the one the batch has.
        if (lineComment.isEmpty() || own.compare(lineComment, Qt::CaseInsensitive) == 0)
            return;
        // A comm_update setting that is missing counts as false, so the batch's own comment stays.
        if (!own.isEmpty() && !NzValue(GetORVParam(m_ctx, QStringLiteral("comm_update"), false), false).toBool())
            return;
        setField(receiver, "comment", lineComment);
        setField(receiver, "last_edit_date", GetNowFromDataBase(m_ctx));
        receiver.update();
    }

    // The receipt row that makes the line a candidate of later issues at the receiving
    // department: it names the line itself as the incoming line.
    void appendReceiptRow(const Recordset& line, int receiverNumber, int senderNumber)
    {
        // One row for the full quantity, however many receipts the issue drew on. The batch
        // columns are seen from the receiver: reestr_number is the batch that gains,
        // reestr2_number the one the goods came from.
        Recordset& row = *m_journal;
        row.addNew();
        setField(row, "reestr_number", receiverNumber);
        setField(row, "nakl_number", m_frame.naklNumber());
        setField(row, "list_number", fieldOf(line, "list_number"));
        setField(row, "nakl_prih_number", m_frame.naklNumber());
        setField(row, "list_prih_number", fieldOf(line, "list_number"));
        setField(row, "reestr2_number", senderNumber);
        setField(row, "date_move", m_stamp.dateMove);
        setField(row, "kol", amountOf(line, "kol"));
        setField(row, "cena_opt", amountOf(line, "cena_opt"));
        setField(row, "cena_opt_dol", amountOf(line, "cena_opt_dol"));
        setField(row, "cena_rozn", amountOf(line, "cena_rozn"));
        setField(row, "cena_dol", amountOf(line, "cena_dol"));
        // Marks the row as a receipt. The roll-back tells the two kinds of row of one line apart
        // by this column: 0 for issue rows, anything else for the receipt.
        setField(row, "rash_prih", 1);
        setField(row, "nakl_type", code(DocType::TransferReceipt));
        setField(row, "serial_number", textOf(line, "serial_number"));
        row.update();
    }

    Context& m_ctx;
    ApprovalFrame m_frame;
    const RezOn1_8 m_settings;
    RecordsetPtr m_journal;
    std::unique_ptr<StockIssue> m_issue;
    // Shared by the issue rows and the receipt rows; the receipt row uses only its date.
    IssueRowStamp m_stamp;
    // Purchase value of all lines moved so far, in the two currencies.
    double m_sumOpt = 0;
    double m_sumOptDol = 0;
};

} // namespace

ApprovalKind transferApprovalKind()
{
    ApprovalKind kind;
    kind.procedure = QStringLiteral("NaklPeredUtv");
    // The document itself carries the issue type; TransferReceipt appears only on the journal rows
    // of the receiving side.
    kind.types = {DocType::TransferIssue};
    kind.notFound = Msg::TransferNotFound;
    kind.wrongType = Msg::NotATransfer;
    kind.emptyNumber = Msg::TransferNumberEmptyGoOn;
    kind.dateWindowInShopServerMode = true;
    kind.settles = false;
    return kind;
}

bool NaklPeredUtv(Context& ctx, const ApprovalRequest& request)
{
    // The object is built inside the guarded call, so a failure while its constructor reads the
    // settings is handled like one in run().
    return guarded(ctx, QStringLiteral("NaklPeredUtv"), false, [&] { return TransferApproval(ctx, request).run(); });
}

} // namespace orv
