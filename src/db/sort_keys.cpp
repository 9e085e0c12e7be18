/*
 * Turns one sort column into keys that are cheap to compare. The constructor calls `value` once
 * per row, settles on the one kind that the non-null cells share, and builds the key vector of
 * that kind. `compare` then works only from what was stored, choosing by the same kind. Only a
 * Mixed column keeps its original values.
 */
#include "db/sort_keys.h"

#include "db/recordset_criteria.h"
#include "db/value.h"

namespace orv {

SortKeyColumn::SortKeyColumn(size_t rows, const std::function<QVariant(size_t)>& value)
{
    m_values.reserve(rows);
    m_null.resize(rows, 0);
    for (size_t i = 0; i < rows; ++i) {
        m_values.push_back(value(i));
        const QVariant& v = m_values.back();
        if (isNullOrEmpty(v)) {
            m_null[i] = 1;
            continue;
        }
        Kind kind = Kind::Mixed;
        if (isNumberValue(v))
            kind = Kind::Numbers;
        else if (isDateValue(v))
            kind = Kind::Dates;
        else if (v.typeId() == QMetaType::QString)
            kind = Kind::Texts;
        // The first non-null cell sets the kind and a different one later turns it to Mixed for
        // good: Null, 3, "a" goes Empty, Numbers, Mixed.
        if (m_kind == Kind::Empty)
            m_kind = kind;
        else if (m_kind != kind)
            m_kind = Kind::Mixed;
    }
    switch (m_kind) {
    case Kind::Numbers:
        m_numbers.resize(rows);
        for (size_t i = 0; i < rows; ++i)
            if (!m_null[i])
                m_numbers[i] = m_values[i].toDouble();
        break;
    case Kind::Dates:
        m_dates.resize(rows);
        for (size_t i = 0; i < rows; ++i) {
            if (m_null[i])
                continue;
            const QVariant& v = m_values[i];
            const QDateTime d = v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
            // A date that is no valid moment compares as compareValues falls back to: keep them all.
            if (!d.isValid()) {
                // Works only because `m_values` is still whole here; it is emptied after the
                // switch, which this return skips.
                m_kind = Kind::Mixed;
                m_dates.clear();
                return;
            }
            m_dates[i] = d.toMSecsSinceEpoch();
        }
        break;
    case Kind::Texts:
        m_texts.resize(rows);
        for (size_t i = 0; i < rows; ++i)
            if (!m_null[i])
                m_texts[i] = m_values[i].toString();
        break;
    case Kind::Empty:
    case Kind::Mixed:
        return;
    }
    // `clear` alone would keep the capacity, so the column would hold the memory of both forms.
    m_values.clear();
    m_values.shrink_to_fit();
}

int SortKeyColumn::compare(size_t a, size_t b) const
{
    // Mixed comes before the null test, so compareValues also decides how nulls stand in such a
    // column.
    if (m_kind == Kind::Mixed)
        return compareValues(m_values[a], m_values[b]);
    const bool an = m_null[a] != 0, bn = m_null[b] != 0;
    // Nulls tie with each other and come before the rest. The flags must be tested before the
    // keys, since a null row's slot holds a default and would tie with a real 0 or an empty key.
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    switch (m_kind) {
    case Kind::Numbers:
        return m_numbers[a] < m_numbers[b] ? -1 : (m_numbers[a] > m_numbers[b] ? 1 : 0);
    case Kind::Dates:
        return m_dates[a] < m_dates[b] ? -1 : (m_dates[a] > m_dates[b] ? 1 : 0);
    case Kind::Texts: {
        const int c = m_texts[a].compare(m_texts[b], Qt::CaseInsensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case Kind::Empty:
    case Kind::Mixed:
        break;
    }
    return 0;
}

} // namespace orv
