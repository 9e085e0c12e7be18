#include "db/connection.h"
#include "posting/frame/attached_acts.h"
#include "schema/document_type.h"
#include "support/main_schema_fixture.h"
#include "support/query_plan.h"

using namespace orv;
using namespace orv::test;

namespace {

// A roll-back reads the documents attached to the one it takes back. Nearly every document is
// attached to none, so once the engine has counted the table that read must still go to the few
// attached rows through their index, never walk every document: on a book of years that walk
// made each roll-back slower with every document kept.
class AttachedDocumentsReadTest : public MainSchemaTest {};

TEST_P(AttachedDocumentsReadTest, FindsTheAttachedFewByTheirIndexAmongManyAttachedToNone)
{
    constexpr int kDocuments = 3000;
    constexpr int kOwner = 1500;
    db().execute(QStringLiteral("insert into nakl (nakl_number, nakl_type, utv, bundle_nakl_number)"
                                " with recursive s(x) as (select 1 union all select x + 1 from s where x < %1) select x, ?, 1, 0 from s")
                     .arg(kDocuments),
                 {code(DocType::PurchaseInvoice)});
    db().execute(QStringLiteral("insert into nakl (nakl_number, nakl_type, utv, bundle_nakl_number) values (?, ?, 1, ?), (?, ?, 1, ?), (?, ?, 0, ?)"),
                 {kDocuments + 2, code(DocType::Revaluation), kOwner, kDocuments + 1, code(DocType::PayInSlip), kOwner, kDocuments + 3,
                  code(DocType::Revaluation), kOwner});
    db().execute(isPostgres() ? QStringLiteral("analyze nakl") : QStringLiteral("analyze"));

    const AttachedDocuments attached = readAttachedDocuments(ctx(), kOwner);
    EXPECT_EQ(attached.acts, QList<int>{kDocuments + 2});
    EXPECT_TRUE(attached.settlementsRest);
    EXPECT_TRUE(readAttachedDocuments(ctx(), kOwner + 1).acts.isEmpty());

    const SqlStatement read = attachedDocumentsRead(ctx(), kOwner);
    const QString plan = queryPlan(db(), read.sql, read.params);
    EXPECT_TRUE(plan.contains(QStringLiteral("ix_nakl_bundle_nakl_number"), Qt::CaseInsensitive)) << plan.toStdString();
    EXPECT_FALSE(plan.contains(isPostgres() ? QStringLiteral("Seq Scan") : QStringLiteral("SCAN nakl"))) << plan.toStdString();
}

} // namespace

ORV_ON_BOTH_ENGINES(AttachedDocumentsReadTest);
