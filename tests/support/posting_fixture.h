#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <gtest/gtest.h>

#include "schema/document_type.h"
#include "support/calcs_fixture.h"
#include "support/snapshot.h"

namespace orv::test {

// The tables a posting writes, as the posting tests compare them.
QStringList postingTables();

// What a roll-back may leave different from the document as it stood before its approval: the
// columns of one table that the roll-back does not put back, and why. Each roll-back is listed
// by its procedure's name with what its design leaves; the shared steps are listed by the step's
// name ("RollbackFrame", "RollbackOpl"), and a posting's entry names the steps it runs too.
struct Leftover {
    QString table;
    QStringList columns;
    QString why;
};
// Everything the named roll-backs and steps leave, together.
QList<Leftover> leftoversOf(const QStringList& rollbacks);

// The rows of the posting tables, without the columns the leftovers name.
Snapshot postingSnapshot(Connection& connection, const QList<Leftover>& leftovers = {});
// The same by key, for a comparison column by column.
KeyedRows postingRows(Connection& connection, const QList<Leftover>& leftovers = {});

// Whether a roll-back undid what the approval of its document did, when postings made in
// between may still stand: the rows, by key and column, before the approval (a0) and after it
// (a1), before the roll-back (r0) and after it (r1), each without the columns the document's
// roll-back is known to leave.
// - a row the approval added is gone, and one it removed is back as it was;
// - a quantity the approval moved (a batch's stock and reservation, an incoming line's rest, a
//   partner's balance) moves back by as much, whatever the postings in between moved;
// - any other column the approval changed is back to its value before the approval;
// - the roll-back changes nothing the approval did not.
// While later postings stand (`latest` false), two things may differ: a roll-back releases every
// settlement of its document, those later documents made against it too, and a batch the
// approval made or filled stays when something else names it, and may go once it is empty.
// For the latest posting (everything after it rolled back) this is the rows before it,
// but for what the roll-backs in between are known to leave.
::testing::AssertionResult undoesItsApproval(const KeyedRows& a0, const KeyedRows& a1, const KeyedRows& r0, const KeyedRows& r1, bool latest);

// A main database with one own department, one partner, one article and one user who may
// approve and roll back every type there, for the posting tests; with compact builders of the
// goods, documents and lines a test needs.
class PostingTest : public CalcsTest {
protected:
    void SetUp() override;

    // The business day of the documents: today by the workstation's clock, at 10:00.
    QDateTime today() const;

    int department(const QString& name) { return addPoint(name, 0); }
    int partner(const QString& name, const QVariantMap& more = {}) { return addPoint(name, 1, more); }
    int article(const QString& name, bool passive = false);
    int goods(const QString& name, const QVariantMap& more = {}) { return addGoods(name, more); }
    // A user with every right at the fixture's department and a working-date window of ten
    // years either way; `more` sets user columns.
    int user(const QString& name, const QVariantMap& more = {});
    void grantAll(int userNumber, int point);

    // An unapproved document of the type from the fixture's department to its partner, numbered
    // "1", at rate 1, dated today, with the fixture's article and the type's direction; `more`
    // overrides any column.
    int document(DocType type, const QVariantMap& more = {});
    // An approved document that counts `amount` in its partner's balance, all of it open.
    int approvedDocument(DocType type, double amount, const QVariantMap& more = {});
    int line(int doc, int goodsNumber, double kol, double price = 10, const QVariantMap& more = {});
    // A batch of the goods at the fixture's department holding `kol` at the sale prices.
    int batch(int goodsNumber, double kol, double price, double priceDol, const QVariantMap& more = {});
    // A global parameter of the main database (type as OrvParamType).
    void setParam(const QString& name, int type, const QVariant& value);

    QVariant field(const QString& table, const QString& key, int number, const QString& column);
    QVariant docField(int doc, const QString& column) { return field(QStringLiteral("nakl"), QStringLiteral("nakl_number"), doc, column); }
    double saldo(int point, bool second = false);

    // The rows of jrn_opl as "nakl1>nakl2:amount/amountDol", by jrn_opl_number.
    QStringList settlements();

    // For every approved document, sum_vzr - sum_opl is the total of the jrn_opl rows naming it,
    // in both currencies (the settlement part of the shared check of what postings keep true).
    ::testing::AssertionResult settlementInvariantHolds();

    Snapshot snap(const QList<Leftover>& leftovers = {}) { return postingSnapshot(db(), leftovers); }

    int m_department = 0;
    int m_partner = 0;
    int m_article = 0;
    int m_user = 0;
};

} // namespace orv::test
