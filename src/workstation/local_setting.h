#pragma once
#include "workstation/setting_key.h"

namespace orv {

class Workstation;

namespace setting {

// The value a folder default stands for on this workstation.
QString folderDefault(const Workstation& workstation, Default from);

// The stored value typed by its text (a Boolean, a whole or fractional number, else text), or
// the key's default while none is stored; nothing for a key its reader works out. Raises when
// the settings database cannot be read.
QVariant storedLocal(Workstation& workstation, const QString& name, const QVariant& fallback, Default from);
void storeLocal(Workstation& workstation, const QString& name, const QVariant& value);

template <class T>
QVariant value(Workstation& workstation, const Key<Store::Local, T>& key)
{
    return storedLocal(workstation, key.name, key.fallback, key.from);
}

// The stored value alone: invalid while none is stored (a reader for which a key not stored
// means "as the window was designed", as a grid's font).
template <class T>
QVariant storedValue(Workstation& workstation, const Key<Store::Local, T>& key)
{
    return storedLocal(workstation, key.name, QVariant(), Default::ByReader);
}

// The key's value in its readers' type, converted as a QVariant converts.
template <class T>
T as(const QVariant& v)
{
    if constexpr (std::is_same_v<T, bool>)
        return v.toBool();
    else if constexpr (std::is_same_v<T, int>)
        return v.toInt();
    else if constexpr (std::is_same_v<T, double>)
        return v.toDouble();
    else if constexpr (std::is_same_v<T, QString>)
        return v.toString();
    else
        return v.value<T>();
}

template <class T>
T read(Workstation& workstation, const Key<Store::Local, T>& key)
{
    return as<T>(value(workstation, key));
}

// Stores the value's text under the key. Raises when it cannot.
template <class T>
void write(Workstation& workstation, const Key<Store::Local, T>& key, const T& v)
{
    storeLocal(workstation, key.name, QVariant::fromValue(v));
}

} // namespace setting
} // namespace orv
