#include "posting/stock/later_movements.h"

#include "common/lookup.h"
#include "common/settings/document_sequence.h"
#include "db/error.h"
#include "posting/acts/act_owner.h"
#include "schema/document_type.h"

namespace orv {

namespace {

// The owners' test of a later-revaluation count and its bound values, which come first.
QString ownerTest(LaterActOwners owners, QVariantList& params)
{
    QString test = QStringLiteral("bundle.nakl_type is null or bundle.nakl_type=? or (bundle.nakl_type=? and act.point1_number<>bundle.point1_number)");
    params << code(DocType::PurchaseInvoice) << code(DocType::TransferIssue);
    if (owners == LaterActOwners::WithReturnsToVendor) {
        test += QStringLiteral(" or bundle.nakl_type=?");
        params << code(DocType::ReturnToVendor);
    }
    return test;
}

const QString kRevaluationRows = QStringLiteral(" from jrn"
                                                " inner join nakl act on jrn.nakl_number=act.nakl_number"
                                                " left join nakl bundle on act.bundle_nakl_number=bundle.nakl_number"
                                                " where (%1) and jrn.date_move>%2 and (jrn.nakl_type=? or jrn.nakl_type=?)");

// What the rows counted come after: an SQL expression and its bound values.
struct After {
    QString sql;
    QVariantList params;
};
// A date given.
After dateGiven(const QDateTime& date)
{
    return {QStringLiteral("?"), {date}};
}
// The document's posting date as stored, read by the statement itself. A date bound as a value
// lets the server plan each run for it (a date past the journal's newest looks free of rows),
// and plans made for values never settle into the one plan kept for every run; the document's
// number alone plans alike whatever it is.
After postingDateOf(int naklNumber)
{
    return {QStringLiteral("(select own.date_utv from nakl own where own.nakl_number=?)"), {naklNumber}};
}

// A document's counts are counted for each of its batches apart (`batch`, below): each count is
// a look-up of the journal by batch and date, whatever the history holds and however far back
// the date lies.
QString revaluationsOfBatch(LaterActOwners owners, const After& after, QVariantList& params)
{
    const QString test = ownerTest(owners, params);
    params << after.params << code(DocType::Revaluation) << code(DocType::Correction);
    return QStringLiteral("(select count(jrn.jrn_number)") + kRevaluationRows.arg(test, after.sql) + QStringLiteral(" and jrn.reestr_number=batch.reestr_number)");
}
// The batch's revaluation and correction rows of any act: none of them, none of the acts' owners
// need a look (a second read, whose joins are what costs the server its planning).
QString revaluationRowsOfBatch(const After& after, QVariantList& params)
{
    params << after.params << code(DocType::Revaluation) << code(DocType::Correction);
    return QStringLiteral("(select count(jrn.jrn_number) from jrn where jrn.date_move>%1 and (jrn.nakl_type=? or jrn.nakl_type=?)"
                          " and jrn.reestr_number=batch.reestr_number)")
        .arg(after.sql);
}
QString movementsOfBatch(const QDateTime& after, QVariantList& params)
{
    params << after;
    return QStringLiteral("(select count(jrn.jrn_number) from jrn where jrn.date_move>? and jrn.reestr_number=batch.reestr_number)");
}
// The document's batches, each once: those its lines name and, with both sides, those they filled.
QString documentBatches(int naklNumber, DocumentBatches::Sides sides, QVariantList& params)
{
    params << naklNumber;
    if (sides == DocumentBatches::Sides::Issuing)
        return QStringLiteral(" from (select distinct reestr_number from list where nakl_number=?) batch");
    params << naklNumber;
    return QStringLiteral(" from (select reestr_number from list where nakl_number=? union select reestr2_number from list where nakl_number=?) batch");
}

// The read of each batch's counts of `columns` (in order).
QString countsByBatchSql(const QStringList& columns, const QString& from)
{
    QStringList select;
    for (int c = 0; c < columns.size(); ++c)
        select << columns.at(c) + QStringLiteral(" as count%1").arg(c);
    return QStringLiteral("select batch.reestr_number, ") + select.join(QStringLiteral(", ")) + from;
}

// Each batch's counts of `columns` (in order) by its number; a batch whose count is 0 is left out.
// The same from the read of `columnCount` counts a batch (countsByBatchSql).
QList<QHash<int, int>> countsRead(Session& session, int columnCount, const SqlStatement& read)
{
    QList<QHash<int, int>> counts(columnCount);
    RecordsetPtr rows = lookup::open(session, read.sql, read.params);
    for (; !rows->eof(); rows->moveNext()) {
        const int batch = rows->value(0).toInt();
        for (int c = 0; c < columnCount; ++c) {
            const int count = rows->value(c + 1).toInt();
            if (count > 0)
                counts[c].insert(batch, count);
        }
    }
    return counts;
}

QList<QHash<int, int>> countsByBatch(Session& session, const QStringList& columns, const QString& from, const QVariantList& params)
{
    return countsRead(session, int(columns.size()), {countsByBatchSql(columns, from), params});
}

} // namespace

int countLaterRevaluations(Session& session, int reestrNumber, const QDateTime& after, LaterActOwners owners)
{
    return inProcedure("countLaterRevaluations", [&] {
        QVariantList params;
        const QString test = ownerTest(owners, params);
        params << after << code(DocType::Revaluation) << code(DocType::Correction) << reestrNumber;
        return lookup::firstValue(session, QStringLiteral("select count(jrn.jrn_number) as count_jrn") + kRevaluationRows.arg(test, QStringLiteral("?")) + QStringLiteral(" and jrn.reestr_number=?"),
                                  params, QStringLiteral("count_jrn"), 0)
            .toInt();
    });
}

namespace {

// The count of revaluations of the acts `owners` names, for each batch of the document.
QHash<int, int> ownedRevaluations(Session& session, int naklNumber, const After& after, LaterActOwners owners, DocumentBatches::Sides sides)
{
    QVariantList params;
    const QString revaluations = revaluationsOfBatch(owners, after, params);
    const QString from = documentBatches(naklNumber, sides, params);
    return countsByBatch(session, {revaluations}, from, params).at(0);
}

} // namespace

SqlStatement laterRevaluationRowsRead(int naklNumber, DocumentBatches::Sides sides)
{
    SqlStatement read;
    const QString rows = revaluationRowsOfBatch(postingDateOf(naklNumber), read.params);
    read.sql = countsByBatchSql({rows}, documentBatches(naklNumber, sides, read.params));
    return read;
}

QHash<int, int> countLaterRevaluationsOfDocument(Session& session, int naklNumber, const QDateTime& after, LaterActOwners owners, DocumentBatches::Sides sides)
{
    return inProcedure("countLaterRevaluations", [&] {
        SqlStatement read;
        const QString rows = revaluationRowsOfBatch(dateGiven(after), read.params);
        read.sql = countsByBatchSql({rows}, documentBatches(naklNumber, sides, read.params));
        if (countsRead(session, 1, read).at(0).isEmpty())
            return QHash<int, int>();
        return ownedRevaluations(session, naklNumber, dateGiven(after), owners, sides);
    });
}

QHash<int, int> countRevaluationsSincePosting(Session& session, int naklNumber, LaterActOwners owners, DocumentBatches::Sides sides)
{
    return inProcedure("countLaterRevaluations", [&] {
        // Most documents' batches have no later revaluation: the read that says so plans alike
        // for every document. The acts' owners are looked at only for the batches it finds.
        if (countsRead(session, 1, laterRevaluationRowsRead(naklNumber, sides)).at(0).isEmpty())
            return QHash<int, int>();
        return ownedRevaluations(session, naklNumber, postingDateOf(naklNumber), owners, sides);
    });
}

QHash<int, int> countLaterMovementsOfDocument(Session& session, int naklNumber, const QDateTime& after)
{
    return inProcedure("countLaterMovements", [&] {
        QVariantList params;
        const QString movements = movementsOfBatch(after, params);
        const QString from = documentBatches(naklNumber, DocumentBatches::Sides::Issuing, params);
        return countsByBatch(session, {movements}, from, params).at(0);
    });
}

namespace {
// Both counts' columns of countLaterOfDocument, with the document's batches in `from` and their
// values in `params`.
QStringList laterOfDocument(int naklNumber, const QDateTime& after, QVariantList& params, QString& from)
{
    const QString rows = revaluationRowsOfBatch(dateGiven(after), params);
    const QString movements = movementsOfBatch(after, params);
    from = documentBatches(naklNumber, DocumentBatches::Sides::Issuing, params);
    return {rows, movements};
}
} // namespace

SqlStatement laterOfDocumentRead(int naklNumber, const QDateTime& after)
{
    SqlStatement read;
    QString from;
    const QStringList columns = laterOfDocument(naklNumber, after, read.params, from);
    read.sql = countsByBatchSql(columns, from);
    return read;
}

LaterCounts countLaterOfDocument(Session& session, int naklNumber, const QDateTime& after, LaterActOwners owners)
{
    return inProcedure("countLaterMovements", [&] {
        QVariantList params;
        QString from;
        const QStringList columns = laterOfDocument(naklNumber, after, params, from);
        const QList<QHash<int, int>> counts = countsByBatch(session, columns, from, params);
        LaterCounts later{{}, counts.at(1)};
        if (!counts.at(0).isEmpty())
            later.revaluations = inProcedure("countLaterRevaluations",
                                             [&] { return ownedRevaluations(session, naklNumber, dateGiven(after), owners, DocumentBatches::Sides::Issuing); });
        return later;
    });
}

int countLaterMovements(Session& session, int reestrNumber, const QDateTime& after)
{
    return inProcedure("countLaterMovements", [&] {
        return lookup::firstValue(session, QStringLiteral("select count(jrn_number) as count_jrn from jrn where date_move>? and reestr_number=?"),
                                  {after, reestrNumber}, QStringLiteral("count_jrn"), 0)
            .toInt();
    });
}

QHash<int, LaterPriceSetter> laterPriceSettersOfAct(Session& session, int actNumber, const QDateTime& actDate)
{
    return inProcedure("laterPriceSettersOfAct", [&] {
        // Each batch is looked up by its number in the journal, so the read does not grow with
        // the act's other lines' history.
        RecordsetPtr rows = lookup::open(
            session,
            QStringLiteral("select l.list_number, later.nakl_number, act.doc_number, act.nakl_type from list l"
                           " inner join jrn later on later.reestr_number=l.reestr_number"
                           " inner join nakl act on act.nakl_number=later.nakl_number"
                           " left join nakl bundle on bundle.nakl_number=act.bundle_nakl_number"
                           " where l.nakl_number=? and later.nakl_number<>? and later.nakl_type in (?, ?)"
                           " and (later.jrn_number>(select max(own.jrn_number) from jrn own where own.list_number=l.list_number)"
                           " or (later.date_move>? and not exists (select 1 from jrn own where own.list_number=l.list_number)))"
                           " and %1 order by l.list_number, later.jrn_number")
                .arg(priceSettingActCondition(QStringLiteral("act"), QStringLiteral("bundle"))),
            {actNumber, actNumber, code(DocType::Revaluation), code(DocType::CurrencyRevaluation), actDate});
        QHash<int, LaterPriceSetter> out;
        for (; !rows->eof(); rows->moveNext())
            out.insert(rows->value(0).toInt(), {rows->value(1).toInt(), rows->value(2).toString(), rows->value(3).toInt()});
        return out;
    });
}

bool LaterRevaluationsOfDocument::revalued(Session& session, int reestrNumber)
{
    if (!m_counts) {
        m_counts.emplace();
        if (DocumentSequenceCheck(session))
            *m_counts = countRevaluationsSincePosting(session, m_naklNumber, LaterActOwners::Standalone, m_sides);
    }
    return m_counts->value(reestrNumber) > 0;
}

} // namespace orv
