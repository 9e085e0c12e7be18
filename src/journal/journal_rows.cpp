/*
 * Turns raw journal field values into row styling and footer totals. The colour, bold, italic and
 * receipt rules read their code through one helper that takes null as 0, so an empty field behaves
 * like a stored 0. The totals look up their four columns once, add up the whole recordset in a
 * single pass and leave the average to be worked out from the result.
 */
#include "journal/journal_rows.h"

#include "db/recordset.h"
#include "schema/document_type.h"

namespace orv {

namespace {

int wholeOrZero(const QVariant& value)
{
    return value.isNull() ? 0 : value.toInt();
}

double amountOf(const Recordset& rows, int field)
{
    // A negative field index adds 0 to its total instead of reading a value.
    if (field < 0)
        return 0;
    const QVariant v = rows.value(field);
    return v.isNull() ? 0 : v.toDouble();
}

} // namespace

RowColour rowColourOf(const QVariant& naklType)
{
    switch (static_cast<DocType>(wholeOrZero(naklType))) {
    case DocType::SalesInvoice:
        return RowColour::Green;
    case DocType::PurchaseInvoice:
        return RowColour::Blue;
    case DocType::TransferIssue:
    case DocType::CashTransferIssue:
        return RowColour::Cyan;
    case DocType::TransferReceipt:
    case DocType::CashTransferReceipt:
        return RowColour::Magenta;
    case DocType::PayInSlip:
        return RowColour::Yellow;
    case DocType::PaymentOrder:
        return RowColour::Red;
    default:
        return RowColour::Grid;
    }
}

bool rowBold(const QVariant& utv)
{
    // Null and 0 both give bold; a stored 1 does not.
    return wholeOrZero(utv) == 0;
}

bool rowItalic(const QVariant& checkPoint)
{
    return wholeOrZero(checkPoint) > 0;
}

bool isReceipt(const QVariant& rashPrih)
{
    return wholeOrZero(rashPrih) != 0;
}

double JournalTotals::averageCheck(bool secondCurrency) const
{
    // With no rows the division below would be 0.0 by 0, which is NaN.
    if (rows == 0)
        return 0;
    return (secondCurrency ? sumDol : sumRozn) / rows;
}

JournalTotals journalTotals(Recordset& rows)
{
    JournalTotals t;
    const int rozn = rows.fieldIndex(QStringLiteral("sum_rozn"));
    const int dol = rows.fieldIndex(QStringLiteral("sum_dol"));
    const int opt = rows.fieldIndex(QStringLiteral("sum_opt"));
    const int optDol = rows.fieldIndex(QStringLiteral("sum_opt_dol"));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        t.sumRozn += amountOf(rows, rozn);
        t.sumDol += amountOf(rows, dol);
        t.sumOpt += amountOf(rows, opt);
        t.sumOptDol += amountOf(rows, optDol);
        ++t.rows;
    }
    return t;
}

} // namespace orv
