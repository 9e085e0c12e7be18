// The reserve copy and its restore from the application menu end the program: the clerk is
// told so before the copy or the restore is made and again as it ends, and is not asked for
// another reserve copy on the way out. In the program as main.cpp assembles it, in English and
// in Russian.
#include "shell/gui/assembled_program.h"

#include "lang/message_ids.h"
#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_control.h"

#include <QDir>
#include <QFileDialog>

using namespace orv;
using namespace orv::test;

namespace {

class AssembledReserveCopyEndTest : public AssembledProgramTest {
protected:
    // The command chosen in the ribbon's application menu, as a click does.
    static void menuCommand(Program& p, int id)
    {
        ribbon::RibbonControl* command = p.window->ribbonBar()->systemButton()->commandBar()->findControl(id);
        ASSERT_TRUE(command && command->isEnabled()) << id;
        command->execute();
    }
    // What the interface language's text of an ending says: the program closes.
    static QString closes(int language)
    {
        return language == 1 ? QStringLiteral("The program closes") : QStringLiteral("Программа будет закрыта");
    }
    QString backups() const { return m_dir.path() + QStringLiteral("/docs/ORV3DataBase/Backup"); }
    QStringList copies() const { return QDir(backups()).entryList({QStringLiteral("*.orvbk")}); }
};

// The workstation offers a reserve copy when the program closes (the setting is missing, so
// on); the copy from the menu closes the program, saying so, and no second copy is offered.
TEST_P(AssembledReserveCopyEndTest, TheCopyAndTheRestoreSayTheProgramClosesAndAskNothingMore)
{
    for (const int language : {1, 0}) {
        SCOPED_TRACE(language);
        setParam(QStringLiteral("code_lng"), language);
        QDir(backups()).removeRecursively();
        {
            Program p = start();
            p.run->host.messages.clear();
            if (engine() == Engine::PostgreSQL) {
                // A server database is copied by the server's own tool into the file chosen,
                // while the books stay open: the program goes on, and its end offers no copy.
                whenModal<QFileDialog>([](QFileDialog* d) { static_cast<QDialog*>(d)->accept(); });
                menuCommand(p, Cmd::CreateDatabaseReserveCopy);
                EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::ServerCopyDone}) << p.run->host.messages.value(0).text.toStdString();
                EXPECT_EQ(QDir(backups()).entryList({QStringLiteral("*.orvpgbk")}).size(), 1);
                EXPECT_FALSE(p.run->host.endings.contains(0));
                p.run->host.messages.clear();
                EXPECT_THROW(p.window->closeProgram(), ProgramTerminated);
                EXPECT_TRUE(p.run->host.messages.isEmpty());
                continue;
            }
            // The dialog, where the copy can still be cancelled, says that the program closes
            // after it.
            QString title;
            whenModal<QFileDialog>([&title](QFileDialog* d) {
                title = d->windowTitle();
                static_cast<QDialog*>(d)->accept();
            });
            EXPECT_THROW(menuCommand(p, Cmd::CreateDatabaseReserveCopy), ProgramTerminated);
            EXPECT_TRUE(title.contains(closes(language), Qt::CaseInsensitive)) << title.toStdString();
            ASSERT_EQ(p.run->host.numbers(), QList<int>{Msg::ReserveCopySaved});
            EXPECT_TRUE(p.run->host.messages[0].text.contains(closes(language), Qt::CaseInsensitive)) << p.run->host.messages[0].text.toStdString();
            EXPECT_EQ(p.run->host.endings, QList<int>{0});
        }
        ASSERT_EQ(copies().size(), 1);
        const QString copy = backups() + QLatin1Char('/') + copies().first();

        Program p = start();
        p.run->host.messages.clear();
        chooseInNextFileDialog(copy);
        p.run->host.answers.enqueue(vbOK);
        EXPECT_THROW(menuCommand(p, Cmd::RestoreDatabaseFromReserveCopy), ProgramTerminated);
        ASSERT_EQ(p.run->host.numbers(), (QList<int>{Msg::RestoreReplacesDatabase, Msg::DatabaseRestored}));
        // Told before the restore, and again as it ends.
        for (const MessageRequest& told : p.run->host.messages)
            EXPECT_TRUE(told.text.contains(closes(language), Qt::CaseInsensitive)) << told.text.toStdString();
        EXPECT_EQ(copies().size(), 1);
    }
}

ORV_ON_BOTH_ENGINES(AssembledReserveCopyEndTest);

} // namespace
