// A second copy of the program started on the data folder another copy works on: it tells
// whose copy that is and stops on No; the title bar names the user each copy works as, so two
// copies side by side are told apart. Once the first copy has ended, the folder is free again.
#include "lang/message_ids.h"
#include "shell/gui/assembled_program.h"

#include <QCoreApplication>
#include <QDir>

using namespace orv;
using namespace orv::test;

namespace {

class SecondCopyTest : public AssembledProgramTest {};

TEST_P(SecondCopyTest, ASecondCopyOnTheSameDataFolderIsToldAndTheTitleNamesTheUser)
{
    Program first = start({QStringLiteral("-login:1")});
    EXPECT_TRUE(first.window->windowTitle().endsWith(QStringLiteral(" - 1"))) << first.window->windowTitle().toStdString();
    EXPECT_FALSE(first.run->host.numbers().contains(Msg::DataFolderInUse));

    // No: the second copy ends before it opens anything of the books.
    {
        auto run = newRun();
        run->host.answers.enqueue(vbNo);
        MainWindow second(run->ctx, run->host);
        EXPECT_THROW(second.MDIForm_Load({QStringLiteral("-login:1")}), ProgramTerminated);
        ASSERT_EQ(run->host.numbers().value(0), Msg::DataFolderInUse);
        const QStringList params = run->host.messages[0].params;
        EXPECT_EQ(params.value(0), QDir::toNativeSeparators(first.run->ctx.DefaultPath()));
        // The copy that holds the folder says who works in it.
        EXPECT_TRUE(params.value(1).contains(QStringLiteral("1"))) << params.value(1).toStdString();
        EXPECT_TRUE(params.value(1).contains(QString::number(QCoreApplication::applicationPid()))) << params.value(1).toStdString();
        EXPECT_FALSE(run->ctx.hasMainConnection());
    }
    // Yes: it starts beside the first, told so once.
    {
        auto run = newRun();
        run->host.answers.enqueue(vbYes);
        MainWindow second(run->ctx, run->host);
        second.MDIForm_Load({QStringLiteral("-login:1")});
        EXPECT_TRUE(second.startUpCompleted()) << second.startUpStage();
        EXPECT_EQ(run->host.numbers().count(Msg::DataFolderInUse), 1);
    }
    // Once the first copy has ended, the next one starts without a word about it.
    EXPECT_THROW(first.window->closeProgram(), ProgramTerminated);
    first.window.reset();
    Program third = start({QStringLiteral("-login:1")});
    EXPECT_FALSE(third.run->host.numbers().contains(Msg::DataFolderInUse));
}

ORV_ON_BOTH_ENGINES(SecondCopyTest);

} // namespace
