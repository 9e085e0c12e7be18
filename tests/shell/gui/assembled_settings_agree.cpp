// What the settings window shows for a setting nobody has stored is what the program does, in
// the program as main.cpp assembles it: Apply with nothing changed, then the sales invoice prints
// the tare block exactly when the box says so; on fresh books the national currency reads the
// same in Settings, in the revaluation question of an approval, in the financial result and in
// the report wizard.
#include "shell/gui/assembled_program.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "cash/gui/fin_result_window.h"
#include "windowkit/window_registry.h"
#include "windowkit/window_steps.h"
#include "lang/message_ids.h"
#include "platform/report/display_list.h"
#include "platform/report/gui/pdf_pages.h"
#include "platform/ribbon/ribbon_control.h"
#include "reports/gui/report_viewer.h"
#include "reports/gui/report_wizard.h"
#include "common/documents/doc_header_lookups.h"
#include "db/cursor.h"
#include "settings/gui/settings_form.h"
#include "settings/setting_keys.h"
#include "workstation/local_params.h"

namespace orv::test {
namespace {

class AssembledSettingsAgree : public AssembledProgramTest {
protected:
    bool openIn(Program& p, const QString& window, int doc)
    {
        if (!MenuCompiler::showOnRecord(p.run->ctx, p.window->windows(), window, doc))
            return false;
        QApplication::processEvents();
        if (QMdiSubWindow* sub = p.window->mdiArea()->activeSubWindow())
            sub->showMaximized();
        return QTest::qWaitFor([&] { return p.run->ctx.ui.activeFormName().compare(window, Qt::CaseInsensitive) == 0; }, 5000);
    }
    // Clicks the command's control in the ribbon; false when it is not there or disabled.
    bool click(Program& p, int command)
    {
        refreshCommands(*p.window);
        ribbon::RibbonControl* control = ribbonControl(*p.window, command);
        EXPECT_TRUE(control && control->isEnabled()) << command;
        if (!control || !control->isEnabled())
            return false;
        control->execute();
        QTest::qWait(30);
        return true;
    }
    ReportViewer* viewer(Program& p)
    {
        QApplication::processEvents();
        ReportViewer* v = childWindow<ReportViewer>(*p.window->mdiArea());
        return v && v->shown().document && !v->shown().document->pages.isEmpty() ? v : nullptr;
    }
    // Opens Settings from the ribbon, runs the step in it and leaves it with the button named.
    void inSettings(Program& p, const std::function<void(SettingsForm*)>& step, const char* button)
    {
        bool ran = false;
        whenModal<SettingsForm>([&](SettingsForm* form) {
            step(form);
            ran = true;
            form->findChild<QPushButton*>(QLatin1String(button))->click();
        });
        p.window->dispatcher().doActiveMenu(Cmd::Settings);
        QTest::qWait(50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(ran);
    }
    // The national currency's name as the Money and Prices page shows it.
    QString settingsMoneyName(Program& p)
    {
        QString shown;
        inSettings(
            p,
            [&](SettingsForm* form) {
                form->wndTaskPanel_ItemClick(2, 3);
                auto* box = form->findChild<QLineEdit*>(QStringLiteral("money_name"));
                ASSERT_NE(box, nullptr);
                shown = box->text();
                shot(*form, QStringLiteral("settings_money"));
                form->wndTaskPanel_ItemClick(1, 5);
                shot(*form, QStringLiteral("settings_links"));
            },
            "btnCancel");
        return shown;
    }
};

// Nothing stored: Apply stores nothing, so the form prints what its reader reads for a key not
// stored; the box shows the same. Then the box unchecked and applied: no tare block.
TEST_P(AssembledSettingsAgree, AfterApplyWithoutChangesTheSalesInvoicePrintsTheTareBlockAsTheBoxSays)
{
    const Books& b = m_books;
    // The sale carries a returnable crate, approved so that it prints as it stands.
    insert(QStringLiteral("list"), QStringLiteral("list_number"),
           {{QStringLiteral("nakl_number"), b.sale}, {QStringLiteral("tovar_number"), b.crate}, {QStringLiteral("kol"), 1}, {QStringLiteral("tara"), 1},
            {QStringLiteral("cena_rozn"), 5.0}, {QStringLiteral("cena_dol"), 5.0}});
    mainDb()->execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {b.sale});
    mainDb()->execute(QStringLiteral("update \"user\" set report_access=1"));
    Program p = start();
    for (const bool uncheck : {false, true}) {
        SCOPED_TRACE(uncheck ? "unchecked and applied" : "applied as it was");
        bool boxChecked = false;
        inSettings(
            p,
            [&](SettingsForm* form) {
                form->wndTaskPanel_ItemClick(1, 3);
                auto* box = form->findChild<QCheckBox*>(QStringLiteral("SITareVisible"));
                ASSERT_TRUE(box && box->isVisible() && box->isEnabled());
                if (uncheck && box->isChecked())
                    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
                boxChecked = box->isChecked();
                shot(*form, uncheck ? QStringLiteral("settings_tare_off") : QStringLiteral("settings_tare_as_is"));
            },
            "btnApply");
        if (uncheck) {
            EXPECT_FALSE(boxChecked);
        }

        for (QMdiSubWindow* sub : p.window->mdiArea()->subWindowList())
            sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(openIn(p, QStringLiteral("nakl_rashod"), b.sale));
        ASSERT_TRUE(click(p, Cmd::DocumentToReport));
        ASSERT_TRUE(QTest::qWaitFor([&] { return viewer(p) != nullptr; }, 20000));
        ReportViewer* v = viewer(p);
        // The sales invoice, chosen in the viewer's pane of forms and shown.
        int row = -1;
        for (int i = 0; i < v->variants().size(); ++i)
            if (v->variants().at(i).vid == 0)
                row = i;
        ASSERT_GE(row, 0);
        const report::ReportDocument* before = v->shown().document.get();
        v->selectVariantRow(row);
        v->btnFinish_Click();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                v = viewer(p);
                return v && v->shown().document.get() != before;
            },
            20000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QString pdf = m_dir.filePath(QStringLiteral("si_%1.pdf").arg(uncheck));
        v->savePdf(pdf);
        ASSERT_TRUE(QFileInfo::exists(pdf));
        const report::test::RenderedPdf out = report::test::render(pdf, 72);
        ASSERT_FALSE(out.pages.isEmpty());
        const bool tarePrinted = report::test::inOrder(out.words, {QStringLiteral("Returnable"), QStringLiteral("Tare"), QStringLiteral("Crate")});
        EXPECT_EQ(tarePrinted, boxChecked) << out.words.join(QLatin1Char(' ')).toStdString();
        if (!qEnvironmentVariable("ORV_WALK_SHOTS").isEmpty())
            out.pages.first().save(qEnvironmentVariable("ORV_WALK_SHOTS") + QStringLiteral("/si_tare_%1_%2.png").arg(uncheck).arg(int(engine())));
    }
}

// Apply with nothing touched stores every workstation key the six pages show, as they show
// it: a check box stored as "True" goes back as -1, an option pair stored as 2 as "False", a
// default receiver that is no client any more as the client the page shows.
TEST_P(AssembledSettingsAgree, ApplyWithNothingTouchedStoresEveryWorkstationKeyAsShown)
{
    Program p = start();
    Context& ctx = p.run->ctx;
    SetLocalParam(ctx, QStringLiteral("EmptyRows"), QStringLiteral("True"));
    SetLocalParam(ctx, QStringLiteral("RefreshGrid"), 2);
    SetLocalParam(ctx, QStringLiteral("receiver_number_def"), 999999);
    QString receiverShown;
    inSettings(
        p,
        [&](SettingsForm* form) {
            auto* box = form->findChild<QLineEdit*>(QStringLiteral("txtReceiverDefault"));
            ASSERT_NE(box, nullptr);
            receiverShown = box->text();
        },
        "btnApply");
    EXPECT_FALSE(receiverShown.isEmpty());
    const auto storedText = [&](const QString& name) {
        Cursor row = ctx.local(LocalDatabase::Settings)
                         .query(QStringLiteral("select param_value from local_par where lower(param_name)=lower(?)"), {name});
        return row.next() ? row.value(0).toString() : QStringLiteral("<missing>");
    };
    for (const settings::SettingKey& key : settings::settingKeys()) {
        if (key.isGlobal() || key.store == settings::Store::News || key.kind == settings::Kind::Language || key.kind == settings::Kind::Unit)
            continue;
        EXPECT_NE(storedText(key.writeName()), QStringLiteral("<missing>")) << key.name.toStdString();
    }
    EXPECT_EQ(storedText(QStringLiteral("EmptyRows")), QStringLiteral("-1"));
    EXPECT_EQ(storedText(QStringLiteral("RefreshGrid")), QStringLiteral("False"));
    EXPECT_EQ(GetNameOfPoint(ctx, storedText(QStringLiteral("receiver_number_def")).toInt()), receiverShown);
}

// Fresh books, nothing stored: the name Settings shows is the one the approval's revaluation
// question uses; the financial result and the report wizard, which fall back on their own name,
// call the national currency "USD".
TEST_P(AssembledSettingsAgree, OnFreshBooksTheNationalCurrencyReadsAsEachReaderNamesIt)
{
    const Books& b = m_books;
    // The sale's bread at a price its batch does not have: approving it asks whether to revalue.
    mainDb()->execute(QStringLiteral("update list set cena_rozn=25, cena_dol=25 where nakl_number=? and tovar_number=?"), {b.sale, b.bread});
    mainDb()->execute(QStringLiteral("update \"user\" set report_access=1"));
    Program p = start();
    const QString money = settingsMoneyName(p);
    ASSERT_FALSE(money.isEmpty());

    ASSERT_TRUE(openIn(p, QStringLiteral("nakl_rashod"), b.sale));
    p.run->host.messages.clear();
    // Yes to "Approve the waybill?", then Cancel to the revaluation question: nothing is posted.
    p.run->host.answers.enqueue(vbOK);
    p.run->host.answers.enqueue(vbCancel);
    ASSERT_TRUE(click(p, Cmd::Approve));
    QTest::qWait(100);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const MessageRequest* question = nullptr;
    for (const MessageRequest& m : p.run->host.messages)
        if (m.number == Msg::RevalueShippedBatchQuestion)
            question = &m;
    ASSERT_NE(question, nullptr) << "messages: " << QStringList([&] {
        QStringList n;
        for (int x : p.run->host.numbers())
            n << QString::number(x);
        return n;
    }()).join(QLatin1Char(' ')).toStdString();
    ASSERT_GE(question->params.size(), 3);
    EXPECT_EQ(question->params.at(1).toStdString(), (QStringLiteral("20.00 ") + money).toStdString());
    EXPECT_EQ(question->params.at(2).toStdString(), (QStringLiteral("25.00 ") + money).toStdString());

    QString finResult;
    whenModal<FinResultWindow>([&](FinResultWindow* w) {
        auto* box = w->findChild<QComboBox*>(QStringLiteral("vid_money"));
        if (box && box->count() > 0)
            finResult = box->itemText(0);
        w->reject();
    });
    p.window->dispatcher().doActiveMenu(Cmd::FinancialResult);
    QTest::qWait(50);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(finResult.toStdString(), "USD");

    p.window->dispatcher().doActiveMenu(Cmd::ReportWizard);
    QTest::qWait(50);
    auto* wizard = childWindow<ReportWizard>(*p.window->mdiArea());
    ASSERT_NE(wizard, nullptr);
    ASSERT_GT(wizard->currencyBox()->count(), 0);
    EXPECT_EQ(wizard->currencyBox()->itemText(0).toStdString(), "USD");
}

ORV_ON_BOTH_ENGINES(AssembledSettingsAgree);

} // namespace
} // namespace orv::test
