#pragma once
#include <QSet>
#include <QString>
#include <QVariant>

namespace orv::report {

// The values a summary field has seen in its scope (the report, a group, a page), and the
// summary function over them. Null values are skipped; values that are no number count for
// Count alone. The distinct functions (DSum...) take one value per distinct key.
class SummaryAccumulator {
public:
    void add(const QVariant& value, const QString& distinctKey = QString());
    void reset() { *this = SummaryAccumulator(); }
    // The function's result: Sum and Count give 0 over no values, the others Null.
    QVariant result(int summaryFunc) const;

private:
    int m_count = 0;          // non-null values
    int m_numbers = 0;        // values that are numbers
    double m_sum = 0;
    double m_sumOfSquares = 0;
    double m_min = 0;
    double m_max = 0;
    QSet<QString> m_seen;     // distinct keys taken
};

} // namespace orv::report
