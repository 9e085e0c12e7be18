#pragma once
#include <QList>

#include <functional>

#include "windowkit/gui/window_shell.h"
#include "support/gui/fake_builder_host.h"

namespace orv::test {

// The main window as a window under test sees it: the ribbon, bars and builders a test gives,
// the commands it is asked to run recorded (and passed on when the test says where), the
// refreshes asked for counted.
class FakeWindowShell final : public WindowShell {
public:
    ribbon::RibbonBar* ribbonBar = nullptr;
    ribbon::CommandBars* bars = nullptr;
    // The builders a test gives; none: a host of its own that keeps words and records errors.
    const MenuCompiler::BuilderHost* builderHost = nullptr;
    FakeBuilderHost ownBuilders;
    // Where a command goes after it is recorded; none: it acts on nothing.
    std::function<bool(CommandId id)> passOn;

    QList<CommandId> commands;
    int refreshes = 0;

    ribbon::RibbonBar* ribbon() override { return ribbonBar; }
    ribbon::CommandBars* commandBars() override { return bars; }
    const MenuCompiler::BuilderHost& builders() override { return builderHost ? *builderHost : ownBuilders; }
    void menuUpdate() override { ++refreshes; }
    bool doActiveMenu(CommandId id) override
    {
        commands << id;
        return passOn ? passOn(id) : false;
    }
};

} // namespace orv::test
