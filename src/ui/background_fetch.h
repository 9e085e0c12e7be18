#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <exception>
#include <functional>

#include "db/recordset.h"

class QThread;

namespace orv {

class Context;

// One read of a list: an optional first screen of its rows, an optional count, then the rows,
// each statement with its bound values, on a connection of its own opened with the connection
// string.
struct FetchRequest {
    QString connectionString;
    QString firstSql;   // empty: no first screen is read ahead of the rest
    QVariantList firstParams;
    QString countSql;   // empty: nothing is counted
    QVariantList countParams;
    QString rowsSql;
    QVariantList rowsParams;
    // Read instead when rowsSql fails, with the same values (the rows as they come, where the
    // order rowsSql asks for cannot be had); empty: none.
    QString rowsFallbackSql;
};

// Reads a list off the window's thread so the window stays usable while the rows come, the
// newest read winning: every start() begins a read on a connection of its own and stops
// listening to the read under way, whose results are dropped when they arrive. What the newest
// read finds is told on the owner's thread: the first screen of rows (when one was asked and
// could be read) as soon as it is read, the count (when one was asked) as soon as it is known, then either the
// rows or the failure, once. The rows are read-only and stay readable after the read's
// connection has gone.
class BackgroundFetch : public QObject {
    Q_OBJECT
public:
    using Counted = std::function<void(int count)>;
    using Done = std::function<void(RecordsetPtr rows)>;
    using Failed = std::function<void(std::exception_ptr failure)>;

    explicit BackgroundFetch(QObject* parent = nullptr);
    // Waits for the reads under way to end; nothing more is told.
    ~BackgroundFetch() override;

    void setHandlers(Counted counted, Done done, Failed failed);
    // Told the first screen of rows of a read that asked for one, before its count.
    void setFirstRowsHandler(Done first) { m_first = std::move(first); }
    void start(FetchRequest request);
    // The read under way is no longer listened to.
    void abandon();
    // Whether a read is under way that will still be told.
    bool isFetching() const { return m_listening; }
    // Waits for every read's thread to end (what they found is still to be delivered by the
    // event loop).
    void waitForAll();

private:
    struct Outcome;
    void deliverCount(quint64 read, int count);
    void deliverFirst(quint64 read, const std::shared_ptr<RecordsetPtr>& rows);
    void deliver(quint64 read, const std::shared_ptr<Outcome>& outcome);

    Counted m_counted;
    Done m_first;
    Done m_done;
    Failed m_failed;
    quint64 m_current = 0;
    bool m_listening = false;
    QList<QPointer<QThread>> m_threads;
};

// The status text while a list is read: the words "Records Affected:" and "All Records:",
// translated for the window and its grid, each followed by its number (the rows read so far
// written with a blank in front when it is not negative, then the rows counted).
QString fetchProgressText(Context& ctx, const QString& formName, const QString& gridName, int fetched, int all);

} // namespace orv
