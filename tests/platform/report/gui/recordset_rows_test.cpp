/*
 * Prints a grouped report straight from an open database recordset and checks that the recordset's
 * cursor moves along with the printed rows. RecordsetRows and the watching handler share one
 * Recordset, so the handler sees the position the run has put it in. The test body runs once for
 * each database engine of the fixture.
 */
#include <gtest/gtest.h>

#include "db/recordset.h"
#include "platform/report/report_fixture.h"
#include "platform/report/report_run.h"
#include "support/db_fixture.h"

namespace orv::report::test {
namespace {

class RecordsetReport : public orv::test::DbTest {};

// Notes, at each Detail row, whether the recordset stands on the row being printed.
struct CursorWatch : ReportHandlers {
    std::shared_ptr<Recordset> recordset;
    QStringList seen;
    void sectionEvent(ReportRun& run, ReportSection& section, SectionEvent event) override
    {
        // Puts the cursor's own value beside the value the run is printing, as in "pen=pen"; a
        // cursor one row ahead would give "ink=pen". The field is asked for as ITEM, as its name
        // is found in either letter case.
        if (section.type() == SectionType::Detail && event == SectionEvent::Format)
            seen << recordset->value(QStringLiteral("item")).toString() + QLatin1Char('=') + run.field(QStringLiteral("ITEM")).toString();
    }
};

TEST_P(RecordsetReport, AReportReadsTheRowsOfAnOpenRecordsetWhichFollowsThePrintedRow)
{
    db().execute(QStringLiteral("create table sale_t (n integer, client varchar(20), item varchar(20), amount double precision)"));
    const QList<QVariantList> rows = {{1, "A", "pen", 10.0}, {2, "A", "ink", 5.0}, {3, "B", "pad", 30.0}, {4, "C", "box", 100.0}};
    for (const QVariantList& r : rows)
        db().execute(QStringLiteral("insert into sale_t (n, client, item, amount) values (?, ?, ?, ?)"), r);
    auto recordset = std::make_shared<Recordset>();
    // The order matters: a group ends when client changes from one row to the next, so a client's
    // rows must come together. Column n sorts the rows without being selected.
    recordset->open(db(), QStringLiteral("select client, item, amount from sale_t order by n"));

    auto report = smallReport(std::make_shared<RecordsetRows>(recordset), 6000, 20000);
    ReportSection& header = report->addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("client"));
    addField(header, QStringLiteral("hClient"), QStringLiteral("client"), 0);
    addField(report->section(QStringLiteral("Detail")), QStringLiteral("item"), QStringLiteral("item"), 0);
    Field& subtotal = addField(report->section(QStringLiteral("GroupFooter1")), QStringLiteral("subtotal"), QStringLiteral("amount"), 0);
    subtotal.setSummaryType(SubTotal);
    CursorWatch watch;
    watch.recordset = recordset;
    ReportRun run(*report, QLocale::c());
    run.addHandlers(watch);
    const ReportDocument doc = run.execute();

    EXPECT_EQ(str(textsOf(doc, QStringLiteral("hClient"))), "A | B | C");
    // A has 10 + 5 = 15; B and C have one row each.
    EXPECT_EQ(str(textsOf(doc, QStringLiteral("subtotal"))), "15 | 30 | 100");
    EXPECT_EQ(str(watch.seen), "pen=pen | ink=ink | pad=pad | box=box");
    // The run reads the recordset to its end and leaves it there.
    EXPECT_TRUE(recordset->eof());
}

ORV_ON_BOTH_ENGINES(RecordsetReport);

} // namespace
} // namespace orv::report::test
