/*
 * Checks that the question whether a window is loaded is passed to the UI host, which compares
 * window objects by address.
 */
#include "common/forms/form_is_load.h"

#include "support/scripted_ui.h"
#include "workstation/context.h"

#include <QObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// A host that knows one loaded window.
class OneWindowHost : public ScriptedUiHost {
public:
    // Null until a test sets it; a null window would compare equal while it stays null.
    const QObject* loaded = nullptr;
    bool isWindowLoaded(const QObject* window) const override { return window == loaded; }
};

TEST(FormIsLoad, AsksTheHostWhetherThatWindowObjectIsLoaded)
{
    QTemporaryDir dir;
    OneWindowHost host;
    Context ctx(host, Paths(PathRoots{dir.path(), dir.path(), dir.path()}));
    QObject open;
    QObject other;
    host.loaded = &open;
    EXPECT_TRUE(FormIsLoad(ctx, &open));
    EXPECT_FALSE(FormIsLoad(ctx, &other));
    EXPECT_FALSE(FormIsLoad(ctx, nullptr));

    // A host without the override reports the same window as not loaded, so the answer depends on
    // the context's host and not on the object.
    ScriptedUiHost plain;
    Context none(plain, Paths(PathRoots{dir.path(), dir.path(), dir.path()}));
    EXPECT_FALSE(FormIsLoad(none, &open));
}

} // namespace
