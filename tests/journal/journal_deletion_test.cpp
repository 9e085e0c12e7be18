/*
 * Runs deleteJournalDocuments against a real database and compares table snapshots taken before
 * and after the call. Each test builds its sales first, takes a snapshot, calls the deletion, and
 * then expects the difference to be exactly the rows belonging to the documents that should go.
 * The messages shown to the user are checked from the recorded ui() calls. One test covers
 * cancelling and approved documents, the other a database error in the middle of a deletion.
 */
#include "journal/journal_deletion.h"

#include "journal/journal_fixture.h"
#include "lang/message_ids.h"
#include "support/snapshot.h"

namespace orv::test {
namespace {

// The goods rows that sale() puts in tovar are outside this list, so the comparisons say nothing
// about them.
const QStringList kDocumentTables{QStringLiteral("nakl"), QStringLiteral("list"), QStringLiteral("nakl_prop"), QStringLiteral("order_ext"),
                                  QStringLiteral("PriceShields")};

class JournalDeletionTest : public JournalFixture {
protected:
    // A sale at North with a line, a property, planning parameters and a price tag.
    int sale(const QString& label, bool approved)
    {
        // The label serves as the document number, which the refusal message is later expected to
        // show; utv = 1 marks the sale approved.
        const int doc = document(0, north, label, QDateTime(QDate(2024, 3, 20), QTime(10, 0)), {{QStringLiteral("utv"), approved ? 1 : 0}});
        const int goods = addRow(QStringLiteral("tovar"), QStringLiteral("tovar_number"), {{QStringLiteral("tovar_name"), label + QStringLiteral(" goods")}});
        addRow(QStringLiteral("list"), QStringLiteral("list_number"), {{QStringLiteral("nakl_number"), doc}, {QStringLiteral("tovar_number"), goods}, {QStringLiteral("kol"), 2}});
        addRow(QStringLiteral("nakl_prop"), QStringLiteral("nakl_prop_number"), {{QStringLiteral("nakl_number"), doc}, {QStringLiteral("property_name"), QStringLiteral("Note")}});
        // This row shares the document's own key instead of pointing to it through nakl_number, so
        // rowsOf has to look for two field names.
        db().execute(QStringLiteral("insert into order_ext (order_ext_number, calc_alg) values (?, 1)"), {doc});
        addRow(QStringLiteral("PriceShields"), QStringLiteral("PriceShieldsId"), {{QStringLiteral("tovar_number"), goods}, {QStringLiteral("nakl_number"), doc}});
        return doc;
    }
    // The rows of the document in the tables it owns, as the snapshot writes them.
    QStringList rowsOf(const Snapshot& snap, int doc)
    {
        QStringList out;
        const QStringList keys{QStringLiteral("nakl_number=%1").arg(doc), QStringLiteral("order_ext_number=%1").arg(doc)};
        for (auto it = snap.cbegin(); it != snap.cend(); ++it)
            for (const QString& row : it.value()) {
                // Whole fields are compared, not substrings: for document 7, "nakl_number=7" must
                // not match a row holding "nakl_number=71".
                const QStringList fields = row.split(QLatin1Char('|'));
                if (fields.contains(keys[0]) || fields.contains(keys[1]))
                    out << QStringLiteral("-%1: %2").arg(it.key(), row);
            }
        return out;
    }
};

TEST_P(JournalDeletionTest, OneQuestionApprovedOnesRefusedOthersDeletedWithTheirRows)
{
    const int first = sale(QStringLiteral("one"), false);
    const int approved = sale(QStringLiteral("two"), true);
    const int third = sale(QStringLiteral("three"), false);
    const Snapshot before = snapshot(db(), kDocumentTables);

    // Cancel touches nothing.
    ui().answers.enqueue(vbCancel);
    EXPECT_FALSE(deleteJournalDocuments(ctx(), {first, approved, third}));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::DeleteSelectedDocumentsQuestion});
    EXPECT_TRUE(snapshotDiff(before, snapshot(db(), kDocumentTables)).isEmpty());

