#include "journal/kitchen_print.h"

#include "common/lookup.h"
#include "schema/document_type.h"
#include "workstation/context.h"

#include <QDateTime>
#include <exception>

namespace orv {

QList<int> unprintedTransferQueries(Context& ctx, const JournalQuery& journal)
{
    QVariantList params = journal.params;
    params << code(DocType::TransferQueryReceipt);
    RecordsetPtr rows = lookup::open(ctx, QStringLiteral("select nakl_number from (") + journal.sql +
                                              QStringLiteral(") dd where print_date is null and nakl_type=?"),
                                     params);
    QList<int> out;
    for (rows->moveFirst(); !rows->eof(); rows->moveNext())
        out << rows->value(0).toInt();
    return out;
}

int printTransferQueries(Context& ctx, const QList<int>& documents, const TransferQueryPrinter& print)
{
    Connection& db = ctx.mainConnection();
    std::exception_ptr first;
    int printed = 0;
    for (const int document : documents) {
        // Whole seconds, so the stamp reads back as it was written on either engine.
        QDateTime stamp = ctx.now();
        stamp.setTime(QTime(stamp.time().hour(), stamp.time().minute(), stamp.time().second()));
        if (db.execute(QStringLiteral("update nakl set print_date=? where nakl_number=? and print_date is null"), {stamp, document}) != 1)
            continue;
        try {
            print(document);
            ++printed;
        } catch (...) {
            if (!first)
                first = std::current_exception();
            try {
                db.execute(QStringLiteral("update nakl set print_date=null where nakl_number=? and print_date=?"), {document, stamp});
            } catch (...) {
                // The claim stays; the print's own failure is what is told.
            }
        }
    }
    if (first)
        std::rethrow_exception(first);
    return printed;
}

} // namespace orv
