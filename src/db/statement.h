#pragma once
#include <QString>
#include <QVariantList>

namespace orv {

// A statement with the values bound to its "?" marks.
struct SqlStatement {
    QString sql;
    QVariantList params;
    // A write sent without waiting: the rows it must change, -1 when any number will do.
    int expectedRows = -1;
};

} // namespace orv
