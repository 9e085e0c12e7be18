/*
 * Creates production acts through CreateProductionAct and reads back the document row, the user
 * messages and the audit entries. One test follows three successful creations that share a number
 * series, the other a refusal that must leave the database as it was. Both read the audit table
 * through the fixture's journal helper, which turns the entries into short strings to compare as a
 * list.
 */
#include <QDateTime>

#include "db/recordset.h"
#include "posting/production/production_act_creation.h"
#include "lang/message_ids.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "support/posting_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

class ProductionActCreationTest : public PostingTest {
protected:
    // The audit entries of the creation as "point1/point2".
    QStringList journal()
    {
        QStringList out;
        Recordset rs;
        // The ordering makes the result a fixed sequence; without it the engine may return the
        // rows in any order.
        rs.open(ctx().local(LocalDatabase::Journal), QStringLiteral("select * from sys_jrn where name_oper=? order by sys_jrn_number"),
                {QStringLiteral("Production Add New")});
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(QStringLiteral("point1_number")).toString() + QLatin1Char('/') + rs.value(QStringLiteral("point2_number")).toString();
        return out;
    }
};

TEST_P(ProductionActCreationTest, BothKindsTakeTheProductionSeriesTheGivenDateAndTheDocumentThatNeededThem)
{
    setParam(QStringLiteral("current_kurs"), ParamDouble, 2.5);
    // Three days back differs from the business date, so the checks below can tell date_utv, which
    // takes the given date, from date_nakl, which takes the active one.
    const QDateTime past = today().addDays(-3);
    struct Case {
        DocType type;
        int bundle;
        const char* number;
    };
    // The numbers run 1, 2, 3 over both types, so the ordinary and the reverse act draw on one
    // series and the cases depend on their order.
    const Case cases[] = {{DocType::ProductionAct, 0, "1"}, {DocType::ReverseProductionAct, 0, "2"}, {DocType::ProductionAct, 77, "3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(code(c.type));
        const int act = CreateProductionAct(ctx(), m_department, code(c.type), c.bundle, m_user, past);
        ASSERT_GT(act, 0);
        EXPECT_TRUE(ui().messages.isEmpty());
        EXPECT_EQ(docField(act, QStringLiteral("nakl_type")).toInt(), code(c.type));
        EXPECT_EQ(docField(act, QStringLiteral("doc_number")).toString(), QLatin1String(c.number));
        EXPECT_EQ(docField(act, QStringLiteral("point1_number")).toInt(), m_department);
        EXPECT_EQ(docField(act, QStringLiteral("point2_number")).toInt(), m_department);
        EXPECT_EQ(docField(act, QStringLiteral("articl_number")).toInt(), m_article);
        EXPECT_EQ(docField(act, QStringLiteral("date_utv")).toDateTime(), past);
        EXPECT_EQ(docField(act, QStringLiteral("date_nakl")).toDateTime().date(), ActiveDate(ctx()));
        EXPECT_EQ(docField(act, QStringLiteral("bundle_nakl_number")).toInt(), c.bundle);
        EXPECT_EQ(docField(act, QStringLiteral("user_number")).toInt(), m_user);
        EXPECT_EQ(docField(act, QStringLiteral("utv")).toInt(), 0);
        EXPECT_EQ(docField(act, QStringLiteral("rash_prih")).toInt(), 1);
        EXPECT_EQ(docField(act, QStringLiteral("kurs")).toDouble(), 2.5);
        EXPECT_EQ(docField(act, QStringLiteral("sys_kurs")).toDouble(), 2.5);
        EXPECT_EQ(docField(act, QStringLiteral("osn")).toString(), QStringLiteral(" "));
    }
    // Both points are the department, so each act leaves one entry of the form d/d.
    const QString entry = QString::number(m_department) + QLatin1Char('/') + QString::number(m_department);
    EXPECT_EQ(journal(), (QStringList{entry, entry, entry}));
}

TEST_P(ProductionActCreationTest, WithoutADepartmentNothingIsWritten)
{
    const Snapshot before = snap();
    EXPECT_EQ(CreateProductionAct(ctx(), 0, code(DocType::ProductionAct), 0, m_user, today()), 0);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NoCurrentDepartment});
    EXPECT_EQ(snapshotDiff(before, snap()), QStringList());
    // The audit entries have their own query, so they are checked beside the snapshot.
    EXPECT_TRUE(journal().isEmpty());
}

ORV_ON_BOTH_ENGINES(ProductionActCreationTest);

} // namespace
