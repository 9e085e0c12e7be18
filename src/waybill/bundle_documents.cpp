#include "waybill/bundle_documents.h"

#include "common/lookup.h"
#include "common/settings/document_view.h"
#include "db/error.h"
#include "db/value.h"
#include "lang/translate.h"
#include "schema/document_type.h"
#include "session/business_date.h"
#include "session/named_sql.h"
#include "db/recordset.h"
#include "workstation/context.h"

#include <QLocale>
#include <algorithm>

namespace orv {

namespace {

const QString kBundleQuery = QStringLiteral("BundleNaklPrihodQuery");

// The types a waybill of the side may be settled against.
QList<int> counterTypes(WaybillSide side)
{
    if (side == WaybillSide::Outgoing)
        return {code(DocType::PurchaseInvoice), code(DocType::PayInSlip)};
    return {code(DocType::SalesInvoice), code(DocType::ReturnToVendor), code(DocType::PaymentOrder)};
}

} // namespace

SqlStatement bundleDocumentsRead(Context& ctx, WaybillSide side, const Recordset& header)
{
    const QString stored = GetSql(ctx, kBundleQuery);
    if (stored.isEmpty())
        throw errors::itemNotFound(kBundleQuery);
    // The stored text may end anywhere a condition can follow; it is read as a table of
    // its own so the condition's bare column names are never ambiguous.
    SqlStatement read{QStringLiteral("select * from (") + stored + QStringLiteral(") bundle where "), {}};
    const QVariant utv = header.value(QStringLiteral("utv"));
    if (!isNullOrEmpty(utv) && utv.toInt() == 0) {
        const QDate cutoff = ActiveDate(ctx).addDays(-DateViewPeriod(ctx));
        const QList<int> types = counterTypes(side);
        // No order here: asked for the documents by number, the file database walks every
        // document in that order rather than go to the partner's few of these types through
        // their index; the caller sorts the few rows.
        read.sql += QStringLiteral("point2_number = ? and nakl_type in (");
        read.params << NzValue(header.value(QStringLiteral("point2_number")), 0).toInt();
        for (int i = 0; i < types.size(); ++i) {
            read.sql += i ? QStringLiteral(", ?") : QStringLiteral("?");
            read.params << types[i];
        }
        read.sql += QStringLiteral(") and date_utv >= ? and utv <> 0 and ((sum_opl > 0 and act_pass = 0) or act_pass <> 0)");
        read.params << QDateTime(cutoff, QTime(0, 0));
    } else {
        read.sql += QStringLiteral("nakl_number = ?");
        read.params << NzValue(header.value(QStringLiteral("bundle_nakl_number")), 0).toInt();
    }
    return read;
}

QList<BundleDocument> BundleDocRequery(Context& ctx, WaybillSide side, const Recordset& header)
{
    return inProcedure("BundleDocRequery", [&] {
        const SqlStatement read = bundleDocumentsRead(ctx, side, header);
        QList<BundleDocument> out;
        RecordsetPtr rows = lookup::open(ctx, read.sql, read.params);
        for (; !rows->eof(); rows->moveNext()) {
            BundleDocument d;
            d.naklNumber = rows->value(QStringLiteral("nakl_number")).toInt();
            d.docNumber = NzValue(rows->value(QStringLiteral("doc_number")), QStringLiteral("0")).toString();
            d.dateUtv = rows->value(QStringLiteral("date_utv")).toDateTime();
            d.receiver = NzValue(rows->value(QStringLiteral("receiver")), QString()).toString();
            out << d;
        }
        std::sort(out.begin(), out.end(), [](const BundleDocument& a, const BundleDocument& b) { return a.naklNumber < b.naklNumber; });
        return out;
    });
}

QList<HeaderChoice> bundleChoices(Context& ctx, const QString& windowName, const QList<BundleDocument>& documents)
{
    QList<HeaderChoice> out{{TranslateWord(ctx, QStringLiteral("No Data"), windowName, QStringLiteral("PG")), 0}};
    const QLocale locale = ctx.systemLocale();
    for (const BundleDocument& d : documents) {
        const QString date = d.dateUtv.isValid() ? locale.toString(d.dateUtv.date(), QLocale::ShortFormat) : QString();
        out << HeaderChoice{d.docNumber + QLatin1Char(';') + date + QLatin1Char(';') + d.receiver, d.naklNumber};
    }
    return out;
}

} // namespace orv
