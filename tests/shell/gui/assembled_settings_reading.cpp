// The settings window and the windows it opens, as a clerk reaches them in the program as
// main.cpp assembles it.
#include "shell/gui/assembled_program.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QFrame>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "lang/gui/translator_window.h"
#include "platform/grid/data_grid.h"
#include "settings/gui/settings_form.h"
#include "shell/gui/help_window.h"
#include "shell/gui/task_panel.h"
#include "ui/gui/grid_navigator.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orv::test {
namespace {

class AssembledSettingsReading : public AssembledProgramTest {
protected:
    // Opens Settings from its command, runs the step in it and leaves it with "Cancel".
    void inSettings(Program& p, const std::function<void(SettingsForm*)>& step)
    {
        bool ran = false;
        whenModal<SettingsForm>([&](SettingsForm* form) {
            step(form);
            ran = true;
            if (form->isVisible())
                form->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        });
        p.window->dispatcher().doActiveMenu(Cmd::Settings);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(ran);
    }
    // The command of a navigator bar in the frame, as its button.
    static QToolButton* barButton(QWidget& frame, NavigatorCommand command)
    {
        auto* bar = frame.findChild<QToolBar*>(QStringLiteral("NavigatorBar"));
        if (!bar)
            return nullptr;
        for (QAction* a : bar->actions()) {
            if (a->data().toInt() == int(command))
                return qobject_cast<QToolButton*>(bar->widgetForAction(a));
        }
        return nullptr;
    }
};

// The translator's word and message grids each have their navigator bar: its buttons move
// through the rows of the language chosen.
TEST_P(AssembledSettingsReading, TheTranslatorsGridsMoveThroughTheirRowsFromTheirBars)
{
    Program p = start();
    bool reached = false;
    inSettings(p, [&](SettingsForm* form) {
        form->taskPanel()->item(1, 1)->click();
        QCoreApplication::processEvents();
        auto* button = form->findChild<QToolButton*>(QStringLiteral("btnTranslator"));
        ASSERT_TRUE(button && button->isVisible() && button->isEnabled());
        // The translator closes however its checks end.
        const auto checkBars = [&](Translator* t) {
            auto* list = t->findChild<QComboBox*>(QStringLiteral("LngList"));
            ASSERT_NE(list, nullptr);
            list->setCurrentIndex(list->findData(0));
            QCoreApplication::processEvents();
            for (const char* frameName : {"CommandBarsFrame1", "CommandBarsFrame2"}) {
                SCOPED_TRACE(frameName);
                const bool words = QLatin1String(frameName) == QLatin1String("CommandBarsFrame1");
                t->findChild<QTabWidget*>(QStringLiteral("TabControl1"))->setCurrentIndex(words ? 0 : 1);
                QCoreApplication::processEvents();
                auto* frame = t->findChild<QFrame*>(QLatin1String(frameName));
                ASSERT_NE(frame, nullptr);
                Recordset* rows = words ? t->wordRows() : t->messageRows();
                ASSERT_TRUE(rows && rows->recordCount() > 1);
                QToolButton* last = barButton(*frame, NavigatorCommand::MoveLast);
                QToolButton* first = barButton(*frame, NavigatorCommand::MoveFirst);
                ASSERT_TRUE(last && first && last->isVisible() && last->isEnabled());
                QTest::mouseClick(last, Qt::LeftButton);
                EXPECT_EQ(rows->absolutePosition(), rows->recordCount());
                QTest::mouseClick(first, Qt::LeftButton);
                EXPECT_EQ(rows->absolutePosition(), 1);
            }
            shot(*t, QStringLiteral("translator_bars"));
        };
        whenModal<Translator>([&](Translator* t) {
            reached = true;
            checkBars(t);
            t->close();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    EXPECT_TRUE(reached) << "the translator did not open";
}

// Whether another program finds the database file in use, as the database engine of another
// program asks: each open connection holds a read lock on the "in use" byte of the file's
// shared memory for as long as it is open. Asked from a child process, which sees the locks
// this process holds.
bool usedAsOthersSeeIt(const QString& databaseFile)
{
    const QByteArray shm = QFile::encodeName(databaseFile + QStringLiteral("-shm"));
    const pid_t child = fork();
    if (child == 0) {
        const int fd = ::open(shm.constData(), O_RDWR);
        if (fd < 0)
            _exit(2);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 128;
        lock.l_len = 1;
        if (fcntl(fd, F_GETLK, &lock) != 0)
            _exit(3);
        _exit(lock.l_type == F_UNLCK ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

// The translator's Export shows the data folder, where the workstation's databases lie. The
// dialog lists them without reading them: the program keeps them in use as other programs see
// it, so that none of them takes a database for unused and throws away its log of changes.
TEST_P(AssembledSettingsReading, AFileDialogOnTheDataFolderLeavesItsDatabasesInUse)
{
    Program p = start();
    const QString lp = p.run->ctx.paths().dataFile(QStringLiteral("lp.db"));
    const QString settings = p.run->ctx.paths().dataFile(QStringLiteral("settings4.db"));
    ASSERT_TRUE(usedAsOthersSeeIt(lp) && usedAsOthersSeeIt(settings));
    bool listed = false;
    inSettings(p, [&](SettingsForm* form) {
        form->taskPanel()->item(1, 1)->click();
        QCoreApplication::processEvents();
        auto* button = form->findChild<QToolButton*>(QStringLiteral("btnTranslator"));
        ASSERT_TRUE(button && button->isEnabled());
        whenModal<Translator>([&](Translator* t) {
            whenModal<QFileDialog>([&](QFileDialog* d) {
                auto* files = d->findChild<QFileSystemModel*>();
                const QModelIndex folder = files ? files->index(p.run->ctx.DefaultPath()) : QModelIndex();
                listed = QTest::qWaitFor([&] { return folder.isValid() && files->rowCount(folder) > 3; }, 5000);
                QTest::qWait(500);
                d->reject();
            });
            QTest::mouseClick(t->findChild<QPushButton*>(QStringLiteral("btnTableExport")), Qt::LeftButton);
            t->close();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    EXPECT_TRUE(listed) << "the Export dialog did not list the data folder";
    EXPECT_TRUE(usedAsOthersSeeIt(lp));
    EXPECT_TRUE(usedAsOthersSeeIt(settings));
}

// The logo picker shows the picture chosen and names it in the image's tooltip; a file that is
// no picture is reported, naming the file; the box names it, and the image and its
// tooltip keep the picture shown before.
TEST_P(AssembledSettingsReading, APictureThatDoesNotLoadIsReportedAndTheImageKeepsTheLastOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath(QStringLiteral("logo.png"));
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(good));
    const QString bad = dir.filePath(QStringLiteral("notes.png"));
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    Program p = start();
    inSettings(p, [&](SettingsForm* form) {
        form->taskPanel()->item(1, 3)->click();
        QCoreApplication::processEvents();
        auto* on = form->findChild<QCheckBox*>(QStringLiteral("LogoTypeOn"));
        auto* load = form->findChild<QToolButton*>(QStringLiteral("btnLogoTypeLoad"));
        auto* path = form->findChild<QLineEdit*>(QStringLiteral("LogoTypePath"));
        auto* picture = form->findChild<QLabel*>(QStringLiteral("LogoTypePicture"));
        ASSERT_TRUE(on && load && path && picture);
        if (!on->isChecked())
            QTest::mouseClick(on, Qt::LeftButton, {}, QPoint(4, on->height() / 2));
        ASSERT_TRUE(load->isEnabled());
        chooseInNextFileDialog(good);
        QTest::mouseClick(load, Qt::LeftButton);
        EXPECT_EQ(path->text(), good);
        EXPECT_EQ(picture->toolTip(), good);
        ASSERT_FALSE(picture->pixmap().isNull());
        const qint64 shown = picture->pixmap().cacheKey();

        p.run->host.messages.clear();
        chooseInNextFileDialog(bad);
        QTest::mouseClick(load, Qt::LeftButton);
        EXPECT_EQ(path->text(), bad);
        EXPECT_EQ(picture->toolTip(), good);
        EXPECT_EQ(picture->pixmap().cacheKey(), shown) << "the image keeps the picture shown before";
        ASSERT_EQ(p.run->host.messages.size(), 1) << "the failure is told once";
        EXPECT_TRUE(p.run->host.messages.front().text.contains(bad)) << p.run->host.messages.front().text.toStdString();
        shot(*form, QStringLiteral("settings_logo"));
    });
}

// F1 in the settings window opens the help of the page shown: the window names the page's
// topic, and the help window comes up beside the dialog.
TEST_P(AssembledSettingsReading, TheHelpKeyInTheSettingsWindowOpensTheHelpOfItsPage)
{
    Program p = start();
    const auto helpWindows = [] {
        int shown = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<HelpWindow*>(w) && w->isVisible())
                ++shown;
        return shown;
    };
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<HelpWindow*>(w))
            w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    inSettings(p, [&](SettingsForm* form) {
        form->taskPanel()->item(1, 1)->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(form->property("HelpContextID").toInt(), 103810);
        ASSERT_EQ(helpWindows(), 0);
        auto* cancel = form->findChild<QPushButton*>(QStringLiteral("btnCancel"));
        cancel->setFocus();
        QTest::keyClick(cancel, Qt::Key_F1);
        QCoreApplication::processEvents();
        EXPECT_EQ(helpWindows(), 1) << "F1 opened no help";
        EXPECT_TRUE(form->isVisible()) << "the settings window stays open under its help";
    });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(helpWindows(), 0) << "the help goes with the settings window";
}

} // namespace

ORV_ON_BOTH_ENGINES(AssembledSettingsReading);

} // namespace orv::test
