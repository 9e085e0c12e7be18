#include "posting/stock_issue.h"

#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_templates.h"
#include "common/goods/serial_numbers.h"
#include "common/lookup.h"
#include "common/prices/rounding.h"
#include "common/stock/batch_lookups.h"
#include "db/connection.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/locked_rows.h"
#include "posting/price_compare.h"
#include "posting/record_values.h"
#include "schema/document_type.h"
#include "session/users.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

constexpr int kNineDecimals = 1000000000;

// The journal rows that bring stock into a batch. The stock a row brought sits on the row's own
// line: a receipt's row names that line as its source too, a reverse production's component
// row names the product line it came from instead.
QString incomingRows()
{
    return QStringLiteral("jrn.nakl_type in (%1, %2, %3, %4, %5) and jrn.rash_prih<>0")
        .arg(code(DocType::PurchaseInvoice))
        .arg(code(DocType::TransferReceipt))
        .arg(code(DocType::ReturnReport))
        .arg(code(DocType::ProductionAct))
        .arg(code(DocType::ReverseProductionAct));
}

bool refuse(Context& ctx, int message, const QVariantList& params)
{
    ShowMessage(ctx, message, params);
    return false;
}

} // namespace

StockIssue::StockIssue(Context& ctx, int department, int userNumber) : m_ctx(ctx), m_department(department), m_user(userNumber) {}

bool StockIssue::priceFloor()
{
    if (!m_priceFloor)
        m_priceFloor = SaleMorePurchase(m_ctx, m_user);
    return *m_priceFloor;
}

bool StockIssue::issue(const IssueLine& line, const Recordset& batch, const IssueRowStamp& stamp, IssuedStock& issued)
{
    issued = {};
    const QString& name = line.tovarName;
    const int reestr = line.reestrNumber;
    RecordsetPtr candidates;

    if (line.listPrihNumber > 0) {
        candidates = lookup::open(m_ctx,
                                  QStringLiteral("select jrn.jrn_number, jrn.serial_number, jrn.list_number, jrn.reestr_number, jrn.reestr2_number,"
                                                 " jrn.nakl_type from jrn where jrn.list_number=? and %1 order by jrn.date_move, jrn.list_number")
                                      .arg(incomingRows()),
                                  {line.listPrihNumber});
        if (candidates->eof())
            return refuse(m_ctx, Msg::LineReceiptNotFound, {name, line.position});
        // The named receipt must have brought the goods into this department; a transfer's
        // receipt row names the receiving department's batch, so it is tested alike.
        const int rowPoint = GetPointOfReestr(m_ctx, wholeOf(*candidates, "reestr_number"));
        if (rowPoint != m_department)
            return refuse(m_ctx, Msg::NamedReceiptAtOtherDepartment, {name, GetNameOfPoint(m_ctx, m_department), GetNameOfPoint(m_ctx, rowPoint)});
        if (GetCheckSerial(m_ctx, TovarNumberOfReestr(m_ctx, reestr))) {
            const QString rowSerial = textOf(*candidates, "serial_number");
            if (line.serialNumber.isEmpty())
                ShowMessage(m_ctx, Msg::SerialNumberMissing, {name, line.position});
            if (!rowSerial.isEmpty() && rowSerial.compare(line.serialNumber, Qt::CaseInsensitive) != 0)
                return refuse(m_ctx, Msg::SerialNumberNotReceipts, {name, line.serialNumber, rowSerial, line.position});
            if (rowSerial.isEmpty() && !line.serialNumber.isEmpty()
                && lookup::anyRow(m_ctx,
                                  QStringLiteral("select jrn_number from jrn where ((reestr_number=? and nakl_type in (?, ?)) or (reestr2_number=? and nakl_type=?))"
                                                 " and serial_number=?"),
                                  {reestr, code(DocType::PurchaseInvoice), code(DocType::ReturnReport), reestr, code(DocType::TransferIssue),
                                   line.serialNumber}))
                return refuse(m_ctx, Msg::SerialNumberCameWithOtherReceipt, {name, line.serialNumber, line.position});
        }
    } else {
        if (GetCheckSerial(m_ctx, wholeOf(batch, "tovar_number")))
            return refuse(m_ctx, Msg::SerialNumberNeedsReceipt, {name, line.position});
        // The incoming line is the receipt row's own line, whose rest the walk takes (see
        // incomingRows).
        const QString sql = QStringLiteral("select jrn.jrn_number, jrn.serial_number, jrn.list_number, list.kol_current from jrn"
                                           " inner join list on jrn.list_number=list.list_number"
                                           " where jrn.reestr_number=? and %1%2 order by jrn.date_move, jrn.list_number");
        candidates = lookup::open(m_ctx, sql.arg(incomingRows(), QStringLiteral(" and list.kol_current>0")), {reestr});
        if (candidates->eof())
            candidates = lookup::open(m_ctx, sql.arg(incomingRows(), QString()), {reestr});
        if (candidates->eof())
            return refuse(m_ctx, Msg::BatchHasNoReceipts, {name, line.position});
    }

    double rest = line.kol;
    const double held = amountOf(batch, "kol");
    if (rest > held) {
        if (!m_ctx.shopServerMode()
            && ShowMessage(m_ctx, Msg::IssueBeyondBatchGoOn, {name, held - line.kol, line.position}, vbOKCancel) == vbCancel)
            return false;
        if (!NegativeRestsIsAccess(m_ctx, m_user))
            return refuse(m_ctx, Msg::NegativeRestNotAllowed, {GetUserName(m_ctx, m_user)});
    }

    const bool priceFloor = this->priceFloor();
    const int last = candidates->recordCount();
    int n = 1;
    for (candidates->moveFirst(); !candidates->eof() && rest > 0; candidates->moveNext(), ++n) {
        RecordsetPtr incoming = openForChange(m_ctx, QStringLiteral("select list_number, nakl_number, kol_current, cena_opt, cena_opt_dol from list where list_number=?"),
                                              {wholeOf(*candidates, "list_number")});
        if (incoming->eof())
            return refuse(m_ctx, Msg::LineReceiptNotFound, {name, line.position});
        const double current = amountOf(*incoming, "kol_current");
        if (corr_op(m_ctx, current, kNineDecimals) <= 0 && n < last)
            continue;
        const double opt = amountOf(*incoming, "cena_opt");
        const double optDol = amountOf(*incoming, "cena_opt_dol");
        if (priceFloor) {
            if (aboveAmount(m_ctx, opt, line.cenaRozn))
                return refuse(m_ctx, Msg::SalePriceBelowPurchase, {name, line.cenaRozn, GetUserName(m_ctx, m_user)});
            if (aboveAmount(m_ctx, optDol, line.cenaDol))
                return refuse(m_ctx, Msg::SalePriceDolBelowPurchase, {name, line.cenaDol, GetUserName(m_ctx, m_user)});
        }
        double taken = rest;
        if (current < rest && n < last) {
            taken = current;
            setField(*incoming, "kol_current", 0.0);
            rest -= current;
        } else {
            setField(*incoming, "kol_current", corr_op(m_ctx, current - rest, kNineDecimals));
            rest = 0;
        }
        incoming->update();

        appendRow(line, stamp, taken, incoming.get());

        issued.kol += taken;
        issued.value += taken * opt;
        issued.valueDol += taken * optDol;
    }
    return true;
}

