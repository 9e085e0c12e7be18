#pragma once
#include <QList>
#include <QString>
#include <optional>

class LumenoSpt;
class QWidget;

namespace orv {

// A live splitter as a window was designed with it: its name, its size, the orientation and,
// when the design saved one, the size of pane 1 (lengths in twips). Without a saved size pane 1
// takes the control's own default, a third of the designed width.
struct SplitterDesign {
    QString name;
    double width = 0;
    double height = 0;
    std::optional<float> firstSplitSize;
    bool stacked = false;
};

// Places the splitter control of the control library on `parent` and puts `panes` inside it:
// the first fills pane 1, every other one pane 2. The splitter then loads its design as the
// control loads its saved state, so each opening of the window starts from the design, and
// keeps pane 1 within its limits whenever it is laid out again.
LumenoSpt* placeLiveSplitter(QWidget* parent, const SplitterDesign& design, const QList<QWidget*>& panes);

} // namespace orv
