#pragma once
#include "reports/registers/client_debt_list.h"

namespace orv {

// The client debt ageing list: each partner's debt judged against its own term of credit. The
// first debt date is the report date less the term; a debt is overdue when the balance on
// that date was a debt larger than what came in from the next day to the report date. Per
// partner: the term, the credit limit, the balance on the first debt date, the turnover since
// and the balance on the report date. Variant 0 lists the overdue partners whose day limit is
// not off, variant 5 those with a balance, variant 4 all; the footer totals the rows shown.
class ClientDebtAgeing : public DebtListReport {
public:
    ClientDebtAgeing();

    void dataInitialize(report::ReportRun& run) override;
    void fetchData(report::ReportRun& run) override;

    static constexpr int kVariantOverdue = 0;
    static constexpr int kVariantAll = 4;
    static constexpr int kVariantWithBalance = 5;
};

} // namespace orv
