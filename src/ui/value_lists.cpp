/*
 * Supplies fixed code and caption pairs, either as value items for a grid or as a statement that
 * yields them as rows.
 */
#include "ui/value_lists.h"

#include "common/documents/doc_types.h"

#include <QStringList>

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


SqlStatement codeListQuery(const QList<QPair<int, QString>>& items)
{
    QStringList parts;
    SqlStatement out;
    for (const auto& [code, caption] : items) {
        // Each item adds one select and one parameter in step: codes 1 and 2 give two selects
        // whose placeholders take the first and second caption.
        parts << QStringLiteral("select %1 as code, cast(? as varchar(255)) as caption").arg(code);
        out.params << caption;
    }
    // A select whose condition is never true keeps both column names while returning no rows.
    if (parts.isEmpty())
        parts << QStringLiteral("select 0 as code, '' as caption where 1=0");
    out.sql = parts.join(QStringLiteral(" union all "));
    return out;
}

} // namespace orv
