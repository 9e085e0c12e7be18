/*
 * Finds the interface language code and maps codes to a character set or a Qt language, all from
 * the one table kLanguages. The code comes from the stored parameter or else from the system
 * locale. A stored code is not checked against the table: 9 comes back as 9, and the lookups then
 * fall back to character set 1 and English.
 */
#include "workstation/language.h"

#include "workstation/local_setting.h"
#include "workstation/workstation.h"
#include "db/error.h"
#include "workstation/local_params.h"
#include "db/value.h"

#include <QLocale>
#include <cmath>

namespace orv {

namespace {
// The name must be spelled as QLocale::languageToString gives it, since codeOfLanguageName
// compares the two.
struct LanguageRow {
    const char* name;
    int code;
    int charset;
    int lcid;
    QLocale::Language language;
};
const LanguageRow kLanguages[] = {
    {"Russian", 0, 204, 0x0419, QLocale::Russian},       {"English", 1, 1, 0x0409, QLocale::English},
    {"Ukrainian", 2, 204, 0x0422, QLocale::Ukrainian},   {"Lithuanian", 3, 186, 0x0427, QLocale::Lithuanian},
    {"Arabic", 4, 178, 0x0401, QLocale::Arabic},         {"Hebrew", 5, 177, 0x040D, QLocale::Hebrew},
};

int codeOfLanguageName(const QString& name)
{
    for (const LanguageRow& r : kLanguages)
        if (name.compare(QLatin1String(r.name), Qt::CaseInsensitive) == 0)
            return r.code;
    return 1;
}
}

int code_lng(Workstation& workstation)
{
    return inProcedure("code_lng", [&] {
        // -1 stands for no stored value, so a stored -1 also selects the system language.
        const QVariant v = NzValue(setting::value(workstation, setting::InterfaceLanguage), -1);
        bool ok = false;
        // A double is rounded, so 2.4 gives 2; any other type goes through its text, which must be
        // a whole number.
        const int n = v.typeId() == QMetaType::Double ? int(std::lround(v.toDouble())) : v.toString().toInt(&ok);
        if (v.typeId() != QMetaType::Double && !ok)
            throw errors::typeMismatch();
        if (n != -1)
            return n;
        return codeOfLanguageName(QLocale::languageToString(workstation.systemLocale().language()));
    });
}

int charsetOfLanguage(int code)
{
    for (const LanguageRow& r : kLanguages)
        if (r.code == code)
            return r.charset;
    return 1;
}

QLocale::Language localeLanguageOf(int code)
{
    for (const LanguageRow& r : kLanguages)
        if (r.code == code)
            return r.language;
    return QLocale::English;
}

int LanguageCharset(Workstation& workstation)
{
    return charsetOfLanguage(code_lng(workstation));
}

QString GetLocaleInfoString(int localeId, int informationType)
{
    if (informationType != 0x1001)
        return {};
    for (const LanguageRow& r : kLanguages)
        if (r.lcid == localeId)
            return QString::fromLatin1(r.name);
    return {};
}

int CountRepeatSubstr(const QString& text, const QString& piece)
{
    if (piece.isEmpty())
        return 0;
    // Only the first character of the piece is compared: "1.2.3" with "." gives 2, and a longer
    // piece counts as its first character.
    int n = 0;
    for (QChar c : text)
        if (QString(c).compare(piece.left(1), Qt::CaseInsensitive) == 0)
            ++n;
    return n;
}

} // namespace orv
