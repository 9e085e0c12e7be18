/*
 * Runs the modal picker, then passes on a request for new goods that it left behind.
 */
#include "waybill/gui/goods_picker.h"

#include "windowkit/window_registry.h"

#include <utility>

namespace orv {

void GoodsPicker::open(Context& ctx)
{
    m_newGoodsName.reset();
    if (!m_show) {
        MenuCompiler::sayNotAvailableYet(ctx, m_name);
        return;
    }
    m_show(m_name);
    // Emptied before the handler runs, so the request is handled once.
    const std::optional<QString> requested = std::exchange(m_newGoodsName, std::nullopt);
    if (requested && m_newGoods)
        m_newGoods(*requested);
}

} // namespace orv
