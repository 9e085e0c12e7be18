#pragma once
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>

#include "windowkit/window_services.h"
#include "db/recordset.h"
#include "journal/journal_filter.h"
#include "journal/journal_query.h"
#include "ui/gui/browse_list.h"

class QLabel;
class QPushButton;
class QSplitter;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orv {

class ListReader;
class ChildGridLink;
class Context;
class DataGrid;
class GridNavigator;
class PropertyGrid;
struct CellStyle;

// What the journal reaches of the program around it beyond the main window's shell: the
// report run, the program's end and the editors of other documents. The program's sees them
// through the window registry; tests may give a fake.
class JournalSurroundings {
public:
    virtual ~JournalSurroundings() = default;
    // Prints a report (the kitchen's transfer queries); whether it went to the printer (when
    // not, the printing has said why, and nothing is stamped).
    virtual bool printReport(const ReportRequest& request) = 0;
    // Whether the program is ending: a close then unloads the window instead of hiding it.
    virtual bool programEnding() = 0;
    // Told the documents the user chose to delete, once the deletion is over: the editors
    // still showing one that is gone close.
    virtual void documentsDeleted(const QList<int>& documents) = 0;
};

// The document journal, "nakl_list": the documents of every type for a period, narrowed to
// kinds of documents in the filter grid and to a department or department group in the tree,
// limited to the departments the user has rights at. The list is read off the window's thread
// with its progress in the status bar, the newest query winning; the grid keeps the rows it
// shows until the new ones are there. Rows are coloured by type, unapproved documents bold and
// check points italic; the footer carries the totals and the average check. A row drops down
// the payments bound to its document. Closing the window (or Escape) only hides it; the sort
// and the pane's state are stored when the program ends.
class JournalWindow : public QWidget {
    Q_OBJECT
public:
    static const QString kName;

    // The context menus are made and commands run through `shell`.
    JournalWindow(Context& ctx, WindowShell& shell, JournalSurroundings& surroundings, QWidget* parent = nullptr);
    // The unload at the program's end (when it did not happen at the close).
    ~JournalWindow() override;

    // Presets the kinds by the view command that opened the journal (0 for none), the period by
    // the business date and view_period (not before StartDocumentView), and loads tree, filter
    // grid and list.
    void LoadData(int view = 0);
    // Reads the list for the filter, the department or group and the user's rights.
    void Requery();
    // Rebuilds the department tree and selects the current department's (or group's) node.
    void FillPointTree();
    // Rebuilds the filter grid from the filter.
    bool CreatePG();
    // Deletes the selected documents (the current one when none is selected).
    void btnDelete_Click();
    // The activation: the tree's department becomes the current one, and the list is read again
    // unless it was just loaded or the workstation keeps lists until refreshed by hand.
    void Form_Activate();
    void Form_Deactivate();
    // The kitchen's step at the end of every read: prints the new transfer queries for receipt
    // when the journal is the active window in kitchen mode; keeps the ten-second refresh
    // going in kitchen mode, until a cycle fails or a print does not go out.
    void PrintTransferQuery();
    // Collects the window's captions as words to translate (administrators only).
    void Command1_Click();
    // The close by the user or a command: the window lets its rows go and hides.
    void hideWindow();
    // The unload with the program: stores the sort, the pane's state and the layout. Once.
    void unload();

    JournalFilter& filter() { return m_filter; }
    const JournalFilter& filter() const { return m_filter; }
    // Whether a read is under way; waits for the reads' threads to end.
    bool isFetching() const;
    void waitForFetches();
    int documentCount() const { return m_documentCount; }
    // The statement of the newest read; none before the first.
    const std::optional<JournalQuery>& lastQuery() const { return m_query; }

