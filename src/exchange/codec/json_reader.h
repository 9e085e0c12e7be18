#pragma once
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <optional>

namespace orv {

class JsonObject;
class JsonList;

// One value of a JSON tree as the lenient reader builds it. Besides the JSON kinds there is the
// empty value: a value place that reached the end of the text, or a misspelled "null".
class JsonValue {
public:
    enum class Kind { Empty, Null, Boolean, Number, Text, Object, List };

    JsonValue() = default;
    static JsonValue null();
    explicit JsonValue(bool value);
    explicit JsonValue(double value);
    explicit JsonValue(QString value);
    explicit JsonValue(std::shared_ptr<JsonObject> object);
    explicit JsonValue(std::shared_ptr<JsonList> list);

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Kind::Empty; }
    bool isNull() const { return m_kind == Kind::Null; }
    bool toBool() const { return m_bool; }
    double toNumber() const { return m_number; }
    const QString& toText() const { return m_text; }
    // The container; nullptr when the value is none.
    const JsonObject* object() const { return m_object.get(); }
    const JsonList* list() const { return m_list.get(); }

private:
    Kind m_kind = Kind::Empty;
    bool m_bool = false;
    double m_number = 0;
    QString m_text;
    std::shared_ptr<JsonObject> m_object;
    std::shared_ptr<JsonList> m_list;
};

// An object: members in the order read, keys compared exactly (letter case counts).
class JsonObject {
public:
    // False, adding nothing, when the key is there already.
    bool insert(const QString& key, const JsonValue& value);
    bool contains(const QString& key) const { return m_index.contains(key); }
    // The member's value; nullptr when there is no such key.
    const JsonValue* value(const QString& key) const;
    int count() const { return int(m_members.size()); }
    QStringList keys() const;

private:
    // Grown a block at a time, never copied whole: a large answer's tree takes what it holds.
    std::deque<std::pair<QString, JsonValue>> m_members;
    QHash<QString, int> m_index;
};

// An array: values in the order read, positions counted from 1.
class JsonList {
public:
    void append(const JsonValue& value) { m_items.push_back(value); }
    int count() const { return int(m_items.size()); }
    // The value at `position` (1 to count); nullptr outside.
    const JsonValue* item(int position) const;

private:
    std::deque<JsonValue> m_items;
};

// What the reader gives: the object or array the text begins with (none when it begins with
// neither), possibly partial, and the error lines of what it could not read, each ended by
// CR LF ("Invalid JSON" alone when there is no tree).
struct JsonParse {
    std::optional<JsonValue> root;
    QString errors;
};

namespace JSON {
// What the tree of one answer may take of memory, as the reader counts it (the values, their
// texts and the containers' slots): the tree of an answer of the largest size a web request
// takes (16 MB, exchange/web/web_get.h) in objects as the catalogue service sends them fits in
// it (it needs some 200 MB), while a hostile one (millions of commas, each a value) is stopped
// there.
constexpr qint64 kMaxTreeBytes = qint64(256) * 1024 * 1024;

// Reads a web service's answer. Lenient beyond the grammar: single-quoted strings, unquoted
// keys, missing commas, comments, brackets "(" and ")" as blanks. Never raises, and ends on
// every input. A tree that grows past `maxTreeBytes` is given up: the reading stops there with
// the error line "The answer is too large to read at position <n>" and no tree.
JsonParse Parse(const QString& text, qint64 maxTreeBytes = kMaxTreeBytes);
} // namespace JSON

} // namespace orv
