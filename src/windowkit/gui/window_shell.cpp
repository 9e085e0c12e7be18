/*
 * Passes a window's context menus and commands on to the command bars, and provides a shell that
 * does nothing for windows without a main window. The bars are fetched on every call, since they
 * may be null at first and exist later. In the detached shell they stay null, so popup() answers
 * null and run() has no effect.
 */
#include "windowkit/gui/window_shell.h"

#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/command_bars.h"
#include "windowkit/gui/popup_menus.h"
#include "windowkit/recent_documents.h"

namespace orv {

QMenu* WindowShell::popup(const QString& barName, const MenuCompiler::Builder& builder, const MenuCompiler::BuildArgs& args, const QPoint& at)
{
    ribbon::CommandBars* bars = commandBars();
    return bars ? showContextMenu(*bars, builders(), barName, builder, args, at) : nullptr;
}

void WindowShell::run(CommandId id)
{
    if (ribbon::CommandBars* bars = commandBars())
        bars->executeCommand(id);
}

namespace {

// Words stay as they are, errors go to the log, no bar is refreshed, the pictures are the
// shipped ones and there are no recent documents.
class DetachedBuilders final : public MenuCompiler::BuilderHost {
public:
    QString translateWord(const QString& word, const QString& form, const QString& field) const override
    {
        return m_plain.translateWord(word, form, field);
    }
    void reportError(const QString& procedureName, const QString& description) const override
    {
        m_plain.reportError(procedureName, description);
    }
    void barControlsUpdate(ribbon::CommandBar&) const override {}
    QString pictureFolder() const override { return {}; }
    QList<RecentDocumentEntry> recentDocuments() const override { return {}; }

private:
    // Words and errors are handed to this plain host, so both still work without a main window.
    ribbon::PlainMenuHost m_plain;
};

class DetachedShell final : public WindowShell {
public:
    ribbon::RibbonBar* ribbon() override { return nullptr; }
    ribbon::CommandBars* commandBars() override { return nullptr; }
    const MenuCompiler::BuilderHost& builders() override { return m_builders; }
    void menuUpdate() override {}
    bool doActiveMenu(CommandId) override { return false; }

private:
    DetachedBuilders m_builders;
};

} // namespace

WindowShell& detachedShell()
{
    // Made on the first call and shared by all callers; the reference stays valid until static
    // objects are destroyed at program exit.
    static DetachedShell shell;
    return shell;
}

} // namespace orv
