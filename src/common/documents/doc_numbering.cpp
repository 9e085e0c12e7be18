#include "common/documents/doc_numbering.h"

#include "common/text/leading_number.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/round_trips.h"
#include "db/transaction.h"
#include "db/value.h"
#include "db/value_text.h"
#include "session/global_params.h"
#include "workstation/context.h"

#include <cmath>
#include <functional>
#include <optional>

namespace orv {

namespace {

QString counterName(int series, int pointNumber)
{
    return QStringLiteral("NewDocNumber%1Point%2").arg(series).arg(pointNumber);
}

// A stored counter value as the number it stands for: a text by the leading-number rule, a
// number as it is; a Boolean reads as its text ("True"), which holds no number.
double counterValue(const QVariant& v)
{
    if (isNullOrEmpty(v) || v.typeId() == QMetaType::Bool)
        return 0;
    if (v.typeId() == QMetaType::QString)
        return leadingNumber(v.toString());
    return v.toDouble();
}

// The standard number-to-text form: a whole number in plain digits.
QString numberText(double d, const QLocale& locale)
{
    if (d == std::trunc(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    return variantText(d, locale);
}

// The counter's row typed by its declared type, as the parameter reader types it.
QVariant typedRow(const Cursor& q)
{
    switch (NzValue(q.value(0), 0).toInt()) {
    case ParamText: return NzValue(q.value(1), QString()).toString().trimmed();
    case ParamBool: return NzValue(q.value(2), false).toBool();
    case ParamLong: return NzValue(q.value(3), 0).toInt();
    case ParamDouble: return NzValue(q.value(4), 0.0).toDouble();
    default: return 0;
    }
}

// Runs `decide` on the counter's last value while holding the counter against every other
// workstation's read-and-write: the row is locked (FOR UPDATE) on the server, the whole file
// is (BEGIN IMMEDIATE) on a file database. What `decide` returns is stored as the counter's
// text; nothing is stored when it returns none. Inside the caller's transaction the work runs
// under a savepoint, so a failure here leaves that transaction usable.
void withLockedCounter(Session& session, const QString& name, const std::function<std::optional<QString>(double)>& decide)
{
    Connection& c = session.mainConnection();
    Transaction t(c);
    // A missing counter is made first, so that there is a row to lock; when nothing is stored in
    // the end it goes again with the roll-back. Nobody waits for it, nor for the counter's
    // write: on the server they go with the read and with the level's end.
    sendWrite(c, QStringLiteral("insert into orv_par (param_name, param_type, text_value) values (?, ?, '0') on conflict (param_name) do nothing"),
              {name, int(ParamText)});
    QString select = QStringLiteral("select param_type, text_value, bool_value, long_value, double_value from orv_par where param_name=?");
    if (c.isPostgres())
        select += QStringLiteral(" for update");
    double last = 0;
    {
        Cursor q = c.query(select, {name});
        if (q.next())
            last = counterValue(typedRow(q));
    }
    if (const std::optional<QString> text = decide(last)) {
        sendWrite(c, QStringLiteral("update orv_par set param_type=?, text_value=? where param_name=?"), {int(ParamText), *text, name});
        t.commit();
    }
}

} // namespace

QString GetNewDocNumber(Context& ctx, int series, bool advance, int pointNumber)
{
    return inProcedure("GetNewDocNumber", [&] {
        const QString name = counterName(series, pointNumber);
        if (!advance)
            return numberText(counterValue(GetORVParam(ctx, name, 0)) + 1, ctx.systemLocale());
        QString next;
        withLockedCounter(ctx, name, [&](double last) -> std::optional<QString> {
            next = numberText(last + 1, ctx.systemLocale());
            return next.trimmed();
        });
        return next;
    });
}

void SetNewDocNumber(Context& ctx, const QString& number, int series, int pointNumber, bool force)
{
    inProcedure("SetNewDocNumber", [&] {
        const double wanted = leadingNumber(number);
        withLockedCounter(ctx, counterName(series, pointNumber), [&](double last) -> std::optional<QString> {
            if (force || wanted >= last + 1)
                return number.trimmed();
            return std::nullopt;
        });
    });
}

} // namespace orv
