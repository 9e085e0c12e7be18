#include "journal/journal_query.h"
#include "journal/journal_tree.h"

#include "journal/journal_fixture.h"

#include <QRegularExpression>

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
    // The document numbers a statement reads, in its order.
    QList<int> numbersOf(const JournalQuery& q)
    {
        RecordsetPtr rows = OpenRecordset(db(), q.sql, q.params);
        QList<int> numbers;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext())
            numbers << rows->value(0).toInt();
        return numbers;
    }
    // The plan of a statement, a step a line: on the server as it ran (the rows each step
    // gave), on the file database as it would run.
    QStringList planOf(const JournalQuery& q)
    {
        QStringList plan;
        Cursor c = db().query((isPostgres() ? QStringLiteral("explain (analyze, costs off, timing off, summary off) ") : QStringLiteral("explain query plan ")) +
                                  q.sql,
                              q.params);
        while (c.next())
            plan << c.value(isPostgres() ? 0 : 3).toString();
        return plan;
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

// A clerk sees at each department only the kinds the rights row there lets her view: the
// related kinds by their main kind's right, debt corrections by her own switch, a kind with no
// right of its own (the old cash documents) as the department allows; a department whose row
// gives no View right lists nothing. The count and the first screen, read either way, agree.
TEST_P(JournalQueryTest, OnlyTheKindsTheUserMayViewAtADepartmentAreListed)
{
    const int clara = addUser(QStringLiteral("clara"));
    addRights(clara, north, {{QStringLiteral("00view"), 1}, {QStringLiteral("01view"), 1}, {QStringLiteral("04view"), 1}, {QStringLiteral("05edit"), 1}});
    addRights(clara, south, everyView());
    addRights(clara, east, {{QStringLiteral("00edit"), 1}, {QStringLiteral("00approve"), 1}});
    JournalFilter filter;
    filter.startDate = kStart;
    filter.endDate = kEnd;
    const struct {
        const char* what;
        JournalScope scope;
        QStringList expected;
    } cases[] = {
        {"every department", {0, 0, clara}, northOf({0, 23, 1, 16, 4, 6, 11}, {QStringLiteral("S0"), QStringLiteral("first"), QStringLiteral("late")})},
        {"a department of some kinds", {north, 0, clara}, northOf({0, 23, 1, 16, 4, 6, 11}, {QStringLiteral("first"), QStringLiteral("late")})},
        {"a department of every kind", {south, 0, clara}, {QStringLiteral("S0")}},
        {"a department of no View right", {east, 0, clara}, {}},
        {"the others' rights are theirs", {0, 0, anna}, northOf(allTypes(), {QStringLiteral("E0"), QStringLiteral("S0"), QStringLiteral("first"), QStringLiteral("late")})},
    };
    for (const auto& c : cases) {
        const auto [labels, count] = listed(filter, c.scope);
        EXPECT_EQ(labels, c.expected) << c.what;
        EXPECT_EQ(count, labels.size()) << c.what;
    }
    // Her switch lets her see the debt corrections.
    db().execute(QStringLiteral("update \"user\" set cli_zad=1 where user_number=?"), {clara});
    EXPECT_EQ(listed(filter, {north, 0, clara}).first, northOf({0, 23, 1, 16, 4, 6, 10, 11}, {QStringLiteral("first"), QStringLiteral("late")}));

    // The first screen in the department order passes over what she may not view.
    const auto q = buildJournalQuery(ctx(), filter, {0, 0, clara});
    ASSERT_TRUE(q.has_value());
    for (const bool descending : {false, true}) {
        const QList<int> whole = numbersOf(*q->ordered(QStringLiteral("my_point"), descending));
        for (const auto read : {JournalQuery::DepartmentRead::SortedPeriod, JournalQuery::DepartmentRead::Walked}) {
            const auto first = q->firstRows(QStringLiteral("my_point"), descending, 3, read);
            ASSERT_TRUE(first.has_value());
            EXPECT_EQ(numbersOf(*first), whole.mid(0, 3)) << descending << ' ' << int(read);
        }
    }
}

// Rows read, not time: a month of a long history reads that month's documents from the date
// index, and the first screen of the whole history reads a screen of them in the order the list
// shows, the same documents the full list starts with. The server tells the rows its scan of the
// index gave (an analysed plan); the file database its plan.
TEST_P(JournalQueryTest, AMonthAndTheFirstScreenReadOnlyTheDocumentsTheyShow)
{
    // Three documents a day over six years, from 2018, at North, South and East in turn.
    constexpr int kDocuments = 6000;
    const QList<int> departments{north, south, east};
    const QString series = isPostgres() ? QStringLiteral("generate_series(1, %1) g(x)").arg(kDocuments / 3)
                                        : QStringLiteral("(with recursive s(x) as (select 1 union all select x + 1 from s where x < %1) select x from s) g")
                                              .arg(kDocuments / 3);
    for (int d = 0; d < departments.size(); ++d) {
        const QString hours = QStringLiteral("(x * 3 - %1) * 16").arg(2 - d);
        const QString date = isPostgres() ? QStringLiteral("timestamp '2018-01-01 07:00' + %1 * interval '1 hour'").arg(hours)
                                          : QStringLiteral("datetime('2018-01-01 07:00', '+' || (%1) || ' hours')").arg(hours);
        db().execute(QStringLiteral("insert into nakl (nakl_type, doc_number, point1_number, point2_number, utv, date_utv, date_nakl, print_date)"
                                    " select 0, 'H' || x, ?, ?, 0, %1, %1, %1 from %2")
                         .arg(date, series),
                     {departments.at(d), partner});
    }
    db().execute(QStringLiteral("analyze"));

    // The rows a plan reads through the date index: on the server the rows the analysed scan of
    // it gave; on the file database -1 when its plan does not read the index or sorts apart.
    const auto readThroughDateIndex = [&](const JournalQuery& q) {
        const QStringList plan = planOf(q);
        const QString text = plan.join(QLatin1Char('\n'));
        if (!isPostgres())
            return text.contains(QStringLiteral("IX_nakl_date_utv"), Qt::CaseInsensitive) && !text.contains(QStringLiteral("ORDER BY")) ? 0 : -1;
        for (const QString& step : plan) {
            if (!step.contains(QStringLiteral("ix_nakl_date_utv")))
                continue;
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("rows=(\\d+)")).match(step);
            return m.hasMatch() ? m.captured(1).toInt() : -1;
        }
        ADD_FAILURE() << "the date index is not read:\n" << text.toStdString();
        return -1;
    };

    JournalFilter month;
    month.startDate = QDate(2020, 6, 1);
    month.endDate = QDate(2020, 7, 1);
    const auto narrow = buildJournalQuery(ctx(), month, {0, 0, anna});
    ASSERT_TRUE(narrow.has_value());
    const int shown = db().scalar(narrow->countSql(), narrow->params).toInt();
    EXPECT_EQ(shown, 47);
    const int monthRead = readThroughDateIndex(*narrow);
    EXPECT_GE(monthRead, 0);
    EXPECT_LE(monthRead, shown);

    JournalFilter years;
    years.startDate = QDate(2018, 1, 1);
    years.endDate = QDate(2023, 6, 30);
    const auto wide = buildJournalQuery(ctx(), years, {0, 0, anna});
    ASSERT_TRUE(wide.has_value());
    constexpr int kScreen = 40;
    const auto first = wide->firstRows(db(), QStringLiteral("date_utv"), true, kScreen);
    ASSERT_TRUE(first.has_value());
    const int firstRead = readThroughDateIndex(*first);
    EXPECT_GE(firstRead, 0);
    EXPECT_LE(firstRead, kScreen + 1);

    // The same documents, in the same order, as the whole list sorted by date, latest first.
    RecordsetPtr all = OpenRecordset(db(), wide->sql, wide->params);
    all->setSort(QStringLiteral("date_utv Desc"));
    QList<int> expected;
    for (all->moveFirst(); !all->eof() && expected.size() < kScreen; all->moveNext())
        expected << all->value(0).toInt();
    RecordsetPtr screen = OpenRecordset(db(), first->sql, first->params);
    QList<int> got;
    for (screen->moveFirst(); !screen->eof(); screen->moveNext())
        got << screen->value(0).toInt();
    EXPECT_EQ(got, expected);

    // The period's documents counted through the date index, the count stopping one past the
    // cap: the years hold more than the cap, the month fewer. The file database reads the
    // index's entries alone; the server reads the index, and the rows it finds when it expects
    // fewer than the cap (their visibility is on the rows until the table is vacuumed), never
    // the table otherwise and never more rows than it counts.
    using Read = JournalQuery::DepartmentRead;
    constexpr int kCap = JournalQuery::kSortedPeriodScreens * kScreen;
    ASSERT_GT(kDocuments, kCap + 1);
    const struct {
        const char* what;
        const JournalQuery& query;
        int counted;
        Read read;
    } probes[] = {{"the years", *wide, kCap + 1, Read::Walked}, {"the month", *narrow, shown, Read::SortedPeriod}};
    for (const auto& p : probes) {
        const JournalQuery probe = p.query.periodProbe(kScreen);
        EXPECT_EQ(db().scalar(probe.sql, probe.params).toInt(), p.counted) << p.what;
        EXPECT_EQ(p.query.departmentRead(db(), kScreen), p.read) << p.what;
        const QStringList plan = planOf(probe);
        const QString text = plan.join(QLatin1Char('\n'));
        int indexScans = 0;
        for (const QString& step : plan) {
            if (isPostgres()) {
                if (!step.contains(QStringLiteral(" Scan")) || step.contains(QStringLiteral("Subquery Scan")))
                    continue;
                const bool throughIndex = step.contains(QStringLiteral("Scan using ix_nakl_date_utv on nakl")) ||
                                          step.contains(QStringLiteral("Bitmap Index Scan on ix_nakl_date_utv"));
                indexScans += throughIndex;
                EXPECT_TRUE(throughIndex || step.contains(QStringLiteral("Bitmap Heap Scan on nakl"))) << p.what << '\n' << text.toStdString();
                const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("rows=(\\d+) loops=1")).match(step);
                EXPECT_TRUE(m.hasMatch() && m.captured(1).toInt() <= p.counted) << p.what << '\n' << text.toStdString();
            } else if (step.contains(QRegularExpression(QStringLiteral("^(SCAN|SEARCH) (?!period_documents\\b)")))) {
                ++indexScans;
                EXPECT_TRUE(step.startsWith(QStringLiteral("SEARCH nakl USING COVERING INDEX IX_nakl_date_utv"), Qt::CaseInsensitive))
                    << p.what << '\n' << text.toStdString();
            }
        }
        EXPECT_EQ(indexScans, 1) << p.what << '\n' << text.toStdString();
        if (!isPostgres()) {
            EXPECT_FALSE(text.contains(QStringLiteral("TEMP B-TREE"))) << p.what << '\n' << text.toStdString();
        }
    }
    // Over the years the server's scan of the index gave one past the cap and stopped.
    if (isPostgres()) {
        EXPECT_TRUE(planOf(wide->periodProbe(kScreen)).join(QLatin1Char('\n')).contains(QStringLiteral("rows=%1 loops=1").arg(kCap + 1)));
    }
    // The probe's cap is bound, one past the cap's screens of the screen asked for.
    EXPECT_TRUE(wide->periodProbe(kScreen).sql.contains(QStringLiteral(" limit ?"))) << wide->periodProbe(kScreen).sql.toStdString();
    EXPECT_EQ(wide->periodProbe(kScreen).params.last().toInt(), kCap + 1);

    // The month's first screen in the department order sorts the month, read through the date
    // index: no more documents than the month holds.
    const auto monthByDepartment = narrow->firstRows(db(), QStringLiteral("my_point"), false, kScreen);
    ASSERT_TRUE(monthByDepartment.has_value());
    EXPECT_EQ(numbersOf(*monthByDepartment), numbersOf(*narrow->ordered(QStringLiteral("my_point"), false)).mid(0, kScreen));
    if (isPostgres()) {
        const int monthByDepartmentRead = readThroughDateIndex(*monthByDepartment);
        EXPECT_GE(monthByDepartmentRead, 0);
        EXPECT_LE(monthByDepartmentRead, shown);
    } else {
        const QString text = planOf(*monthByDepartment).join(QLatin1Char('\n'));
        EXPECT_TRUE(text.contains(QStringLiteral("USING INDEX IX_nakl_date_utv"), Qt::CaseInsensitive)) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("ix_nakl_point1_number"), Qt::CaseInsensitive)) << text.toStdString();
    }

    // In the department order, both ways, the same documents as the whole list so sorted, each
    // department walked by number through its index, a screen of documents at most: no step
    // reads the documents of the period otherwise. Anna may see four departments.
    constexpr int kShownDepartments = 4;
    for (const bool descending : {false, true}) {
        const auto byDepartment = wide->firstRows(db(), QStringLiteral("my_point"), descending, kScreen);
        ASSERT_TRUE(byDepartment.has_value());
        EXPECT_EQ(numbersOf(*byDepartment), numbersOf(*wide->ordered(QStringLiteral("my_point"), descending)).mid(0, kScreen)) << descending;
        const QStringList plan = planOf(*byDepartment);
        const QString text = plan.join(QLatin1Char('\n'));
        EXPECT_TRUE(text.contains(QStringLiteral("ix_nakl_point1_number"), Qt::CaseInsensitive)) << text.toStdString();
        int documentsRead = 0;
        for (const QString& step : plan) {
            // The steps that read documents: the walk (v) and the rows it found (nakl).
            const bool readsDocuments = isPostgres() ? step.contains(QRegularExpression(QStringLiteral(" on nakl( v)?( |$)")))
                                                     : step.contains(QRegularExpression(QStringLiteral("^(SCAN|SEARCH) (nakl|v)\\b")));
            if (!readsDocuments)
                continue;
            EXPECT_TRUE(step.contains(QStringLiteral("ix_nakl_point1_number"), Qt::CaseInsensitive) ||
                        step.contains(isPostgres() ? QStringLiteral("nakl_pkey") : QStringLiteral("INTEGER PRIMARY KEY")))
                << step.toStdString();
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("rows=(\\d+) loops=(\\d+)")).match(step);
            if (m.hasMatch())
                documentsRead += m.captured(1).toInt() * m.captured(2).toInt();
        }
        EXPECT_LE(documentsRead, 2 * kShownDepartments * (kScreen + 1)) << text.toStdString();
    }

    // A field that is no plain column name gives no first screen.
    EXPECT_FALSE(wide->firstRows(db(), QStringLiteral("date_utv; drop table nakl"), false, kScreen).has_value());
}

