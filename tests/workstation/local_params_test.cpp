/*
 * Checks that parameters kept as text in the local settings database come back with a type read
 * from their content, that writing a name again changes its row, and how settings.ini values are
 * read. A row goes in by the fixture's raw insert or by SetLocalParam and is read back through
 * GetLocalParam. Each test has its own temporary folder and workstation, so nothing stored carries
 * over to the next.
 */
#include "db/connection.h"
#include "workstation/local_params.h"
#include "db/value.h"
#include "support/db_fixture.h"
#include "support/raises.h"

#include <QFile>
#include <QTemporaryDir>

using namespace orv;
using namespace orv::test;

namespace {

class LocalParamsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The default locale belongs to the whole process; fixing it keeps a number such as 12.5
        // from depending on the machine's own decimal sign.
        QLocale::setDefault(QLocale::c());
        ws = std::make_unique<TestWorkstation>(dir.path(), QString());
    }
    // Goes around SetLocalParam, so a test can fix the exact stored text, or store a Null, which
    // SetLocalParam refuses.
    void store(const QString& name, const QVariant& text)
    {
        ws->ctx->local(LocalDatabase::Settings).execute(QStringLiteral("insert into local_par (param_name, param_value) values (?, ?)"), {name, text});
    }
    Context& ctx() { return *ws->ctx; }
    // Stands before ws because members are destroyed in reverse order: the workstation goes first,
    // then the folder holding its files.
    QTemporaryDir dir;
    std::unique_ptr<TestWorkstation> ws;
};

TEST_F(LocalParamsTest, StoredTextIsTypedByItsContent)
{
    // A nearly whole 12.0000000001 becomes the integer 12, while 12.5 stays a double. 3000000000
    // is above 2147483647, the largest 32-bit int, and 1.2.2015 is no number, so both stay text.
    // An empty text counts as a stored value and does not bring the default.
    struct Case {
        const char* stored;
        QVariant expected;
    } cases[] = {
        {"TrUe", true},
        {"false", false},
        {"yes", QStringLiteral("yes")},
        {"12", 12},
        {"12.0000000001", 12},
        {"12.5", 12.5},
        {"-3", -3},
        {"1.2.2015", QStringLiteral("1.2.2015")},
        {"3000000000", QStringLiteral("3000000000")},
        {"", QString()},
    };
    int n = 0;
    for (const Case& c : cases)
        store(QStringLiteral("p%1").arg(n++), QString::fromLatin1(c.stored));
    store(QStringLiteral("nullvalue"), nullValue());

    n = 0;
    for (const Case& c : cases) {
        const QVariant v = GetLocalParam(ctx(), QStringLiteral("p%1").arg(n++), QStringLiteral("default"));
        // The type is compared on its own because QVariant's equality converts between numbers: an
        // int 12 equals a double 12.0.
        EXPECT_EQ(v.typeId(), c.expected.typeId()) << c.stored;
        EXPECT_EQ(v, c.expected) << c.stored;
    }
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("nullvalue"), -1), QVariant(QString()));
    // A missing name gives the caller's default unchanged, of the caller's type.
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("missing"), -1), QVariant(-1));
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("missing"), QString()), QVariant(QString()));
}

TEST_F(LocalParamsTest, NamesMatchWithoutRegardToCase)
{
    store(QStringLiteral("VATInPrice"), QStringLiteral("True"));
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("VATinPrice"), false), QVariant(true));
}

// The close-after-approval key reads off while unset and as the settings window stores it
// (-1 checked, 0 not), and the way older workstations wrote it ("True", "False").
TEST_F(LocalParamsTest, CloseAfterApprovalReadsTheDeclaredKey)
{
    EXPECT_FALSE(closeAfterApproval(ctx()));
    struct Case {
        const char* stored;
        bool closes;
    };
    for (const Case& c : {Case{"-1", true}, Case{"0", false}, Case{"True", true}, Case{"false", false}}) {
        SCOPED_TRACE(c.stored);
        // Each pass overwrites the same key, and the expected answers alternate, so a write that
        // did not take effect would fail the check below.
        SetLocalParam(ctx(), QStringLiteral("CLOSE_APPROVE"), QString::fromLatin1(c.stored));
        EXPECT_EQ(closeAfterApproval(ctx()), c.closes);
    }
}

TEST_F(LocalParamsTest, WritesAddOneRowThenChangeItAndReadBackTyped)
{
    SetLocalParam(ctx(), QStringLiteral("Flag"), true);
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("flag"), false), QVariant(true));
    // A name added is the same name in any case: written again, its row changes.
    SetLocalParam(ctx(), QStringLiteral("FLAG"), false);
    // The default passed is the opposite of the value expected, so a lookup that missed the row
    // would show.
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("Flag"), true), QVariant(false));
    EXPECT_EQ(ws->ctx->local(LocalDatabase::Settings).scalar(QStringLiteral("select count(*) from local_par where param_name like 'flag'")).toInt(), 1);
    SetLocalParam(ctx(), QStringLiteral("Rate"), 2.5);
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("Rate"), 0), QVariant(2.5));
    SetLocalParam(ctx(), QStringLiteral("Rate"), 3);
    EXPECT_EQ(ws->ctx->local(LocalDatabase::Settings).scalar(QStringLiteral("select count(*) from local_par where param_name='Rate'")).toInt(), 1);
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("Rate"), 0), QVariant(3));
    const QDateTime d(QDate(2015, 3, 25), QTime(0, 0));
    SetLocalParam(ctx(), QStringLiteral("When"), d);
    // A date comes back as text: reading gives it no type of its own.
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("When"), 0).typeId(), QMetaType::QString);

    // A Null has no text form: refused, the stored value stays.
    EXPECT_TRUE(raisesIn(QStringLiteral("SetLocalParam"), [&] { SetLocalParam(ctx(), QStringLiteral("Rate"), nullValue()); }));
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("Rate"), 0), QVariant(3));
}

TEST_F(LocalParamsTest, LoadIniTrimsCutsAndFallsBackToTheDefault)
{
    const QString section = QStringLiteral("GeneralORV3Param");
    EXPECT_EQ(LoadIni(ctx(), section, QStringLiteral("view_period"), QStringLiteral("d")), QStringLiteral("d"));   // no file
    QFile ini(ctx().paths().dataFile(QStringLiteral("settings.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    const QByteArray longValue(350, 'x');
    // The same key stands first in another section with 9, so reading 30 shows that the section
    // counts. Spaces around the key and the value are dropped, and of the 350 characters of
    // ReportPath 299 are kept.
    ini.write("[Other]\r\nview_period=9\r\n[GeneralORV3Param]\r\nview_period =   30  \r\nReportPath=" + longValue + "\r\n");
    ini.close();
    EXPECT_EQ(LoadIni(ctx(), section, QStringLiteral("view_period"), QStringLiteral("d")), QStringLiteral("30"));
    EXPECT_EQ(LoadIni(ctx(), section, QStringLiteral("ReportPath"), QString()).size(), 299);
    EXPECT_EQ(LoadIni(ctx(), section, QStringLiteral("missing"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(LoadIni(ctx(), QStringLiteral("NoSection"), QStringLiteral("view_period"), QStringLiteral("d")), QStringLiteral("d"));
}

} // namespace
