/*
 * Builds a short history of one batch, small enough to count by hand, and gives tests the means to
 * extend it and read it back. The keys chain the helpers: document returns the key that line
 * needs, and move takes both. Movements are always booked on teaBatch, and lines are too unless
 * the caller names another batch, so teaBatch has to be set before either is called.
 */
#pragma once
#include <QDateTime>
#include <QStringList>

#include "db/recordset.h"
#include "stock/register_fixture.h"
#include "stock/stock_card.h"

namespace orv::test {

// East's tea batch bought in March from the supplier, sold twice on one line in March and
// moved on from a transfer in April; a client order reserving tea at East and one at North.
class StockCardFixture : public RegisterFixture {
protected:
    void SetUp() override
    {
        RegisterFixture::SetUp();
        // A skip or fatal failure in the base class only returns from its own SetUp, so it has to
        // be asked for here before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        teaBatch = batches.value(QStringLiteral("east tea"));
        client = addDepartment(QStringLiteral("Client Co"), 1);
        const int bought = document(1, east, supplier, QStringLiteral("P-1"), QDate(2024, 3, 1));
        // The tests read rash_prih -1 back as a receipt (3/0) and 0 as an issue (0/1). The line's
        // full quantity of 3 is still open.
        move(bought, line(bought, 3, 3), -1, 3, QDate(2024, 3, 1));
        const int sold = document(0, east, client, QStringLiteral("S-1"), QDate(2024, 3, 5));
        const int soldLine = line(sold, 2, 0);
        // Two movements of 1 on a single line of 2 tell the two views apart: in detail they are
        // two rows of 0/1, summed they are one row of 0/2.
        move(sold, soldLine, 0, 1, QDate(2024, 3, 5));
        move(sold, soldLine, 0, 1, QDate(2024, 3, 5));
        // East is the second point here but the first in P-1 and S-1, so the statement has to swap
        // the parties to show North>East.
        const int moved = document(3, north, east, QStringLiteral("T-1"), QDate(2024, 4, 2));
        move(moved, line(moved, 1, 1), -1, 1, QDate(2024, 4, 2));
    }
    // The arguments overwrite equal keys in more; only utv is left to the caller, so a test can
    // pass 0 for it.
    int document(int type, int from, int to, const QString& number, const QDate& day, QVariantMap more = {})
    {
        more.insert(QStringLiteral("nakl_type"), type);
        more.insert(QStringLiteral("point1_number"), from);
        more.insert(QStringLiteral("point2_number"), to);
        more.insert(QStringLiteral("doc_number"), number);
        more.insert(QStringLiteral("date_utv"), QDateTime(day, QTime(9, 0)));
        if (!more.contains(QStringLiteral("utv")))
            more.insert(QStringLiteral("utv"), 1);
        return addRow(QStringLiteral("nakl"), QStringLiteral("nakl_number"), more);
    }
    int line(int doc, double kol, double open, QVariantMap more = {})
    {
        more.insert(QStringLiteral("nakl_number"), doc);
        more.insert(QStringLiteral("kol"), kol);
        more.insert(QStringLiteral("kol_current"), open);
        if (!more.contains(QStringLiteral("reestr_number")))
            more.insert(QStringLiteral("reestr_number"), teaBatch);
        more.insert(QStringLiteral("cena_opt"), 7);
        return addRow(QStringLiteral("list"), QStringLiteral("list_number"), more);
    }
    // The movement is stamped at noon, so a period that ended at midnight at the start of its last
    // day would lose it. The document must exist already, as its type is copied from there.
    void move(int doc, int listNumber, int rashPrih, double kol, const QDate& day)
    {
        const int type = db().scalar(QStringLiteral("select nakl_type from nakl where nakl_number=?"), {doc}).toInt();
        addRow(QStringLiteral("jrn"), QStringLiteral("jrn_number"),
               {{QStringLiteral("reestr_number"), teaBatch}, {QStringLiteral("nakl_number"), doc}, {QStringLiteral("list_number"), listNumber},
                {QStringLiteral("nakl_type"), type}, {QStringLiteral("rash_prih"), rashPrih}, {QStringLiteral("kol"), kol},
                {QStringLiteral("date_move"), QDateTime(day, QTime(12, 0))}});
    }
    // The movements as "document: receipt/issue from_to>my_point".
    QStringList moves(const QDate& start, const QDate& end, bool detailed)
    {
        const StockStatement s = movementsOfBatch(teaBatch, start, end, detailed);
        RecordsetPtr rows = OpenRecordset(db(), s.sql, s.params);
        // Sorting here makes the list independent of the order in which the statement returns its
        // rows.
        rows->setSort(QStringLiteral("doc_number"));
        QStringList out;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext())
            out << QStringLiteral("%1: %2/%3 %4>%5")
                       .arg(rows->value(QStringLiteral("doc_number")).toString())
                       .arg(rows->value(QStringLiteral("prihod")).toDouble())
                       .arg(rows->value(QStringLiteral("rashod")).toDouble())
                       .arg(rows->value(QStringLiteral("from_to")).toString(), rows->value(QStringLiteral("my_point")).toString());
        return out;
    }
    // Reads in key order, so that row r of two readings is the same batch as long as none is added
    // or removed.
    QList<QVariantList> reestrRows()
    {
        RecordsetPtr rows = OpenRecordset(db(), QStringLiteral("select * from reestr order by reestr_number"));
        QList<QVariantList> out;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            QVariantList row;
            for (int f = 0; f < rows->fieldCount(); ++f)
                row << rows->value(f);
            out << row;
        }
        return out;
    }

    int teaBatch = 0, client = 0;
};

} // namespace orv::test
