#include "ui/gui/category_tree.h"

#include "common/goods/category_editing.h"
#include "common/goods/category_tree.h"
#include "common/lookup.h"
#include "common/text/smart_like.h"
#include "db/error.h"
#include "lang/translate.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "ui/tree_lookups.h"
#include "workstation/context.h"

#include <QMouseEvent>
#include <QRegularExpression>
#include <QTreeWidget>

namespace orv {

namespace {

constexpr QChar kLevelSeparator = QLatin1Char('\\');
constexpr QChar kDepartmentMark = QLatin1Char('>');
constexpr int kKeyRole = Qt::UserRole;

// The level of a path (0 is the top), "" when it has none.
QString levelOf(const QString& path, int level)
{
    const QStringList levels = path.split(kLevelSeparator);
    return level < levels.size() ? levels.at(level) : QString();
}

int departmentNamed(Session& session, const QString& name)
{
    return departmentNumberNamed(session, name);
}

bool isCategoryKey(const QString& key)
{
    return key.startsWith(QLatin1Char('k'), Qt::CaseInsensitive);
}

// The parent number a key stands for: 0 for the root, else the number after the prefix.
int numberOfKey(const QString& key)
{
    if (key.startsWith(QLatin1Char('a'), Qt::CaseInsensitive))
        return 0;
    return key.mid(1).section(kDepartmentMark, 0, 0).toInt();
}

// A list pattern ("*" for any run of characters) as an expression over the whole text.
bool matchesPattern(const QString& text, const QString& pattern)
{
    QStringList parts = pattern.split(QLatin1Char('*'));
    for (QString& p : parts)
        p = QRegularExpression::escape(p);
    const QRegularExpression re(QRegularExpression::anchoredPattern(parts.join(QStringLiteral(".*"))),
                                QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re.match(text).hasMatch();
}

QTreeWidgetItem* addCategoryNode(QTreeWidgetItem* parent, int number, const QString& name)
{
    auto* node = new QTreeWidgetItem(parent, {name});
    node->setData(0, kKeyRole, QStringLiteral("k%1").arg(number));
    return node;
}

template <typename F>
void forEachNode(const QTreeWidget& tree, F&& visit)
{
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it)
        if (!visit(*it))
            return;
}

} // namespace

QString keyOf(const QTreeWidgetItem* node)
{
    return node ? node->data(0, kKeyRole).toString() : QString();
}

QString fullPathOf(const QTreeWidgetItem* node)
{
    QStringList levels;
    for (; node; node = node->parent())
        levels.prepend(node->text(0));
    return levels.join(kLevelSeparator);
}

int PointOfTree(Session& session, QString& path)
{
    return inProcedure("PointOfTree", [&] {
        path = path.trimmed();
        if (!path.contains(kLevelSeparator))
            return 0;
        if (const int point = departmentNamed(session, levelOf(path, 1)))
            return point;
        return path.count(kLevelSeparator) >= 2 ? departmentNamed(session, levelOf(path, 2)) : 0;
    });
}

int GroupPointOfTree(Session& session, QString& path)
{
    return inProcedure("GroupPointOfTree", [&] {
        path = path.trimmed();
        if (!path.contains(kLevelSeparator))
            return 0;
        return departmentGroupNumberNamed(session, levelOf(path, 1));
    });
}

QString FindInTree(const QTreeWidget& tree, const QString& text, bool exact)
{
    const QString pattern = smart_like(text);
    QString found;
    forEachNode(tree, [&](QTreeWidgetItem* node) {
        const QString path = fullPathOf(node);
        if (exact ? path.compare(text, Qt::CaseInsensitive) == 0 : matchesPattern(path, pattern)) {
            found = keyOf(node);
            return false;
        }
        return true;
    });
    return found;
}

int KatOfTree(Session& session, const QTreeWidgetItem* node)
{
    return inProcedure("KatOfTree", [&] {
        const QString key = keyOf(node);
        if (!isCategoryKey(key))
            return 0;
        return existingCategory(session, numberOfKey(key));
    });
}

QTreeWidgetItem* nodeOfKey(const QTreeWidget& tree, const QString& key)
{
    QTreeWidgetItem* found = nullptr;
    forEachNode(tree, [&](QTreeWidgetItem* node) {
        if (keyOf(node) == key)
            found = node;
        return !found;
    });
    return found;
}

bool KeyExist(const QTreeWidget& tree, const QString& key)
{
    return nodeOfKey(tree, key) != nullptr;
}

int AddNewKat(Context& ctx, QTreeWidget& tree, const CategoryNameAsker& ask)
{
    return inProcedure("AddNewKat", [&] {
        if (setting::read(ctx, setting::UseFranchiseService))
            return 0;
        const std::optional<QString> name =
            ask(TranslateWord(ctx, QStringLiteral("Input name of new category"), QStringLiteral("tovar_sprav_list"), QStringLiteral("btnNewKat")));
        if (!name || name->isEmpty())
            return 0;
        QTreeWidgetItem* selected = tree.currentItem();
        const int number = createCategory(ctx, *name, KatOfTree(ctx, selected));
        if (selected) {
            addCategoryNode(selected, number, *name);
            selected->setExpanded(true);
        }
        return number;
    });
}

bool AddTreePath(Session& session, QTreeWidget& tree, const QString& parentKey, RecordsetPtr& rows)
{
    return inProcedure("AddTreePath", [&] {
        if (!rows)
            rows = categoryTreeRows(session);
        QTreeWidgetItem* parent = nodeOfKey(tree, parentKey);
        if (!parent || rows->recordCount() == 0)
            return false;
        const int parentNumber = numberOfKey(parentKey);
        rows->moveFirst();
        if (!rows->find(QStringLiteral("top_kat=%1").arg(parentNumber)))
            return false;
        bool added = false;
        while (!rows->eof() && rows->value(QStringLiteral("top_kat")).toInt() == parentNumber) {
            QTreeWidgetItem* node = addCategoryNode(parent, rows->value(QStringLiteral("kat_number")).toInt(),
                                                    rows->value(QStringLiteral("kat_name")).toString());
            added = true;
            const Recordset::Bookmark at = rows->bookmark();
            AddTreePath(session, tree, keyOf(node), rows);
            rows->setBookmark(at);
            rows->moveNext();
        }
        return added;
    });
}

QString ReestrNode(Session& session, int reestrNumber)
{
    return inProcedure("ReestrNode", [&] {
        const std::optional<BatchPlace> place = batchPlace(session, reestrNumber);
        if (!place)
            return QString();
        return QStringLiteral("k%1>%2").arg(place->category).arg(place->department);
    });
}

namespace {

// Swallows the right button's presses on a tree's viewport; the menu comes from the context-menu
// event that follows them all the same.
class RightClickKeepsChoice : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
                return true;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void keepChoiceOnRightClick(QTreeWidget& tree)
{
    tree.viewport()->installEventFilter(new RightClickKeepsChoice(&tree));
}

} // namespace orv
