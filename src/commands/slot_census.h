#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace orv {

// One slot of a services struct, by name, for the census of the slots the assembled program
// leaves empty.
template <class Services, class Member>
struct NamedSlot {
    const char* name;
    Member Services::*member;
};

template <class Services, class Member>
constexpr NamedSlot<Services, Member> slotOf(const char* name, Member Services::*member)
{
    return {name, member};
}

// The names of the listed slots that are empty, each after `prefix` and "::". A struct made of
// slots alone is listed whole: a slot added to it and not to its list does not compile.
template <class Services, class... Members>
QStringList emptySlotsOf(const QString& prefix, const Services& services, NamedSlot<Services, Members>... named)
{
    static_assert(sizeof(Services) == sizeof...(Members) * sizeof(std::function<void()>), "every slot of the struct is listed");
    QStringList empty;
    const auto note = [&](const char* name, bool filled) {
        if (!filled)
            empty << prefix + QStringLiteral("::") + QString::fromLatin1(name);
    };
    (note(named.name, bool(services.*(named.member))), ...);
    return empty;
}

} // namespace orv
