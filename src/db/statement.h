#pragma once
#include <QString>
#include <QVariantList>

namespace orv {

// A statement with the values bound to its "?" marks, in the order the marks stand: a list's
// query, a piece of a condition, a report's statement or a write.
struct SqlStatement {
    QString sql;
    QVariantList params;
    // A write sent without waiting: the rows it must change, -1 when any number will do, and
    // whether another number reads as a row changed since it was read (errors::rowConflict())
    // rather than as a row gone (errors::rowGone()).
    int expectedRows = -1;
    bool changedSinceRead = false;
};

} // namespace orv
