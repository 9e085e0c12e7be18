/*
 * Builds the tree of departments and their stocked categories as a flat list of nodes, and turns
 * the keys of a chosen node back into numbers. The category table and the stocked pairs of
 * department and category are each read once per build, and addCategories then joins them in
 * memory for one department at a time. A node enters the list before its children. The key format
 * ties both halves together: what categoryNodeKey writes, numberAfter must be able to read.
 */
#include "stock/register_tree.h"

#include "common/lookup.h"
#include "lang/translate.h"
#include "workstation/context.h"

#include <QHash>
#include <algorithm>
#include <QSet>

namespace orv {

namespace {

struct Category {
    int number = 0;
    QString name;
};

// The category table read once: the children of each category in name order, and each
// category's parent.
struct Categories {
    // Keyed by the parent's number, with the top categories under 0; a Null parent reads as 0 too.
    QHash<int, QList<Category>> children;
    QHash<int, int> parent;
};

Categories readCategories(Context& ctx)
{
    Categories out;
    // Siblings are appended as they are read, so this order by is what puts them in name order in
    // the tree.
    RecordsetPtr rows = lookup::open(ctx, QStringLiteral("select kat_number, top_kat, kat_name from kat order by top_kat, kat_name"));
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        const int number = rows->value(0).toInt();
        const int top = rows->value(1).toInt();
        out.children[top] << Category{number, rows->value(2).toString()};
        out.parent.insert(number, top);
    }
    return out;
}

// The categories holding counted batches, by department: one read for every department.
QHash<int, QSet<int>> stockedCategories(Context& ctx, const QString& narrowing, const QVariantList& params, bool withZero)
{
    QHash<int, QSet<int>> out;
    // The narrowing goes in as SQL text and its "?" marks are the only ones in the statement, so
    // params must match them in number and order.
    const QString sql = QStringLiteral("select distinct reestr.point_number, tovar.kat_number from reestr inner join tovar on "
                                       "tovar.tovar_number=reestr.tovar_number where ") +
                        narrowing + (withZero ? QString() : QStringLiteral(" and reestr.kol<>0"));
    RecordsetPtr rows = lookup::open(ctx, sql, params);
    for (rows->moveFirst(); !rows->eof(); rows->moveNext())
        out[rows->value(0).toInt()].insert(rows->value(1).toInt());
    return out;
}

// The category nodes of one department: the stocked categories and their ancestors, depth
// first from the top in name order. Walking down from the top reaches only categories whose
// parents lead there.
void addCategories(const Categories& kats, const QSet<int>& stocked, int point, QList<JournalTreeNode>& nodes)
{
    if (stocked.isEmpty())
        return;
    // Climbs from each stocked category to the top. With 7 and 5 both under 3, and 3 at the top, 7
    // brings in 7 and 3; 5 then adds itself and stops at 3, whose ancestors are already in.
    QSet<int> kept;
    for (const int k : stocked) {
        // A chain of parents that loops stops where it meets a category already kept.
        for (int c = k; c != 0 && !kept.contains(c) && kats.parent.contains(c); c = kats.parent.value(c))
            kept.insert(c);
    }
    // A category number that turns up twice in the table still gives one node, so no key repeats
    // within a department.
    QSet<int> visited;
    // Held as a std::function because the lambda calls itself by name. It passes its own key down
    // as the parent key of the next level.
    const std::function<void(int, const QString&)> below = [&](int parent, const QString& parentKey) {
        for (const Category& c : kats.children.value(parent)) {
            if (!kept.contains(c.number) || visited.contains(c.number))
                continue;
            visited.insert(c.number);
            const QString key = categoryNodeKey(c.number, point);
            nodes << JournalTreeNode{key, c.name, parentKey};
            below(c.number, key);
        }
    };
    // The walk starts at parent 0, and the top categories hang on the department's node.
    below(0, departmentKey(point));
}

int numberAfter(const QString& key, QChar letter)
{
    // The key's letter is lowered before the test, the argument is not, so callers must pass a
    // small letter. Another letter, or a key without a number, gives 0, which callers take as "not
    // this kind".
    if (key.size() < 2 || key.at(0).toLower() != letter)
        return 0;
    const qsizetype end = key.indexOf(QLatin1Char('>'));
    bool ok = false;
    // The length is end - 1 because the letter is skipped: "k12>5" has its ">" at 3, and two
    // characters from position 1 give 12. Without a ">" the rest of the key is taken.
    const int n = key.mid(1, end < 0 ? -1 : end - 1).toInt(&ok);
    return ok ? n : 0;
}

} // namespace

