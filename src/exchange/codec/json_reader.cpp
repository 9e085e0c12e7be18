#include "exchange/codec/json_reader.h"

#include <QRegularExpression>
#include <cmath>

#include "exchange/codec/string_builder.h"

namespace orv {

JsonValue JsonValue::null()
{
    JsonValue v;
    v.m_kind = Kind::Null;
    return v;
}

JsonValue::JsonValue(bool value) : m_kind(Kind::Boolean), m_bool(value) {}
JsonValue::JsonValue(double value) : m_kind(Kind::Number), m_number(value) {}
JsonValue::JsonValue(QString value) : m_kind(Kind::Text), m_text(std::move(value)) {}
JsonValue::JsonValue(std::shared_ptr<JsonObject> object) : m_kind(Kind::Object), m_object(std::move(object)) {}
JsonValue::JsonValue(std::shared_ptr<JsonList> list) : m_kind(Kind::List), m_list(std::move(list)) {}

bool JsonObject::insert(const QString& key, const JsonValue& value)
{
    if (m_index.contains(key))
        return false;
    m_index.insert(key, int(m_members.size()));
    m_members.emplace_back(key, value);
    return true;
}

const JsonValue* JsonObject::value(const QString& key) const
{
    const auto it = m_index.constFind(key);
    return it == m_index.cend() ? nullptr : &m_members.at(size_t(*it)).second;
}

QStringList JsonObject::keys() const
{
    QStringList out;
    for (const auto& member : m_members)
        out << member.first;
    return out;
}

const JsonValue* JsonList::item(int position) const
{
    return position >= 1 && size_t(position) <= m_items.size() ? &m_items.at(size_t(position - 1)) : nullptr;
}

namespace {

// Nesting deeper than this ends the reading: the reader is recursive, and a hostile answer of
// nothing but brackets must not exhaust the stack.
constexpr int kMaxDepth = 512;

// A value that could not be read; the container that asked for it records it and stops.
struct ValueFailure {
    QString description;
};

// What the reader counts for a value in a list, a member of an object (its slot, its key's
// place in the index) and a container of its own; texts count their characters besides.
constexpr qint64 kValueBytes = qint64(sizeof(JsonValue));
constexpr qint64 kMemberBytes = qint64(sizeof(std::pair<QString, JsonValue>) + sizeof(QString) + 2 * sizeof(void*) + sizeof(int));
constexpr qint64 kContainerBytes = qint64(sizeof(JsonObject) + 2 * sizeof(void*) + 64);

class Reader {
public:
    Reader(const QString& text, qint64 maxTreeBytes) : m_text(text), m_budget(maxTreeBytes) {}

    JsonParse parse()
    {
        JsonParse out;
        skipBlanks();
        if (at() == QLatin1Char('{'))
            out.root = JsonValue(readObject());
        else if (at() == QLatin1Char('['))
            out.root = JsonValue(readList());
        else
            m_errors = QStringLiteral("Invalid JSON");
        // A tree given up for its size is no answer: what was read of it goes.
        if (m_tooLarge)
            out.root.reset();
        out.errors = m_errors;
        return out;
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar at() const { return atEnd() ? QChar() : m_text.at(m_pos); }
    QString position() const { return QString::number(m_pos + 1); }
    QString rest() const { return m_text.mid(m_pos); }
    QString next20() const { return m_text.mid(m_pos, 20); }
    QString last20() const { return m_text.right(20); }
    void error(const QString& line) { m_errors += line + QStringLiteral("\r\n"); }

    void skipBlanks()
    {
        bool started = false;
        bool inComment = false;
        bool longComment = false;
        for (; !atEnd(); ++m_pos) {
            const QChar c = m_text.at(m_pos);
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                if (!longComment)
                    started = inComment = false;
            } else if (c == QLatin1Char('\t') || c == QLatin1Char(' ') || c == QLatin1Char('(') || c == QLatin1Char(')')) {
            } else if (c == QLatin1Char('/')) {
                if (longComment) {
                    if (started)
                        longComment = started = inComment = false;
                } else if (started) {
                    started = false;
                    inComment = true;
                } else {
                    started = true;
                    inComment = longComment = false;
                }
            } else if (c == QLatin1Char('*')) {
                if (started) {
                    started = false;
                    inComment = longComment = true;
                } else {
                    started = true;
                }
            } else if (!inComment) {
                return;
            }
        }
    }

