#pragma once
#include <QWidget>
#include <functional>

#include "db/recordset.h"
#include "reports/report_on_air.h"
#include "platform/ribbon/command_ids.h"
#include "reports/report_variants.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace orv {

class Context;
class DataGrid;
class DateViewer;
class ReportFilterHost;
class ReportFilterPanel;

// The window a user chooses a report in: the visible reports of the list (favourites bold),
// the variant of the interface language, the period, the currency and the paper, and the
// report filter with its saved filters; "Show Report" stores the choice as the report's
// defaults and runs it.
class ReportWizard : public QWidget {
    Q_OBJECT
public:
    using Run = std::function<void(const ReportParams&)>;
    // `filterHost` opens the filter's pickers and menu and outlives the wizard; `command` runs
    // a program command by its number (the variant menu's).
    ReportWizard(Context& ctx, Run run, ReportFilterHost& filterHost, std::function<void(CommandId)> command = {}, QWidget* parent = nullptr);
    ~ReportWizard() override;

    // Fills the report list again from the report list database.
    void reload();
    // Selects the report by number; false when the list does not show it.
    bool selectReport(int number);
    int selectedReport() const;
    void setPeriod(const QDate& start, const QDate& end);
    // The period as a fresh wizard has it: up to the business date, the viewing period long.
    void resetPeriod();
    // The "Show Report" button: message 152 without a report chosen, 536 without the right.
    void showReport();
    // Fills the variant list, the paper and the currency for the selected report.
    void vid_rep_fill();
    // The shown variant, currency and paper become the selected report's defaults.
    void SaveDefaultReport();
    // A variant made the report's default in another window (the viewer's "Show Report"): when
    // the report is the selected one, the drop-down shows that variant, so the next run from
    // here runs it too.
    void defaultStored(int report, int vid);
    // The variant menu of the "..." button.
    void showVariantMenu();

    const QList<ReportVariant>& variants() const { return m_variants; }
    // The variant the drop-down shows; none when it shows none.
    std::optional<ReportVariant> currentVariant() const;
    // The selected report as the list stores it; none before one is chosen.
    const std::optional<ReportListEntry>& currentEntry() const { return m_entry; }
    QComboBox* variantBox() const { return m_variant; }
    QComboBox* currencyBox() const { return m_currency; }
    QComboBox* paperBox() const { return m_paper; }
    // The report list: a row per visible report, "report_number" and "report_name" hidden
    // beside the shown "trans_report_name".
    DataGrid* reportList() const { return m_list; }
    ReportFilterPanel* filterPanel() const { return m_filter; }
    QLabel* endLabel() const { return m_endLabel; }
    QDateEdit* startPicker() const { return m_start; }
    QDateEdit* endPicker() const { return m_end; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The list read again, the report `number` chosen in it (the first when it is not there).
    void reloadOn(int number);
    void reportChanged();
    // The row of the report in the list; -1 when the list does not show it.
    int rowOfReport(int number) const;
    // Back in the wizard, the grid the user was last in (the report list, the filter grid or the
    // template grid) has the focus again and is the grid the grid commands act on, whatever the
    // workspace gives the focus to on its own: leaving a maximised window passes its focus to the
    // next widget.
    void restoreLastGrid();
    bool m_followsActivation = false;
    QString m_lastGrid;
    std::optional<ReportListEntry> m_entry;

    Context& m_ctx;
    Run m_run;
    std::function<void(CommandId)> m_command;
    QList<ReportVariant> m_variants;
    DataGrid* m_list;
    // The rows the report list shows, in translated-name order.
    RecordsetPtr m_listData;
    // The report the dependent lists were last filled for.
    int m_shownReport = 0;
    QComboBox* m_variant;
    QPushButton* m_variantMenu;
    QDateEdit* m_start;
    QDateEdit* m_end;
    QLabel* m_startLabel;
    QLabel* m_endLabel;
    QComboBox* m_currency;
    QComboBox* m_paper;
    ReportFilterPanel* m_filter;
    QPushButton* m_show;
    DateViewer* m_period = nullptr;
};

} // namespace orv
