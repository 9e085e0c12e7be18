/*
 * Checks how a file dialog's start path and filter are put together and where the report folder
 * comes from.
 */
#include "workstation/file_choice.h"
#include "workstation/local_params.h"
#include "support/db_fixture.h"

#include <QTemporaryDir>

using namespace orv;
using namespace orv::test;

TEST(FileChoice, StartPathAndFilter)
{
    // The folder is trimmed and joined with one slash, whether or not it already ends in one.
    EXPECT_EQ(fileDialogStartPath(QStringLiteral(" /data "), QStringLiteral("*.orvbk")), QStringLiteral("/data/*.orvbk"));
    EXPECT_EQ(fileDialogStartPath(QStringLiteral("/data/"), QStringLiteral("*.orvbk")), QStringLiteral("/data/*.orvbk"));
    // A description that already shows its pattern does not get it twice.
    EXPECT_EQ(qtFileFilter(QStringLiteral("Microsoft Access Database (*.mdb)|*.mdb")), QStringLiteral("Microsoft Access Database (*.mdb)"));
    EXPECT_EQ(qtFileFilter(QStringLiteral("Backup|*.orvbk|Spreadsheets|*.xls;*.xlsx")),
              QStringLiteral("Backup (*.orvbk);;Spreadsheets (*.xls *.xlsx)"));
}

TEST(FileChoice, ReportPathDefaultsToReports3InTheDataFolder)
{
    QTemporaryDir dir;
    TestWorkstation ws(dir.path(), QString());
    EXPECT_EQ(ReportPath(*ws.ctx), ws.ctx->DefaultPath() + QStringLiteral("/Reports3"));
    // Once stored, the parameter replaces the default and comes back unchanged.
    SetLocalParam(*ws.ctx, QStringLiteral("ReportPath"), QStringLiteral("/nowhere/reports"));
    EXPECT_EQ(ReportPath(*ws.ctx), QStringLiteral("/nowhere/reports"));
}
