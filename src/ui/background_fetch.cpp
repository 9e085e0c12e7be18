/*
 * Runs a list's statements on a worker thread and posts each result back as a queued call, where a
 * deliver method checks it and passes it to a handler. Each read carries the value m_current had
 * when it began, and a result with an older number is dropped, so a superseded read runs on to its
 * end unheard. The worker itself touches neither m_current, m_listening nor the handlers, so they
 * need no lock as long as the public methods are called on the owner's thread.
 */
#include "ui/background_fetch.h"

#include "db/connection.h"
#include "db/cursor.h"
#include "db/error.h"
#include "lang/translate.h"

#include <QThread>

namespace orv {

// What one read found, filled on its thread and handed over once it is done.
struct BackgroundFetch::Outcome {
    RecordsetPtr rows;
    std::exception_ptr failure;
};

BackgroundFetch::BackgroundFetch(QObject* parent) : QObject(parent) {}

BackgroundFetch::~BackgroundFetch()
{
    abandon();
    waitForAll();
}

void BackgroundFetch::setHandlers(Counted counted, Done done, Failed failed)
{
    m_counted = std::move(counted);
    m_done = std::move(done);
    m_failed = std::move(failed);
}

void BackgroundFetch::start(FetchRequest request)
{
    const quint64 read = ++m_current;
    m_listening = true;
    auto outcome = std::make_shared<Outcome>();
    // The read reaches back only through queued calls on this object, which outlives it (the
    // destructor waits for the threads).
    QThread* thread = QThread::create([this, read, outcome, request = std::move(request)] {
        try {
            Connection connection;
            // A refused connection is thrown like a failed statement, so the outer catch turns it
            // into the one failure that is told.
            if (!connection.open(request.connectionString))
                throw errors::statementFailed(connection.lastErrorText());
            if (!request.firstSql.isEmpty()) {
                auto first = std::make_shared<RecordsetPtr>(std::make_unique<Recordset>());
                try {
                    (*first)->open(connection, request.firstSql, request.firstParams, LockType::ReadOnly);
                    // The rows travel in a shared holder that the queued call keeps alive;
                    // deliverFirst moves them out, and a stale read's rows go with the holder.
                    QMetaObject::invokeMethod(this, [this, read, first] { deliverFirst(read, first); }, Qt::QueuedConnection);
                } catch (const std::exception&) {
                    // A first screen is a head start: the rows read next tell whatever keeps
                    // the list from being read.
                }
            }
            if (!request.countSql.isEmpty()) {
                // A failing count is not swallowed as a failing first screen is: it ends the read
                // before the rows are tried. No row or a null counts as 0.
                Cursor q = connection.query(request.countSql, request.countParams);
                const int count = q.next() && !q.value(0).isNull() ? q.value(0).toInt() : 0;
                QMetaObject::invokeMethod(this, [this, read, count] { deliverCount(read, count); }, Qt::QueuedConnection);
            }
            outcome->rows = std::make_unique<Recordset>();
            try {
                outcome->rows->open(connection, request.rowsSql, request.rowsParams, LockType::ReadOnly);
            } catch (const std::exception&) {
                if (request.rowsFallbackSql.isEmpty())
                    throw;
                // If this fails too, its exception leaves the handler for the outer catch, and
                // that failure is the one reported.
                outcome->rows->open(connection, request.rowsFallbackSql, request.rowsParams, LockType::ReadOnly);
            }
        } catch (...) {
            outcome->rows.reset();
            outcome->failure = std::current_exception();
        }
        // Posted last and on success and failure alike. Queued calls from one thread to one object
        // run in order, so the first screen and the count arrive before it.
        QMetaObject::invokeMethod(this, [this, read, outcome] { deliver(read, outcome); }, Qt::QueuedConnection);
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // The pointers turn null once deleteLater has removed a finished thread, so the list is pruned
    // here instead of growing with every read.
    m_threads.removeAll(nullptr);
    m_threads << thread;
    thread->start();
}

void BackgroundFetch::abandon()
{
    ++m_current;
    m_listening = false;
}

void BackgroundFetch::waitForAll()
{
    for (const QPointer<QThread>& thread : m_threads)
        if (thread)
            thread->wait();
}

void BackgroundFetch::deliverCount(quint64 read, int count)
{
    if (read == m_current && m_listening && m_counted)
        m_counted(count);
}

void BackgroundFetch::deliverFirst(quint64 read, const std::shared_ptr<RecordsetPtr>& rows)
{
    if (read == m_current && m_listening && m_first)
        m_first(std::move(*rows));
}

void BackgroundFetch::deliver(quint64 read, const std::shared_ptr<Outcome>& outcome)
{
    if (read != m_current || !m_listening)
        return;
    // Cleared before the handler runs, so a handler may call start() again without its new read
    // being marked as ended afterwards.
    m_listening = false;
    if (outcome->failure) {
        if (m_failed)
            m_failed(outcome->failure);
    } else if (m_done) {
        m_done(std::move(outcome->rows));
    }
}

QString fetchProgressText(Context& ctx, const QString& formName, const QString& gridName, int fetched, int all)
{
    // With 5 fetched of 20 the untranslated text is "Records Affected: 5 All Records: 20"; with -1
    // it is "Records Affected:-1 All Records: 20".
    const QString count = fetched < 0 ? QString::number(fetched) : QLatin1Char(' ') + QString::number(fetched);
    return TranslateWord(ctx, QStringLiteral("Records Affected:"), formName, gridName) + count + QLatin1Char(' ') +
           TranslateWord(ctx, QStringLiteral("All Records:"), formName, gridName) + QLatin1Char(' ') + QString::number(all);
}

} // namespace orv
