#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace orv {

// Narrows the documents that a partner's balance or turnover counts by what the reports filter
// them on: the document's department (point1_number), its sales agent (agent_number) and its
// article (articl_number), by name pattern (LIKE, '%' and '_' as wildcards, letter case
// ignored) or by number. Entries of one field are grouped as the report filter groups them:
// the included values of a field are alternatives (any one matches), the excluded ones must
// all fail; the fields must all hold. A document without an agent or an article is kept by an
// exclusion of that field and dropped by an inclusion. The values are always bound.
struct PartnerDocFilter {
    enum class Field { DepartmentName, AgentName, ArticleName, DepartmentNumber, AgentNumber, ArticleNumber };
    struct Entry {
        Field field;
        QVariant value;
        bool exclude = false;
    };

    QList<Entry> entries;

    bool isEmpty() const { return entries.isEmpty(); }
    PartnerDocFilter& include(Field field, const QVariant& value)
    {
        entries.push_back({field, value, false});
        return *this;
    }
    PartnerDocFilter& exclude(Field field, const QVariant& value)
    {
        entries.push_back({field, value, true});
        return *this;
    }

    // The tables the condition reads, joined to nakl: its department as "point", its agent as
    // "point_2", its article as "articl". Empty when the filter is empty.
    QString joins() const;
    // The condition, beginning with " and ", with its values appended to `params` in the order
    // of their marks. Empty when the filter is empty.
    QString condition(QVariantList& params) const;
};

} // namespace orv
