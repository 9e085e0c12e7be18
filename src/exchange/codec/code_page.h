#pragma once
#include <QString>

namespace orv {

class Workstation;

// The code page of the files and texts exchanged with the shops and the outside services
// (cash-check files, Base64 and MD5 over text): workstation parameter "ExchangeCodePage",
// Windows-1251 unless set.
QString exchangeCodePage(Workstation& workstation);

// The code page the codecs use when their caller names none.
inline const QString kDefaultExchangeCodePage = QStringLiteral("WINDOWS-1251");

} // namespace orv
