#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace orv {

class Session;

namespace tcd {

// One record scanned on a terminal: its barcode, and the name and price the Android
// application sends with it (the serial terminal sends neither).
struct Scan {
    QString barcode;
    QString name;
    double quantity = 0;
    double price = 0;
};

// The scans that become one document line: the goods item (0 when the barcode matches none),
// the name and price they agree on, their summed quantity and the first of their barcodes.
struct ScanGroup {
    int tovarNumber = 0;
    QString name;
    double price = 0;
    double quantity = 0;
    QString barcode;
};

// The goods items of the barcodes, by the barcode case-folded: each matched by equality (a
// bound value, never a pattern), the lowest barcode row winning; a barcode of no goods item
// and an empty one are left out. A failed read raises.
QHash<QString, int> goodsOfBarcodes(Session& session, const QStringList& barcodes);

// Merges the scans, in the order they first appear. Scans equal in barcode, goods item, name,
// quantity and price count once (the terminal may send a record twice). Scans of one goods
// item with the same name and price add up; scans whose barcode matches no goods item add up
// only with those of the same barcode, so that different products never become one new goods
// item. Every group is kept, whatever its total.
QList<ScanGroup> mergeScans(const QList<Scan>& scans, const QHash<QString, int>& goods);

} // namespace tcd
} // namespace orv
