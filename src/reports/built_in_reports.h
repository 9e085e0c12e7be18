#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/report/report_run.h"
#include "platform/report/report_sql.h"

namespace orv::report {
class Report;
}

namespace orv {

class Context;

// The steps that set up a built-in report before its SQL is wrapped and run: the layout made,
// its tag taken as the title, the period put in, the working filter inserted, the money, price
// and settlement columns swapped to the second currency.
enum class SetupStep { Layout, LayoutTag, Period, Filter, Currency, PriceCurrency, VzrCurrency };

// One row of the set-up table: a report and the variants it covers (none listed: every variant
// an earlier row of the report does not name), the layout class (none: the run has no layout),
// its title, the steps in their order, where the filter goes and which filter kinds apply.
struct BuiltInSetup {
    int report = 0;
    QList<int> variants;
    QString layout;
    QString title;
    QList<SetupStep> steps;
    bool filterAfterEveryWhere = false;
    report::FilterKinds filterKinds;
};

// The row that sets up the report's variant; null when no row names the report.
const BuiltInSetup* builtInSetup(int report, int variant);

// Built layouts register themselves by class name. A class that has no layout yet is made as a
// stub: a plain table of whatever columns the data have, titled with the class's title.
using LayoutFactory = std::function<std::unique_ptr<report::Report>()>;
void registerBuiltInLayout(const QString& className, LayoutFactory factory);
std::unique_ptr<report::Report> makeBuiltInLayout(const QString& className, const QString& title);
bool isStubLayout(const report::Report& report);
// Gives a stub its page header (title and column captions) and its Detail row, one field a
// column, spread over the print width.
void fillStubLayout(report::Report& report, const QStringList& columns);

// What a built-in form reads of its run besides its rows: the wizard's period (the first day
// from its start, the last to its end), the variant and whether the second currency is chosen.
struct BuiltInRunInfo {
    QDateTime start;
    QDateTime end;
    int variant = 0;
    bool secondCurrency = false;
};

// A built layout that acts at the events of its run (a register's own figures, shading,
// progress): the run hands it the context and the wizard's choices before it starts, then
// calls it at every event after the colour style's banding.
class BuiltInForm : public report::ReportHandlers {
public:
    virtual void prepareRun(Context& ctx, const BuiltInRunInfo& info) = 0;
};

} // namespace orv
