#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace orv {

class Context;

// The goods names an outside goods catalogue knows for a barcode, in the order it answers. The
// service's address and the user key are the global parameters BarcodeCatalogServiceAddress and
// BarcodeCatalogUserKey. Nothing when the service is not set or the request failed (both
// shown, naming what failed). The names are those of the answer's first array, read whole
// (a "]" inside a name does not cut it short); an entry that is not an object with a name ends
// the list there, reported under FillListByBarcode. Never raises.
std::optional<QStringList> GetNamesByBarcode(Context& ctx, const QString& barcode);

// The names of the first array in a service's answer; the entries before the first one that is
// not an object with a text GoodsItemName, and whether all were read.
struct BarcodeNames {
    QStringList names;
    bool whole = true;
};
BarcodeNames readBarcodeNames(const QString& answer);

} // namespace orv
