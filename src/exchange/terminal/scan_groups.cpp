/*
 * Finds the goods items of scanned barcodes and merges the scans into document lines.
 * goodsOfBarcodes makes the map that mergeScans takes, and both fold the barcode's case in the
 * same way, so a map filled by other code must have folded keys too.
 */
#include "exchange/terminal/scan_groups.h"

#include "db/connection.h"
#include "db/cursor.h"
#include "db/error.h"
#include "workstation/session.h"

#include <QSet>
#include <QVariant>

namespace orv::tcd {

namespace {

QString folded(const QString& barcode) { return barcode.toCaseFolded(); }

} // namespace

QHash<QString, int> goodsOfBarcodes(Session& session, const QStringList& barcodes)
{
    return inProcedure("GetTovarNumberFromBarCode", [&] {
        QStringList wanted;
        QSet<QString> seen;
        for (const QString& b : barcodes) {
            if (b.isEmpty() || seen.contains(folded(b)))
                continue;
            seen.insert(folded(b));
            wanted << b;
        }
        QHash<QString, int> goods;
        // Bounds the number of values bound in one statement: 450 different barcodes take three
        // reads, of 200, 200 and 50.
        constexpr qsizetype kPerRead = 200;
        for (qsizetype from = 0; from < wanted.size(); from += kPerRead) {
            const QStringList part = wanted.mid(from, kPerRead);
            QVariantList bound;
            for (const QString& b : part)
                bound << b;
            const QString marks = QStringList(part.size(), QStringLiteral("?")).join(QLatin1Char(','));
            Cursor q = session.mainConnection().query(
                QStringLiteral("select tovar_bar_code, tovar_number from tovar_code where tovar_bar_code in (%1) order by tovar_code_number").arg(marks),
                bound);
            while (q.next()) {
                // Rows come in the order of tovar_code_number, so keeping the first one met for a
                // key lets the lowest row win.
                const QString key = folded(q.value(0).toString());
                if (!goods.contains(key))
                    goods.insert(key, q.value(1).toInt());
            }
        }
        return goods;
    });
}

QList<ScanGroup> mergeScans(const QList<Scan>& scans, const QHash<QString, int>& goods)
{
    QSet<QString> counted;
    QList<ScanGroup> groups;
    QHash<QString, qsizetype> groupOf;
    // The separator keeps neighbouring fields apart: without it "1" and "23" would give the same
    // key as "12" and "3".
    const auto keyText = [](const auto&... parts) {
        QStringList out;
        ((out << QVariant(parts).toString()), ...);
        return out.join(QChar(0x1F));
    };
    for (const Scan& s : scans) {
        const int tovar = goods.value(folded(s.barcode), 0);
        const QString once = keyText(folded(s.barcode), tovar, s.name, s.quantity, s.price);
        // For one barcode with equal name and price, scans of 2, 2 and 3 give 5: the second 2 is
        // skipped as a repeat, the 3 is added to the group.
        if (counted.contains(once))
            continue;
        counted.insert(once);
        // An unknown barcode is a product of its own until a goods item is made for it.
        const QString group = keyText(tovar, tovar == 0 ? folded(s.barcode) : QString(), s.name, s.price);
        // The map holds positions in `groups`, not pointers, because the list may move its
        // elements as it grows.
        auto it = groupOf.constFind(group);
        if (it == groupOf.constEnd()) {
            groupOf.insert(group, groups.size());
            groups << ScanGroup{tovar, s.name, s.price, s.quantity, s.barcode};
        } else {
            groups[*it].quantity += s.quantity;
        }
    }
    return groups;
}

} // namespace orv::tcd
