#pragma once
// The posting ceiling (posting_ceiling.c) on links of its own to a bench's books and to the
// workstation's journal, as the benches that hold a posting against it open it.
#include "posting_ceiling.h"

#include "db/connection.h"
#include "posting/stock/receipt_rows.h"
#include "schema/document_type.h"
#include "support/db_fixture.h"
#include "workstation/context.h"

#include <QString>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <stdexcept>

namespace orv::bench {

// The ceiling of sales approvals on the books `c` is connected to (the file `mainFile` on
// SQLite), posting as `user`, writing the audit journal rows to `journalFile` when one is given.
class Ceiling {
public:
    Ceiling(Connection& c, const QString& mainFile, int user, const QString& journalFile = {}) : m_user(user)
    {
        if (!journalFile.isEmpty()) {
            if (sqlite3_open_v2(journalFile.toUtf8().constData(), &m_journal, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
                throw std::runtime_error("the ceiling's journal did not open");
            sqlite3_busy_timeout(m_journal, 5000);
            sqlite3_exec(m_journal, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        }
        const QByteArray right = QStringLiteral("%1approve").arg(code(DocType::SalesInvoice), 2, 10, QLatin1Char('0')).toUtf8();
        const QByteArray receipts = receiptRowsCondition().toUtf8();
        if (c.isPostgres()) {
            const QString options = test::postgresConnectionOptions() + QStringLiteral(" dbname=") + c.scalar(QStringLiteral("select current_database()")).toString();
            m_pg = PQconnectdb(options.toUtf8().constData());
            if (PQstatus(m_pg) != CONNECTION_OK || !(m_pq = ceiling_pq_open(m_pg, right.constData(), receipts.constData(), code(DocType::SalesInvoice), m_journal)))
                throw std::runtime_error("the ceiling's link to the server failed");
        } else {
            if (sqlite3_open_v2(mainFile.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
                throw std::runtime_error("the ceiling's database did not open");
            sqlite3_busy_timeout(m_db, 5000);
            // As the program's connections are set.
            sqlite3_exec(m_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
            if (!(m_sqlite = ceiling_sqlite_open(m_db, right.constData(), receipts.constData(), code(DocType::SalesInvoice), m_journal)))
                throw std::runtime_error("the ceiling's statements did not prepare");
        }
    }
    ~Ceiling()
    {
        ceiling_sqlite_close(m_sqlite);
        sqlite3_close_v2(m_db);
        ceiling_pq_close(m_pq);
        if (m_pg)
            PQfinish(m_pg);
        sqlite3_close_v2(m_journal);
    }
    Ceiling(const Ceiling&) = delete;
    Ceiling& operator=(const Ceiling&) = delete;

    void approve(int doc)
    {
        if ((m_pq ? ceiling_pq_approve(m_pq, doc, m_user) : ceiling_sqlite_approve(m_sqlite, doc, m_user)) != 0)
            throw std::runtime_error("an approval of the ceiling failed");
    }
    void rollback(int doc)
    {
        if ((m_pq ? ceiling_pq_rollback(m_pq, doc, m_user) : ceiling_sqlite_rollback(m_sqlite, doc, m_user)) != 0)
            throw std::runtime_error("a roll-back of the ceiling failed");
    }

private:
    int m_user;
    sqlite3* m_db = nullptr;
    sqlite3* m_journal = nullptr;
    ceiling_sqlite* m_sqlite = nullptr;
    PGconn* m_pg = nullptr;
    ceiling_pq* m_pq = nullptr;
};

// The workstation's journal database, which the program writes its audit journal to on either
// engine.
inline QString journalFile(Context& ctx)
{
    const QString given = ctx.local(LocalDatabase::Journal).givenConnectionString();
    const QString key = QStringLiteral("Data Source=");
    const qsizetype at = given.indexOf(key, 0, Qt::CaseInsensitive);
    if (at < 0)
        throw std::runtime_error("the workstation's journal is no file");
    return given.mid(at + key.size()).section(QLatin1Char(';'), 0, 0);
}

} // namespace orv::bench
