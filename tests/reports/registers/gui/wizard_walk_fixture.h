#pragma once
#include "db/connection.h"
#include "platform/report/display_list.h"
#include "reports/gui/report_wizard.h"
#include "shell/gui/main_window.h"
#include "shell/gui/shell_fixture.h"

#include <QMdiArea>
#include <QTest>

namespace orv::test {

// The walks that run register reports from the report wizard of the assembled program.
class WizardWalkTest : public ShellTest {
protected:
    // The main window loaded and shown at the size the pictures share, its users allowed to run
    // reports, and the wizard opened by its command (300); none when it did not open.
    template <class Run>
    ReportWizard* openWizard(MainWindow& w, Run& run)
    {
        w.MDIForm_Load({});
        EXPECT_TRUE(w.startUpCompleted()) << w.startUpStage();
        if (!w.startUpCompleted())
            return nullptr;
        w.show();
        w.resize(1500, 950);
        mainDb()->execute(QStringLiteral("update \"user\" set report_access=1"));
        run.host.messages.clear();
        w.dispatcher().doActiveMenu(Cmd::ReportWizard);
        QTest::qWait(20);
        return childWindow<ReportWizard>(*w.mdiArea());
    }
    // The texts a control printed, page by page.
    static QStringList textsOf(const report::ReportDocument& doc, const QString& control)
    {
        QStringList out;
        for (const report::ReportPage& page : doc.pages)
            for (const report::DisplayItem* item : page.findAll(control))
                out << item->text;
        return out;
    }
};

} // namespace orv::test
