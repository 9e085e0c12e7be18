#pragma once
#include <QStringList>

#include "db/transaction.h"

namespace orv {

class Connection;
class Context;

// The frame of a run that fills a new database from the main one: the target is written in
// one transaction and the source read in one snapshot, so a run that fails leaves the target
// as it was and can simply be run again, and what it copies is one moment of the source. The
// busy pointer and the progress pane are shown while it lives. Not committed, everything
// written is rolled back when it goes.
class CopyRun {
public:
    CopyRun(Context& ctx, Connection& source, Connection& target);
    ~CopyRun();
    CopyRun(const CopyRun&) = delete;
    CopyRun& operator=(const CopyRun&) = delete;

    // Keeps what the run wrote; the progress pane is hidden again.
    void commit();

    // Settlement rows the target refused, as "table key", gathered over the run's copies.
    QStringList refused;

private:
    Context& m_ctx;
    Transaction m_source;
    Transaction m_target;
};

} // namespace orv
