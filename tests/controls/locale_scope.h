#pragma once
#include <QLocale>

// Pins the default locale for one test and restores the previous one after it.
class LocaleScope
{
public:
    explicit LocaleScope(const QLocale& locale) : previous_(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(previous_); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

    static QLocale usEnglish() { return QLocale(QLocale::English, QLocale::UnitedStates); }
    static QLocale russian() { return QLocale(QLocale::Russian, QLocale::Russia); }

private:
    QLocale previous_;
};
