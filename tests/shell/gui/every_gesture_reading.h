#pragma once
// What a box may show, read as the user reads it: a message of the catalogue, in the interface's
// language, whose parameters are the books' own words; never the engine's own text, a raw error
// number or a column name.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include "workstation/uihost.h"

namespace orv::test::gesture {

class BoxReading {
public:
    explicit BoxReading(bool russian);

    // Words that may stand in a box of either language: the names the books hold.
    void allow(const QStringList& texts);

    // What is wrong with the box, one text each; empty when nothing is.
    QStringList faultsOf(const MessageRequest& box) const;

private:
    QStringList faultsOfText(const QString& text, bool free) const;

    bool m_russian;
    QHash<int, QString> m_catalogue;    // the interface language's text of each number
    QSet<int> m_incomplete;             // numbers without a text in one of the languages
    QSet<QString> m_ownWords;           // the other script's words the catalogue uses itself
    QSet<QString> m_columns;            // the schema's table and column names
};

} // namespace orv::test::gesture
