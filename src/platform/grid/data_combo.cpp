/*
 * Shows the chosen row of a drop-down list in a read-only text box, so the user changes it only by
 * picking from the list. A pick and setBoundText both end in chooseRow, which stores the row
 * number, refreshes the text and reports a changed bound value. The bound value is not stored: it
 * is read from the list grid by row number each time, from the list field when no bound column is
 * set.
 */
#include "platform/grid/data_combo.h"

#include "platform/grid/data_drop_down.h"
#include "platform/grid/data_grid.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace orv {

DataCombo::DataCombo(QWidget* parent) : QWidget(parent)
{
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("qt_combo_text"));
    m_edit->setReadOnly(true);
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("qt_combo_button"));
    m_button->setArrowType(Qt::DownArrow);
    m_list = new DataDropDown(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
    setFocusProxy(m_edit);
    connect(m_button, &QToolButton::clicked, this, &DataCombo::showList);
    connect(m_list, &DataDropDown::rowChosen, this, [this](int row, const QVariant&) { chooseRow(row); });
}

DataGrid* DataCombo::grid() const
{
    return m_list->grid();
}

void DataCombo::setRowSource(Recordset* recordset)
{
    m_list->setDataSource(recordset);
    // A row number means nothing in another recordset, so the choice is dropped, without
    // boundTextChanged.
    m_row = -1;
    m_edit->clear();
}

Recordset* DataCombo::rowSource() const
{
    return m_list->dataSource();
}

QString DataCombo::listField() const
{
    return m_list->listField();
}

void DataCombo::setListField(const QString& field)
{
    m_list->setListField(field);
}

QString DataCombo::boundText() const
{
    return m_row < 0 ? QString() : grid()->fieldValue(m_row, m_boundColumn.isEmpty() ? listField() : m_boundColumn).toString();
}

// The first of several matching rows wins; with no match rowOf gives -1 and the box is emptied.
void DataCombo::setBoundText(const QString& value)
{
    chooseRow(m_list->rowOf(m_boundColumn.isEmpty() ? listField() : m_boundColumn, value));
}

QString DataCombo::text() const
{
    return m_edit->text();
}

QFont DataCombo::editFont() const
{
    return m_edit->font();
}

void DataCombo::setEditFont(const QFont& font)
{
    m_edit->setFont(font);
}

void DataCombo::showList()
{
    m_list->dropFor(nullptr, this);
    // dropFor got no editor text to match, so the chosen row is made current afterwards.
    if (m_row >= 0)
        grid()->setRow(m_row);
}

void DataCombo::chooseRow(int row)
{
    // Read before m_row changes, since boundText() depends on it.
    const QString before = boundText();
    m_row = row;
    m_edit->setText(row < 0 ? QString() : grid()->fieldValue(row, listField()).toString());
    if (boundText() != before)
        emit boundTextChanged(boundText());
}

} // namespace orv
