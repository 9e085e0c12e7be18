#pragma once
#include "workstation/session.h"

namespace orv {

// The working state as the error report prints it, for the tests that check what the windows
// and commands record there.
struct RecordedWorkingState {
    int ActiveDocNumber = 0;
    int ActiveTovarNumber = 0;
    int ActiveClientNumber = 0;
    bool DoFullRefresh = false;
    int DoMenuCmd = 0;
    int ActiveReestrNumber = 0;
    QString ActiveDBGrid;
    QString CallForm;
};

struct WorkingStateProbe {
    static RecordedWorkingState read(const WorkingState& s)
    {
        return {s.ActiveDocNumber, s.ActiveTovarNumber, s.ActiveClientNumber, s.DoFullRefresh,
                s.DoMenuCmd,       s.ActiveReestrNumber, s.ActiveDBGrid,   s.CallForm};
    }
};

inline RecordedWorkingState recorded(const WorkingState& s) { return WorkingStateProbe::read(s); }

} // namespace orv
