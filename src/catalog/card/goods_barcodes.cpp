/*
 * Checks, generates, lists and changes the barcode rows of goods items in tovar_code. A typed code
 * must pass BarcodeAccepted before StoreGoodsBarcode or SetGoodsBarcodeClosed writes it. Generated
 * codes skip that check and rest on a number worked out from the stored codes, in the same
 * transaction as the insert. The generators choose their SQL by database, as pattern matching,
 * substring functions and integer types differ.
 */
#include "catalog/card/goods_barcodes.h"

#include "common/goods/barcodes.h"
#include "common/goods/goods_lookups.h"
#include "common/lookup.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/transaction.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "workstation/context.h"

namespace orv {

namespace {

// The codes of a prefix whose number part (the five or ten characters after it) is digits,
// so casting it cannot fail.
QString digitCodes(const Connection& c, const QString& prefix, int digits)
{
    // Both patterns are anchored at the start only, so whatever follows the digits, the check
    // digit included, does not matter. The prefix goes into the SQL text itself, so it must be a
    // constant of the code and not typed text.
    if (c.isPostgres())
        return QStringLiteral("tovar_bar_code ~ '^%1[0-9]{%2}'").arg(prefix).arg(digits);
    return QStringLiteral("tovar_bar_code GLOB '%1%2*'").arg(prefix, QStringLiteral("[0-9]").repeated(digits));
}

void insertCode(Context& ctx, int tovarNumber, const QString& code)
{
    ctx.mainConnection().execute(QStringLiteral("insert into tovar_code (tovar_number, tovar_bar_code, closed) values (?, ?, 0)"), {tovarNumber, code});
}

} // namespace

bool BarcodeAccepted(Context& ctx, const QString& barcode, int ownCodeNumber)
{
    return inProcedure("tovar_code_list_BeforeColUpdate", [&] {
        if (barcode.isEmpty()) {
            ShowMessage(ctx, Msg::BarcodeEmpty);
            return false;
        }
        // Closed rows count as holders, and so does another row of the same item, since only the
        // row's own number is left out.
        RecordsetPtr holders = lookup::open(ctx,
                                            QStringLiteral("select tovar_number from tovar_code where tovar_bar_code = ? and tovar_code_number <> ? "
                                                           "and tovar_number > 0 order by tovar_number"),
                                            {barcode, ownCodeNumber});
        if (!holders->eof()) {
            ShowMessage(ctx, Msg::BarcodeTaken, {barcode, GetTovarName(ctx, NzValue(holders->value(0), 0).toInt())});
            return false;
        }
        // Reached only when no item holds the text, so what goes here is rows with a null, zero or
        // negative item number. The stored text is then not shared with such a leftover.
        ctx.mainConnection().execute(QStringLiteral("delete from tovar_code where tovar_bar_code = ? and tovar_code_number <> ? "
                                                    "and (tovar_number is null or tovar_number <= 0)"),
                                     {barcode, ownCodeNumber});
        return true;
    });
}

QString GenerateOwnCode(Context& ctx, int tovarNumber)
{
    return inProcedure("btnGenerateOwnCode_Click", [&] {
        Connection& c = ctx.mainConnection();
        Transaction t(c);
        // Characters 3 to 12 are the number; the check digit after them is left out. Ten digits
        // can exceed 2147483647, hence bigint on PostgreSQL.
        const QString number = c.isPostgres() ? QStringLiteral("cast(substring(tovar_bar_code, 3, 10) as bigint)")
                                              : QStringLiteral("cast(substr(tovar_bar_code, 3, 10) as integer)");
        // One above the greatest ten-digit number after "26".
        const qlonglong next =
            NzValue(c.scalar(QStringLiteral("select max(%1) from tovar_code where %2").arg(number, digitCodes(c, QStringLiteral("26"), 10))), 0)
                .toLongLong() +
            1;
        // The last "0" only holds the place of the check digit. With no such code stored the
        // maximum is null and reads as 0, so next is 1, the text is 2600000000010 and the finished
        // code 2600000000017.
        const QString code =
            EAN13CheckValue(QStringLiteral("26") + QString::number(next).rightJustified(10, QLatin1Char('0')).right(10) + QLatin1Char('0'));
        insertCode(ctx, tovarNumber, code);
        t.commit();
        return code;
    });
}

QString GenerateWeightCode(Context& ctx, int tovarNumber)
{
    return inProcedure("btnGenerateWeightCode_Click", [&] {
        Connection& c = ctx.mainConnection();
        Transaction t(c);
        // Any code of the item that begins with "25" counts, closed or not all digits. Nothing has
        // been written yet at this return.
        if (lookup::anyRow(ctx, QStringLiteral("select tovar_code_number from tovar_code where tovar_number = ? and tovar_bar_code like '25%'"),
                           {tovarNumber}))
            return QString();
        const QString codes = digitCodes(c, QStringLiteral("25"), 5);
        const QString number = c.isPostgres() ? QStringLiteral("cast(substring(tovar_bar_code, 3, 5) as integer)")
                                              : QStringLiteral("cast(substr(tovar_bar_code, 3, 5) as integer)");
        // 0 means no number found yet; each step below runs only while the one before gave nothing
        // above 1.
        qlonglong free = 0;
        if (c.isPostgres()) {
            // The codes numbered 1 to n in their row order; the lowest of those numbers no code carries.
            free = NzValue(c.scalar(QStringLiteral("select min(t1.rn) from (select row_number() over (order by tovar_code_number) as rn "
                                                   "from tovar_code where %1) t1 left join (select %2 as code from tovar_code where %1) t2 "
                                                   "on t2.code = t1.rn where t2.code is null")
                                        .arg(codes, number)),
                           0)
                       .toLongLong();
        }
        // Codes 1, 2 and 4 give the gap 3 on PostgreSQL and skip this step. Codes 1, 2 and 3 leave
        // no gap, so the maximum plus one gives 4. Codes 2 and 3 have 1 as their lowest gap, which
        // also comes here and gives 4.
        if (free <= 1)
            free = NzValue(c.scalar(QStringLiteral("select max(%1) + 1 from tovar_code where %2").arg(number, codes)), 0).toLongLong();
        // With no digit codes stored, the maximum plus one is null and reads as 0, so numbering
        // starts at 1.
        if (free <= 1)
            free = 1;
        // Of the six zeros five stay in the code and the last is the place of the check digit. The
        // number 1 gives 2500001000000 and then 2500001000002.
        const QString code =
            EAN13CheckValue(QStringLiteral("25") + QString::number(free).rightJustified(5, QLatin1Char('0')).right(5) + QStringLiteral("000000"));
        insertCode(ctx, tovarNumber, code);
        t.commit();
        return code;
    });
}

QList<GoodsBarcode> ReadGoodsBarcodes(Context& ctx, int tovarNumber)
{
    QList<GoodsBarcode> out;
    RecordsetPtr codes = lookup::open(ctx,
                                      QStringLiteral("select tovar_code_number, tovar_bar_code, closed from tovar_code where tovar_number = ? "
                                                     "order by tovar_code_number"),
                                      {tovarNumber});
    // A null text reads as empty and a null closed mark as open.
    for (; !codes->eof(); codes->moveNext())
        out.push_back({NzValue(codes->value(0), 0).toInt(), NzValue(codes->value(1), QString()).toString(), NzValue(codes->value(2), false).toBool()});
    return out;
}

bool StoreGoodsBarcode(Context& ctx, int tovarNumber, int codeNumber, const QString& barcode)
{
    if (!BarcodeAccepted(ctx, barcode, codeNumber))
        return false;
    // The item number matters only for a new row; an update finds its row by number alone and
    // leaves the row's item and closed mark as they are.
    if (codeNumber == 0)
        insertCode(ctx, tovarNumber, barcode);
    else
        ctx.mainConnection().execute(QStringLiteral("update tovar_code set tovar_bar_code = ? where tovar_code_number = ?"), {barcode, codeNumber});
    return true;
}

// The barcode is only checked here, not written, so the caller passes the text the row already
// holds. Opening a row goes through the same check as closing it.
bool SetGoodsBarcodeClosed(Context& ctx, int codeNumber, const QString& barcode, bool closed)
{
    if (!BarcodeAccepted(ctx, barcode, codeNumber))
        return false;
    ctx.mainConnection().execute(QStringLiteral("update tovar_code set closed = ? where tovar_code_number = ?"), {closed ? 1 : 0, codeNumber});
    return true;
}

void DeleteGoodsBarcodes(Context& ctx, int tovarNumber, const QList<int>& codeNumbers)
{
    // The deletes share one transaction, so an error halfway does not leave part of the list
    // removed.
    Transaction t(ctx.mainConnection());
    for (int n : codeNumbers)
        ctx.mainConnection().execute(QStringLiteral("delete from tovar_code where tovar_code_number = ? and tovar_number = ?"), {n, tovarNumber});
    t.commit();
}

} // namespace orv