    JsonValue readValue()
    {
        skipBlanks();
        const QChar c = at();
        if (c == QLatin1Char('{'))
            return JsonValue(readObject());
        if (c == QLatin1Char('['))
            return JsonValue(readList());
        if (c == QLatin1Char('"') || c == QLatin1Char('\''))
            return JsonValue(readString());
        if (c == QLatin1Char('t') || c == QLatin1Char('f'))
            return JsonValue(readBoolean());
        if (c == QLatin1Char('n'))
            return readNull();
        return readNumber();
    }

    // Counts what a part of the tree takes; past the budget the whole reading stops.
    bool charge(qint64 bytes)
    {
        m_used += bytes;
        if (m_used <= m_budget)
            return true;
        if (!m_tooLarge)
            error(QStringLiteral("The answer is too large to read at position ") + position());
        m_tooLarge = m_abandoned = true;
        return false;
    }
    static qint64 textBytes(const QString& text) { return qint64(text.size()) * qint64(sizeof(QChar)); }

    // Guards one level of nesting; past the limit the whole reading stops.
    bool enter()
    {
        if (m_abandoned)
            return false;
        if (++m_depth > kMaxDepth) {
            error(QStringLiteral("Nesting too deep at position ") + position());
            m_abandoned = true;
            return false;
        }
        return true;
    }

    // Moves past the container's opening character; false, with the error line, when the
    // position holds another one (or the reading has been given up).
    bool open(QChar opener, const QString& invalid, QString (Reader::*shown)() const)
    {
        skipBlanks();
        if (at() != opener) {
            // What follows is copied for the line only: a copy for every container would take
            // time in the square of the answer's length.
            error(invalid + position() + QStringLiteral(" : ") + (this->*shown)());
            return false;
        }
        if (!enter() || !charge(kContainerBytes))
            return false;
        ++m_pos;
        return true;
    }

    // Before each member of a container: true when a member follows (a comma before it is
    // passed); false when the container ends here, closed or cut off by the end of the text.
    bool nextMember(QChar closer)
    {
        skipBlanks();
        if (m_abandoned)
            return false;
        if (at() == closer) {
            ++m_pos;
            return false;
        }
        if (at() == QLatin1Char(',')) {
            ++m_pos;
            skipBlanks();
        } else if (atEnd()) {
            error(QStringLiteral("Missing '") + closer + QStringLiteral("': ") + last20());
            return false;
        }
        return true;
    }

    std::shared_ptr<JsonObject> readObject()
    {
        auto object = std::make_shared<JsonObject>();
        skipBlanks();
        if (!open(QLatin1Char('{'), QStringLiteral("Invalid Object at position "), &Reader::rest))
            return object;
        while (nextMember(QLatin1Char('}'))) {
            const QString key = readKey();
            try {
                const JsonValue value = readValue();
                if (m_abandoned || !charge(kMemberBytes + textBytes(key) + textBytes(value.toText())))
                    break;
                if (!object->insert(key, value))
                    throw ValueFailure{QStringLiteral("This key is already associated with an element of this collection")};
            } catch (const ValueFailure& failure) {
                error(failure.description + QStringLiteral(": ") + key);
                break;
            }
        }
        --m_depth;
        return object;
    }

    std::shared_ptr<JsonList> readList()
    {
        auto list = std::make_shared<JsonList>();
        skipBlanks();
        if (!open(QLatin1Char('['), QStringLiteral("Invalid Array at position "), &Reader::next20))
            return list;
        while (nextMember(QLatin1Char(']'))) {
            const qsizetype before = m_pos;
            try {
                const JsonValue value = readValue();
                // A character that starts no value and is no separator would be read again and
                // again: the array ends there.
                if (m_pos == before && !atEnd() && at() != QLatin1Char(']') && at() != QLatin1Char(',')) {
                    error(QStringLiteral("Invalid Array value at position ") + position() + QStringLiteral(" : ") + next20());
                    break;
                }
                if (m_abandoned || !charge(kValueBytes + textBytes(value.toText())))
                    break;
                list->append(value);
            } catch (const ValueFailure& failure) {
                error(failure.description + QStringLiteral(": ") + next20());
                break;
            }
        }
        --m_depth;
        return list;
    }

