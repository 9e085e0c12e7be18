#include "lang/messages.h"

#include "data/connection.h"
#include "data/context.h"
#include "data/journal.h"
#include "data/language.h"
#include "data/local_params.h"
#include "data/query_runner.h"
#include "data/text_codec.h"
#include "data/value.h"
#include "data/value_text.h"

#include <QFile>

namespace orv {

namespace {

const QString kTimedTitle = QStringLiteral("Timed Message Box");

// Whether a box with these buttons answers a close request (it has Cancel, or OK alone).
bool closesItself(int buttons, int* answer)
{
    switch (buttons % 16) {
    case vbOKOnly: *answer = vbOK; return true;
    case vbOKCancel:
    case vbYesNoCancel:
    case vbRetryCancel: *answer = vbCancel; return true;
    default: return false;
    }
}

int plainBox(Context& ctx, int number, const QVariantList& params, int buttons, const QString& text)
{
    MessageRequest r;
    r.number = number;
    for (const QVariant& p : params)
        r.params << variantText(p, QLocale());
    r.buttons = buttons;
    r.text = text;
    r.title = QStringLiteral("ORV");
    const int answer = ctx.ui.showMessage(r);
    return buttons % 16 == vbOKOnly ? 0 : answer;
}

void appendServerLog(Context& ctx, const QString& text)
{
    const QDateTime now = ctx.now();
    const QString line = shortDateText(now.date(), ctx.systemLocale) + QLatin1Char(';') + longTimeText(now.time(), ctx.systemLocale) +
                         QLatin1Char(';') + text + QStringLiteral("\r\n");
    QFile f(ctx.paths.dataFile(QStringLiteral("orv2_server.log")));
    if (f.open(QIODevice::Append))
        f.write(encodeText(line, QStringLiteral("WINDOWS-1251")));
}

} // namespace

void WriteStatusBarText(Context& ctx, const QString& text)
{
    try {
        ctx.ui.setStatusText(text);
    } catch (...) {
    }
}

int ShowMessage(Context& ctx, int number, const QVariantList& params, int buttons, const QString& freeText)
{
    try {
        if (ctx.shop_server_mode)
            for (int i = 0; i < 3; ++i)
                ctx.ui.beep();

        QString text;
        if (!freeText.isEmpty()) {
            text = freeText;
        } else {
            bool found = false;
            try {
                const int lang = code_lng(ctx);
                if (ctx.lp_connection && ctx.lp_connection->isOpen()) {
                    Recordset rs;
                    rs.open(*ctx.lp_connection, QStringLiteral("select * from trans_table_msg where (lang_number=?)and(code_msg=?)"),
                            {lang, number});
                    if (!rs.eof()) {
                        found = true;
                        text = NzValue(rs.value(QStringLiteral("lng_msg")), QString()).toString();
                    }
                }
            } catch (...) {
                found = false;
            }
            if (!found)
                return plainBox(ctx, number, params, buttons,
                                QStringLiteral("Code of message %1. Message missing.").arg(number));
            if (number == 325 || number == 326)
                return plainBox(ctx, number, params, vbOKOnly, text);
            for (int n = 1; n <= 8 && n <= params.size(); ++n) {
                const QVariant& p = params.at(n - 1);
                if (isNullOrEmpty(p))
                    continue;
                text.replace(QStringLiteral("<param%1>").arg(n), variantText(p, QLocale()), Qt::CaseInsensitive);
            }
            text = QString::number(number) + QStringLiteral(": ") + text;
            JournalEntry entry;
            entry.operation = QStringLiteral("Message");
            entry.point1 = ctx.state.ActivePointNumber;
            entry.point2 = ctx.state.ActiveClientNumber;
            entry.tovar = ctx.state.ActiveTovarNumber;
            entry.message = text;
            WriteSysJrn(ctx, entry);
        }

        if (ctx.shop_server_mode) {
            try {
                appendServerLog(ctx, text);
            } catch (...) {
            }
            return 1;
        }

        MessageRequest r;
        r.number = number;
        for (const QVariant& p : params)
            r.params << variantText(p, QLocale());
        r.buttons = buttons;
        r.text = text;
        r.title = QStringLiteral("ORV");
        if (ctx.in_transaction) {
            const QVariant life = GetLocalParam(ctx, QStringLiteral("MsgLifeTime"), 10);
            bool ok = false;
            const double seconds = life.toString().toDouble(&ok);
            if (!ok || seconds < 0 || seconds * 1000.0 > 2147483647.0)
                return 0;
            int answer = 0;
            if (closesItself(buttons, &answer)) {
                r.timeoutSeconds = seconds == 0 ? 5 : int(seconds);
                r.timeoutAnswer = answer;
            }
            r.title = kTimedTitle;
        }
        const int answer = ctx.ui.showMessage(r);
        return buttons % 16 == vbOKOnly ? 0 : answer;
    } catch (...) {
        return 0;
    }
}

} // namespace orv
