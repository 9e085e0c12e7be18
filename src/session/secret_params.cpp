#include "session/secret_params.h"

#include "db/connection.h"
#include "db/cursor.h"
#include "session/global_params.h"
#include "session/passwd.h"
#include "workstation/context.h"
#include "workstation/local_params.h"

namespace orv {

namespace {

const QString kMark = QStringLiteral("xyz");

} // namespace

QString scrambledSecret(const QString& text)
{
    return kMark + ReadPasswd(text);
}

std::optional<QString> unscrambledSecret(const QString& stored)
{
    if (!stored.startsWith(kMark, Qt::CaseInsensitive))
        return std::nullopt;
    return ReadPasswd(stored.mid(kMark.size()));
}

QString GetLocalSecret(Workstation& workstation, const QString& name, const QString& defaultValue)
{
    LocalParams& params = workstation.localParams();
    const std::optional<QString> stored = params.GetLocalParamText(name);
    if (!stored)
        return defaultValue;
    if (const std::optional<QString> secret = unscrambledSecret(*stored))
        return *secret;
    // A clear value of an older program: written back scrambled. When that fails the value
    // still serves, and the next read tries again.
    try {
        params.SetLocalParam(name, scrambledSecret(*stored));
    } catch (const std::exception&) {
    }
    return *stored;
}

void SetLocalSecret(Workstation& workstation, const QString& name, const QString& text)
{
    workstation.localParams().SetLocalParam(name, scrambledSecret(text));
}

QString GetORVSecret(Context& ctx, const QString& name, const QString& defaultValue)
{
    QString stored;
    {
        Cursor q = ctx.mainConnection().query(QStringLiteral("select text_value from orv_par where param_name=?"), {name.trimmed()});
        if (!q.next())
            return defaultValue;
        stored = q.value(0).toString();
    }
    if (const std::optional<QString> secret = unscrambledSecret(stored))
        return *secret;
    try {
        SetORVSecret(ctx, name, stored);
    } catch (const std::exception&) {
    }
    return stored;
}

void SetORVSecret(Context& ctx, const QString& name, const QString& text)
{
    SetORVParam(ctx, name, ParamText, scrambledSecret(text));
}

} // namespace orv
