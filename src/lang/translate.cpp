#include "lang/translate.h"

namespace orv {

QString TranslateWord(Context&, const QString& baseWord, const QString&, const QString&)
{
    return baseWord;
}

} // namespace orv
