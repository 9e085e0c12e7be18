#pragma once
#include <QWidget>
#include <functional>

#include "reports/report_on_air.h"

class QComboBox;
class QDateEdit;
class QListWidget;
class QPushButton;

namespace orv {

class Context;

// The window a user chooses a report in: the visible reports of the list, the variant of the
// interface language, the period, the currency and the paper; "Show Report" runs it.
class ReportWizard : public QWidget {
    Q_OBJECT
public:
    using Run = std::function<void(const ReportParams&)>;
    ReportWizard(Context& ctx, Run run, QWidget* parent = nullptr);

    // Fills the report list again from the report list database.
    void reload();
    // Selects the report by number; false when the list does not show it.
    bool selectReport(int number);
    int selectedReport() const;
    void setPeriod(const QDate& start, const QDate& end);
    // The "Show Report" button: message 152 without a report chosen, 536 without the right.
    void showReport();

private:
    void fillVariants();

    Context& m_ctx;
    Run m_run;
    QListWidget* m_list;
    QComboBox* m_variant;
    QDateEdit* m_start;
    QDateEdit* m_end;
    QComboBox* m_currency;
    QComboBox* m_paper;
    QPushButton* m_show;
};

} // namespace orv
