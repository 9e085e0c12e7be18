// A new shop's first choices in the program from a fresh data folder: the book chosen in the
// first-run wizard's list is the one its Next shows, the way to the connection dialog that a
// lone user without a password can take, and a password changed at the start window.
#include "shell/gui/first_day_walk.h"

#include "lang/message_ids.h"
#include "lang/translate.h"
#include "shell/gui/base_connector.h"
#include "shell/gui/new_password_dialog.h"
#include "shell/gui/start_master.h"
#include "shell/gui/start_window.h"
#include "shell/gui/task_panel.h"
#include "settings/gui/settings_form.h"
#include "settings/settings_pages.h"
#include "session/users.h"
#include "workstation/local_params.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

namespace orv::test {

class FirstDayChoicesTest : public FirstDayProgram {
protected:
    QString word(const char* key, const QString& form, const QString& field)
    {
        return TranslateWord(m_run->ctx, QString::fromLatin1(key), form, field);
    }
    // Runs `act` on the next modal dialog of type T that comes up over `under`, or fails and
    // closes whatever other dialog came up instead of it.
    template <class T>
    static void whenDialogOver(QWidget* under, std::function<void(T*)> act)
    {
        QTimer::singleShot(10, [under, act] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == under) {
                whenDialogOver<T>(under, act);
                return;
            }
            if (auto* dialog = qobject_cast<T*>(modal)) {
                act(dialog);
                return;
            }
            ADD_FAILURE() << "another dialog came up: " << modal->metaObject()->className() << " " << modal->objectName().toStdString();
            if (auto* other = qobject_cast<QDialog*>(modal))
                other->reject();
        });
    }
    // A dialog a failed check leaves open is closed, so that the test goes on to its end.
    static auto closedAtTheEnd(QDialog* dialog)
    {
        return qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
    }
    // What has the keyboard, once the window system has given it.
    static bool keyboardIn(QWidget* w)
    {
        return QTest::qWaitFor([w] { return QApplication::focusWidget() == w; }, 3000);
    }
};

// Each book the list names opens its page at a double click; chosen with a click, Next still
// starts the walk through the books at the client groups, as it does with nothing chosen.
TEST_P(FirstDayChoicesTest, TheWizardsListOpensABooksPageAndNextAlwaysStartsTheWalk)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    StartMaster* wizard = m_w->startMaster();
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(wizard->isVisible());
    auto* next = wizard->findChild<QPushButton*>(QStringLiteral("Command2"));
    ASSERT_NE(next, nullptr);
    QListWidget* list = wizard->actionList();
    const QList<std::pair<const char*, int>> pages{
        {"list refbook clients group", 5}, {"list refbook clients", 3}, {"list refbook uom", 7}, {"list refbook tovar group", 6},
        {"list refbook tovar", 4},         {"list refbook points", 0},  {"list refbook users", 1}, {"list refbook articles", 2},
    };
    const auto backToTheList = [&] {
        for (int step = 0; step < StartMaster::kPages && wizard->visiblePage() != -1; ++step)
            QTest::mouseClick(next, Qt::LeftButton);
    };
    int chosen = 0;
    for (const auto& [entry, page] : pages) {
        const QList<QListWidgetItem*> found = list->findItems(word(entry, QStringLiteral("StartMaster"), QStringLiteral("List1")), Qt::MatchExactly);
        if (found.isEmpty())
            continue;   // a book the fresh books fill themselves
        ++chosen;
        ASSERT_EQ(wizard->visiblePage(), -1) << entry;
        const QPoint at = list->visualItemRect(found.first()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        ASSERT_TRUE(found.first()->isSelected()) << entry;
        QTest::mouseClick(next, Qt::LeftButton);
        EXPECT_EQ(wizard->visiblePage(), 5) << entry;
        backToTheList();
        ASSERT_EQ(wizard->visiblePage(), -1) << entry;
        // The list is read afresh: the entry is found again and opened by a double click.
        const QList<QListWidgetItem*> again = list->findItems(word(entry, QStringLiteral("StartMaster"), QStringLiteral("List1")), Qt::MatchExactly);
        ASSERT_FALSE(again.isEmpty()) << entry;
        const QPoint there = list->visualItemRect(again.first()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, there);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, there);
        EXPECT_EQ(wizard->visiblePage(), page) << entry;
        if (page == 0)
            shotOf(*wizard, QStringLiteral("wizard_points_page"));
        backToTheList();
        ASSERT_EQ(wizard->visiblePage(), -1) << entry;
    }
    EXPECT_GE(chosen, 5) << "the fresh books leave most books empty";
    // With nothing chosen too, the walk starts at the client groups.
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(wizard->visiblePage(), 5);
    told({Msg::AdministratorCreated}, "the wizard opens nothing");
    ASSERT_NO_FATAL_FAILURE(endProgram({vbNo}));
}