    // Drops the messages of the cancelled call, so the list below holds only those of the second
    // one.
    ui().clear();
    EXPECT_TRUE(deleteJournalDocuments(ctx(), {first, approved, third}));
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::DeleteSelectedDocumentsQuestion, Msg::ApprovedDocumentNotDeleted}));
    // The refusal names the document by its type and number, as the clerk knows it; the key
    // still comes first.
    const MessageRequest refusal = ui().messages.last();
    // Stops the test here if the count is wrong, since the lines below index into the list.
    ASSERT_EQ(refusal.params.size(), 3);
    EXPECT_EQ(refusal.params[0], QString::number(approved));
    EXPECT_FALSE(refusal.params[1].isEmpty());
    EXPECT_EQ(refusal.params[2], QStringLiteral("two"));
    EXPECT_TRUE(refusal.text.contains(QStringLiteral("two"))) << refusal.text.toStdString();
    EXPECT_FALSE(refusal.text.contains(QString::number(approved))) << refusal.text.toStdString();
    QStringList gone = rowsOf(before, first) + rowsOf(before, third);
    QStringList diff = snapshotDiff(before, snapshot(db(), kDocumentTables));
    // rowsOf goes document by document and then table by table, so both lists are sorted to make
    // the comparison independent of order.
    std::sort(gone.begin(), gone.end());
    std::sort(diff.begin(), diff.end());
    // Two deleted sales with one row in each of the five tables make 10; the count also keeps two
    // empty lists from passing as equal.
    EXPECT_EQ(gone.size(), 10);
    // Equality also shows that the approved sale kept its rows and that nothing was added or
    // changed.
    EXPECT_EQ(diff, gone);
}

// Documents whose deletion fails half-way stay whole and the others go; the user sees one box
// after the loop naming each failed document, and the error report one block per failure.
TEST_P(JournalDeletionTest, DocumentsThatFailHalfWayStayWholeAndAreToldInOneBox)
{
    const int first = sale(QStringLiteral("one"), false);
    const int kept = sale(QStringLiteral("two"), false);
    const int third = sale(QStringLiteral("three"), false);
    const int alsoKept = sale(QStringLiteral("four"), false);
    // The header's deletion fails after its lines and properties went.
    const QString failing = QStringLiteral("%1, %2").arg(kept).arg(alsoKept);
    if (isPostgres()) {
        // Returning old lets the other deletions proceed; a null from a before trigger would
        // silently skip the row.
        db().execute(QStringLiteral("create function keep_one() returns trigger as $$ begin if old.nakl_number in (%1) then raise exception 'kept'; "
                                    "end if; return old; end $$ language plpgsql")
                         .arg(failing));
        db().execute(QStringLiteral("create trigger keep_one before delete on nakl for each row execute function keep_one()"));
    } else {
        // In SQLite, abort undoes only the failing statement, so child rows deleted earlier come
        // back only if the deletion rolls back its own work.
        db().execute(QStringLiteral("create trigger keep_one before delete on nakl when old.nakl_number in (%1) begin select raise(abort, 'kept'); end").arg(failing));
    }
    const Snapshot before = snapshot(db(), kDocumentTables);
    // The result is true even though two of the four documents fail.
    EXPECT_TRUE(deleteJournalDocuments(ctx(), {first, kept, third, alsoKept}));
    QStringList gone = rowsOf(before, first) + rowsOf(before, third);
    QStringList diff = snapshotDiff(before, snapshot(db(), kDocumentTables));
    std::sort(gone.begin(), gone.end());
    std::sort(diff.begin(), diff.end());
    EXPECT_EQ(diff, gone);

    ASSERT_EQ(ui().numbers(), (QList<int>{Msg::DeleteSelectedDocumentsQuestion, Msg::SelectedDocumentsFailed}));
    const QStringList params = ui().messages[1].params;
    EXPECT_EQ(params.value(0), QStringLiteral("2"));
    // One line per failed document, in the order the keys were passed.
    const QStringList told = params.value(1).split(QLatin1Char('\n'));
    ASSERT_EQ(told.size(), 2) << params.value(1).toStdString();
    EXPECT_TRUE(told[0].startsWith(QString::number(kept) + QStringLiteral(": "))) << told[0].toStdString();
    EXPECT_TRUE(told[1].startsWith(QString::number(alsoKept) + QStringLiteral(": "))) << told[1].toStdString();
    // The text raised by the trigger has to reach the user as the reason.
    EXPECT_TRUE(told[0].contains(QStringLiteral("kept"))) << told[0].toStdString();
    // The closing quote in the pattern keeps longer function names from being counted.
    EXPECT_EQ(reportText().count(QStringLiteral("CurrentFunction=DeleteDocument\"")), 2);
}

ORV_ON_BOTH_ENGINES(JournalDeletionTest);

} // namespace
} // namespace orv::test
