#include "exchange/codec/code_page.h"

#include "workstation/local_params.h"

namespace orv {

QString exchangeCodePage(Workstation& workstation)
{
    const QString stored = GetLocalParam(workstation, QStringLiteral("ExchangeCodePage"), kDefaultExchangeCodePage).toString().trimmed();
    return stored.isEmpty() ? kDefaultExchangeCodePage : stored;
}

} // namespace orv
