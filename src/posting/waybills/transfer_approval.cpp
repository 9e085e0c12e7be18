#include "posting/frame/refusal.h"
#include "posting/waybills/transfer.h"

#include "common/documents/doc_header_lookups.h"
#include "common/lookup.h"
#include "common/prices/rounding.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/row_batch.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/acts/receipt_revaluation_act.h"
#include "posting/acts/revaluation_act.h"
#include "posting/frame/locked_rows.h"
#include "posting/frame/posting_entry.h"
#include "posting/frame/stock_locks.h"
#include "posting/frame/price_compare.h"
#include "posting/frame/record_values.h"
#include "posting/production/production.h"
#include "posting/stock/issuing_lines.h"
#include "posting/stock/reservation_use.h"
#include "posting/stock/stock_issue.h"
#include "posting/stock/transfer_batches.h"
#include "posting/waybills/sale_prices_check.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "session/guarded.h"
#include "workstation/context.h"
#include "session/global_setting.h"

#include <QDateTime>
#include <QSet>
#include <memory>
#include <optional>

namespace orv {

using namespace posting;

namespace {

constexpr int kWorkShop = 1;

class TransferApproval {
public:
    TransferApproval(Context& ctx, const ApprovalRequest& request)
        : m_ctx(ctx), m_frame(ctx, transferApprovalKind(), request), m_receiving(ctx)
    {
    }

    bool run()
    {
        ApprovalFrame& f = m_frame;
        if (!f.readHeader() || !f.checkRight(wholeOf(f.header(), "point2_number")) || !f.checkPeriodLock() || !f.checkNotApproved()
            || !f.checkDateWindow() || !f.checkType() || !checkDepartmentsOpen() || !f.readLines() || !f.checkLinkedTare())
            return false;
        f.progress().start(f.lines().recordCount());
        // A line short of stock that the user may not take below zero is refused before any
        // question, since no answer could let it through; in a workshop once what it lacks of
        // its production items has been made.
        const bool workshop = f.points().departmentType == kWorkShop;
        if ((!workshop && !shortageAllowed()) || !f.checkDocNumber() || !f.checkRate() || !f.checkRepeatedGoods())
            return false;
        // Every batch the transfer may draw on or fill, before anything changes any of them: its
        // own attached act and the production a workshop runs first take them as held.
        lockPostingStock(m_ctx, {f.naklNumber(), f.point2(), false});
        // A transfer is never fiscal: the mark leaves fiscal_document as it is.
        setField(f.header(), "utv", 1);
        f.header().update();
        f.header().resync();
        // What a workshop lacks of its production items is made first.
        if (workshop && (NeedProductionCheck(m_ctx, f.header(), f.lines(), request().userNumber, request().interactive) < 0 || !shortageAllowed()))
            return false;
        int act = 0;
        if (!SalePricesCheck(m_ctx, SalePricesVariant::Transfer, f.header(), f.lines(), request().userNumber, request().interactive, act))
            return false;
        if (act > 0 && !AktPerUtv(m_ctx, act, request().userNumber, request().interactive))
            return false;
        if (!prepareReceiverBatches())
            return false;

        m_issue = std::make_unique<StockIssue>(m_ctx, f.point1(), request().userNumber);
        m_reservations.emplace(m_ctx, f.naklNumber(), f.point1(), f.point2());
        m_stamp.naklType = code(DocType::TransferIssue);
        m_stamp.dateMove = fieldOf(f.header(), "date_utv");
        // The server's clock stands still within a transaction: one read stamps every batch.
        m_now = GetNowFromDataBase(m_ctx);

        Recordset& lines = f.lines();
        if (!f.progress().walk(lines, [&](Recordset& line, int position) { return transferLine(line, position); }))
            return false;

        m_issue->finish();
        writeGathered();
        setIssueTotals(m_ctx, f.header(), f.naklNumber(), m_issued);
        // Nothing is settled.
        setField(f.header(), "sum_vzr", 0);
        setField(f.header(), "sum_vzr_dol", 0);
        if (!f.close())
            return false;
        return f.finish();
    }

private:
    // Within one department a line may issue what an earlier line brought in: there only the
    // issue itself can tell.
    bool shortageAllowed()
    {
        return m_frame.point2() == m_frame.point1()
               || checkShortageAllowed(m_ctx, m_frame.lines(), m_frame.naklNumber(), m_frame.point1(), request().userNumber);
    }
    const ApprovalRequest& request() const { return m_frame.request(); }

    bool checkDepartmentsOpen()
    {
        const QString closed = closedTransferDepartment(m_ctx, m_frame.point1(), m_frame.point2());
        if (!closed.isEmpty())
            return refuse(m_ctx, Msg::TransferDepartmentClosed, {closed, m_frame.naklNumber()});
        return true;
    }

