/*
 * Supplies the currency names, the flag for pricing in the second currency and the exchange rate
 * for a client. Names and the flag come from the global settings, with defaults passed in at the
 * call. The client rate starts from the current rate and may store it in the client's row, so that
 * one reader can also write.
 */
#include "common/settings/currency.h"

#include "common/lookup.h"
#include "common/settings/stored_number.h"
#include "db/error.h"
#include "db/value.h"
#include "lang/translate.h"
#include "session/global_params.h"
#include "workstation/context.h"
#include "session/global_setting.h"

namespace orv {

QString DefaultMoneyName(Context& ctx)
{
    return TranslateWord(ctx, QStringLiteral("руб."));
}

QString DefaultCentName(Context& ctx)
{
    return TranslateWord(ctx, QStringLiteral("коп."));
}

QString MoneyName(Context& ctx)
{
    return inProcedure("MoneyName", [&] { return setting::read(ctx, setting::MoneyName.withDefault(DefaultMoneyName(ctx))); });
}

QString moneyAmountText(double amount, const QString& currency)
{
    // A blank name leaves just the number, without a trailing space: 7.3 gives "7.30", and with "
    // rub. " it gives "7.30 rub.".
    const QString name = currency.trimmed();
    return name.isEmpty() ? QString::number(amount, 'f', 2) : QString::number(amount, 'f', 2) + QLatin1Char(' ') + name;
}

QString MoneyNameOrUsd(Context& ctx)
{
    return inProcedure("MoneyName", [&] { return setting::read(ctx, setting::MoneyName.withDefault(QStringLiteral("USD"))); });
}

QString CentName(Context& ctx)
{
    return inProcedure("CentName", [&] { return setting::read(ctx, setting::CentName.withDefault(DefaultCentName(ctx))); });
}

int Val_P(Context& ctx)
{
    return inProcedure("Val_P", [&] {
        const QVariant v = setting::value(ctx, setting::SecondCurrencyLeads);
        // A setting held as text is parsed by the workstation's locale; other types are converted
        // directly. Any nonzero number gives -1.
        if (v.typeId() == QMetaType::QString)
            return storedWholeNumber(v, ctx.systemLocale()) != 0 ? -1 : 0;
        return v.toDouble() != 0 ? -1 : 0;
    });
}

double current_cli_kurs(Context& ctx, int pointNumber)
{
    return inProcedure("current_cli_kurs", [&] {
        const double rate = current_kurs(ctx);
        if (!setting::read(ctx, setting::UseClientRate))
            return rate;
        // Opened with optimistic locking because the same row may be updated below.
        RecordsetPtr rs = lookup::open(ctx, QStringLiteral("select point_number, client_kurs from point where point_number=?"), {pointNumber},
                                       LockType::Optimistic);
        if (rs->eof())
            return rate;
        const double own = NzValue(rs->value(QStringLiteral("client_kurs")), 0.0).toDouble();
        if (own > 0)
            return own;
        // Storing the rate fixes it for this client: if 40 is written now and the current rate
        // later becomes 42, the next call still returns 40.
        rs->setValue(QStringLiteral("client_kurs"), rate);
        rs->update();
        return rate;
    });
}

} // namespace orv
