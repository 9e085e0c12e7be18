#include "ui/value_lists.h"

#include "common/documents/doc_types.h"

namespace orv {

namespace {
constexpr int kLastDocumentTypeCode = 23;
}

QList<ValueItem> documentTypeItems()
{
    QList<ValueItem> out;
    for (int code = 0; code <= kLastDocumentTypeCode; ++code)
        out.push_back({code, TypeDocumentName(code)});
    return out;
}

QList<ValueItem> goodsTypeItems()
{
    return {{0, QStringLiteral("Goods Item (Ingredient)")}, {1, QStringLiteral("Production Item")}, {2, QStringLiteral("Job")}};
}

} // namespace orv
