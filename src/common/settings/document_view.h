#pragma once
#include <QDateTime>

namespace orv {

class Session;
class Workstation;

// How far back the document lists reach.

// The later of the date and StartDocumentView (asked on every call). A failed read raises.
QDateTime StartDocumentViewLimit(Session& session, const QDateTime& date);

// The workstation's "view_period" in whole days (default 2000; halves to even). A stored value
// that is no number is a type mismatch, one beyond an int an overflow; a failed read raises.
int DateViewPeriod(Workstation& workstation);

} // namespace orv
