#pragma once
#include "session/secret_params.h"
#include "workstation/setting_key.h"

namespace orv::setting {

// A secret key (a password, a service's key) as its reader needs it, kept scrambled in its
// store (session/secret_params.h); the key's default while none is stored, or the reader's own
// where the key says its reader works it out.
inline QString secret(Workstation& workstation, const Key<Store::Local, QString>& key, const QString& readersOwn = QString())
{
    return GetLocalSecret(workstation, key.name, key.from == Default::ByReader ? readersOwn : key.fallback);
}

inline QString secret(Context& ctx, const Key<Store::Global, QString>& key, const QString& readersOwn = QString())
{
    return GetORVSecret(ctx, key.name, key.from == Default::ByReader ? readersOwn : key.fallback);
}

} // namespace orv::setting
