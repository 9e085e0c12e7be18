#include "delivery/gui/split_page.h"

#include "ui/gui/grid_controls.h"

#include <QSplitter>
#include <QVBoxLayout>
#include <QWidget>

namespace orv {

QSplitter* splitPage(QWidget* page, QWidget* left, QWidget* right)
{
    auto* layout = page->layout() ? page->layout() : new QVBoxLayout(page);
    auto* split = new QSplitter(Qt::Horizontal, page);
    split->setChildrenCollapsible(false);
    // A pane's own width below this margin is not offered, whatever its controls would like.
    const int margin = toPixels(page, kSplitMarginTwips);
    for (QWidget* pane : {left, right}) {
        pane->setMinimumWidth(margin);
        split->addWidget(pane);
    }
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);
    return split;
}

} // namespace orv
