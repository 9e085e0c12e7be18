#include "waybill/gui/goods_picker.h"

#include "commands/window_registry.h"

namespace orv {

void GoodsPicker::open(Context& ctx)
{
    if (m_show)
        m_show(m_name);
    else
        MenuCompiler::sayNotAvailableYet(ctx, m_name);
}

} // namespace orv
