#pragma once
#include "session/global_params.h"
#include "workstation/local_setting.h"

namespace orv {

class Context;
class Session;

namespace setting {

// The global parameter typed by its row's declared type, or the key's default while there is
// no row; nothing for a key its reader works out (or whose default is a folder of a
// workstation). A failed read raises.
QVariant storedGlobal(Session& session, const QString& name, const QVariant& fallback, Default from);

template <class T>
QVariant value(Session& session, const Key<Store::Global, T>& key)
{
    return storedGlobal(session, key.name, key.fallback, key.from);
}

// The stored value alone: invalid while there is no row (a printed form's blank where the firm
// has stored nothing).
template <class T>
QVariant storedValue(Session& session, const Key<Store::Global, T>& key)
{
    return storedGlobal(session, key.name, QVariant(), Default::ByReader);
}

// A date key reads a date, a day serial or an ISO date text; anything else is a type mismatch.
QDate dateOf(const QString& name, const QVariant& v);
QDateTime dateTimeOf(const QString& name, const QVariant& v);

template <class T>
T read(Session& session, const Key<Store::Global, T>& key)
{
    if constexpr (std::is_same_v<T, QDate>)
        return dateOf(key.name, value(session, key));
    else if constexpr (std::is_same_v<T, QDateTime>)
        return dateTimeOf(key.name, value(session, key));
    else
        return as<T>(value(session, key));
}

// The column a key's type is stored in.
template <class T>
constexpr int globalTypeOf()
{
    if constexpr (std::is_same_v<T, bool>)
        return ParamBool;
    else if constexpr (std::is_same_v<T, int>)
        return ParamLong;
    else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, QDate> || std::is_same_v<T, QDateTime>)
        return ParamDouble;
    else
        return ParamText;
}

// Writes the value into the column of the key's type (see SetORVParam). Raises when it is not
// stored.
template <class T>
void write(Context& ctx, const Key<Store::Global, T>& key, const T& v)
{
    SetORVParam(ctx, key.name, globalTypeOf<T>(), QVariant::fromValue(v));
}

} // namespace setting
} // namespace orv
