#include "platform/grid/grid_delegate.h"

#include "db/recordset.h"
#include "db/recordset_model.h"
#include "orvfield/number_format.h"
#include "platform/grid/data_drop_down.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/editor_button.h"
#include "platform/grid/grid_model.h"
#include "platform/grid/typed_value.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace orv {

namespace {

constexpr int kTextMargin = 3;

} // namespace

GridDelegate::GridDelegate(DataGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

QColor GridDelegate::dividerColor(const DataGrid& grid, int style, const QColor& custom)
{
    switch (DividerStyle(style)) {
    case DividerStyle::None: return {};
    case DividerStyle::BlackLine: return Qt::black;
    case DividerStyle::DarkGrayLine: return Qt::darkGray;
    case DividerStyle::LightGrayLine: return QColor(0xd4, 0xd4, 0xd4);
    case DividerStyle::CustomColor: return custom.isValid() ? custom : grid.palette().color(QPalette::Highlight);
    default: return grid.palette().color(QPalette::Mid);
    }
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int row = index.row();
    const int col = index.column();
    const CellStyle style = m_grid.cellStyle(row, col);
    const bool current = m_grid.currentIndex().isValid() && m_grid.currentIndex().row() == row;
    const bool rowMarked = m_grid.isSelected(row) ||
                           (current && !m_grid.isEditorGrid() && m_grid.marqueeStyle() == MarqueeStyle::HighlightRow);
    const bool cellMarked = current && m_grid.currentIndex().column() == col && m_grid.marqueeStyle() == MarqueeStyle::HighlightCell;

    painter->save();
    QColor back = style.backColor.isValid() ? style.backColor : option.palette.color(QPalette::Base);
    QColor fore = style.foreColor.isValid() ? style.foreColor : option.palette.color(QPalette::Text);
    if (rowMarked || cellMarked) {
        back = option.palette.color(QPalette::Highlight);
        fore = option.palette.color(QPalette::HighlightedText);
    }
    painter->fillRect(option.rect, back);

    const QVariant check = index.data(Qt::CheckStateRole);
    if (check.isValid()) {
        QStyleOptionButton box;
        box.rect = QApplication::style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, &m_grid);
        box.rect.moveCenter(option.rect.center());
        box.state = QStyle::State_Enabled | (check.toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, &m_grid);
    } else {
        painter->setFont(rowMarked ? m_grid.selectedFont() : style.font);
        painter->setPen(fore);
        const Qt::Alignment align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRect area = option.rect.adjusted(kTextMargin, 0, -kTextMargin, 0);
        painter->drawText(area, int(align), painter->fontMetrics().elidedText(text, Qt::ElideRight, area.width()));
    }

    // The current cell of an editor grid, framed.
    if (current && m_grid.currentIndex().column() == col && m_grid.isEditorGrid()) {
        painter->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
        painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
    }
    // The current cell's "..." button, until its editor opens with a button of its own.
    const QRect button = m_grid.cellButtonRect(index);
    if (!button.isEmpty()) {
        QStyleOptionButton face;
        face.initFrom(&m_grid);
        face.rect = button;
        face.text = QStringLiteral("...");
        face.state |= QStyle::State_Raised;
        m_grid.style()->drawControl(QStyle::CE_PushButton, &face, painter, &m_grid);
    }
    const GridColumn* column = m_grid.column(col);
    const QColor right = dividerColor(m_grid, int(column->dividerStyle()), column->dividerColor());
    if (right.isValid()) {
        painter->setPen(right);
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    }
    const QColor bottom = dividerColor(m_grid, int(m_grid.rowDividerStyle()), m_grid.rowDividerColor());
    if (bottom.isValid()) {
        painter->setPen(bottom);
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    }
    painter->restore();
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("qt_grid_editor"));
    editor->setFrame(false);
    editor->setFont(m_grid.selectedFont());
    const Qt::Alignment align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
    editor->setAlignment(align & Qt::AlignHorizontal_Mask);
    if (DataDropDown* list = m_grid.column(index.column())->dropDown()) {
        QAction* open = editor->addAction(m_grid.style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
        connect(open, &QAction::triggered, list, [list, editor] { list->dropFor(editor); });
        editor->setProperty("orvDropDown", QVariant::fromValue(static_cast<QObject*>(list)));
    }
    if (m_grid.column(index.column())->editorButton()) {
        auto* button = new EditorButton(*editor, editor);
        const int column = index.column();
        DataGrid* grid = &m_grid;
        connect(button, &EditorButton::clicked, grid, [grid, column] { emit grid->editorButtonClicked(column); });
    }
    m_grid.editorOpened(editor, index);
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        return;
    const QVariant v = index.data(Qt::EditRole);
    QString text;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        text = number_format::plainText(v.toDouble(), m_grid.locale());
    else if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        text = index.data(Qt::DisplayRole).toString();
    else
        text = v.toString();
    const QSignalBlocker quiet(line);
    line->setText(text);
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        return;
    const TypedValue value = m_grid.typedValue(index.column(), line->text());
    // A refused text never reaches the row (the grid keeps the cell in editing and says why).
    if (value.refused())
        return;
    const QVariant old = index.data(Qt::EditRole);
    const QVariant& typed = value.value;
    // An untouched cell is not written (its shown text may differ from its stored value).
    if (old.toString() == typed.toString() && old.isNull() == typed.isNull())
        return;
    model->setData(index, typed, Qt::EditRole);
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* list = qobject_cast<DataDropDown*>(object->property("orvDropDown").value<QObject*>());
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Enter || key->key() == Qt::Key_Return)
            m_enterPressed = true;
        if (list && (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier)))) {
            list->dropFor(qobject_cast<QLineEdit*>(object));
            return true;
        }
    }
    // The editor stays open while its drop-down list has the focus, and while the user is told
    // why its text was refused.
    if (event->type() == QEvent::FocusOut && ((list && list->isVisible()) || m_grid.m_reportingRefusal))
        return false;
    // The focus leaves because the grid's window goes: the cell is closed, its text not taken.
    if (event->type() == QEvent::FocusOut && m_grid.windowGoing()) {
        if (auto* editor = qobject_cast<QWidget*>(object))
            emit closeEditor(editor, NoHint);
        return false;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

bool GridDelegate::takeEnterPressed()
{
    const bool was = m_enterPressed;
    m_enterPressed = false;
    return was;
}

} // namespace orv
