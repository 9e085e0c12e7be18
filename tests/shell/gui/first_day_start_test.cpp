// What a new shop meets at its first start, from a data folder without a database: the wizard
// in front of the main window and asking for the firm, the firm's details empty until they are
// entered, the main currency's words in the interface language, and the move to the server
// named as what it is.
#include "controls/orvfield/orvtextbox.h"
#include "lang/message_ids.h"
#include "platform/ribbon/command_ids.h"
#include "platform/ribbon/ribbon_control.h"
#include "session/global_params.h"
#include "session/main_connection.h"
#include "settings/gui/settings_form.h"
#include "settings/settings_pages.h"
#include "shell/gui/first_day_walk.h"
#include "shell/gui/start_master.h"
#include "shell/gui/task_panel.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

using namespace orv;
using namespace orv::test;

namespace {

class FirstDayStartTest : public FirstDayProgram {
protected:
    void SetUp() override
    {
        FirstDayProgram::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        withWorkstation([](Context& c) { SetLocalParam(c, QStringLiteral("ORVConnectionString"), defaultConnectionString(c)); });
    }
    void startIn(int language)
    {
        setParam(QStringLiteral("code_lng"), language);
        ASSERT_NO_FATAL_FAILURE(startProgram());
        // Made at the first start only.
        EXPECT_EQ(m_run->host.numbers(), m_starts++ == 0 ? QList<int>{Msg::AdministratorCreated} : QList<int>{});
        m_run->host.messages.clear();
        ASSERT_NE(m_w->startMaster(), nullptr);
    }
    static QStringList entries(const QListWidget& list)
    {
        QStringList out;
        for (int i = 0; i < list.count(); ++i)
            out << list.item(i)->text();
        return out;
    }
    // The texts the settings window shows in its boxes of those names, read as it opens.
    QStringList settingsTexts(const QStringList& boxes)
    {
        QStringList texts;
        whenModal<SettingsForm>([&](SettingsForm* form) {
            for (const QString& name : boxes) {
                auto* box = form->findChild<QLineEdit*>(name);
                texts << (box ? box->text() : QStringLiteral("<no box %1>").arg(name));
            }
            form->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        });
        click(Cmd::Settings);
        return texts;
    }
    int m_starts = 0;
};

// The windowing system, not the program, keeps the order of the windows on the screen. A window
// manager raises the main window it maps and focuses (after the wizard, as the program's start
// shows both before its event loop runs): the wizard still ends in front of it.
TEST_P(FirstDayStartTest, TheFirstRunWizardOpensInFrontOfTheMainWindow)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "the order of windows on the screen is the X server's (run under xvfb-run with QT_QPA_PLATFORM=xcb)";
    m_run = newRun();
    m_w = std::make_unique<MainWindow>(m_run->ctx, m_run->host);
    m_w->MDIForm_Load({});
    ASSERT_TRUE(m_w->startUpCompleted()) << m_w->startUpStage();
    StartMaster* wizard = m_w->startMaster();
    ASSERT_NE(wizard, nullptr);
    m_w->resize(1600, 960);
    m_w->show();
    // What the window manager does with the main window as it maps it.
    m_w->raise();
    m_w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_w.get()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wizard));
    settle();
    ASSERT_TRUE(m_w->frameGeometry().intersects(wizard->frameGeometry()));
    const QPoint middle = wizard->mapToGlobal(wizard->rect().center());
    EXPECT_EQ(QApplication::topLevelAt(middle), wizard) << (QApplication::topLevelAt(middle) ? QApplication::topLevelAt(middle)->metaObject()->className() : "none");
    shot(QStringLiteral("start_wizard_in_front"));
}