void StockIssue::issueJob(const IssueLine& line, const IssueRowStamp& stamp)
{
    appendRow(line, stamp, line.kol, nullptr);
}

void StockIssue::appendRow(const IssueLine& line, const IssueRowStamp& stamp, double kol, const Recordset* incoming)
{
    // One statement text for each form of the row, so the connection prepares it once.
    static const QString columns = QStringLiteral(
        "insert into jrn (reestr_number, nakl_number, list_number, nakl_prih_number, list_prih_number, reestr2_number, date_move, kol, cena_opt,"
        " cena_opt_dol, cena_rozn, cena_dol, rash_prih, nakl_type, serial_number");
    static const QString withoutFiscal = columns + QStringLiteral(") values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    static const QString withFiscal = columns + QStringLiteral(", fiscal_document) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QVariantList values{line.reestrNumber,
                        line.naklNumber,
                        line.listNumber,
                        incoming ? fieldOf(*incoming, "nakl_number") : QVariant(0),
                        incoming ? fieldOf(*incoming, "list_number") : QVariant(0),
                        stamp.reestr2Number,
                        stamp.dateMove,
                        kol,
                        incoming ? amountOf(*incoming, "cena_opt") : 0.0,
                        incoming ? amountOf(*incoming, "cena_opt_dol") : 0.0,
                        line.cenaRozn,
                        line.cenaDol,
                        0,
                        stamp.naklType,
                        line.serialNumber};
    const bool fiscal = !isNullOrEmpty(stamp.fiscalDocument);
    if (fiscal)
        values << stamp.fiscalDocument;
    m_ctx.mainConnection().execute(fiscal ? withFiscal : withoutFiscal, values);
}

} // namespace orv
