/*
 * Writes column, window and grid settings to the local parameters and checks what the layout
 * functions make of them when they read them back. Values go in through the store functions or
 * directly through SetLocalParam, which lets the tests plant text that is no number. The readers
 * differ on such text: a column width is treated as not stored, while a window size or the refresh
 * switch throws Error.
 */
#include "ui/column_layout.h"
#include "ui/form_layout.h"
#include "ui/grid_look.h"
#include "ui/refresh_manual.h"
#include "workstation/local_params.h"

#include "lang/workstation_fixture.h"

namespace orv::test {
namespace {

using LayoutStore = LocalWorkstationTest;

TEST_F(LayoutStore, ColumnKeysAndRoundTrip)
{
    // The key joins window, grid, column and property with ">>". The column number is padded to
    // six digits, and the second argument is appended to the window name without a separator, so
    // "Order" and "18" give "Order18".
    EXPECT_EQ(columnLayoutKey(QStringLiteral("cli_list"), QString(), QStringLiteral("list_client"), 2, QStringLiteral("Width")),
              QStringLiteral("cli_list>>list_client>>Column000002>>Width"));
    EXPECT_EQ(columnLayoutKey(QStringLiteral("Order"), QStringLiteral("18"), QStringLiteral("perech"), 12, QStringLiteral("Order")),
              QStringLiteral("Order18>>perech>>Column000012>>Order"));

    const StoredColumn none = readColumnLayout(ctx(), QStringLiteral("w"), QString(), QStringLiteral("g"), 0);
    // The three fields are optionals, so this asks whether anything was stored, not whether the
    // values are zero or false.
    EXPECT_FALSE(none.order || none.width || none.visible);

    storeColumnLayout(ctx(), QStringLiteral("w"), QString(), QStringLiteral("g"), 1, {3, 1500, false});
    const StoredColumn back = readColumnLayout(ctx(), QStringLiteral("w"), QString(), QStringLiteral("g"), 1);
    EXPECT_EQ(back.order, 3);
    EXPECT_EQ(back.width, 1500);
    // Compared with false on purpose: EXPECT_FALSE would test for a missing value, while this
    // needs a stored one that is false.
    EXPECT_EQ(back.visible, false);

    SetLocalParam(ctx(), QStringLiteral("w>>g>>Column000004>>Width"), QStringLiteral("1234.6"));
    // A fractional width is rounded to the nearest whole number, 1234.6 to 1235, not cut off.
    EXPECT_EQ(readColumnLayout(ctx(), QStringLiteral("w"), QString(), QStringLiteral("g"), 4).width, 1235);
    SetLocalParam(ctx(), QStringLiteral("w>>g>>Column000005>>Width"), QStringLiteral("wide"));
    EXPECT_FALSE(readColumnLayout(ctx(), QStringLiteral("w"), QString(), QStringLiteral("g"), 5).width);
}

TEST_F(LayoutStore, FormPlacementByKind)
{
    const QSize screen(20000, 12000);
    const QSize designed(6000, 4000);
    // First opening of a dialog: default size, centred on the container by its designed size.
    FormPlacement first = planFormLayout(ctx(), QStringLiteral("dlg"), FormKind::Other, FormState::Normal, designed, screen);
    ASSERT_TRUE(first.geometry);
    // The corner comes from the designed size, (20000 - 6000) / 2 = 7000 and (12000 - 4000) / 2 =
    // 4000, while the width and height are the defaults.
    EXPECT_EQ(*first.geometry, QRect(7000, 4000, kDefaultFormSize.width(), kDefaultFormSize.height()));

    storeFormLayout(ctx(), QStringLiteral("dlg"), QString(), FormKind::Other, FormState::Normal, QRect(100, 200, 5000, 3000));
    const FormPlacement again = planFormLayout(ctx(), QStringLiteral("dlg"), FormKind::Other, FormState::Normal, designed, screen);
    EXPECT_EQ(again.state, FormState::Normal);
    EXPECT_EQ(*again.geometry, QRect(100, 200, 5000, 3000));

    // Closed maximised: the stored frame stays.
    storeFormLayout(ctx(), QStringLiteral("dlg"), QString(), FormKind::Other, FormState::Maximized, QRect(0, 0, 1, 1));
    EXPECT_EQ(*planFormLayout(ctx(), QStringLiteral("dlg"), FormKind::Other, FormState::Normal, designed, screen).geometry,
              QRect(100, 200, 5000, 3000));
    // A minimised dialog opens normal.
    EXPECT_EQ(planFormLayout(ctx(), QStringLiteral("dlg"), FormKind::Other, FormState::Minimized, designed, screen).state, FormState::Normal);
    // The main window and the child windows open maximised, whatever is stored.
    for (FormKind kind : {FormKind::Main, FormKind::MdiChild}) {
        const FormPlacement p = planFormLayout(ctx(), QStringLiteral("dlg"), kind, FormState::Normal, designed, screen);
        EXPECT_EQ(p.state, FormState::Maximized);
        // No geometry is returned for these kinds, although a frame is stored under the same name
        // "dlg".
        EXPECT_FALSE(p.geometry);
    }
    // The order editor stores per document type and reads without it.
    storeFormLayout(ctx(), QStringLiteral("Order"), QStringLiteral("18"), FormKind::MdiChild, FormState::Normal, QRect(1, 2, 3, 4));
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("Order18.Width"), 0).toInt(), 3);
    // Child windows share one state under "MDIChild", not under their own name. The default of -1
    // tells a stored 0, the normal state, from no value at all.
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("MDIChild.WindowsState"), -1).toInt(), 0);
    storeFormLayout(ctx(), QStringLiteral("orv"), QString(), FormKind::Main, FormState::Maximized, QRect());
    // The name was given as "orv" but the state is found under "ORV"; 2 is what a maximised window
    // stores.
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("ORV.WindowsState"), -1).toInt(), 2);
    EXPECT_TRUE(isMainFormName(QStringLiteral("ORV")));

    SetLocalParam(ctx(), QStringLiteral("bad.Width"), QStringLiteral("wide"));
    // An unreadable size is an error here and does not fall back to the default size.
    EXPECT_THROW(planFormLayout(ctx(), QStringLiteral("bad"), FormKind::Other, FormState::Normal, designed, screen), Error);
}