// The firm's details stay empty until they are entered, and the wizard asks for them first:
// its list's first entry and its panel lead to the firm's page, whose link opens the settings
// on the firm's details; once the name is applied, the wizard stops asking. "Next >" walks the
// books from their first page, whatever entry is chosen, and the firm's page leads there too.
// The wizard stands in the middle of the screen.
TEST_P(FirstDayStartTest, TheFirmsDetailsAreEmptyUntilEnteredAndTheWizardAsksForThemFirst)
{
    ASSERT_NO_FATAL_FAILURE(startIn(1));
    StartMaster* wizard = m_w->startMaster();
    const QRect screen = wizard->screen()->availableGeometry();
    EXPECT_LE((wizard->geometry().center() - screen.center()).manhattanLength(), 4)
        << wizard->geometry().x() << "," << wizard->geometry().y() << " on " << screen.width() << "x" << screen.height();
    QListWidget& list = *wizard->actionList();
    EXPECT_EQ(entries(list).value(0), QStringLiteral("Enter the firm's name and details"));
    QPushButton* next = wizard->findChild<QPushButton*>(QStringLiteral("Command2"));
    for (const int chosen : {0, 2}) {
        SCOPED_TRACE(chosen);
        const QRect entry = list.visualItemRect(list.item(chosen));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, entry.center());
        ASSERT_TRUE(list.item(chosen)->isSelected());
        QList<int> walked;
        for (int i = 0; i < 9; ++i) {
            QTest::mouseClick(next, Qt::LeftButton);
            walked << wizard->visiblePage();
        }
        EXPECT_EQ(walked, (QList<int>{5, 3, 7, 6, 4, 0, 1, 2, -1}));
    }
    const QRect firmEntry = list.visualItemRect(list.item(0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, firmEntry.center());
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, firmEntry.center());
    EXPECT_EQ(wizard->visiblePage(), 8);
    EXPECT_EQ(wizard->findChild<QLabel*>(QStringLiteral("PageTitle8"))->text(), QStringLiteral("The firm"));
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(wizard->visiblePage(), 5);   // then the books, as before
    wizard->taskPanel()->item(3, 4)->click();
    EXPECT_EQ(wizard->visiblePage(), 8);
    shotOf(*wizard, QStringLiteral("start_wizard_firm_page"));

    bool shown = false;
    whenModal<SettingsForm>([&](SettingsForm* form) {
        shown = true;
        EXPECT_EQ(form->currentPage(), QStringLiteral("param2"));
        // The firm's own details; the program's caption shows the title the program bears.
        for (const char* box : {"name_firm", "ind_num", "address", "telefon", "name_1_person"}) {
            auto* edit = form->findChild<QLineEdit*>(QLatin1String(box));
            ASSERT_NE(edit, nullptr) << box;
            EXPECT_EQ(edit->text(), QString()) << box;
        }
        shotOf(*form, QStringLiteral("start_firm_details"));
        auto* name = form->findChild<QLineEdit*>(QStringLiteral("name_firm"));
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("Corner Shop Ltd"));
        form->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
    });
    QTest::mouseClick(wizard->pageLink(8), Qt::LeftButton);
    settle();
    EXPECT_TRUE(shown);
    told({}, "firm entered");
    EXPECT_EQ(GetORVParam(m_run->ctx, QStringLiteral("name_firm"), QString()).toString(), QStringLiteral("Corner Shop Ltd"));
    // No "My firm" stored for what was not typed, and no caption: the window keeps its own.
    EXPECT_EQ(GetORVParam(m_run->ctx, QStringLiteral("address"), QString()).toString(), QString());
    EXPECT_FALSE(m_w->windowTitle().isEmpty());
    EXPECT_NE(m_w->windowTitle(), QStringLiteral("My firm"));
    // Asked no more: the list goes back to the books.
    EXPECT_EQ(wizard->visiblePage(), -1);
    EXPECT_FALSE(entries(*wizard->actionList()).contains(QStringLiteral("Enter the firm's name and details")));
    EXPECT_EQ(entries(*wizard->actionList()).value(0), QStringLiteral("Fill in the client groups"));
    ASSERT_NO_FATAL_FAILURE(endProgram({vbNo}));
}

// With no currency chosen, the settings show the main currency's words in the interface
// language; the ribbon names the move to the server for what it does.
TEST_P(FirstDayStartTest, TheCurrencyWordsAndTheMovesNameFollowTheInterfaceLanguage)
{
    const struct {
        int language;
        const char* money;
        const char* cent;
        const char* move;
    } languages[] = {
        {1, "rub.", "kop.", "Move to PostgreSQL"},
        {0, "руб.", "коп.", "Перенос на PostgreSQL"},
    };
    for (const auto& l : languages) {
        ASSERT_NO_FATAL_FAILURE(startIn(l.language));
        m_w->startMaster()->close();
        settings::choosePage(m_run->ctx, 2, 3);
        EXPECT_EQ(settingsTexts({QStringLiteral("money_name"), QStringLiteral("cent_name")}),
                  (QStringList{QString::fromUtf8(l.money), QString::fromUtf8(l.cent)}))
            << l.language;
        ribbon::RibbonControl* move = shownRibbonControl(*m_w->ribbonBar(), Cmd::SqlServer);
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->caption(), QString::fromUtf8(l.move)) << l.language;
        told({}, "settings looked at");
        ASSERT_NO_FATAL_FAILURE(endProgram({vbNo}));
    }
}

INSTANTIATE_TEST_SUITE_P(FreshFolder, FirstDayStartTest, ::testing::Values(Engine::SQLite), engineParamName);

} // namespace
