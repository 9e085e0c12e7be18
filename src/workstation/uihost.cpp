#include "workstation/uihost.h"

#include <QTextStream>
#include <cstdlib>

namespace orv {

int HeadlessUiHost::showMessage(const MessageRequest& request)
{
    QTextStream(stderr) << request.text << Qt::endl;
    return request.buttons % 16 == vbOKOnly ? 0 : vbOK;
}

void HeadlessUiHost::terminate(int exitCode)
{
    std::_Exit(exitCode);
}

} // namespace orv
