#pragma once
#include "lang/message_ids.h"

namespace orv {

// The filter templates' messages (texts in the shipped message table).
constexpr Msg::Id kTemplateNameEmpty = Msg::Id(333);
constexpr Msg::Id kFilterEmpty = Msg::Id(334);
constexpr Msg::Id kDeleteTemplateQuestion = Msg::Id(335);
constexpr Msg::Id kNoTemplateToDelete = Msg::Id(336);

} // namespace orv
