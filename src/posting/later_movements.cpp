/*
 * Counts journal rows dated after a given moment, for one batch or for all batches of a document
 * in one grouped query. Revaluation counts also filter on the document that owns the act; movement
 * counts take in every journal row. Both kinds are assembled from shared SQL pieces with
 * positional markers, so the order in which values are appended must follow the order of the
 * markers in the joined text. LaterRevaluationsOfDocument keeps one grouped result and answers per
 * batch from it.
 */
#include "posting/later_movements.h"

#include "common/lookup.h"
#include "common/settings/document_sequence.h"
#include "db/error.h"
#include "schema/document_type.h"

namespace orv {

namespace {

// The owners' test of a later-revaluation count and its bound values, which come first.
QString ownerTest(LaterActOwners owners, QVariantList& params)
{
    // An act with no owning document matches the null test. One owned by a transfer counts only
    // when the departments differ: act at 3 and transfer from 5 counts, both at 5 does not. The
    // alternatives are joined by "or" without outer brackets, so they rely on those around %1 in
    // kRevaluationRows.
    QString test = QStringLiteral("bundle.nakl_type is null or bundle.nakl_type=? or (bundle.nakl_type=? and act.point1_number<>bundle.point1_number)");
    params << code(DocType::PurchaseInvoice) << code(DocType::TransferIssue);
    if (owners == LaterActOwners::WithReturnsToVendor) {
        test += QStringLiteral(" or bundle.nakl_type=?");
        params << code(DocType::ReturnToVendor);
    }
    return test;
}

// The left join keeps acts that have no owner; an inner join would drop them. Markers run: owner
// types, date, the two journal types, then whatever the caller appends. The date test is strict,
// so a row at exactly the given moment is not counted.
const QString kRevaluationRows = QStringLiteral(" from jrn"
                                                " inner join nakl act on jrn.nakl_number=act.nakl_number"
                                                " left join nakl bundle on act.bundle_nakl_number=bundle.nakl_number"
                                                " where (%1) and jrn.date_move>? and (jrn.nakl_type=? or jrn.nakl_type=?)");

// The document's batches, for a grouped count.
const QString kDocumentBatches = QStringLiteral(" and jrn.reestr_number in (select reestr_number from list where nakl_number=?) group by jrn.reestr_number");
// The same with the batches the lines filled: one set, so that the server can still look the
// journal up by batch.
const QString kDocumentBatchesBothSides = QStringLiteral(" and jrn.reestr_number in (select reestr_number from list where nakl_number=?"
                                                         " union select reestr2_number from list where nakl_number=?) group by jrn.reestr_number");

// The query must name its columns reestr_number and count_jrn. A batch without matching rows gets
// no entry, which QHash::value() reads as 0.
QHash<int, int> countsByBatch(Session& session, const QString& sql, const QVariantList& params)
{
    QHash<int, int> counts;
    RecordsetPtr rows = lookup::open(session, sql, params);
    for (; !rows->eof(); rows->moveNext())
        counts.insert(rows->value(QStringLiteral("reestr_number")).toInt(), rows->value(QStringLiteral("count_jrn")).toInt());
    return counts;
}

} // namespace

int countLaterRevaluations(Session& session, int reestrNumber, const QDateTime& after, LaterActOwners owners)
{
    return inProcedure("countLaterRevaluations", [&] {
        QVariantList params;
        const QString test = ownerTest(owners, params);
        // ownerTest has already put its values in front; these follow in marker order, with the
        // batch last because its condition is appended last.
        params << after << code(DocType::Revaluation) << code(DocType::Correction) << reestrNumber;
        return lookup::firstValue(session, QStringLiteral("select count(jrn.jrn_number) as count_jrn") + kRevaluationRows.arg(test) + QStringLiteral(" and jrn.reestr_number=?"),
                                  params, QStringLiteral("count_jrn"), 0)
            .toInt();
    });
}

QHash<int, int> countLaterRevaluationsOfDocument(Session& session, int naklNumber, const QDateTime& after, LaterActOwners owners, DocumentBatches::Sides sides)
{
    return inProcedure("countLaterRevaluations", [&] {
        QVariantList params;
        const QString test = ownerTest(owners, params);
        params << after << code(DocType::Revaluation) << code(DocType::Correction) << naklNumber;
        const bool bothSides = sides == DocumentBatches::Sides::IssuingAndReceiving;
        // The two-sided condition has a marker in each half of its union, so the document number
        // is bound twice.
        if (bothSides)
            params << naklNumber;
        return countsByBatch(session,
                             QStringLiteral("select jrn.reestr_number, count(jrn.jrn_number) as count_jrn") + kRevaluationRows.arg(test)
                                 + (bothSides ? kDocumentBatchesBothSides : kDocumentBatches),
                             params);
    });
}

// No join and no type test: a journal row of any type on the document's batches counts if it is
// later than `after`.
QHash<int, int> countLaterMovementsOfDocument(Session& session, int naklNumber, const QDateTime& after)
{
    return inProcedure("countLaterMovements", [&] {
        return countsByBatch(session, QStringLiteral("select jrn.reestr_number, count(jrn.jrn_number) as count_jrn from jrn where jrn.date_move>?") + kDocumentBatches,
                             {after, naklNumber});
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

// The first call counts for the whole document and later calls only look up, so journal rows added
// in between are not noticed. A batch outside the counted set answers false.
bool LaterRevaluationsOfDocument::revalued(Session& session, int reestrNumber)
{
    if (!m_counts) {
        // Filled before the setting is asked: when DocumentSequenceCheck says no, the map stays
        // empty, every batch answers false and the setting is not read again.
        m_counts.emplace();
        if (DocumentSequenceCheck(session))
            *m_counts = countLaterRevaluationsOfDocument(session, m_naklNumber, m_after, LaterActOwners::Standalone, m_sides);
    }
    return m_counts->value(reestrNumber) > 0;
}

} // namespace orv
