#pragma once
#include <QDateTime>
#include <algorithm>
#include <QStringList>
#include <QVariantMap>
#include <gtest/gtest.h>

#include "db/recordset.h"
#include "db/value.h"
#include "support/snapshot.h"
#include "workstation/context.h"

namespace orv::test {

// The rows a posting should leave, written as changes to the capture taken before it, so that a
// test compares whole rows (snapshotDiff of expected and actual is empty) while naming only what
// the posting changes.

// A value as snapshot() writes it: doubles to 6 decimals, dates in the stored form.
inline QString cellText(const QVariant& v)
{
    if (isNullOrEmpty(v))
        return QStringLiteral("NULL");
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 6);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v.toString();
}

// The capture with the columns of one row changed; the row is the one whose `keyColumn` holds
// `key`. A row or column the capture does not hold fails the test.
inline void changeRow(Snapshot& s, const QString& table, const QString& keyColumn, int key, const QVariantMap& changes)
{
    QStringList& rows = s[table];
    const QString keyCell = keyColumn + QLatin1Char('=') + QString::number(key);
    for (QString& row : rows) {
        QStringList cells = row.split(QLatin1Char('|'));
        if (!cells.contains(keyCell))
            continue;
        for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
            const QString prefix = it.key() + QLatin1Char('=');
            auto cell = std::find_if(cells.begin(), cells.end(), [&](const QString& c) { return c.startsWith(prefix); });
            if (cell == cells.end()) {
                ADD_FAILURE() << table.toStdString() << " has no column " << it.key().toStdString() << " in the capture";
                continue;
            }
            *cell = prefix + cellText(it.value());
        }
        row = cells.join(QLatin1Char('|'));
        return;
    }
    ADD_FAILURE() << table.toStdString() << " has no row " << keyCell.toStdString() << " in the capture";
}

// The capture with one row added: `columns` in the table's order (as captured), each given a value.
inline void addCapturedRow(Snapshot& s, const QString& table, const QStringList& columns, const QVariantMap& values)
{
    QStringList cells;
    for (const QString& c : columns) {
        if (!values.contains(c))
            ADD_FAILURE() << "no value for " << table.toStdString() << "." << c.toStdString();
        cells << c + QLatin1Char('=') + cellText(values.value(c));
    }
    s[table] << cells.join(QLatin1Char('|'));
}

// The audit journal's document entries, oldest first, each as its operation name followed by
// the given columns ("Document Approved|5|-200.000000").
inline QStringList journalRows(Context& ctx, const QStringList& columns = {})
{
    QStringList out;
    Recordset rs;
    rs.open(ctx.local(LocalDatabase::Journal),
            QStringLiteral("select * from sys_jrn where name_oper like 'Document%' order by sys_jrn_number"));
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells{rs.value(QStringLiteral("name_oper")).toString()};
        for (const QString& c : columns)
            cells << cellText(rs.value(c));
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace orv::test
