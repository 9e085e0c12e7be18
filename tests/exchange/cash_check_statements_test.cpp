#include "db/round_trips.h"
#include "exchange/cash_check/cash_check_import.h"
#include "exchange/shop_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

// What one import of a cash-check file sent: its statements and the round trips they took.
struct Sent {
    QStringList statements;
    quint64 roundTrips = 0;
};

class CashCheckStatements : public ShopServerTest {
protected:
    // Ten more batches of goods at the department, one a goods item.
    QList<int> moreBatches()
    {
        const int doc = document(DocType::PurchaseInvoice);
        QList<int> items;
        for (int i = 0; i < 10; ++i) {
            items << goods(QStringLiteral("Goods %1").arg(i));
            line(doc, items.back(), 10, 20, {{QStringLiteral("cena_zak"), 8.0}, {QStringLiteral("cena_zak_dol"), 8.0}});
        }
        EXPECT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("NaklPrihodUtv"), [&] { return NaklPrihodUtv(ctx(), {doc, m_user, true, false}); }));
        QList<int> batches;
        for (const int item : std::as_const(items))
            batches << scalar(QStringLiteral("select reestr_number from reestr where tovar_number = ?"), {item}).toInt();
        return batches;
    }

    Sent import(const QString& name, const QStringList& lines)
    {
        put(name, grr(QString(), 40, lines));
        Sent s;
        db().traceStatements(&s.statements);
        const quint64 trips = roundTrips(db());
        EXPECT_EQ(ImportCashCheckFile(ctx(), m_exchange, name), ImportOutcome::Imported);
        s.roundTrips = roundTrips(db()) - trips;
        db().traceStatements(nullptr);
        return s;
    }
};

// A file's statements and round trips do not grow with its lines: each batch is read together
// with the others, the lines are written together, and the sale's totals are read once.
TEST_P(CashCheckStatements, AFileTakesAsManyStatementsWhateverItsLines)
{
    const QList<int> batches = moreBatches();
    // The first file reads what is kept for the session afterwards (settings, words).
    import(QStringLiteral("w.GRR"), {grrLine(1)});
    QStringList three;
    QStringList ten;
    for (int i = 0; i < 10; ++i) {
        ten << grrLine(1, batches[i], QStringLiteral("Goods %1").arg(i));
        if (i < 3)
            three << ten.back();
    }
    const Sent short_ = import(QStringLiteral("s.GRR"), three);
    const Sent long_ = import(QStringLiteral("l.GRR"), ten);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from list where nakl_number in (select nakl_number from import_key where file_name in (?, ?))"),
                     {QStringLiteral("s.GRR"), QStringLiteral("l.GRR")})
                  .toInt(),
              13);
    // The file database's posting updates a batch and two columns of a line by a statement each
    // (it costs that engine less than a joined update): three statements for each more line.
    const qsizetype more = db().isPostgres() ? 0 : 3 * (ten.size() - three.size());
    EXPECT_EQ(long_.statements.size(), short_.statements.size() + more) << long_.statements.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(long_.roundTrips, short_.roundTrips + quint64(more));
    // The import reads the file's batches once, all of them in one statement, and the import
    // key twice: with the checks, and in the transaction against a second workstation.
    const auto count = [](const Sent& s, const char* text) { return s.statements.filter(QString::fromLatin1(text)).size(); };
    EXPECT_EQ(count(long_, "select reestr_number, tovar_number, kol, cena_rozn, cena_dol from reestr where reestr_number in ("), 1);
    EXPECT_EQ(count(long_, "from import_key k inner join nakl n"), 2);
    // The checks' reads go in one round trip on the server (a read-only transaction of their
    // own), before the posting transaction begins.
    const qsizetype checks = short_.statements.indexOf(db().isPostgres() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    EXPECT_GT(checks, 0);
    EXPECT_EQ(short_.statements.mid(0, checks).filter(QStringLiteral("from import_key")).size(), 1);
    EXPECT_EQ(short_.statements.mid(0, checks).filter(QStringLiteral("from articl")).size(), 1);
    // Pinned ceilings: on the server statements that need no answer go with the next one, a
    // savepoint with its level's first statement and its release with the next, the posting's
    // reads with its checks.
    EXPECT_LE(short_.statements.size(), db().isPostgres() ? 62 : 60) << short_.statements.join(QLatin1Char('\n')).toStdString();
    if (db().isPostgres()) {
        // The checks, their end; the sale's number, its header, its lines with their totals;
        // the sale's posting (header, checks with the reads, issue), the payment's
        // (header, checks, settlement), the writes whose row count decides the transaction,
        // answered before the commit, and the commit.
        EXPECT_EQ(short_.roundTrips, 15u) << short_.statements.join(QLatin1Char('\n')).toStdString();
    }
}

ORV_ON_BOTH_ENGINES(CashCheckStatements);

} // namespace
