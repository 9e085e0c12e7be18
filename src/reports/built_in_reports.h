#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QDateTime>
#include <functional>
#include <memory>
#include <optional>

#include "platform/report/report.h"
#include "platform/report/report_run.h"
#include "platform/report/report_sql.h"

namespace orv {

class Context;

// The steps that set up a built-in report before its SQL is wrapped and run: the layout made,
// its tag taken as the title, the period put in, the working filter inserted, the money, price
// and settlement columns swapped to the second currency. PeriodDayEarlier puts the period in
// with its end one day earlier. OneRowPerItem, for a run whose condition names no document
// (the report wizard's), keeps the first row of every goods item (by tovar_number, in the order
// of list_number): a goods item seen on many lines prints once.
enum class SetupStep { Layout, LayoutTag, Period, Filter, Currency, PriceCurrency, VzrCurrency, PeriodDayEarlier, OneRowPerItem };

// A variant that prints rows of its report's own, made from the report's SQL as the reports
// list holds it, so that text is written once: each part of the report's union (in order) kept
// with its condition joined by "and" right after the part's last WHERE, or left out; where the
// variant sums, the rows that agree on the key columns become one with the sum columns added
// up. The conditions are fixed text of the program, never a value the user gives; they are
// joined before the run's steps, so the period, the filter and the currency treat them as the
// report's own text.
struct ReportRowsVariant {
    struct Part {
        bool kept = true;
        QString condition;   // empty: the part's rows as they are
    };
    QList<Part> parts;       // none: every part as it is
    QStringList keyColumns;
    QStringList sumColumns;
    QString sort;            // empty: the report's sort
};

// The variant's SQL from the report's: throws when the variant names more parts than the
// report's union has, or a condition for a part without a WHERE.
QString variantOfReportSql(const QString& reportSql, const ReportRowsVariant& variant);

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
    // The named query that gives these variants their rows, in place of the report's own SQL
    // (empty: the report's SQL); the text after its "order by" is their sort.
    QString namedSql;
    // The variants that print rows of the report's own: made from the report's SQL unless the
    // local store holds a text under namedSql (a user's own, or one an earlier installation
    // stored), which still wins.
    std::optional<ReportRowsVariant> ownRows;
};

// The row that sets up the report's variant; null when no row names the report.
const BuiltInSetup* builtInSetup(int report, int variant);

// Built layouts register themselves by class name. A class that has no layout yet is made as a
// stub: a plain table of whatever columns the data have, titled with the class's title.
using LayoutFactory = std::function<std::unique_ptr<report::Report>()>;
void registerBuiltInLayout(const QString& className, LayoutFactory factory);
std::unique_ptr<report::Report> makeBuiltInLayout(const QString& className, const QString& title);
bool isStubLayout(const report::Report& report);

// What the run tells a built-in form with code of its own once it is made: the workstation, the
// variant it prints, whether it prints in the second currency, and the wizard's period (the
// first day from its start, the last to its end).
struct FormSetUp {
    Context& ctx;
    int variant = 0;
    bool secondCurrency = false;
    QDateTime start;
    QDateTime end;
};

// A built-in layout with event code of its own: the run sets it up as soon as it is made (the
// variant's edits of the layout) and raises its events while it prints.
class BuiltInForm : public report::Report, public report::ReportHandlers {
public:
    explicit BuiltInForm(const QString& name) : report::Report(name) {}
    // The run's choices, told once the layout is made: the run's context and currency, kept for
    // the events. A form that edits its layout by variant does so after these.
    virtual void setUp(const FormSetUp& setUp)
    {
        m_ctx = &setUp.ctx;
        m_secondCurrency = setUp.secondCurrency;
    }

protected:
    Context* m_ctx = nullptr;
    bool m_secondCurrency = false;
};
// Gives a stub its page header (title and column captions) and its Detail row, one field a
// column, spread over the print width.
void fillStubLayout(report::Report& report, const QStringList& columns);

// The run's choices as the list reports keep them.
struct BuiltInRunInfo {
    QDateTime start;
    QDateTime end;
    int variant = 0;
    bool secondCurrency = false;
};

} // namespace orv
