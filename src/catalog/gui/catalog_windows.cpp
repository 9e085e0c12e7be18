/*
 * Connects the catalogue's widgets to the program's window registry. defineCatalogWindows
 * registers a factory under each window name, and each factory makes a wrapper that creates its
 * widget through a maker or on first use. Commands reach a window through the small interfaces its
 * wrapper implements, and the wrapper passes them on to the widget. Windows find one another by
 * name in the registry, which is how the selector and the goods card get the target for chosen
 * goods.
 */
#include "catalog/gui/catalog_windows.h"

#include "catalog/goods_deletion.h"
#include "catalog/gui/category_drop_down.h"
#include "catalog/gui/category_picture_editor.h"
#include "catalog/gui/goods_card_window.h"
#include "catalog/gui/goods_list_window.h"
#include "catalog/gui/tovar_selector.h"
#include "catalog/gui/uom_list.h"
#include "catalog/selector_apply.h"
#include "windowkit/command_window_members.h"
#include "windowkit/gui/widget_windows.h"
#include "windowkit/window_services.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_registry.h"
#include "db/error.h"
#include "session/guarded.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

#include <QMdiArea>
#include <QPointer>

namespace orv {

namespace {

const QString kGoodsList = QStringLiteral("tovar_sprav_list");
const QString kUnits = WindowNames::Units;
const QString kSelector = QStringLiteral("TovarSelector");
const QString kPictureEditor = QStringLiteral("CategoryPictureEditor");
const QString kGoodsCard = QStringLiteral("tovar_form");

// The goods list as the commands see it.
class GoodsListProgramWindow : public WidgetWindow,
                               public DeletesSelected,
                               public Requeries,
                               public CategoryTreeWindow,
                               public SelectedKeys,
                               public CurrentRecord,
                               public DecidesDelete,
                               public DefersRequery,
                               public ShowsCurrentItems {
public:
    using WidgetWindow::WidgetWindow;

    CurrentItems currentItems() const override
    {
        // Asks the widget directly and answers 0 when there is no list or no current row, so the
        // state of the commands can be queried at any time.
        auto* w = qobject_cast<GoodsListWindow*>(widget());
        return {.goods = w ? w->currentGoods().value_or(0) : 0};
    }
    void deleteSelected() override { list().btnDelete_Click(); }
    void Requery() override { list().DoMySelect(); }
    int selectedCategory() const override { return list().selectedCategory(); }
    void addCategoryUnderSelected() override { list().addCategoryUnderSelected(); }
    void editSelectedLabel() override { list().editSelectedLabel(); }
    QList<int> selectedKeys() const override { return list().selectedGoods(); }
    std::optional<int> currentRecordKey() const override { return list().currentGoods(); }
    void setRequeryPending(bool pending) override { list().setRequeryPending(pending); }
    bool deleteEnabled() const override { return list().deleteEnabled(); }

private:
    GoodsListWindow& list() const { return widgetOf<GoodsListWindow>(*this); }
};

// The goods card as the commands see it: made once a run, hidden when closed, it reloads on
// every show and serves the goods selector it opens for its recipe lines and its linked tare.
class GoodsCardProgramWindow : public WidgetWindow,
                               public OpensOnRecord,
                               public GoodsCardActions,
                               public OpensGoodsSelector,
                               public HoldsNewRecord,
                               public CategoryTreeWindow,
                               public CategoryTreeEditing,
                               public TakesCallingDocument,
                               public ShowsCurrentItems {
public:
    GoodsCardProgramWindow(Context& ctx, const QString& name, Maker make, QMdiArea* workspace)
        : WidgetWindow(name, std::move(make), workspace), m_ctx(ctx)
    {
    }

    // Null when the card's widget does not exist, which tells the selector's maker that there is
    // no target.
    GoodsSelectorTarget* goodsSelectorTarget() override
    {
        auto* w = qobject_cast<GoodsCardWindow*>(widget());
        return w ? w->goodsSelectorTarget() : nullptr;
    }

    // Only remembers the number; LoadData reads it, so openOn has to come first. Without it the
    // card is loaded with 0.
    void openOn(int tovarNumber) override { m_tovar = tovarNumber; }
    void LoadData() override { card().LoadData(m_tovar); }
    // Closing only hides the card; with the program it goes for good.
    void unloadWithProgram() override
    {
        // The card is told first, while its widget still exists, because an ordinary close would
        // merely hide it; unloadWindow then follows.
        if (auto* w = qobject_cast<GoodsCardWindow*>(widget()))
            w->unloadWithProgram();
        unloadWindow();
    }
    void recordIsNew(int tovarNumber) override { card().itemIsNew(tovarNumber); }
    void setCallingDocument(const QString& window) override { card().setCallingForm(window); }
    CurrentItems currentItems() const override
    {
        // Like goodsSelectorTarget, this tolerates a missing widget and reports 0 as the item.
        auto* w = qobject_cast<GoodsCardWindow*>(widget());
        return {.goods = w ? w->tovarNumber() : 0};
    }
    int tovarNumber() const override { return card().tovarNumber(); }
    QString tovarName() const override { return card().tovarName(); }
    bool btnApply_Click(bool notClose) override { return card().btnApply_Click(notClose); }
    void SaveTovarData() override { card().SaveTovarData(); }
    // Deletes the item whose number is passed in, which need not be the one on the card. The call
    // is qualified with orv:: because the plain name would find this one-argument member and not
    // compile. It runs under guarded, and the answer whether the item went is not passed on.
    void DeleteGoodsItem(int tovarNumber) override
    {
        guarded(m_ctx, QStringLiteral("DeleteGoodsItem"), [&] { orv::DeleteGoodsItem(m_ctx, tovarNumber); });
    }
    void tree_drop_Click() override { card().tree_drop_Click(); }
    void btnPriceRuleCopy_Click() override { card().btnPriceRuleCopy_Click(); }
    void pastePriceRule(bool rulesOnly) override { card().pastePriceRule(rulesOnly); }
    void btnGenerateWeightCode_Click() override { card().btnGenerateWeightCode_Click(); }
    void btnGenerateOwnCode_Click() override { card().btnGenerateOwnCode_Click(); }
    void SearchByBarcode() override { card().SearchByBarcode(); }
    void btnBarCodePrint_Click() override { card().btnBarCodePrint_Click(); }
    void btnPriceShieldPrint_Click() override { card().btnPriceShieldPrint_Click(); }
    // The category commands act on the card's drop-down tree.
    int selectedCategory() const override { return tree().selectedCategory(); }
    void addCategoryUnderSelected() override { tree().addCategoryUnderSelected(); }
    void editSelectedLabel() override { tree().editSelectedLabel(); }
    std::optional<QString> selectedNodeText() const override { return tree().selectedNodeText(); }
    int selectedNodeCategory() const override { return tree().selectedCategory(); }
    QString selectedParentKey() const override { return tree().selectedParentKey(); }
    void rebuildCategories(const QString& keyToSelect) override { tree().rebuildCategories(keyToSelect); }

private:
    GoodsCardWindow& card() const { return widgetOf<GoodsCardWindow>(*this); }
    // Dereferenced without a test, so the card must have its drop-down tree whenever a category
    // command arrives.
    CategoryDropDown& tree() const { return *card().categoryDropDown(); }

    Context& m_ctx;
    int m_tovar = 0;
};

// The units list offers only deletion and refreshing to the commands.
class UnitsProgramWindow : public WidgetWindow, public DeletesSelected, public Requeries {
public:
    using WidgetWindow::WidgetWindow;

