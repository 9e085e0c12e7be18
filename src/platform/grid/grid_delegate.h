#pragma once
#include <QStyledItemDelegate>

namespace orv {

class DataGrid;

// Paints a data grid's cells (style callbacks, alternating rows, the marquee, row and column
// dividers) and gives them a text editor whose every keystroke raises the grid's change.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(DataGrid& grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // The colour of a divider line.
    static QColor dividerColor(const DataGrid& grid, int style, const QColor& custom);
    // Whether Enter closed the last editor.
    bool takeEnterPressed();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    DataGrid& m_grid;
    bool m_enterPressed = false;
};

} // namespace orv
