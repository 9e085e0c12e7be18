#pragma once
#include <QString>

#include "ui/gui/list_picker.h"
#include "windowkit/gui/window_shell.h"

class QCheckBox;

namespace orv {

class GoodsSelectorTarget;
struct SelectorList;

// The stock picker "ReestrSelector": the batches of the current department, narrowed by a
// category of its tree and a name or article the user types (bound, its wildcards matching
// themselves), read off the window's thread with progress in the status bar. Apply turns the
// selected batches into lines of the document window that opened it (its target), the first
// into the line the user was on unless that line holds the batch already; an approved document
// takes nothing and the picker stays open. Opened from a line holding a batch, the filter shows
// its goods name and the list that batch; opened by a key typed into the goods-name cell, the
// filter starts with that key.
class ReestrSelector : public ListPicker {
    Q_OBJECT
public:
    static const QString kName;

    // `target` is the window served (none: Apply only closes); it must outlive the picker.
    ReestrSelector(Context& ctx, GoodsSelectorTarget* target, WindowShell& shell = detachedShell(), QWidget* parent = nullptr);
    ~ReestrSelector() override;

    void btnCancel_Click() override;

    QCheckBox* zeroBalance() const { return m_noNull; }
    // The tip the list shows over a cell; "" for none.
    QString cellTip(int row, int column) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openList() override;
    int openedOn() const override;
    ListRead listRead() override;
    bool applyChosen() override;
    void closing() override;
    SelectorList selectorList() const;

    GoodsSelectorTarget* m_target;
    QCheckBox* m_noNull = nullptr;
};

} // namespace orv