    void deleteSelected() override { widgetOf<UomList>(*this).DeleteRow(); }
    void Requery() override { widgetOf<UomList>(*this).Requery(); }
};

// The active child window that opened the goods selector, when it takes goods.
GoodsSelectorTarget* goodsTarget(Context& ctx, WindowRegistry& windows)
{
    auto* opener = dynamic_cast<OpensGoodsSelector*>(windows.loaded(ctx.ui.activeFormName()));
    return opener ? opener->goodsSelectorTarget() : nullptr;
}

// The picture editor is filled for a category before it is shown, and goes when it closes.
class PictureEditorProgramWindow : public ProgramWindow, public LoadsCategory {
public:
    PictureEditorProgramWindow(Context& ctx, QMdiArea* workspace) : m_ctx(ctx), m_workspace(workspace) {}
    ~PictureEditorProgramWindow() override { delete m_dialog.data(); }

    QString windowName() const override { return kPictureEditor; }
    bool isLoaded() const override { return !m_dialog.isNull(); }
    // The editor has no modeless form, so a plain show runs it modally as well.
    void showWindow() override { showModal(); }
    void showModal() override
    {
        // exec blocks until the dialog closes. Deleting the dialog afterwards makes isLoaded false
        // and lets the next use start with a new one.
        dialog().exec();
        delete m_dialog.data();
    }
    void unloadWindow() override
    {
        // Rejecting ends a running exec, and showModal then does the deleting. Deleting the dialog
        // here would destroy it while its own event loop was still running.
        if (m_dialog)
            m_dialog->reject();
    }
    void loadCategory(int katNumber) override
    {
        // An earlier dialog is discarded, so nothing of another category can carry over. Deleting
        // null is harmless when there was none.
        delete m_dialog.data();
        try {
            dialog().LoadData(katNumber);
        } catch (...) {
            // Without this a half-filled dialog would remain and isLoaded would report true after
            // a failed load. The error is passed on to the caller.
            delete m_dialog.data();
            throw;
        }
    }

private:
    CategoryPictureEditor& dialog()
    {
        // Made on first use. The parent is the main window around the workspace when there is one,
        // and Qt deletes children with their parent, another reason for the guarded pointer.
        if (!m_dialog)
            m_dialog = new CategoryPictureEditor(m_ctx, m_workspace ? m_workspace->window() : nullptr);
        return *m_dialog;
    }