    // The chosen documents in selection order (the current one when none is selected).
    QList<int> chosenDocuments();
    // The document shown in a row of the list; 0 for none.
    int documentAt(int row) const;
    // The document the journal makes current: the payment opened from a row's payments, else
    // the current row's; 0 for an empty list. Its type as the row shows it (0 for a payment).
    int currentDocument() const;
    int currentDocumentType() const;
    std::optional<QDateTime> currentApprovalDate() const;
    // The selected documents as the copy command takes them, while the list has the focus.
    std::optional<QString> clipboardCopyText();

    DataGrid* list() const { return m_grid; }
    DataGrid* bundleGrid() const { return m_bundle; }
    ChildGridLink* payments() const { return m_link; }
    QTreeWidget* pointTree() const { return m_tree; }
    PropertyGrid* filterGrid() const { return m_pg; }
    QSplitter* paneSplitter() const { return m_paneSplitter; }
    QWidget* pane() const { return m_pane; }
    bool paneHidden() const { return m_paneHidden; }
    void setPaneHidden(bool hidden);
    QPushButton* collectWordsButton() const { return m_collect; }
    QLabel* failureNote() const { return m_failureNote; }
    QTimer* kitchenTimer() const { return m_kitchen; }
    GridNavigator* navigator() const { return m_navigator; }
    Recordset* rows() const { return m_rows.get(); }
    Recordset* paymentRows() const { return m_payments.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildPane();
    void buildList();
    void buildColumns();
    void styleRow(int row, CellStyle& style) const;
    void styleCell(int row, int column, CellStyle& style) const;
    void pgValueChanged(const QString& id, const QVariant& value);
    void nodeClicked(QTreeWidgetItem* node);
    void fetchComplete(RecordsetPtr rows);
    void fetchFailed(std::exception_ptr failure);
    // The field and direction the list is sorted by; none when its column shows no plain field.
    std::optional<std::pair<QString, bool>> sortedBy() const;
    // The first screen of a read, in the order the list is sorted by, shown while the rest is read.
    std::optional<JournalQuery> firstScreenQuery(const JournalQuery& query) const;
    void firstScreenRead(RecordsetPtr rows);
    void showTotals();
    void rowColChange();
    void doubleClicked();
    void gridKeyUp(int key);
    void openPayments(int row, bool& cancel);
    void closePayments();
    void openPayment();
    void showContextMenu(const QPoint& position);
    void releaseRows();
    bool isActiveForm() const;
    void menuUpdate();

    Context& m_ctx;
    WindowShell& m_shell;
    JournalSurroundings& m_surroundings;
    JournalFilter m_filter;
    int m_payment = 0;   // the payment opened from the payments of a row, while they show
    std::optional<JournalQuery> m_query;

    QWidget* m_pane = nullptr;
    // The pane and the client area side by side; the pane's width before it was folded.
    QSplitter* m_sides = nullptr;
    int m_paneWidth = 0;
    QToolButton* m_collapse = nullptr;
    QWidget* m_paneBody = nullptr;
    QLabel* m_paneTitle = nullptr;
    QSplitter* m_paneSplitter = nullptr;
    QTreeWidget* m_tree = nullptr;
    PropertyGrid* m_pg = nullptr;
    QPushButton* m_collect = nullptr;
    DataGrid* m_grid = nullptr;
    QWidget* m_frame = nullptr;
    QLabel* m_failureNote = nullptr;
    DataGrid* m_bundle = nullptr;
    ChildGridLink* m_link = nullptr;
    GridNavigator* m_navigator = nullptr;
    ListReader* m_reader = nullptr;
    QTimer* m_kitchen = nullptr;

    RecordsetPtr m_rows;
    RecordsetPtr m_rst;
    RecordsetPtr m_payments;
    RecordsetPtr m_paymentsRst;
    int m_documentCount = 0;
    bool m_firstScreenShown = false;
    bool m_skipActivateRefresh = true;
    bool m_active = false;
    bool m_paneHidden = false;
    bool m_layoutLoaded = false;
    bool m_unloaded = false;
};

} // namespace orv
