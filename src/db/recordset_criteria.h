#pragma once
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace orv {

// The criteria language of a recordset's Find and Filter: clauses "field op value" with the
// operators = <> < > <= >= LIKE, values in single quotes, #dates#, numbers or Null, joined by
// AND and OR with parentheses. Text compares without regard to letter case; LIKE takes * or %
// for any run of characters and _ for one.
class Criteria {
public:
    using FieldLookup = std::function<QVariant(const QString& field, bool* found)>;

    // Raises orv::Error (invalid argument) when the text cannot be read.
    static std::shared_ptr<Criteria> parse(const QString& text);
    virtual ~Criteria() = default;
    virtual bool matches(const FieldLookup& lookup) const = 0;
};

// Compares two field values the way criteria and sorting do: Null first, numbers as
// numbers, dates as dates, text without regard to case. Returns <0, 0 or >0.
int compareValues(const QVariant& a, const QVariant& b);

} // namespace orv