// The first screen in the department order (by its name, documents of one name by number) is
// where the whole list so sorted starts, whatever the list is narrowed to: departments whose
// names differ only in letter case are one name, documents outside the period or of other
// kinds are passed over, and a screen longer than the list holds all of it.
TEST_P(JournalQueryTest, TheFirstScreenInTheDepartmentOrderIsWhereTheSortedListStarts)
{
    using F = JournalFlag;
    const int northToo = department(QStringLiteral("north"), retail);
    addRights(anna, northToo, everyView());
    const QList<int> departments{north, south, east, retailShop, northToo};
    // Numbers interleaved between the departments, some before the period and after it.
    const QList<QDate> days{kStart.addDays(-1), kStart, kStart.addDays(9), kEnd, kEnd.addDays(1)};
    for (int round = 0; round < 4; ++round)
        for (int d = 0; d < departments.size(); ++d)
            for (const QDate& day : days)
                document(round % 2 == 0 ? 0 : 1, departments.at(d), QStringLiteral("R%1-%2-%3").arg(round).arg(d).arg(day.day()),
                         QDateTime(day, QTime(10 + round, 0)));

    // The month holds 86 documents, one day of it 42: a screen of one or two rows is
    // walked over the month, longer screens or the day read by sorting the period.
    using Read = JournalQuery::DepartmentRead;
    const QDate day = kStart.addDays(9);
    const struct {
        const char* what;
        QList<JournalFlag> flags;
        JournalScope scope;
        bool descending;
        int rows;
        Read read;
        QDate from = QDate(2024, 3, 1), to = QDate(2024, 3, 31);
    } cases[] = {
        {"every department", {}, {0, 0, anna}, false, 7, Read::SortedPeriod},
        {"every department, from the last", {}, {0, 0, anna}, true, 7, Read::SortedPeriod},
        {"a screen past the first department", {}, {0, 0, anna}, false, 30, Read::SortedPeriod},
        {"a department", {}, {north, 0, anna}, false, 5, Read::SortedPeriod},
        {"a group", {}, {0, retail, anna}, true, 9, Read::SortedPeriod},
        {"a kind", {F::Issue}, {0, 0, anna}, false, 6, Read::SortedPeriod},
        {"rights", {}, {0, 0, boris}, false, 4, Read::SortedPeriod},
        {"a screen longer than the list", {F::Receipt}, {0, wholesale, anna}, false, 500, Read::SortedPeriod},
        {"one row", {}, {0, 0, anna}, true, 1, Read::Walked},
        {"a period over the cap", {}, {0, 0, anna}, false, 2, Read::Walked},
        {"a period over the cap, from the last", {F::Issue}, {0, retail, anna}, true, 2, Read::Walked},
        {"a period under the cap", {}, {0, 0, anna}, false, 2, Read::SortedPeriod, day, day},
        {"a period under the cap, from the last", {}, {0, 0, anna}, true, 3, Read::SortedPeriod, day, day},
    };
    for (const auto& c : cases) {
        JournalFilter filter;
        filter.startDate = c.from;
        filter.endDate = c.to;
        for (const JournalFlag f : c.flags)
            filter.setFlag(f, true);
        const auto q = buildJournalQuery(ctx(), filter, c.scope);
        ASSERT_TRUE(q.has_value()) << c.what;
        // The case is on the side of the cap it names.
        const int held = db().scalar(QStringLiteral("select count(*) from nakl where date_utv>=? and date_utv<?"),
                                     {QDateTime(c.from, QTime(0, 0)), QDateTime(c.to.addDays(1), QTime(0, 0))})
                             .toInt();
        ASSERT_EQ(held > JournalQuery::kSortedPeriodScreens * c.rows, c.read == Read::Walked) << c.what << ' ' << held;
        EXPECT_EQ(q->departmentRead(db(), c.rows), c.read) << c.what;

        const QList<int> whole = numbersOf(*q->ordered(QStringLiteral("my_point"), c.descending));
        ASSERT_FALSE(whole.isEmpty()) << c.what;
        const auto chosen = q->firstRows(db(), QStringLiteral("my_point"), c.descending, c.rows);
        ASSERT_TRUE(chosen.has_value()) << c.what;
        EXPECT_EQ(numbersOf(*chosen), whole.mid(0, c.rows)) << c.what;
        // Either read gives where the sorted list starts.
        for (const Read read : {Read::SortedPeriod, Read::Walked}) {
            const auto first = q->firstRows(QStringLiteral("my_point"), c.descending, c.rows, read);
            ASSERT_TRUE(first.has_value()) << c.what;
            EXPECT_EQ(first->sql.contains(QStringLiteral("with recursive walk")), read == Read::Walked) << c.what;
            EXPECT_EQ(numbersOf(*first), whole.mid(0, c.rows)) << c.what << ' ' << int(read);
        }
    }
}