    bool pricesAtCurrentRate(const Recordset& line, int position)
    {
        if (sameAmount(m_ctx, amountOf(line, "cena_dol") * current_kurs(m_ctx), amountOf(line, "cena_rozn")))
            return true;
        return refuse(m_ctx, Msg::TransferPriceNotAtRate, {textOf(m_frame.header(), "doc_number"), textOf(line, "tovar_name"), position});
    }

    // Every line's receiving batch exists and sells at the line's prices before any goods move:
    // a missing one is created empty, one at other prices joins the receiver's revaluation act,
    // posted at the end of the pass.
    bool prepareReceiverBatches()
    {
        ReceiptRevaluationAct act(m_ctx, m_frame.header(), request().userNumber, request().interactive, RevaluedSide::TransferReceiver);
        Recordset& lines = m_frame.lines();
        // The sending batches, locked already: one read serves every line, here and in the pass
        // that moves the goods.
        m_senders.read(m_ctx, m_frame.naklNumber(), DocumentBatches::Lock::ForChange);
        m_frame.progress().start(lines.recordCount(), QStringLiteral("Sale Prices Check"));
        int position = 1;
        for (lines.moveFirst(); !lines.eof(); lines.moveNext(), ++position) {
            Recordset* sender = nullptr;
            if (!pricesAtCurrentRate(lines, position) || !issuingBatch(m_ctx, m_senders, lines, position, m_frame.point1(), sender))
                return false;
            bool created = false;
            RecordsetPtr receiver = m_receiving.find(m_frame.point2(), lines, *sender, &created);
            if (!created && !act.joinExistingBatch(lines, position, *receiver))
                return false;
            m_frame.progress().step();
        }
        if (!act.finish())
            return false;
        // The receivers' act wrote the batches it revalued: within one department those can be
        // sending batches too.
        if (act.created())
            m_senders.read(m_ctx, m_frame.naklNumber(), DocumentBatches::Lock::ForChange);
        return true;
    }

    bool withinOneDepartment() const { return m_frame.point1() == m_frame.point2(); }

    // The line's sending batch. Within one department an earlier line's receiving batch can be
    // this line's sending batch, and the walk then meets the earlier line as an incoming line:
    // the rows gathered so far (its receipt row and incoming line among them) are written and
    // the batch is read as it now stands.
    bool sendingBatch(const Recordset& line, int position, Recordset*& sender)
    {
        if (!withinOneDepartment())
            return issuingBatch(m_ctx, m_senders, line, position, m_frame.point1(), sender);
        writeGathered();
        if (!lockIssuingBatch(m_ctx, line, position, m_frame.point1(), m_sender))
            return false;
        sender = m_sender.get();
        return true;
    }

    // The batches, lines and receipt rows gathered so far, written together.
    void writeGathered()
    {
        Connection& connection = m_ctx.mainConnection();
        m_batchWrites.write(connection);
        m_lineWrites.write(connection);
        m_receipts.write(connection);
        m_reservations->write(connection);
        m_receiverGoods.clear();
        m_receiptLines.clear();
    }

    bool transferLine(Recordset& line, int position)
    {
        Recordset* sender = nullptr;
        if (!checkIssuedQuantityAndPrices(m_ctx, line, position) || !pricesAtCurrentRate(line, position) || !sendingBatch(line, position, sender))
            return false;
        // The receiving batch is chosen by what the batches of the goods hold in the database:
        // an earlier line's receiving batch of the same goods is written first.
        const int goods = wholeOf(line, "tovar_number");
        if (m_receiverGoods.contains(goods))
            writeGathered();
        RecordsetPtr receiver = m_receiving.find(m_frame.point2(), line, *sender);
        const int senderNumber = wholeOf(*sender, "reestr_number");
        const int receiverNumber = wholeOf(*receiver, "reestr_number");
        if (receiverNumber == senderNumber)
            return refuse(m_ctx, Msg::TransferIntoItsOwnBatch, {textOf(line, "tovar_name")});

        const IssueLine issuing = issueLineOf(line, m_frame.naklNumber(), senderNumber, position);
        // A line naming an earlier line of the transfer as its receipt finds that line's receipt row.
        if (m_receiptLines.contains(issuing.listPrihNumber))
            writeGathered();
        const double kol = issuing.kol;
        m_stamp.reestr2Number = receiverNumber;
        IssuedStock issued;
        if (!m_issue->issue(issuing, *sender, m_stamp, issued))
            return false;
        m_issued.kol += issued.kol;
        m_issued.value += issued.value;
        m_issued.valueDol += issued.valueDol;
        if (!releaseReservations(*sender, issuing))
            return false;

        setField(*sender, "kol", corr_op(m_ctx, amountOf(*sender, "kol") - kol, kNineDecimals));
        setField(*sender, "last_edit_date", m_now);
        sender->updateWith(m_batchWrites);
        setField(*receiver, "kol", corr_op(m_ctx, amountOf(*receiver, "kol") + kol, kNineDecimals));
        setField(*receiver, "last_edit_date", m_now);
        receiver->updateWith(m_batchWrites);
        m_receiverGoods.insert(goods);

        // The line is now an incoming line of the receiving batch.
        setField(line, "reestr2_number", receiverNumber);
        setField(line, "kol_current", kol);
        setPurchasePrices(line, issued);
        line.updateWith(m_lineWrites);
        takeComment(*receiver, line);
        appendReceiptRow(line, receiverNumber, senderNumber);
        m_frame.journalLine(line);
        return true;
    }

