#include "db/connection.h"
#include "session/global_params.h"
#include "session/guarded.h"
#include "session/posting_transaction.h"
#include "session/users.h"
#include "support/main_schema_fixture.h"

#include <QFile>

using namespace orv;
using namespace orv::test;

namespace {

// Where a user's action enters, one failure is one box and one block in report.txt, and the
// block names the procedure the failure arose in.
class GuardedTest : public MainSchemaTest {
protected:
    QString report()
    {
        QFile f(ctx().paths().dataFile(QStringLiteral("report.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    int blocks() { return report().count(QStringLiteral("\"CurrentFunction=")); }
};

TEST_P(GuardedTest, AFailingLookupFromAWindowShowsOneBoxAndWritesOneBlockNamingTheLookup)
{
    db().execute(QStringLiteral("drop table \"user\""));
    ui().clear();
    const QString name = guarded(ctx(), QStringLiteral("Form_Load"), QStringLiteral("nobody"), [&] { return GetUserFullName(ctx(), 1); });
    EXPECT_EQ(name, QStringLiteral("nobody"));
    ASSERT_EQ(ui().messages.size(), 1);
    EXPECT_EQ(ui().messages[0].number, 0);
    // The engine's own words, never the driver's statement names.
    EXPECT_FALSE(ui().messages[0].text.contains(QStringLiteral("qpsqlpstmt"), Qt::CaseInsensitive));
    EXPECT_FALSE(ui().messages[0].text.contains(QStringLiteral("PREPARE"), Qt::CaseInsensitive));
    EXPECT_EQ(blocks(), 1);
    EXPECT_TRUE(report().contains(QStringLiteral("\"CurrentFunction=GetUserFullName\"")));
}

TEST_P(GuardedTest, AFailingLookupInsideAPostingFailsItAndLeavesTheDatabaseUnchanged)
{
    const int doc = addRow(QStringLiteral("nakl"), QStringLiteral("nakl_number"), {{QStringLiteral("nakl_type"), 1}});
    db().execute(QStringLiteral("drop table orv_par"));
    ui().clear();
    bool readAfterFailure = false;
    const bool posted = RunPostingTransaction(ctx(), QStringLiteral("NaklPrihodUtv"), [&] {
        db().execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {doc});
        const int valP = GetORVParam(ctx(), QStringLiteral("val_p"), 0).toInt();
        readAfterFailure = true;   // never reached: a failed read is no zero
        return valP == 0;
    });
    EXPECT_FALSE(posted);
    EXPECT_FALSE(readAfterFailure);
    EXPECT_EQ(db().scalar(QStringLiteral("select utv from nakl where nakl_number=?"), {doc}).toInt(), 0);
    EXPECT_EQ(ui().messages.size(), 1);
    EXPECT_EQ(blocks(), 1);
    EXPECT_TRUE(report().contains(QStringLiteral("\"CurrentFunction=GetORVParam\"")));
}

TEST_P(GuardedTest, WhatIsNotAFailureOfTheWorkPassesThrough)
{
    // The program ending (the scripted host raises a non-std::exception for it) is not reported.
    EXPECT_THROW(guarded(ctx(), QStringLiteral("Command"), [&] { ui().terminate(1); }), ProgramTerminated);
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(blocks(), 0);
}

ORV_ON_BOTH_ENGINES(GuardedTest);

} // namespace
