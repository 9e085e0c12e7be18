#pragma once
#include <QDialog>

class QComboBox;
class QDateEdit;

namespace orv {

class Context;
class DateViewer;
class FlexGrid;

// "FinResult": the financial result of a period as a table of the firm's active and passive
// items at the end of the first day and of the last, and their change, with a total per side
// and a grand total (blue on white); in the local currency or in USD. A modal window over the
// main window; a change of either date or of the currency figures it anew.
class FinResultWindow : public QDialog {
    Q_OBJECT
public:
    static const QString kName;
    // Columns of the table.
    enum Column { SideColumn = 1, ItemColumn = 2, StartColumn = 3, EndColumn = 4, ResultColumn = 5 };

    explicit FinResultWindow(Context& ctx, QWidget* parent = nullptr);
    ~FinResultWindow() override;

    // Figures the table for the shown period and currency.
    void DateViewer_PeriodChanged();

    FlexGrid* grid() const { return m_grid; }
    QComboBox* currency() const { return m_currency; }
    // Sets both dates as the user would, figuring once.
    void setPeriod(const QDate& start, const QDate& end);

protected:
    void done(int result) override;

private:
    Context& m_ctx;
    FlexGrid* m_grid = nullptr;
    QDateEdit* m_start = nullptr;
    QDateEdit* m_end = nullptr;
    QComboBox* m_currency = nullptr;
    DateViewer* m_period = nullptr;
    bool m_unloaded = false;
};

} // namespace orv
