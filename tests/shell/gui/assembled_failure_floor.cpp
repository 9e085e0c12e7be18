// The program as main.cpp assembles it, under its failure floor: a failure that leaves a
// window's slot is told once and the program goes on.
#include "shell/gui/assembled_program.h"

#include "db/error.h"

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace orv::test {
namespace {

class AssembledFailureFloorTest : public AssembledProgramTest {};

TEST_P(AssembledFailureFloorTest, AFailureLeavingAWindowsSlotIsReportedOnceAndTheProgramGoesOn)
{
    Program p = start();
    const QString reportFile = p.run->ctx.paths().dataFile(QStringLiteral("report.txt"));
    QFile::remove(reportFile);
    p.run->host.messages.clear();

    auto* button = new QPushButton(QStringLiteral("Go"), p.window.get());
    button->setObjectName(QStringLiteral("cmdGo"));
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, button, [&] {
        if (++clicks == 1)
            throw Error(ErrorNumber::InvalidArgument, QStringLiteral("The total cannot be read"));
    });
    button->show();
    QTest::mouseClick(button, Qt::LeftButton);

    ASSERT_EQ(p.run->host.messages.size(), 1);
    EXPECT_TRUE(p.run->host.messages[0].text.contains(QStringLiteral("The total cannot be read")));
    QFile f(reportFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_EQ(text.count(QStringLiteral("Report Created")), 1) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("The total cannot be read")), 1) << text.toStdString();
    EXPECT_TRUE(p.run->host.endings.isEmpty());

    // The program goes on: its window is up and the next click is served as usual.
    EXPECT_TRUE(p.window->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(p.run->host.messages.size(), 1);
}

} // namespace

ORV_ON_BOTH_ENGINES(AssembledFailureFloorTest);

} // namespace orv::test
