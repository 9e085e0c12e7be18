#pragma once
#include <QObject>
#include <QPointer>
#include <QSize>

class QFrame;
class QLabel;

namespace orv {

class DataGrid;

// A child grid of a data grid: every row of the parent carries an expand mark at its left; a
// click on it (or open()) drops the child grid down under that row in a pop-up, and a second
// click, Escape or a click anywhere else closes it again. The parent's row becomes its current
// row first. The pop-up shows the child grid's caption (its window title) above it when it has
// one. The owner fills the child on childOpening (which may refuse the row) and hears
// childClosed once for every opening. The child grid is an ordinary data grid, so it may have a
// child grid of its own, dropping down over it in turn.
class ChildGridLink : public QObject {
    Q_OBJECT
public:
    // The child grid moves into the link's pop-up; both grids stay the caller's.
    ChildGridLink(DataGrid& parent, DataGrid& child);
    ~ChildGridLink() override;

    DataGrid* parentGrid() const;
    DataGrid* childGrid() const;

    // The size the pop-up's content (caption and child grid) drops down with. Unless set to a
    // fixed size it is a share of the parent, worked out from the parent as it is laid out
    // when the child opens: a window may set its link up before it is shown.
    QSize childSize() const;
    void setChildSize(const QSize& size);
    // The share: the parent's width less `narrower` pixels (the whole width when the parent is
    // no wider) and its height divided by `heightDivisor`, never so low that fewer than a few
    // rows show. Until set, the whole of the parent.
    void setChildShare(int narrower, int heightDivisor);

    bool isOpen() const;
    // The parent's row the child hangs under; -1 when closed.
    int openRow() const { return isOpen() ? m_openRow : -1; }
    // Opens the child under the row, closing it first when it hangs under another; false when
    // the row is no record or childOpening refused it.
    bool open(int row);
    void close();
    void toggle(int row);

signals:
    void childOpening(int row, bool& cancel);
    void childClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeUnder(int row);
    void showCaption();
    void closed();

    QPointer<DataGrid> m_parent;
    QPointer<DataGrid> m_child;
    QPointer<QFrame> m_popup;
    QPointer<QLabel> m_caption;
    QSize m_fixed;
    int m_narrower = 0;
    int m_heightDivisor = 1;
    int m_openRow = -1;
    bool m_open = false;
};

} // namespace orv
