#include "ui/gui/live_splitter.h"

#include "hosting/control_store.h"
#include "splitter/lumenospt.h"

namespace orv {

LumenoSpt* placeLiveSplitter(QWidget* parent, const SplitterDesign& design, const QList<QWidget*>& panes)
{
    auto* splitter = new LumenoSpt(parent);
    splitter->setObjectName(design.name);
    for (QWidget* pane : panes)
        pane->setParent(splitter);
    ControlStore saved;
    saved.write(QStringLiteral("Width"), float(design.width), 100.0f);
    saved.write(QStringLiteral("Height"), float(design.height), 100.0f);
    saved.write(QStringLiteral("XY"), design.stacked, false);
    if (design.firstSplitSize)
        saved.write(QStringLiteral("FirstSplitSize"), *design.firstSplitSize, QVariant());
    splitter->readProperties(saved);
    return splitter;
}

} // namespace orv
