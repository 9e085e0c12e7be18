/*
 * Checks that the copy and paste commands act on whichever window is active, choosing the
 * behaviour by that window's name. Each case makes a fake window active, fills the clipboard
 * string or the window's fields, calls CopyORVInfo or PasteORVInfo directly without a dispatcher,
 * and compares the clipboard or the call log. The clipboard lives in a fake user dialogue, and the
 * log belongs to the base fixture. Since windows are kept and reused by name, each case sets the
 * fields it depends on.
 */
#include "commands/clipboard_commands.h"

#include "commands/command_test_fixture.h"
#include "windowkit/window_interfaces.h"
#include "documents/clipboard/clipboard_windows.h"
#include "lang/translate.h"

using namespace orv;
using namespace orv::test;

namespace {

// A window of any of the kinds the copy and paste commands talk to; it writes down what it is
// asked.
class ClipboardWindow : public ProgramWindow, public CopiesToClipboard, public TakesPastedLines, public TakesFilterGoods, public Requeries {
public:
    ClipboardWindow(QString name, QStringList& log) : m_name(std::move(name)), m_log(log) {}
    QString windowName() const override { return m_name; }
    bool isLoaded() const override { return true; }
    void showWindow() override {}
    void unloadWindow() override {}
    std::optional<QString> clipboardCopyText() override { return copy; }
    int pastedLinesDocument() const override { return document; }
    LinePasteWindow pastedLinesKind() const override { return kind; }
    void addPastedLine(const PastedLine& line) override { m_log << QStringLiteral("line %1 %2").arg(line.tovarNumber).arg(line.reestrNumber); }
    void addGoodsFilterRow(const QString& name) override { m_log << QStringLiteral("filter ") + name; }
    void Requery() override { m_log << QStringLiteral("requery"); }

    // Three states matter here: no value (nothing copyable has the focus), an empty string (a grid
    // without a line) and text. Both of the first two leave the clipboard as it was.
    std::optional<QString> copy;
    int document = 0;
    LinePasteWindow kind = LinePasteWindow::Incoming;

private:
    QString m_name;
    QStringList& m_log;
};

class ClipboardCommandsTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        // A fatal failure or skip in the base SetUp returns only from that function, so it has to
        // be checked here before rows are added to the database.
        if (HasFatalFailure() || IsSkipped())
            return;
        m_point = addDepartment(QStringLiteral("Store"));
        ctx().setActivePointNumber(m_point);
        m_tea = addRow(QStringLiteral("tovar"), QStringLiteral("tovar_number"), {{QStringLiteral("tovar_name"), QStringLiteral("Tea")}});
    }
    void TearDown() override
    {
        // The registry was given raw pointers, so the windows are detached while m_open still owns
        // them. After an early return from SetUp the map is empty and the loop does nothing.
        for (auto& [name, w] : m_open)
            windows.detach(w.get());
        CommandTest::TearDown();
    }
    // The window of that name, made active.
    ClipboardWindow& open(const QString& name)
    {
        // Indexing inserts a null pointer for a new name, so a window is created and attached
        // once. A later call with the same name returns it with the fields the previous case left.
        auto& w = m_open[name];
        if (!w) {
            w = std::make_unique<ClipboardWindow>(name, log);
            windows.attach(w.get());
        }
        ui().activeForm = name;
        return *w;
    }
    int document(int utv)
    {
        return addRow(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                      {{QStringLiteral("nakl_type"), 1}, {QStringLiteral("point1_number"), m_point}, {QStringLiteral("utv"), utv}});
    }
    FakeUserDialogue clipboard;
    // An alias into the fake dialogue: assigning to it sets what a paste will read, and reading it
    // shows what a copy wrote.
    QString& text = clipboard.clipboard;
    int m_point = 0, m_tea = 0;
    std::map<QString, std::unique_ptr<ClipboardWindow>> m_open;
};

TEST_P(ClipboardCommandsTest, CopyTakesTheActiveWindowsCopyOrLeavesTheClipboardAlone)
{
    struct Case {
        const char* what;
        QString window;
        std::optional<QString> copy;
        QString clipboard;
    };
    // The fake can copy whatever its name, so the cli_list case offers "x" and still expects
    // "before": the name decides, not the interface.
    const Case cases[] = {
        {"a line grid", QStringLiteral("nakl_prihod"), QStringLiteral("PI\r\n"), QStringLiteral("PI\r\n")},
        {"the focus on the header", QStringLiteral("nakl_prihod"), std::nullopt, QStringLiteral("before")},
        {"a line grid with no line to copy", QStringLiteral("nakl_prihod"), QString(), QStringLiteral("before")},
        {"the journal", QStringLiteral("nakl_list"), QStringLiteral("n\t\r\n"), QStringLiteral("n\t\r\n")},
        {"a window that copies nothing", QStringLiteral("cli_list"), QStringLiteral("x"), QStringLiteral("before")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        text = QStringLiteral("before");
        open(c.window).copy = c.copy;
        CopyORVInfo(ctx(), windows, clipboard);
        EXPECT_EQ(text, c.clipboard);
    }
}

TEST_P(ClipboardCommandsTest, PasteGoesToTheActiveWindowByItsKind)
{
    // A grid copies its columns under their shown captions: the goods name column as the report
    // wizard translates it.
    const QString goodsName = TranslateWord(ctx(), QStringLiteral("tovar_name"), QStringLiteral("report_wizard"), QString());
    // The pasted text is a tag line, a caption line and one goods row. For the invoice the name
    // Tea has to be resolved to m_tea, while the report wizard receives the name itself.
    text = QStringLiteral("PI\r\n") + goodsName + QStringLiteral("\tKol\t\r\nTea\t1\t\r\n");
    struct Case {
        const char* what;
        QString window;
        int utv;
        QStringList log;
    };
    const Case cases[] = {
        {"an open purchase invoice", QStringLiteral("nakl_prihod"), 0, {QStringLiteral("line %1 0").arg(m_tea)}},
        {"an approved one", QStringLiteral("nakl_prihod"), 1, {}},
        {"the report wizard", QStringLiteral("report_wizard"), 0, {QStringLiteral("filter Tea")}},
        // No line starts with a number: nothing is copied, the journal is requeried.
        {"the journal", QStringLiteral("nakl_list"), 0, {QStringLiteral("requery")}},
        {"another window", QStringLiteral("cli_list"), 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        open(c.window).document = document(c.utv);
        PasteORVInfo(ctx(), windows, clipboard);
        EXPECT_EQ(log, c.log);
    }
    // An empty clipboard pastes nothing.
    log.clear();
    text.clear();
    // The document is unapproved, as in the invoice case that accepted a line, so the empty
    // clipboard is what stops the paste.
    open(QStringLiteral("nakl_prihod")).document = document(0);
    PasteORVInfo(ctx(), windows, clipboard);
    EXPECT_TRUE(log.isEmpty());
}

ORV_ON_BOTH_ENGINES(ClipboardCommandsTest);

} // namespace
