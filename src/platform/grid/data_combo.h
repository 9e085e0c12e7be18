#pragma once
#include <QVariant>
#include <QWidget>

#include "db/recordset.h"

class QLineEdit;
class QToolButton;

namespace orv {

class DataDropDown;
class DataGrid;

// A combo box over a recordset: its list is a grid with columns; the text box shows the list
// field of the chosen row, and BoundText is the row's bound column.
class DataCombo : public QWidget {
    Q_OBJECT
public:
    explicit DataCombo(QWidget* parent = nullptr);

    DataGrid* grid() const;
    DataDropDown* dropDown() const { return m_list; }
    void setRowSource(Recordset* recordset);
    Recordset* rowSource() const;

    QString listField() const;
    void setListField(const QString& field);
    QString boundColumn() const { return m_boundColumn; }
    void setBoundColumn(const QString& field) { m_boundColumn = field; }

    // The bound column's value of the chosen row ("" when none is chosen); setting it chooses
    // the row that holds it, or none.
    QString boundText() const;
    void setBoundText(const QString& value);
    QString text() const;
    // The chosen row of the list, -1 for none.
    int chosenRow() const { return m_row; }
    QFont editFont() const;
    void setEditFont(const QFont& font);

    // Opens the list.
    void showList();

signals:
    void boundTextChanged(const QString& boundText);

private:
    void chooseRow(int row);

    QLineEdit* m_edit = nullptr;
    QToolButton* m_button = nullptr;
    DataDropDown* m_list = nullptr;
    QString m_boundColumn;
    int m_row = -1;
};

} // namespace orv
