#pragma once
#include <QList>
#include <QStringList>

#include <functional>

#include "windowkit/gui/ribbon_rows.h"
#include "windowkit/recent_documents.h"

namespace orv::test {

// What the menu builders reach of the program under test: the translation the test gives (none:
// a word stays as it is), the errors reported and the bars refreshed recorded, the pictures'
// folder and recent documents the test sets.
class FakeBuilderHost final : public MenuCompiler::BuilderHost {
public:
    std::function<QString(const QString& word, const QString& form, const QString& field)> translate;
    // Called after a refresh is recorded, when the test wants the bar really brought up to date.
    std::function<void(ribbon::CommandBar& bar)> onRefresh;
    QString pictures;
    QList<RecentDocumentEntry> recent;

    // The procedure names errors were reported under, and their descriptions.
    mutable QStringList errors;
    mutable QStringList descriptions;
    mutable QList<ribbon::CommandBar*> refreshed;

    QString translateWord(const QString& word, const QString& form, const QString& field) const override
    {
        return translate ? translate(word, form, field) : word;
    }
    void reportError(const QString& procedureName, const QString& description) const override
    {
        errors << procedureName;
        descriptions << description;
    }
    void barControlsUpdate(ribbon::CommandBar& bar) const override
    {
        refreshed << &bar;
        if (onRefresh)
            onRefresh(bar);
    }
    QString pictureFolder() const override { return pictures; }
    QList<RecentDocumentEntry> recentDocuments() const override { return recent; }
};

} // namespace orv::test
