#pragma once

#include <QString>

namespace orv::ribbon {

// What the builders of command surfaces need from the rest of the program: the word
// translation and the error report. The program answers with its translation service and
// error report; `PlainMenuHost` is the host of a builder the program gives none.
class MenuHost {
public:
    virtual ~MenuHost() = default;

    // The word in the interface language, looked up under the form and field names.
    virtual QString translateWord(const QString& word, const QString& form, const QString& field) const = 0;
    // Reports an error that ended a builder, under the builder's procedure name.
    virtual void reportError(const QString& procedureName, const QString& description) const = 0;

    // A control's caption: the word translated for the main window's command bars.
    QString caption(const QString& word) const
    {
        return translateWord(word, QStringLiteral("orv"), QStringLiteral("CommandBars"));
    }
    // A description (and most tooltip titles).
    QString toolTip(const QString& word) const
    {
        return translateWord(word, QStringLiteral("orv"), QStringLiteral("ToolTip"));
    }
};

// A word stays as it is and an error goes to the log.
class PlainMenuHost : public MenuHost {
public:
    QString translateWord(const QString& word, const QString& form, const QString& field) const override;
    void reportError(const QString& procedureName, const QString& description) const override;
};

} // namespace orv::ribbon