// The lone administrator without a password is in at once, past the start window: Settings >
// Links and Paths > Change Connection is the way to the connection dialog, whose server panel
// says where a password left empty comes from. Cancel stores nothing.
TEST_P(FirstDayChoicesTest, SettingsLeadToTheConnectionDialogThatSaysWhereAnEmptyPasswordComesFrom)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    told({Msg::AdministratorCreated}, "first start");
    if (QWidget* wizard = m_w->startMaster())
        wizard->close();
    bringMainWindowForward();
    const QString stored = GetLocalParam(m_run->ctx, QStringLiteral("ORVConnectionString"), QString()).toString();
    bool reached = false;
    whenDialogOver<SettingsForm>(m_w.get(), [&](SettingsForm* form) {
        const auto closing = closedAtTheEnd(form);
        // The Links and Paths page's item in the settings' panel.
        QAbstractButton* links = nullptr;
        for (const settings::SettingsPage& page : settings::settingsPages())
            if (page.container == QLatin1String("param9"))
                links = form->taskPanel()->item(page.group, page.position);
        ASSERT_NE(links, nullptr) << "no Links and Paths in the settings' panel";
        QTest::mouseClick(links, Qt::LeftButton);
        QPushButton* change = nullptr;
        for (auto* b : form->findChildren<QPushButton*>(QStringLiteral("btnChangeConnection")))
            if (b->isVisible())
                change = b;
        ASSERT_NE(change, nullptr) << "no Change Connection on the page";
        whenDialogOver<BaseConnector>(form, [&](BaseConnector* dialog) {
            const auto closing = closedAtTheEnd(dialog);
            dialog->findChild<QRadioButton*>(QStringLiteral("ConnType1"))->click();
            auto* note = dialog->findChild<QLabel*>(QStringLiteral("lblPasswordFromPgpass"));
            ASSERT_NE(note, nullptr);
            EXPECT_TRUE(note->isVisible());
            EXPECT_TRUE(note->text().contains(QStringLiteral("~/.pgpass"))) << note->text().toStdString();
            EXPECT_FALSE(note->text().isEmpty());
            shotOf(*dialog, QStringLiteral("connection_dialog_from_settings"));
            reached = true;
            dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        });
        QTest::mouseClick(change, Qt::LeftButton);
        form->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    ASSERT_NO_FATAL_FAILURE(click(Cmd::Settings));
    EXPECT_TRUE(reached);
    told({}, "the dialog cancelled");
    EXPECT_EQ(GetLocalParam(m_run->ctx, QStringLiteral("ORVConnectionString"), QString()).toString(), stored);
    ASSERT_NO_FATAL_FAILURE(endProgram({vbNo}));
}

// Change Password at the start window asks for the new password twice in one dialog whose first
// box has the keyboard; two different entries are refused with a word and typed again; the change
// is told in one box, and Start logs in with the new password.
TEST_P(FirstDayChoicesTest, APasswordChangeAsksTwiceForTheNewPasswordAndTellsItOnce)
{
    {
        auto c = mainDb();
        addUserWithPassword(*c, QStringLiteral("anna"), QStringLiteral("Pass-1"), true);
        addUserWithPassword(*c, QStringLiteral("boris"), QStringLiteral("Pass-2"), false);
    }
    bool changed = false;
    whenModal<StartWindow>([&](StartWindow* start) {
        const auto closing = closedAtTheEnd(start);
        auto* name = start->findChild<QLineEdit*>(QStringLiteral("user_name"));
        auto* password = start->findChild<QLineEdit*>(QStringLiteral("Password"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return name->isVisible(); }, 5000));
        QTest::keyClicks(name, QStringLiteral("anna"));
        QTest::keyClicks(password, QStringLiteral("Pass-1"));
        whenDialogOver<NewPasswordDialog>(start, [&](NewPasswordDialog* box) {
            const auto closing = closedAtTheEnd(box);
            auto* first = box->findChild<QLineEdit*>(QStringLiteral("NewPassword"));
            auto* again = box->findChild<QLineEdit*>(QStringLiteral("NewPasswordAgain"));
            ASSERT_TRUE(first && again);
            EXPECT_TRUE(keyboardIn(first)) << "the keyboard is not in the new password's box";
            EXPECT_EQ(first->echoMode(), QLineEdit::Password);
            EXPECT_EQ(again->echoMode(), QLineEdit::Password);
            type(QStringLiteral("Fresh-1"));
            press(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), again);
            type(QStringLiteral("Fresh-2"));
            shotOf(*box, QStringLiteral("new_password_twice"));
            press(Qt::Key_Return);
            // Refused with a word; both boxes empty again, the keyboard in the first.
            EXPECT_EQ(m_run->host.numbers(), QList<int>{Msg::NewPasswordsDiffer});
            EXPECT_TRUE(box->isVisible());
            EXPECT_TRUE(first->text().isEmpty() && again->text().isEmpty());
            EXPECT_TRUE(keyboardIn(first));
            type(QStringLiteral("Fresh-1"));
            press(Qt::Key_Tab);
            type(QStringLiteral("Fresh-1"));
            press(Qt::Key_Return);
            changed = true;
        });
        QTest::mouseClick(start->findChild<QPushButton*>(QStringLiteral("ChangePasswordBtn")), Qt::LeftButton);
        EXPECT_TRUE(changed);
        EXPECT_EQ(m_run->host.numbers(), (QList<int>{Msg::NewPasswordsDiffer, Msg::NewPasswordStored}));
        m_run->host.messages.clear();
        EXPECT_EQ(password->text(), QStringLiteral("Fresh-1"));
        QTest::mouseClick(start->findChild<QPushButton*>(QStringLiteral("StartBtn")), Qt::LeftButton);
    });
    ASSERT_NO_FATAL_FAILURE(startProgram());
    EXPECT_TRUE(changed);
    EXPECT_EQ(GetUserName(m_run->ctx, m_run->ctx.activeUser()), QStringLiteral("anna"));
    ASSERT_NO_FATAL_FAILURE(endProgram({vbNo}));

    // The next start takes the new password and refuses the old one.
    for (const auto& [typed, in] : {std::pair{QStringLiteral("Pass-1"), false}, std::pair{QStringLiteral("Fresh-1"), true}}) {
        m_run = newRun();
        MainWindow w(m_run->ctx, m_run->host);
        whenModal<StartWindow>([typed = typed](StartWindow* start) {
            auto* name = start->findChild<QLineEdit*>(QStringLiteral("user_name"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return name->isVisible(); }, 5000));
            name->setText(QStringLiteral("anna"));
            start->findChild<QLineEdit*>(QStringLiteral("Password"))->setText(typed);
            QTest::mouseClick(start->findChild<QPushButton*>(QStringLiteral("StartBtn")), Qt::LeftButton);
            if (start->isVisible())
                static_cast<QDialog*>(start)->reject();
        });
        if (in) {
            w.MDIForm_Load({});
            EXPECT_TRUE(w.startUpCompleted());
            EXPECT_THROW(w.closeProgram(), ProgramTerminated);
        } else {
            EXPECT_THROW(w.MDIForm_Load({}), ProgramTerminated);
            EXPECT_EQ(m_run->host.numbers(), QList<int>{Msg::WrongPassword});
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    m_run.reset();
}

ORV_ON_BOTH_ENGINES(FirstDayChoicesTest);

} // namespace orv::test
