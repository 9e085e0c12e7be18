#pragma once
// A ribbon on a window for the builder tests: a group or a pop-up bar to build on, a
// translation that marks each word with its field, and the errors the builders report.

#include "windowkit/gui/ribbon_builders.h"
#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_group.h"
#include "platform/ribbon/ribbon_tab.h"
#include "platform/ribbon/ribbon_harness.h"
#include "support/gui/fake_builder_host.h"

#include <QStringList>

namespace orv::test {

class RibbonBuilderFixture {
public:
    RibbonBuilderFixture()
    {
        services.translate = [this](const QString& word, const QString& form, const QString& field) {
            if (!failingWord.isEmpty() && word == failingWord)
                throw std::runtime_error("no translation");
            return marked ? field + QLatin1Char(':') + word : word;
        };
        tab = harness.ribbon->insertTab(0, QStringLiteral("Tab"));
    }

    ribbon::RibbonGroup* group(int id = 1) { return tab->addGroup(QStringLiteral("Group"), id); }
    ribbon::CommandBar* popupBar() { return harness.bars->addCommandBar(QStringLiteral("Menu"), ribbon::BarPosition::Popup); }

    // The ids of a bar in order, a sub-bar's in brackets after its control: "52[52 64] 53".
    static QString ids(const ribbon::CommandBar& bar)
    {
        QStringList out;
        for (const ribbon::RibbonControl* c : bar.controls()) {
            QString one = QString::number(c->id());
            if (const ribbon::CommandBar* sub = c->commandBarIfAny(); sub && c->kind() != ribbon::ControlKind::Gallery)
                one += QLatin1Char('[') + ids(*sub) + QLatin1Char(']');
            out << one;
        }
        return out.join(QLatin1Char(' '));
    }

    ribbon::testing::RibbonHarness harness;
    ribbon::RibbonTab* tab = nullptr;
    FakeBuilderHost services;
    bool marked = false;
    QString failingWord;
    // What the builders reported and refreshed.
    QStringList& errors = services.errors;
    QList<ribbon::CommandBar*>& refreshed = services.refreshed;
};

// The new-document menu for a new document and for one made from the current document.
inline const QString NewDocumentIds = QStringLiteral("1 2 3 4 5 7 8 9 18 22 84 23 24 26 11 12 14 15 16 17 19 20");
inline const QString FromCurrentIds = QStringLiteral("171 172 173 174 175 177 178 179 188 192 193 194 196 197 198 199 340");

} // namespace orv::test
