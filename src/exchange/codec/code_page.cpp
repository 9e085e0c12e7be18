/*
 * Looks up the workstation's exchange code page; a stored value of blanks alone counts as unset.
 */
#include "exchange/codec/code_page.h"

#include "workstation/local_params.h"
#include "workstation/local_setting.h"

namespace orv {

QString exchangeCodePage(Workstation& workstation)
{
    const QString stored = setting::read(workstation, setting::ExchangeCodePage).trimmed();
    return stored.isEmpty() ? kDefaultExchangeCodePage : stored;
}

} // namespace orv
