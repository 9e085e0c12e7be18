#pragma once

#include <QDebug>
#include <QString>

#include <functional>

namespace orv::ribbon {

// What the builders of command surfaces need from the rest of the program: the word
// translation and the error report. The program wires them to its translation service
// and error report; by default a word stays as it is and an error goes to the log.
struct MenuServices {
    // (word, form name, field name) -> the word in the interface language.
    std::function<QString(const QString& word, const QString& form, const QString& field)>
        translateWord = [](const QString& word, const QString&, const QString&) { return word; };
    // (procedure name, description) of an error that ended a builder.
    std::function<void(const QString& procedureName, const QString& description)> reportError =
        [](const QString& procedureName, const QString& description) {
            qWarning().noquote() << procedureName << ":" << description;
        };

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

} // namespace orv::ribbon
