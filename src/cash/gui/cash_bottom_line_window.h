#pragma once
#include <QWidget>

#include "ui/gui/child_activation.h"
#include "db/recordset.h"

class QDateEdit;

namespace orv {

class Context;
class DataGrid;
class DateViewer;

// "CashBottomLine": the cash of every department the user has a rights row for over a period
// (cash bottom line figures), read-only, with the all-departments totals in the footers. It
// figures anew when either date changes, at every activation but the first unless the
// workstation refreshes lists by hand, and on the Refresh command.
class CashBottomLineWindow : public QWidget {
    Q_OBJECT
public:
    static const QString kName;

    explicit CashBottomLineWindow(Context& ctx, QWidget* parent = nullptr);
    ~CashBottomLineWindow() override;

    void LoadData();
    void Form_Activate();

    DataGrid* grid() const { return m_grid; }
    QDateEdit* startDate() const { return m_start; }
    QDateEdit* endDate() const { return m_end; }
    // Sets both dates as the user would, figuring once.
    void setPeriod(const QDate& start, const QDate& end);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void unload();

    Context& m_ctx;
    DataGrid* m_grid = nullptr;
    QDateEdit* m_start = nullptr;
    QDateEdit* m_end = nullptr;
    DateViewer* m_period = nullptr;
    RecordsetPtr m_rows;
    ChildActivation m_activation;
    bool m_firstActivation = true;
    bool m_unloaded = false;
};

} // namespace orv
