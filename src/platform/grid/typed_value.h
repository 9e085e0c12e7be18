#pragma once
#include <QLocale>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "schema/column_range.h"

class QWidget;

namespace orv {

class Recordset;

// What a cell takes from the keyboard: the kind of its column and, for numbers, their range.
enum class TypedKind { Text, Whole, Number, Date };
struct CellKind {
    TypedKind kind = TypedKind::Text;
    std::optional<ValueRange> range{};
};

// Why a typed text is not stored.
enum class TypedRefusal { None, NotANumber, NotWhole, OutOfRange, NotADate };

struct TypedValue {
    QVariant value;   // Null for an empty text
    TypedRefusal refusal = TypedRefusal::None;
    bool refused() const { return refusal != TypedRefusal::None; }
};

CellKind cellKindOf(ColumnType type);
// By the type of the values alone, for a field that comes from no declared column.
CellKind cellKindOfMetaType(int metaType);
// A recordset field: the declared kind of the column it is written to, else its values' type.
CellKind cellKindOf(const Recordset& recordset, int field);

// The value a typed text stands for in a cell of the kind, or why it is refused. A number is the
// whole text read with either decimal separator ("10kg" is no number), within the kind's range; a
// whole number has no fraction; a date is a day that exists in the locale's short form or as
// dd.MM.yyyy (two-digit years and times allowed), never moved to another day. Text stays text.
TypedValue valueOfTypedText(const QString& text, const CellKind& kind, const QLocale& locale);

// A refused text as the user is told of it: the column's caption, the text and why.
struct TypedRefusalReport {
    QString column;
    QString text;
    TypedRefusal why = TypedRefusal::None;
    std::optional<ValueRange> range{};
};
using TypedRefusalReporter = std::function<void(QWidget* where, const TypedRefusalReport& report)>;
// Who tells the user of a refused text, for every grid of the program; answers the one before.
TypedRefusalReporter setTypedRefusalReporter(TypedRefusalReporter reporter);
void reportTypedRefusal(QWidget* where, const TypedRefusalReport& report);

} // namespace orv
