/*
 * Asks a web catalogue for the goods names of a barcode and picks them out of its JSON answer.
 * GetNamesByBarcode builds the address from the settings, fetches the answer and hands it to
 * readBarcodeNames. That one has no context to report with, so it marks a bad entry through
 * `whole`; the caller reports it and still returns the names read before it.
 */
#include "exchange/web/barcode_lookup.h"

#include "db/error.h"
#include "exchange/codec/json_reader.h"
#include "exchange/web/web_get.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "session/error_report.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "session/guarded.h"
#include "session/secret_params.h"
#include "session/secret_setting.h"
#include "workstation/context.h"

#include <QUrlQuery>

namespace orv {

BarcodeNames readBarcodeNames(const QString& answer)
{
    BarcodeNames out;
    // Whatever stands before the first bracket is skipped. An answer without a bracket gives no
    // names and still counts as whole.
    const qsizetype open = answer.indexOf(QLatin1Char('['));
    if (open < 0)
        return out;
    const JsonParse parse = JSON::Parse(answer.mid(open));
    const JsonList* list = parse.root ? parse.root->list() : nullptr;
    if (!list)
        return out;
    for (int i = 1; i <= list->count(); ++i) {
        const JsonObject* o = list->item(i)->object();
        const JsonValue* name = o ? o->value(QStringLiteral("GoodsItemName")) : nullptr;
        if (!name || name->kind() != JsonValue::Kind::Text) {
            out.whole = false;
            break;
        }
        out.names << name->toText();
    }
    return out;
}

std::optional<QStringList> GetNamesByBarcode(Context& ctx, const QString& barcode)
{
    return guarded(ctx, QStringLiteral("GetNamesByBarcode"), std::optional<QStringList>(), [&]() -> std::optional<QStringList> {
        QString base = setting::read(ctx, setting::BarcodeCatalogServiceAddress).trimmed();
        if (base.isEmpty()) {
            showServiceNotSet(ctx, QStringLiteral("Barcode Finder"), QStringLiteral("Barcode Catalog Service Address"));
            return std::nullopt;
        }
        // The path below starts with a slash, so the address must not end in one.
        while (base.endsWith(QLatin1Char('/')))
            base.chop(1);
        QUrl url(base + QStringLiteral("/GoodsCatalog/GetGoodsAnswer"));
        QUrlQuery q;
        // The values are encoded beforehand because QUrlQuery leaves a plus sign as it is, and a
        // server may read that as a blank.
        for (const auto& [name, value] : {std::pair{QStringLiteral("barcode"), barcode},
                                          std::pair{QStringLiteral("userKey"), setting::secret(ctx, setting::BarcodeCatalogUserKey)},
                                          std::pair{QStringLiteral("culture"), QStringLiteral("ru")}})
            q.addQueryItem(name, QString::fromUtf8(QUrl::toPercentEncoding(value)));
        url.setQuery(q);
        WebGetRequest r;
        r.url = url;
        const std::optional<QString> body = HttpGetValueZip(ctx, r);
        if (!body)
            return std::nullopt;
        const BarcodeNames read = readBarcodeNames(*body);
        // The bad entry follows the names read: after two good names it is entry 3.
        if (!read.whole)
            ReportError(ctx, QStringLiteral("FillListByBarcode"), -1,
                        errors::invalidArgument(QStringLiteral("entry %1 of the answer is not a goods entry with a name").arg(read.names.size() + 1)));
        return read.names;
    });
}

} // namespace orv
