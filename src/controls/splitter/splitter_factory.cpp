/*
 * Maps the one ProgID to a new splitter control; a ProgID added to the list also needs its own
 * branch in the creating function.
 */
#include "splitter/splitter_factory.h"

#include "splitter/lumenospt.h"

namespace LumenoSplitter {

QString typeLibraryDescription() { return QStringLiteral("Splitter Component with resize splits in real time"); }

QStringList progIds() { return {QStringLiteral("LumenoSplitter.LumenoSpt")}; }

QWidget* createControl(const QString& progId, QWidget* parent)
{
    if (progId.compare(QLatin1String("LumenoSplitter.LumenoSpt"), Qt::CaseInsensitive) == 0)
        return new LumenoSpt(parent);
    return nullptr;
}

} // namespace LumenoSplitter