// Where the kinds are narrowed, a department whose documents are all of kinds the list leaves
// out costs its first screen in the department order nothing, however long its history: by a
// kind filter, or by the kinds the user may not view there. The walk goes kind by kind through
// the index of department, kind and number, skipping from one kind to the next, and passes over
// none of the documents it leaves out (the server tells every entry a step read, those its
// filter passed over too; the file database its plan). The rows are the start of the list so
// sorted, both ways.
TEST_P(JournalQueryTest, TheFirstScreenInTheDepartmentOrderPassesOverNoDocumentOfAKindItLeavesOut)
{
    using F = JournalFlag;
    constexpr int kHistory = 3000;
    constexpr int kScreen = 5;
    // Years of receipts at East before the month; a sale and a receipt of the month at each.
    const QString series = isPostgres() ? QStringLiteral("generate_series(1, %1) g(x)").arg(kHistory)
                                        : QStringLiteral("(with recursive s(x) as (select 1 union all select x + 1 from s where x < %1) select x from s) g").arg(kHistory);
    const QString date = isPostgres() ? QStringLiteral("timestamp '2019-01-01' + x * interval '12 hours'")
                                      : QStringLiteral("datetime('2019-01-01', '+' || (x * 12) || ' hours')");
    db().execute(QStringLiteral("insert into nakl (nakl_type, doc_number, point1_number, point2_number, utv, date_utv, date_nakl, print_date)"
                                " select 1, 'H' || x, ?, ?, 0, %1, %1, %1 from %2")
                     .arg(date, series),
                 {east, partner});
    for (const int p : {north, south, east})
        document(1, p, QStringLiteral("R%1").arg(p), QDateTime(QDate(2024, 3, 20), QTime(9, 0)));
    db().execute(QStringLiteral("analyze"));
    // Dora may view the sales alone at East, every kind at North and South.
    const int dora = addUser(QStringLiteral("dora"));
    addRights(dora, north, everyView());
    addRights(dora, south, everyView());
    addRights(dora, east, {{QStringLiteral("00view"), 1}});

    JournalFilter sales;
    sales.setFlag(F::Issue, true);
    JournalFilter every;
    const struct {
        const char* what;
        JournalFilter filter;
        JournalScope scope;
    } cases[] = {
        {"a kind filter", sales, {0, 0, anna}},
        {"kinds she may not view", every, {0, 0, dora}},
        {"both", sales, {0, 0, dora}},
    };
    for (auto c : cases) {
        c.filter.startDate = QDate(2018, 1, 1);
        c.filter.endDate = kEnd;
        const auto q = buildJournalQuery(ctx(), c.filter, c.scope);
        ASSERT_TRUE(q.has_value()) << c.what;
        ASSERT_EQ(q->departmentRead(db(), kScreen), JournalQuery::DepartmentRead::Walked) << c.what;
        for (const bool descending : {false, true}) {
            const auto first = q->firstRows(db(), QStringLiteral("my_point"), descending, kScreen);
            ASSERT_TRUE(first.has_value()) << c.what;
            EXPECT_EQ(numbersOf(*first), numbersOf(*q->ordered(QStringLiteral("my_point"), descending)).mid(0, kScreen)) << c.what << ' ' << descending;
            const QStringList plan = planOf(*first);
            const QString text = plan.join(QLatin1Char('\n'));
            if (!isPostgres()) {
                EXPECT_TRUE(text.contains(QStringLiteral("SEARCH v USING COVERING INDEX IX_nakl_point1_type_number"), Qt::CaseInsensitive))
                    << c.what << '\n' << text.toStdString();
                continue;
            }
            // Every entry of the documents a step of the walks read: those it gave and those it
            // passed over, in each of its runs.
            long read = 0;
            long loops = 0;
            bool readsDocuments = false;
            for (const QString& step : plan) {
                const QRegularExpressionMatch node = QRegularExpression(QStringLiteral("rows=(\\d+) loops=(\\d+)")).match(step);
                if (node.hasMatch()) {
                    readsDocuments = step.contains(QRegularExpression(QStringLiteral(" on nakl v(_\\d+)?( |$)")));
                    loops = node.captured(2).toLong();
                    if (readsDocuments)
                        read += node.captured(1).toLong() * loops;
                    continue;
                }
                const QRegularExpressionMatch passed = QRegularExpression(QStringLiteral("Rows Removed by Filter: (\\d+)")).match(step);
                if (passed.hasMatch() && readsDocuments)
                    read += passed.captured(1).toLong() * loops;
            }
            EXPECT_LE(read, 200) << c.what << ' ' << descending << '\n' << text.toStdString();
        }
    }
}

TEST_P(JournalQueryTest, TheTreeShowsGroupsAndTheUsersDepartmentsByKey)
{
    // Before the firm's name is entered the root reads "My Firm".
    EXPECT_EQ(journalTreeNodes(ctx(), anna).value(0).text, QStringLiteral("My Firm"));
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
