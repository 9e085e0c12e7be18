#pragma once
#include <QString>

namespace orv {

// A document's lines joined to their goods items (a line whose item is not there is left out),
// for `from`: the goods are looked up by key once a line. The key is matched as a range of one
// value, not by equality, so that no engine can answer it with a hash of the whole catalogue:
// with an equality the server, expecting long documents (the receipts of the history are),
// reads every goods item for a ten-line document, and more the more goods there are.
inline QString linesWithGoods()
{
    return QStringLiteral("list inner join tovar on tovar.tovar_number between list.tovar_number and list.tovar_number");
}

} // namespace orv
