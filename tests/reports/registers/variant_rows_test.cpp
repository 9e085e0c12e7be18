#include <gtest/gtest.h>

#include <QFile>

#include "db/error.h"
#include "reports/built_in_reports.h"
#include "reports/registers/register_books.h"
#include "reports/report_filter_store.h"
#include "workstation/context.h"

namespace orv::test {
namespace {

using Part = ReportRowsVariant::Part;

// (report text, variant) -> the variant's text: each part's condition right after the part's
// last WHERE, a part left out with the words that joined it, a sum over the rows that agree on
// the key columns; "union" inside a literal or parentheses joins nothing.
TEST(VariantOfReportSql, ConditionsPartsAndSums)
{
    const QString twoParts = QStringLiteral("select a from t where x=1 union all select a from u where y=2");
    struct Case {
        const char* what;
        QString report;
        ReportRowsVariant variant;
        QString expected;
    };
    const QList<Case> cases{
        {"one part, its last where", QStringLiteral("select a from t inner join (select k from s where s.z=0) q on t.k=q.k where t.x=1"),
         {{{true, QStringLiteral("t.b>0.5")}}, {}, {}, {}},
         QStringLiteral("select a from t inner join (select k from s where s.z=0) q on t.k=q.k where t.b>0.5 and t.x=1")},
        {"the first part narrowed, the second left out", twoParts, {{{true, QStringLiteral("t.d=0")}, {false, {}}}, {}, {}, {}},
         QStringLiteral("select a from t where t.d=0 and x=1")},
        {"the first part left out, the second whole", twoParts, {{{false, {}}, {true, {}}}, {}, {}, {}},
         QStringLiteral("select a from u where y=2")},
        {"parts the variant does not name stay whole", twoParts, {{{true, QStringLiteral("t.d<>0")}}, {}, {}, {}},
         QStringLiteral("select a from t where t.d<>0 and x=1 union all select a from u where y=2")},
        {"union in a literal and in parentheses", QStringLiteral("select 'a union b' as n from t where t.k in (select k from s union select k from r)"),
         {{{true, QStringLiteral("t.c=1")}}, {}, {}, {}},
         QStringLiteral("select 'a union b' as n from t where t.c=1 and t.k in (select k from s union select k from r)")},
        {"summed over the rows that agree on the keys", QStringLiteral("select k, p, sum(q) as [Sum-q] from t where x=1 group by k, p"),
         {{}, {QStringLiteral("k")}, {QStringLiteral("Sum-q")}, {}},
         QStringLiteral("select [k], sum([Sum-q]) as [Sum-q] from (select k, p, sum(q) as [Sum-q] from t where x=1 group by k, p) ReportRows group by [k]")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(variantOfReportSql(c.report, c.variant), c.expected);
    }
    // A variant that does not fit its report's text is refused, not run half-made.
    EXPECT_THROW(variantOfReportSql(QStringLiteral("select a from t where x=1"), {{{true, {}}, {true, {}}}, {}, {}, {}}), Error);
    EXPECT_THROW(variantOfReportSql(QStringLiteral("select a from t"), {{{true, QStringLiteral("a=1")}}, {}, {}, {}}), Error);
}

class VariantRowsRun : public ReportRunOn<RegisterBooks> {
protected:
    // The statement the run gave the database, as the run wrote it out.
    QString statementOf(int report, int variant)
    {
        runReport(report, variant, d2, d3);
        QFile f(engine->repSqlPath());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    }
};

// (report, variant) -> the condition the variant joins to its report's text; the filter's value
// goes to the database bound, never written into the statement.
TEST_P(VariantRowsRun, EachVariantJoinsItsConditionAndTheFilterStaysBound)
{
    ReportFilterStore store(ctx().local(LocalDatabase::Filter));
    store.emptyCurrent();
    store.addCurrent({int(FilterKind::Location), QStringLiteral("Store"), 0});
    struct Case {
        int report, variant;
        QStringList present;
        QStringList absent;
    };
    const QList<Case> cases{
        {15, 5, {QStringLiteral("nakl.sum_opl >0.005 and")}, {}},
        {15, 6, {QStringLiteral("nakl.sum_opl <=0.005 and")}, {}},
        {15, 7, {QStringLiteral("nakl.sum_opl >0.005 and"), QStringLiteral("order by client_name, date_utv, doc_number")}, {}},
        {24, 3, {QStringLiteral("nakl.rash_prih<>0 and"), QStringLiteral("union all")}, {}},
        {24, 4, {QStringLiteral("nakl.rash_prih=0 and")}, {QStringLiteral("union")}},
        {8, 5, {QStringLiteral("rests.rest>0.0000005 and")}, {}},
        {43, 0, {QStringLiteral(") ReportRows group by"), QStringLiteral("order by route_list_number, kat_name, tovar_name, tovar_number")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.report).arg(c.variant).toStdString());
        const QString sql = statementOf(c.report, c.variant);
        for (const QString& p : c.present)
            EXPECT_TRUE(sql.contains(p, Qt::CaseInsensitive)) << p.toStdString() << "\n" << sql.toStdString();
        for (const QString& a : c.absent)
            EXPECT_FALSE(sql.contains(a, Qt::CaseInsensitive)) << a.toStdString() << "\n" << sql.toStdString();
        EXPECT_TRUE(sql.contains(QLatin1Char('?'))) << sql.toStdString();
        EXPECT_FALSE(sql.contains(QStringLiteral("Store"))) << sql.toStdString();
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.value(0).text.toStdString();
    }
}

// A text the local store holds under the variant's name (a user's own, or the one an earlier
// installation stored) still gives the variant its rows and its order.
TEST_P(VariantRowsRun, AStoredTextStillWins)
{
    const QStringList controls{QStringLiteral("receiver"), QStringLiteral("supplier")};
    const report::ReportDocument* composed = runReport(15, 6, d1, d3);
    ASSERT_NE(composed, nullptr);
    EXPECT_EQ(detailRows(*composed, controls), QStringList{QStringLiteral("Store|Alpha")});

    const QString report = ctx().local(LocalDatabase::Reports).scalar(QStringLiteral("select sql_instruction from reports where report_number=15")).toString();
    ctx().local(LocalDatabase::Lp).execute(QStringLiteral("insert into QueryList (query_name, query_text) values (?, ?)"),
                                           {QStringLiteral("SalesPaidQuery"), report + QStringLiteral(" order by client_name desc, date_utv")});
    const report::ReportDocument* stored = runReport(15, 6, d1, d3);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(detailRows(*stored, controls), (QStringList{QStringLiteral("Store|Delta"), QStringLiteral("Store|Beta"), QStringLiteral("Store|Alpha"),
                                                          QStringLiteral("Store|Alpha")}));
}

ORV_ON_BOTH_ENGINES(VariantRowsRun);

} // namespace
} // namespace orv::test
