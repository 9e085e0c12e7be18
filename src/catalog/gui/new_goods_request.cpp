/*
 * Finds the loaded goods card in the window registry and, only while that card shows a new item,
 * writes the name into its name box and records the asking form on it.
 */
#include "catalog/gui/new_goods_request.h"

#include "catalog/gui/goods_card_window.h"
#include "windowkit/gui/widget_windows.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_registry.h"
#include "workstation/context.h"

#include <QLineEdit>

namespace orv {

void handNewGoodsRequestToCard(Context& ctx, WindowRegistry& windows, const QString& askingForm, const QString& name)
{
    auto* shown = dynamic_cast<WidgetWindow*>(windows.loaded(DocWindows::GoodsCard));
    QWidget* widget = shown ? shown->widget() : nullptr;
    auto* card = widget ? qobject_cast<GoodsCardWindow*>(widget) : nullptr;
    // The registered window may hold the card deeper inside, so a widget of another type is
    // searched for one.
    if (!card && widget)
        card = widget->findChild<GoodsCardWindow*>();
    if (!card || !card->showsNewItem())
        return;
    if (auto* box = card->findChild<QLineEdit*>(QStringLiteral("tovar_name")))
        box->setText(name);
    card->setCallingForm(askingForm);
}

} // namespace orv
