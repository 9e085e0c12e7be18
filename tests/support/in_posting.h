#pragma once
#include <memory>

#include "db/connection.h"
#include "db/transaction.h"
#include "workstation/context.h"

namespace orv::test {

// Holds a posting transaction open on the context's main connection for as long as it lives,
// for tests of what behaves differently inside a posting. A context without a main connection
// gets a throwaway file database in its data folder first.
class InPosting {
public:
    explicit InPosting(Context& ctx)
    {
        if (!ctx.hasMainConnection()) {
            auto c = std::make_unique<Connection>();
            c->open(QStringLiteral("Provider=SQLite;Data Source=") + ctx.paths().dataFile(QStringLiteral("posting_scope.db")), true);
            ctx.setMainConnection(std::move(c));
        }
        m_transaction = std::make_unique<Transaction>(ctx.mainConnection(), TransactionKind::Posting);
    }
    void end() { m_transaction.reset(); }

private:
    std::unique_ptr<Transaction> m_transaction;
};

} // namespace orv::test
