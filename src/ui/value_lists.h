#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include "db/statement.h"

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


// A few codes with their captions as rows "code" and "caption", for a drop-down whose choices
// are no table's: the codes are whole numbers written into the statement, the captions bound,
// so no text becomes SQL. No items give a list without rows.
SqlStatement codeListQuery(const QList<QPair<int, QString>>& items);

} // namespace orv
