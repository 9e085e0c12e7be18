#include "lang/translation_state.h"

#include "workstation/context.h"

namespace orv {

TranslationState& translationState(Context& ctx)
{
    if (!ctx.translation())
        ctx.setTranslation(std::make_shared<TranslationState>());
    return *ctx.translation();
}

} // namespace orv
