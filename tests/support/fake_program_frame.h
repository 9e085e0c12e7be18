#pragma once
#include <QList>
#include <QStringList>

#include "commands/appearance_commands.h"
#include "windowkit/program_frame.h"

namespace orv::test {

// The main window's routines as a test gives them: each call noted in order ("help",
// "version"), the arrangements and the looks (the scheme's name, " light" after one that
// redraws lightly) apart.
class FakeProgramFrame final : public ProgramFrame {
public:
    QStringList calls;
    QList<WindowArrangement> arranged;
    QStringList looks;

    void showHelp() override { calls << QStringLiteral("help"); }
    void showVersion() override { calls << QStringLiteral("version"); }
    void arrange(WindowArrangement arrangement) override { arranged << arrangement; }
    void applyLook(const ColourSchemeFiles& scheme) override { looks << scheme.name + (scheme.fullRedraw ? QString() : QStringLiteral(" light")); }
};

} // namespace orv::test
