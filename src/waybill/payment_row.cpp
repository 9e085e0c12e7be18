/*
 * Creates the cash document that pays a waybill, as a single new row in nakl. The waybill's type
 * first decides the cash document's type and direction, then the department and the rights are
 * checked, and only then are the amounts read afresh. The caller's mayWrite is the last chance to
 * stop; after it the row is numbered, filled and saved inside one transaction. Refusals return 0
 * from the steps before that transaction, so they have nothing to undo.
 */
#include "waybill/payment_row.h"

#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_numbering.h"
#include "common/documents/doc_totals.h"
#include "common/documents/doc_types.h"
#include "common/settings/document_article.h"
#include "db/error.h"
#include "db/query_runner.h"
#include "db/transaction.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "posting/frame/refusal.h"
#include "schema/document_type.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "session/rights.h"
#include "waybill/header_record.h"
#include "workstation/context.h"

namespace orv {

namespace {

const QString kEdit = QStringLiteral("Edit");

// How a waybill of one family is paid.
struct PaymentKind {
    DocType cashType;
    bool outgoing;       // money comes in: rash_prih set, the waybill's delivery date and fiscal flag
    bool transfer;       // the goods transfer note: the departments swap
    QString text;        // the basis word, followed by the waybill's number
};

// Each result lists the cash type, whether it is outgoing, whether it is a transfer, and the basis
// text. The last return takes every type not named above it, so a new waybill type is paid by a
// Pay-In Slip until it gets a case of its own.
PaymentKind kindOf(int waybillType)
{
    if (is(waybillType, DocType::TransferIssue))
        return {DocType::CashTransferIssue, true, true, QStringLiteral("Payment for SI N")};
    if (is(waybillType, DocType::PurchaseInvoice) || is(waybillType, DocType::ReturnReport))
        return {DocType::PaymentOrder, false, false, QStringLiteral("Payment for PI N")};
    return {DocType::PayInSlip, true, false, QStringLiteral("Payment for SI N")};
}

// The window name is the context in which the basis text is translated, so it has to follow the
// waybill's side.
QString windowOf(const PaymentKind& kind) { return kind.outgoing ? QStringLiteral("nakl_rashod") : QStringLiteral("nakl_prihod"); }

// The payment row is also the shop sale's payment step: inside that posting a refusal is held
// and told once its transaction has ended; from the Pay button it is shown at once.
void refuseRight(Context& ctx, int point, DocType cashType)
{
    posting::refuse(ctx, Msg::NoRightToEditType, {GetNameOfPoint(ctx, point), TypeDocumentName(code(cashType))});
}

} // namespace

int CreateWaybillPayment(Context& ctx, WaybillHeader& header, const std::function<bool()>& mayWrite)
{
    return inProcedure("btnPay_Click", [&]() -> int {
        const int activePoint = ctx.activePointNumber();
        if (activePoint <= 0) {
            posting::refuse(ctx, Msg::NoCurrentDepartment);
            return 0;
        }
        const int waybillType = header.whole(QStringLiteral("nakl_type"));
        const PaymentKind kind = kindOf(waybillType);
        const int user = ctx.activeUser();
        const int point1 = header.whole(QStringLiteral("point1_number"));
        const int point2 = header.whole(QStringLiteral("point2_number"));

        // For a transfer note the paying side is the receiving department, so the right is asked
        // there; for the other kinds it is asked at the current department.
        const int rightPoint = kind.transfer ? point2 : activePoint;
        if (!GetRight(ctx, user, rightPoint, code(kind.cashType), kEdit)) {
            refuseRight(ctx, activePoint, kind.cashType);
            return 0;
        }
        // The departments swap for a transfer note: goods sent from 3 to 7 are paid by a document
        // from 7 to 3.
        int cashPoint1 = kind.transfer ? point2 : point1;
        const int cashPoint2 = kind.transfer ? point1 : point2;
        if (kind.outgoing && !kind.transfer) {
            // The Pay-In Slip goes to the first own department where the user may write one; a
            // user with none is refused rather than given a slip no department shows.
            cashPoint1 = FirstAllowedPoint(ctx, user, point1, code(kind.cashType), kEdit);
            if (cashPoint1 <= 0) {
                refuseRight(ctx, point1, kind.cashType);
                return 0;
            }
        }

        // The open amounts and the approval as the database has them now.
        if (!header.requery(ctx))
            throw errors::noCurrentRecord();
        const int waybill = header.documentNumber();
        const bool approved = naklApproved(ctx, waybill);
        const bool secondCurrencyMode = ctx.valP() != 0;
        double sum = 0;
        double sumDol = 0;
        if (approved) {
            sum = header.real(QStringLiteral("sum_opl"));
            sumDol = header.real(QStringLiteral("sum_opl_dol"));
            // Only the currency of the workstation's mode decides. In second-currency mode an open
            // 5 in the first currency with 0 in the second counts as paid, and a negative open
            // amount is refused too.
            if ((secondCurrencyMode ? sumDol : sum) <= 0) {
                posting::refuse(ctx, Msg::WaybillAlreadyPaid);
                return 0;
            }
        } else if (kind.outgoing) {
            // Not approved, so the amount is the waybill's sum and not an open balance. The two
            // calls differ only in the currency argument, 0 for the first currency and -1 for the
            // second.
            sum = SumNakl(ctx, waybill, true, 0, false);
            sumDol = SumNakl(ctx, waybill, true, -1, false);
        } else {
            // On the incoming side the header's return flag chooses the kind of price summed,
            // where the outgoing side passes true.
            const bool retail = header.flag(QStringLiteral("return"));
            sum = SumNakl(ctx, waybill, retail, 0, true);
            sumDol = SumNakl(ctx, waybill, retail, -1, true);
        }
        // The rate of the amounts paid; the waybill's own when the second-currency amount is 0.
        double rate = header.real(QStringLiteral("kurs"));
        // An open 250 against 100 in the second currency gives a rate of 2.5, which keeps the
        // row's two sums consistent with its rate. The test for 0 also prevents a division by
        // zero.
        if (approved && sumDol != 0)
            rate = sum / sumDol;

        // Asked before the transaction opens, so a question to the user does not hold it open. An
        // empty function counts as consent.
        if (mayWrite && !mayWrite())
            return 0;
        // The business date at midnight, not the clock time.
        const QDateTime today(ActiveDate(ctx), QTime(0, 0));
        Transaction transaction(ctx.mainConnection());
        // Opened only to add a row; the filter keeps the table's documents from being loaded.
        RecordsetPtr row = OpenRecordset(ctx.mainConnection(), QStringLiteral("select * from nakl where nakl_number=0"), {}, LockType::Optimistic);
        row->addNew();
        row->setValue(QStringLiteral("nakl_type"), code(kind.cashType));
        row->setValue(QStringLiteral("doc_number"), GetNewDocNumber(ctx, code(kind.cashType), true, kind.transfer ? point2 : point1));
        row->setValue(QStringLiteral("articl_number"), ArticleNumberDef(ctx, code(kind.cashType)));
        row->setValue(QStringLiteral("point1_number"), cashPoint1);
        row->setValue(QStringLiteral("point2_number"), cashPoint2);
        row->setValue(QStringLiteral("date_utv"), today);
        if (kind.outgoing)
            row->setValue(QStringLiteral("date_nakl"), today);
        row->setValue(QStringLiteral("rash_prih"), kind.outgoing ? 1 : 0);
        // The payment starts unapproved although date_utv is already filled, so the date alone
        // does not show approval.
        row->setValue(QStringLiteral("utv"), 0);
        row->setValue(QStringLiteral("cena_rozn_select"), 0);
        row->setValue(QStringLiteral("kurs"), rate);
        // Holds the current rate, while kurs above keeps the rate this payment was worked out by;
        // the two can differ.
        row->setValue(QStringLiteral("sys_kurs"), current_kurs(ctx));
        row->setValue(QStringLiteral("agent_number"), header.whole(QStringLiteral("agent_number")));
        row->setValue(QStringLiteral("sum_rozn"), sum);
        row->setValue(QStringLiteral("sum_dol"), sumDol);
        row->setValue(QStringLiteral("bundle_nakl_number"), approved ? waybill : 0);
        row->setValue(QStringLiteral("r_dol"), secondCurrencyMode ? 1 : 0);
        // The number follows the text without a space: waybill 125 gives "Payment for SI N125". A
        // Null number adds nothing.
        row->setValue(QStringLiteral("osn"), TranslateWord(ctx, kind.text, windowOf(kind), QStringLiteral("osn")) +
                                                 NzValue(header.value(QStringLiteral("doc_number")), QString()).toString());
        row->setValue(QStringLiteral("user_number"), user);
        if (kind.outgoing) {
            const QVariant fiscal = header.value(QStringLiteral("fiscal_document"));
            // Null or empty is copied as it is, so an unset flag stays distinct from 0. Any other
            // non-zero whole number, such as -1, is stored as 1.
            row->setValue(QStringLiteral("fiscal_document"), isNullOrEmpty(fiscal) ? fiscal : QVariant(fiscal.toInt() != 0 ? 1 : 0));
        }
        row->update();
        // Read after update, because nakl_number is not set here and is known only once the row is
        // saved.
        const int payment = row->value(QStringLiteral("nakl_number")).toInt();
        transaction.commit();
        return payment;
    });
}

} // namespace orv
