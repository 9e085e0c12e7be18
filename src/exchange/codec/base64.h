#pragma once
#include <QByteArray>
#include <QString>

#include "exchange/codec/code_page.h"

namespace orv {

// Base64 with the standard alphabet and "=" padding. Text becomes bytes through the exchange
// code page. The encoder breaks its output into lines of 76 characters, each full line followed
// by CR LF; the decoder is lenient: it drops CR LF pairs and every "=", and reads any other
// character by the low 8 bits of its code, a character outside the alphabet counting as "A".
class clsBASE64 {
public:
    explicit clsBASE64(QString codePage = kDefaultExchangeCodePage) : m_codePage(std::move(codePage)) {}

    QString Encode(const QString& text) const;
    QString Decode(const QString& base64) const;
    QByteArray DecodeArr(const QString& base64) const;

    // The same over bytes, for callers that hold bytes already.
    static QString encodeBytes(const QByteArray& bytes);

private:
    QString m_codePage;
};

} // namespace orv
