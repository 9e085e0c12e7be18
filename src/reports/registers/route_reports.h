#pragma once
#include "reports/registers/list_report_frame.h"

namespace orv {

// The route sheet: for every route its delivery points in their order, numbered from 1, with
// the distance from the point before, the client and the address, and (but in the brief
// variant) the client's licence and contract with their end dates; the route's distance
// closes it. Signed at the end.
class RouteReport : public ListReport {
public:
    RouteReport();

    void prepareRun(Context& ctx, const BuiltInRunInfo& info) override;
    void dataInitialize(report::ReportRun& run) override;
    void fetchData(report::ReportRun& run) override;
    void sectionEvent(report::ReportRun& run, report::ReportSection& section, report::SectionEvent event) override;

    // Without the licence and contract columns, on portrait paper.
    static constexpr int kVariantBrief = 0;

private:
    double m_routeDistance = 0;
};

// The route waybill as it goes with the car: per waybill its number, date, route, car,
// expeditor and basis, its documents numbered from 1 with the amount to pay and room for what
// the forwarder and the cashier write by hand, its stored distance and weight, and the places
// for their signatures.
class RouteListReport : public ListReport {
public:
    RouteListReport();

    void dataInitialize(report::ReportRun& run) override;
    void fetchData(report::ReportRun& run) override;
    void sectionEvent(report::ReportRun& run, report::ReportSection& section, report::SectionEvent event) override;
};

} // namespace orv
