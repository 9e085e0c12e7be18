/*
 * Runs the commands that add, rename and delete user report variants against report 9101, whose
 * three variants SetUp writes to the local reports database. ScriptedAsks stands in for the file
 * and name dialogs, and ui() supplies queued answers to message boxes and records what was shown.
 * A test queues its answers before the call that needs them, then compares rows(),
 * messageNumbers() and the proposed names with what it expects.
 */
#include <gtest/gtest.h>

#include <deque>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "db/connection.h"
#include "db/cursor.h"
#include "lang/message_ids.h"
#include "reports/designer/user_report_commands.h"
#include "support/db_fixture.h"
#include "workstation/local_params.h"

namespace orv::test {
namespace {

// A report with built-in and user variants in two languages, and a layout file in a temporary
// report folder.
class UserReportCommands : public DbTest {
protected:
    static constexpr int kReport = 9101;
    Connection& reports() { return ctx().local(LocalDatabase::Reports); }
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it is
        // tested again here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Language 1 is current in these tests, which makes variant 7, stored with language 0, the
        // one from another language.
        SetLocalParam(ctx(), QStringLiteral("code_lng"), 1);
        file = QDir(folder.path()).filePath(QStringLiteral("mine.xml"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The text reaches the disk when f is destroyed at the end of SetUp, before a test body
        // opens the file.
        f.write("<ReportLayout/>");
        reports().execute(QStringLiteral("insert into reports (report_number, report_name, visible, def_value) values (?, 'Sales', 1, 1)"), {kReport});
        // The highest number and the name "Russian only" both belong to the other language, so a
        // search limited to the current language would give a new variant number 3 and miss the
        // name clash.
        for (const auto& [vid, name, lang, user] : std::vector<std::tuple<int, const char*, int, int>>{
                 {1, "Wide", 1, 0}, {2, "Mine", 1, 1}, {7, "Russian only", 0, 1}})
            reports().execute(QStringLiteral("insert into report_call (report_number, vid_rep, rep_vid_name, lang_number, user_report, path_to_report) "
                                             "values (?, ?, ?, ?, ?, '')"),
                              {kReport, vid, QString::fromUtf8(name), lang, user});
    }
    // Variant number, name, language and user flag, in number order.
    QStringList rows()
    {
        QStringList out;
        Cursor q = reports().query(QStringLiteral("select vid_rep, rep_vid_name, lang_number, user_report, path_to_report from report_call "
                                                  "where report_number=? order by vid_rep"),
                                   {kReport});
        // The path is cut to its file name because the temporary folder differs from run to run;
        // an empty path leaves a trailing slash, as in "1/Wide/1/0/".
        while (q.next())
            out << QStringLiteral("%1/%2/%3/%4/%5").arg(q.value(0).toInt()).arg(q.value(1).toString()).arg(q.value(2).toInt()).arg(q.value(3).toInt()).arg(QFileInfo(q.value(4).toString()).fileName());
        return out;
    }
    // Reads the variants afresh on each call, so a test sees the name left by the previous
    // command. An unknown number marks the test failed but lets it go on with a default variant.
    ReportVariant variant(int vid)
    {
        for (const ReportVariant& v : reportVariants(ctx(), kReport))
            if (v.vid == vid)
                return v;
        ADD_FAILURE() << "no variant " << vid;
        return {};
    }
    // Answers the file given and the names in turn (a cancel after the last), noting the
    // proposed names.
    class ScriptedAsks : public UserReportAsks {
    public:
        ScriptedAsks(std::optional<QString> path, QList<std::optional<QString>> names, QStringList& proposals)
            : m_path(std::move(path)), m_names(std::move(names)), m_proposals(proposals)
        {
        }
        std::optional<QString> chooseFile() override { return m_path; }
        std::optional<QString> askName(const QString& proposed) override
        {
            m_proposals << proposed;
            return m_names.isEmpty() ? std::optional<QString>() : m_names.takeFirst();
        }

    private:
        std::optional<QString> m_path;
        QList<std::optional<QString>> m_names;
        QStringList& m_proposals;
    };
    // The reference returned points into the deque, where appending leaves existing elements in
    // place, so scripts made earlier in a test stay valid. All of them write to the same proposals
    // list.
    UserReportAsks& asks(std::optional<QString> path, QList<std::optional<QString>> names)
    {
        return made.emplace_back(std::move(path), std::move(names), proposals);
    }
    QList<int> messageNumbers()
    {
        QList<int> out;
        for (const MessageRequest& m : ui().messages)
            out << m.number;
        return out;
    }

    QTemporaryDir folder;
    QString file;
    QStringList proposals;
    std::deque<ScriptedAsks> made;
    const QStringList before{"1/Wide/1/0/", "2/Mine/1/1/", "7/Russian only/0/1/"};
};

TEST_P(UserReportCommands, AddingAFileTakesTheNextNumberOverAllLanguagesAndAFreeName)
{
    struct Case {
        const char* name;
        std::optional<QString> path;
        QList<std::optional<QString>> names;
        QList<int> answers;
        std::optional<int> added;
        QList<int> messages;
    };
    const QString missing = QDir(folder.path()).filePath(QStringLiteral("gone.xml"));
    // In the last case "mine" clashes with "Mine" despite its case and "Wide" with the built-in
    // variant; each clash shows message 316 and takes one vbOK before the name is asked again. "
    // Narrow " is free and gets 7 + 1 = 8.
    const std::vector<Case> cases{
        {"file dialog cancelled", std::nullopt, {}, {}, std::nullopt, {}},
        {"missing file", missing, {QStringLiteral("New")}, {}, std::nullopt, {345}},
        {"name cancelled", file, {std::nullopt}, {}, std::nullopt, {}},
        {"empty name", file, {QString()}, {}, std::nullopt, {}},
        {"name of another language, then Cancel", file, {QStringLiteral("  Russian only ")}, {vbCancel}, std::nullopt, {316}},
        {"taken name, OK, then a free one", file, {QStringLiteral("mine"), QStringLiteral("Wide"), QStringLiteral(" Narrow ")}, {vbOK, vbOK}, 8, {316, 316}},
    };
    // The cases share one database, so the one that adds a row has to stay last: the others
    // compare the table with its seeded state.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui().messages.clear();
        for (int a : c.answers)
            ui().answers.enqueue(a);
        EXPECT_EQ(AddUserReport(ctx(), kReport, asks(c.path, c.names)), c.added);
        EXPECT_EQ(messageNumbers(), c.messages);
        if (!c.added) {
            EXPECT_EQ(rows(), before);
        }
    }
    // The number follows 7 of the other language; the stored name keeps its blanks.
    EXPECT_EQ(rows(), before + QStringList{"8/ Narrow /1/1/mine.xml"});
    // The list has gathered proposals from every case, so this asks just that the default name was
    // offered at some point.
    EXPECT_TRUE(proposals.contains(QStringLiteral("Default Report")));
}

TEST_P(UserReportCommands, RenamingWritesTheListAndKeepsNamesApart)
{
    // One answer is enough: "Wide" is taken and raises the single message, while "Mine by day" is
    // accepted without one.
    ui().answers.enqueue(vbOK);
    EXPECT_TRUE(ChangeUserReportName(ctx(), variant(2), asks(std::nullopt, {QStringLiteral("Wide"), QStringLiteral("Mine by day")})));
    EXPECT_EQ(proposals.first(), QStringLiteral("Mine"));
    EXPECT_EQ(messageNumbers(), QList<int>{316});
    // Its own name again is no clash; a cancel writes nothing.
    EXPECT_TRUE(ChangeUserReportName(ctx(), variant(2), asks(std::nullopt, {QStringLiteral("Mine by day")})));
    EXPECT_FALSE(ChangeUserReportName(ctx(), variant(2), asks(std::nullopt, {std::nullopt})));
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ(rows(), (QStringList{before[0], "2/Mine by day/1/1/", before[2]}));
    EXPECT_EQ(variant(2).shownName, QStringLiteral("Mine by day"));
}

TEST_P(UserReportCommands, DeletingRefusesBuiltInVariantsAndAsksForUserOnes)
{
    // The refusal shows message 317 and needs no queued answer; the two deletions of variant 2
    // below each take one.
    EXPECT_FALSE(DeleteUserReport(ctx(), variant(1)));
    ui().answers.enqueue(vbCancel);
    EXPECT_FALSE(DeleteUserReport(ctx(), variant(2)));
    EXPECT_EQ(rows(), before);
    ui().answers.enqueue(vbOK);
    EXPECT_TRUE(DeleteUserReport(ctx(), variant(2)));
    // A plain question, no numbered message, naming the variant.
    EXPECT_EQ(messageNumbers(), (QList<int>{317, 0, 0}));
    // Index 1 is the question that was cancelled, after the refusal at index 0. value() gives an
    // empty request if the message is absent, so the check fails instead of reading past the list.
    EXPECT_EQ(ui().messages.value(1).text, QStringLiteral("Do you really want to delete the report Mine?"));
    EXPECT_EQ(ui().messages.value(1).buttons, int(vbOKCancel));
    EXPECT_EQ(rows(), (QStringList{before[0], before[2]}));
    // The stored default is left for the next Show Report or Set Default to replace.
    Cursor q = reports().query(QStringLiteral("select def_value from reports where report_number=?"), {kReport});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

} // namespace

ORV_ON_BOTH_ENGINES(UserReportCommands);

} // namespace orv::test