    QString readString()
    {
        skipBlanks();
        const QChar quote = at();
        ++m_pos;
        // The characters gathered one by one in a buffer that grows by whole chunks.
        cStringBuilder out;
        while (!atEnd()) {
            const QChar c = m_text.at(m_pos);
            if (c == quote) {
                ++m_pos;
                break;
            }
            if (c != QLatin1Char('\\')) {
                out.Append(c);
                ++m_pos;
                continue;
            }
            ++m_pos;
            if (atEnd())
                break;
            const QChar e = m_text.at(m_pos);
            switch (e.unicode()) {
            case 'b': out.Append(QChar(8)); ++m_pos; break;
            case 'f': out.Append(QChar(12)); ++m_pos; break;
            case 'n': out.Append(QChar(10)); ++m_pos; break;
            case 'r': out.Append(QChar(13)); ++m_pos; break;
            case 't': out.Append(QChar(9)); ++m_pos; break;
            case 'u': {
                ++m_pos;
                const QString four = m_text.mid(m_pos, 4);
                ushort code = 0;
                for (const QChar h : four) {
                    const int digit = QStringLiteral("0123456789abcdef").indexOf(h.toLower());
                    if (digit < 0)
                        break;
                    code = ushort(code * 16 + digit);
                }
                out.Append(QChar(code));
                m_pos += four.size();
                break;
            }
            default:   // a quote, a backslash, "/" or any other character stands for itself
                out.Append(e);
                ++m_pos;
                break;
            }
        }
        return out.toString();
    }

    JsonValue readNumber()
    {
        skipBlanks();
        static const QString runChars = QStringLiteral("+-0123456789.eE");
        const qsizetype start = m_pos;
        while (!atEnd() && runChars.contains(m_text.at(m_pos)))
            ++m_pos;
        if (atEnd())
            return {};   // cut off by the end of the text
        static const QRegularExpression leading(QStringLiteral("^[+-]?(\\d*)(?:\\.(\\d*))?(?:[eE][+-]?\\d+)?"));
        const QRegularExpressionMatch m = leading.match(m_text.mid(start, m_pos - start));
        if (m.captured(1).isEmpty() && m.captured(2).isEmpty())
            return JsonValue(0.0);
        const double value = m.captured(0).toDouble();
        if (!std::isfinite(value))
            throw ValueFailure{QStringLiteral("Overflow")};
        return JsonValue(value);
    }

    bool readBoolean()
    {
        skipBlanks();
        if (m_text.mid(m_pos, 4) == QLatin1String("true")) {
            m_pos += 4;
            return true;
        }
        if (m_text.mid(m_pos, 5) == QLatin1String("false")) {
            m_pos += 5;
            return false;
        }
        error(QStringLiteral("Invalid Boolean at position ") + position() + QStringLiteral(" : ") + rest());
        return false;
    }

    JsonValue readNull()
    {
        skipBlanks();
        if (m_text.mid(m_pos, 4) == QLatin1String("null")) {
            m_pos += 4;
            return JsonValue::null();
        }
        error(QStringLiteral("Invalid null value at position ") + position() + QStringLiteral(" : ") + rest());
        return {};
    }

    QString readKey()
    {
        skipBlanks();
        QString key;
        bool inDouble = false;
        bool inSingle = false;
        while (!atEnd()) {
            const QChar c = m_text.at(m_pos);
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                bool& flag = c == QLatin1Char('"') ? inDouble : inSingle;
                ++m_pos;
                flag = !flag;
                if (!flag) {
                    skipBlanks();
                    if (at() != QLatin1Char(':')) {
                        error(QStringLiteral("Invalid Key at position ") + position() + QStringLiteral(" : ") + key);
                        return key;
                    }
                }
            } else if (c == QLatin1Char(':')) {
                ++m_pos;
                if (!inDouble && !inSingle)
                    return key;
                key += c;
            } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QLatin1Char(' ')) {
                ++m_pos;
            } else {
                key += c;
                ++m_pos;
            }
        }
        return key;
    }

    const QString& m_text;
    qsizetype m_pos = 0;
    QString m_errors;
    int m_depth = 0;
    bool m_abandoned = false;
    qint64 m_budget;
    qint64 m_used = 0;
    bool m_tooLarge = false;
};

} // namespace

JsonParse JSON::Parse(const QString& text, qint64 maxTreeBytes)
{
    return Reader(text, maxTreeBytes).parse();
}

} // namespace orv
