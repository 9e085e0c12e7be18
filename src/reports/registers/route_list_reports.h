#pragma once
#include <memory>

#include "reports/registers/list_report_frame.h"

namespace orv {

class ReportFunctions;

// The goods a route waybill carries: per waybill (and, but in the variant without the split,
// per department that issued them) one row per goods item with its category, unit, quantity,
// the quantity as whole packs and the units beyond them, and the pack size; totals per
// department and per waybill, the numbers of the documents carried, and the lines where the
// storekeeper and the two forwarders sign.
class RouteListGoodsReport : public ListReport {
public:
    RouteListGoodsReport();
    ~RouteListGoodsReport() override;

    void prepareRun(Context& ctx, const BuiltInRunInfo& info) override;
    void dataInitialize(report::ReportRun& run) override;
    void fetchData(report::ReportRun& run) override;
    void sectionEvent(report::ReportRun& run, report::ReportSection& section, report::SectionEvent event) override;

    // One block per waybill, the departments together.
    static constexpr int kVariantWhole = 0;

private:
    std::unique_ptr<ReportFunctions> m_functions;
};

// What an agent's route collects: under the agent, the route and its day, the sales invoices
// of the period client by client with their total in sale prices, the part settled by returns,
// the part paid in cash, the amount still to pay, the number and the date; totals of the sale
// prices and of what is to pay; signed at the end.
class RoutePaymentsReport : public ListReport {
public:
    RoutePaymentsReport();
    ~RoutePaymentsReport() override;

    void dataInitialize(report::ReportRun& run) override;
    void fetchData(report::ReportRun& run) override;
    void sectionEvent(report::ReportRun& run, report::ReportSection& section, report::SectionEvent event) override;

private:
    std::unique_ptr<ReportFunctions> m_functions;
};

} // namespace orv
