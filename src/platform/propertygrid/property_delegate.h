/*
 * Serves the editing of one grid's values through Qt's delegate hooks: the view asks for an
 * editor, has it filled from the index and later read back into the model, and the event filter
 * sees watched events first.
 */
#pragma once
#include <QStyledItemDelegate>

namespace orv {

class PropertyGrid;

// The in-place editors of a property grid's value column, one per item kind.
class PropertyDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit PropertyDelegate(PropertyGrid& grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QWidget* createValueEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    // Held by reference and not owned, so the grid has to outlive the delegate.
    PropertyGrid& m_grid;
};

} // namespace orv
