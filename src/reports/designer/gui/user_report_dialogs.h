#pragma once
#include "reports/designer/user_report_commands.h"

class QWidget;

namespace orv {

class Context;

// The file dialog and the name box of the user report commands, over the window that runs them.
class UserReportDialogs : public UserReportAsks {
public:
    UserReportDialogs(Context& ctx, QWidget* owner) : m_ctx(ctx), m_owner(owner) {}

    std::optional<QString> chooseFile() override;
    std::optional<QString> askName(const QString& proposed) override;

private:
    Context& m_ctx;
    QWidget* m_owner;
};

} // namespace orv
