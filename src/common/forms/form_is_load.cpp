/*
 * Answers false for a null window without asking the UI host.
 */
#include "common/forms/form_is_load.h"

#include "workstation/context.h"
#include "workstation/uihost.h"

namespace orv {

bool FormIsLoad(Context& ctx, const QObject* window)
{
    return window && ctx.ui.isWindowLoaded(window);
}

} // namespace orv