    Context& m_ctx;
    QPointer<QMdiArea> m_workspace;
    QPointer<CategoryPictureEditor> m_dialog;
};

// The goods card's links in the program: the document windows and the selector found in the
// registry, the report run it was given.
class RegistryGoodsCardLinks final : public GoodsCardLinks {
public:
    // Keeps references only, so the context, the registry and the report launcher must outlive
    // this object.
    RegistryGoodsCardLinks(Context& ctx, WindowRegistry& windows, ReportLauncher& reports)
        : m_ctx(ctx), m_windows(windows), m_reports(reports)
    {
    }
    GoodsSelectorTarget* callingDocument(const QString& windowName) override
    {
        // Looks up a window by the name given, where goodsTarget takes the active one: the card
        // remembers which document called it, even when that document is no longer active.
        auto* opener = dynamic_cast<OpensGoodsSelector*>(m_windows.loaded(windowName));
        return opener ? opener->goodsSelectorTarget() : nullptr;
    }
    void showSelector() override { MenuCompiler::FormShowModal(m_ctx, m_windows, kSelector); }
    void printReport(const ReportRequest& request) override { m_reports.launch(request); }

private:
    Context& m_ctx;
    WindowRegistry& m_windows;
    ReportLauncher& m_reports;
};

} // namespace

// The factories run later than this function and capture the context, the registry and the shell
// by reference, so these must live as long as the registry can still create windows.
void defineCatalogWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, WindowShell& shell, ReportLauncher& reports)
{
    windows.define(kGoodsList, [&ctx, workspace, &shell] {
        return std::make_unique<GoodsListProgramWindow>(kGoodsList, [&ctx, &shell] { return new GoodsListWindow(ctx, shell); }, workspace);
    });
    // Shared because the factory and the maker inside it both hold a copy. GoodsCardWindow
    // receives a plain reference, so these copies are what keep the links alive.
    auto links = std::make_shared<RegistryGoodsCardLinks>(ctx, windows, reports);
    windows.define(kGoodsCard, [&ctx, workspace, &shell, links] {
        return std::make_unique<GoodsCardProgramWindow>(
            ctx, kGoodsCard,
            [&ctx, &shell, links] {
                return new GoodsCardWindow(ctx, *links, shell);
            },
            workspace);
    });
    windows.define(kUnits, [&ctx, workspace] {
        return std::make_unique<UnitsProgramWindow>(kUnits, [&ctx] { return new UomList(ctx); }, workspace);
    });
    windows.define(kSelector, [&ctx, &windows, workspace, &shell] {
        // The target is worked out when the maker runs, not when the window is defined, so each
        // selector made serves the window that is active at that time.
        return std::make_unique<PickerWindow>(
            kSelector, [&ctx, &windows, &shell](QWidget* parent) { return new TovarSelector(ctx, goodsTarget(ctx, windows), shell, parent); }, workspace);
    });
    windows.define(kPictureEditor, [&ctx, workspace] { return std::make_unique<PictureEditorProgramWindow>(ctx, workspace); });
}

} // namespace orv
