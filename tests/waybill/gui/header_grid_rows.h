#pragma once
#include <QStringList>

#include "platform/propertygrid/property_grid.h"

namespace orv::test {

// The grid as it reads: every row as "caption = shown text" with its marks (R read-only, H hidden,
// L list-only, B button, C bold caption, V bold value).
inline QStringList gridRows(PropertyGrid& grid)
{
    QStringList out;
    auto* model = grid.model();
    for (int c = 0; c < model->rowCount(); ++c) {
        const QModelIndex category = model->index(c, 0);
        out << QStringLiteral("[%1]").arg(category.data().toString());
        for (int r = 0; r < model->rowCount(category); ++r) {
            const QString id = model->index(r, 0, category).data(PropertyGrid::IdRole).toString();
            QString marks;
            marks += grid.isReadOnly(id) ? QStringLiteral("R") : QString();
            marks += grid.isHidden(id) ? QStringLiteral("H") : QString();
            marks += grid.isListOnly(id) ? QStringLiteral("L") : QString();
            marks += grid.hasInplaceButton(id) ? QStringLiteral("B") : QString();
            marks += grid.isCaptionBold(id) ? QStringLiteral("C") : QString();
            marks += grid.isValueBold(id) ? QStringLiteral("V") : QString();
            QString text = grid.shownText(id);
            if (grid.kind(id) == PropertyKind::Check)
                text = grid.value(id).toBool() ? QStringLiteral("yes") : QStringLiteral("no");
            out << grid.caption(id) + QStringLiteral(" = ") + text + (marks.isEmpty() ? QString() : QStringLiteral(" ") + marks);
        }
    }
    return out;
}

} // namespace orv::test
