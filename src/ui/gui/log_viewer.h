#pragma once
#include <QStringList>
#include <QWidget>
#include <exception>

#include "windowkit/program_window.h"
#include "db/recordset.h"

class QDateEdit;
class QLabel;

namespace orv {

class BackgroundFetch;
class Context;
class DataGrid;
class DateViewer;
class GridNavigator;

// The audit journal of the workstation, a period at a time: every row stored from midnight at
// the start of the first day up to and including midnight at the end of the last, read without
// holding up the window while the status bar tells how many rows have come of how many.
// Approvals and roll-backs of documents stand out in bold blue. Closing the window hides it;
// the next show starts again from the default period.
class LogViewer : public QWidget, public LoadsData {
    Q_OBJECT
public:
    // `journal` is the connection string of the journal database; empty: the workstation's.
    explicit LogViewer(Context& ctx, QWidget* parent = nullptr, const QString& journal = QString());
    ~LogViewer() override;

    // Sets the default period and reads it.
    void LoadData() override;
    // Reads the period the pickers show. Only the newest read updates the grid and the
    // progress; the grid keeps the rows it has until then.
    void Requery();
    // Whether a read is under way.
    bool isFetching() const;
    // Waits for the reads under way to end (the window's events still to be delivered).
    void waitForFetches();

    // The data fields of the grid's columns, in their order.
    static QStringList columnFields();
    // The operation names shown bold and blue (exact letter case).
    static bool isPostingOperation(const QVariant& name);

    DataGrid* logList() const { return m_grid; }
    QDateEdit* startDate() const { return m_start; }
    QDateEdit* endDate() const { return m_end; }
    QWidget* barFrame() const { return m_frame; }
    GridNavigator* navigator() const { return m_navigator; }
    Recordset* rows() const { return m_rows.get(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void buildColumns();
    void fetchProgress(int fetched);
    void fetchComplete(RecordsetPtr rows);
    void fetchFailed(std::exception_ptr failure);
    void layoutToSize();
    void activated();
    void unload();
    void storeState();

    Context& m_ctx;
    QString m_journal;
    QLabel* m_startLabel = nullptr;
    QLabel* m_endLabel = nullptr;
    QDateEdit* m_start = nullptr;
    QDateEdit* m_end = nullptr;
    DataGrid* m_grid = nullptr;
    QWidget* m_frame = nullptr;
    DateViewer* m_period = nullptr;
    GridNavigator* m_navigator = nullptr;
    RecordsetPtr m_rows;
    RecordsetPtr m_styleCopy;
    BackgroundFetch* m_fetch = nullptr;
    int m_allRecords = 0;
    int m_previousWidth = 0;
    int m_previousHeight = 0;
    bool m_skipNextResize = true;
    bool m_layoutLoaded = false;
    bool m_unloaded = false;
};

} // namespace orv
