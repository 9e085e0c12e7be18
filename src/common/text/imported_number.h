#pragma once
#include <QString>
#include <optional>

namespace orv {

// The largest quantity, price or amount the program takes from a file or a terminal: beyond it
// a value is a fault of whatever wrote it (the amount in words stops there too), and a product
// or sum of two such values would lose the cents.
constexpr double kImportedNumberLimit = 1e12;

// Whether a value read from outside may be negative where it is stored.
enum class Sign { Any, NotNegative };

// Why a number read from outside cannot be stored: "is not a finite number", "is beyond
// 1000000000000" or "is below zero"; empty when it can. The same on every database engine, so
// that none of them is left to store a NaN or an infinity its own way.
QString importedNumberProblem(double value, Sign sign = Sign::Any);

// A decimal of a file read by the leading-number rule (leadingNumber): an empty text reads as 0,
// as the rule has it; a text that does not begin with a number ("abc", "nan", "inf") is refused
// ("is no number") as is a value importedNumberProblem refuses. None, with the reason in
// `problem`, when refused.
std::optional<double> importedDecimal(const QString& text, Sign sign, QString& problem);

} // namespace orv
