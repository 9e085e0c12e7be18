/*
 * Turns criteria text into a tree of tests and evaluates it row by row. A recursive-descent parser
 * reads OR over AND over single comparisons, and the finished tree keeps no reference to the
 * parser. Each comparison gets its row's value through the lookup it is handed, so the tree is
 * independent of how rows are stored. Comparisons other than LIKE and null tests end in
 * compareValues(), which picks numeric, date or text order from the two values. Malformed text
 * raises while parsing, an unknown field only when its comparison is tested.
 */
#include "db/recordset_criteria.h"

#include "db/error.h"
#include "db/value.h"

#include <QDateTime>
#include <QRegularExpression>
#include <vector>

namespace orv {

namespace {

// Returns an invalid QDateTime when the text fits none of the formats; callers test for that. The
// separator decides the day and month order: "03.04.2024" is 3 April, "3/4/2024" is March 4. A
// plain date becomes midnight of that day.
QDateTime asDateTime(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    const QString s = v.toString().trimmed();
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy", "M/d/yyyy", "M/d/yyyy H:mm:ss"}) {
        QDateTime d = QDateTime::fromString(s, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return {};
}

// Translates LIKE wildcards to a regular expression over the whole value: "ab*" becomes "ab.*",
// which matches "ABC" but not "xab". Other characters are escaped, so a dot in the pattern matches
// only a dot.
QRegularExpression likePattern(const QString& pattern)
{
    QString rx;
    for (QChar c : pattern) {
        if (c == QLatin1Char('*') || c == QLatin1Char('%'))
            rx += QStringLiteral(".*");
        else if (c == QLatin1Char('_'))
            rx += QLatin1Char('.');
        else
            rx += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(rx),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

enum class Op { Eq, Ne, Lt, Gt, Le, Ge, Like };

// One comparison of a field with a constant.
class Clause : public Criteria {
public:
    Clause(QString field, Op op, QVariant value) : m_field(std::move(field)), m_op(op), m_value(std::move(value))
    {
        // The pattern is made once, not once per row tested.
        if (m_op == Op::Like && !isNullOrEmpty(m_value))
            m_like = likePattern(m_value.toString());
    }
    bool matches(const FieldLookup& lookup) const override
    {
        bool found = false;
        const QVariant v = lookup(m_field, &found);
        if (!found)
            throw Error(ErrorNumber::InvalidArgument, QStringLiteral("Unknown field '%1' in the criteria.").arg(m_field));
        const bool valueNull = isNullOrEmpty(m_value);
        // A null constant can only be tested for presence: = and <> act as IS NULL and IS NOT
        // NULL, and every other operator matches no row.
        if (valueNull) {
            if (m_op == Op::Eq) return isNullOrEmpty(v);
            if (m_op == Op::Ne) return !isNullOrEmpty(v);
            return false;
        }
        // As in SQL, a null field meets no comparison with a real value, not even <>: "kol <> 5"
        // leaves out rows where kol is null.
        if (isNullOrEmpty(v))
            return false;
        if (m_op == Op::Like)
            return m_like.match(v.toString()).hasMatch();
        const int c = compareValues(v, m_value);
        switch (m_op) {
        case Op::Eq: return c == 0;
        case Op::Ne: return c != 0;
        case Op::Lt: return c < 0;
        case Op::Gt: return c > 0;
        case Op::Le: return c <= 0;
        case Op::Ge: return c >= 0;
        default: return false;
        }
    }

private:
    QString m_field;
    Op m_op;
    QVariant m_value;
    // Set only for LIKE with a non-null value; matches() returns before using it in the other
    // cases.
    QRegularExpression m_like;
};

// Joins two or more parts with one operator and stops at the first part that settles the result,
// so later parts may not look up their fields.
class Junction : public Criteria {
public:
    Junction(bool isAnd, std::vector<std::shared_ptr<Criteria>> parts) : m_and(isAnd), m_parts(std::move(parts)) {}
    bool matches(const FieldLookup& lookup) const override
    {
        for (const auto& p : m_parts) {
            const bool m = p->matches(lookup);
            if (m_and && !m) return false;
            if (!m_and && m) return true;
        }
        // No part settled it: for AND all were true, for OR all were false.
        return m_and;
    }

private:
    bool m_and;
    std::vector<std::shared_ptr<Criteria>> m_parts;
};

// Reads the text from left to right with one shared position; each parse method leaves it just
// after what it consumed.
class Parser {
public:
    explicit Parser(const QString& text) : m_s(text) {}

    std::shared_ptr<Criteria> parseAll()
    {
        auto e = parseOr();
        skipSpace();
        // Leftover text is an error: "a = 1 b = 2" stops at b instead of dropping the second
        // comparison.
        if (m_i != m_s.size())
            fail();
        return e;
    }

private:
    [[noreturn]] void fail() const
    {
        throw Error(ErrorNumber::InvalidArgument,
                    QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another: %1").arg(m_s));
    }
    void skipSpace() { while (m_i < m_s.size() && m_s.at(m_i).isSpace()) ++m_i; }
    // Consumes the word only when it stands whole, so OR is not found at the start of "origin". On
    // a mismatch only leading spaces are skipped, and the caller can try something else.
    bool keyword(const char* kw)
    {
        skipSpace();
        const QString k = QString::fromLatin1(kw);
        if (m_s.mid(m_i, k.size()).compare(k, Qt::CaseInsensitive) != 0)
            return false;
        const int end = m_i + k.size();
        if (end < m_s.size() && (m_s.at(end).isLetterOrNumber() || m_s.at(end) == QLatin1Char('_')))
            return false;
        m_i = end;
        return true;
    }
    // AND binds tighter because each OR operand is a whole AND chain: "a = 1 OR b = 2 AND c = 3"
    // reads as a = 1 OR (b = 2 AND c = 3).
    std::shared_ptr<Criteria> parseOr()
    {
        std::vector<std::shared_ptr<Criteria>> parts{parseAnd()};
        while (keyword("OR"))
            parts.push_back(parseAnd());
        return parts.size() == 1 ? parts.front() : std::make_shared<Junction>(false, std::move(parts));
    }
    std::shared_ptr<Criteria> parseAnd()
    {
        std::vector<std::shared_ptr<Criteria>> parts{parseFactor()};
        while (keyword("AND"))
            parts.push_back(parseFactor());
        return parts.size() == 1 ? parts.front() : std::make_shared<Junction>(true, std::move(parts));
    }
    std::shared_ptr<Criteria> parseFactor()
    {
        skipSpace();
        if (m_i < m_s.size() && m_s.at(m_i) == QLatin1Char('(')) {
            ++m_i;
            auto e = parseOr();
            skipSpace();
            if (m_i >= m_s.size() || m_s.at(m_i) != QLatin1Char(')'))
                fail();
            ++m_i;
            return e;
        }
        return parseClause();
    }
    QString parseField()
    {
        skipSpace();
        // Brackets allow names with spaces or punctuation; everything up to the first ] is the
        // name.
        if (m_i < m_s.size() && m_s.at(m_i) == QLatin1Char('[')) {
            const int end = m_s.indexOf(QLatin1Char(']'), m_i);
            if (end < 0) fail();
            const QString f = m_s.mid(m_i + 1, end - m_i - 1);
            m_i = end + 1;
            return f;
        }
        const int start = m_i;
        while (m_i < m_s.size() && (m_s.at(m_i).isLetterOrNumber() || m_s.at(m_i) == QLatin1Char('_') || m_s.at(m_i) == QLatin1Char('.')))
            ++m_i;
        if (m_i == start) fail();
        return m_s.mid(start, m_i - start);
    }
    Op parseOp()
    {
        skipSpace();
        if (keyword("LIKE")) return Op::Like;
        // Two-character operators come first; otherwise "<=" would be taken as "<" and the "="
        // left for parseValue(), which rejects it.
        const QString two = m_s.mid(m_i, 2);
        if (two == QLatin1String("<>") || two == QLatin1String("!=")) { m_i += 2; return Op::Ne; }
        if (two == QLatin1String("<=")) { m_i += 2; return Op::Le; }
        if (two == QLatin1String(">=")) { m_i += 2; return Op::Ge; }
        if (m_i < m_s.size()) {
            const QChar c = m_s.at(m_i);
            if (c == QLatin1Char('=')) { ++m_i; return Op::Eq; }
            if (c == QLatin1Char('<')) { ++m_i; return Op::Lt; }
            if (c == QLatin1Char('>')) { ++m_i; return Op::Gt; }
        }
        fail();
    }
    QVariant parseValue()
    {
        skipSpace();
        if (m_i >= m_s.size()) fail();
        const QChar c = m_s.at(m_i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString out;
            ++m_i;
            while (m_i < m_s.size()) {
                if (m_s.at(m_i) == c) {
                    // A doubled quote stands for one quote character: 'it''s' gives it's.
                    if (m_i + 1 < m_s.size() && m_s.at(m_i + 1) == c) { out += c; m_i += 2; continue; }
                    ++m_i;
                    return out;
                }
                out += m_s.at(m_i++);
            }
            fail();
        }
        if (c == QLatin1Char('#')) {
            const int end = m_s.indexOf(QLatin1Char('#'), m_i + 1);
            if (end < 0) fail();
            const QDateTime d = asDateTime(m_s.mid(m_i + 1, end - m_i - 1));
            if (!d.isValid()) fail();
            m_i = end + 1;
            return d;
        }
        if (keyword("Null")) return nullValue();
        const int start = m_i;
        while (m_i < m_s.size() && (m_s.at(m_i).isDigit() || m_s.at(m_i) == QLatin1Char('.') ||
                                    m_s.at(m_i) == QLatin1Char('-') || m_s.at(m_i) == QLatin1Char('+') ||
                                    m_s.at(m_i) == QLatin1Char('e') || m_s.at(m_i) == QLatin1Char('E')))
            ++m_i;
        bool ok = false;
        const double d = m_s.mid(start, m_i - start).toDouble(&ok);
        if (!ok) fail();
        return d;
    }
    std::shared_ptr<Criteria> parseClause()
    {
        const QString field = parseField();
        // IS has no operator of its own: it becomes = or <> against null, which Clause::matches()
        // treats as a presence test.
        if (keyword("IS")) {
            const bool negate = keyword("NOT");
            if (!keyword("NULL")) fail();
            return std::make_shared<Clause>(field, negate ? Op::Ne : Op::Eq, nullValue());
        }
        const Op op = parseOp();
        return std::make_shared<Clause>(field, op, parseValue());
    }

    QString m_s;
    int m_i = 0;
};

} // namespace

// Blank text raises too, since a field name is required.
std::shared_ptr<Criteria> Criteria::parse(const QString& text)
{
    return Parser(text).parseAll();
}

// Returns -1, 0 or 1. Nulls equal each other and come before everything else.
int compareValues(const QVariant& a, const QVariant& b)
{
    const bool an = isNullOrEmpty(a), bn = isNullOrEmpty(b);
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    if (isNumberValue(a) && isNumberValue(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (isDateValue(a) || isDateValue(b)) {
        const QDateTime x = asDateTime(a), y = asDateTime(b);
        // When either side is no readable date, the comparison falls through to numbers and then
        // text.
        if (x.isValid() && y.isValid())
            return x < y ? -1 : (x > y ? 1 : 0);
    }
    // A number against numeric text compares by value: 9 is below "10", though as text "10" would
    // come first.
    if (isNumberValue(a) || isNumberValue(b)) {
        bool ok1 = false, ok2 = false;
        const double x = a.toString().toDouble(&ok1), y = b.toString().toDouble(&ok2);
        if (ok1 && ok2)
            return x < y ? -1 : (x > y ? 1 : 0);
    }
    const int c = a.toString().compare(b.toString(), Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace orv
