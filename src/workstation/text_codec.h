#pragma once
#include <QByteArray>
#include <QString>

namespace orv {

// Text files exchanged with the outside (cash-check files, legacy settings, exchange
// reports) are in a single-byte code page, Windows-1251 unless a setting says otherwise.
// Conversion goes through iconv; an unknown encoding falls back to UTF-8.
QString decodeText(const QByteArray& bytes, const QString& encoding);
QByteArray encodeText(const QString& text, const QString& encoding);

} // namespace orv
