#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "data/recordset.h"

namespace orv {

class Context;

// The stock, price and balance calculations read their values through these: each opens one
// statement read-only on the main connection through the query runner, with every value bound.
// When the runner could not open the statement it has already shown and reported the failure;
// these then raise, so that the calculation's own handler reports under its own name and
// answers its default, as every calculation does.
namespace calc {

RecordsetPtr openReadOnly(Context& ctx, const QString& sql, const QVariantList& params = {});

// The named field of the first row as a number; `fallback` when there is no row or the field
// is Null.
double firstDouble(Context& ctx, const QString& sql, const QVariantList& params, const QString& field,
                   double fallback = 0);

// The zero date of the day serials (30 December 1899), what a missing date reads as.
QDateTime zeroDate();

// Makes the writes of one calculation all-or-nothing: a transaction on the main connection, or
// a savepoint when the caller already holds one. Whatever is not committed is rolled back when
// the scope ends.
class WriteScope {
public:
    explicit WriteScope(Context& ctx);
    ~WriteScope();
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;
    void commit();

private:
    Context& m_ctx;
    bool m_savepoint = false;
    bool m_open = false;
};

} // namespace calc
} // namespace orv
