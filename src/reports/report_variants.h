#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "db/statement.h"

namespace orv {

class Context;

// A report of the wizard's list with what the wizard shows of it.
struct ReportListEntry {
    int number = 0;
    QString name;        // as stored (runs by name use it)
    QString shownName;   // in the interface language
    bool favourite = false;
    bool asksStart = false;
    bool asksEnd = false;
    QList<int> filterKinds;   // the filter kinds the report offers, 0 to 6 in order
    QVariant defValue;
    QVariant vidMoney;
    QVariant paperSize;
};

// One layout of a report in the interface language.
struct ReportVariant {
    int callNumber = 0;
    int report = 0;
    int vid = 0;
    QString name;
    QString shownName;
    bool userReport = false;
    QString path;
    int style = 0;
};

// The paper sizes of the report list, by index.
QStringList reportPaperNames();

// The visible reports, by their translated names (letter case ignored).
QList<ReportListEntry> visibleReports(Context& ctx);
// The report list as rows of a grid, in the order given: "report_number", "trans_report_name"
// (the name in the interface language), "report_name" (as stored) and "fav"; every value bound.
SqlStatement reportListQuery(const QList<ReportListEntry>& reports);
// One report of the list as it is stored now; none when it has gone.
std::optional<ReportListEntry> reportEntry(Context& ctx, int number);

// The report's variants in the interface language, by their translated names.
QList<ReportVariant> reportVariants(Context& ctx, int report);
// The row of the stored default variant (Null counts as 0); the first row when it is not
// listed; -1 without rows.
int defaultVariantRow(const QList<ReportVariant>& variants, const QVariant& defValue);
// The paper row of a stored index: Null is the first, an index out of range none (-1).
int paperRow(const QVariant& paperSize);
// The currency row of a stored index: anything but 0 or 1 is the national currency (0).
int currencyRow(const QVariant& vidMoney);

// Stores the choice as the report's defaults, which every later run of it takes: the variant
// (left as it is when there is none), the currency and the paper rows (-1 for none). A report
// that has gone is passed over.
void SaveDefaultReport(Context& ctx, int report, std::optional<int> variant, int currencyRow, int paperRow);
// The colour style the variant is run with from now on (0 the report's own look).
void storeVariantStyle(Context& ctx, int callNumber, int style);

} // namespace orv
