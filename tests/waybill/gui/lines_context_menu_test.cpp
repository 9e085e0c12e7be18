// The line grid's context menu on the real command bars.
#include "waybill/gui/lines_context_menu.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <gtest/gtest.h>

#include "windowkit/gui/ribbon/ribbon_fixture.h"
#include "platform/ribbon/command_bars.h"

namespace orv::test {
namespace {

QList<ribbon::CommandBar*> barsNamed(ribbon::CommandBars& bars, const QString& name)
{
    QList<ribbon::CommandBar*> out;
    for (ribbon::CommandBar* bar : bars.findChildren<ribbon::CommandBar*>(QString(), Qt::FindDirectChildrenOnly))
        if (bar->name() == name)
            out << bar;
    return out;
}

// Each right click makes the bar anew with the document lines' commands, Copy and Paste among
// them, refreshed before it shows; the bar goes with its menu.
TEST(LinesContextMenuTest, ShowsTheLinesCommandsAndGoesWithItsMenu)
{
    RibbonBuilderFixture f;
    MenuCompiler::BuildArgs args;
    args.naklType = 1;
    args.caller = MenuCompiler::CallerWindow::IncomingEditor;
    QPointer<QMenu> menu = showLinesContextMenu(*f.harness.bars, f.services, args, QPoint(20, 20));
    ASSERT_TRUE(menu);
    const auto shown = barsNamed(*f.harness.bars, QStringLiteral("NaklTovarContext"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(RibbonBuilderFixture::ids(*shown[0]).contains(QStringLiteral("100 302 5161 12")));
    EXPECT_EQ(f.refreshed, QList<ribbon::CommandBar*>{shown[0]});
    EXPECT_TRUE(f.errors.isEmpty());

    menu->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(barsNamed(*f.harness.bars, QStringLiteral("NaklTovarContext")).isEmpty());
}

} // namespace
} // namespace orv::test
