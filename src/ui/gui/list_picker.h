#pragma once
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <exception>

#include "db/recordset.h"
#include "ui/gui/heading_sort.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;

namespace orv {

class Context;
class DataGrid;
class ListReader;
class WindowShell;

// A button of a picker: no default button, so Enter does what the picker says it does.
QPushButton* pickerButton(QWidget* parent, const char* name, const char* caption, bool bold = false);

// Enter in the list moves the keyboard to Apply, and Enter there presses it. The buttons are no
// default buttons, so Enter in the name filter only applies the filter.
void enterLeadsToApply(QWidget* list, QPushButton* apply);

// The row every picker opens with: "Filter by Name", the line typed into, Apply Filter and Show
// All; the picker adds its own controls after them.
struct NameFilterRow {
    QHBoxLayout* row = nullptr;
    QLabel* label = nullptr;
    QLineEdit* filter = nullptr;
    QPushButton* applyFilter = nullptr;
    QPushButton* showAll = nullptr;
};
NameFilterRow addNameFilterRow(QWidget* dialog, QVBoxLayout* layout);

// A modal picker over a list narrowed by a tree and a name filter: the filter row over the tree
// and the list side by side, Apply and Cancel under them. The list is read off the window's
// thread, the newest read winning, with its progress in the status bar; the rows of an earlier
// read go as a new one starts, so Apply never takes what the user no longer sees. The headings
// sort it, the column kept for the next opening (always starting ascending). Enter in the list
// goes to Apply and Enter there presses it; Apply Filter hands the keyboard to the list with its
// current row chosen. Opened by a key typed into the opener, the filter starts with that key and
// the next key goes after it. A right-click on the list opens its menu of the columns to show
// or hide. The layout and the sort column are stored once, however the
// picker closes, and the keyboard goes back to where the user typed when it opened.
class ListPicker : public QDialog {
    Q_OBJECT
public:
    // What makes a picker itself; sizes in twips.
    struct Design {
        QString formName;
        QString title;
        QString treeName;
        QString gridName;
        // The field the list is found again on at its first read, and the working state's
        // number it holds when the picker opens.
        QString keyField;
        int width = 0;
        int height = 0;
        int treeWidth = 0;
        int listWidth = 0;
    };
    // One read of the list: the count, then the rows, on the same bound values.
    struct ListRead {
        QString countSql;
        QString rowsSql;
        QVariantList params;
    };

    ~ListPicker() override;

    // Reads the list for the tree's node and the filter text.
    void DoMySelect();
    void btnApplyFilter_Click();
    void btnShowAll_Click();
    void btnApply_Click();
    virtual void btnCancel_Click() = 0;
    // A click on the heading of the column (also made at load for the stored sort column).
    void headClick(int column);

    // Whether a read of the list is under way; waits for the reads started to end.
    bool isReading() const;
    void waitForReads();

    QTreeWidget* tree() const { return m_tree; }
    QLineEdit* nameFilter() const { return m_filter; }
    DataGrid* list() const { return m_grid; }
    QPushButton* applyButton() const { return m_apply; }
    // The list shown; null until a read has come in.
    Recordset* rows() const { return m_rows.get(); }
    int sortColumn() const { return m_sort.column; }
    // The list's right-click menu "TovarListContext": the columns to show or hide.
    void showColumnsMenu(const QPoint& globalPos);
    bool sortDescending() const { return m_sort.descending; }

public slots:
    void reject() override;

protected:
    // Builds the controls; the picker adds its own, then calls load().
    ListPicker(Context& ctx, Design design, WindowShell& shell, QWidget* parent);

    // The load sequence: translation, the layout, the stored sort column, then openList().
    void load();
    // Shows the typed key in the filter, the cursor after it; nothing is read.
    void startWithTypedKey(int key);
    // Shows the name in the filter, selected, and reads the list for it.
    void startWithName(const QString& name);
    // The picker's end: stored, closed with the result, the keyboard given back.
    void finish(int result);
    // The unload sequence, once: closing(), the read under way dropped, the layout and the sort
    // column stored. A picker calls it from its destructor, while closing() still is its own.
    void unload();

    // The columns made complete once the form's words are translated.
    virtual void finishColumns() {}
    // The tree and what the opener gives the filter.
    virtual void openList() = 0;
    // The number the list stands on at its first read; 0 for none.
    virtual int openedOn() const = 0;
    virtual ListRead listRead() = 0;
    // Hands the chosen rows on; true when the picker closes.
    virtual bool applyChosen() = 0;
    // Said once when the picker goes, before it is stored.
    virtual void closing() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    Context& m_ctx;
    WindowShell& m_shell;
    NameFilterRow m_top;
    QLineEdit* m_filter = nullptr;
    QTreeWidget* m_tree = nullptr;
    DataGrid* m_grid = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_cancel = nullptr;
    RecordsetPtr m_rows;
    // A list was asked for (Apply then tells an unread list from none).
    bool m_requested = false;
    bool m_unloaded = false;

private:
    void fetchComplete(RecordsetPtr rows);
    void fetchFailed(std::exception_ptr failure);
    Design m_design;
    QString m_sortParam;
    ListReader* m_reads = nullptr;
    HeadingSort m_sort;
    bool m_firstFetch = true;
    // Apply Filter moves the focus to the list once it has rows.
    bool m_focusGridAfterRead = false;
    // The control the keyboard was in when the picker opened: it gets the keyboard back.
    QPointer<QWidget> m_opener;
    // The filter starts with the key typed into the opener: its first focus keeps the cursor after it.
    bool m_keepTypedKey = false;
};

} // namespace orv
