/*
 * Builds the department tree as a flat list, parents first, and turns a chosen node back into its
 * department and group. Two queries read the groups and the user's departments, and the two are
 * joined in memory. The keys made here are the ones choiceOfNode() parses, so their letter and
 * number form must change in both places together.
 */
#include "journal/journal_tree.h"

#include "common/lookup.h"
#include "common/settings/firm_name.h"
#include "lang/translate.h"

#include <QHash>
#include <QSet>

namespace orv {

namespace {

// The number after a key's letter; 0 when the key is not of that letter.
int numberOf(const QString& key, QChar letter)
{
    // "g12" asked for 'g' gives 12; "g", "a12" and "gx" give 0.
    if (key.size() < 2 || key.at(0) != letter)
        return 0;
    bool ok = false;
    const int n = key.mid(1).toInt(&ok);
    return ok ? n : 0;
}

} // namespace

QString departmentKey(int point)
{
    return QStringLiteral("a%1").arg(point);
}

QString groupKey(int group)
{
    return QStringLiteral("g%1").arg(group);
}

QList<JournalTreeNode> journalTreeNodes(Context& ctx, int user)
{
    // The root reads as something before the firm's name is entered (the setting itself stays
    // empty, as Settings shows it and the first-day wizard asks for it).
    const QString firm = NameFirm(ctx);
    QList<JournalTreeNode> nodes{{kFirmKey, firm.isEmpty() ? TranslateWord(ctx, QStringLiteral("My Firm")) : firm, QString()}};
    QList<int> groups;
    QHash<int, QString> groupNames;
    RecordsetPtr g = lookup::open(ctx, QStringLiteral("select cli_group_number, cli_group_name from cli_group where post=0 order by cli_group_name"));
    for (g->moveFirst(); !g->eof(); g->moveNext()) {
        const int number = g->value(0).toInt();
        groups << number;
        groupNames.insert(number, g->value(1).toString());
    }
    RecordsetPtr p = lookup::open(ctx,
                                  QStringLiteral("select point_number, name_point, cli_group_number from point where post=0 and exists "
                                                 "(select 1 from user_rights where user_rights.point_number=point.point_number and "
                                                 "user_rights.user_number=?) order by name_point"),
                                  {user});
    // Both collections are filled in one pass over rows ordered by name, so each keeps that order
    // without a sort.
    QHash<int, QList<JournalTreeNode>> byGroup;
    QList<JournalTreeNode> loose;
    const QSet<int> known(groups.cbegin(), groups.cend());
    for (p->moveFirst(); !p->eof(); p->moveNext()) {
        const int group = p->value(2).toInt();
        JournalTreeNode node{departmentKey(p->value(0).toInt()), p->value(1).toString(), QString()};
        // A department whose group is not among those read above goes under the root, since its
        // parent node would not exist.
        if (known.contains(group)) {
            node.parentKey = groupKey(group);
            byGroup[group] << node;
        } else {
            node.parentKey = kFirmKey;
            loose << node;
        }
    }
    // value() gives an empty list for a group without departments, so the group node still goes in
    // alone.
    for (const int group : groups) {
        nodes << JournalTreeNode{groupKey(group), groupNames.value(group), kFirmKey};
        nodes << byGroup.value(group);
    }
    nodes << loose;
    return nodes;
}

JournalTreeChoice choiceOfNode(const QString& key, const QString& parentKey)
{
    // A number of 0 counts as no match. "a7" under "g3" gives {7, 3}, and under "f" it gives {7,
    // 0}.
    if (const int group = numberOf(key, QLatin1Char('g')))
        return {0, group};
    if (const int point = numberOf(key, QLatin1Char('a')))
        return {point, numberOf(parentKey, QLatin1Char('g'))};
    return {};
}

} // namespace orv
