#pragma once
#include <QList>
#include <QString>
#include <QVariant>

namespace orv {

// A stored code and the text a grid column shows for it.
struct ValueItem {
    QVariant value;
    QString displayValue;
};

// The document type codes 0 to 23 with their English names (empty for codes that name no kind);
// a grid translates them.
QList<ValueItem> documentTypeItems();
// The goods kinds 0 to 2 with their English names.
QList<ValueItem> goodsTypeItems();

} // namespace orv
