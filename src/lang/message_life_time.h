#pragma once
#include <QVariant>
#include <optional>

namespace orv {

// The seconds of the self-closing box of a posting transaction, from MsgLifeTime as stored:
// none when it is no number or its milliseconds do not fit a 32-bit count, the life time a
// box cannot keep (ShowMessage then shows no box, answers what changes nothing and reports it
// once; the settings window refuses it). Negative: the box never closes itself.
std::optional<int> MessageLifeTimeSeconds(const QVariant& stored);

} // namespace orv
