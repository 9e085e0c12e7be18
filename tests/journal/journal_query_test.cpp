#include "journal/journal_query.h"
#include "journal/journal_tree.h"

#include "journal/journal_fixture.h"

namespace orv::test {
namespace {

class JournalQueryTest : public JournalFixture {
protected:
    // The labels of what the journal lists, and its count.
    std::pair<QStringList, int> listed(const JournalFilter& filter, const JournalScope& scope)
    {
        const auto q = buildJournalQuery(ctx(), filter, scope);
        EXPECT_TRUE(q.has_value());
        if (!q)
            return {};
        RecordsetPtr rows = OpenRecordset(db(), q->sql, q->params);
        QList<int> numbers;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext())
            numbers << rows->value(0).toInt();
        return {labelsOf(numbers), db().scalar(q->countSql(), q->params).toInt()};
    }
};

TEST_P(JournalQueryTest, KindsPeriodDepartmentAndRightsNarrowTheList)
{
    using F = JournalFlag;
    const QStringList every = northOf(allTypes(), {QStringLiteral("E0"), QStringLiteral("S0"), QStringLiteral("first"), QStringLiteral("late")});
    const struct {
        const char* what;
        QList<JournalFlag> flags;
        JournalScope scope;
        QStringList expected;
    } cases[] = {
        {"no kind lists every type, the whole last day included", {}, {0, 0, anna}, every},
        {"purchase invoices bring return reports", {F::Receipt}, {0, 0, anna}, northOf({1, 16}, {QStringLiteral("first"), QStringLiteral("late")})},
        {"kinds add up", {F::TransferQ_R, F::Issue}, {0, 0, anna}, northOf({0, 23, 22}, {QStringLiteral("E0"), QStringLiteral("S0")})},
        {"a kind of no type narrows nothing", {F::Conversion}, {0, 0, anna}, every},
        {"purchase revaluations by their flag", {F::PurchRev}, {0, 0, anna}, northOf({14})},
        {"write-offs are debt corrections", {F::CashW}, {0, 0, anna}, northOf({10})},
        {"a group lists its departments", {F::Issue}, {0, retail, anna}, northOf({0, 23}, {QStringLiteral("S0")})},
        {"the department beats the group", {F::Issue}, {east, retail, anna}, {QStringLiteral("E0")}},
        {"rights hide departments", {F::Issue}, {0, 0, boris}, northOf({0, 23})},
        {"a department without rights lists nothing", {}, {south, 0, boris}, {}},
    };
    for (const auto& c : cases) {
        JournalFilter filter;
        filter.startDate = kStart;
        filter.endDate = kEnd;
        for (const JournalFlag f : c.flags)
            filter.setFlag(f, true);
        const auto [labels, count] = listed(filter, c.scope);
        EXPECT_EQ(labels, c.expected) << c.what;
        EXPECT_EQ(count, labels.size()) << c.what;
    }

    // One day, both ends included; an unset end asks nothing.
    JournalFilter oneDay;
    oneDay.startDate = oneDay.endDate = kEnd;
    EXPECT_EQ(listed(oneDay, {0, 0, anna}).first, QStringList{QStringLiteral("late")});
    oneDay.endDate = QDate();
    EXPECT_FALSE(buildJournalQuery(ctx(), oneDay, {0, 0, anna}).has_value());
}

TEST_P(JournalQueryTest, TheTreeShowsGroupsAndTheUsersDepartmentsByKey)
{
    db().execute(QStringLiteral("insert into orv_par (param_name, param_type, text_value) values ('name_firm', 0, 'Acme')"));
    const auto shape = [](const QList<JournalTreeNode>& nodes) {
        QStringList out;
        for (const JournalTreeNode& n : nodes)
            out << n.parentKey + QLatin1Char('/') + n.key + QLatin1Char(' ') + n.text;
        return out;
    };
    const QString g1 = groupKey(retail), g2 = groupKey(wholesale);
    EXPECT_EQ(shape(journalTreeNodes(ctx(), anna)),
              (QStringList{QStringLiteral("/f Acme"), QStringLiteral("f/%1 Retail").arg(g1), QStringLiteral("%1/%2 North").arg(g1, departmentKey(north)),
                           QStringLiteral("%1/%2 South").arg(g1, departmentKey(south)), QStringLiteral("f/%1 Wholesale").arg(g2),
                           QStringLiteral("%1/%2 East").arg(g2, departmentKey(east)), QStringLiteral("f/%1 Retail").arg(departmentKey(retailShop))}));
    // A group none of whose departments the user may see is still there.
    EXPECT_EQ(shape(journalTreeNodes(ctx(), boris)),
              (QStringList{QStringLiteral("/f Acme"), QStringLiteral("f/%1 Retail").arg(g1), QStringLiteral("%1/%2 North").arg(g1, departmentKey(north)),
                           QStringLiteral("f/%1 Wholesale").arg(g2)}));

    // The choice comes from the keys: the department named like the group is the department.
    const struct {
        QString key, parent;
        int point, group;
    } choices[] = {
        {kFirmKey, QString(), 0, 0},
        {g1, kFirmKey, 0, retail},
        {departmentKey(north), g1, north, retail},
        {departmentKey(retailShop), kFirmKey, retailShop, 0},
    };
    for (const auto& c : choices) {
        const JournalTreeChoice choice = choiceOfNode(c.key, c.parent);
        EXPECT_EQ(choice.point, c.point) << c.key.toStdString();
        EXPECT_EQ(choice.group, c.group) << c.key.toStdString();
    }
}

ORV_ON_BOTH_ENGINES(JournalQueryTest);

} // namespace
} // namespace orv::test
