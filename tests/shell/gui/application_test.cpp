#include "shell/gui/application.h"

#include "db/error.h"
#include "session/local_databases.h"
#include "support/scripted_ui.h"
#include "workstation/context.h"
#include "workstation/local_params.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace orv::test {
namespace {

// The failure floor under the event loop of the test program's own application object.
class FailureFloorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(qobject_cast<Application*>(QCoreApplication::instance()), nullptr) << "the test program runs on the program's application object";
        ASSERT_TRUE(m_dir.isValid());
        PathRoots roots;
        roots.documents = m_dir.path() + QStringLiteral("/docs");
        roots.programs = m_dir.path() + QStringLiteral("/programs");
        roots.program = roots.programs + QStringLiteral("/orv3");
        QDir().mkpath(roots.documents);
        ctx = std::make_unique<Context>(ui, Paths(roots));
        ASSERT_TRUE(openLocalDatabases(*ctx));
    }

    QString report() const
    {
        QFile f(ctx->paths().dataFile(QStringLiteral("report.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir m_dir;
    ScriptedUiHost ui;
    std::unique_ptr<Context> ctx;
};

// A slot that fails, reached by a click and by a timer: the program lives on, the failure is
// told once (one box, one block of the report), and the next event is handled as usual.
TEST_F(FailureFloorTest, AFailureThatLeavesASlotIsReportedOnceAndTheProgramGoesOn)
{
    const Application::Reporting net(*ctx);
    QPushButton button(QStringLiteral("Go"));
    button.setObjectName(QStringLiteral("cmdGo"));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, &button, [&] {
        if (++clicks == 1)
            throw Error(ErrorNumber::InvalidArgument, QStringLiteral("The amount cannot be read"));
    });
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));

    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("The amount cannot be read")));
    QString text = report();
    EXPECT_EQ(text.count(QStringLiteral("Report Created")), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("The amount cannot be read"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("cmdGo"))) << text.toStdString();

    // The next click is served as usual and tells of nothing.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(ui.messages.size(), 1);

    // A timer's slot that fails is caught the same way.
    bool after = false;
    QTimer::singleShot(0, &button, [] { throw Error(ErrorNumber::Overflow, QStringLiteral("Timer step failed")); });
    QTimer::singleShot(5, &button, [&] { after = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return after; }, 2000));
    ASSERT_EQ(ui.messages.size(), 2);
    text = report();
    EXPECT_EQ(text.count(QStringLiteral("Report Created")), 2) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Timer step failed")), 1) << text.toStdString();
}

// Without a workstation reporting (before the program has one, after it is gone) a failure
// still leaves the program running.
TEST_F(FailureFloorTest, WithNoWorkstationReportingTheProgramStillGoesOn)
{
    bool after = false;
    QObject target;
    QTimer::singleShot(0, &target, [] { throw Error(ErrorNumber::Overflow, QStringLiteral("Nobody reports this")); });
    QTimer::singleShot(5, &target, [&] { after = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return after; }, 2000));
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_TRUE(report().isEmpty());
}

} // namespace
} // namespace orv::test
