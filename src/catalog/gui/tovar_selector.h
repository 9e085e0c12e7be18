#pragma once
#include "windowkit/gui/window_shell.h"
#include "catalog/selector_apply.h"
#include "ui/gui/list_picker.h"

namespace orv {

// The goods item selector "TovarSelector": a modal picker over the goods catalogue for the
// window that opened it (the target). The list is narrowed by the category tree and a name
// filter and shows each item's stock rest at the current department; it is read off the
// window's thread (count first, then the rows; the newest request wins) while the status bar
// counts the rows. Apply hands the selected goods to the target; New Goods Item asks the target
// for a new item named by the filter; Cancel chooses nothing. Every opening starts anew; the
// sort column is kept for the next one, the direction always starts ascending.
class TovarSelector : public ListPicker {
    Q_OBJECT
public:
    // `target` is the window served (none: Apply only closes); it must outlive the selector.
    TovarSelector(Context& ctx, GoodsSelectorTarget* target, WindowShell& shell = detachedShell(), QWidget* parent = nullptr);
    ~TovarSelector() override;

    void btnNewTovar_Click();
    void btnCancel_Click() override;

    QTreeWidget* categoryTree() const { return tree(); }
    DataGrid* goodsGrid() const { return list(); }

private:
    void finishColumns() override;
    void openList() override;
    int openedOn() const override;
    ListRead listRead() override;
    bool applyChosen() override;
    void closing() override;
    SelectorList selectorList() const;

    GoodsSelectorTarget* m_target;
    QPushButton* m_newTovar = nullptr;
};

} // namespace orv
