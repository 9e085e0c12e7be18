#pragma once
#include <QLatin1String>
#include <QStringList>
#include <array>
#include <cstddef>

namespace orv {

// What a right is given for. Each document type has one rights column an action, named by the
// type's two digits and the action's word ("07approve"); the route waybills' rights are "r_l_"
// and the word. The words are lower case, in this order.
enum class RightAction { View, Edit, Approve, Rollback, Delete };

inline constexpr std::array<const char*, 5> kRightActionWords{"view", "edit", "approve", "rollback", "delete"};

inline QLatin1String rightActionWord(RightAction action)
{
    return QLatin1String(kRightActionWords[std::size_t(action)]);
}

// The five words in their order.
inline const QStringList& rightActionWords()
{
    static const QStringList words = [] {
        QStringList out;
        for (const char* word : kRightActionWords)
            out << QLatin1String(word);
        return out;
    }();
    return words;
}

} // namespace orv
