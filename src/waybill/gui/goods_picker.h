#pragma once
#include <QString>
#include <functional>

namespace orv {

class Context;

// The goods picker a lines pane opens for its window: the stock picker "ReestrSelector" of the
// outgoing waybill, the goods picker "TovarSelector" of the incoming one. The key typed into the
// goods-name cell waits here for the picker, which starts its name filter with it and sets it
// back to 0 when it closes. The picker adds the lines itself, through the pane's line fill.
class GoodsPicker {
public:
    // Shows the picker window of that name modally (through the window registry); none: the
    // picker is not available yet.
    using Show = std::function<void(const QString& pickerName)>;

    explicit GoodsPicker(QString pickerName) : m_name(std::move(pickerName)) {}

    const QString& name() const { return m_name; }
    void setShow(Show show) { m_show = std::move(show); }

    // The character code that started an edit of the goods-name cell; 0 when none.
    int newTovarKey() const { return m_newTovarKey; }
    void setNewTovarKey(int key) { m_newTovarKey = key; }

    // Opens the picker modally, or says it is not available yet.
    void open(Context& ctx);

private:
    QString m_name;
    Show m_show;
    int m_newTovarKey = 0;
};

} // namespace orv
