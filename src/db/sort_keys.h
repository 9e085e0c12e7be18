#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace orv {

// The values of one sort column, row by row, kept in the form they compare in. A column whose
// values are all numbers, all dates or all texts (Null and Empty among any of them) is compared
// by its plain keys, made once per row; any other column by compareValues on its values. Either
// way a comparison answers what compareValues answers for the two values.
class SortKeyColumn {
public:
    // `value(i)` is the value of the column in the i-th of `rows` rows.
    SortKeyColumn(size_t rows, const std::function<QVariant(size_t)>& value);

    // Below zero, zero or above zero, as compareValues of the values of rows a and b.
    int compare(size_t a, size_t b) const;

private:
    enum class Kind { Empty, Numbers, Dates, Texts, Mixed };
    Kind m_kind = Kind::Empty;
    std::vector<char> m_null;
    std::vector<double> m_numbers;
    std::vector<qint64> m_dates;
    std::vector<QString> m_texts;
    std::vector<QVariant> m_values;
};

} // namespace orv