    // The receiving department's own client orders at the sender give up what they reserve on
    // the batch for the line; what others still reserve there must stay covered (388).
    bool releaseReservations(Recordset& sender, const IssueLine& issuing)
    {
        if (corr_op(m_ctx, amountOf(sender, "kol_rezerv"), kNineDecimals) <= 0)
            return true;
        m_reservations->use(sender, issuing.listNumber, issuing.kol);
        const double held = amountOf(sender, "kol");
        const double reserved = amountOf(sender, "kol_rezerv");
        if (corr_op(m_ctx, held - reserved - issuing.kol, kNineDecimals) >= 0)
            return true;
        const double free = corr_op(m_ctx, held - reserved, kNineDecimals);
        return refuse(m_ctx, Msg::ReservedStockNotCovered, {issuing.tovarName, free < 0 ? 0.0 : free, held, reserved});
    }

    // An empty batch comment takes the line's; another one is replaced only where the settings
    // say so, and never for a difference of letter case alone.
    void takeComment(Recordset& receiver, const Recordset& line)
    {
        const QString own = textOf(receiver, "comment");
        const QString lineComment = textOf(line, "comment");
        if (lineComment.isEmpty() || own.compare(lineComment, Qt::CaseInsensitive) == 0)
            return;
        if (!own.isEmpty() && !setting::read(m_ctx, setting::CommentUpdateOnReceipt))
            return;
        setField(receiver, "comment", lineComment);
        setField(receiver, "last_edit_date", m_now);
        receiver.updateWith(m_batchWrites);
    }

    // The receipt row that makes the line a candidate of later issues at the receiving
    // department: it names the line itself as the incoming line.
    void appendReceiptRow(const Recordset& line, int receiverNumber, int senderNumber)
    {
        const QVariant listNumber = fieldOf(line, "list_number");
        m_receipts.add({receiverNumber, m_frame.naklNumber(), listNumber, m_frame.naklNumber(), listNumber, senderNumber, m_stamp.dateMove,
                        amountOf(line, "kol"), amountOf(line, "cena_opt"), amountOf(line, "cena_opt_dol"), amountOf(line, "cena_rozn"),
                        amountOf(line, "cena_dol"), 1, code(DocType::TransferReceipt), textOf(line, "serial_number")});
        m_receiptLines.insert(listNumber.toInt());
    }

    Context& m_ctx;
    ApprovalFrame m_frame;
    ReceivingBatches m_receiving;
    DocumentBatches m_senders;
    RecordsetPtr m_sender;   // within one department: the line's sending batch, read for the line
    // The batches and lines the pass changes, written together after the last line or when a
    // read is about to meet them (see sendingBatch and the receiving batch's choice).
    RowsUpdate m_batchWrites = issuingBatchWrites({QStringLiteral("comment")});
    RowsUpdate m_lineWrites{QStringLiteral("list"), QStringLiteral("list_number"),
                            {QStringLiteral("reestr2_number"), QStringLiteral("kol_current"), QStringLiteral("cena_opt"), QStringLiteral("cena_opt_dol"),
                             QStringLiteral("cena_zak"), QStringLiteral("cena_zak_dol")}};
    QSet<int> m_receiverGoods;   // the goods of the receiving batches gathered and not yet written
    // The lines' receipt rows, gathered alike, and the lines they belong to.
    RowsInsert m_receipts{QStringLiteral("jrn"), stockJournalColumns()};
    QSet<int> m_receiptLines;
    std::unique_ptr<StockIssue> m_issue;
    std::optional<ReservationUse> m_reservations;
    IssueRowStamp m_stamp;
    QDateTime m_now;
    IssuedStock m_issued;   // what the lines took, together
};

} // namespace

ApprovalKind transferApprovalKind()
{
    ApprovalKind kind;
    kind.procedure = QStringLiteral("NaklPeredUtv");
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
    return postingEntry(ctx, QStringLiteral("NaklPeredUtv"), false, [&] { return TransferApproval(ctx, request).run(); });
}

} // namespace orv