QString categoryNodeKey(int category, int point)
{
    // The department is part of the key because the same category can stand under several
    // departments.
    return QStringLiteral("k%1>%2").arg(category).arg(point);
}

QList<JournalTreeNode> registerTreeNodes(Context& ctx, int user, bool withZero, const TreeProgress& progress)
{
    // The count is read only when somebody listens to the progress.
    const int all = progress ? lookup::firstValue(ctx, QStringLiteral("select count(point_number) as point_count from point where post=0"), {}, QStringLiteral("point_count"), 0).toInt() : 0;
    int done = 0;
    const QList<JournalTreeNode> frame = journalTreeNodes(ctx, user);
    const Categories kats = readCategories(ctx);
    const QHash<int, QSet<int>> stocked = stockedCategories(
        ctx,
        QStringLiteral("exists (select 1 from user_rights where user_rights.point_number=reestr.point_number and user_rights.user_number=?)"),
        {user}, withZero);
    QList<JournalTreeNode> nodes;
    for (const JournalTreeNode& n : frame) {
        // The frame's node goes in first, so its categories follow it directly.
        nodes << n;
        if (const int point = numberAfter(n.key, QLatin1Char('a'))) {
            addCategories(kats, stocked.value(point), point, nodes);
            // The minimum keeps the count from passing the total if the frame holds more
            // department nodes than were counted.
            if (progress)
                progress(std::min(++done, all), all);
        }
    }
    // A user who sees 4 of 6 departments hears 1 to 4 of 6 and then, here, 6 of 6.
    if (progress && done < all)
        progress(all, all);
    return nodes;
}

QString treeProgressText(Context& ctx, int done, int all)
{
    const QString form = QStringLiteral("main_form");
    const QString tree = QStringLiteral("ree_tree");
    return TranslateWord(ctx, QStringLiteral("Building Firm Structure:"), form, tree) + QString::number(done) + QLatin1Char(' ') +
           TranslateWord(ctx, QStringLiteral("All Records:"), form, tree) + QLatin1Char(' ') + QString::number(all);
}

QList<JournalTreeNode> departmentTreeNodes(Context& ctx, int point, bool withZero)
{
    RecordsetPtr p = lookup::open(ctx, QStringLiteral("select name_point from point where point_number=?"), {point});
    if (p->recordCount() == 0)
        return {};
    p->moveFirst();
    QList<JournalTreeNode> nodes{{departmentKey(point), p->value(0).toString(), QString()}};
    const Categories kats = readCategories(ctx);
    // A department without counted batches is not in the hash; value() then gives an empty set and
    // the department's node stays alone.
    addCategories(kats, stockedCategories(ctx, QStringLiteral("reestr.point_number=?"), {point}, withZero).value(point), point, nodes);
    return nodes;
}

RegisterChoice choiceOfKeys(const QList<QString>& keysUp)
{
    RegisterChoice choice;
    // Only the chosen node itself can give the category; a parent category on the path is passed
    // over. For "k12>5", "k3>5", "a5", "g2" the choice is category 12, point 5, group 2.
    if (!keysUp.isEmpty())
        choice.category = numberAfter(keysUp.first(), QLatin1Char('k'));
    for (const QString& key : keysUp) {
        // The first match on the way up wins, so the nearest department and group are taken.
        if (!choice.point)
            choice.point = numberAfter(key, QLatin1Char('a'));
        if (!choice.group)
            choice.group = numberAfter(key, QLatin1Char('g'));
    }
    return choice;
}

} // namespace orv
