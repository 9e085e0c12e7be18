/*
 * Feeds errors to ReportError on a test workstation and checks the places its answer shows: the
 * block in report.txt, the message box and the status bar. The first test compares a whole block
 * byte by byte, the second covers error number zero and an unwritable report, and the third runs a
 * table of engine errors that get a message of the program's own. The box and status texts are
 * collected in ws.ui, while the file is read back through the context's paths, so a test can tell
 * what the user saw from what was kept.
 */
#include "session/error_report.h"
#include "lang/message_ids.h"
#include "support/db_fixture.h"

#include <QFile>
#include <functional>
#include <QTemporaryDir>

using namespace orv;
using namespace orv::test;

namespace {

// Opened without text mode, so the CR LF pairs arrive unchanged for the byte comparison. A file
// that can't be opened reads as empty, which makes a missing report fail the caller's check.
QByteArray readReport(Context& ctx)
{
    QFile f(ctx.paths().dataFile(QStringLiteral("report.txt")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ErrorReport, WritesTheBlockLineByLineWithCrLfAndMasksPasswords)
{
    QTemporaryDir dir;
    TestWorkstation ws(dir.path(), QString());
    Context& ctx = *ws.ctx;
    // A fixed clock makes the "Report Created" line predictable.
    ctx.setClock([] { return QDateTime(QDate(2015, 3, 25), QTime(14, 3, 7)); });
    // The expected block has a day-first date, yet True and False stay English words under this
    // locale.
    ctx.setSystemLocale(QLocale(QLocale::Russian, QLocale::Russia));
    // The values set here differ from the ones left alone, such as ActiveTovarNumber, which is
    // expected as 0. A variable printed under another's label would therefore show.
    ctx.state().setActiveDocNumber(17);
    ctx.setActivePointNumber(5);
    ctx.state().setDoFullRefresh(true);
    ctx.setProfitColors(255, 0);
    ws.ui.activeForm = QStringLiteral("nakl_rashod");
    ws.ui.activeControl = QStringLiteral("txtKol");
    WindowSnapshot win;
    win.name = QStringLiteral("nakl_rashod");
    // The two kinds of text box are reported differently: an OrvTextBox gets a "Value=" line, a
    // TextBox a "Text=" line.
    ControlSnapshot box{QStringLiteral("txtKol"), ControlSnapshot::OrvTextBox, QString(), false, {}};
    // The six characters of this text must come out as eight asterisks, so the mask does not give
    // away the length either.
    ControlSnapshot pwd{QStringLiteral("txtPassword"), ControlSnapshot::TextBox, QStringLiteral("s3cret"), true, {}};
    // Each column is its name, value and shown text. For kol the value 2 and the text 2,000
    // differ, so swapping them would be noticed; cena checks that an empty column still gets its
    // line.
    ControlSnapshot grid{QStringLiteral("grdList"), ControlSnapshot::Grid, QString(), false,
                         {{QStringLiteral("tovar_name"), QStringLiteral("Milk"), QStringLiteral("Milk")},
                          {QStringLiteral("kol"), QStringLiteral("2"), QStringLiteral("2,000")},
                          {QStringLiteral("cena"), QString(), QString()}}};
    // The control blocks in the report follow this order.
    win.controls = {box, pwd, grid};
    ws.ui.windows = {win};

    // The description carries both quotes and a password: the quotes must be written as they are,
    // not doubled, and the password must be masked in the file and in the status bar alike.
    ReportError(ctx, QStringLiteral("NaklRashodUtv"), -1,
                ErrorInfo{-2147217900, QStringLiteral("Bad \"thing\"; Password=hunter2"), QStringLiteral("Database")});

    // Text lines stand in quotes, while the bare error number does not. The version comes from the
    // build's macros, so a new version needs no change here, but a variable added to the report
    // needs its line at the same place in this list.
    const QByteArray expected =
        "\"++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++\"\r\n"
        "\"++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++\"\r\n"
        "\"!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!\"\r\n"
        "\"Report Created 25.03.2015 14:03:07\"\r\n"
        "-2147217900\r\n"
        "\"Bad \"thing\"; Password=***\"\r\n"
        "\"Database\"\r\n"
        "\"ORV Version: " + QByteArray::number(ORV_VERSION_MAJOR) + "." + QByteArray::number(ORV_VERSION_MINOR) + "." +
        QByteArray::number(ORV_VERSION_PATCH) + "\"\r\n"
        "\"CurrentFunction=NaklRashodUtv\"\r\n"
        "\"ControlNumber=-1\"\r\n"
        "\"Active Form=nakl_rashod\"\r\n"
        "\"Active Control=txtKol\"\r\n"
        "\"====================Public Variables=============================\"\r\n"
        "\"ActiveDocNumber 17\"\r\n"
        "\"ActiveTovarNumber 0\"\r\n"
        "\"ActiveKatNumber 0\"\r\n"
        "\"ActiveKatKey \"\r\n"
        "\"ActiveClientNumber 0\"\r\n"
        "\"ActivePointNumber 5\"\r\n"
        "\"DoFullRefresh True\"\r\n"
        "\"dbs Nothing\"\r\n"
        "\"DoMenuCmd 0\"\r\n"
        "\"ActiveReestrNumber 0\"\r\n"
        "\"MsgButtonValue 0\"\r\n"
        "\"ActiveDBGrid Nothing\"\r\n"
        "\"NoProfitColor 255\"\r\n"
        "\"NullProfitColor 0\"\r\n"
        "\"ViborOwner Nothing\"\r\n"
        "\"FastReportOpen False\"\r\n"
        "\"FirstFindInReport False\"\r\n"
        "\"NewValueFormat \"\r\n"
        "\"CallForm Nothing\"\r\n"
        "\"CallControl Nothing\"\r\n"
        "\"----------------------------------------------------------\"\r\n"
        "\"Form Name=nakl_rashod Control Name= txtKol\"\r\n"
        "\"OrvTextBox\"\r\n"
        "\"Value=\"\r\n"
        "\"----------------------------------------------------------\"\r\n"
        "\"----------------------------------------------------------\"\r\n"
        "\"Form Name=nakl_rashod Control Name= txtPassword\"\r\n"
        "\"TextBox\"\r\n"
        "\"Text=********\"\r\n"
        "\"----------------------------------------------------------\"\r\n"
        "\"----------------------------------------------------------\"\r\n"
        "\"Form Name=nakl_rashod Control Name= grdList\"\r\n"
        "\"Grid\"\r\n"
        "\"===================Grid Columns==========================\"\r\n"
        "\"tovar_name value=Milk text=Milk\"\r\n"
        "\"kol value=2 text=2,000\"\r\n"
        "\"cena value= text=\"\r\n"
        "\"===================End of Grid Columns==========================\"\r\n"
        "\"----------------------------------------------------------\"\r\n";
    // Equality, not a search: the file must hold this one block and nothing before or after it.
    EXPECT_EQ(readReport(ctx), expected);
    ASSERT_EQ(ws.ui.messages.size(), 1);
    // Number 0 marks a box without a message number of the program's own, as in the "anything
    // else" case of the last test.
    EXPECT_EQ(ws.ui.messages[0].number, 0);
    EXPECT_EQ(ws.ui.statusTexts.last(), QStringLiteral("-2147217900 : Bad \"thing\"; Password=***"));
    EXPECT_FALSE(ws.ui.busy);
}

TEST(ErrorReport, ErrorZeroShowsNoBoxAndAMissingFolderLosesOnlyTheFile)
{
    QTemporaryDir dir;
    TestWorkstation ws(dir.path(), QString());
    // Number zero suppresses the box alone; the status bar and the report are still written.
    ReportError(*ws.ctx, QStringLiteral("Proc"), -1, ErrorInfo{0, QStringLiteral("nothing"), QString()});
    EXPECT_TRUE(ws.ui.messages.isEmpty());
    EXPECT_EQ(ws.ui.statusTexts.last(), QStringLiteral("0 : nothing"));
    // The line ends on both sides of the 0 make sure it is a line of its own, not a digit inside
    // another one.
    EXPECT_TRUE(readReport(*ws.ctx).contains("\r\n0\r\n\"nothing\"\r\n"));

    // The new context points at a folder that was not created but keeps the same ws.ui. The first
    // report added no box, so the single message counted below comes from the second.
    ws.ctx = std::make_unique<Context>(ws.ui, Paths(PathRoots{dir.path() + QStringLiteral("/gone"), QStringLiteral("/opt"), QStringLiteral("/opt/orv3")}));
    ReportError(*ws.ctx, QStringLiteral("Proc"), -1, ErrorInfo{5, QStringLiteral("x"), QString()});
    EXPECT_EQ(ws.ui.messages.size(), 1);   // the user is still told
}

// What the engines say of a full disk, a refused password and a row another workstation changed
// reaches the user in the program's words, in the box and in the status bar; the report keeps
// the engine's text. Anything else is shown as before.
TEST(ErrorReport, TheEnginesOwnTextsReachTheUserInTheProgramsWords)
{
    // Each case holds a function because the errors enter ReportError as different types. A number
    // of 0 means that no message of the program's own applies; engineText is a fragment looked for
    // in both the status bar and the report.
    const struct {
        const char* what;
        std::function<void(Context&)> report;
        int number;
        const char* engineText;
    } cases[] = {
        {"the file database's full disk",
         [](Context& c) { ReportError(c, QStringLiteral("Save"), -1, DbError(ErrorNumber::StatementFailed, QStringLiteral("database or disk is full"), false, {})); },
         Msg::DiskFullNothingStored, "database or disk is full"},
        {"the server's full disk, told by its code",
         [](Context& c) {
             // The text says nothing of a full disk, so only the PostgreSQL code 53100 can lead to
             // the right message.
             ReportError(c, QStringLiteral("Save"), -1,
                         DbError(ErrorNumber::StatementFailed, QStringLiteral("could not write block 7 of temporary file"), false, QStringLiteral("53100")));
         },
         Msg::DiskFullNothingStored, "could not write block 7"},
        {"a refused password",
         [](Context& c) {
             // No server code comes with this error, so the refusal has to be recognised from the
             // text, which also holds the host, port and login checked at the end.
             ReportError(c, QStringLiteral("Open"), -1,
                         ErrorInfo{ErrorNumber::Unspecified,
                                   QStringLiteral("connection to server at \"db1\" (10.0.0.5), port 5433 failed: FATAL:  password authentication failed for user \"clerk\""),
                                   QStringLiteral("Database")});
         },
         Msg::ServerPasswordRefused, "password authentication failed"},
        {"a row changed elsewhere",
         [](Context& c) { ReportError(c, QStringLiteral("Save"), -1, errors::rowConflict()); }, Msg::RecordChangedElsewhere, "Row cannot be located"},
        {"anything else", [](Context& c) { ReportError(c, QStringLiteral("Save"), -1, errors::statementFailed(QStringLiteral("no such table: x"))); }, 0,
         "no such table: x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        TestWorkstation ws(dir.path(), QString());
        c.report(*ws.ctx);
        // Stops before messages[0] is read from an empty list.
        ASSERT_EQ(ws.ui.messages.size(), 1);
        EXPECT_EQ(ws.ui.messages[0].number, c.number);
        // Compares two truths: with number 0 the engine's text must be in the status bar, with any
        // other number it must not be.
        EXPECT_EQ(ws.ui.statusTexts.last().contains(QLatin1String(c.engineText)), c.number == 0) << ws.ui.statusTexts.last().toStdString();
        EXPECT_TRUE(readReport(*ws.ctx).contains(c.engineText));
    }
    // The refused login names its server and login.
    QTemporaryDir dir;
    // A fresh workstation, so that messages[0] belongs to this report. The case is picked by
    // position: an entry inserted above the refused password would shift index 2.
    TestWorkstation ws(dir.path(), QString());
    cases[2].report(*ws.ctx);
    // Host and port are joined into one parameter, db1:5433, and the login follows as the second.
    EXPECT_EQ(ws.ui.messages[0].params, (QStringList{QStringLiteral("db1:5433"), QStringLiteral("clerk")}));
}

} // namespace
