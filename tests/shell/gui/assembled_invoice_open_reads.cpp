// What a sales invoice's window reads as it opens, in the assembled program: each of its reads
// once, whether the document is approved or not.
#include "shell/gui/assembled_program.h"

#include <QCoreApplication>
#include <QStringList>

#include "db/connection.h"
#include "waybill/gui/waybill_window.h"

namespace orv::test {
namespace {

using AssembledInvoiceOpenReads = AssembledProgramTest;

TEST_P(AssembledInvoiceOpenReads, TheLinesOfASaleAreReadOnceAsItsWindowOpens)
{
    Program p = start();
    Connection& db = p.run->ctx.mainConnection();
    for (const bool approved : {false, true}) {
        SCOPED_TRACE(approved ? "approved" : "not approved");
        mainDb()->execute(QStringLiteral("update nakl set utv=? where nakl_number=?"), {approved ? 1 : 0, m_books.sale});
        QStringList sent;
        db.traceStatements(&sent);
        auto* window = open(p, QStringLiteral("nakl_rashod"), m_books.sale);
        db.traceStatements(nullptr);
        ASSERT_NE(window, nullptr);
        // The window's lines, whatever the switch of empty batches the approval sets.
        const QString lines = QStringLiteral("SELECT list.list_number, list.nakl_number, list.tovar_number,");
        int read = 0;
        for (const QString& statement : sent)
            read += statement.simplified().startsWith(lines) ? 1 : 0;
        EXPECT_EQ(read, 1);
        if (ProgramWindow* loaded = p.window->windows().loaded(QStringLiteral("nakl_rashod")))
            loaded->unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

ORV_ON_BOTH_ENGINES(AssembledInvoiceOpenReads);

} // namespace
} // namespace orv::test
