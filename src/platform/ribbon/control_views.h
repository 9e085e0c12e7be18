#pragma once

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

namespace orv::ribbon {

class RibbonControl;

// Where a control is shown; it decides the size of a button-like control.
enum class ViewPlace {
    GroupLarge,   // a large control of a ribbon group
    GroupSmall,   // a small control of a ribbon group (a row of its own)
    GroupCompact, // a control in a compact row of a group in grouped layout
    Toolbar,      // the quick-access bar and the tab row
};

// Makes the widget that shows a control on the ribbon. Every view carries the control in
// its "ribbonControl" property and shows its tooltip.
QWidget* createControlView(RibbonControl* control, ViewPlace place, QWidget* parent);
// The widget of a combo box, edit box, label or gallery inside a menu.
QWidget* createMenuView(RibbonControl* control, QWidget* parent);
// The control a view widget shows (null for other widgets).
RibbonControl* controlOfView(const QWidget* widget);

// An edit box: its caption beside the box. Enter delivers the id.
class EditView : public QWidget {
    Q_OBJECT
public:
    EditView(RibbonControl* control, QWidget* parent);
    QLineEdit* editor() const { return m_edit; }

private:
    QPointer<RibbonControl> m_control;
    QLabel* m_label;
    QLineEdit* m_edit;
};

// A combo box: its caption beside the box. Choosing an item or Enter delivers the id.
class ComboView : public QWidget {
    Q_OBJECT
public:
    ComboView(RibbonControl* control, QWidget* parent);
    QComboBox* combo() const { return m_combo; }

private:
    void syncFromControl();

    QPointer<RibbonControl> m_control;
    QLabel* m_label;
    QComboBox* m_combo;
    bool m_syncing = false;
};

// A custom control: shows a window it borrows from its owner for as long as it lives.
class CustomView : public QWidget {
    Q_OBJECT
public:
    CustomView(RibbonControl* control, QWidget* parent);
    ~CustomView() override;
    // Gives the borrowed window back to its own parent.
    void release();

private:
    QPointer<RibbonControl> m_control;
    QPointer<QWidget> m_hosted;
    QPointer<QWidget> m_home;
};

} // namespace orv::ribbon
