/*
 * Keeps a running count, sum, sum of squares and extremes as values arrive, and derives the
 * summary functions from those totals alone. Duplicates have to be dropped while adding, because
 * the distinct functions read the same totals as their plain twins; the caller passes a key for
 * them.
 */
#include "platform/report/summary.h"

#include <cmath>

#include "platform/report/text_controls.h"
#include "platform/report/value_format.h"

namespace orv::report {

void SummaryAccumulator::add(const QVariant& value, const QString& distinctKey)
{
    if (!value.isValid() || value.isNull())
        return;
    if (!distinctKey.isNull()) {
        if (m_seen.contains(distinctKey))
            return;
        m_seen.insert(distinctKey);
    }
    ++m_count;
    bool ok = isNumber(value);
    double v = value.toDouble();
    if (!ok && value.typeId() == QMetaType::QString)
        v = QLocale::c().toDouble(value.toString().trimmed(), &ok);
    if (!ok)
        return;
    if (m_numbers == 0) {
        m_min = v;
        m_max = v;
    }
    ++m_numbers;
    m_sum += v;
    m_sumOfSquares += v * v;
    m_min = std::min(m_min, v);
    m_max = std::max(m_max, v);
}

QVariant SummaryAccumulator::result(int summaryFunc) const
{
    // The distinct functions are their plain twins over the distinct values.
    static const int kPlainOf[] = {Sum, Avg, Count, Var, VarP, StdDev, StdDevP};
    // The table follows the enum's order from DSum to DStdDevP; both must change together.
    const int f = summaryFunc >= DSum && summaryFunc <= DStdDevP ? kPlainOf[summaryFunc - DSum] : summaryFunc;
    const double n = m_numbers;
    switch (f) {
    case Sum: return m_sum;
    case Count: return m_count;
    case Avg: return n > 0 ? QVariant(m_sum / n) : QVariant();
    case Min: return n > 0 ? QVariant(m_min) : QVariant();
    case Max: return n > 0 ? QVariant(m_max) : QVariant();
    default: break;
    }
    const bool population = f == VarP || f == StdDevP;
    const double divisor = population ? n : n - 1;
    // With no numbers the divisor is 0 or -1, so this also guards the division by n below. A
    // single number gives Null for Var but 0 for VarP.
    if (divisor <= 0)
        return QVariant();
    // Values 2 and 4 give (20 - 36 / 2) / 1 = 2 for Var. The floor at 0 keeps a small negative
    // rounding error out of the square root.
    const double variance = std::max(0.0, (m_sumOfSquares - m_sum * m_sum / n) / divisor);
    return (f == StdDev || f == StdDevP) ? std::sqrt(variance) : variance;
}

} // namespace orv::report
