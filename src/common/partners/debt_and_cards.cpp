/*
 * Checks a partner's overdue debt and finds clients by discount card. The debt check has two
 * entries: one reads the payment term and passes it to the other, which does the sums. The card
 * functions form a chain as well: CardStatus finds the client through GetClientNumberByCard, which
 * also rewrites the caller's text with StripSqlCommands.
 */
#include "common/partners/debt_and_cards.h"

#include "common/lookup.h"
#include "common/prices/rounding.h"
#include "db/error.h"
#include "db/value.h"
#include "workstation/context.h"

namespace orv {

bool DebtWipeOut(Context& ctx, int pointNumber, const QDateTime& date, int secondCurrency)
{
    return inProcedure("DebtWipeOut", [&] {
        RecordsetPtr partner = lookup::open(ctx, QStringLiteral("select DayZadOn, DayZad from point where point_number=?"), {pointNumber});
        if (partner->eof())
            return true;
        // A Null in either column reads as no payment term, which the called overload lets pass.
        const PaymentTerm term{NzValue(partner->value(QStringLiteral("DayZadOn")), false).toBool(),
                               NzValue(partner->value(QStringLiteral("DayZad")), 0).toInt()};
        return DebtWipeOut(ctx, pointNumber, date, secondCurrency, term);
    });
}

bool DebtWipeOut(Context& ctx, int pointNumber, const QDateTime& date, int secondCurrency, const PaymentTerm& term)
{
    return inProcedure("DebtWipeOut", [&] {
        // Both parts of the term are needed: days without the mark, or the mark with 0 days, pass
        // without reading any document.
        if (term.days <= 0 || !term.on)
            return true;
        // For a term of 10 days and the date 20 March, start is 10 March: the balance is taken up
        // to 10 March and the payments from 11 to 20 March.
        const QDateTime start = date.addDays(-term.days);

        // The partner's balance on the start day (its approved documents up to then, incoming
        // added and outgoing subtracted) and its incoming turnover after it up to the date, in
        // one read: a failure of either sum is a failure of the check.
        const QString amount = secondCurrency != 0 ? QStringLiteral("nakl.sum_vzr_dol") : QStringLiteral("nakl.sum_vzr");
        const QString sql =
            QStringLiteral("select sum(case when nakl.utv<>0 and nakl.date_utv<=? then (case when nakl.rash_prih<>0 then %1 else -%1 end) else 0 end) as balance, "
                           "sum(case when nakl.rash_prih<>0 and nakl.date_utv>=? and nakl.date_utv<=? then %1 else 0 end) as paid "
                           "from nakl where nakl.point2_number=?")
                .arg(amount);
        // The values follow the marks in the text: the end of the balance, the first and last day
        // of the payments, then the partner.
        RecordsetPtr sums = lookup::open(ctx, sql, {start, start.addDays(1), date, pointNumber});
        double balance = 0;
        double paid = 0;
        // Sums over no documents come back as one row of Nulls, which NzValue turns into 0, so a
        // partner without documents passes.
        if (!sums->eof()) {
            balance = NzValue(sums->value(QStringLiteral("balance")), 0.0).toDouble();
            paid = NzValue(sums->value(QStringLiteral("paid")), 0.0).toDouble();
        }
        // Debt is negative here: a balance of -500 with 500 paid since gives 0 and passes, with
        // 400 paid it gives -100 and fails. Without the rounding, a tiny negative remainder of
        // floating-point sums would fail a partner who has paid in full.
        const double rest = corr_op(ctx, paid + balance, kNineDecimals);
        return rest >= 0;
    });
}

bool GetClientClosed(Session& session, int pointNumber)
{
    return inProcedure("GetClientClosed", [&] {
        return lookup::firstValue(session, QStringLiteral("select point_number, closed from point where point_number=?"), {pointNumber},
                                  QStringLiteral("closed"), false)
            .toBool();
    });
}

int GetClientNumberByCard(Session& session, QString& cardNumber)
{
    return inProcedure("GetClientNumberByCard", [&] {
        // Taken before the next line overwrites the caller's text: the search must use what was
        // typed, not the cleaned form. The cleaning comes before the blank test, so the caller's
        // text is rewritten on every path.
        const QString typed = cardNumber.trimmed();
        cardNumber = StripSqlCommands(cardNumber);
        if (typed.isEmpty())
            return 0;
        return lookup::firstValue(session, QStringLiteral("select point_number from point where card_number=? order by point_number"), {typed},
                                  QStringLiteral("point_number"), 0)
            .toInt();
    });
}

bool CardStatus(Session& session, QString& cardNumber)
{
    return inProcedure("CardStatus", [&] {
        const int client = GetClientNumberByCard(session, cardNumber);
        // 0 stands for no client, so the second read is skipped.
        if (client == 0)
            return false;
        // The flag is compared as a number: any value other than 0 means active, and Null counts
        // as 0.
        return lookup::firstValue(session, QStringLiteral("select point_number, card_activated from point where point_number=?"), {client},
                                  QStringLiteral("card_activated"), 0)
                   .toDouble() != 0;
    });
}

bool CardNumberIsValid(const QString& cardNumber)
{
    (void)cardNumber;
    return true;
}

QString StripSqlCommands(const QString& text)
{
    // Works on a copy and cuts words out of longer ones too: "Updated card" becomes "d card".
    QString out = text;
    for (const char* word : {"Update", "Drop", "Insert", "Delete", "Create"})
        out.replace(QLatin1String(word), QString(), Qt::CaseInsensitive);
    return out;
}

} // namespace orv