TEST_F(LayoutStore, GridLookDefaultsAndStoredValues)
{
    // Nothing is stored yet, so these checks fix the defaults a new workstation starts with.
    GridLook look = readGridLook(ctx());
    EXPECT_EQ(look.headLines, 3);
    EXPECT_EQ(look.headFont.name, QStringLiteral("Arial"));
    EXPECT_FALSE(look.headFont.bold);
    EXPECT_TRUE(look.alternatingRows);
    EXPECT_TRUE(look.editorRowLines);
    EXPECT_FALSE(look.listRowLines);
    EXPECT_FALSE(look.emptyRows);
    EXPECT_TRUE(look.saveGridStyle);
    EXPECT_FALSE(RefreshManual(ctx()));

    SetLocalParam(ctx(), QStringLiteral("HeadLines"), 2);
    SetLocalParam(ctx(), QStringLiteral("GridFontSize"), 11);
    SetLocalParam(ctx(), QStringLiteral("GridHeadFontBold"), true);
    SetLocalParam(ctx(), QStringLiteral("EmptyRows"), false);
    SetLocalParam(ctx(), QStringLiteral("RefreshGrid"), 1);
    // look holds the values of the earlier read, so the settings stored since then need a new one.
    look = readGridLook(ctx());
    EXPECT_EQ(look.headLines, 2);
    EXPECT_EQ(look.cellFont.size, 11.0);
    EXPECT_EQ(look.headFont.bold, true);
    EXPECT_EQ(look.emptyRows, false);
    EXPECT_TRUE(RefreshManual(ctx()));

    // The switch accepts 1 as true, but text that is no truth value throws instead of counting as
    // false.
    SetLocalParam(ctx(), QStringLiteral("RefreshGrid"), QStringLiteral("maybe"));
    EXPECT_THROW(RefreshManual(ctx()), Error);
}

} // namespace
} // namespace orv::test
