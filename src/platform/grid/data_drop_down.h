#pragma once
#include <QFrame>
#include <QPointer>
#include <QVariant>

#include "db/recordset.h"

class QLineEdit;

namespace orv {

class DataGrid;

// A drop-down list for a grid column's cell editor (or a data combo): a list grid over its own
// recordset in a pop-up window. It opens on the row whose list field matches the edited text;
// choosing a row puts the row's data field (the list field when none is set) into the editor.
class DataDropDown : public QFrame {
    Q_OBJECT
public:
    explicit DataDropDown(QWidget* parent = nullptr);

    // The list: its columns and look are a grid's.
    DataGrid* grid() const { return m_grid; }
    void setDataSource(Recordset* recordset);
    Recordset* dataSource() const;

    // The field matched with the edited text and shown for a row.
    QString listField() const { return m_listField; }
    void setListField(const QString& field) { m_listField = field; }
    // The field whose value a chosen row gives.
    QString dataField() const { return m_dataField.isEmpty() ? m_listField : m_dataField; }
    void setDataField(const QString& field) { m_dataField = field; }

    // The row whose field holds the value (letter case ignored for texts), -1 when none.
    int rowOf(const QString& field, const QVariant& value) const;
    // Opens under the anchor (the editor when none) on the row that matches the editor's text;
    // a chosen row's value is written into the editor.
    void dropFor(QLineEdit* editor, QWidget* anchor = nullptr);
    // Chooses the row as the user would.
    void choose(int row);

signals:
    // Before the list opens: whoever owns it may fill it anew for the edited row.
    void aboutToDrop();
    void rowChosen(int row, const QVariant& value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DataGrid* m_grid = nullptr;
    QString m_listField;
    QString m_dataField;
    QPointer<QLineEdit> m_target;
};

} // namespace orv
