#pragma once
#include <QString>
#include <functional>
#include <optional>

namespace orv {

class Context;
class GoodsSelectorTarget;

// The goods picker a lines pane opens for its window: the stock picker "ReestrSelector" of the
// outgoing waybill, the goods picker "TovarSelector" of the incoming one. The key typed into the
// goods-name cell waits here for the picker, which starts its name filter with it and sets it
// back to 0 when it closes. The picker adds the lines itself, through the pane's line fill (the
// target the pane names here). When the user asks the picker for a new goods item instead, the
// request waits here until the picker has closed and then goes to the window.
class GoodsPicker {
public:
    // Shows the picker window of that name modally (through the window registry); none: the
    // picker is not available yet.
    using Show = std::function<void(const QString& pickerName)>;
    // Makes a new goods item of that name (the New Goods command).
    using NewGoods = std::function<void(const QString& name)>;

    explicit GoodsPicker(QString pickerName) : m_name(std::move(pickerName)) {}

    const QString& name() const { return m_name; }
    // A window whose documents take goods from either picker (the production act) names the
    // one of the document it shows.
    void setName(const QString& pickerName) { m_name = pickerName; }
    void setShow(Show show) { m_show = std::move(show); }
    void setNewGoods(NewGoods newGoods) { m_newGoods = std::move(newGoods); }

    // The character code that started an edit of the goods-name cell; 0 when none.
    int newTovarKey() const { return m_newTovarKey; }
    void setNewTovarKey(int key) { m_newTovarKey = key; }

    // What the picker writes its goods into; none for a picker that writes nothing.
    GoodsSelectorTarget* target() const { return m_target; }
    void setTarget(GoodsSelectorTarget* target) { m_target = target; }
    void requestNewGoods(const QString& name) { m_newGoodsName = name; }

    // Opens the picker modally, or says it is not available yet; then makes the new goods item
    // the picker asked for.
    void open(Context& ctx);

private:
    QString m_name;
    Show m_show;
    NewGoods m_newGoods;
    GoodsSelectorTarget* m_target = nullptr;
    std::optional<QString> m_newGoodsName;
    int m_newTovarKey = 0;
};

} // namespace orv
