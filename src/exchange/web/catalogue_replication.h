#pragma once
#include <QDateTime>
#include <QString>

namespace orv {

class Context;

// How the goods step finds the local goods of the service's entries: by the time of the last
// replication alone, or first by the barcodes the service sends.
enum class ReplicationMode { ByTime, ByBarcodes };

enum class ReplicationOutcome {
    Off,        // UseFranchiseService is off: no request was made
    Completed,  // units, categories and goods taken; the time of the run stored
    Stopped,    // a step failed (already shown); the later steps undone, the stored time kept
    Running,    // a run was under way already (the windows run while it waits): nothing done
};

// The one-way replication of the catalogue from the franchise service (global parameters
// UseFranchiseService, FranchiseServiceAddress, FranchiseServiceLogin, FranchiseServicePassword
// (the MD5 digest of the password), DateOfLastFranchiseSynchro). Units and categories keep the
// service's keys as their own; goods keep their local key and carry the service's in
// franch_top_id. Each step is one transaction: a step that fails leaves nothing of itself.
// A request that fails, an HTTP error status, or an answer that is not a list stops the run;
// an empty answer is nothing to change. Values from the service are always bound, and goods
// and barcodes are matched by equality. Never raises: a failure is shown or reported, named.
// Where the catalogue service's certificate is its own, the workstation parameter
// FranchiseServiceCertificate names a PEM file of the certificates to trust besides the
// system's.
ReplicationOutcome UpdateDataFromFranchiseService(Context& ctx, ReplicationMode mode);

// The settings dialog's full replication: the stored time set to 0 at once (whether the
// service is in use or not), then the run, which shows only its own failures. Nothing while a
// run is under way.
void MakeFullReplication(Context& ctx, ReplicationMode mode);

// The service time read from the answer of GetUtcTime: the 19 characters after the opening
// quote, "T" taken for the blank; invalid when they do not read as a time.
QDateTime readServiceTime(const QString& answer);

} // namespace orv
