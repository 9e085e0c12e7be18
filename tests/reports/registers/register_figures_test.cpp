#include <gtest/gtest.h>

#include "db/error.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "platform/report/row_source.h"
#include "reports/built_in_reports.h"
#include "reports/registers/register_books.h"

namespace orv::test {
namespace {

class RegisterFigures : public ReportRunOn<RegisterBooks> {
protected:
    void TearDown() override
    {
        if (m_nakl)
            db().execute(QStringLiteral("alter table nakl_away rename to nakl"));
        ReportRunOn<RegisterBooks>::TearDown();
    }

    // The report's layout made and set up as the run makes it, over the rows the last run read,
    // run again with `beforeEachRow` ahead of the register's own steps at every row. True when
    // the run ended with an error.
    bool runAgainRaises(const QString& layoutClass, int variant, const std::function<void(report::ReportRun&)>& beforeEachRow)
    {
        report::Report* last = engine->currentReport();
        EXPECT_TRUE(last && last->dataControl());
        if (!last || !last->dataControl())
            return false;
        std::unique_ptr<report::Report> layout = makeBuiltInLayout(layoutClass, QString());
        auto* form = dynamic_cast<BuiltInForm*>(layout.get());
        EXPECT_TRUE(form);
        if (!form)
            return false;
        form->setUp({ctx(), variant, false, QDateTime(d1, QTime(0, 0)), QDateTime(d3, QTime(23, 59, 59))});
        layout->dataControl()->setRows(last->dataControl()->rows());
        struct Hook : report::ReportHandlers {
            std::function<void(report::ReportRun&)> call;
            void fetchData(report::ReportRun& run) override { call(run); }
        } hook;
        hook.call = beforeEachRow;
        report::ReportRun run(*layout, ctx().systemLocale());
        run.addHandlers(hook);
        run.addHandlers(*form);
        ui().clear();
        try {
            run.execute();
        } catch (const std::exception&) {
            return true;
        }
        return false;
    }

    bool m_nakl = false;
};

// A register's row whose figures cannot be worked out ends the run: no row prints the sums of
// the row before it (a calculated field starts every row empty), nothing is reported on the way.
TEST_P(RegisterFigures, ARowWhoseFiguresFailEndsTheRun)
{
    // The goods movement card: a movement whose quantity is no number.
    ASSERT_TRUE(runReport(6, 0, d1, d3));
    EXPECT_TRUE(runAgainRaises(QStringLiteral("CardMove"), 0, [](report::ReportRun& run) {
        if (run.row() == 1)
            run.setField(QStringLiteral("Prihod"), QStringLiteral("ten"));
    }));
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.value(0).text.toStdString();

    // The client debt list: the second client's balance cannot be read.
    ASSERT_TRUE(runReport(38, 1, d2, d3));
    EXPECT_TRUE(runAgainRaises(QStringLiteral("ClientDebtList"), 1, [this](report::ReportRun& run) {
        if (run.row() == 1 && !m_nakl) {
            db().execute(QStringLiteral("alter table nakl rename to nakl_away"));
            m_nakl = true;
        }
    }));
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.value(0).text.toStdString();
}

ORV_ON_BOTH_ENGINES(RegisterFigures);

} // namespace
} // namespace orv::test
