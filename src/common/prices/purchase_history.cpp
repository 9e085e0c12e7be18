/*
 * Answers questions about a goods item's last purchase by two routes. LastCenaOpt takes a price
 * stored on the card and otherwise searches the approved lines; the three purchase invoice readers
 * go through newestPurchase, which follows the line number kept on the card and falls back on the
 * same search. The routes can settle on different lines, since LastCenaOpt's search also takes
 * production documents.
 */
#include "common/prices/purchase_history.h"

#include "common/lookup.h"
#include "db/error.h"
#include "db/value.h"
#include "schema/document_type.h"
#include "schema/last_purchase_line.h"
#include "session/global_params.h"

#include <initializer_list>

namespace orv {

namespace {

// The named column of the newest approved line of the goods item among documents of the kinds.
QVariant newestLine(Session& session, int tovar, std::initializer_list<DocType> kinds, const QString& column, const QVariant& missing)
{
    // One mark per kind; the goods number is bound first because its mark comes first in the text.
    QStringList marks;
    QVariantList params{tovar};
    for (DocType kind : kinds) {
        marks << QStringLiteral("?");
        params << code(kind);
    }
    // The sort keys after the posting date settle ties: of two lines in one document the one with
    // the higher list_number wins. The column goes into the text as it is, so pass a fixed column
    // name.
    const QString sql = QStringLiteral("select %1 as found_value from list inner join nakl on list.nakl_number = nakl.nakl_number"
                                       " where list.tovar_number = ? and nakl.utv <> 0 and nakl.nakl_type in (%2)"
                                       " order by nakl.date_utv desc, nakl.nakl_number desc, list.list_number desc limit 1")
                            .arg(column, marks.join(QStringLiteral(", ")));
    return lookup::firstValue(session, sql, params, QStringLiteral("found_value"), missing);
}

// The newest line of a purchase invoice: by the item's mark when it names an approved line (or
// says the item was never bought), through the history when the mark is not known.
QVariant newestPurchase(Session& session, int tovar, const QString& column, const QVariant& missing)
{
    // The left joins keep the card's row when the marked line is gone; approved is then null and
    // the history is searched.
    RecordsetPtr marked = lookup::open(session,
                                       QStringLiteral("select tovar.%1 as mark, nakl.utv as approved, %2 as found_value from tovar"
                                                      " left join list on list.list_number = tovar.%1"
                                                      " left join nakl on nakl.nakl_number = list.nakl_number"
                                                      " where tovar.tovar_number = ?")
                                           .arg(lastPurchaseLineColumn(), column),
                                       {tovar});
    if (!marked->eof()) {
        const QVariant mark = marked->value(QStringLiteral("mark"));
        // The null test must come first: a null mark converted to int is also 0 and would pass an
        // unknown history off as never bought.
        if (!mark.isNull() && mark.toInt() == 0)
            return missing;
        // A mark on a line whose document is not approved is passed over, and the history supplies
        // the newest approved one.
        if (!mark.isNull() && NzValue(marked->value(QStringLiteral("approved")), 0).toInt() != 0) {
            // A null column on the approved line gives the missing value; older lines are not
            // tried.
            const QVariant found = marked->value(QStringLiteral("found_value"));
            return found.isNull() ? missing : found;
        }
    }
    return newestLine(session, tovar, {DocType::PurchaseInvoice}, column, missing);
}

} // namespace

double LastCenaOpt(Session& session, int tovarNumber, int secondCurrency)
{
    return inProcedure("LastCenaOpt", [&] {
        const QString card = secondCurrency != 0 ? QStringLiteral("last_cena_opt_dol") : QStringLiteral("last_cena_opt");
        // A card that is missing or holds 0 leads on to the search.
        const double stored =
            lookup::firstValue(session, QStringLiteral("select %1 from tovar where tovar_number = ?").arg(card), {tovarNumber}, card, 0.0).toDouble();
        if (stored != 0)
            return stored;
        const QString line = secondCurrency != 0 ? QStringLiteral("list.cena_opt_dol") : QStringLiteral("list.cena_opt");
        // newestPurchase cannot serve here: it covers purchase invoices alone, and a production
        // act may hold the newer cost.
        return newestLine(session, tovarNumber, {DocType::PurchaseInvoice, DocType::ProductionAct, DocType::ReverseProductionAct}, line, 0.0)
            .toDouble();
    });
}

double LastCenaZak(Session& session, int tovarNumber, int secondCurrency)
{
    return inProcedure("LastCenaZak", [&] {
        const QString line = secondCurrency != 0 ? QStringLiteral("list.cena_zak_dol") : QStringLiteral("list.cena_zak");
        return newestPurchase(session, tovarNumber, line, 0.0).toDouble();
    });
}

QDateTime LastPurchaseDate(Session& session, int tovarNumber)
{
    return inProcedure("LastPurchaseDate", [&] {
        const QDateTime never(QDate(1980, 1, 1), QTime(0, 0));
        // An empty QVariant stands for no purchase; a date that does not come back valid becomes 1
        // January 1980 below.
        const QDateTime d = variantToDate(newestPurchase(session, tovarNumber, QStringLiteral("nakl.date_utv"), QVariant()));
        return d.isValid() ? d : never;
    });
}

// The quantity of a single line: two lines of the item in one invoice are not summed.
double LastPurchaseKol(Session& session, int tovarNumber)
{
    return inProcedure("LastPurchaseKol", [&] { return newestPurchase(session, tovarNumber, QStringLiteral("list.kol"), 0.0).toDouble(); });
}

} // namespace orv
